#include "autoplay/Campaign_Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "autoplay/Autoplayer.h"
#include "battle/Game_Manager.h"
#include "battle/Skill.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/core/Log.h"
#include "engine/runtime/App.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"
#include "menus/Prepair_Game_Mgr.h"
#include "menus/Stage_Element.h"
#include "menus/Stage_Select_Mgr.h"
#include "menus/Start_UI_Root.h"
#include "meta/Skill_Element.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Stage_Lock.h"
#include "windows/Menu_Manager.h"

namespace {
constexpr const char* TITLE_SCREEN = "cover";
constexpr const char* MENU_SCREEN = "start";
constexpr const char* BATTLE_SCREEN = "game";
// Where a person taps the title: low on the screen, clear of the logo.
const Vec2 TITLE_TAP(0, -200);
// Frames a drag takes from press to release.
constexpr int DRAG_STEPS = 8;

Vec2 Centre(const Node* node) {
  Rect_Transform* rt = Rect_Transform::Of(node);
  if (!rt) return node->World_Position().xy();
  Vec2 c[4];
  rt->World_Corners(c);
  return (c[0] + c[2]) * 0.5f;
}

// A shown, tappable button under `root` whose node name holds `word` ("" for any): the first one, or
// with `innermost` the last one in tree order (a button drawn over another).
Button* Shown_Button(const Node* root, const std::string& word, bool innermost = false,
                     const Button* except = nullptr) {
  if (!root || !root->Active_In_Hierarchy()) return nullptr;
  std::vector<Button*> buttons;
  root->Get_Components_In_Children<Button>(buttons);
  Button* found = nullptr;
  for (Button* b : buttons) {
    if (b != except && b->interactable && b->node()->Active_In_Hierarchy() &&
        b->node()->name().find(word) != std::string::npos) {
      found = b;
      if (!innermost) break;
    }
  }
  return found;
}

nlohmann::ordered_json To_Json(const Campaign_Autoplayer::Battle& b) {
  return {{"stage", b.stage},
          {"won", b.won},
          {"kills", b.kills},
          {"score", b.score},
          {"gold", b.gold},
          {"blood_left", b.blood_left},
          {"seconds", std::round(b.seconds * 10) / 10}};
}
}  // namespace

Campaign_Autoplayer* Campaign_Autoplayer::Enable(int32_t until_stage, const std::string& summary_path) {
  Node* node = Screen_Manager::Ins().Persistent_Root()->Create_Child("Campaign_Autoplayer");
  auto* player = node->Add_Component<Campaign_Autoplayer>();
  // The battle autoplayer without a summary of its own plays each battle and closes its results.
  player->battle_player_ = Autoplayer::Enable("");
  player->until_stage = until_stage;
  player->summary_path = summary_path;
  player->Claim_Instance();  // the end of the run reaches it there
  // A run that ends first (the frame budget, a closed window) still says how far the campaign got.
  App::Ins().Add_Quit_Service([] {
    if (instance && !instance->finished_) {
      instance->finished_ = true;
      if (!instance->summary_path.empty()) instance->Write_Summary(false, "the run ended before the campaign");
    }
  });
  return player;
}

void Campaign_Autoplayer::On_Destroy() { Release_Instance(); }

void Campaign_Autoplayer::Update() {
  if (finished_) return;
  if (!pointer_queue_.empty()) {
    Send_Queued_Pointer();
    return;
  }
  const std::string& screen = Screen_Manager::Ins().current_name();
  if (Screen_Manager::Ins().Current_Root() != last_root_) {
    // A new screen: a person takes it in before tapping (and its windows open in its first frames).
    last_root_ = Screen_Manager::Ins().Current_Root();
    Wait(READ_TIME);
  }
  if (screen != BATTLE_SCREEN && in_battle_) {
    // The tutorial ends without a results window: it unlocks stage 1 and goes back to the menu.
    if (was_tutorial_ && !battle_recorded_) {
      current_.won = Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal;
      Record_Battle();
    }
    in_battle_ = false;
  }

  std::string state = screen;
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
  if (Waiting()) return;
  Tap(TITLE_TAP);
  Wait(3.0);  // the swat plays before the menu loads; a second tap would change nothing
}

