#pragma once
// An item tile: the default frame, the item's icon and a count; used by the factory's flying item and
// the offline report.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Text;

class Item_UI : public Component {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* count_txt = nullptr;

  void Init(const std::string& id, int32_t amount);

  void Load_Fields(Layout_Reader& reader) override;
};
