#pragma once
// One item button of the battle HUD: the item of one battle slot, its uses left and its cool-down
// cover; a tap uses it. The field-wide tap is a Skill_Btn of slot 0 that is never initialised.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Button;
class Event_Trigger;
class Image;
class Skill;
class Text;

class Skill_Btn : public Component {
 public:
  Text* amount_txt = nullptr;  // optional on the field-wide tap
  int32_t skill_id = 0;        // battle slot: 1..4 for the item buttons, 0 the bare hand
  Image* cover = nullptr;      // 1 unusable, falling while the cool-down runs out
  Image* rank = nullptr;
  Image* icon = nullptr;
  Skill* skill = nullptr;  // the slot's item, or none (button hidden)
  std::string skill_key;

  void Load_Fields(Layout_Reader& reader) override;
  // Binds Click to the Button on this node, or to the touch-down of its Event_Trigger (the field
  // tap slaps when the finger lands, not when it lifts).
  void Awake() override;
  // Cover and uses left, while it has an item.
  void Update() override;

  void Init();
  void Click();
};
