#pragma once
// Fills the Text on its node with the current language's text of a term key when the screen is
// built, and again whenever the language changes, so a layout's fixed captions follow the player's
// choice like every other text.

#include <string>

#include "engine/scene/Component.h"

class Term_Text : public Component {
 public:
  std::string term;  // the term key

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  // A hidden caption catches up when it is shown again, a shown one in the frame of the change.
  void On_Enable() override;
  void Update() override;

 private:
  void Apply();
  int applied_revision = -1;  // the language revision of the text on show
};
