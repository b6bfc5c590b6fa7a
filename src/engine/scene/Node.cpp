/*
 * Keeps the node tree, in which a parent owns its children and a child points back without owning.
 * World transforms are worked out by walking up the parents on each call, so there is nothing to
 * refresh after a local field changes. Whatever can alter a node's activity notes the state
 * beforehand and passes it to Propagate_Active_Change, which tells the components. Destroy only
 * queues a node; Flush_Destroyed later detaches and deletes it.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Component_Runner.h"

namespace {
std::vector<Node::Destroy_Hook>& Destroy_Hooks() {
  static std::vector<Node::Destroy_Hook> hooks;
  return hooks;
}
std::vector<Node*>& Pending_Destroy() {
  static std::vector<Node*> pending;
  return pending;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Runs while children and components still exist, so a hook can look at the whole subtree.
  Notify_Destroy();
  // Children first, so no component ever sees a dead child through its node.
  children_.clear();
  // All components hear On_Destroy before the first one is deleted, so they can still reach each
  // other. One that never woke, as after a failed layout build, is not told.
  for (auto& c : components_)
    if (c->awake_called_) c->On_Destroy();
  components_.clear();
}

void Node::Notify_Destroy() {
  // A queued node can die earlier along with its parent; left in the list, it would be a dangling
  // pointer for Flush_Destroyed.
  if (destroy_pending_) {
    auto& pending = Pending_Destroy();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
  }
  for (const auto& hook : Destroy_Hooks()) hook(this);
}

void Node::Add_Destroy_Hook(Destroy_Hook hook) { Destroy_Hooks().push_back(std::move(hook)); }

Node* Node::Add_Child(std::unique_ptr<Node> child, bool keep_world) {
  Node* raw = child.get();
  // Read before parent_ is set: until then the child is a root and only its own flag counts.
  const bool was_active = raw->Active_In_Hierarchy();
  Affine world;
  if (keep_world) world = raw->World_Matrix();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (keep_world) {
    // World is parent times local, so local is the parent's inverse times world. Under an
    // unturned, unscaled parent at x 10, a child at world x 14 gets local x 4.
    const Affine local = World_Matrix().Inverse() * world;
    raw->local_position = Vec3(local.tx, local.ty, local.z);
    raw->local_euler.z = local.Rotation_Degrees();
    const Vec2 s = local.Scale();
    raw->local_scale = Vec3(s.x, s.y, raw->local_scale.z);
  }
  raw->Propagate_Active_Change(was_active);
  return raw;
}

Node* Node::Create_Child(std::string name) { return Add_Child(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::Release_From_Parent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is moved out first, because erasing the full entry would delete this node in the
  // middle of its own method.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  const bool was_active = Active_In_Hierarchy();
  parent_ = nullptr;
  // The node is now a root, so one that leaves an inactive parent turns active here if its own
  // flag is set.
  Propagate_Active_Change(was_active);
  return self;
}

void Node::Set_Parent(Node* new_parent, bool keep_world) {
  if (new_parent == parent_ || !new_parent) return;
  const Affine world = World_Matrix();
  std::unique_ptr<Node> self = Release_From_Parent();
  if (!self) return;  // a root cannot be moved by itself: its owner holds it
  if (keep_world) {
    // Release_From_Parent lost the old parent's transform; fold it back into the local one.
    local_position = Vec3(world.tx, world.ty, world.z);
    local_euler.z = world.Rotation_Degrees();
    const Vec2 s = world.Scale();
    local_scale = Vec3(s.x, s.y, local_scale.z);
  }
  new_parent->Add_Child(std::move(self), keep_world);
}

int Node::Sibling_Index() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::Set_Sibling_Index(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = Sibling_Index();
  // The index is the place after the move: in A B C D, sending A to 2 leaves B C D and then gives
  // B C A D.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void Node::Set_As_Last_Sibling() {
  if (parent_) Set_Sibling_Index(static_cast<int>(parent_->children_.size()) - 1);
}
void Node::Set_As_First_Sibling() { Set_Sibling_Index(0); }

// Empty parts and "." are skipped, so "a//b" equals "a/b" and an empty path gives this node. The
// first child of a matching name is taken without going back: if it lacks the rest of the path, a
// later namesake is not tried. Climbing above the root gives nullptr.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Node* next = nullptr;
    if (part == "..") {
      next = current->parent_;
    } else {
      for (const auto& child : current->children_)
        if (child->name_ == part) {
          next = child.get();
          break;
        }
    }
    current = next;
  }
  return const_cast<Node*>(current);
}

// Goes depth first, so a match deep inside the first child wins over a direct child further on.
// The node itself is not tested.
Node* Node::Find_Deep(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* n = child->Find_Deep(name)) return n;
  }
  return nullptr;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

bool Node::Active_In_Hierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::Set_Active(bool active) {
  if (active_ == active) return;
  const bool was = Active_In_Hierarchy();
  active_ = active;
  Propagate_Active_Change(was);
}

void Node::Propagate_Active_Change(bool was_active) {
  const bool now = Active_In_Hierarchy();
  if (was_active == now) return;
  for (auto& c : components_) {
    if (!c->enabled() || !c->awake_called_) continue;
    if (now) c->On_Enable();
    else c->On_Disable();
  }
  // A child with its own flag off was inactive before and stays so, and its subtree with it. For
  // the others the earlier state equals this node's, so was_active can be passed on.
  for (auto& child : children_)
    if (child->active_) child->Propagate_Active_Change(was_active);
}

Affine Node::Local_Matrix() const {
  return Affine::From_TRS(local_position.xy(), local_euler.z, {local_scale.x, local_scale.y}, local_position.z);
}

Affine Node::World_Matrix() const { return parent_ ? parent_->World_Matrix() * Local_Matrix() : Local_Matrix(); }

Vec3 Node::World_Position() const {
  const Affine m = World_Matrix();
  return {m.tx, m.ty, m.z};
}

void Node::Set_World_Position(const Vec3& position) {
  if (!parent_) {
    local_position = position;
    return;
  }
  const Affine parent_world = parent_->World_Matrix();
  const Vec2 local = parent_world.Inverse().Apply(position.xy());
  // Depth only adds up through the parents, so a subtraction undoes it: world z 5 under a parent
  // at 3 gives local 2.
  local_position = Vec3(local.x, local.y, position.z - parent_world.z);
}

float Node::World_Rotation() const { return World_Matrix().Rotation_Degrees(); }
Vec2 Node::Lossy_Scale() const { return World_Matrix().Scale(); }
Vec2 Node::Transform_Point(const Vec2& p) const { return World_Matrix().Apply(p); }
Vec2 Node::Inverse_Transform_Point(const Vec2& p) const { return World_Matrix().Inverse().Apply(p); }

Component* Node::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before Awake may run, so that Awake can already use its node.
  raw->node_ = this;
  components_.push_back(std::move(component));
  if (!Component_Runner::Ins().deferring_awake()) Component_Runner::Call_Awake(raw);
  return raw;
}

// Deletes nothing yet, so a component may call it on its own node during Update.
void Node::Destroy() {
  if (destroy_pending_) return;
  destroy_pending_ = true;
  Pending_Destroy().push_back(this);
}

void Node::Flush_Destroyed() {
  auto& pending = Pending_Destroy();
  // Destructors and hooks can queue or remove nodes meanwhile, so each round looks at the list
  // afresh instead of holding an iterator.
  while (!pending.empty()) {
    Node* n = pending.back();
    pending.pop_back();
    n->destroy_pending_ = false;
    // A root node is owned by whoever holds it (a screen); it is destroyed through that owner.
    if (n->parent_) n->Release_From_Parent().reset();
  }
}
