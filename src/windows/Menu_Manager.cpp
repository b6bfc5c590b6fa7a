/*
 * Gives windows their default behaviour: willing to open, shown and hidden through their node,
 * with no pop-up to close.
 */
#include "windows/Menu_Manager.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Menu_Manager)

bool Menu_Manager::Can_Show() { return true; }

void Menu_Manager::Do_Show() { node()->Set_Active(true); }

void Menu_Manager::Do_Close() { node()->Set_Active(false); }

bool Menu_Manager::Close_Top_Pop() { return false; }

void Menu_Manager::Request_Close() {
  if (close_listener) close_listener();
}
