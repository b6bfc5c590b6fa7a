/*
 * Draws one entry of the stage map from the rules, the saved stage locks and the shared textures,
 * and handles a tap on it. Init_Element gives the entry its id and draws it; Refresh can be called
 * again whenever progress may have changed. The tutorial has no lock record or modes to show, so
 * Refresh hands it to Refresh_Tutorial. Click writes the choice into Game_Manager's static
 * settings for the tutorial, or leaves that to the main menu root for a stage.
 */
#include "menus/Stage_Element.h"

#include <algorithm>

#include "battle/Game_Manager.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "menus/Stage_Select_Mgr.h"
#include "menus/Start_UI_Root.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Stage_Element)

namespace {
const char* const REGIONS[] = {"India", "Africa", "Japan", "Russia", "Britain", "Egypt"};

// A stage without a lock record counts as locked.
bool Is_Unlocked(const std::string& stage_id) {
  const Stage_Lock* lock = Game_Data::Ins().Stage_Lock.find(stage_id);
  return lock && lock->Unlock_Normal;
}

const Sprite* Mode_Sprite(const std::vector<const Sprite*>& list, int32_t state) {
  const Texture_Manager* tm = Texture_Manager::Ins();
  return tm ? tm->At(list, state) : nullptr;
}

const Sprite* Kind_Icon(const std::string& kind) {
  const Texture_Manager* tm = Texture_Manager::Ins();
  if (!tm) return nullptr;
  const Rule::Monster_Data* monster = Sys_Data::Ins().Monster.find(kind);
  // A kind the rules do not know is logged and drawn with the fallback icon, so the entry still
  // shows something in that place.
  if (!monster) {
    Log::Error("Stage_Element: the rules have no mosquito kind \"" + kind + "\"");
    return tm->Get_Mosquito_Icon(Texture_Manager::MOSQUITO_FALLBACK);
  }
  return tm->Get_Mosquito_Icon(monster->Icon_Key);
}
}  // namespace

void Stage_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("stage_BG", stage_BG);
  reader.Node_Ref("lock_obj", lock_obj);
  reader.Ref("stage_id_txt", stage_id_txt);
  reader.Ref("boss_icon", boss_icon);
  reader.Ref_List("monster_icon", monster_icon);
  reader.Ref("line_trans", line_trans);
  reader.Ref("monster_trans", monster_trans);
  reader.Ref("Double_Amount_img", Double_Amount_img);
  reader.Ref("Hp_img", Hp_img);
  reader.Ref("Blind_img", Blind_img);
  reader.Ref("One_Blood_img", One_Blood_img);
  reader.Node_Ref("boss_mark", boss_mark, false);
  reader.Node_Ref("tutorial_des", tutorial_des, false);
  reader.Node_Ref("next_mark", next_mark, false);
  // There is one image for each entry of REGIONS. Small_Monster_Kinds returns at most that many
  // kinds, so with this count none of them is left without an image.
  if (const Layout_Reader::Json* icons = reader.Raw("monster_icon"); icons && icons->size() != MONSTER_ICON_COUNT)
    reader.Fail("field \"monster_icon\" needs " + std::to_string(MONSTER_ICON_COUNT) + " images");
}

void Stage_Element::Awake() {
  if (Button* button = node()->Get_Component<Button>()) button->Add_Listener([this] { Click(); });
}

void Stage_Element::Init_Element(const std::string& id) {
  stage_id = id;
  Refresh();
}

