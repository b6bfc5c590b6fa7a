/*
 * Draws through an SDL_Renderer: wraps render targets, maps the engine's blends to SDL's, submits
 * triangles and reads pixels back. Create makes the SDL renderer and hands it to the object, which
 * destroys it at the end. The constructor tests once whether the punch blend works, and Mode
 * relies on that answer for each draw. target_ mirrors the target SDL has set, so every switch has
 * to go through Set_Target.
 */
#include "engine/render/Sdl_Renderer.h"

#include <SDL.h>

std::unique_ptr<Sdl_Renderer> Sdl_Renderer::Create(SDL_Window* window, std::string& error) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Second choice when no accelerated driver offers target textures; the darkness mask needs
  // those, so both attempts ask for them.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_unique<Sdl_Renderer>(r);
}

Sdl_Renderer::Sdl_Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Destination alpha scaled by (1 - source alpha), destination colour kept: a light sprite drawn
  // this way opens a hole in the darkness as deep as its own opacity.
  punch_mode_ =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Renderers refuse blend modes they cannot draw when a texture is given one; the software
  // renderer refuses every custom mode.
  if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
    // Success here is the whole test, so one pixel is enough. Where the mode works, a source alpha
    // of 0.25 over a mask alpha of 0.8 leaves 0.8 * 0.75 = 0.6.
    punch_supported_ = SDL_SetTextureBlendMode(probe, punch_mode_) == 0;
    SDL_DestroyTexture(probe);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// SDL textures die with their renderer, so the handles held by Texture objects are let go while it
// still exists.
Sdl_Renderer::~Sdl_Renderer() {
  Texture::Release_All_Handles();
  SDL_DestroyRenderer(renderer_);
}

std::string Sdl_Renderer::Driver() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return info.name;
}

std::string Sdl_Renderer::Gl_Renderer() const {
  // A prefix test, so that the OpenGL ES drivers pass too; for any other driver there is no GL
  // context to ask.
  if (Driver().rfind("opengl", 0) != 0) return "";
  // The renderer's context is current: ask it directly, without linking the GL library.
  using Get_String = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  auto get = reinterpret_cast<Get_String>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(GL_RENDERER_NAME) : nullptr;
  // The GL owns the characters; returning a std::string copies them, so the result outlives the
  // context.
  return name ? reinterpret_cast<const char*>(name) : "";
}

// In pixels, which can be more than the window's size in points; a failed query gives 0 x 0.
Vec2 Sdl_Renderer::Output_Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::shared_ptr<Texture> Sdl_Renderer::Create_Target(int32_t width, int32_t height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return Texture::From_Target(t, width, height, "render target");
}

void Sdl_Renderer::Set_Target(Texture* target) {
  // Skipping a repeated target saves SDL the switch and keeps the count to real changes.
  if (target == target_) return;
  ++stats_.target_switches;
  SDL_SetRenderTarget(renderer_, target ? target->Handle(renderer_) : nullptr);
  target_ = target;
}

// SDL's clear overwrites without blending, so a translucent colour is stored with its alpha as it
// is; the darkness mask starts out that way.
void Sdl_Renderer::Clear(const Color& color) {
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderClear(renderer_);
}

void Sdl_Renderer::Set_Clip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer_, rect); }

SDL_BlendMode Sdl_Renderer::Mode(Blend blend) const {
  switch (blend) {
    case Blend::Add: return SDL_BLENDMODE_ADD;
    case Blend::Multiply: return SDL_BLENDMODE_MOD;
    // Falls back to ordinary blending, which would paint lights instead of cutting holes, so
    // callers ask Supports_Punch first.
    case Blend::Punch: return punch_supported_ ? punch_mode_ : SDL_BLENDMODE_BLEND;
    case Blend::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

void Sdl_Renderer::Draw_Geometry(Texture* texture, const SDL_Vertex* vertices, int32_t vertex_count,
                                 const int32_t* indices, int32_t index_count, Blend blend) {
  if (vertex_count <= 0) return;
  SDL_Texture* handle = texture ? texture->Handle(renderer_) : nullptr;
  // A texture that yields no handle drops the draw; going on would paint flat-coloured triangles
  // in its place.
  if (texture && !handle) return;
  // SDL takes the blend from the texture when there is one and from the renderer's draw state
  // otherwise, so it is set on whichever applies before each draw.
  if (handle) SDL_SetTextureBlendMode(handle, Mode(blend));
  else SDL_SetRenderDrawBlendMode(renderer_, Mode(blend));
  SDL_RenderGeometry(renderer_, handle, vertices, vertex_count, indices, index_count);
  ++stats_.draw_calls;
  // Without indices the vertices are taken in threes. A quad of 4 vertices and 6 indices counts as
  // 2 triangles.
  stats_.triangles += (indices ? index_count : vertex_count) / 3;
}

void Sdl_Renderer::Present() { SDL_RenderPresent(renderer_); }

SDL_Surface* Sdl_Renderer::Read_Pixels(std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads from the current target, so the window is selected for the read and the earlier
  // target put back, even when the read fails.
  Texture* previous = target_;
  Set_Target(nullptr);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
  Set_Target(previous);
  if (rc != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    // On failure the surface is freed here; only a filled one passes to the caller.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}
