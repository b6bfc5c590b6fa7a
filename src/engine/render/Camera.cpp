/*
 * Converts points between canvas and world for a camera component and loads its settings from
 * layout data. Both conversions go through View_Center, so the shake offset moves them together.
 * The darkness layers are one static value shared by all cameras.
 */
#include "engine/render/Camera.h"

#include "engine/render/Render_Fields.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Camera)

namespace {
Camera::Darkness_Layers& Given_Layers() {
  static Camera::Darkness_Layers layers;
  return layers;
}
}  // namespace

void Camera::Set_Darkness_Layers(Darkness_Layers layers) { Given_Layers() = layers; }

const Camera::Darkness_Layers& Camera::darkness_layers() { return Given_Layers(); }

uint32_t Camera::Default_Mask() {
  const int32_t light = Given_Layers().light;
  // Every layer but the light one: light 3 gives 0xFFFFFFF7. Outside 0 to 31 the shift would be
  // undefined, so no bit is cleared.
  return light >= 0 && light < 32 ? ~(1u << light) : ~0u;
}

void Camera::Set_Culling_Layers(std::initializer_list<int32_t> layers) {
  culling_mask = 0;
  for (int32_t l : layers)
    if (l >= 0 && l < 32) culling_mask |= 1u << l;
}

Vec2 Camera::View_Center() const { return node()->World_Position().xy() + shake_offset; }

Vec2 Camera::Canvas_To_World(const Vec2& canvas_point) const {
  // With zoom 2 and centre (10, 0), canvas point (4, 0) is world point (12, 0).
  return canvas_point / (zoom > 0 ? zoom : 1.0f) + View_Center();
}

Vec2 Camera::World_To_Canvas(const Vec2& world_point) const { return (world_point - View_Center()) * zoom; }

void Camera::Load_Fields(Layout_Reader& reader) {
  if (reader.Has("culling_layers")) {
    culling_mask = 0;
    for (float l : reader.Floats("culling_layers")) {
      const int32_t layer = static_cast<int32_t>(l);
      // Casting back catches fractions: 2.5 becomes 2, which differs.
      if (layer < 0 || layer >= 32 || static_cast<float>(layer) != l)
        reader.Fail("field \"culling_layers\": a layer is a whole number from 0 to 31");
      else culling_mask |= 1u << layer;
    }
  }
  output = Render_Fields::Choice_Field(reader, "output", {"screen", "darkness_mask"}, 0) == 1 ? Output::Darkness_Mask
                                                                                              : Output::Screen;
  depth = reader.Int("depth", depth);
  zoom = reader.Float("zoom", zoom);
}
