#include "windows/Gold_Bar.h"

#include <string>

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/ui/Text.h"
#include "save/Game_Data.h"

REGISTER_COMPONENT(Gold_Bar)

void Gold_Bar::Load_Fields(Layout_Reader& reader) { reader.Ref("gold_txt", gold_txt); }

// The first frame draws before the first Update, so the counter never shows its layout placeholder.
void Gold_Bar::Start() { Update(); }

void Gold_Bar::Update() { gold_txt->Set_Text(std::to_string(Game_Data::Ins().Gold)); }
