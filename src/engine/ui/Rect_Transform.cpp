/*
 * Derives a node's rectangle from its parent's rectangle, its anchors, pivot and size_delta, and
 * keeps the node's local_position in step. The position lives in local_position; Sync remembers
 * the anchor reference last used and shifts the node by however far that has moved. Sizes are
 * computed on demand up the parent chain, but the world matrix is read only after Sync_Chain.
 */
#include "engine/ui/Rect_Transform.h"

#include "engine/render/Render_System.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Rect_Transform)

Rect_Transform* Rect_Transform::Of(const Node* node) { return node ? node->Get_Component<Rect_Transform>() : nullptr; }

Rect_Transform* Rect_Transform::Parent_Transform() const {
  return node() && node()->parent() ? Of(node()->parent()) : nullptr;
}

Rect Rect_Transform::Parent_Rect() {
  if (Rect_Transform* p = Parent_Transform()) return p->rect();
  const Vec2 canvas = Render_System::Ins().canvas_size();
  return Rect(-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y);
}

Vec2 Rect_Transform::size() {
  const Vec2 parent = Parent_Rect().size();
  // Equal anchors make size_delta the size itself; anchors 0 to 1 in a parent of 800 with
  // size_delta -20 give 780.
  return (anchor_max - anchor_min) * parent + size_delta;
}

Rect Rect_Transform::rect() {
  const Vec2 s = size();
  return Rect(-pivot.x * s.x, -pivot.y * s.y, s.x, s.y);
}

// This is size() solved for size_delta, so the anchors stay as they are.
void Rect_Transform::Set_Size(const Vec2& s) { size_delta = s - (anchor_max - anchor_min) * Parent_Rect().size(); }
void Rect_Transform::Set_Width(float width) { Set_Size({width, size().y}); }
void Rect_Transform::Set_Height(float height) { Set_Size({size().x, height}); }

Vec2 Rect_Transform::Anchor_Reference() {
  const Rect parent = Parent_Rect();
  // The pivot picks a point between the anchors: 0 to 1 with pivot 0.5 gives the parent's middle.
  const Vec2 anchor = anchor_min + (anchor_max - anchor_min) * pivot;
  return Vec2(parent.x, parent.y) + anchor * parent.size();
}

void Rect_Transform::Sync() {
  if (!node()) return;
  const Vec2 reference = Anchor_Reference();
  // If the reference goes from 100 to 150, a node at 120 moves to 170 and keeps its offset of 20.
  // The first run only records the reference, so the node stays put.
  if (synced_ && reference != last_reference_) {
    node()->local_position.x += reference.x - last_reference_.x;
    node()->local_position.y += reference.y - last_reference_.y;
  }
  last_reference_ = reference;
  synced_ = true;
}

void Rect_Transform::Sync_Chain() {
  // Ancestors' positions feed the world matrix, so they are brought up to date first.
  if (Rect_Transform* p = Parent_Transform()) p->Sync_Chain();
  Sync();
}

Vec2 Rect_Transform::anchored_position() {
  Sync();
  return node()->local_position.xy() - last_reference_;
}

void Rect_Transform::Set_Anchored_Position(const Vec2& position) {
  Sync();
  node()->local_position.x = last_reference_.x + position.x;
  node()->local_position.y = last_reference_.y + position.y;
}

void Rect_Transform::Stretch(float left, float bottom, float right, float top) {
  Sync();
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  size_delta = {-(left + right), -(bottom + top)};
  // The rectangle's centre sits between the insets, whatever the pivot.
  const Vec2 offset{(left - right) * 0.5f + (pivot.x - 0.5f) * size_delta.x,
                    (bottom - top) * 0.5f + (pivot.y - 0.5f) * size_delta.y};
  // Makes Sync take the new anchors' reference without shifting the node.
  synced_ = false;
  Sync();
  Set_Anchored_Position(offset);
}

void Rect_Transform::World_Corners(Vec2 out[4]) {
  Sync_Chain();
  const Rect r = rect();
  const Affine m = node()->World_Matrix();
  out[0] = m.Apply({r.x_min(), r.y_min()});
  out[1] = m.Apply({r.x_max(), r.y_min()});
  out[2] = m.Apply({r.x_max(), r.y_max()});
  out[3] = m.Apply({r.x_min(), r.y_max()});
}

bool Rect_Transform::Contains_World_Point(const Vec2& point) {
  Sync_Chain();
  // Testing in local units allows for rotated and scaled nodes.
  const Vec2 local = node()->World_Matrix().Inverse().Apply(point);
  return rect().Contains(local);
}

void Rect_Transform::Load_Fields(Layout_Reader& reader) {
  anchor_min = reader.Vec2_Value("anchor_min", anchor_min);
  anchor_max = reader.Vec2_Value("anchor_max", anchor_max);
  pivot = reader.Vec2_Value("pivot", pivot);
  size_delta = reader.Vec2_Value("size", size_delta);
  // Held until Awake, which turns it into local_position once and then drops it.
  if (reader.Has("anchored_position")) layout_position_ = reader.Vec2_Value("anchored_position", {});
}

void Rect_Transform::Awake() {
  synced_ = false;
  if (layout_position_) Set_Anchored_Position(*layout_position_);
  else Sync();
  layout_position_.reset();
}
