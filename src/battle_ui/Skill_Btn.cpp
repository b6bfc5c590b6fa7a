/*
 * Turns a tap on its node into one use of a battle slot's item and mirrors that item's state on
 * the button. Awake picks the input source, Init caches the slot's Skill out of
 * Game_Manager::skill_list, and Update redraws from that cached pointer, so Init has to run again
 * after a slot is given another item. Click passes on just skill_id, so it works without Init.
 */
#include "battle_ui/Skill_Btn.h"

#include <string>

#include "battle/Game_Manager.h"
#include "battle/Skill.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event_Trigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Skill_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Skill_Btn)

void Skill_Btn::Load_Fields(Layout_Reader& reader) {
  skill_id = reader.Int("skill_id", skill_id);
  reader.Ref("amount_txt", amount_txt, false);
  reader.Ref("cover", cover, false);
  reader.Ref("rank", rank, false);
  reader.Ref("icon", icon, false);
}

void Skill_Btn::Awake() {
  // The Button wins when the node has both, so one touch is not counted twice.
  if (Button* button = node()->Get_Component<Button>()) {
    button->Add_Listener([this] { Click(); });
  } else if (Event_Trigger* trigger = node()->Get_Component<Event_Trigger>()) {
    trigger->on_down = [this](const Pointer_Data&) { Click(); };
  }
}

void Skill_Btn::Click() {
  // An item used after the end would be spent from the storage for a battle that is over.
  Game_Manager* gm = Game_Manager::Ins();
  if (gm && !gm->is_game_end) gm->Do_Skill(skill_id);
}

void Skill_Btn::Init() {
  Game_Manager* gm = Game_Manager::Ins();
  skill = nullptr;
  // A slot number outside the list leaves no item, which hides the button just as an empty slot
  // does.
  if (gm && skill_id >= 0 && skill_id < static_cast<int32_t>(gm->skill_list.size())) skill = gm->skill_list[skill_id];
  if (!skill) {
    node()->Set_Active(false);
    return;
  }
  node()->Set_Active(true);
  skill_key = skill->skill_data->Index;
  if (cover) cover->Set_Fill_Amount(skill->equip_count <= 0 ? 1.0f : 0.0f);
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    if (rank) rank->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    if (icon) icon->Set_Sprite(tm->Get_Skill_Icon(skill->skill_data->UI_Key));
  }
}

void Skill_Btn::Update() {
  if (!skill) return;
  // The fill is the share of the cool-down still to run: CD_Timer 3 with Use_Delay 12 gives 0.25.
  if (cover) {
    if (skill->equip_count <= 0) {
      cover->Set_Fill_Amount(1);
    } else if (skill->skill_data->Use_Delay > 0) {
      // An item without cool-down keeps the cover it had.
      cover->Set_Fill_Amount(skill->CD_Timer / skill->skill_data->Use_Delay);
    }
  }
  if (amount_txt) amount_txt->Set_Text(std::to_string(skill->equip_count));
}
