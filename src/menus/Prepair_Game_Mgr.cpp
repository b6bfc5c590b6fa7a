/*
 * Prepares a battle by showing the equipment slots, the item storage and either the stage's
 * challenge modes or the endless record. Do_Show builds the tiles, fills the part that fits
 * Game_Manager::Is_Endless and ends with Refresh_Storage, which also runs through Skill_Element's
 * equip listener. Equipment lives in Game_Data and the mode choice in Game_Manager's static flags,
 * so this window keeps no copy of either. Start_Game then loads the battle screen.
 */
#include "menus/Prepair_Game_Mgr.h"

#include <algorithm>

#include "battle/Game_Manager.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "menus/Start_UI_Root.h"
#include "meta/Skill_Element.h"
#include "rules/Define.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "save/Utils.h"
#include "services/assets/Prefab_Manager.h"
#include "services/assets/Texture_Manager.h"
#include "windows/Scroll_Tip.h"

REGISTER_COMPONENT(Prepair_Game_Mgr)

void Prepair_Game_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("mode_group_obj", mode_group_obj);
  reader.Node_Ref("mode_lock_obj", mode_lock_obj);
  reader.Ref_List("mode_img_list", mode_img_list);
  reader.Ref("Mode_Count_txt", Mode_Count_txt);
  reader.Ref("Victory_Reward_Factor_txt", Victory_Reward_Factor_txt);
  reader.Node_Ref("equip_tip", equip_tip);
  Load_Tile_Grid(reader);
  reader.Ref_List("equip_list", equip_list);
  reader.Node_Ref("mode_select_obj", mode_select_obj);
  reader.Node_Ref("endless_des_obj", endless_des_obj);
  reader.Ref("highscore_txt", highscore_txt);
  reader.Node_Ref("mode_selected_obj", mode_selected_obj);
  reader.Ref("mode_select_tip_txt", mode_select_tip_txt);
  reader.Ref("stage_title_txt", stage_title_txt, false);
  reader.Node_Ref("empty_tip", empty_tip, false);
  reader.Ref("mode_btn", mode_btn, false);
  reader.Ref("start_btn", start_btn, false);
  reader.Ref("close_btn", close_btn, false);
  // Build_Tiles indexes equip_list up to SLOT_COUNT and Refresh_Stage_Info may fill as many mode
  // pictures, so a list of another length is refused at loading. A key that is absent passes this
  // check.
  for (const char* key : {"mode_img_list", "equip_list"})
    if (const Layout_Reader::Json* list = reader.Raw(key); list && list->size() != SLOT_COUNT)
      reader.Fail(std::string("field \"") + key + "\" needs " + std::to_string(SLOT_COUNT) + " entries");
}

