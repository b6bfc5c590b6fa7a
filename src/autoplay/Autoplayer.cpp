#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "battle/Camera_Manager.h"
#include "battle/Crowd.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_All.h"
#include "battle/Skill_Area.h"
#include "battle/Skill_Hand.h"
#include "battle/Skill_Player.h"
#include "battle/Skill_Point.h"
#include "battle/Skill_Swallow.h"
#include "battle_ui/Ad_On_Start.h"
#include "battle_ui/Failure_Stage.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Reinforce_Element.h"
#include "battle_ui/Reinforce_Mgr.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Victory_Stage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/runtime/App.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input_Router.h"
#include "engine/ui/Rect_Transform.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"

namespace {
using State = Define::Mosquito_State;

constexpr double READ_TIME = 1.5;        // seconds a person looks at a window before answering it
constexpr double ITEM_CHECK_TIME = 0.5;  // how often the item buttons are considered
constexpr double SEARCH_DELAY = 0.6;     // nothing in sight this long: sweep the light
constexpr double SEARCH_INTERVAL = 0.7;
constexpr float LANDED = 100;
constexpr int32_t CROWD = 5;    // this many in sight is a crowd for the screen-wide items
constexpr float FURY_RED = 60;  // fury above this shows as the reddest tint

// A kind that heals in its fury, glowing red: one more slap would set it off.
bool About_To_Heal(const Mosquito& m) {
  return m.has_fury && m.fury > FURY_RED && m.mosquito_data && m.mosquito_data->Fury_Ability.Heal > 0 &&
         m.hp > static_cast<float>(Skill_Hand::Tap_Damage());
}

bool Is_Drinking(const Mosquito& m) { return m.mosquito_state == State::Drink || m.mosquito_state == State::Bite; }

// The full-screen light some effects raise shows the whole field for a moment.
bool Field_Lit() {
  const Camera_Manager* cm = Camera_Manager::Ins();
  return cm && cm->light_sp && cm->light_sp->color.a >= 0.5f;
}
}  // namespace

Autoplayer* Autoplayer::Enable(const std::string& summary_path) {
  Node* node = Screen_Manager::Ins().Persistent_Root()->Create_Child("Autoplayer");
  auto* player = node->Add_Component<Autoplayer>();
  player->summary_path = summary_path;
  player->settings = Game_Settings::Ins().autoplay();
  return player;
}

void Autoplayer::Update() {
  Game_Manager* gm = Game_Manager::Ins();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  if (!gm || !ui || gm != battle_) {
    // A new battle (or none): nothing seen yet, the clock from zero.
    battle_ = gm;
    first_seen_.clear();
    battle_time_ = 0;
    next_tap_ = next_item_check_ = 0;
    window_open_since_ = dark_since_ = -1;
    return;
  }
  if (!ui->active_menus.empty()) {
    Answer_Window(*gm, *ui);
    return;
  }
  if (ui->reinforce_mgr && ui->reinforce_mgr->node()->Active_In_Hierarchy()) {
    Answer_Reinforcement(*ui);
    return;
  }
  if (ui->pause_obj && ui->pause_obj->Active_In_Hierarchy()) {
    Answer_Pause(*ui);
    return;
  }
  window_open_since_ = -1;
  if (gm->is_game_start && !gm->is_game_end) Play(*gm, *ui);
}

bool Autoplayer::Can_See(const Mosquito& m) {
  if (m.hp <= 0 || !m.node()->Active_In_Hierarchy()) return false;
  if (!Game_Manager::Is_Blind || Field_Lit()) return true;
  // In the dark a mosquito shows only where the light falls: the same test the items aim with.
  const Vec2 p = m.node()->World_Position().xy();
  return !Circle_Collider::Overlap_Circle(p, 0.01f).empty();
}

