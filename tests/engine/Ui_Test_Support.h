#pragma once
// Small builders for the render and interface tests: a canvas tree, rectangles, images and taps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input_Router.h"
#include "engine/ui/Rect_Transform.h"

namespace ui_test {

// The darkness layers the engine tests' main gives the engine, numbered as a game with dark stages does.
constexpr int32_t LIGHT_LAYER = 8;
constexpr int32_t ABOVE_DARKNESS_LAYER = 9;

// A node with a rectangle of `size` centred in its parent, moved by `position`.
inline Node* Add_Rect(Node* parent, const std::string& name, Vec2 size, Vec2 position = {}) {
  Node* n = parent->Create_Child(name);
  auto* rt = n->Add_Component<Rect_Transform>();
  rt->size_delta = size;
  rt->Set_Anchored_Position(position);
  return n;
}

inline Image* Add_Image(Node* parent, const std::string& name, Vec2 size, Vec2 position = {},
                        Color color = Color::White()) {
  Node* n = Add_Rect(parent, name, size, position);
  auto* image = n->Add_Component<Image>();
  image->color = color;
  return image;
}

struct Ui_Scene {
  std::unique_ptr<Node> root = std::make_unique<Node>("Screen");
  Node* canvas_node = nullptr;
  Canvas* canvas = nullptr;

  Ui_Scene() {
    canvas_node = root->Create_Child("Canvas");
    canvas = canvas_node->Add_Component<Canvas>();
    Input_Router::Ins().Reset();
  }
  std::vector<Node*> roots() const { return {root.get()}; }

  void Send(Pointer_Event::Type type, Vec2 at, int pointer = 0) {
    Input_Router::Ins().Dispatch({type, at, pointer}, roots());
  }
  void Tap(Vec2 at) {
    Send(Pointer_Event::Type::Down, at);
    Send(Pointer_Event::Type::Up, at);
  }
  // Press at `from`, move there in `steps` equal moves, release.
  void Drag(Vec2 from, Vec2 to, int steps = 10) {
    Send(Pointer_Event::Type::Down, from);
    for (int i = 1; i <= steps; ++i)
      Send(Pointer_Event::Type::Move, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    Send(Pointer_Event::Type::Up, to);
  }
};

}  // namespace ui_test
