/*
 * Opens fonts lazily, one per pixel size, and trims their cached strings as frames pass. The first
 * Get starts SDL_ttf through Ensure_Init and fixes the font path, so the game must name its font
 * before that; a later change is picked up after Clear. End_Frame advances the frame count by
 * which Evict judges age.
 */
#include "engine/render/Font_Library.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace {
constexpr int64_t KEEP_FRAMES = 120;         // a string unused for two seconds is dropped ...
constexpr size_t EVICT_ABOVE_STRINGS = 512;  // ... once the cache holds this many

struct Font_Source {
  std::string variable;
  std::string path;
};
Font_Source& Default_Source() {
  static Font_Source source;
  return source;
}
}  // namespace

Font_Library& Font_Library::Ins() {
  static Font_Library library;
  return library;
}

Font_Library::~Font_Library() { Clear(); }

void Font_Library::Set_Default_Font(std::string variable, std::string path) {
  Default_Source() = {std::move(variable), std::move(path)};
}

std::string Font_Library::Default_Font_Path() {
  const Font_Source& source = Default_Source();
  // A variable that is set but empty counts as unset.
  if (const char* env = source.variable.empty() ? nullptr : std::getenv(source.variable.c_str()); env && *env)
    return env;
  return source.path;
}

bool Font_Library::Ensure_Init() {
  // A failed start is remembered too, so it is neither retried nor logged again until Clear.
  if (init_tried_) return init_ok_;
  init_tried_ = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return false;
  }
  path_ = Default_Font_Path();
  init_ok_ = true;
  return true;
}

Font* Font_Library::Get(int32_t pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, 512);
  if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second.get();
  if (!Ensure_Init()) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), pixel_size, 0);
  if (!f) {
    if (!reported_) Log::Error("text: cannot open font " + path_ + ": " + TTF_GetError());
    reported_ = true;
    return nullptr;
  }
  // The map owns the font, so the returned pointer holds until Clear.
  auto& slot = fonts_[pixel_size];
  slot = std::make_unique<Font>(f, pixel_size);
  return slot.get();
}

size_t Font_Library::cached_strings() const {
  size_t n = 0;
  for (const auto& [size, font] : fonts_) n += font->cached_strings();
  return n;
}

void Font_Library::End_Frame() {
  ++frame_;
  // The limit is on the total over all sizes, not on each font.
  if (cached_strings() > EVICT_ABOVE_STRINGS)
    for (auto& [size, font] : fonts_) font->Evict(frame_ - KEEP_FRAMES);
}

void Font_Library::Clear() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  fonts_.clear();
  if (init_ok_ && TTF_WasInit()) TTF_Quit();
  init_tried_ = init_ok_ = false;
}
