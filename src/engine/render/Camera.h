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
  static constexpr int32_t LAYER_WORLD = 0;
  static constexpr int32_t LAYER_LIGHT = 8;
  static constexpr int32_t LAYER_BREAK_DARK = 9;
  // Everything but the light layer, which only a darkness-mask camera should see.
  static constexpr uint32_t DEFAULT_MASK = ~(1u << LAYER_LIGHT);

  uint32_t culling_mask = DEFAULT_MASK;  // bit n: layer n is seen
  Output output = Output::Screen;
  int32_t depth = 0;      // screen cameras draw in increasing depth
  float zoom = 1.0f;      // pixels of canvas per world unit; 2 shows half as much
  Vec2 shake_offset;      // added to the centre; screen shake moves this or the node

  bool Sees_Layer(int32_t layer) const { return layer >= 0 && layer < 32 && (culling_mask >> layer) & 1u; }
  void Set_Culling_Layers(std::initializer_list<int32_t> layers);
  Vec2 View_Center() const;
  // Canvas units (origin at the canvas centre) to world units and back.
  Vec2 Canvas_To_World(const Vec2& canvas_point) const;
  Vec2 World_To_Canvas(const Vec2& world_point) const;

  void Load_Fields(Layout_Reader& reader) override;
};
