#pragma once
// The window's mouse pointer: the system arrow, or the system hand over something that can be clicked.
// Made only with a window; the system cursors need the video subsystem.

struct SDL_Cursor;

class Pointer_Cursor {
 public:
  Pointer_Cursor();
  ~Pointer_Cursor();
  Pointer_Cursor(const Pointer_Cursor&) = delete;
  Pointer_Cursor& operator=(const Pointer_Cursor&) = delete;

  // Switches only on a change, so calling it every frame costs nothing.
  void Show_Hand(bool hand);

 private:
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool showing_hand_ = false;
};
