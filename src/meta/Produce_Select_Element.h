#pragma once
// One row of the production choice: an item with its base cycle and stock; a tap sets the line to it.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Button;
class Image;
class Text;

class Produce_Select_Element : public Component {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* name_txt = nullptr;
  Text* time_txt = nullptr;
  Text* count_txt = nullptr;
  std::string item_index;
  int32_t line_index = 0;
  bool is_active = false;

  void Init(const std::string& id);
  void Refresh(int32_t line_id);
  void Click();

  // A cycle in seconds as the row writes it: 90 -> "1m30s", 120 -> "2m", 45 -> "45s".
  static std::string Duration_Text(int32_t seconds);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* row_btn = nullptr;
};
