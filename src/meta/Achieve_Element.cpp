/*
 * Draws one achievement row from the saved progress and the rule tables, and pays out its reward.
 * Init stores the kind and key, then Refresh picks the drawing path for that kind; the three
 * counted kinds share Show_Count, while stages follow a rule of their own. Has_Reward carries the
 * outcome of the drawing to Get_Reward, which checks it before touching the save data. A claim
 * moves one level forward, redraws the row, then updates the tip counters, the row order and the
 * save count. Rows are reused for different kinds, so a path must set or hide the widgets another
 * kind may have left behind.
 */
#include "meta/Achieve_Element.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Achieve_Tip_Mgr.h"
#include "meta/Achievement_Mgr.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Achieve_Element)

namespace {
constexpr int32_t LEVELS = static_cast<int32_t>(Define::ACHIEVE_REWARD.size());
// The row of ACHIEVE_COUNT for item upgrades, whatever the item; kills and production take their
// row from the record's Achieve_Type. Achieve_Tip_Mgr.cpp holds its own copy of this number, and
// the two must agree or red dots and claim buttons drift apart.
constexpr int32_t UPGRADE_ROW = 5;
constexpr int32_t LAST_LEVEL = LEVELS - 1;

std::string Level_Text(int32_t level) { return " Lv." + std::to_string(level); }
std::string Term(const std::string& key) { return Localization::Ins().Get(key); }

// Counters and claims of every key exist from a new game on; a missing one is a data error that
// ends the refresh or the claim.
int32_t* Entry(Ordered_Map<int32_t>& map, const std::string& key, const char* field) {
  // The pointer leads into the map itself, so a claim can be raised in place.
  if (int32_t* v = map.find(key)) return v;
  Log::Error("Achieve_Element: the progress has no " + std::string(field) + " entry \"" + key + "\"");
  return nullptr;
}
}  // namespace

void Achieve_Element::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("stage_txt", stage_txt);
  reader.Ref("name_txt", name_txt);
  reader.Ref("des_txt", des_txt);
  reader.Ref("process_txt", process_txt);
  reader.Ref("process_img", process_img);
  reader.Node_Ref("reward_obj", reward_obj);
  reader.Ref("gold_txt", gold_txt);
  reader.Node_Ref("no_reward_obj", no_reward_obj);
  reader.Ref("true_btn", true_btn);
  reader.Node_Ref("fake_btn", fake_btn);
}

void Achieve_Element::Awake() {
  true_btn->Add_Listener([this] { Get_Reward(); });
}

void Achieve_Element::Init(Define::Achieve_Type t, const std::string& id) {
  type = t;
  index = id;
  Refresh();
}

void Achieve_Element::Refresh() {
  // Cleared before any lookup: a path that returns early on missing data then leaves a row that
  // Get_Reward refuses.
  Has_Reward = false;
  switch (type) {
    case Define::Achieve_Type::Stage: Refresh_Stage(); break;
    case Define::Achieve_Type::Kill_Type: Refresh_Kill(); break;
    case Define::Achieve_Type::Produce: Refresh_Produce(); break;
    case Define::Achieve_Type::Upgrade_Skill: Refresh_Upgrade(); break;
    case Define::Achieve_Type::Special: break;
  }
}

void Achieve_Element::Show_Claim(bool claimable) {
  Has_Reward = claimable;
  true_btn->node()->Set_Active(claimable);
  fake_btn->Set_Active(!claimable);
}

void Achieve_Element::Show_Done() {
  no_reward_obj->Set_Active(true);
  reward_obj->Set_Active(false);
  process_img->Set_Fill_Amount(1.0f);
  Has_Reward = false;
  // The finished mark takes the place of the claim button.
  true_btn->node()->Set_Active(false);
  fake_btn->Set_Active(false);
}

void Achieve_Element::Show_Unknown() {
  name_txt->Set_Text("???");
  des_txt->Set_Text("?????");
  process_txt->Set_Text("");
  process_img->Set_Fill_Amount(0.0f);
  reward_obj->Set_Active(false);
  no_reward_obj->Set_Active(false);
  // Puts fake_btn in the place of true_btn and clears the flag, so an unknown row sorts with the
  // unclaimable ones.
  Show_Claim(false);
}

