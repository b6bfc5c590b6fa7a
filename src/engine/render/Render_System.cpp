/*
 * Turns the node trees of a scene into one finished frame. Init chooses a back end and fits a
 * logical canvas to its output; Render_Frame then walks the trees once into sorted lists, fills
 * the darkness mask in its own target, and paints the world, the mask, the layer above it and the
 * overlays in that order. Canvas, viewport and pixel scale are shared by drawing and by the input
 * conversion, so a change of canvas or output size has to be followed by Update_Viewport. Present
 * and Save_Screenshot work on what the last Render_Frame left in the renderer.
 */
#include "engine/render/Render_System.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Darkness_Overlay.h"
#include "engine/render/Draw_Context.h"
#include "engine/render/Font_Library.h"
#include "engine/render/Graphic.h"
#include "engine/render/Null_Renderer.h"
#include "engine/render/Overlay_Root.h"
#include "engine/render/Picture_Preloader.h"
#include "engine/render/Sdl_Renderer.h"
#include "engine/render/Soft_Renderer.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/render/Window_Soft_Renderer.h"
#include "engine/scene/Node.h"

// A graphic of a camera's world, with where it sorts.
struct World_Item {
  // Borrowed from its node, like every pointer in Frame_Scene: good only for the frame that
  // gathered it.
  Graphic* graphic;
  int32_t layer;
  float z;
};

// What one frame draws, gathered from the roots; kept from frame to frame so its lists keep their room.
struct Frame_Scene {
  std::vector<Camera*> screen_cameras;
  std::vector<Camera*> mask_cameras;
  // The first enabled one met in tree order; later ones are ignored.
  Darkness_Overlay* darkness = nullptr;
  std::vector<Overlay_Root*> overlays;
  std::vector<World_Item> items;

  // Must run before each gathering, as the lists still hold last frame's pointers; clearing a
  // vector keeps its capacity.
  void Clear() {
    screen_cameras.clear();
    mask_cameras.clear();
    darkness = nullptr;
    overlays.clear();
    items.clear();
  }
};

namespace {

// Walks depth first, a parent before its children, and that order decides between equal keys in
// the later stable sorts. An inactive or dying node hides its whole subtree, while a disabled
// component hides only itself.
void Collect(Node* node, Frame_Scene& scene) {
  if (!node->active_self() || node->is_destroy_pending()) return;
  bool overlay = false;
  for (const auto& c : node->components()) {
    if (!c->enabled()) continue;
    Component* raw = c.get();
    if (auto* cam = dynamic_cast<Camera*>(raw)) {
      (cam->output == Camera::Output::Screen ? scene.screen_cameras : scene.mask_cameras).push_back(cam);
    } else if (auto* root = dynamic_cast<Overlay_Root*>(raw)) {
      scene.overlays.push_back(root);
      // Remembered instead of returning at once, so that the node's remaining components are still
      // gathered; only its children are skipped.
      overlay = true;
    } else if (auto* dark = dynamic_cast<Darkness_Overlay*>(raw)) {
      if (!scene.darkness) scene.darkness = dark;
    } else if (auto* g = dynamic_cast<Graphic*>(raw)) {
      scene.items.push_back({g, node->layer, node->World_Matrix().z});
    }
  }
  if (overlay) return;  // the canvas draws its own tree
  for (const auto& child : node->children()) Collect(child.get(), scene);
}

// Units of a camera's world (or of the canvas, with centre 0 and zoom 1) to pixels whose canvas
// rectangle starts at `origin`.
Affine View_Matrix(Vec2 origin, float scale, Vec2 canvas, Vec2 centre, float zoom) {
  // The negative d turns y-up units into y-down pixels, and the translation puts `centre` in the
  // middle of the canvas. With origin 0, scale 1, a 640 x 1136 canvas, centre (100, 0) and zoom 2,
  // tx is 320 - 200 = 120, so x = 100 lands on 200 + 120 = 320, the middle column.
  Affine m;
  m.a = scale * zoom;
  m.d = -scale * zoom;
  m.tx = origin.x + scale * canvas.x * 0.5f - scale * zoom * centre.x;
  m.ty = origin.y + scale * canvas.y * 0.5f + scale * zoom * centre.y;
  return m;
}

// Draws one half of the items in the order given: with `break_dark` only the layer above the
// darkness, without it all other layers. A null `camera` means the scene has no screen camera;
// then every layer but the lights is shown, since those belong in the mask.
void Draw_Items(Draw_Context& ctx, const std::vector<World_Item>& items, const Camera* camera, bool break_dark) {
  const Camera::Darkness_Layers& layers = Camera::darkness_layers();
  for (const World_Item& item : items) {
    if ((item.layer == layers.above_darkness) != break_dark) continue;
    if (camera ? !camera->Sees_Layer(item.layer) : item.layer == layers.light) continue;
    item.graphic->Draw(ctx);
  }
}

}  // namespace

