#pragma once
// A tappable widget: runs its click listeners when a press is released over it, tints its target
// graphic while pressed (and greys it while not interactable), and shrinks a little under the finger.
// Under the mouse it tints a little (never while not interactable) and asks for the hand pointer; a
// button marked `submit` is what the confirm key presses when nothing covers it.

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/ui/Pointer_Handler.h"

class Graphic;

class Button : public Pointer_Handler {
 public:
  bool interactable = true;
  Graphic* target_graphic = nullptr;  // the first graphic on the node when not set
  Color pressed_color = Color::From_255(200, 200, 200);
  Color disabled_color = Color::From_255(200, 200, 200, 128);
  Color hover_color = Color::From_255(228, 228, 228);
  float pressed_scale = 0.95f;  // 1 keeps the size
  bool submit = false;
  // A gate not yet open: a click still runs (it tells why it is shut), but it shows no hover or hand.
  bool locked = false;

  void Add_Listener(std::function<void()> listener) { on_click_.push_back(std::move(listener)); }
  void Remove_All_Listeners() { on_click_.clear(); }
  size_t listener_count() const { return on_click_.size(); }
  // What a tap does: every listener in order, when interactable and active.
  void Click();
  bool is_pressed() const { return pressed_; }
  bool is_hovered() const { return hovered_; }

  bool Wants_Press() const override { return true; }
  void On_Pointer_Down(const Pointer_Data& data) override;
  void On_Pointer_Up(const Pointer_Data& data) override;
  void On_Click(const Pointer_Data& data) override;
  void On_Pointer_Enter() override;
  void On_Pointer_Exit() override;
  bool Shows_Hand() const override { return interactable && !locked; }
  bool Takes_Submit() const override { return submit; }
  void On_Submit() override { Click(); }

  void Load_Fields(Layout_Reader& reader) override;
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void On_Disable() override;

 private:
  Graphic* Target() const;
  void Refresh();
  void Release_Scale();

  std::vector<std::function<void()>> on_click_;
  bool pressed_ = false;
  bool hovered_ = false;
  bool scaled_ = false;
  Vec3 rest_scale_;
  Vec3 pressed_scale_value_;
};
