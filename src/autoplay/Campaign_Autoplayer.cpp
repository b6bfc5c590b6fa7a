#include "autoplay/Campaign_Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "autoplay/Autoplayer.h"
#include "battle/Game_Manager.h"
#include "battle/Skill.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/core/Log.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/runtime/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "menus/Prepair_Game_Mgr.h"
#include "menus/Stage_Element.h"
#include "menus/Stage_Select_Mgr.h"
#include "menus/Start_UI_Root.h"
#include "meta/Skill_Element.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Stage_Lock.h"
#include "services/clock/Game_Timer.h"
#include "windows/Menu_Manager.h"

namespace {
constexpr const char* TITLE_SCREEN = "cover";
constexpr const char* MENU_SCREEN = "start";
constexpr const char* BATTLE_SCREEN = "game";
// Where a person taps the title: low on the screen, clear of the logo.
const Vec2 TITLE_TAP(0, -200);
constexpr double SECONDS_PER_HOUR = 3600.0;

double Tenths(double value) { return std::round(value * 10) / 10; }

nlohmann::ordered_json To_Json(const Campaign_Autoplayer::Battle& b) {
  return {{"stage", b.stage},
          {"won", b.won},
          {"kills", b.kills},
          {"score", b.score},
          {"gold", b.gold},
          {"blood_left", b.blood_left},
          {"seconds", Tenths(b.seconds)}};
}
}  // namespace

Campaign_Autoplayer* Campaign_Autoplayer::Enable(const Options& options) {
  Node* node = Screen_Manager::Ins().Persistent_Root()->Create_Child("Campaign_Autoplayer");
  auto* player = node->Add_Component<Campaign_Autoplayer>();
  // The battle autoplayer without a summary of its own plays each battle and closes its results.
  player->battle_player_ = Autoplayer::Enable("");
  player->options = options;
  player->Claim_Instance();  // the end of the run reaches it there
  // A run that ends first (the frame budget, a closed window) still says how far the campaign got.
  App::Ins().Add_Quit_Service([] {
    if (instance && !instance->finished_) {
      instance->finished_ = true;
      if (!instance->options.summary_path.empty()) instance->Write_Summary(false, "the run ended before the campaign");
    }
  });
  return player;
}

void Campaign_Autoplayer::On_Destroy() { Release_Instance(); }

void Campaign_Autoplayer::Update() {
  if (finished_) return;
  const std::string& screen = Screen_Manager::Ins().current_name();
  if (!clock_trusted_ && Game_Timer::Has_Update_Time) {
    clock_trusted_ = true;
    clock_start_ = Game_Timer::GameTimer;
  }
  // What the last frame's taps did to the purse is booked before anything new is tapped.
  ledger_.Watch_Gold(screen == BATTLE_SCREEN ? Campaign_Ledger::BATTLE : errands_.activity());
  if (finger_.Busy()) return;
  if (Screen_Manager::Ins().Current_Root() != last_root_) {
    // A new screen: a person takes it in before tapping (and its windows open in its first frames).
    last_root_ = Screen_Manager::Ins().Current_Root();
    finger_.Wait(Menu_Finger::READ_TIME);
    // Back on the main menu, the round of its windows comes before the next battle.
    if (screen == MENU_SCREEN) errands_.Begin();
  }
  if (screen != BATTLE_SCREEN && in_battle_) {
    // The tutorial ends without a results window: it unlocks stage 1 and goes back to the menu.
    if (was_tutorial_ && !battle_recorded_) {
      current_.won = Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal;
      Record_Battle();
    }
    in_battle_ = false;
  }

  // The taps made so far are part of the state: a round of the windows that keeps tapping is no stuck one.
  std::string state = screen + "/" + std::to_string(finger_.actions());
  // A long battle is no stuck one as long as mosquitoes keep dying.
  if (screen == BATTLE_SCREEN) state += "/" + current_.stage + "/" + std::to_string(current_.kills);
  if (Start_UI_Root* root = Start_UI_Root::Ins(); root && screen == MENU_SCREEN && !root->active_menus.empty())
    state += "/" + root->active_menus.top()->node()->name();
  if (state != last_state_) {
    last_state_ = state;
    state_since_ = Time::real_time_since_startup();
  } else if (Time::real_time_since_startup() - state_since_ > STUCK_TIME) {
    Finish(false, "no progress for " + std::to_string(static_cast<int>(STUCK_TIME)) + " s at " + state);
    return;
  }

  if (screen == BATTLE_SCREEN) {
    On_Battle();
  } else if (screen == MENU_SCREEN) {
    if (Start_UI_Root* root = Start_UI_Root::Ins()) On_Main_Menu(*root);
  } else if (screen == TITLE_SCREEN) {
    On_Title();
  }
}

