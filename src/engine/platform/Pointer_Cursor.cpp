/*
 * Switches the mouse pointer between two system cursors that it creates and frees, and remembers
 * which one shows.
 */
#include "engine/platform/Pointer_Cursor.h"

#include <SDL.h>

Pointer_Cursor::Pointer_Cursor()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)), hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

Pointer_Cursor::~Pointer_Cursor() {
  // Puts the arrow back first, so the hand is no longer showing when freed.
  if (showing_hand_ && arrow_) SDL_SetCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
}

void Pointer_Cursor::Show_Hand(bool hand) {
  if (hand == showing_hand_) return;
  SDL_Cursor* cursor = hand ? hand_ : arrow_;
  // A system without the cursor keeps the one it shows.
  if (!cursor) return;
  SDL_SetCursor(cursor);
  showing_hand_ = hand;
}
