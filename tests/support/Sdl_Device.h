#pragma once
// A mouse and a keyboard that speak SDL: their events go into SDL's queue, which the frame loop reads
// as it reads a window's, so a test reaches the game through the same translation a player's device
// does. Points are in canvas units, turned into window pixels the way the frame loop turns them back.

#include <SDL.h>

#include "engine/core/Vec2.h"

class Sdl_Device {
 public:
  Sdl_Device();   // starts SDL's event queue
  ~Sdl_Device();  // and stops it, with whatever is left in it

  void Move_To(Vec2 at);
  void Wheel(Vec2 at, float notches_y);
  void Click(Vec2 at);
  void Leave();
  void Key(SDL_Keycode key);

 private:
  static void Push(SDL_Event& e);
  bool started_ = false;
};
