#pragma once
// Fills triangles and convex quads into an ARGB8888 surface for the offscreen back end: a flat colour,
// an affine texture mapping and every blend. Edges in fixed point and integer blending give the same
// bytes on every machine; a quad is filled in one pass, row by row, four pixels at a time.

#include <cstdint>
#include <limits>

#include <SDL_render.h>

#include "engine/render/Renderer.h"

class Soft_Raster {
 public:
  // A band of the target's rows, both ends included. Each pixel's bytes do not depend on the band it
  // is drawn in, so bands may be drawn apart (by several threads) and give the frame drawn whole.
  struct Rows {
    int32_t first = 0;
    int32_t last = std::numeric_limits<int32_t>::max();
  };

  // Draws into `target` within `clip` (inside the target) and `band`, sampling `source` (nullptr:
  // colour alone).
  Soft_Raster(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* source, Blend blend,
              Rows band = Rows{0, std::numeric_limits<int32_t>::max()});

  // Pixels whose centres lie inside, those on shared edges going to exactly one side. The colour is
  // the first corner's.
  void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  // The quad a, b, c, d drawn as the triangles (a, b, c) and (a, c, d) would be, in one pass. False
  // (nothing drawn) when it is not convex or its texture mapping is not one plane over all four corners;
  // the caller then draws the two triangles.
  bool Quad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) const;

  // Sets every pixel of `target` to `argb` with ordinary stores: the frame stays in the cache for the
  // drawing that follows (SDL's fill writes past the cache).
  static void Clear(SDL_Surface* target, uint32_t argb, Rows band = Rows{0, std::numeric_limits<int32_t>::max()});

 private:
  void Fill(const SDL_Vertex* const corners[], int32_t count) const;

  SDL_Surface* target_;
  SDL_Rect clip_;
  SDL_Surface* source_;
  Blend blend_;
  Rows band_;
};
