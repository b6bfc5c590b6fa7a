/*
 * Show_Pop draws the report purely from the list and the time it is given, or hides the pop-up
 * when the list is empty. Get_Item hands out nothing itself: it closes the report and asks the
 * main menu for the factory.
 */
#include "meta/Hang_Up_Pop_Mgr.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Item_UI.h"
#include "meta/Main_Menu_Host.h"
#include "meta/Meta_UI.h"
#include "rules/Define.h"
#include "rules/Insert_Value_Utils.h"

REGISTER_COMPONENT(Hang_Up_Pop_Mgr)

void Hang_Up_Pop_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("des_txt", des_txt);
  reader.Ref_List("item_list", item_list);
  reader.Ref("get_btn", get_btn);
  reader.Ref("close_btn", close_btn);
  // Checked at load because Show_Pop fills the slots by position and would pass silently over
  // products beyond the last slot.
  if (reader.Has("item_list") && reader.Raw("item_list")->size() != Define::FACTORY_LINE_LIMIT)
    reader.Fail("field \"item_list\" must name one slot per factory line");
}

void Hang_Up_Pop_Mgr::Awake() {
  get_btn->Add_Listener([this] { Get_Item(); });
  get_btn->submit = true;
  close_btn->Add_Listener([this] { Close(); });
}

void Hang_Up_Pop_Mgr::Show_Pop(const std::vector<Store_Item>& produce_list, double away_seconds) {
  if (produce_list.empty()) {
    node()->Set_Active(false);
    return;
  }
  node()->Set_Active(true);
  // The whole time away: a player back after 26 hours reads 26:00:00, not 02:00:00.
  des_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key(
      "UI_Login_Produce_Des", {Define::TEXT_COLOR[3] + Meta_UI::Hours_Text(away_seconds) + Define::COLOR_END}));
  // Slots left over from a longer report are switched off: with 2 products, slots 0 and 1 show and
  // the others go.
  for (size_t i = 0; i < item_list.size(); ++i) {
    const bool used = i < produce_list.size();
    item_list[i]->node()->Set_Active(used);
    if (used) item_list[i]->Init(produce_list[i].Item_Index, produce_list[i].Package_Count);
  }
}

void Hang_Up_Pop_Mgr::Get_Item() {
  // Closing does not depend on the main menu, so the report goes even when there is none to open
  // the factory.
  Close();
  if (Main_Menu_Host* root = Main_Menu_Host::Ins()) root->factory();
}

void Hang_Up_Pop_Mgr::Close() { node()->Set_Active(false); }
