#pragma once
// Base of the screen roots (title, main menu, battle): the canvas size for the device's screen shape,
// which also places the battle's two rectangles, the floating tip, and the window-menu stack protocol.

#include <cstdint>
#include <stack>
#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Menu_Manager;
class Node;
class Text;

class UI_Root : public Component {
 public:
  Node* float_tip_obj = nullptr;  // optional: a root without a tip ignores tip calls
  Text* float_tip_txt = nullptr;
  // Shared by every screen; the battle camera reads them too. Kept until the next root recomputes them.
  static inline int32_t screen_width = Define::SCREEN_WIDTH;
  static inline int32_t screen_height = Define::SCREEN_HEIGHT;

  void Load_Fields(Layout_Reader& reader) override;

  // Sizes the canvas for the device's pixel size (integer arithmetic, so the whole 640 x 1136
  // reference always fits), resizes this root's rectangle and places SAVE_AREA and CREATE_AREA
  // inside the battle field (Battle_Field).
  void Reset_Cavans_Size();
  // A message that rises for 2 s and hides itself; a new tip replaces a rising one.
  void Show_Float_Tip(const std::string& str);
  void Close_Float_Tip();

 protected:
  // The stack protocol of roots with window menus; each root adds its own screen step.
  // Push: refused (false, nothing changed) when m.Can_Show() says no; otherwise screen_step runs,
  // the current top hides (staying on the stack), m shows and is pushed.
  bool Push_Menu(Menu_Manager& m, std::stack<Menu_Manager*>& active_menus, const Define::CallBack& screen_step);
  // Pop: the top closes; the new top shows again, or on_empty runs when none is left.
  void Pop_Menu(std::stack<Menu_Manager*>& active_menus, const Define::CallBack& on_empty);
};