void Campaign_Autoplayer::On_Title() {
  if (finger_.Waiting()) return;
  finger_.Tap(TITLE_TAP);
  finger_.Wait(3.0);  // the swat plays before the menu loads; a second tap would change nothing
}

void Campaign_Autoplayer::On_Main_Menu(Start_UI_Root& root) {
  // Only here, after the results window was closed, is the progress of the last battle saved.
  if (Stage_Won(options.until_stage)) {
    Finish(true, "");
    return;
  }
  for (const auto& [stage, lost] : losses_) {
    if (lost >= LOSSES_ALLOWED) {
      Finish(false, "stage " + stage + " was lost " + std::to_string(lost) + " times");
      return;
    }
  }
  if (finger_.Waiting()) return;
  if (root.active_menus.empty() && Close_Pop_Up(root)) return;
  if (!errands_.Done()) {
    errands_.Step(root);
    return;
  }
  if (root.active_menus.empty()) {
    Node* story = root.main_Obj ? root.main_Obj->Find("Story_Btn") : nullptr;
    if (!story) {
      Finish(false, "the main menu has no story button");
      return;
    }
    finger_.Tap_Node(story);
    finger_.Wait(Menu_Finger::READ_TIME);
    return;
  }
  Menu_Manager* top = root.active_menus.top();
  if (auto* map = dynamic_cast<Stage_Select_Mgr*>(top)) {
    Choose_Stage(*map);
  } else if (auto* prep = dynamic_cast<Prepair_Game_Mgr*>(top)) {
    Prepare(root, *prep);
  } else if (Button* close = Menu_Finger::Shown_Button(top->node(), "Close")) {
    // Some other window came up: a person closes it and goes on with the story.
    finger_.Tap_Node(close->node());
    finger_.Wait(Menu_Finger::READ_TIME);
  }
}

bool Campaign_Autoplayer::Close_Pop_Up(Start_UI_Root& root) {
  // Pop-ups (the offline report, a video offer) lie over the main view beside the windows.
  Node* windows = nullptr;
  for (Menu_Manager* m : root.window_menus)
    if (m) windows = m->node()->parent();
  for (const auto& child : root.node()->children()) {
    Node* pop = child.get();
    if (pop == root.main_Obj || pop == windows || pop == root.float_tip_obj || !pop->Active_In_Hierarchy()) continue;
    if (Button* close = Menu_Finger::Shown_Button(pop, "Close")) {
      finger_.Tap_Node(close->node());
      finger_.Wait(Menu_Finger::READ_TIME);
      return true;
    }
  }
  return false;
}

void Campaign_Autoplayer::Choose_Stage(Stage_Select_Mgr& map) {
  const std::string next = Next_Stage();
  for (Stage_Element* e : map.element_list) {
    if (e && e->stage_id == next) {
      finger_.Tap_Into_View(e->node());
      finger_.Wait(Menu_Finger::READ_TIME);
      return;
    }
  }
}

void Campaign_Autoplayer::Prepare(Start_UI_Root& root, Prepair_Game_Mgr& prep) {
  const Game_Data& data = Game_Data::Ins();
  const std::vector<std::string> wanted = Spending_Policy::Best_Items(data, prep.equip_list.size());
  const std::vector<std::string>& equip = data.Equip_List;
  constexpr double TILE_GAP = 0.3;
  // Take off what is not among the best, then put the best on, one tap at a time.
  for (size_t slot = 1; slot < equip.size() && slot <= prep.equip_list.size(); ++slot) {
    const std::string& id = equip[slot];
    if (Skill_Element::Is_Item(id) && std::find(wanted.begin(), wanted.end(), id) == wanted.end()) {
      finger_.Tap_Node(prep.equip_list[slot - 1]->node());
      finger_.Wait(TILE_GAP);
      return;
    }
  }
  for (const std::string& id : wanted) {
    if (Skill_Element::Is_Equipped(id)) continue;
    const auto tile = prep.storage_list.find(id);
    if (tile != prep.storage_list.end() && tile->second) {
      finger_.Tap_Into_View(tile->second->node());
      finger_.Wait(TILE_GAP);
      return;
    }
  }
  Node* start = prep.node()->Find("Start");
  if (!start) {
    Finish(false, "the battle preparation has no start button");
    return;
  }
  const int32_t stage = std::atoi(Game_Manager::Stage_Index.c_str());
  if (!options.snapshot_dir.empty() && !Game_Manager::Is_Endless && stage > 0 && !snapshots_.count(stage)) {
    if (!Take_Snapshot(root, stage)) return;
  }
  finger_.Tap_Node(start);
  finger_.Wait(Menu_Finger::READ_TIME);
}

