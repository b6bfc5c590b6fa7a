/*
 * Keeps a window's open pop-ups on a stack and shows the cover while the stack holds one. Push_Pop
 * only stacks the pop-up; the caller then shows it with its own arguments.
 */
#include "meta/Pop_Stack_Window.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "meta/Shop_Pop.h"

Shop_Pop* Pop_Stack_Window::Push_Pop(int32_t index, bool cover_close, bool hide_top) {
  Shop_Pop* pop = index >= 0 && index < static_cast<int32_t>(pop_list.size()) ? pop_list[index] : nullptr;
  if (!pop) {
    Log::Error(node()->name() + ": pop-up " + std::to_string(index) + " is not in this window's layout");
    return nullptr;
  }
  is_cover_close = cover_close;
  pop_cover->Set_Active(true);
  if (hide_top && !active_pop.empty()) active_pop.top()->Do_Hide();
  active_pop.push(pop);
  return pop;
}

void Pop_Stack_Window::Close_Pop() {
  if (active_pop.empty()) return;
  Shop_Pop* top = active_pop.top();
  // Taken off before it hides, so the check below sees only what remains.
  active_pop.pop();
  top->Do_Hide();
  if (active_pop.empty()) {
    pop_cover->Set_Active(false);
  } else {
    Reshow_Top();
  }
}

bool Pop_Stack_Window::Close_Top_Pop() {
  if (active_pop.empty()) return false;
  Close_Pop();
  return true;
}

void Pop_Stack_Window::Reshow_Top() { active_pop.top()->Do_Show(); }

void Pop_Stack_Window::Cover_Close() {
  // Holds the choice of the latest Push_Pop unless a window's Reshow_Top has changed it.
  if (is_cover_close) Close_Pop();
}