void Campaign_Autoplayer::On_Main_Menu(Start_UI_Root& root) {
  // Only here, after the results window was closed, is the progress of the last battle saved.
  if (Stage_Won(until_stage)) {
    Finish(true, "");
    return;
  }
  for (const auto& [stage, lost] : losses_) {
    if (lost >= LOSSES_ALLOWED) {
      Finish(false, "stage " + stage + " was lost " + std::to_string(lost) + " times");
      return;
    }
  }
  if (Waiting()) return;
  if (root.active_menus.empty()) {
    if (Close_Pop_Up(root)) return;
    Node* story = root.main_Obj ? root.main_Obj->Find("Story_Btn") : nullptr;
    if (!story) {
      Finish(false, "the main menu has no story button");
      return;
    }
    Tap_Node(story);
    Wait(READ_TIME);
    return;
  }
  Menu_Manager* top = root.active_menus.top();
  if (auto* map = dynamic_cast<Stage_Select_Mgr*>(top)) {
    Choose_Stage(*map);
  } else if (auto* prep = dynamic_cast<Prepair_Game_Mgr*>(top)) {
    Prepare(*prep);
  } else if (Button* close = Shown_Button(top->node(), "Close")) {
    // Some other window came up: a person closes it and goes on with the story.
    Tap_Node(close->node());
    Wait(READ_TIME);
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
    if (Button* close = Shown_Button(pop, "Close")) {
      Tap_Node(close->node());
      Wait(READ_TIME);
      return true;
    }
  }
  return false;
}

void Campaign_Autoplayer::Choose_Stage(Stage_Select_Mgr& map) {
  const std::string next = Next_Stage();
  for (Stage_Element* e : map.element_list) {
    if (e && e->stage_id == next) {
      Tap_Into_View(e->node());
      Wait(READ_TIME);
      return;
    }
  }
}

void Campaign_Autoplayer::Prepare(Prepair_Game_Mgr& prep) {
  const std::vector<std::string> wanted = Best_Items(prep.equip_list.size());
  const std::vector<std::string>& equip = Game_Data::Ins().Equip_List;
  constexpr double TILE_GAP = 0.3;
  // Take off what is not among the best, then put the best on, one tap at a time.
  for (size_t slot = 1; slot < equip.size() && slot <= prep.equip_list.size(); ++slot) {
    const std::string& id = equip[slot];
    if (Skill_Element::Is_Item(id) && std::find(wanted.begin(), wanted.end(), id) == wanted.end()) {
      Tap_Node(prep.equip_list[slot - 1]->node());
      Wait(TILE_GAP);
      return;
    }
  }
  for (const std::string& id : wanted) {
    if (Skill_Element::Is_Equipped(id)) continue;
    const auto tile = prep.storage_list.find(id);
    if (tile != prep.storage_list.end() && tile->second) {
      Tap_Into_View(tile->second->node());
      Wait(TILE_GAP);
      return;
    }
  }
  Node* start = prep.node()->Find("Start");
  if (!start) {
    Finish(false, "the battle preparation has no start button");
    return;
  }
  Tap_Node(start);
  Wait(READ_TIME);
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
  if (Waiting() || !ui.tutorial_mgr) return;
  // A panel that waits for the player has its continue control; the cover over the item button
  // has its own, innermost one. The leave control, always shown, is not the way on.
  if (Button* next = Shown_Button(ui.tutorial_mgr->node(), "", true, ui.tutorial_mgr->leave_btn)) {
    Tap_Node(next->node());
    Wait(READ_TIME);
    return;
  }
  if (item_step && ui.btn_list.size() > 1) {
    Skill_Btn* item = ui.btn_list[1];
    if (item && item->skill && item->node()->Active_In_Hierarchy() && item->skill->Can_Use()) {
      Tap_Node(item->node());
      Wait(0.25);
    }
  }
}

