/*
 * Routes pointer events to handlers in the node tree. Canvases are gathered from the roots and
 * sorted, the top-most hit node is found by walking the drawing order backwards, and the climb
 * from there to the canvas picks the handler. Dispatch keeps one record per pointer id from Down
 * to Up, which decides between drag and click. Update_Hover and Submit use the same hit search, so
 * hover, press and confirm agree on what is covered. Handlers are held as raw pointers, which a
 * node destroy hook clears.
 */
#include "engine/ui/Input_Router.h"

#include <algorithm>

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Mask.h"
#include "engine/ui/Rect_Transform.h"

namespace {

// The search stops at the first enabled canvas of a branch, so a canvas nested in another is not
// listed by itself: Hit reaches it as part of the outer one, whatever its own sort order.
void Find_Canvases(Node* node, std::vector<Canvas*>& out) {
  if (!node->active_self() || node->is_destroy_pending()) return;
  if (auto* canvas = node->Get_Component<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;
  }
  for (const auto& child : node->children()) Find_Canvases(child.get(), out);
}

// Children are drawn after their parent and later siblings after earlier ones, so the search runs
// the drawing order backwards.
Node* Hit(Node* node, const Vec2& point) {
  if (!node->active_self()) return nullptr;
  // Tested before the children, so a point outside the mask rules out the node and its whole
  // subtree at once.
  if (auto* mask = node->Get_Component<Rect_Mask>(); mask && mask->enabled() && !mask->Contains(point)) return nullptr;
  const auto& children = node->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Node* n = Hit(it->get(), point)) return n;
  const auto& comps = node->components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    auto* g = dynamic_cast<Graphic*>(it->get());
    // A graphic that is no raycast target lets the point through to whatever lies beneath it.
    if (!g || !g->enabled() || !g->raycast_target) continue;
    Rect_Transform* rt = Rect_Transform::Of(node);
    if (rt && rt->Contains_World_Point(point)) return node;
  }
  return nullptr;
}

// Climbs from the hit node and takes the first enabled handler that wants this kind of input. A
// label inside a button therefore leads to the button.
Pointer_Handler* Find_Handler(Node* from, bool drag) {
  for (Node* n = from; n; n = n->parent()) {
    for (const auto& c : n->components()) {
      auto* h = dynamic_cast<Pointer_Handler*>(c.get());
      if (h && h->enabled() && (drag ? h->Wants_Drag() : h->Wants_Press())) return h;
    }
    // Checked after the canvas node's own components, so a handler sitting on the canvas still
    // gets its turn but nothing above it does.
    if (n->Get_Component<Canvas>()) break;
  }
  return nullptr;
}

// Accepts null, which is what Forget leaves behind. Asked again between calls because a handler
// can switch off another one, or itself.
bool Alive(const Pointer_Handler* h) { return h && h->Is_Active_And_Enabled(); }

// The same climb for the wheel, independent of presses: over a button inside a list, the button
// can take the press while the list takes the wheel.
Pointer_Handler* Find_Scroll_Handler(Node* from) {
  for (Node* n = from; n; n = n->parent()) {
    for (const auto& c : n->components()) {
      auto* h = dynamic_cast<Pointer_Handler*>(c.get());
      if (h && h->enabled() && h->Wants_Scroll()) return h;
    }
    if (n->Get_Component<Canvas>()) break;
  }
  return nullptr;
}

// Canvases from the bottom up, in drawing order.
std::vector<Canvas*> Sorted_Canvases(const std::vector<Node*>& roots) {
  std::vector<Canvas*> canvases;
  for (Node* root : roots)
    if (root) Find_Canvases(root, canvases);
  // Stable, so canvases of equal order keep their tree order. Orders 1, 0, 1 for A, B, C give B,
  // A, C, and C is then hit first.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return canvases;
}

