/*
 * Measures and rasterises strings with one open SDL_ttf font, caching widths and textures in two
 * separate maps. Rasterise stamps each entry with the caller's frame number, and Evict later drops
 * entries by that stamp.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

Font::Font(_TTF_Font* font, int32_t size)
    : font_(font),
      size_(size),
      line_height_(TTF_FontLineSkip(font)),
      ascent_(TTF_FontAscent(font)),
      descent_(TTF_FontDescent(font)) {}

Font::~Font() {
  strings_.clear();
  // TTF_Quit may already have run, and a font must not be closed after it.
  if (TTF_WasInit()) TTF_CloseFont(font_);
}

int32_t Font::Measure(std::string_view text) {
  if (text.empty()) return 0;
  std::string key(text);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  // A string that cannot be measured is cached as width 0, so it is not tried again.
  if (TTF_SizeUTF8(font_, key.c_str(), &w, &h) != 0) w = 0;
  // Word widths repeat endlessly; the map stays small next to the strings it serves.
  if (widths_.size() > 20000) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

Texture* Font::Rasterise(const std::string& text, int64_t frame) {
  if (text.empty()) return nullptr;
  auto it = strings_.find(text);
  if (it == strings_.end()) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    it = strings_.emplace(text, Entry{Texture::From_Surface(s, "text"), frame}).first;
  }
  it->second.last_used = frame;
  // The cache keeps ownership: the pointer is good only until Evict or the destructor drops the
  // entry.
  return it->second.texture.get();
}

void Font::Evict(int64_t older_than_frame) {
  for (auto it = strings_.begin(); it != strings_.end();) {
    if (it->second.last_used < older_than_frame) it = strings_.erase(it);
    else ++it;
  }
}
