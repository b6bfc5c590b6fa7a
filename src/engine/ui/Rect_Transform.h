#pragma once
// Places an interface node in its parent's rectangle: anchors (0..1 of the parent), a pivot (0..1 of
// its own rectangle), a size delta and an anchored position in canvas units. The node's local
// position stays the one truth for where it is (tweens move it); when the parent's rectangle changes,
// the node moves with its anchors.

#include <optional>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Node;

class Rect_Transform : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta{100.0f, 100.0f};

  // The component on a node, or nullptr.
  static Rect_Transform* Of(const Node* node);

  // Own rectangle in local space: the pivot is the origin.
  Rect rect();
  Vec2 size();
  // Sets size_delta so that the size becomes `size` under the current anchors.
  void Set_Size(const Vec2& size);
  void Set_Width(float width);
  void Set_Height(float height);
  Vec2 anchored_position();
  void Set_Anchored_Position(const Vec2& position);
  // Anchors stretched over the whole parent, with these insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The parent's rectangle in the parent's local space (the canvas when no parent has a rectangle).
  Rect Parent_Rect();
  // Corners in world (canvas) units, counter-clockwise from the lower-left.
  void World_Corners(Vec2 out[4]);
  bool Contains_World_Point(const Vec2& point);

  // Moves the node with its anchors when the parent's rectangle moved or resized since last time.
  // Queries call it; the canvas calls it on every node top-down each frame.
  void Sync();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Rect_Transform* Parent_Transform() const;
  Vec2 Anchor_Reference();
  void Sync_Chain();

  Vec2 last_reference_;
  bool synced_ = false;
  std::optional<Vec2> layout_position_;
};
