#pragma once
// Base of the windows that keep their own stack of pop-ups (the factory and the shop): a pop-up opens
// over the current one behind a cover, closing it shows the one below again, and a tap on the cover
// closes the top one where that is allowed.

#include <cstdint>
#include <stack>
#include <vector>

#include "windows/Menu_Manager.h"

class Node;
class Shop_Pop;

class Pop_Stack_Window : public Menu_Manager {
 public:
  Node* pop_cover = nullptr;
  std::vector<Shop_Pop*> pop_list;  // by each window's pop-up numbers; an entry may be none
  std::stack<Shop_Pop*> active_pop;
  bool is_cover_close = false;

  void Close_Pop();
  void Cover_Close();
  bool Close_Top_Pop() override;

 protected:
  // The common start of every opener: the cover shows, the top pop-up hides when `hide_top`, and the
  // pop-up goes on the stack. nullptr (and a logged line) when the layout lacks it.
  Shop_Pop* Push_Pop(int32_t index, bool cover_close, bool hide_top);
  // Shows the pop-up that closing uncovered; a window may first change what the cover does.
  virtual void Reshow_Top();
};
