#pragma once
// Base of every full-screen window a screen root opens over its main view: whether it may open, and
// how it shows and hides itself. Roots keep the open ones on a stack (UI_Root::Push_Menu).

#include <functional>

#include "engine/scene/Component.h"

class Menu_Manager : public Component {
 public:
  // A window that depends on something outside it (a ready video) refuses to open.
  virtual bool Can_Show();
  // Overrides call these to become visible or hidden as part of their own work.
  virtual void Do_Show();
  virtual void Do_Close();
  // The back key: closes the window's top pop-up, if it has one open, and says so; the window
  // itself closes only at a back key with no pop-up over it.
  virtual bool Close_Top_Pop();

  // A window's close button asks for the top window of the stack to close; the screen that keeps the
  // stack listens (the main menu, while it is up), so a window need not know which screen opened it.
  // Without a listener the request does nothing.
  static void Request_Close();
  static inline std::function<void()> close_listener;
};