bool Campaign_Autoplayer::Take_Snapshot(Start_UI_Root& root, int32_t stage) {
  snapshots_.insert(stage);
  // The equipment just chosen is still pending; the main menu writes it as closing a window would.
  root.Save_Pending_Changes();
  const std::filesystem::path dir(options.snapshot_dir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string name = "stage_" + std::to_string(stage);
  if (ec || !Key_Value_Store::Ins().Copy_To((dir / (name + ".db")).string())) {
    Finish(false, "cannot keep the progress of stage " + std::to_string(stage) + " in " + dir.string() + ": " +
                      (ec ? ec.message() : Key_Value_Store::Ins().error()));
    return false;
  }
  nlohmann::ordered_json figures = {{"stage", stage}};
  figures.update(Campaign_Ledger::Progress());
  std::ofstream out(dir / (name + ".json"));
  out << figures.dump(2) << '\n';
  if (!out) {
    Finish(false, "cannot write " + (dir / (name + ".json")).string());
    return false;
  }
  return true;
}

void Campaign_Autoplayer::On_Battle() {
  Game_Manager* gm = Game_Manager::Ins();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  if (!gm || !ui) return;
  if (!in_battle_) {
    in_battle_ = true;
    battle_recorded_ = false;
    was_tutorial_ = Game_Manager::Is_Tutorial;
    current_ = Battle();
    current_.stage = was_tutorial_ ? Stage_Element::TUTORIAL_ID : Game_Manager::Stage_Index;
    ledger_.Battle_Started();
  }
  current_.kills = gm->kills_count;
  current_.score = gm->kill_reward;
  current_.blood_left = gm->blood;
  if (gm->is_game_start && !gm->is_game_end) current_.seconds += Time::delta_time();

  if (was_tutorial_) {
    Play_Tutorial(*gm, *ui);
    return;
  }
  if (!battle_recorded_ && !ui->active_menus.empty()) {
    Menu_Manager* top = ui->active_menus.top();
    if (auto* victory = dynamic_cast<Victory_Stage*>(top)) {
      current_.won = true;
      current_.gold = victory->gold;
      Record_Battle();
    } else if (auto* failure = dynamic_cast<Failure_Stage*>(top)) {
      current_.won = false;
      current_.gold = failure->gold;
      Record_Battle();
    }
  }
}

void Campaign_Autoplayer::Play_Tutorial(Game_Manager& gm, Game_UI_Root& ui) {
  // The step that teaches the item counts only kills by the item, so the hand rests meanwhile and
  // the item is used whenever it is ready; the rest of the fighting is the battle autoplayer's.
  const bool item_step = gm.tutorial_step == Define::Tutorial_Step::Item_Kill;
  if (battle_player_) battle_player_->Set_Enabled(!item_step);
  if (finger_.Waiting() || !ui.tutorial_mgr) return;
  // A panel that waits for the player has its continue control; the cover over the item button
  // has its own, innermost one. The leave control, always shown, is not the way on.
  if (Button* next = Menu_Finger::Shown_Button(ui.tutorial_mgr->node(), "", true, ui.tutorial_mgr->leave_btn)) {
    finger_.Tap_Node(next->node());
    finger_.Wait(Menu_Finger::READ_TIME);
    return;
  }
  if (item_step && ui.btn_list.size() > 1) {
    Skill_Btn* item = ui.btn_list[1];
    if (item && item->skill && item->node()->Active_In_Hierarchy() && item->skill->Can_Use()) {
      finger_.Tap_Node(item->node());
      finger_.Wait(0.25);
    }
  }
}

std::string Campaign_Autoplayer::Next_Stage() const {
  const Game_Data& data = Game_Data::Ins();
  for (int32_t s = options.until_stage; s >= 1; --s) {
    const Stage_Lock* lock = data.Stage_Lock.find(std::to_string(s));
    if (lock && lock->Unlock_Normal) return std::to_string(s);
  }
  return Stage_Element::TUTORIAL_ID;
}

bool Campaign_Autoplayer::Stage_Won(int32_t stage) const {
  const std::string id = std::to_string(stage);
  for (const Battle& b : battles_)
    if (b.stage == id && b.won) return true;
  // A stage is behind the player once the one after it is open.
  const Stage_Lock* next = Game_Data::Ins().Stage_Lock.find(std::to_string(stage + 1));
  return next && next->Unlock_Normal;
}

void Campaign_Autoplayer::Record_Battle() {
  battle_recorded_ = true;
  if (!current_.won) ++losses_[current_.stage];
  Spending_Policy::Battle_Report report;
  report.won = current_.won;
  report.blood_left = current_.blood_left;
  report.blood_cap = Define::PLAYER_BASIC_HP + Game_Data::Ins().Constitution_Lv;
  ledger_.Battle_Ended(report.used, report.kills);
  // The tutorial lends its items and teaches with them: it says nothing of what to buy.
  if (!was_tutorial_) policy_.Remember(report);
  battles_.push_back(current_);
  stretches_.push_back(ledger_.Close_Stretch());
  // The time a player lets pass before the next battle: the factory fills, the days of the store and
  // the sign-in go by.
  if (options.hours_per_stage > 0 && Game_Timer::Has_Update_Time)
    Game_Timer::Set_Manual_Clock(Game_Timer::GameTimer.Add_Seconds(options.hours_per_stage * SECONDS_PER_HOUR));
}

void Campaign_Autoplayer::Finish(bool reached, const std::string& problem) {
  finished_ = true;
  if (!problem.empty()) Log::Error("campaign autoplay: " + problem);
  const bool written = options.summary_path.empty() || Write_Summary(reached, problem);
  App::Ins().Quit(reached && written ? 0 : 1);
}

bool Campaign_Autoplayer::Write_Summary(bool reached, const std::string& problem) const {
  int32_t highest = 0;
  for (int32_t s = 1; s <= options.until_stage; ++s)
    if (Stage_Won(s)) highest = s;
  // The last battle's record comes first, in the shape of the single-battle summary.
  nlohmann::ordered_json summary = battles_.empty() ? nlohmann::ordered_json::object() : To_Json(battles_.back());
  summary["until_stage"] = options.until_stage;
  summary["reached"] = reached;
  summary["highest_stage_won"] = highest;
  summary["total_gold"] = Game_Data::Ins().Gold;
  double battle_seconds = 0;
  nlohmann::ordered_json stages = nlohmann::ordered_json::array();
  for (size_t i = 0; i < battles_.size(); ++i) {
    nlohmann::ordered_json stage = To_Json(battles_[i]);
    if (i < stretches_.size()) stage.update(stretches_[i]);
    stages.push_back(std::move(stage));
    battle_seconds += battles_[i].seconds;
  }
  summary["stages"] = stages;
  summary["gold"] = ledger_.Totals();
  summary["battle_seconds"] = Tenths(battle_seconds);
  summary["battle_hours"] = std::round(battle_seconds / SECONDS_PER_HOUR * 1000) / 1000;
  summary["hours_per_stage"] = options.hours_per_stage;
  if (clock_trusted_) {
    const double hours = Game_Timer::GameTimer.Seconds_Since(clock_start_) / SECONDS_PER_HOUR;
    summary["clock_start"] = clock_start_.To_Iso8601();
    summary["clock_end"] = Game_Timer::GameTimer.To_Iso8601();
    summary["clock_hours"] = std::round(hours * 1000) / 1000;
    summary["clock_days"] = std::round(hours / 24 * 1000) / 1000;
  }
  if (!problem.empty()) summary["problem"] = problem;
  std::ofstream out(options.summary_path);
  out << summary.dump(2) << '\n';
  if (!out) {
    Log::Error("campaign autoplay: cannot write the summary " + options.summary_path);
    return false;
  }
  return true;
}
