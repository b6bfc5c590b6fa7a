#pragma once
// Fills the Text on its node with the current language's text of a term key when the screen is
// built, so a layout's fixed captions are translated like every other text.

#include <string>

#include "engine/scene/Component.h"

class Term_Text : public Component {
 public:
  std::string term;  // the term key

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
};
