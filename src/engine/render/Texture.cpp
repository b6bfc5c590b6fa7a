/*
 * Holds a picture in up to two forms: a surface in memory and a copy uploaded to an SDL renderer.
 * Load_Png reads no more than the header; Decode makes the surface when it is first needed, Pixels
 * turns it into ARGB8888, and Handle uploads the result. The factories put the new texture on a
 * shared list, which Release_All_Handles walks and the destructor leaves.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Picture_Preloader.h"

std::shared_ptr<Texture> Texture::From_Surface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  auto t = std::make_shared<Texture>(Private_Tag());
  t->name_ = std::move(name);
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->surface_ = surface;
  t->Link();
  return t;
}

std::shared_ptr<Texture> Texture::From_Rgba(int32_t width, int32_t height, const std::vector<uint32_t>& rgba,
                                            std::string name) {
  // The cast makes the product a size_t before multiplying, so a large picture does not overflow
  // int32_t. Surplus values are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    // Rows are pitch bytes apart, which may be more than width * 4. Writing single bytes gives the
    // R, G, B, A order of RGBA32 on any machine: 0xff800040 is stored as ff 80 00 40.
    auto* row = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = rgba[static_cast<size_t>(y) * width + x];  // 0xRRGGBBAA
      row[x * 4 + 0] = static_cast<uint8_t>(p >> 24);
      row[x * 4 + 1] = static_cast<uint8_t>(p >> 16);
      row[x * 4 + 2] = static_cast<uint8_t>(p >> 8);
      row[x * 4 + 3] = static_cast<uint8_t>(p);
    }
  }
  return From_Surface(s, std::move(name));
}

// The texture owns `handle` from here on and destroys it.
std::shared_ptr<Texture> Texture::From_Target(SDL_Texture* handle, int32_t width, int32_t height, std::string name) {
  auto t = std::make_shared<Texture>(Private_Tag());
  t->name_ = std::move(name);
  t->width_ = width;
  t->height_ = height;
  t->is_target_ = true;
  t->handle_ = handle;
  t->Link();
  return t;
}

std::shared_ptr<Texture> Texture::Load_Png(const std::string& file_path, std::string& error) {
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24] = {};
  std::ifstream in(file_path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // PNG stores numbers with the high byte first: 00 00 01 40 gives 320.
  const auto big_endian = [&head](size_t at) {
    return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
           static_cast<uint32_t>(head[at + 2]) << 8 | static_cast<uint32_t>(head[at + 3]);
  };
  // The width follows 8 signature bytes, 4 of length and 4 of "IHDR", hence 16. A file shorter
  // than 24 bytes leaves zeros in `head` and fails the test of `in` below.
  const uint32_t width = big_endian(16), height = big_endian(20);
  if (!in || std::memcmp(head, SIGNATURE, sizeof SIGNATURE) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0 ||
      width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
    error = "cannot read image " + file_path + ": no PNG header";
    return nullptr;
  }
  auto t = std::make_shared<Texture>(Private_Tag());
  t->name_ = file_path;
  t->width_ = static_cast<int32_t>(width);
  t->height_ = static_cast<int32_t>(height);
  t->file_to_decode_ = file_path;
  t->Link();
  return t;
}

bool Texture::Decode() {
  if (!file_to_decode_.empty()) {
    const std::string file = std::move(file_to_decode_);
    // Cleared before the attempt, so a file that fails is neither read nor logged a second time;
    // later calls just return false.
    file_to_decode_.clear();
    surface_ = Picture_Preloader::Ins().Take(file);
    if (!surface_) surface_ = IMG_Load(file.c_str());
    if (!surface_) {
      Log::Error("cannot read image " + file + ": " + IMG_GetError());
    } else if (surface_->w != width_ || surface_->h != height_) {
      Log::Error("image " + file + " decodes to another size than its header gives; it is not drawn");
      // The header's size has already been given out through width() and height(), so pixels of
      // another size cannot stand in.
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return surface_ != nullptr;
}

Texture::~Texture() {
  if (handle_) SDL_DestroyTexture(handle_);
  if (surface_) SDL_FreeSurface(surface_);
  Unlink();
}

SDL_Surface* Texture::Pixels() {
  Decode();
  if (surface_ && surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0)) {
      // Conversion replaces the surface, so a pointer to the earlier one must not be kept across
      // this call.
      SDL_FreeSurface(surface_);
      surface_ = converted;
    }
  }
  return surface_;
}

SDL_Texture* Texture::Handle(SDL_Renderer* renderer) {
  if (is_target_) return handle_;
  // An uploaded copy belongs to the renderer that made it; another renderer gets a fresh one from
  // the kept pixels.
  if (handle_ && owner_ == renderer) return handle_;
  if (handle_) {
    SDL_DestroyTexture(handle_);
    handle_ = nullptr;
  }
  if (!renderer || !Decode()) return nullptr;
  handle_ = SDL_CreateTextureFromSurface(renderer, Pixels());
  if (!handle_) return nullptr;
  owner_ = renderer;
  SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
  return handle_;
}

// Must run before the renderer is destroyed, because SDL destroys a renderer's textures along with
// it. A target has no pixels to upload again, so its handle stays null afterwards.
void Texture::Release_All_Handles() {
  for (Texture* t = first_; t; t = t->next_) {
    if (t->handle_) SDL_DestroyTexture(t->handle_);
    t->handle_ = nullptr;
    t->owner_ = nullptr;
  }
}

void Texture::Link() {
  next_ = first_;
  if (first_) first_->prev_ = this;
  first_ = this;
}

// Without a prev_ the texture is either the head or not on the list; the test against first_ keeps
// the latter case from changing the head.
void Texture::Unlink() {
  if (prev_) prev_->next_ = next_;
  else if (first_ == this) first_ = next_;
  if (next_) next_->prev_ = prev_;
  prev_ = next_ = nullptr;
}