void Stage_Element::Refresh() {
  if (stage_id == TUTORIAL_ID) {
    Refresh_Tutorial();
    return;
  }
  const Texture_Manager* tm = Texture_Manager::Ins();
  const bool unlocked = Is_Unlocked(stage_id);
  // Both marks start hidden. Only the branch with a boss turns boss_mark on again, so locked and
  // bossless stages need no code for it.
  if (boss_mark) boss_mark->Set_Active(false);
  if (tutorial_des) tutorial_des->Set_Active(false);
  if (tm) stage_BG->Set_Sprite(unlocked ? tm->Stage_BG_normal : tm->Stage_BG_lock);
  lock_obj->Set_Active(!unlocked);
  if (Button* button = node()->Get_Component<Button>()) button->locked = !unlocked;
  // An open stage shares the space with the monster row, so its boss icon stands to the right. A
  // locked stage hides that row and has the icon at x = 0.
  if (Rect_Transform* boss_rect = Rect_Transform::Of(boss_icon->node()))
    boss_rect->Set_Anchored_Position(unlocked ? Vec2(180, -100) : Vec2(0, -100));
  stage_id_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Stage_Title", {stage_id}));

  if (unlocked) {
    monster_trans->node()->Set_Active(true);
    const Rule::Stage_Data* stage = Sys_Data::Ins().Stage.find(stage_id);
    if (!stage) Log::Error("Stage_Element: the rules have no stage \"" + stage_id + "\"");
    // A stage missing from the rules, an empty Boss and the word "NoUse" all mean that there is no
    // boss.
    const bool has_boss = stage && !stage->Boss.empty() && stage->Boss != "NoUse";
    if (has_boss) {
      line_trans->Set_Size({350, 7});
      boss_icon->node()->Set_Active(true);
      boss_icon->Set_Sprite(Kind_Icon(stage->Boss));
      if (boss_mark) boss_mark->Set_Active(true);
      monster_trans->Set_Anchored_Position({-120, 0});
    } else {
      // Without a boss icon the line is longer and the monster row moves right, from x = -120 to
      // -20.
      line_trans->Set_Size({450, 7});
      boss_icon->node()->Set_Active(false);
      monster_trans->Set_Anchored_Position({-20, 0});
    }
    Set_Small_Monster();
  } else {
    line_trans->Set_Size({350, 7});
    monster_trans->node()->Set_Active(false);
    boss_icon->node()->Set_Active(true);
    // A locked stage shows a general item icon where the boss would be, so the boss stays unseen
    // until the stage opens.
    if (tm) boss_icon->Set_Sprite(tm->Get_Skill_Icon(Texture_Manager::ITEM_FALLBACK));
  }

  const Stage_Lock* found = Game_Data::Ins().Stage_Lock.find(stage_id);
  // Without a record the flags below come from a default Stage_Lock, which spares each of them a
  // null check.
  const Stage_Lock s = found ? *found : Stage_Lock{};
  // Unlock_Double_Amount stands for a first win here: an open stage without it is where the story
  // goes on.
  if (next_mark) next_mark->Set_Active(unlocked && !s.Unlock_Double_Amount);
  if (!tm) return;
  // The later modes open only once the player has come that far in the story.
  const bool hp_gate = Is_Unlocked("5"), blind_gate = Is_Unlocked("10"), blood_gate = Is_Unlocked("15");
  // Refresh_Tutorial hides these four, so they are switched on again in case the entry had been
  // the tutorial before.
  for (Image* img : {Double_Amount_img, Hp_img, Blind_img, One_Blood_img}) img->node()->Set_Active(true);
  // Each mode takes entry 2 of its list while shut, 3 once open and 5 once the flag of the
  // following mode is set; the last mode looks at Complete_All_Mode instead. With only
  // Unlock_Double_Amount and Unlock_Double_Hp set and stage 5 open, the four entries are 5, 3, 2
  // and 2.
  Double_Amount_img->Set_Sprite(
      Mode_Sprite(tm->Amount_Mode, s.Unlock_Double_Amount ? (s.Unlock_Double_Hp ? 5 : 3) : 2));
  Hp_img->Set_Sprite(Mode_Sprite(tm->Hp_Mode, s.Unlock_Double_Hp && hp_gate ? (s.Unlock_Blind ? 5 : 3) : 2));
  Blind_img->Set_Sprite(Mode_Sprite(tm->Blind_Mode, s.Unlock_Blind && blind_gate ? (s.Unlock_One_Blood ? 5 : 3) : 2));
  One_Blood_img->Set_Sprite(
      Mode_Sprite(tm->Blood_Mode, s.Unlock_One_Blood && blood_gate ? (s.Complete_All_Mode ? 5 : 3) : 2));
}

