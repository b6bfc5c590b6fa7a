#pragma once
// The window after a lost or abandoned battle: credits the gold (no factor), the endless kill record,
// offers a video that doubles the gold in endless mode, and on closing saves and returns to the
// main menu. A score under 10 skips the window.

#include "battle_ui/Stage_Result.h"
#include "engine/core/Vec2.h"

class Node;

class Failure_Stage : public Stage_Result {
 public:
  // The panel's size without the record block (with it, the layout's size stays).
  static constexpr Vec2 PLAIN_SIZE{500, 570};

  Node* record_obj = nullptr;  // a new endless kill record

  void Load_Fields(Layout_Reader& reader) override;

  void Do_Show() override;
  void Do_Close() override;
};
