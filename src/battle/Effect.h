#pragma once
// A short pooled animation of the battle (hits, deaths, summons, item visuals): plays one named
// state, and its clip's events call back into it (numbered events, screen shake, a light, the end).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Pool_Life.h"
#include "rules/Define.h"

class Animator;
class Mosquito;
class Sprite_Renderer;
namespace Rule {
class Skill_Data;
}

class Effect : public Component, public Animation_Event_Receiver {
 public:
  int32_t in_list_id = -1;  // slot in Game_Manager::effect_list; -1 while pooled
  Animator* ani = nullptr;
  Sprite_Renderer* sp = nullptr;
  Define::CallBack end_callback;                      // once, at the end; may be none
  std::vector<Define::CallBack> event_callback_list;  // by event index, each at most once
  const Rule::Skill_Data* skill_data = nullptr;       // the item behind it (shake, light); none for mosquito effects
  Mosquito* mos_target = nullptr;                     // followed mosquito; none for fixed effects
  float scale_f = 1;                                  // scale relative to the followed mosquito
  // The followed mosquito's life when the follow began: a pooled mosquito that came back is another one.
  Pool_Life::Stamp follow_life = 0;
  bool is_light_on = false;  // this effect holds one request of the blind mode's full-screen light

  void Load_Fields(Layout_Reader& reader) override;
  // Clip events: "Do_Event" with an index, "Do_Shake_Screen", "Do_Light_On", "Set_Light_State" with 1
  // (on) or 0 (off), "Effect_End".
  void On_Animation_Event(const std::string& name, const std::string& argument) override;

  virtual void Do_Effect(const std::string& name, const Rule::Skill_Data* sk, Define::CallBack cb,
                         std::vector<Define::CallBack> event_list);
  virtual void Set_Follow_Target(Mosquito* mos, float scale);
  // Every running frame: follow the mosquito, or end when it has died.
  virtual void Update_Position();
  // Back to the pool, picture reset, end callback fired once.
  virtual void Effect_End();
  virtual void Do_Event(int32_t event_index);
  virtual void Do_Shake_Screen();
  virtual void Do_Light_On();
  // The full-screen light, at most one request per effect; ending or replaying the effect lets it go.
  void Set_Light_State(bool is_on);
};