// Lists parents before children and earlier siblings before later ones, so reading the result
// backwards gives the top-most handler first.
void Find_Submit_Handlers(Node* node, std::vector<Pointer_Handler*>& out) {
  if (!node->active_self() || node->is_destroy_pending()) return;
  for (const auto& c : node->components()) {
    auto* h = dynamic_cast<Pointer_Handler*>(c.get());
    if (h && h->enabled() && h->Takes_Submit()) out.push_back(h);
  }
  for (const auto& child : node->children()) Find_Submit_Handlers(child.get(), out);
}

}  // namespace

Input_Router& Input_Router::Ins() {
  static Input_Router router;
  return router;
}

Input_Router::Input_Router() {
  // The constructor runs once, on the first call of Ins, so the hook is registered once.
  Node::Add_Destroy_Hook([](const Node* node) { Input_Router::Ins().Forget(node); });
}

// Handlers are asked for their node here, so the hook must run while the components still exist.
// The press record itself stays: a later Up finds it with null handlers and calls nobody.
void Input_Router::Forget(const Node* node) {
  for (auto& [id, press] : presses_) {
    if (press.press_handler && press.press_handler->node() == node) press.press_handler = nullptr;
    if (press.drag_handler && press.drag_handler->node() == node) press.drag_handler = nullptr;
    if (press.data.press_target == node) press.data.press_target = nullptr;
  }
  if (last_press_target_ == node) last_press_target_ = nullptr;
  if (hovered_ && hovered_->node() == node) hovered_ = nullptr;
}

// Dropped presses get no On_Pointer_Up, and later Move or Up events of those pointers are ignored
// until a new Down. The hovered handler does get its On_Pointer_Exit.
void Input_Router::Reset() {
  presses_.clear();
  last_on_ui_.clear();
  last_press_target_ = nullptr;
  Set_Hovered(nullptr);
}

void Input_Router::Set_Hovered(Pointer_Handler* handler) {
  if (handler == hovered_) return;
  Pointer_Handler* left = hovered_;
  // Stored before the calls, so handlers already see the new state. The member is read again after
  // On_Pointer_Exit, since Forget may have cleared it meanwhile.
  hovered_ = handler;
  if (left) left->On_Pointer_Exit();
  if (hovered_) hovered_->On_Pointer_Enter();
}

// Casts again from the remembered mouse position, so a panel opening under a resting mouse changes
// the hover without any event.
void Input_Router::Update_Hover(const std::vector<Node*>& roots) {
  Pointer_Handler* over = nullptr;
  if (mouse_inside_)
    if (Node* target = Raycast(mouse_position_, roots)) over = Find_Handler(target, false);
  Set_Hovered(Alive(over) ? over : nullptr);
}

bool Input_Router::Hover_Shows_Hand() const { return Alive(hovered_) && hovered_->Shows_Hand(); }

bool Input_Router::Submit(const std::vector<Node*>& roots) {
  std::vector<Pointer_Handler*> handlers;
  for (Canvas* canvas : Sorted_Canvases(roots)) Find_Submit_Handlers(canvas->node(), handlers);
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    Rect_Transform* rt = Rect_Transform::Of((*it)->node());
    if (!rt || !Alive(*it)) continue;
    Vec2 corners[4];
    rt->World_Corners(corners);
    // Corners 0 and 2 are opposite, so their mean is the centre: (0, 0) and (80, 20) give (40,
    // 10).
    Node* hit = Raycast((corners[0] + corners[2]) * 0.5f, roots);
    // The hit must lead back to this very handler by the press route, so one that takes submit but
    // does not want presses is passed over.
    if (!hit || Find_Handler(hit, false) != *it) continue;
    (*it)->On_Submit();
    return true;
  }
  return false;
}

Node* Input_Router::Raycast(const Vec2& point, const std::vector<Node*>& roots) const {
  const std::vector<Canvas*> canvases = Sorted_Canvases(roots);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Node* n = Hit((*it)->node(), point)) return n;
  return nullptr;
}

// Kept apart from presses_, whose entry goes at Up. The answer therefore outlives the release,
// until the next Down of that pointer or a Reset; an unknown pointer gives false.
bool Input_Router::Pressed_On_Ui(int pointer_id) const {
  auto it = last_on_ui_.find(pointer_id);
  return it != last_on_ui_.end() && it->second;
}

