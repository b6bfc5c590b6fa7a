/*
 * Keeps one current view; detaching a view that was already replaced leaves its successor in
 * place.
 */
#include "battle/Battle_View.h"

#include "battle/Null_Battle_View.h"

Battle_View& Battle_View::Ins() {
  static Null_Battle_View none;
  return current ? *current : none;
}

void Battle_View::Attach(Battle_View* view) { current = view; }

void Battle_View::Detach(Battle_View* view) {
  if (current == view) current = nullptr;
}