Render_System& Render_System::Ins() {
  static Render_System system;
  return system;
}

Render_System::~Render_System() { Shutdown(); }

// Starts from a full Shutdown, so nothing of an earlier run survives. On failure `error` is set
// and no renderer is left, which makes initialised() false and Render_Frame do nothing.
bool Render_System::Init(const Render_Config& config, std::string& error) {
  Shutdown();
  config_ = config;
  if (config.window_width <= 0 || config.window_height <= 0) {
    error =
        "render: bad frame size " + std::to_string(config.window_width) + "x" + std::to_string(config.window_height);
    return false;
  }
  if (config.backend == Render_Config::Backend::Null) {
    renderer_ = std::make_unique<Null_Renderer>(config.window_width, config.window_height);
  } else {
    const bool offscreen = config.backend == Render_Config::Backend::Offscreen;
    // Has to come before the video start, which is when SDL picks its driver; override priority
    // also beats the environment variable.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("render: cannot start video: ") + SDL_GetError();
      return false;
    }
    // Set only after success, because SDL counts subsystem starts and Shutdown must give back
    // exactly the one taken here.
    video_started_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::string why;
    if (offscreen) {
      renderer_ = std::make_unique<Soft_Renderer>(config.window_width, config.window_height);
      if (!renderer_->Has_Pixels()) why = std::string("cannot make the offscreen frame: ") + SDL_GetError();
    } else {
#ifdef __EMSCRIPTEN__
      // The page's frames are drawn in software on one thread: at the page's own size, which the
      // browser scales to the screen's pixels, they keep the frame rate a phone's full density would not.
      Uint32 flags = SDL_WINDOW_RESIZABLE;
#else
      Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
      if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 config.window_width, config.window_height, flags);
      if (!window_) {
        // The message is read before Shutdown, whose own SDL calls could replace it.
        error = std::string("render: cannot open a window: ") + SDL_GetError();
        Shutdown();
        return false;
      }
      // SDL reads this hint when the renderer is created, so it must be set before Create.
      if (config.vsync) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
      std::unique_ptr<Sdl_Renderer> driver = Sdl_Renderer::Create(window_, why);
      const std::string gl = driver ? driver->Gl_Renderer() : "";
      if (driver && Window_Soft_Renderer::Is_Software_Driver(driver->Driver(), gl)) {
        Log::Info("render: the graphics driver draws in software (" + (gl.empty() ? driver->Driver() : gl) +
                  "); the game draws its frames itself");
        // Gives up the SDL renderer before the software one takes over the same window, so that
        // the two never hold it together.
        driver.reset();
        renderer_ = std::make_unique<Window_Soft_Renderer>(window_);
        if (!renderer_->Has_Pixels()) why = std::string("cannot make the window's frame: ") + SDL_GetError();
      } else {
        renderer_ = std::move(driver);
      }
    }
    // Catches both kinds of failure: no renderer at all, and one that exists but could not get its
    // frame, which only `why` tells.
    if (!renderer_ || !why.empty()) {
      renderer_.reset();
      error = "render: " + why;
      Shutdown();
      return false;
    }
  }
  // A back end that draws pixels gets them decoded ahead, off the main thread; the null one needs none.
  if (renderer_->Has_Pixels()) Picture_Preloader::Ins().Start();
  // The real output can differ from the configured size (full screen, high-DPI), so the canvas is
  // shaped from what the renderer reports.
  const Vec2 px = Pixel_Size();
  canvas_ = Canvas_Size_For(static_cast<int32_t>(px.x), static_cast<int32_t>(px.y));
  Update_Viewport();
  return true;
}

