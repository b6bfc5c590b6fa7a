/*
 * Compares an item's present level with the next and sells the step for gold, or at the
 * Video_Discount price after a watched video. Do_Show stores the item's key in index, and price,
 * table and purchase all read the level from the save through it. A purchase takes the gold first,
 * then Do_Upgrade raises the level and starts the effect. While that plays, is_upgrading makes
 * both purchase buttons ignore taps; Effect_End then fills the pop-up for the following step or
 * closes it at the last level.
 */
#include "meta/Upgrade_Pop.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Mgr.h"
#include "meta/Meta_UI.h"
#include "meta/Upgrade_UI.h"
#include "meta/Video_Discount.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "save/Utils.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Upgrade_Pop)

namespace {
// Whole numbers plainly, others in up to seven significant digits without trailing zeros.
std::string Number(float value) {
  // The bound keeps the cast in range. 40 gives "40" and 2.5 gives "2.5"; a stored 0.1 is slightly
  // off as a float, and seven digits still print it as "0.1".
  if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<int64_t>(value));
  char out[32];
  std::snprintf(out, sizeof out, "%.7g", static_cast<double>(value));
  return out;
}

// Three columns of the comparison, built line by line.
struct Table {
  std::string titles, before, after;
  // Adds one line to all three columns at once, which keeps each title level with its two values.
  void Line(const std::string& term, const std::string& b, const std::string& a) {
    titles += Localization::Ins().Get(term) + "\n";
    before += b + "\n";
    after += a + "\n";
  }
  static void Trim(std::string& s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
  }
};

// Rows are chosen by the next level n, not the current level c. A value going from 0 to 5 gets a
// row reading 0 and 5, while one that falls to 0 gets none. The target type picks the first rows;
// the effects after the switch apply to every type.
void Fill_Table(const Rule::Skill_Data& r, const Rule::Skill_Lv_Power& c, const Rule::Skill_Lv_Power& n, Table& t) {
  using Type = Define::Skill_Target_Type;
  // The field is a pointer to member, so one argument picks the same value from both levels and
  // the two columns cannot mix fields.
  auto num = [&](const char* term, auto field) { t.Line(term, Number(c.*field), Number(n.*field)); };
  switch (r.Target_Type) {
    case Type::Point:
      if (n.Damage != 0) num("UI_Single_Damage", &Rule::Skill_Lv_Power::Damage);
      break;
    case Type::All:
      if (n.Damage != 0) num("UI_All_Damage", &Rule::Skill_Lv_Power::Damage);
      break;
    case Type::Area:
      if (n.Damage != 0) num("UI_Area_Damage", &Rule::Skill_Lv_Power::Damage);
      num("UI_Area_Radius", &Rule::Skill_Lv_Power::Radius);
      break;
    case Type::Swallow:
      if (n.Special_Ability != 0) {
        num("UI_Vacuum_Power", &Rule::Skill_Lv_Power::Special_Ability);
        num("UI_Vacuum_Target", &Rule::Skill_Lv_Power::Special_Ability_2);
      }
      break;
    case Type::Player:
      // Reflected damage and preparation time belong to the shield and are listed only along with
      // it; healing is independent of it.
      if (n.Shield != 0) {
        num("UI_Protect", &Rule::Skill_Lv_Power::Shield);
        if (n.Damage != 0) num("UI_Reflect", &Rule::Skill_Lv_Power::Damage);
        if (n.Shield_Prepair_Time != 0)
          t.Line("UI_Prepair_Time", Number(c.Shield_Prepair_Time) + "s", Number(n.Shield_Prepair_Time) + "s");
      }
      if (n.Recover_Hp != 0) num("UI_Recover_Hp", &Rule::Skill_Lv_Power::Recover_Hp);
      break;
    default: break;
  }
  if (n.Posion != 0) t.Line("UI_Last_Damage", Number(c.Posion) + "/s", Number(n.Posion) + "/s");
  auto pct = [&](const char* term, float Rule::Skill_Lv_Power::*field) {
    t.Line(term, Utils::Convert_float_To_Percent(c.*field), Utils::Convert_float_To_Percent(n.*field));
  };
  if (n.Slow != 0) pct("UI_Slow", &Rule::Skill_Lv_Power::Slow);
  if (n.Tap_Damage != 0) pct("UI_Tap_Damage_Up", &Rule::Skill_Lv_Power::Tap_Damage);
  if (n.Speed_Up_CD != 0) pct("UI_CD_Speed_Up", &Rule::Skill_Lv_Power::Speed_Up_CD);
  if (n.Last_Time != 0) t.Line("UI_Last_Time", Number(c.Last_Time) + "s", Number(n.Last_Time) + "s");
  // Which row comes last depends on the item, so the final line break is cut here. Left in, it
  // could add an empty line to the title height that places the price.
  Table::Trim(t.titles);
  Table::Trim(t.before);
  Table::Trim(t.after);
}
}  // namespace

