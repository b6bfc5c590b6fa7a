/*
 * Offers one item in the endless reinforcement choice. Set_Skill fills the card from the item or
 * hides it when there is nothing to refill, and a tap refills that item and has the HUD close the
 * choice and resume the battle. The item is only pointed to, so it must stay alive while the card
 * can be tapped.
 */
#include "battle_ui/Reinforce_Element.h"

#include <string>
#include <utility>

#include "battle/Skill.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Skill_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Reinforce_Element)

void Reinforce_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img, false);
  reader.Ref("icon_img", icon_img, false);
  reader.Ref("amount_txt", amount_txt, false);
}

void Reinforce_Element::Awake() {
  if (Button* button = node()->Get_Component<Button>()) button->Add_Listener([this] { Click(); });
}

void Reinforce_Element::Set_Skill(Skill* s) {
  skill = s;
  // A missing item or one without data counts as 0, so the return below also protects the uses of
  // s after it.
  const int32_t refill = s && s->skill_data ? s->Get_Refill_Count() : 0;
  node()->Set_Active(refill > 0);
  if (refill <= 0) return;
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    if (rank_img) rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    if (icon_img) icon_img->Set_Sprite(tm->Get_Skill_Icon(s->skill_data->UI_Key));
  }
  if (amount_txt) {
    // Appended rather than "+" + ...: GCC 12 warns falsely (-Wrestrict) on that form in optimised builds.
    std::string amount(1, '+');
    amount += std::to_string(refill);
    amount_txt->Set_Text(std::move(amount));
  }
}

void Reinforce_Element::Click() {
  // A second tap in the same frame must not grant a second refill after the panel closed.
  if (!skill || !node()->Active_In_Hierarchy()) return;
  // The refill comes before the HUD lets the battle run again.
  skill->Refill();
  if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->Endless_Reinforce_End();
}
