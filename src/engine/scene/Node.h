#pragma once
// The scene object: a name, a place in a tree that owns its children, a local transform
// (position with depth z, Euler rotation in degrees, scale), an active flag, a layer and owned components.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void Set_Name(std::string name) { name_ = std::move(name); }
  int layer = 0;

  // ---- hierarchy ----
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  size_t Child_Count() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Takes ownership. With keep_world the child keeps its world position, rotation and scale.
  Node* Add_Child(std::unique_ptr<Node> child, bool keep_world = false);
  Node* Create_Child(std::string name);
  // Moves this node (and its ownership) under another parent.
  void Set_Parent(Node* new_parent, bool keep_world = false);
  std::unique_ptr<Node> Release_From_Parent();
  int Sibling_Index() const;
  void Set_Sibling_Index(int index);
  void Set_As_Last_Sibling();
  void Set_As_First_Sibling();
  // Path of child names separated by '/', relative to this node ("Panel/Title"). nullptr when absent.
  Node* Find(std::string_view path) const;
  // First node of this name anywhere below (depth first, this node excluded).
  Node* Find_Deep(std::string_view name) const;
  std::string Path() const;  // from the tree's root, for messages
  Node* Root();

  // ---- activity ----
  bool active_self() const { return active_; }
  void Set_Active(bool active);
  bool Active_In_Hierarchy() const;

  // ---- transform ----
  Vec3 local_position;
  Vec3 local_euler;  // degrees; only z turns a 2D sprite, x/y flip-like rotations are kept for tweens
  Vec3 local_scale = Vec3::One();

  Affine Local_Matrix() const;
  Affine World_Matrix() const;
  Vec3 World_Position() const;
  void Set_World_Position(const Vec3& position);
  float World_Rotation() const;  // degrees about z
  Vec2 Lossy_Scale() const;
  Vec2 Transform_Point(const Vec2& local_point) const;
  Vec2 Inverse_Transform_Point(const Vec2& world_point) const;

  // ---- components ----
  template <class T, class... Args>
  T* Add_Component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* Attach(std::unique_ptr<Component> component);
  template <class T>
  T* Get_Component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* Get_Component_In_Children(bool include_inactive = false) const {
    if (auto* t = Get_Component<T>()) return t;
    for (const auto& child : children_) {
      if (!include_inactive && !child->active_self()) continue;
      if (auto* t = child->Get_Component_In_Children<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void Get_Components_In_Children(std::vector<T*>& out, bool include_inactive = false) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_)
      if (include_inactive || child->active_self()) child->Get_Components_In_Children<T>(out, include_inactive);
  }
  template <class T>
  T* Get_Component_In_Parent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->Get_Component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- destruction ----
  // Deferred: the node leaves the tree at the end of the frame (or at once with Destroy_Now).
  // Its tweens and pending timer calls die with it (see Add_Destroy_Hook).
  void Destroy();
  bool is_destroy_pending() const { return destroy_pending_; }
  // Destroys every node whose Destroy() was called. The frame loop calls it once per frame.
  static void Flush_Destroyed();
  // Called with each node just before it (or an ancestor) is deleted; tweens and timers subscribe.
  using Destroy_Hook = std::function<void(const Node*)>;
  static void Add_Destroy_Hook(Destroy_Hook hook);

 private:
  void Propagate_Active_Change(bool was_active);
  void Notify_Destroy();

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroy_pending_ = false;
};
