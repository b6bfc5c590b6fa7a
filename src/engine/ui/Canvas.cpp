/*
 * Paints a canvas's node tree depth-first, bringing rectangles and grids up to date just before a
 * node draws so its mesh uses current positions. Awake stretches the node's own rectangle over its
 * parent's rectangle, or over the whole canvas size when its parent node has none.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Draw_Context.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Mask.h"
#include "engine/ui/Rect_Transform.h"

REGISTER_COMPONENT(Canvas)

namespace {
void Draw_Node(Node* node, Draw_Context& ctx) {
  if (!node->active_self()) return;
  Rect_Mask* mask = nullptr;
  for (const auto& c : node->components()) {
    if (!c->enabled()) continue;
    if (auto* rt = dynamic_cast<Rect_Transform*>(c.get())) rt->Sync();
    else if (auto* grid = dynamic_cast<Grid_Layout*>(c.get())) grid->Apply();
    else if (auto* m = dynamic_cast<Rect_Mask*>(c.get())) mask = m;
  }
  // A second pass, so graphics draw after the syncing above whatever the component order.
  for (const auto& c : node->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(ctx);
  // Pushed after the node's own graphics, so only its children are clipped.
  if (mask) {
    Vec2 corners[4];
    mask->Corners(corners);
    ctx.Push_Clip(corners);
  }
  for (const auto& child : node->children()) Draw_Node(child.get(), ctx);
  if (mask) ctx.Pop_Clip();
}
}  // namespace

void Canvas::Load_Fields(Layout_Reader& reader) { sort_order = reader.Int("sort_order", sort_order); }

void Canvas::Awake() {
  Rect_Transform* rt = Rect_Transform::Of(node());
  if (!rt) rt = node()->Add_Component<Rect_Transform>();
  rt->anchor_min = {0, 0};
  rt->anchor_max = {1, 1};
  rt->pivot = {0.5f, 0.5f};
  rt->size_delta = {0, 0};
}

void Canvas::Draw_Overlay(Draw_Context& context) { Draw_Node(node(), context); }
