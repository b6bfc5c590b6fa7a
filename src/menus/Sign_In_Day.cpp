/*
 * Fills one reward card from the numbers and sprite names its window passes in; it keeps no
 * progress of its own.
 */
#include "menus/Sign_In_Day.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Insert_Value_Utils.h"

REGISTER_COMPONENT(Sign_In_Day)

void Sign_In_Day::Load_Fields(Layout_Reader& reader) {
  reader.Ref("title_txt", title_txt);
  reader.Ref("des_txt", des_txt);
  reader.Node_Ref("claim_btn", claim_btn);
  reader.Node_Ref("got_obj", got_obj);
  reader.Ref("card_img", card_img);
}

void Sign_In_Day::Show(int32_t k, int32_t claimed, const std::string& card_sp, const std::string& button_sp) {
  title_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Sign_In_Day", {std::to_string(k + 1)}));
  des_txt->Set_Text(Localization::Ins().Get("UI_Sign_In_Reward_" + std::to_string(k + 1)));
  // With claimed = 2, cards 0 and 1 carry the taken mark, card 2 has the claim button and later
  // cards have neither.
  got_obj->Set_Active(k < claimed);
  claim_btn->Set_Active(k == claimed);
  card_img->Set_Sprite_By_Name(card_sp);
  // The button's image is optional; without one the sprite is skipped.
  if (Image* button = claim_btn->Get_Component<Image>()) button->Set_Sprite_By_Name(button_sp);
}