// `claimed` is a count and so also the index of the next level: with 2 claimed, the row shows
// Lv.3, the target is Threshold(row, 2) + add and the reward is ACHIEVE_REWARD[2]. `add` shifts
// table entries to the numbers shown.
int32_t Achieve_Element::Show_Count(int32_t progress, int32_t row, int32_t add, int32_t claimed,
                                    std::string& level_txt) {
  const int32_t last = Achieve_Tip_Mgr::Threshold(row, LAST_LEVEL) + add;
  // Capped at the last target: if that is 100 and the progress 140, the finished row reads
  // 100/100. A lower level not yet claimed can still read above its own target, such as 100/50.
  const int32_t p = std::min(progress, last);
  level_txt = Level_Text(claimed >= LEVELS ? LEVELS : claimed + 1);
  if (claimed >= LEVELS) {
    Show_Done();
    process_txt->Set_Text(std::to_string(p) + "/" + std::to_string(p));
    return last;
  }
  const int32_t target = Achieve_Tip_Mgr::Threshold(row, claimed) + add;
  no_reward_obj->Set_Active(false);
  reward_obj->Set_Active(true);
  gold_txt->Set_Text(std::to_string(Define::ACHIEVE_REWARD[claimed]));
  const bool reached = p >= target;
  // The test for a target of 0 or less keeps the division away from zero, which Threshold returns
  // outside its table.
  process_img->Set_Fill_Amount(reached || target <= 0 ? 1.0f : static_cast<float>(p) / static_cast<float>(target));
  process_txt->Set_Text(std::to_string(p) + "/" + std::to_string(target));
  Show_Claim(reached);
  return target;
}

void Achieve_Element::Refresh_Stage() {
  Game_Data& d = Game_Data::Ins();
  const int32_t* marker = Entry(d.Achieve_Stage_Get, index, "Achieve_Stage_Get");
  const int32_t* best_win = Entry(d.Achieve_Stage, index, "Achieve_Stage");
  if (!marker || !best_win) return;
  // The marker is the index of the last claimed level, not a count as in the other kinds. So -1
  // means nothing claimed, and p is both the number of claimed levels and the index of the next: a
  // marker of 1 gives p = 2, Lv.3 in the title and ACHIEVE_REWARD[2].
  const int32_t g = *marker;
  const int32_t best = *best_win;
  const int32_t p = g + 1;
  const std::string level_txt = Level_Text(p >= LEVELS ? p : g + 2);
  if (p >= LEVELS) {
    Show_Done();
  } else {
    no_reward_obj->Set_Active(false);
    reward_obj->Set_Active(true);
    gold_txt->Set_Text(std::to_string(Define::ACHIEVE_REWARD[std::max(p, 0)]));
    // `best` is on the marker's scale: with a best of 1, levels 0 and 1 can be claimed and level 2
    // can't. There is no partial progress, so the bar is either empty or full.
    const bool claimable = p <= best;
    process_img->Set_Fill_Amount(claimable ? 1.0f : 0.0f);
    Show_Claim(claimable);
  }
  process_txt->Set_Text("");
  icon_img->node()->Set_Active(false);
  // The cup follows the levels claimed: entry 0 for none or one, entry 1 for two or three, entry 2
  // from four on.
  if (const Texture_Manager* tm = Texture_Manager::Ins())
    rank_img->Set_Sprite(tm->At(tm->Achieve_Cups, p <= 1 ? 0 : p <= 3 ? 1 : 2));
  // The first level has a text without a number. After it the number is p, held at 4 so that the
  // finished row keeps the text of its last level.
  if (p == 0) {
    des_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Stage_Normal_Des", {index}));
  } else {
    des_txt->Set_Text(
        Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Stage_Des", {std::to_string(std::min(p, 4)), index}));
  }
  name_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Stage_Title", {index}) + level_txt);
  stage_txt->node()->Set_Active(true);
  stage_txt->Set_Text(index);
}

void Achieve_Element::Refresh_Kill() {
  Game_Data& d = Game_Data::Ins();
  const Rule::Monster_Data* md = Sys_Data::Ins().Monster.find(index);
  if (!md) {
    Log::Error("Achieve_Element: no mosquito kind \"" + index + "\" in the rules");
    return;
  }
  const int32_t* kill_count = Entry(d.Achieve_Kill_Type, index, "Achieve_Kill_Type");
  const int32_t* claim = Entry(d.Achieve_Kill_Get, index, "Achieve_Kill_Get");
  if (!kill_count || !claim) return;
  const int32_t kills = *kill_count;
  const int32_t claimed = *claim;
  const Texture_Manager* tm = Texture_Manager::Ins();
  icon_img->node()->Set_Active(false);
  stage_txt->node()->Set_Active(false);
  // Tested before Show_Count, so a kind not killed yet reveals neither its name nor its target.
  if (kills <= 0) {
    if (tm) rank_img->Set_Sprite(tm->Get_Mosquito_Icon("UnKnow"));
    Show_Unknown();
    return;
  }
  if (tm) rank_img->Set_Sprite(tm->Get_Mosquito_Icon(md->Icon_Key));
  std::string level_txt;
  const int32_t target = Show_Count(kills, md->Achieve_Type, 0, claimed, level_txt);
  const std::string name = Term(md->Name_Key);
  name_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Kill_Type_Title", {name}) + level_txt);
  des_txt->Set_Text(
      Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Kill_Type_Des", {std::to_string(target), name}));
}

const Rule::Skill_Data* Achieve_Element::Show_Item_Head(int32_t known_rank) {
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(index);
  if (!sd) {
    Log::Error("Achieve_Element: no item \"" + index + "\" in the rules");
    return nullptr;
  }
  const Texture_Manager* tm = Texture_Manager::Ins();
  icon_img->node()->Set_Active(true);
  stage_txt->node()->Set_Active(false);
  // True means unlocked here, despite the map's name. An item without an entry counts as locked,
  // and no error is logged.
  const bool* unlocked = Game_Data::Ins().Skill_Lock.find(index);
  const bool known = unlocked && *unlocked;
  if (tm) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, known ? known_rank : 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(known ? sd->UI_Key : "UnKnow"));
  }
  if (!known) {
    Show_Unknown();
    return nullptr;
  }
  return sd;
}

