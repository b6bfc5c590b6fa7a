#include "battle/Blind_Eye.h"

#include "engine/scene/Component_Registry.h"

REGISTER_COMPONENT(Blind_Eye)

void Blind_Eye::Init() {}
void Blind_Eye::Do_Update() {}
void Blind_Eye::Be_Bite(const Vec2& pos) {}
void Blind_Eye::Energy_Drink() {}
void Blind_Eye::Tap_Pos(const Vec2& pos) {}