std::vector<Mosquito*> Autoplayer::Look(Game_Manager& gm) {
  std::vector<Mosquito*> seen;
  // Only what is in view now is remembered; one that drops out of sight must be noticed anew.
  std::map<Sighting, double> in_view;
  for (Mosquito* m : gm.Live_Mosquitoes()) {
    if (!Can_See(*m)) continue;
    const Sighting sighting(m, m->life.Now());
    const auto known = first_seen_.find(sighting);
    const double since = known != first_seen_.end() ? known->second : battle_time_;
    in_view.emplace(sighting, since);
    if (battle_time_ - since >= settings.reaction_time) seen.push_back(m);
  }
  first_seen_ = std::move(in_view);
  return seen;
}

void Autoplayer::Answer_Window(Game_Manager& gm, Game_UI_Root& ui) {
  Menu_Manager* top = ui.active_menus.top();
  auto* victory = dynamic_cast<Victory_Stage*>(top);
  auto* failure = dynamic_cast<Failure_Stage*>(top);
  // A scripted battle ends with its result at once: a loss of too few points for the failure window
  // leaves for the main menu in the frame it opens, and from there the run would never come back.
  if (!summary_path.empty() && (victory || failure)) {
    if (!summary_written_) summary_written_ = Write_Summary(gm, ui, victory != nullptr);
    App::Ins().Quit(summary_written_ ? 0 : 1);
    return;
  }
  if (window_open_since_ < 0) window_open_since_ = Time::real_time_since_startup();
  if (Time::real_time_since_startup() - window_open_since_ < READ_TIME) return;
  if (auto* offer = dynamic_cast<Ad_On_Start*>(top)) {
    // A person declines the offer with its close button; the autoplayer plays without bonuses.
    std::vector<Button*> buttons;
    offer->node()->Get_Components_In_Children<Button>(buttons);
    Button* close = nullptr;
    for (Button* b : buttons)
      if (b->node()->name().find("Close") != std::string::npos) close = b;
    if (close) Tap_Node(close->node());
    else offer->Close();
  } else if (victory && victory->close_trans) {
    Tap_Node(victory->close_trans);
  } else if (failure && failure->close_trans) {
    Tap_Node(failure->close_trans);
  }
  window_open_since_ = Time::real_time_since_startup();
}

void Autoplayer::Answer_Reinforcement(Game_UI_Root& ui) {
  // The panel is no window menu: a person reads it, then takes the biggest refill on offer.
  if (window_open_since_ < 0) window_open_since_ = Time::real_time_since_startup();
  if (Time::real_time_since_startup() - window_open_since_ < READ_TIME) return;
  Reinforce_Element* best = nullptr;
  int32_t best_amount = 0;
  for (Reinforce_Element* e : ui.reinforce_mgr->ele_list) {
    if (!e || !e->skill || !e->node()->Active_In_Hierarchy()) continue;
    const int32_t amount = e->skill->Get_Refill_Count();
    if (!best || amount > best_amount) {
      best = e;
      best_amount = amount;
    }
  }
  if (best) Tap_Node(best->node());
  window_open_since_ = Time::real_time_since_startup();
}

void Autoplayer::Answer_Pause(Game_UI_Root& ui) {
  // Paused by a slip of the hand on the pause button: play on.
  if (window_open_since_ < 0) window_open_since_ = Time::real_time_since_startup();
  if (Time::real_time_since_startup() - window_open_since_ < READ_TIME) return;
  Tap_Node(ui.pause_obj->Find_Deep("Resume"));
  window_open_since_ = Time::real_time_since_startup();
}

bool Autoplayer::Reaches_Field(const Game_UI_Root& ui, const Vec2& canvas_point) {
  // A mosquito behind a button cannot be slapped: the button takes the tap.
  const Skill_Btn* field = ui.btn_list.empty() ? nullptr : ui.btn_list[0];
  return field && Input_Router::Ins().Raycast(canvas_point, Screen_Manager::Ins().Roots()) == field->node();
}