std::string Campaign_Autoplayer::Next_Stage() const {
  const Game_Data& data = Game_Data::Ins();
  for (int32_t s = until_stage; s >= 1; --s) {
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

std::vector<std::string> Campaign_Autoplayer::Best_Items(size_t slots) {
  std::vector<const Rule::Skill_Data*> held;
  for (const auto& [id, skill] : Sys_Data::Ins().Skill)
    if (Skill_Element::Is_Item(id) && Skill_Element::Stock_Of(id) > 0) held.push_back(&skill);
  // The dearer an item, the stronger; among equals the one held in numbers lasts the battle.
  std::stable_sort(held.begin(), held.end(), [](const Rule::Skill_Data* a, const Rule::Skill_Data* b) {
    if (a->Cost != b->Cost) return a->Cost > b->Cost;
    return Skill_Element::Stock_Of(a->Index) > Skill_Element::Stock_Of(b->Index);
  });
  std::vector<std::string> best;
  for (size_t i = 0; i < held.size() && i < slots; ++i) best.push_back(held[i]->Index);
  return best;
}

bool Campaign_Autoplayer::Tap_Into_View(Node* node) {
  if (!node || !node->Active_In_Hierarchy()) return false;
  Scroll_View* view = node->Get_Component_In_Parent<Scroll_View>();
  Rect_Transform* port = view ? (view->viewport ? view->viewport : Rect_Transform::Of(view->node())) : nullptr;
  if (port) {
    Vec2 c[4];
    port->World_Corners(c);
    const Vec2 view_centre = (c[0] + c[2]) * 0.5f;
    const float half = (c[2].y - c[0].y) * 0.5f;
    const float margin = std::min(60.0f, half * 0.3f);
    const Vec2 at = Centre(node);
    if (at.y > c[2].y - margin || at.y < c[0].y + margin) {
      // Move the list by the distance to the middle of the view, at most a good part of its height.
      const float dy = std::clamp(view_centre.y - at.y, -half * 0.8f, half * 0.8f);
      const Vec2 from = view_centre - Vec2(0, dy * 0.5f);
      Drag(from, from + Vec2(0, dy));
      return true;
    }
  }
  Tap_Node(node);
  return true;
}

void Campaign_Autoplayer::Tap_Node(Node* node) {
  if (node) Tap(Centre(node));
}

void Campaign_Autoplayer::Tap(const Vec2& canvas_point) {
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, canvas_point, 0});
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Up, canvas_point, 0});
}

void Campaign_Autoplayer::Drag(const Vec2& from, const Vec2& to) {
  pointer_queue_.push_back({static_cast<int>(Pointer_Event::Type::Down), from});
  for (int i = 1; i <= DRAG_STEPS; ++i)
    pointer_queue_.push_back(
        {static_cast<int>(Pointer_Event::Type::Move), from + (to - from) * (float(i) / DRAG_STEPS)});
  // Held still for a moment, the list has no speed left when the finger lifts.
  for (int i = 0; i < 4; ++i) pointer_queue_.push_back({static_cast<int>(Pointer_Event::Type::Move), to});
  pointer_queue_.push_back({static_cast<int>(Pointer_Event::Type::Up), to});
}

void Campaign_Autoplayer::Send_Queued_Pointer() {
  const Queued_Pointer p = pointer_queue_.front();
  pointer_queue_.erase(pointer_queue_.begin());
  Input::Ins().Queue_Pointer({static_cast<Pointer_Event::Type>(p.type), p.at, 0});
}

bool Campaign_Autoplayer::Waiting() { return Time::real_time_since_startup() < wait_until_; }

void Campaign_Autoplayer::Wait(double seconds) { wait_until_ = Time::real_time_since_startup() + seconds; }

void Campaign_Autoplayer::Record_Battle() {
  battles_.push_back(current_);
  battle_recorded_ = true;
  if (!current_.won) ++losses_[current_.stage];
}

void Campaign_Autoplayer::Finish(bool reached, const std::string& problem) {
  finished_ = true;
  if (!problem.empty()) Log::Error("campaign autoplay: " + problem);
  const bool written = summary_path.empty() || Write_Summary(reached, problem);
  App::Ins().Quit(reached && written ? 0 : 1);
}

bool Campaign_Autoplayer::Write_Summary(bool reached, const std::string& problem) const {
  int32_t highest = 0;
  for (int32_t s = 1; s <= until_stage; ++s)
    if (Stage_Won(s)) highest = s;
  // The last battle's record comes first, in the shape of the single-battle summary.
  nlohmann::ordered_json summary = battles_.empty() ? nlohmann::ordered_json::object() : To_Json(battles_.back());
  summary["until_stage"] = until_stage;
  summary["reached"] = reached;
  summary["highest_stage_won"] = highest;
  summary["total_gold"] = Game_Data::Ins().Gold;
  nlohmann::ordered_json stages = nlohmann::ordered_json::array();
  for (const Battle& b : battles_) stages.push_back(To_Json(b));
  summary["stages"] = stages;
  if (!problem.empty()) summary["problem"] = problem;
  std::ofstream out(summary_path);
  out << summary.dump(2) << '\n';
  if (!out) {
    Log::Error("campaign autoplay: cannot write the summary " + summary_path);
    return false;
  }
  return true;
}
