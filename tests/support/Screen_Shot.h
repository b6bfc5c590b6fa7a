#pragma once
// Offscreen pictures of the current screen, for tests that check what a person would see: take one,
// compare a region of two, and keep them as PNGs when BUZZOFF_SHOT_DIR names a folder. They are drawn
// with the renderer an Offscreen_Renderer holds open.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

struct Screen_Shot {
  std::vector<uint32_t> pixels;  // ARGB, row by row from the top
  int width = 0;
  int height = 0;

  // Renders the current frame of every screen root, kept as `name`.png in BUZZOFF_SHOT_DIR when set.
  static Screen_Shot Take(const std::string& name);
  // The same frame, kept nowhere: for checks that compare frames a person never sees.
  static Screen_Shot Render();
  // Share of the pixels inside a canvas rectangle (centre, half sizes) that differ between two shots.
  static double Changed(const Screen_Shot& a, const Screen_Shot& b, Vec2 centre, Vec2 half);
};
