#pragma once
// A strike-through line over a text (an old value replaced by a new one): its width follows the
// text's width every frame, half a font size wider so it covers the first and last letters.

#include "engine/scene/Component.h"

class Image;
class Text;

class Delete_Line : public Component {
 public:
  Text* text = nullptr;
  Image* img = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Update() override;
};