// Can be called at any time and repeatedly: each step copes with something that was never started.
// The order runs from user to used: textures and context, renderer, window, then SDL's video.
void Render_System::Shutdown() {
  Picture_Preloader::Ins().Stop();
  Font_Library::Ins().Clear();
  darkness_.reset();
  context_.reset();   // it draws through the renderer
  renderer_.reset();  // releases every uploaded texture first
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
  // With the renderer gone, Update_Viewport fits the reference canvas to the configured size.
  canvas_ = {640, 1136};
  Update_Viewport();
}

Vec2 Render_System::Pixel_Size() const {
  if (renderer_) return renderer_->Output_Size();
  return {static_cast<float>(config_.window_width), static_cast<float>(config_.window_height)};
}

// Sizes below 1 are ignored because Update_Viewport divides by the canvas. The size set here lasts
// until the next resize, Init or Shutdown, each of which replaces it.
void Render_System::Set_Canvas_Size(Vec2 canvas) {
  if (canvas.x < 1 || canvas.y < 1) return;
  canvas_ = canvas;
  Update_Viewport();
}

// Keeps one reference side and stretches the other, rounding down. 1080 x 1920 gives h = 1920 *
// 640 / 1080 = 1137, so the canvas is 640 x 1137; 1920 x 1080 gives h = 360, too low, so the width
// grows to 1920 * 1136 / 1080 = 2019 instead. The 64-bit products keep large sizes from
// overflowing.
Vec2 Render_System::Canvas_Size_For(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return {640, 1136};
  const int64_t W = width, H = height;
  if (W / H < 2) {
    const int64_t h = H * 640 / W;
    if (h >= 1136) return {640, static_cast<float>(h)};
    return {static_cast<float>(W * 1136 / H), 1136};
  }
  const int64_t w = W * 1136 / H;
  if (w >= 640) return {static_cast<float>(w), 1136};
  return {640, static_cast<float>(H * 640 / W)};
}

void Render_System::Update_Viewport() {
  const Vec2 px = Pixel_Size();
  // The smaller ratio makes the whole canvas fit. A 640 x 1136 canvas in 1920 x 1080 pixels gets
  // min(3, 0.951), so it covers 608 x 1080 pixels with x = (1920 - 608) / 2 = 656 left free on
  // each side.
  const float scale = std::min(px.x / canvas_.x, px.y / canvas_.y);
  const int w = static_cast<int>(std::lround(canvas_.x * scale));
  const int h = static_cast<int>(std::lround(canvas_.y * scale));
  viewport_ = {(static_cast<int>(px.x) - w) / 2, (static_cast<int>(px.y) - h) / 2, w, h};
  // An output of zero size would give scale 0, by which Window_To_Canvas would then divide.
  pixel_scale_ = scale > 0 ? scale : 1.0f;
}

// The arguments matter only to the null renderer, which has no window to ask; the others report
// their own output size.
void Render_System::On_Window_Resized(int32_t width, int32_t height) {
  if (auto* null = dynamic_cast<Null_Renderer*>(renderer_.get())) null->Set_Output_Size(width, height);
  const Vec2 px = Pixel_Size();
  canvas_ = Canvas_Size_For(static_cast<int32_t>(px.x), static_cast<int32_t>(px.y));
  Update_Viewport();
}

