/*
 * Picks one job per frame in a fixed order: answer the top window, choose an offered
 * reinforcement, or play the running battle. In play it considers items every half second of
 * battle time and otherwise slaps the mosquito Choose_Target ranks highest. Taps go out as queued
 * pointer events aimed at canvas points. battle_time_ advances only in Play and paces slaps, item
 * checks and reaction delays, while the wait before answering a window runs on real time.
 */
#include "battle_ui/Autoplayer.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Player.h"
#include "battle/Skill_Point.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Reinforce_Element.h"
#include "battle_ui/Reinforce_Mgr.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/App.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "rules/Skill_Data.h"
#include "services/Ad_On_Start.h"

namespace {
// Biting counts as drinking, both for the target ranking and for the decision to use an item.
bool Is_Drinking(const Mosquito& m) {
  return m.mosquito_state == Define::Mosquito_State::Drink || m.mosquito_state == Define::Mosquito_State::Bite;
}
}  // namespace

Autoplayer* Autoplayer::Enable(const std::string& summary_path) {
  Node* node = Screen_Manager::Ins().Persistent_Root()->Create_Child("Autoplayer");
  auto* player = node->Add_Component<Autoplayer>();
  player->summary_path = summary_path;
  // Taken over once here, so Update and its helpers work from this member and not from
  // Game_Settings.
  player->settings = Game_Settings::Ins().autoplay();
  return player;
}

void Autoplayer::Update() {
  Game_Manager* gm = Game_Manager::Ins();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  if (!gm || !ui) {
    first_seen_.clear();
    battle_time_ = 0;
    window_open_since_ = -1;
    return;
  }
  // Windows come first: while one is open neither the reinforcement panel nor the battle gets a
  // tap.
  if (!ui->active_menus.empty()) {
    Answer_Window(*gm, *ui);
    return;
  }
  // The reinforcement panel is no window menu: a person reads it, then taps the first item offered.
  if (ui->reinforce_mgr && ui->reinforce_mgr->node()->Active_In_Hierarchy()) {
    if (window_open_since_ < 0) window_open_since_ = Time::real_time_since_startup();
    if (Time::real_time_since_startup() - window_open_since_ < 1.5) return;
    for (Reinforce_Element* e : ui->reinforce_mgr->ele_list) {
      if (e && e->node()->Active_In_Hierarchy()) {
        Tap_Node(e->node());
        break;
      }
    }
    return;
  }
  // Reached only with no window and no panel open, so the next one starts a full wait of its own.
  window_open_since_ = -1;
  if (gm->is_game_start && !gm->is_game_end) Play(*gm, *ui);
}

void Autoplayer::Answer_Window(Game_Manager& gm, Game_UI_Root& ui) {
  // A negative value means no wait is running. battle_time_ could not measure this wait, as it
  // stands still while a window is open.
  if (window_open_since_ < 0) window_open_since_ = Time::real_time_since_startup();
  // A person reads a window for a moment before tapping it away.
  if (Time::real_time_since_startup() - window_open_since_ < 1.5) return;
  Menu_Manager* top = ui.active_menus.top();
  if (auto* offer = dynamic_cast<Ad_On_Start*>(top)) {
    // A person declines the offer with its close button; the autoplayer plays without bonuses.
    std::vector<Button*> buttons;
    // The button is recognised by "Close" in its node name; if several match, the last one wins,
    // and if none does the offer is closed by a direct call.
    offer->node()->Get_Components_In_Children<Button>(buttons);
    Button* close = nullptr;
    for (Button* b : buttons)
      if (b->node()->name().find("Close") != std::string::npos) close = b;
    if (close) Tap_Node(close->node());
    else offer->Close();
  } else if (auto* victory = dynamic_cast<Victory_Stage*>(top)) {
    if (!summary_path.empty()) {
      // The flag keeps a summary already written from being written again should the window be
      // answered once more. The exit code tells the caller whether it was written: 0 for yes, 1
      // for no.
      if (!summary_written_) summary_written_ = Write_Summary(gm, ui, true);
      App::Ins().Quit(summary_written_ ? 0 : 1);
    } else if (victory->close_trans) {
      Tap_Node(victory->close_trans);
    }
  } else if (auto* failure = dynamic_cast<Failure_Stage*>(top)) {
    if (!summary_path.empty()) {
      if (!summary_written_) summary_written_ = Write_Summary(gm, ui, false);
      App::Ins().Quit(summary_written_ ? 0 : 1);
    } else if (failure->close_trans) {
      Tap_Node(failure->close_trans);
    }
  }
  // Restarts the wait after an answer; without it a window that is slow to close would be tapped
  // again on the next frame.
  window_open_since_ = Time::real_time_since_startup();
}