void Stage_Element::Refresh_Tutorial() {
  const Texture_Manager* tm = Texture_Manager::Ins();
  lock_obj->Set_Active(false);
  if (boss_mark) boss_mark->Set_Active(false);
  if (tutorial_des) tutorial_des->Set_Active(true);
  if (next_mark) next_mark->Set_Active(false);
  if (tm) stage_BG->Set_Sprite(tm->Stage_BG_normal);
  stage_id_txt->Set_Text(Localization::Ins().Get("UI_Tutorial"));
  line_trans->Set_Size({350, 7});
  monster_trans->node()->Set_Active(false);
  boss_icon->node()->Set_Active(true);
  if (tm) boss_icon->Set_Sprite(tm->Get_Mosquito_Icon("Normal_1"));
  for (Image* img : {Double_Amount_img, Hp_img, Blind_img, One_Blood_img}) img->node()->Set_Active(false);
}

// Walks the regions in their fixed order, so the order of the input does not matter. {"Japan_2",
// "India_1", "India_3", "Normal_2"} gives {"India_3", "Japan_2"}.
std::vector<std::string> Stage_Element::Small_Monster_Kinds(const std::vector<std::string>& kinds) {
  auto has = [&kinds](const std::string& kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
  std::vector<std::string> shown;
  for (const char* region : REGIONS) {
    // The strongest kind of a region stands for the region.
    for (const char* rank : {"_3", "_2", "_1"}) {
      const std::string kind = std::string(region) + rank;
      if (has(kind)) {
        shown.push_back(kind);
        break;
      }
    }
  }
  // The Normal kinds appear only when no region does, and then only the higher of the two:
  // {"Normal_1", "Normal_2"} gives {"Normal_2"}.
  if (shown.empty()) {
    if (has("Normal_2")) shown.push_back("Normal_2");
    else if (has("Normal_1")) shown.push_back("Normal_1");
  }
  return shown;
}

void Stage_Element::Set_Small_Monster() {
  std::vector<std::string> kinds;
  // Only the kinds matter here, not their weights. A stage missing from the rules leaves the list
  // empty, which hides every icon below.
  if (const Rule::Stage_Data* stage = Sys_Data::Ins().Stage.find(stage_id))
    for (const auto& [kind, weight] : stage->Monster_List) kinds.push_back(kind);
  const std::vector<std::string> shown = Small_Monster_Kinds(kinds);
  for (size_t i = 0; i < monster_icon.size(); ++i) {
    const bool used = i < shown.size();
    monster_icon[i]->node()->Set_Active(used);
    if (used) monster_icon[i]->Set_Sprite(Kind_Icon(shown[i]));
  }
}

void Stage_Element::Click() {
  // The scroll position is recorded before anything else, because the tutorial branch loads
  // another screen without closing the map window first.
  if (Stage_Select_Mgr* mgr = Stage_Select_Mgr::Ins()) mgr->Record_Stage_Pos();
  if (stage_id == TUTORIAL_ID) {
    Game_Manager::Is_Endless = false;
    Game_Manager::Stage_Index = TUTORIAL_ID;
    // These settings are static and keep the values of an earlier run, so the tutorial turns each
    // mode off itself.
    Game_Manager::Is_Double_Amount = Game_Manager::Is_Double_Hp = false;
    Game_Manager::Is_Blind = Game_Manager::Is_One_Blood = false;
    Game_Manager::Is_Tutorial = true;
    Screen_Manager::Ins().Load_Screen("game");
    return;
  }
  Start_UI_Root* root = Start_UI_Root::Ins();
  if (!root) {
    Log::Error("Stage_Element: no main menu root to open stage \"" + stage_id + "\" from");
    return;
  }
  // The lock is read again from the progress record, so the tap does not depend on when the entry
  // was last drawn.
  if (Is_Unlocked(stage_id)) root->enter_stage(stage_id);
  else root->Show_Float_Tip(Localization::Ins().Get("UI_Stage_Unlock_Tip"));
}
