#pragma once
// Holds the offscreen renderer that screen shots are drawn with open for as long as it lives, so a test
// that stops at a failed assertion still closes it before the next test starts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class Offscreen_Renderer {
 public:
  // A frame of the game's usual portrait size, or of the given window size in pixels.
  Offscreen_Renderer();
  Offscreen_Renderer(int32_t width, int32_t height);
  ~Offscreen_Renderer();
  Offscreen_Renderer(const Offscreen_Renderer&) = delete;
  Offscreen_Renderer& operator=(const Offscreen_Renderer&) = delete;

  // Success when the renderer opened; otherwise the reason it did not.
  ::testing::AssertionResult Started() const;

 private:
  bool started_ = false;
  std::string error_;
};