void Autoplayer::Play(Game_Manager& gm, Game_UI_Root& ui) {
  battle_time_ += Time::delta_time();
  const std::vector<Mosquito*> seen = Look(gm);
  if (battle_time_ >= next_item_check_) {
    next_item_check_ = battle_time_ + ITEM_CHECK_TIME;
    for (Skill_Btn* btn : ui.btn_list) {
      if (!btn || btn->skill_id == 0 || !btn->skill || !btn->node()->Active_In_Hierarchy()) continue;
      if (btn->skill->Can_Use() && Wants_To_Use(*btn->skill, gm, seen)) {
        Tap_Node(btn->node());
        return;  // one hand: an item use takes the place of a slap
      }
    }
  }
  if (battle_time_ < next_tap_) return;
  Mosquito* target = Choose_Target(ui, seen);
  if (!target) {
    if (Game_Manager::Is_Blind && seen.empty()) Search_In_The_Dark(ui);
    return;
  }
  dark_since_ = -1;
  const Vec2 centre = To_Canvas(ui, target->node()->World_Position().xy());
  // Aim error: a uniform point in a disk, as a hurried hand lands.
  const float angle = Random::Ins().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float radius = settings.aim_error * std::sqrt(Random::Ins().Value());
  const Vec2 aimed = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
  // Near the edge of a button a careful hand aims at the middle of the mosquito instead.
  Tap(Reaches_Field(ui, aimed) ? aimed : centre);
  next_tap_ = battle_time_ + 1.0 / settings.taps_per_second;
}

Mosquito* Autoplayer::Choose_Target(const Game_UI_Root& ui, const std::vector<Mosquito*>& seen) {
  Mosquito* best = nullptr;
  float best_score = 0;
  for (Mosquito* m : seen) {
    // Still wrapped in the puff it appeared in: a slap passes through.
    if (m->summon_timer > 0) continue;
    if (!Reaches_Field(ui, To_Canvas(ui, m->node()->World_Position().xy()))) continue;
    // Let the red fade first, or the slaps feed its healing.
    if (About_To_Heal(*m)) continue;
    float score = m->dis;  // nearer ones are about to land
    if (Is_Drinking(*m)) {
      // Drinkers first, the one nearest to biting before the rest.
      const float progress = m->bite_check_time > 0 ? m->drink_timer / m->bite_check_time : 1.0f;
      score = 1000 + 100 * std::min(progress, 1.0f);
    } else if (m->mosquito_state == State::Leave || m->mosquito_state == State::Dodge) {
      score -= 50;  // on its way out, or darting aside: a poor target
    }
    if (!best || score > best_score) {
      best_score = score;
      best = m;
    }
  }
  return best;
}

int32_t Autoplayer::Densest_Group(const std::vector<Mosquito*>& seen, float radius) {
  std::vector<Vec2> points;
  for (const Mosquito* m : seen) points.push_back(m->node()->World_Position().xy());
  return Crowd(points, radius).Largest_Group();
}

