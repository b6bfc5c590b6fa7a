/*
 * Draws the current screen roots, copies the pixels read back into a plain vector and compares
 * regions of two such copies. No game time passes in a shot, so a test steps frames itself between
 * two of them. The renderer must already be open.
 */
#include "support/Screen_Shot.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/Render_System.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screen_Manager.h"

Screen_Shot Screen_Shot::Take(const std::string& name) {
  Screen_Shot shot = Render();
  if (const char* dir = std::getenv("BUZZOFF_SHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(Render_System::Ins().Save_Screenshot(std::string(dir) + "/" + name + ".png", error)) << error;
  }
  return shot;
}

Screen_Shot Screen_Shot::Render() {
  Render_System::Ins().Render_Frame(Screen_Manager::Ins().Roots());
  std::string error;
  SDL_Surface* s = Render_System::Ins().renderer()->Read_Pixels(error);
  EXPECT_NE(s, nullptr) << error;
  Screen_Shot shot;
  // A failed read leaves a 0 by 0 shot, for which Changed finds no pixels and returns 0.
  if (s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    shot.width = argb->w;
    shot.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
      // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond width times
      // four.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      shot.pixels.insert(shot.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
  }
  return shot;
}

double Screen_Shot::Changed(const Screen_Shot& a, const Screen_Shot& b, Vec2 centre, Vec2 half) {
  const SDL_Rect view = Render_System::Ins().viewport();
  const float k = Render_System::Ins().pixel_scale();
  const Vec2 canvas = Render_System::Ins().canvas_size();
  const int width = std::min(a.width, b.width);
  const int height = std::min(a.height, b.height);
  const int x0 = std::max(0, static_cast<int>(view.x + (centre.x - half.x + canvas.x / 2) * k));
  const int x1 = std::min(width, static_cast<int>(view.x + (centre.x + half.x + canvas.x / 2) * k));
  // Canvas y grows upwards and pixel rows grow downwards, so the top edge is centre plus half.
  // With a canvas 600 high, scale 1 and no viewport offset, centre 100 and half 20 give rows 180
  // to 219.
  const int y0 = std::max(0, static_cast<int>(view.y + (canvas.y / 2 - centre.y - half.y) * k));
  const int y1 = std::min(height, static_cast<int>(view.y + (canvas.y / 2 - centre.y + half.y) * k));
  int64_t total = 0, changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ++total;
      // Each shot is indexed by its own width, so shots of different sizes still compare the same
      // x and y.
      const size_t i = static_cast<size_t>(y) * a.width + x;
      const size_t j = static_cast<size_t>(y) * b.width + x;
      if (a.pixels[i] != b.pixels[j]) ++changed;
    }
  return total ? static_cast<double>(changed) / static_cast<double>(total) : 0.0;
}