void Prepair_Game_Mgr::Awake() {
  Claim_Instance();
  // The listener is static and captures this window, so On_Destroy has to clear it before the
  // window is gone.
  Skill_Element::equip_listener = [this] { Refresh_Storage(); };
  if (mode_btn) mode_btn->Add_Listener([this] { Open_Mode_Select_Pop(); });
  if (start_btn) start_btn->Add_Listener([this] { Start_Game(); });
  if (close_btn) close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

void Prepair_Game_Mgr::On_Destroy() {
  // When this window does not hold the instance, the listener is left alone, as it may belong to
  // another window.
  if (!Release_Instance()) return;
  Skill_Element::equip_listener = nullptr;
}

void Prepair_Game_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  // The tiles must exist before Refresh_Storage below, which walks storage_list.
  Build_Tiles_Once();
  if (Game_Manager::Is_Endless) {
    Refresh_Endless();
    mode_select_obj->Set_Active(false);
    endless_des_obj->Set_Active(true);
    if (stage_title_txt) stage_title_txt->Set_Text(Localization::Ins().Get("UI_Prepair_Endless_Title"));
  } else {
    mode_select_obj->Set_Active(true);
    endless_des_obj->Set_Active(false);
    Refresh_Stage_Info();
    if (stage_title_txt)
      stage_title_txt->Set_Text(
          Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Stage_Title", {Game_Manager::Stage_Index}));
  }
  Refresh_Storage();
}

// Makes a tile for every stored item the rules know, whatever its stock, so that Refresh_Storage
// can later update the tiles without building new ones. Slots are numbered from 1 because 0 is the
// bare hand.
void Prepair_Game_Mgr::Build_Tiles() {
  for (int32_t k = 0; k < SLOT_COUNT; ++k) equip_list[k]->Set_Skill(k + 1);
  struct Candidate {
    std::string id;
    int32_t priority;
  };
  std::vector<Candidate> candidates;
  for (const auto& [id, stock] : Game_Data::Ins().Skill_Storage) {
    const Rule::Skill_Data* skill = Sys_Data::Ins().Skill.find(id);
    if (skill && skill->Achieve_Type >= 0 && skill->Is_Item) candidates.push_back({id, skill->Priority});
  }
  // Lower priorities come first, and equal ones keep their storage order: A, B, C with priorities
  // 2, 1, 2 become B, A, C.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
  for (const Candidate& c : candidates) {
    std::unique_ptr<Node> copy = Prefab_Manager::Ins()->get_inited_obj(element_prefab);
    // Without a copy the building ends here; tiles already added stay in the grid and in
    // storage_list.
    if (!copy) return;
    copy->Set_Name("Tile_" + c.id);
    // Add_Child takes over ownership, so n and the pointers in storage_list only refer to nodes
    // held by the tree.
    Node* n = content_trans->node()->Add_Child(std::move(copy));
    Skill_Element* tile = n->Get_Component<Skill_Element>();
    if (!tile) {
      Log::Error("Prepair_Game_Mgr: the tile template \"" + element_prefab + "\" has no Skill_Element");
      // The node is already in the grid at this point, so it is removed before giving up, or a
      // tile without an item would remain.
      n->Destroy();
      return;
    }
    tile->Set_Skill(c.id);
    storage_list[c.id] = tile;
  }
}

// Works on the saved Equip_List in place. Used-up items are cleared first, so that the slots
// refreshed next already show the change.
void Prepair_Game_Mgr::Refresh_Storage() {
  std::vector<std::string>& equip = Game_Data::Ins().Equip_List;
  // An item used up in a battle leaves its slot.
  for (size_t slot = 1; slot < equip.size(); ++slot)
    if (Skill_Element::Is_Item(equip[slot]) && Skill_Element::Stock_Of(equip[slot]) <= 0) equip[slot] = "NoUse";
  for (Skill_Element* slot : equip_list) slot->Refresh();
  int32_t shown = 0;
  for (const auto& [id, tile] : storage_list) {
    tile->Refresh();
    if (Skill_Element::Stock_Of(id) > 0) ++shown;
  }
  const auto equipped = std::count_if(equip.begin(), equip.end(), Skill_Element::Is_Item);
  // The hint to equip something appears only if no item is equipped and there is at least one in
  // stock to choose.
  equip_tip->Set_Active(equipped == 0 && shown > 0);
  if (empty_tip) empty_tip->Set_Active(shown == 0);

  int32_t columns = 1, rows = 1;
  grid->Grid_Shape(shown, columns, rows);
  // There is one gap fewer than there are rows: 3 rows of height 100 with spacing 10 need 110 * 3
  // - 10 = 320. Empty storage counts as 0.
  const float rows_height = shown > 0 ? (grid->cell_size.y + grid->spacing.y) * rows - grid->spacing.y : 0;
  // The content is never lower than the view. The height is set before the grid is applied and the
  // scroll hint updated.
  content_trans->Set_Height(std::max(view_rect->size().y, rows_height));
  grid->Apply();
  scroll_tip->On_Value_Change();
}

std::string Prepair_Game_Mgr::Factor_Text(bool amount, bool hp, bool blind, bool blood) {
  return "×" + Utils::Convert_float_To_Percent(Math_Utils::Get_Reward_Factor(amount, hp, blind, blood));
}

void Prepair_Game_Mgr::Refresh_Stage_Info() {
  const Stage_Lock* found = Game_Data::Ins().Stage_Lock.find(Game_Manager::Stage_Index);
  if (!found) Log::Error("Prepair_Game_Mgr: the progress has no stage \"" + Game_Manager::Stage_Index + "\"");
  const Stage_Lock s = found ? *found : Stage_Lock{};
  // The order amount, hp, blind, blood must match the texture lists below and the parameters of
  // Factor_Text.
  const bool modes[] = {Game_Manager::Is_Double_Amount, Game_Manager::Is_Double_Hp, Game_Manager::Is_Blind,
                        Game_Manager::Is_One_Blood};
  const int32_t n = static_cast<int32_t>(std::count(std::begin(modes), std::end(modes), true));
  // Until the stage is won the challenge button has nothing to open.
  if (mode_btn) mode_btn->interactable = s.Unlock_Double_Amount;
  if (s.Unlock_Double_Amount) {
    mode_group_obj->Set_Active(true);
    mode_lock_obj->Set_Active(false);
    if (const Texture_Manager* tm = Texture_Manager::Ins()) {
      const std::vector<const Sprite*>* lists[] = {&tm->Amount_Mode, &tm->Hp_Mode, &tm->Blind_Mode, &tm->Blood_Mode};
      size_t next = 0;
      // Chosen modes move up without gaps. With hp and blood chosen, the first two pictures show
      // those and the last two the empty slot.
      for (size_t m = 0; m < 4; ++m)
        if (modes[m]) mode_img_list[next++]->Set_Sprite(tm->At(*lists[m], 4));
      // The empty-slot picture fills the rest.
      for (; next < mode_img_list.size(); ++next) mode_img_list[next]->Set_Sprite(tm->At(tm->Blood_Mode, 0));
    }
  } else {
    mode_group_obj->Set_Active(false);
    mode_lock_obj->Set_Active(true);
  }
  // With nothing chosen a hint takes the place of count and factor, and its text depends on
  // whether the modes are open yet.
  if (n == 0) {
    mode_selected_obj->Set_Active(false);
    mode_select_tip_txt->node()->Set_Active(true);
    mode_select_tip_txt->Set_Text(
        Localization::Ins().Get(s.Unlock_Double_Amount ? "UI_Mode_Select_Tip_2" : "UI_Mode_Select_Tip_1"));
  } else {
    mode_selected_obj->Set_Active(true);
    mode_select_tip_txt->node()->Set_Active(false);
    Mode_Count_txt->Set_Text(std::to_string(n));
    Victory_Reward_Factor_txt->Set_Text(Factor_Text(modes[0], modes[1], modes[2], modes[3]));
  }
}

void Prepair_Game_Mgr::Refresh_Endless() {
  highscore_txt->Set_Text(Localization::Ins().Get("UI_Kill_Record") + std::to_string(Game_Data::Ins().Kill_Record));
}

void Prepair_Game_Mgr::Open_Mode_Select_Pop() {
  // Checks the progress again, so the window stays shut even if this is called other than through
  // the button.
  const Stage_Lock* s = Game_Data::Ins().Stage_Lock.find(Game_Manager::Stage_Index);
  if (!s || !s->Unlock_Double_Amount) return;
  if (Start_UI_Root* root = Start_UI_Root::Ins()) root->Show_Menu(Start_UI_Root::Menu_Index::Mode_Select);
}

void Prepair_Game_Mgr::Start_Game() {
  // The flag is static and is cleared before the battle screen loads; the modes and the stage go
  // along in Game_Manager as they stand.
  Game_Manager::Is_Tutorial = false;
  Screen_Manager::Ins().Load_Screen("game");
}
