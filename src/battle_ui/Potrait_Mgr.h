#pragma once
// Chooses the sleeper portrait's animation states: the blood level awake or drowsy, the flinch at a
// bite, the worn shield item, and the baby of the one-blood challenge.

#include <cstdint>

#include "engine/scene/Component.h"

class Animator;
namespace Rule {
class Skill_Data;
}

class Potrait_Mgr : public Component {
 public:
  Animator* potrait_ani = nullptr;  // the sleeper
  Animator* equip_ani = nullptr;    // overlay of the worn shield item
  // The sleeper wears the shield itself ("Closestool"); the drowsy/awake switch leaves it alone.
  bool has_helmet = false;

  void Load_Fields(Layout_Reader& reader) override;

  void Init();
  void Be_Bite();
  void Shield_Start(const Rule::Skill_Data& shield_skill);
  void Shield_Break();
  void Sleepy_End();
  void Sleepy_Start();
  // Back to the idle state that fits now (after a one-shot state).
  void State_End();

  // 0 full blood .. 3 below 30 %; strict comparisons in floating point.
  static int32_t Blood_Level(int32_t blood, int32_t blood_limit);
};
