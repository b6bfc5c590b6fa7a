#include "battle/Effect.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Effect)

void Effect::Load_Fields(Layout_Reader& reader) {
  reader.Ref("ani", ani);
  reader.Ref("sp", sp);
}

void Effect::On_Animation_Event(const std::string& name, const std::string& argument) {
  if (name == "Do_Event") {
    Do_Event(Int_Argument(argument));
  } else if (name == "Do_Shake_Screen") {
    Do_Shake_Screen();
  } else if (name == "Do_Light_On") {
    Do_Light_On();
  } else if (name == "Effect_End") {
    Effect_End();
  }
}

void Effect::Set_Follow_Target(Mosquito* mos, float scale) {
  mos_target = mos;
  scale_f = scale;
}

void Effect::Do_Event(int32_t event_index) {
  if (event_index < 0 || event_index >= static_cast<int32_t>(event_callback_list.size())) return;
  Define::CallBack cb = std::move(event_callback_list[event_index]);
  event_callback_list[event_index] = nullptr;
  if (cb) cb();
}

void Effect::Do_Effect(const std::string& name, const Rule::Skill_Data* sk, Define::CallBack cb,
                       std::vector<Define::CallBack> event_list) {
  end_callback = std::move(cb);
  event_callback_list = std::move(event_list);
  skill_data = sk;
  ani->Play(name);
}
void Effect::Update_Position() {}
void Effect::Effect_End() {}
void Effect::Do_Shake_Screen() {}
void Effect::Do_Light_On() {}