void Upgrade_Pop::Load_Fields(Layout_Reader& reader) {
  reader.Ref("des_txt", des_txt);
  reader.Ref("name_txt", name_txt);
  reader.Ref("lv_txt", lv_txt);
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("lv_before_txt", lv_before_txt);
  reader.Ref("lv_after_txt", lv_after_txt);
  reader.Ref("title_txt", title_txt);
  reader.Ref("before_txt", before_txt);
  reader.Ref("after_txt", after_txt);
  reader.Ref("cost_txt", cost_txt);
  reader.Ref("cut_off_txt", cut_off_txt);
  reader.Node_Ref("data_trans", data_trans);
  reader.Node_Ref("cost_trans", cost_trans);
  reader.Node_Ref("effect_obj", effect_obj);
  reader.Ref("effect_ani", effect_ani);
  reader.Ref("gold_btn", gold_btn);
  reader.Ref("ad_btn", ad_btn);
  reader.Ref("return_btn", return_btn);
}

void Upgrade_Pop::Awake() {
  gold_btn->Add_Listener([this] { Gold_Upgrade(); });
  gold_btn->submit = true;
  ad_btn->Add_Listener([this] { Ad_Upgrade(); });
  return_btn->Add_Listener([this] { Return(); });
}

void Upgrade_Pop::Do_Show(const std::string& id) {
  node()->Set_Active(true);
  index = id;
  // An item at its last level has no next row to compare with or pay for.
  if (Game_Data::Ins().Skill_Lv.at(id) >= Define::MAX_SKILL_LEVEL - 1) {
    Meta_UI::Tip("UI_Warming_Fully_Upgrade");
    Return();
    return;
  }
  // Has to come before the first Refresh, which moves both nodes away from the positions Init
  // records.
  if (!is_init) Init();
  // If the pop-up was hidden before its effect ended, this flag could still be set and would block
  // both purchase buttons.
  is_upgrading = false;
  effect_obj->Set_Active(false);
  Refresh();
}

void Upgrade_Pop::Init() {
  is_init = true;
  data_pos = Vec2(data_trans->local_position.x, data_trans->local_position.y);
  cost_pos = Vec2(cost_trans->local_position.x, cost_trans->local_position.y);
}

// The row of the current level holds the cost of leaving it, so the price must be read before
// Do_Upgrade raises the level.
int32_t Upgrade_Pop::Gold_Price() const {
  const Rule::Skill_Data& r = Sys_Data::Ins().Skill.at(index);
  return r.Level_Power.at(Game_Data::Ins().Skill_Lv.at(index)).Upgrade_Cost;
}

