/*
 * Do_Show fills the pop-up from one kind's rules entry and then moves the description to fit the
 * ability text. The pop-up does not know its place in the list: the arrows ask Handbook_Mgr to
 * turn, and that calls Do_Show again with the kind it found. Closing goes through Handbook_Mgr
 * too, because the cover has to go with the pop-up.
 */
#include "meta/Handbook_Pop.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "meta/Handbook_Mgr.h"
#include "rules/Monster_Data.h"
#include "save/Utils.h"

REGISTER_COMPONENT(Handbook_Pop)

void Handbook_Pop::Load_Fields(Layout_Reader& reader) {
  reader.Ref("ani", ani);
  reader.Ref("name_txt", name_txt);
  reader.Ref("title_txt", title_txt);
  reader.Ref("value_txt", value_txt);
  reader.Ref("ability_txt", ability_txt);
  reader.Ref("des_txt", des_txt);
  reader.Node_Ref("des_trans", des_trans);
  reader.Ref("close_btn", close_btn);
  reader.Ref("left_btn", left_btn);
  reader.Ref("right_btn", right_btn);
}

void Handbook_Pop::Awake() {
  close_btn->Add_Listener([this] { Close(); });
  left_btn->Add_Listener([] {
    if (Handbook_Mgr* mgr = Handbook_Mgr::Ins()) mgr->Turn_Left();
  });
  right_btn->Add_Listener([] {
    if (Handbook_Mgr* mgr = Handbook_Mgr::Ins()) mgr->Turn_Right();
  });
}

void Handbook_Pop::Init() {
  is_init = true;
  // Read once, before the first shift. Taken again after a show, it would hold the shifted place,
  // and the description would sink further with each page.
  des_pos = {des_trans->local_position.x, des_trans->local_position.y};
}

void Handbook_Pop::Do_Show(const Rule::Monster_Data& md) {
  if (!is_init) Init();
  ani->Play(md.Ani_Key);
  const Localization& terms = Localization::Ins();
  name_txt->Set_Text(terms.Get(md.Name_Key));
  des_txt->Set_Text(terms.Get(md.Des_Key));
  // Titles and values are two separate texts that match only by line order, so a title added here
  // needs its value at the same place in value_txt.
  std::string titles;
  for (const char* key :
       {"UI_Mosquito_Hp", "UI_Mosquito_Speed", "UI_Mosquito_Dodge", "UI_Mosquito_Armor", "UI_Mosquito_Poison_Resist"})
    titles += terms.Get(key) + "\n";
  title_txt->Set_Text(titles);
  value_txt->Set_Text(std::to_string(md.HP) + "\n" + std::to_string(md.Dodge_Speed / 10) + "\n" +
                      Utils::Convert_float_To_Percent(md.Dodge_Rate) + "\n" +
                      Utils::Convert_float_To_Percent(md.Protect_Rate) + "\n" +
                      Utils::Convert_float_To_Percent(md.Poison_Resist) + "\n");
  // Set before the height is asked for, which has to be that of this kind's text and not of the
  // one shown before.
  ability_txt->Set_Text(terms.Get(md.Ability_Des_Key));
  // The ability's box grows with its text; the description sits below whatever it takes.
  const float ability_height = ability_txt->preferred_height();
  if (Rect_Transform* box = Rect_Transform::Of(ability_txt->node())) box->Set_Height(ability_height);
  des_trans->local_position.x = des_pos.x;
  // Measured from the resting place: with des_pos.y at -100 and an ability text 60 high, the
  // description goes to -160.
  des_trans->local_position.y = des_pos.y - ability_height;
}

void Handbook_Pop::Close() {
  if (Handbook_Mgr* mgr = Handbook_Mgr::Ins()) mgr->Close_Pop();
}