void Achieve_Element::Refresh_Produce() {
  const Rule::Skill_Data* sd = Show_Item_Head(0);
  if (!sd) return;
  Game_Data& d = Game_Data::Ins();
  const int32_t* made = Entry(d.Achieve_Produce_Skill, index, "Achieve_Produce_Skill");
  const int32_t* claimed = Entry(d.Achieve_Produce_Get, index, "Achieve_Produce_Get");
  if (!made || !claimed) return;
  std::string level_txt;
  const int32_t target = Show_Count(*made, sd->Achieve_Type, 0, *claimed, level_txt);
  const std::string name = Term(sd->Name_Key);
  name_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Produce_Title", {name}) + level_txt);
  des_txt->Set_Text(
      Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Produce_Des", {std::to_string(target), name}));
}

void Achieve_Element::Refresh_Upgrade() {
  const Rule::Skill_Data* sd = Show_Item_Head(6);
  if (!sd) return;
  Game_Data& d = Game_Data::Ins();
  const int32_t* stored_lv = Entry(d.Skill_Lv, index, "Skill_Lv");
  const int32_t* claimed = Entry(d.Achieve_Skill_Upgrade_Get, index, "Achieve_Skill_Upgrade_Get");
  if (!stored_lv || !claimed) return;
  std::string level_txt;
  // The stored level counts from 0, so progress and target both get one more for display. A stored
  // level of 4 against a table entry of 4 shows as 5/5 and is claimable, the same outcome as the
  // direct comparison in Achieve_Tip_Mgr.
  const int32_t target = Show_Count(*stored_lv + 1, UPGRADE_ROW, 1, *claimed, level_txt);
  const int32_t top = Achieve_Tip_Mgr::Threshold(UPGRADE_ROW, LAST_LEVEL) + 1;
  const std::string name = Term(sd->Name_Key);
  name_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Achieve_Upgrade_Title", {name}) + level_txt);
  // Show_Count returns the last target both while that level is open and after all are claimed, so
  // the text says Max in both cases.
  des_txt->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key(
      "UI_Achieve_Upgrade_Des", {target >= top ? std::string("Max") : std::to_string(target), name}));
}

void Achieve_Element::Get_Reward() {
  // The progress isn't compared again here; the flag from the last Refresh decides.
  if (!Has_Reward) return;
  Game_Data& d = Game_Data::Ins();
  switch (type) {
    case Define::Achieve_Type::Stage: {
      int32_t* marker = Entry(d.Achieve_Stage_Get, index, "Achieve_Stage_Get");
      if (!marker) return;
      *marker += 1;
      // The marker is raised before it is used as the index: from -1 it becomes 0 and pays
      // ACHIEVE_REWARD[0], the amount Refresh_Stage showed.
      Saturating::Add_To(d.Gold, Define::ACHIEVE_REWARD[std::clamp(*marker, 0, LAST_LEVEL)]);
      break;
    }
    case Define::Achieve_Type::Kill_Type:
    case Define::Achieve_Type::Produce:
    case Define::Achieve_Type::Upgrade_Skill: {
      // A reference, so the increment below lands in the save data and not in a copy.
      Ordered_Map<int32_t>& claims = type == Define::Achieve_Type::Kill_Type ? d.Achieve_Kill_Get
                                     : type == Define::Achieve_Type::Produce ? d.Achieve_Produce_Get
                                                                             : d.Achieve_Skill_Upgrade_Get;
      int32_t* claimed = Entry(claims, index, "claim");
      if (!claimed) return;
      // Here the count before the claim is the index: with 0 claimed this pays ACHIEVE_REWARD[0],
      // and the count then becomes 1. Raising it first would pay the next level's amount.
      Saturating::Add_To(d.Gold, Define::ACHIEVE_REWARD[std::clamp(*claimed, 0, LAST_LEVEL)]);
      *claimed += 1;
      break;
    }
    case Define::Achieve_Type::Special: return;
  }
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Get_Gold");
  // Refresh must come before Re_Sort, which places the rows by the Has_Reward flag renewed here.
  Refresh();
  if (Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins()) tips->ReCheck_All();
  if (Achievement_Mgr* mgr = Achievement_Mgr::Ins()) mgr->Re_Sort();
  Save_Load_Manager::Ins().Need_Save_Count += 1;
}
