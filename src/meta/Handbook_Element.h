#pragma once
// One card of the handbook: a mosquito kind's icon and name once it was killed, a question mark
// before; a tap on a known card opens its detail.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace Rule {
class Monster_Data;
}
class Image;
class Text;

class Handbook_Element : public Component {
 public:
  int32_t index = 0;  // position in the handbook's list
  Image* icon_img = nullptr;
  Text* name_txt = nullptr;
  const Rule::Monster_Data* md = nullptr;

  void Set_Mosquito(const std::string& key, int32_t id);
  void Refresh();
  void Click();
  // Killed at least once outside the tutorial.
  static bool Is_Known(const Rule::Monster_Data& kind);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
};