bool Autoplayer::Wants_To_Use(const Skill& skill, const Game_Manager& gm, const std::vector<Mosquito*>& seen) const {
  const Rule::Skill_Lv_Power* power = skill.skill_power;
  const Rule::Skill_Data* data = skill.skill_data;
  if (!power || !data) return false;
  const int32_t alive = static_cast<int32_t>(seen.size());
  int32_t drinking = 0;
  for (const Mosquito* m : seen)
    if (Is_Drinking(*m)) ++drinking;
  const bool low_blood = gm.blood * 3 <= gm.blood_limit;
  // A timed effect already running would only be restarted: keep the use for later.
  const bool running = data->Is_Last_Effect && skill.Buff_Timer > 0;

  if (dynamic_cast<const Skill_Player*>(&skill)) {
    if (power->Recover_Hp > 0) return gm.blood + power->Recover_Hp <= gm.blood_limit || (low_blood && drinking > 0);
    if (power->Shield > 0) return gm.shield <= 0 && !gm.is_shield_building && (drinking >= 1 || alive >= 4);
    // Wake-up and quicker cool-downs: worth it while there is plenty to do, and in the dark always.
    return !running && (alive >= 4 || drinking >= 2 || (Game_Manager::Is_Blind && alive + drinking >= 1));
  }
  if (dynamic_cast<const Skill_Swallow*>(&skill)) {
    if (running) return false;
    int32_t weak = 0;
    for (const Mosquito* m : seen)
      if (m->hp < power->Special_Ability && m->dis > 30 && m->stop_move_tag <= 0 && m->mosquito_state != State::Bite &&
          m->mosquito_state != State::Fury)
        ++weak;
    return weak >= 3 || (weak >= 1 && drinking >= 1 && weak + drinking >= 3);
  }
  if (dynamic_cast<const Skill_Point*>(&skill)) {
    // The item strikes the nearest one: worth it when that one has landed or is about to and a slap
    // would not finish it.
    const Mosquito* nearest = nullptr;
    for (const Mosquito* m : seen)
      if (!nearest || m->dis > nearest->dis) nearest = m;
    if (!nearest) return false;
    const float slap = static_cast<float>(Skill_Hand::Tap_Damage());
    // A tough one alone on the field takes long by hand, and a healer in its fury even longer.
    if (alive <= 2 && (nearest->hp > 3 * slap || About_To_Heal(*nearest))) return true;
    return nearest->dis >= LANDED - 10 && (nearest->hp > 2 * slap || drinking >= 2);
  }
  if (dynamic_cast<const Skill_Area*>(&skill)) {
    const int32_t group = Densest_Group(seen, static_cast<float>(power->Radius));
    return group >= 3 || (group >= 2 && drinking >= 1);
  }
  if (dynamic_cast<const Skill_All*>(&skill)) {
    if (running && power->Damage <= 0) return false;
    if (data->Can_Dispel) return drinking >= 2 || (drinking >= 1 && low_blood);
    return alive >= CROWD || drinking >= 3 || (drinking >= 2 && alive >= 3) || (low_blood && drinking >= 1);
  }
  return alive >= CROWD || drinking >= 2;
}

void Autoplayer::Search_In_The_Dark(Game_UI_Root& ui) {
  if (dark_since_ < 0) dark_since_ = battle_time_;
  if (battle_time_ - dark_since_ < SEARCH_DELAY) return;
  // Across the bed and back, row by row: where mosquitoes land.
  const Rect& area = Define::SAVE_AREA;
  constexpr int32_t COLUMNS = 3, ROWS = 3;
  const int32_t step = search_step_++ % (COLUMNS * ROWS);
  const int32_t row = step / COLUMNS;
  const int32_t col = row % 2 == 0 ? step % COLUMNS : COLUMNS - 1 - step % COLUMNS;
  const Vec2 at(area.x_min() + area.width * (static_cast<float>(col) + 0.5f) / COLUMNS,
                area.y_max() - area.height * (static_cast<float>(row) + 0.5f) / ROWS);
  Tap(To_Canvas(ui, at));
  next_tap_ = battle_time_ + SEARCH_INTERVAL;
}

Vec2 Autoplayer::To_Canvas(const Game_UI_Root& ui, const Vec2& world) {
  return ui.cam ? ui.cam->World_To_Canvas(world) : world;
}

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
  Tap((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
}

bool Autoplayer::Write_Summary(const Game_Manager& gm, const Game_UI_Root& ui, bool won) const {
  int32_t gold = 0;
  for (Menu_Manager* m : ui.window_menus) {
    if (auto* v = dynamic_cast<Victory_Stage*>(m); v && won) gold = v->gold;
    if (auto* f = dynamic_cast<Failure_Stage*>(m); f && !won) gold = f->gold;
  }
  nlohmann::ordered_json summary = {{"stage", Game_Manager::Stage_Index},
                                    {"won", won},
                                    {"kills", gm.kills_count},
                                    {"score", gm.kill_reward},
                                    {"gold", gold},
                                    {"blood_left", gm.blood},
                                    {"seconds", std::round(battle_time_ * 10) / 10}};
  if (Game_Manager::Is_Endless) summary["endless_stage"] = gm.endless_stage_count;
  std::ofstream out(summary_path);
  out << summary.dump(2) << '\n';
  if (!out) {
    Log::Error("autoplay: cannot write the summary " + summary_path);
    return false;
  }
  return true;
}