void Render_System::Set_Fullscreen(bool fullscreen) {
  if (!window_ || config_.backend != Render_Config::Backend::Window) return;
  // The canvas keeps its shape here; On_Window_Resized is what recomputes it.
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  config_.fullscreen = fullscreen;
}

// Undoes the canvas view that Render_Frame draws with. For a 640 x 1136 window with twice the
// pixels and a canvas of 640 x 1136, the point (0, 0) becomes (-320, 568), the top left corner.
// Points on the letterbox are not clamped and fall outside the canvas.
Vec2 Render_System::Window_To_Canvas(int32_t px, int32_t py) const {
  float x = static_cast<float>(px), y = static_cast<float>(py);
  if (window_) {
    // Events come in window points; the drawable may have more pixels (high-DPI screens).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 size = Pixel_Size();
    if (ww > 0 && wh > 0) {
      x *= size.x / static_cast<float>(ww);
      y *= size.y / static_cast<float>(wh);
    }
  }
  const float cx = (x - static_cast<float>(viewport_.x)) / pixel_scale_;
  const float cy = (y - static_cast<float>(viewport_.y)) / pixel_scale_;
  return {cx - canvas_.x * 0.5f, canvas_.y * 0.5f - cy};
}

void Render_System::Render_Frame(const std::vector<Node*>& roots) {
  if (!renderer_) return;
  renderer_->Begin_Frame();
  // Follows Begin_Frame, which may have resized the output.
  Update_Viewport();
  Renderer& r = *renderer_;
  r.Reset_Stats();

  if (!scene_) scene_ = std::make_unique<Frame_Scene>();
  Frame_Scene& scene = *scene_;
  scene.Clear();
  for (Node* root : roots)
    if (root) Collect(root, scene);
  // Larger z is farther and goes first. Stability matters: items of equal z stay in tree order
  // instead of flickering between frames.
  std::stable_sort(scene.items.begin(), scene.items.end(),
                   [](const World_Item& a, const World_Item& b) { return a.z > b.z; });
  std::stable_sort(scene.screen_cameras.begin(), scene.screen_cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::stable_sort(scene.overlays.begin(), scene.overlays.end(),
                   [](const Overlay_Root* a, const Overlay_Root* b) { return a->sort_order < b->sort_order; });

  const Vec2 origin(static_cast<float>(viewport_.x), static_cast<float>(viewport_.y));
  const float s = pixel_scale_;
  if (!context_) context_ = std::make_unique<Draw_Context>(r);
  Draw_Context& ctx = *context_;

  // The darkness mask first, in its own target the size of the canvas on screen.
  const bool punch = r.Supports_Punch();
  if (scene.darkness) {
    // The target is reused until the viewport changes size. If it cannot be made, this frame is
    // drawn without darkness and the next one tries again.
    if (!darkness_ || darkness_->width() != viewport_.w || darkness_->height() != viewport_.h)
      darkness_ = r.Create_Target(viewport_.w, viewport_.h);
    if (darkness_) {
      r.Set_Target(darkness_.get());
      const Color dark = scene.darkness->Draw_Color();
      // Without the punch blend the mask holds how much light gets through (1 - darkness) and is
      // multiplied over the world; lights then simply brighten it. Same picture for a black darkness.
      r.Clear(punch ? dark : Color(1 - dark.a, 1 - dark.a, 1 - dark.a, 1));
      // The mask target has no letterbox, so its clip and views start at 0, 0 instead of at the
      // viewport's corner.
      ctx.Set_Base_Clip({0, 0, viewport_.w, viewport_.h});
      if (punch) ctx.Set_Blend_Override(Blend::Punch);
      for (Camera* cam : scene.mask_cameras) {
        ctx.Set_View(View_Matrix({0, 0}, s, canvas_, cam->View_Center(), cam->zoom), s * cam->zoom);
        Draw_Items(ctx, scene.items, cam, false);
        Draw_Items(ctx, scene.items, cam, true);
      }
      // Pushes out the queued drawing while the mask is still the target and the override still
      // holds.
      ctx.Flush();
      ctx.Set_Blend_Override(std::nullopt);
      r.Set_Target(nullptr);
    }
  }

  r.Set_Clip(nullptr);
  // Blackens the whole window, letterbox included. Another clear colour is painted below as a quad
  // the size of the canvas, so the bars stay black.
  r.Clear(Color::Black());
  ctx.Set_Base_Clip(viewport_);
  const Vec2 corners[4] = {{-canvas_.x / 2, -canvas_.y / 2},
                           {canvas_.x / 2, -canvas_.y / 2},
                           {canvas_.x / 2, canvas_.y / 2},
                           {-canvas_.x / 2, canvas_.y / 2}};
  // Corners run from the bottom left with y up, while v grows downwards in the texture, so the
  // bottom corners take v = 1.
  const Vec2 full_uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const Affine canvas_view = View_Matrix(origin, s, canvas_, {0, 0}, 1.0f);
  if (!(clear_color_ == Color::Black())) {
    ctx.Set_View(canvas_view, s);
    ctx.Quad(Sprite_Registry::Ins().White()->texture.get(), corners, full_uv, clear_color_, Blend::Alpha);
  }

  auto world_pass = [&](bool break_dark) {
    if (scene.screen_cameras.empty()) {
      // Without a screen camera, world units are taken as canvas units around the centre.
      ctx.Set_View(canvas_view, s);
      Draw_Items(ctx, scene.items, nullptr, break_dark);
    }
    for (Camera* cam : scene.screen_cameras) {
      ctx.Set_View(View_Matrix(origin, s, canvas_, cam->View_Center(), cam->zoom), s * cam->zoom);
      Draw_Items(ctx, scene.items, cam, break_dark);
    }
  };
  world_pass(false);
  if (scene.darkness && darkness_) {
    ctx.Set_View(canvas_view, s);
    // With punch, a darkness of alpha 0.8 under a light of alpha 0.5 leaves 0.8 * 0.5 = 0.4 in the
    // mask, so 60% of the world shows. Without it, an unlit mask of 1 - 0.8 = 0.2 multiplies the
    // world to 20%, as black at 0.8 would.
    ctx.Quad(darkness_.get(), corners, full_uv, Color::White(), punch ? Blend::Alpha : Blend::Multiply);
  }
  world_pass(true);

  ctx.Set_View(canvas_view, s);
  for (Overlay_Root* overlay : scene.overlays) {
    overlay->Draw_Overlay(ctx);
    // Restores the canvas view, so that no overlay inherits one left by the overlay before it.
    ctx.Set_View(canvas_view, s);
  }
  // The last queued triangles must reach the renderer before it finishes the frame, and before the
  // counts are copied.
  ctx.Flush();
  r.Finish_Frame();
  Font_Library::Ins().End_Frame();
  last_stats_ = r.stats();
}

void Render_System::Present() {
  if (renderer_) renderer_->Present();
}

bool Render_System::Save_Screenshot(const std::string& path, std::string& error) {
  if (!renderer_) {
    error = "the renderer is not started";
    return false;
  }
  std::string why;
  // The surface belongs to this function and is freed right after the write, whether or not that
  // worked.
  SDL_Surface* frame = renderer_->Read_Pixels(why);
  if (!frame) {
    error = why;
    return false;
  }
  // Written beside the target first, so a failed write never leaves half a picture in its place.
  const std::string temp = path + ".part";
  const bool ok = IMG_SavePNG(frame, temp.c_str()) == 0;
  SDL_FreeSurface(frame);
  // The rename is tried only after a good write; either failure removes the partial file and
  // leaves the picture at `path` alone.
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + " (" + (ok ? std::string("rename failed") : std::string(IMG_GetError())) + ")";
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
