#pragma once
// Where the battle is fought: the bedroom round the bed, never wider or taller than its picture, so a
// wide window shows more room beside it (drawn as scenery) instead of spreading the mosquitoes over
// the furniture. The landing and arrival areas are placed inside it, and placed again by the
// component whenever the window changes shape; what is on the field then is brought back inside.

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Battle_Field : public Component {
 public:
  // The bedroom picture's size in canvas units.
  static constexpr Vec2 MAX_SIZE{760, 1400};

  // The field on a canvas of that size, centred on it.
  static Rect Field_For(Vec2 canvas);
  // Define::SAVE_AREA (where mosquitoes land) and Define::CREATE_AREA (where they come in) for that canvas.
  static void Place_Areas(Vec2 canvas);

  void Start() override;
  void Update() override;

 private:
  void Follow_Canvas();
  Vec2 placed_for_;
};
