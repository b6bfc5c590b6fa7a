#pragma once
// Draws each frame: every camera's view of the world (farther first), the darkness with
// its light holes, the break-dark layer above it, then every canvas in order, all fitted into the
// window with the rest letterboxed. Back ends: a real window (SDL_Renderer), an offscreen frame drawn
// in memory by Soft_Renderer (exact, repeatable screenshots without a display), or none at all
// (Null_Renderer: counts only).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

class Draw_Context;
class Node;
struct Frame_Scene;
struct SDL_Window;

struct Render_Config {
  enum class Backend { Window, Offscreen, Null };
  Backend backend = Backend::Offscreen;
  int32_t window_width = 640;  // window (or frame) size in pixels
  int32_t window_height = 1136;
  bool fullscreen = false;
  bool vsync = true;  // real window only
  std::string title;  // of the window; the game names it
};

class Render_System {
 public:
  static Render_System& Ins();
  ~Render_System();

  // Starts SDL's video itself (not for the null back end). A second Init restarts.
  bool Init(const Render_Config& config, std::string& error);
  void Shutdown();
  bool initialised() const { return renderer_ != nullptr; }
  bool uses_sdl() const { return initialised() && config_.backend != Render_Config::Backend::Null; }
  Render_Config::Backend backend() const { return config_.backend; }

  // Drawable size in pixels (the configured size before Init).
  Vec2 Pixel_Size() const;
  // The logical canvas the interface is laid out on; set from the window shape at Init and on a
  // resize (Canvas_Size_For), or by the game. 640 x 1136 until then.
  void Set_Canvas_Size(Vec2 canvas);
  Vec2 canvas_size() const { return canvas_; }
  // The canvas for a screen of W x H pixels: the reference 640 x 1136 widened or heightened to the
  // screen's shape, in integer arithmetic.
  static Vec2 Canvas_Size_For(int32_t width, int32_t height);

  void Set_Clear_Color(const Color& color) { clear_color_ = color; }
  void Render_Frame(const std::vector<Node*>& roots);
  void Present();
  // PNG of the last rendered frame (the whole window, letterbox included). For a real window call
  // it between Render_Frame and Present; offscreen frames stay readable after Present. Fails with
  // the null back end.
  bool Save_Screenshot(const std::string& path, std::string& error);

  // Window coordinates (as SDL mouse and touch events give them) to canvas units, origin at the
  // canvas centre, y up.
  Vec2 Window_To_Canvas(int32_t px, int32_t py) const;
  void On_Window_Resized(int32_t width, int32_t height);
  void Set_Fullscreen(bool fullscreen);

  // The canvas's place in the window, in pixels, and pixels per canvas unit.
  SDL_Rect viewport() const { return viewport_; }
  float pixel_scale() const { return pixel_scale_; }
  Renderer* renderer() const { return renderer_.get(); }
  SDL_Window* window() const { return window_; }
  const Render_Stats& last_frame_stats() const { return last_stats_; }

 private:
  Render_System() = default;
  void Update_Viewport();

  Render_Config config_;
  std::unique_ptr<Renderer> renderer_;
  SDL_Window* window_ = nullptr;
  bool video_started_ = false;
  Vec2 canvas_{640, 1136};
  SDL_Rect viewport_{0, 0, 640, 1136};
  float pixel_scale_ = 1.0f;
  Color clear_color_ = Color::Black();
  std::shared_ptr<Texture> darkness_;
  // Kept from frame to frame, so drawing a frame makes no lists of its own.
  std::unique_ptr<Frame_Scene> scene_;
  std::unique_ptr<Draw_Context> context_;
  Render_Stats last_stats_;
};
