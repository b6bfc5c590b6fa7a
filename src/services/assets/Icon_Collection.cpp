/*
 * Reads one icon set's number, atlas and grid measures from a layout and reports values the
 * cutting cannot use.
 */
#include "services/assets/Icon_Collection.h"

#include "engine/render/Render_Fields.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Icon_Collection)

void Icon_Collection::Load_Fields(Layout_Reader& reader) {
  if (!reader.Has("icon_type")) reader.Fail("field \"icon_type\" is missing");
  type = static_cast<Define::Icon_Type>(reader.Int("icon_type", 0));
  if (!reader.Has("atlas_sprite")) reader.Fail("field \"atlas_sprite\" is missing");
  atlas_sprite = Render_Fields::Sprite_Field(reader, "atlas_sprite");
  size = reader.Vec2_Value("size", Vec2());
  space = reader.Vec2_Value("space", Vec2());
  // Sprite_Manager divides the atlas size by this to count rows and columns, so zero must not
  // pass.
  if (size.x <= 0 || size.y <= 0) reader.Fail("field \"size\" must be positive");
  if (space.x < 0 || space.y < 0) reader.Fail("field \"space\" must not be negative");
}
