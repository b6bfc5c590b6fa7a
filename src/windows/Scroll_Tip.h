#pragma once
// Hints over a scrolled list that more of it lies above or below the viewport. Follows the scroll
// view on its own node by itself; lists that rebuilt their content call On_Value_Change. A click on
// a hint scrolls the list by most of a page that way (a little of the last page stays in view).

#include "engine/scene/Component.h"

class Node;
class Rect_Transform;

class Scroll_Tip : public Component {
 public:
  Rect_Transform* container = nullptr;  // the scrolled content
  Rect_Transform* view_rect = nullptr;  // the viewport
  Node* top_tip = nullptr;
  Node* bottom_tip = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void On_Value_Change();

 private:
  // Makes a hint a button that scrolls `pages` (> 0 down the list).
  void Make_Clickable(Node* tip, float pages);
};