void Upgrade_Pop::Refresh() {
  const Rule::Skill_Data& r = Sys_Data::Ins().Skill.at(index);
  const int32_t level = Game_Data::Ins().Skill_Lv.at(index);
  const Rule::Skill_Lv_Power& c = r.Level_Power.at(level);
  // Needs a level below the last one; Do_Show and Effect_End both check that before they call
  // Refresh.
  const Rule::Skill_Lv_Power& n = r.Level_Power.at(level + 1);
  name_txt->Set_Text(Localization::Ins().Get(r.Name_Key));
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 6));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(r.UI_Key));
  }
  des_txt->Set_Text(Localization::Ins().Get(r.Func_Des_Key));
  // The stored level counts from 0: a stored 0 shows "Lv.1" before and "Lv.2" after.
  lv_before_txt->Set_Text("Lv." + std::to_string(level + 1));
  lv_after_txt->Set_Text("Lv." + std::to_string(level + 2));
  lv_txt->Set_Text(lv_before_txt->text());

  Table table;
  Fill_Table(r, c, n, table);
  title_txt->Set_Text(table.titles);
  before_txt->Set_Text(table.before);
  after_txt->Set_Text(table.after);

  // The numbers sit below the description, the price below both, however long they run.
  const float des_h = des_txt->preferred_height();
  // Offsets start from the recorded positions, not the current ones, or each Refresh would push
  // the blocks further down. With data_pos.y 100, cost_pos.y 20, a description 40 high and titles
  // 60 high, the numbers land at 60 and the price at -80. The texts must already be set, as the
  // heights come from them.
  data_trans->local_position = Vec3(data_pos.x, data_pos.y - des_h, data_trans->local_position.z);
  cost_trans->local_position =
      Vec3(cost_pos.x, cost_pos.y - des_h - title_txt->preferred_height(), cost_trans->local_position.z);

  cost_txt->Set_Text(std::to_string(c.Upgrade_Cost));
  cost_txt->color = Meta_UI::Price_Color(c.Upgrade_Cost);
  cut_off_txt->Set_Text(std::to_string(Video_Discount::Price(c.Upgrade_Cost)));
}

void Upgrade_Pop::Gold_Upgrade() {
  if (is_upgrading) return;
  const int32_t price = Gold_Price();
  if (Game_Data::Ins().Gold < price) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
    return;
  }
  Game_Data::Ins().Gold -= price;
  Do_Upgrade();
}

void Upgrade_Pop::Ad_Upgrade() {
  if (is_upgrading) return;
  // The video lowers the price but does not replace it, so the gold is checked before the player
  // spends time watching.
  if (Game_Data::Ins().Gold < Video_Discount::Price(Gold_Price())) {
    Meta_UI::Tip("UI_Warming_Not_Enough_Money");
  } else if (Ad_Manager::Ins()->Has_Ad_Ready()) {
    Ad_Manager::Ins()->Show_Ad([this](bool is_success) { Ad_Callback(is_success); });
  } else {
    Meta_UI::Tip("UI_Warming_Not_Ad");
  }
}

void Upgrade_Pop::Ad_Callback(bool is_success) {
  if (!is_success) {
    Meta_UI::Tip("UI_Warming_Ad_Not_Complete");
    return;
  }
  // Taken before Do_Upgrade, since afterwards Gold_Price would return the cost of the following
  // step.
  Game_Data::Ins().Gold -= Video_Discount::Price(Gold_Price());
  Do_Upgrade();
}

// Expects the price to be paid already. The level goes up at once and not at the end of the
// effect, so closing the pop-up early loses nothing; the comparison table keeps the old step until
// Effect_End.
void Upgrade_Pop::Do_Upgrade() {
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Upgrade");
  effect_obj->Set_Active(true);
  effect_ani->Play("Upgrade");
  is_upgrading = true;
  ++Game_Data::Ins().Skill_Lv.at(index);
  // Gold and level changed like any other purchase: the next return to the main view writes them.
  ++Save_Load_Manager::Ins().Need_Save_Count;
  lv_txt->Set_Text(lv_after_txt->text());
  // The cards under the pop-up show the new level at once, whichever way the pop-up is closed.
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->upgrade_ui->Refresh_Storage();
}

// Called when the clip has played out. Until then both purchase buttons stay blocked, unless
// Do_Show opens the pop-up again.
void Upgrade_Pop::Effect_End() {
  is_upgrading = false;
  effect_obj->Set_Active(false);
  // If MAX_SKILL_LEVEL were 5, reaching stored level 3 would show the step from "Lv.4" to "Lv.5",
  // and reaching 4 would close the pop-up because no next row is left.
  if (Game_Data::Ins().Skill_Lv.at(index) <= Define::MAX_SKILL_LEVEL - 2) {
    Refresh();
    return;
  }
  Meta_UI::Tip("UI_Warming_Fully_Upgrade");
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Close_Upgrade_Pop();
}

// Closing is left to Factory_Mgr; nothing here hides the node itself.
void Upgrade_Pop::Return() {
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Close_Pop();
}