void Input_Router::Dispatch(const Pointer_Event& event, const std::vector<Node*>& roots) {
  const int id = event.pointer_id;
  if (event.mouse) {
    mouse_inside_ = event.type != Pointer_Event::Type::Leave;
    mouse_position_ = event.position;
  }
  switch (event.type) {
    case Pointer_Event::Type::Leave: break;
    case Pointer_Event::Type::Wheel: {
      Node* target = Raycast(event.position, roots);
      if (Pointer_Handler* h = target ? Find_Scroll_Handler(target) : nullptr) h->On_Scroll(event.wheel);
      break;
    }
    case Pointer_Event::Type::Down: {
      Press press;
      press.data.pointer_id = id;
      press.data.position = press.data.press_position = event.position;
      press.data.press_target = Raycast(event.position, roots);
      press.on_ui = press.data.press_target != nullptr;
      last_on_ui_[id] = press.on_ui;
      last_press_target_ = press.data.press_target;
      if (press.data.press_target) {
        press.press_handler = Find_Handler(press.data.press_target, false);
        press.drag_handler = Find_Handler(press.data.press_target, true);
      }
      presses_[id] = press;
      // Recorded first: a handler may open a panel or destroy nodes (deferred) while handling it.
      if (press.press_handler) press.press_handler->On_Pointer_Down(press.data);
      if (press.drag_handler) press.drag_handler->On_Potential_Drag(press.data);
      break;
    }
    case Pointer_Event::Type::Move: {
      auto it = presses_.find(id);
      // Movement without a press, such as a mouse merely passing over, ends here; hover is left to
      // Update_Hover.
      if (it == presses_.end()) return;
      Press& press = it->second;
      press.data.delta = event.position - press.data.position;
      press.data.position = event.position;
      // Measured from where the press began, not from the last event, so slow movement adds up.
      // With a threshold of 10, a press at (0, 0) is still a press at (6, 0) and becomes a drag at
      // (6, 8).
      if (!press.dragging && Alive(press.drag_handler) &&
          Vec2::Distance(event.position, press.data.press_position) >= drag_threshold) {
        press.dragging = true;
        // Needed even when one handler takes both press and drag: it keeps its press and gets
        // On_Pointer_Up at the end, but no click.
        press.click_allowed = false;
        if (press.press_handler && press.press_handler != press.drag_handler) {
          Pointer_Handler* taken = press.press_handler;
          // Cleared before the call, so the release does not send this handler a second
          // On_Pointer_Up.
          press.press_handler = nullptr;
          if (Alive(taken)) taken->On_Pointer_Up(press.data);
        }
        press.drag_handler->On_Begin_Drag(press.data);
      }
      // Not an else: the event that begins the drag also delivers its first On_Drag.
      if (press.dragging && Alive(press.drag_handler)) press.drag_handler->On_Drag(press.data);
      break;
    }
    case Pointer_Event::Type::Up: {
      auto it = presses_.find(id);
      if (it == presses_.end()) return;
      // Copied and erased before any handler runs, so a handler that calls Reset cannot pull the
      // record away from under this code.
      Press press = it->second;
      presses_.erase(it);
      press.data.delta = event.position - press.data.position;
      press.data.position = event.position;
      if (press.dragging && Alive(press.drag_handler)) press.drag_handler->On_End_Drag(press.data);
      if (!press.press_handler) return;
      const bool alive = Alive(press.press_handler);
      if (alive) press.press_handler->On_Pointer_Up(press.data);
      if (!alive || !press.click_allowed) return;
      Node* over = Raycast(event.position, roots);
      // Compares handlers, not nodes: pressing a button's label and releasing on its icon still
      // clicks. The fresh raycast denies the click if something now covers the button.
      if (over && Find_Handler(over, false) == press.press_handler && Alive(press.press_handler))
        press.press_handler->On_Click(press.data);
      break;
    }
  }
}
