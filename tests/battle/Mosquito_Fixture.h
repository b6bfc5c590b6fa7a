#pragma once
// A minimal battle (a manager without a HUD) whose mosquitoes a test spawns and drives frame by frame
// itself, the way the manager's loop would.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "support/Battle_Fixture.h"

class Mosquito_Fixture : public Battle_Fixture {
 protected:
  using State = Define::Mosquito_State;

  void SetUp() override {
    Battle_Fixture::SetUp();
    gm = Make_Minimal_Battle();
    ASSERT_NE(gm, nullptr);
    Use_Reference_Areas();
  }

  static const Rule::Stage_Data& Stage() { return Sys_Data::Ins().Stage.at("1"); }
  static const Rule::Skill_Data& Item(const std::string& key) { return Sys_Data::Ins().Skill.at(key); }
  static const Rule::Monster_Data& Kind(const std::string& key) { return Sys_Data::Ins().Monster.at(key); }

  // A mosquito the way the manager spawns one: a copy of the template at a spawn point, added, and
  // given the next slot of the list. The manager's own loop never runs; Frame drives it.
  Mosquito* Spawn(const std::string& kind, Vec2 pos = Vec2(0, 200)) {
    std::unique_ptr<Node> made = Prefab_Manager::Ins()->get_inited_obj("Prefabs/Mosquito");
    EXPECT_NE(made, nullptr);
    if (!made) return nullptr;
    Node* n = Battle_Node()->Add_Child(std::move(made));
    n->local_position = Vec3(pos, 0);
    n->local_scale = Vec3(0, 0, 0);
    Mosquito* m = n->Get_Component<Mosquito>();
    m->Do_Add(Stage(), kind, 1, pos);
    m->in_list_id = static_cast<int32_t>(gm->mosquito_list.size());
    gm->mosquito_list.push_back(m);
    ++gm->total_alive;
    driven.push_back(m);
    return m;
  }
  // Out of the way of the next case: no longer updated.
  void Retire(Mosquito* m) { std::erase(driven, m); }

  // One running frame as the battle loop makes it: timers, tweens, then each mosquito in its slot.
  void Frame(float dt = DT) {
    Advance_Clock(dt);
    Timer_Service::Ins().Advance(dt);
    Tween_Engine::Ins().Advance(dt);
    const std::vector<Mosquito*> live = driven;
    for (Mosquito* m : live) {
      const int32_t slot = m->in_list_id;
      if (slot >= 0 && slot < static_cast<int32_t>(gm->mosquito_list.size()) && gm->mosquito_list[slot] == m)
        m->Do_Update();
    }
  }
  void Frames(int32_t count, float dt = DT) {
    for (int32_t i = 0; i < count; ++i) Frame(dt);
  }
  bool Frames_Until(Mosquito* m, State state, float max_seconds) {
    for (float t = 0; t < max_seconds; t += DT) {
      if (m->mosquito_state == state) return true;
      Frame();
    }
    return m->mosquito_state == state;
  }

  // Puts m one frame short of the skin at a point, so the next frame lands it there.
  static void About_To_Land(Mosquito* m, Vec2 at) {
    m->node()->local_position = Vec3(at, 200 - m->dis);
    m->dis = 100 - m->close_speed * DT / 2;
  }

  // Keeps it flying about at its closeness for as long as a test runs.
  static void Hover(Mosquito* m) {
    m->mosquito_state = State::Hung;
    m->hung_timer = 1e6f;
  }

  static Vec2 Pos(const Mosquito* m) { return m->node()->World_Position().xy(); }
  static int32_t Kills_By(const std::string& item) { return Game_Data::Ins().Achieve_Kill_By_Skill.at(item); }

  Game_Manager* gm = nullptr;
  std::vector<Mosquito*> driven;
};
