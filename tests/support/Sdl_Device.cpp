/*
 * Fills in SDL events by hand and pushes them onto SDL's queue, where they wait until the frame
 * loop reads them. Positions are converted when pushed, so the canvas size and viewport must be
 * settled before.
 */
#include "support/Sdl_Device.h"

#include <gtest/gtest.h>

#include "engine/render/Render_System.h"

namespace {
void To_Window(Vec2 at, Sint32& x, Sint32& y) {
  const Render_System& render = Render_System::Ins();
  const Vec2 canvas = render.canvas_size();
  // With a canvas of 800 by 600, scale 2 and a viewport at (10, 0), the point (100, 100) becomes x
  // 1010 and y 400.
  x = static_cast<Sint32>((at.x + canvas.x * 0.5f) * render.pixel_scale() + static_cast<float>(render.viewport().x));
  y = static_cast<Sint32>((canvas.y * 0.5f - at.y) * render.pixel_scale() + static_cast<float>(render.viewport().y));
}
}  // namespace

Sdl_Device::Sdl_Device() {
  started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  EXPECT_TRUE(started_) << SDL_GetError();
}

Sdl_Device::~Sdl_Device() {
  // SDL counts subsystem starts, so only a start that succeeded may be paired with a quit.
  if (!started_) return;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Sdl_Device::Push(SDL_Event& e) { EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void Sdl_Device::Move_To(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  To_Window(at, e.motion.x, e.motion.y);
  Push(e);
}

void Sdl_Device::Wheel(Vec2 at, float notches_y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  // The whole-number field drops fractions: half a notch gives 0 here and 0.5 in preciseY.
  e.wheel.y = static_cast<Sint32>(notches_y);
  e.wheel.preciseY = notches_y;
  To_Window(at, e.wheel.mouseX, e.wheel.mouseY);
  Push(e);
}

void Sdl_Device::Click(Vec2 at) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    To_Window(at, e.button.x, e.button.y);
    Push(e);
  }
}

void Sdl_Device::Leave() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_LEAVE;
  Push(e);
}

void Sdl_Device::Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  Push(e);
}
