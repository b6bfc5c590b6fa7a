#pragma once
// The game's font at one pixel size: metrics, cached string widths, and rasterised strings
// (white on transparent, tinted when drawn) kept for reuse across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

struct _TTF_Font;

class Font {
 public:
  Font(_TTF_Font* font, int32_t size);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int32_t size() const { return size_; }
  int32_t line_height() const { return line_height_; }  // distance between baselines
  int32_t ascent() const { return ascent_; }
  int32_t descent() const { return descent_; }  // negative: below the baseline
  // Advance width of a UTF-8 string, in pixels at this size.
  int32_t Measure(std::string_view text);
  // The string drawn in white; nullptr for an empty string or a failed render. Reused while
  // asked for at least once every `keep_frames` frames (see Font_Library::End_Frame).
  Texture* Rasterise(const std::string& text, int64_t frame);
  size_t cached_strings() const { return strings_.size(); }
  void Evict(int64_t older_than_frame);

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    int64_t last_used = 0;
  };
  _TTF_Font* font_;
  int32_t size_;
  int32_t line_height_;
  int32_t ascent_;
  int32_t descent_;
  std::unordered_map<std::string, int32_t> widths_;
  std::unordered_map<std::string, Entry> strings_;
};
