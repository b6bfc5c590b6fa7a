/*
 * Fits the line image's width to the text's preferred width plus a margin on every update.
 */
#include "windows/Delete_Line.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(Delete_Line)

void Delete_Line::Load_Fields(Layout_Reader& reader) {
  reader.Ref("text", text);
  reader.Ref("img", img);
}

void Delete_Line::Update() {
  Rect_Transform* line = Rect_Transform::Of(img->node());
  if (!line) return;
  // A preferred width of 80 at font size 30 gives 95.
  line->Set_Width(text->preferred_width() + static_cast<float>(text->font_size / 2));
}
