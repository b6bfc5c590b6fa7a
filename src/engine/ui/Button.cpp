/*
 * Turns pointer events into press and hover flags, a tint on the target graphic and a temporary
 * scale, and runs the click listeners. Handlers change the flags and then call Refresh, which
 * picks one tint from them; Release_Scale ends what a press did to the size.
 */
#include "engine/ui/Button.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Button)

Graphic* Button::Target() const { return target_graphic ? target_graphic : node()->Get_Component<Graphic>(); }

// The first match wins: not interactable beats pressed, pressed beats hovered, and a locked button
// shows no hover tint.
void Button::Refresh() {
  if (Graphic* g = Target())
    g->state_tint = !interactable         ? disabled_color
                    : pressed_            ? pressed_color
                    : hovered_ && !locked ? hover_color
                                          : Color::White();
}

void Button::Click() {
  if (!interactable || !Is_Active_And_Enabled()) return;
  // A listener may add or remove listeners (or close this button's panel): run the list as it was.
  const std::vector<std::function<void()>> listeners = on_click_;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void Button::On_Pointer_Down(const Pointer_Data&) {
  if (!interactable) return;
  pressed_ = true;
  // Without the scaled_ test, a second press before a release would take the shrunk size as the
  // rest size: 1 would become 0.95, then 0.9025.
  if (pressed_scale != 1.0f && !scaled_) {
    rest_scale_ = node()->local_scale;
    pressed_scale_value_ = Vec3(rest_scale_.x * pressed_scale, rest_scale_.y * pressed_scale, rest_scale_.z);
    node()->local_scale = pressed_scale_value_;
    scaled_ = true;
  }
  Refresh();
}

void Button::Release_Scale() {
  // Only undo our own change: a tween that took the scale over in the meantime keeps it.
  if (scaled_ && node()->local_scale == pressed_scale_value_) node()->local_scale = rest_scale_;
  scaled_ = false;
}

void Button::On_Pointer_Up(const Pointer_Data&) {
  pressed_ = false;
  Release_Scale();
  Refresh();
}

void Button::On_Click(const Pointer_Data&) { Click(); }

void Button::On_Pointer_Enter() {
  hovered_ = true;
  Refresh();
}

void Button::On_Pointer_Exit() {
  hovered_ = false;
  Refresh();
}

// Drops press and hover, so a button switched off mid-press does not come back pressed even when
// no release event follows.
void Button::On_Disable() {
  pressed_ = false;
  hovered_ = false;
  Release_Scale();
  Refresh();
}

void Button::Load_Fields(Layout_Reader& reader) {
  interactable = reader.Bool("interactable", interactable);
  reader.Ref("target", target_graphic, false);
  pressed_color = reader.Color_Value("pressed_color", pressed_color);
  disabled_color = reader.Color_Value("disabled_color", disabled_color);
  hover_color = reader.Color_Value("hover_color", hover_color);
  pressed_scale = reader.Float("pressed_scale", pressed_scale);
  submit = reader.Bool("submit", submit);
}
