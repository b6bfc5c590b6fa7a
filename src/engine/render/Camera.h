#pragma once
// An orthographic view of the world in canvas units: its node's position (plus a shake offset) is
// the centre of the screen, y up. It draws the layers in its culling mask, either to the screen or
// into the darkness mask, where whatever it sees punches light into the dark.

#include <cstdint>
#include <initializer_list>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Camera : public Component {
 public:
  enum class Output { Screen, Darkness_Mask };
  // The layers the darkness treats apart, numbered as the game numbers them: the light layer, which
  // only a darkness-mask camera should see, and the layer drawn above the darkness. Neither (-1)
  // until the game gives them.
  struct Darkness_Layers {
    int32_t light = -1;
    int32_t above_darkness = -1;
  };
  static void Set_Darkness_Layers(Darkness_Layers layers);
  static const Darkness_Layers& darkness_layers();
  // Everything but the light layer.
  static uint32_t Default_Mask();

  uint32_t culling_mask = Default_Mask();  // bit n: layer n is seen
  Output output = Output::Screen;
  int32_t depth = 0;  // screen cameras draw in increasing depth
  float zoom = 1.0f;  // pixels of canvas per world unit; 2 shows half as much
  Vec2 shake_offset;  // added to the centre; screen shake moves this or the node

  bool Sees_Layer(int32_t layer) const { return layer >= 0 && layer < 32 && (culling_mask >> layer) & 1u; }
  void Set_Culling_Layers(std::initializer_list<int32_t> layers);
  Vec2 View_Center() const;
  // Canvas units (origin at the canvas centre) to world units and back.
  Vec2 Canvas_To_World(const Vec2& canvas_point) const;
  Vec2 World_To_Canvas(const Vec2& world_point) const;

  void Load_Fields(Layout_Reader& reader) override;
};
