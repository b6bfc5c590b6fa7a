#include "battle_ui/Skill_Btn.h"

#include "battle/Game_Manager.h"
#include "battle/Skill.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event_Trigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(Skill_Btn)

void Skill_Btn::Load_Fields(Layout_Reader& reader) {
  skill_id = reader.Int("skill_id", skill_id);
  reader.Ref("amount_txt", amount_txt, false);
  reader.Ref("cover", cover, false);
  reader.Ref("rank", rank, false);
  reader.Ref("icon", icon, false);
}

void Skill_Btn::Awake() {
  if (Button* button = node()->Get_Component<Button>()) {
    button->Add_Listener([this] { Click(); });
  } else if (Event_Trigger* trigger = node()->Get_Component<Event_Trigger>()) {
    trigger->on_down = [this](const Pointer_Data&) { Click(); };
  }
}

void Skill_Btn::Click() {
  if (Game_Manager* gm = Game_Manager::Ins()) gm->Do_Skill(skill_id);
}

void Skill_Btn::Init() {}
void Skill_Btn::Update() {}