void Autoplayer::Play(Game_Manager& gm, Game_UI_Root& ui) {
  battle_time_ += Time::delta_time();
  if (battle_time_ >= next_item_check_) {
    // Set before the loop, so a check that finds no item worth using also waits half a second
    // before the next one.
    next_item_check_ = battle_time_ + 0.5;
    for (Skill_Btn* btn : ui.btn_list) {
      if (!btn || btn->skill_id == 0 || !btn->skill || !btn->node()->Active_In_Hierarchy()) continue;
      if (btn->skill->Can_Use() && Wants_To_Use(*btn->skill, gm)) {
        Tap_Node(btn->node());
        // next_tap_ is left as it was, so a slap that was due is only put off to a later frame.
        return;  // one hand: an item use takes the place of a slap
      }
    }
  }
  if (battle_time_ < next_tap_) return;
  Mosquito* target = Choose_Target(gm);
  // Leaves next_tap_ alone too, so the slap stays due and lands as soon as a target qualifies.
  if (!target) return;
  const Vec2 world = target->node()->World_Position().xy();
  Vec2 canvas = ui.cam ? ui.cam->World_To_Canvas(world) : world;
  // Aim error: a uniform point in a disk, as a hurried hand lands.
  const float angle = Random::Ins().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // The square root spreads the points evenly over the area: half the radius covers a quarter of
  // the disk, so with an aim_error of 20 a draw of 0.25 gives 10, where a plain product would
  // crowd the centre.
  const float radius = settings.aim_error * std::sqrt(Random::Ins().Value());
  canvas += Vec2(std::cos(angle), std::sin(angle)) * radius;
  Tap(canvas);
  // At 4 taps per second the next slap is due 0.25 seconds of battle time later.
  next_tap_ = battle_time_ + 1.0 / settings.taps_per_second;
}

// Ranks the mosquitoes whose reaction time has passed. The delay counts from the first call that
// finds a mosquito, because emplace keeps an existing entry; one found dead or hidden loses its
// entry and must be noticed afresh.
Mosquito* Autoplayer::Choose_Target(Game_Manager& gm) {
  Mosquito* best = nullptr;
  float best_score = -1;
  for (Mosquito* m : gm.mosquito_list) {
    if (!m || m->hp <= 0 || !m->node()->Active_In_Hierarchy()) {
      first_seen_.erase(m);
      continue;
    }
    auto [it, fresh] = first_seen_.emplace(m, battle_time_);
    if (battle_time_ - it->second < settings.reaction_time) continue;
    // Drinkers first, then whoever is closest to landing.
    const float score = (Is_Drinking(*m) ? 1000.0f : 0.0f) + m->dis;
    if (score > best_score) {
      best_score = score;
      best = m;
    }
  }
  return best;
}

bool Autoplayer::Wants_To_Use(const Skill& skill, const Game_Manager& gm) const {
  int alive = 0, drinking = 0;
  for (const Mosquito* m : gm.mosquito_list)
    if (m && m->hp > 0 && m->node()->Active_In_Hierarchy()) {
      ++alive;
      if (Is_Drinking(*m)) ++drinking;
    }
  const Rule::Skill_Lv_Power* power = skill.skill_power;
  if (dynamic_cast<const Skill_Player*>(&skill)) {
    // Heals only when nothing would be wasted: with a limit of 100 and a recovery of 30 it acts at
    // 70 blood but not at 71.
    if (power && power->Recover_Hp > 0) return gm.blood + power->Recover_Hp <= gm.blood_limit;
    // Waits until the old shield is gone and none is being built, so one use does not overlap
    // another.
    if (power && power->Shield > 0) return gm.shield <= 0 && !gm.is_shield_building && alive >= 2;
    return alive >= 3;
  }
  if (dynamic_cast<const Skill_Point*>(&skill)) return drinking >= 1;
  // Area, screen-wide and vacuum items pay off against a crowd.
  return alive >= 4 || drinking >= 2;
}

// Down must be queued before Up, and both at the same point, to make a tap and not a drag.
void Autoplayer::Tap(const Vec2& canvas_point) {
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Down, canvas_point, 0});
  Input::Ins().Queue_Pointer({Pointer_Event::Type::Up, canvas_point, 0});
}

void Autoplayer::Tap_Node(Node* node) {
  if (!node) return;
  Rect_Transform* rt = node->Get_Component<Rect_Transform>();
  if (!rt) return;
  Vec2 corners[4];
  rt->World_Corners(corners);
  // The mean of the four corners is the centre of the rectangle, wherever its pivot lies.
  Tap((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
}

bool Autoplayer::Write_Summary(const Game_Manager& gm, const Game_UI_Root& ui, bool won) const {
  int32_t gold = 0;
  // The gold is read from the result window, which worked it out; won selects which of the two
  // kinds counts, and it stays 0 if that window is not listed.
  for (Menu_Manager* m : ui.window_menus) {
    if (auto* v = dynamic_cast<Victory_Stage*>(m); v && won) gold = v->gold;
    if (auto* f = dynamic_cast<Failure_Stage*>(m); f && !won) gold = f->gold;
  }
  // The ordered type keeps the keys in the order written here. Seconds are rounded to tenths, so
  // 83.27 becomes 83.3, and leave out time spent in windows.
  const nlohmann::ordered_json summary = {
      {"stage", Game_Manager::Stage_Index}, {"won", won},           {"kills", gm.kills_count},
      {"score", gm.kill_reward},            {"gold", gold},         {"blood_left", gm.blood},
      {"seconds", std::round(battle_time_ * 10) / 10}};
  std::ofstream out(summary_path);
  out << summary.dump(2) << '\n';
  if (!out) {
    Log::Error("autoplay: cannot write the summary " + summary_path);
    return false;
  }
  return true;
}
