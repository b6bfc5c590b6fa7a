/*
 * Keeps the shared canvas size, runs the floating tip and switches between stacked windows. The
 * stack holds hidden windows under the visible one, so closing the top can bring back its
 * predecessor. The tip relies on a tween whose completion hides it.
 */
#include "windows/UI_Root.h"

#include "battle/Battle_Field.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "windows/Menu_Manager.h"

void UI_Root::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("float_tip_obj", float_tip_obj, false);
  reader.Ref("float_tip_txt", float_tip_txt, false);
}

void UI_Root::Reset_Cavans_Size() {
  const Vec2 pixels = Render_System::Ins().Pixel_Size();
  // The engine sizes its canvas by the same rule; the game keeps the numbers as integers.
  const Vec2 canvas = Render_System::Canvas_Size_For(static_cast<int32_t>(pixels.x), static_cast<int32_t>(pixels.y));
  // The casts drop any fraction: 639.5 becomes 639. The root's rectangle gets these whole numbers,
  // while Battle_Field receives the unrounded canvas.
  screen_width = static_cast<int32_t>(canvas.x);
  screen_height = static_cast<int32_t>(canvas.y);
  if (Rect_Transform* rect = Rect_Transform::Of(node()))
    rect->Set_Size(Vec2(static_cast<float>(screen_width), static_cast<float>(screen_height)));
  Battle_Field::Place_Areas(canvas);
}

void UI_Root::Show_Float_Tip(const std::string& str) {
  if (!float_tip_obj || !float_tip_txt) {
    Log::Warning("UI_Root: \"" + node()->name() + "\" has no floating tip for \"" + str + "\"");
    return;
  }
  float_tip_obj->Set_Active(true);
  float_tip_txt->Set_Text(str);
  // The old tween has to go before the position is reset, or it could go on moving the node and
  // hide the new message early.
  Tween_Engine::Ins().Kill(float_tip_obj);
  float_tip_obj->local_position = Vec3(0, 0, 0);
  Tween::Local_Move_Y(float_tip_obj, 100, 2).On_Complete([this] { Close_Float_Tip(); });
}

void UI_Root::Close_Float_Tip() {
  if (!float_tip_obj) return;
  Tween_Engine::Ins().Kill(float_tip_obj);
  float_tip_obj->Set_Active(false);
}

bool UI_Root::Push_Menu(Menu_Manager& m, std::stack<Menu_Manager*>& active_menus, const Define::CallBack& screen_step) {
  if (!m.Can_Show()) return false;
  if (screen_step) screen_step();
  if (!active_menus.empty()) active_menus.top()->Do_Close();
  m.Do_Show();
  // The stack keeps a bare pointer and owns nothing, so the window must outlive its place there.
  active_menus.push(&m);
  return true;
}

void UI_Root::Pop_Menu(std::stack<Menu_Manager*>& active_menus, const Define::CallBack& on_empty) {
  if (active_menus.empty()) {
    Log::Error("UI_Root: \"" + node()->name() + "\" was asked to close a window with none open");
    return;
  }
  Menu_Manager* top = active_menus.top();
  // Popped before Do_Close, so the stack no longer lists this window while it closes. With A under
  // B, B closes and A shows again, and on_empty is not run.
  active_menus.pop();
  top->Do_Close();
  if (!active_menus.empty()) {
    active_menus.top()->Do_Show();
  } else if (on_empty) {
    on_empty();
  }
}
