// The offscreen back end in a window: what it draws reaches the window's surface, and a window made
// larger or smaller gets frames of its new size. SDL's offscreen video driver gives a real window
// surface without a display.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/render/Window_Soft_Renderer.h"

namespace {

// Gives each test a real 64 x 48 window and a way to read back what it shows. A renderer made
// inside a test is gone before TearDown destroys the window it draws to.
class Window_Soft_Renderer_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the video subsystem starts, which is when the driver is chosen. The
    // override priority also beats a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // TearDown runs even when SetUp stops at a failed check, so there may be no window.
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The window surface's pixel, as 0xRRGGBB.
  uint32_t Shown(int x, int y) const {
    // Fetched on each call, because resizing the window invalidates the surface SDL returned
    // earlier.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    // Rows are pitch bytes apart, which can be more than the width times the pixel size.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    uint32_t p = 0;
    SDL_memcpy(&p, row + static_cast<ptrdiff_t>(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  }

  SDL_Window* window = nullptr;
};

TEST_F(Window_Soft_Renderer_Test, Shows_Its_Frames_In_The_Window_At_The_Window_Size) {
  Window_Soft_Renderer renderer(window);
  renderer.Begin_Frame();
  EXPECT_EQ(renderer.Output_Size(), Vec2(64, 48));
  renderer.Clear(Color::From_255(200, 40, 10));
  renderer.Present();
  EXPECT_EQ(Shown(0, 0), 0xc8280au);
  EXPECT_EQ(Shown(63, 47), 0xc8280au);

  SDL_SetWindowSize(window, 100, 30);
  // The new size is reported before the next Begin_Frame.
  EXPECT_EQ(renderer.Output_Size(), Vec2(100, 30)) << "the next frame is laid out for the new size";
  renderer.Begin_Frame();
  renderer.Clear(Color::From_255(10, 200, 40));
  renderer.Present();
  EXPECT_EQ(Shown(99, 29), 0x0ac828u);
  std::string error;
  // The surface belongs to the caller, who frees it.
  SDL_Surface* read = renderer.Read_Pixels(error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->w, 100);
  EXPECT_EQ(read->h, 30);
  SDL_FreeSurface(read);
}

TEST(Window_Soft_Renderer_Driver_Test, Stands_In_Only_For_Drivers_That_Draw_In_Software) {
  struct Case {
    const char* name;
    const char* gl;
    bool software;
  };
  // The same driver name appears with both answers, so the renderer string has to decide. One
  // hardware string also mentions LLVM, so that word alone must not count as software.
  const Case cases[] = {
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"opengles2", "softpipe", true},
      {"software", "", true},
      {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
      {"opengles2", "Mali-G78", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Window_Soft_Renderer::Is_Software_Driver(c.name, c.gl), c.software) << c.name << " " << c.gl;
}

}  // namespace
