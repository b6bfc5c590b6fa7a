#pragma once
// The game's one typeface (the font file it names) opened at each pixel size asked for.
// Layout measures at the nominal size in canvas units; drawing rasterises at the on-screen pixel
// size so text stays crisp at any window size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Font.h"

class Font_Library {
 public:
  static Font_Library& Ins();
  ~Font_Library();

  // The font file the game names, and the environment variable that, when set, names another.
  static void Set_Default_Font(std::string variable, std::string path);
  static std::string Default_Font_Path();
  // Sizes below 1 are taken as 1, above 512 as 512. nullptr (logged once) when the font is missing.
  Font* Get(int32_t pixel_size);
  // Called once per rendered frame: strings not drawn for a while are released.
  void End_Frame();
  int64_t frame() const { return frame_; }
  size_t cached_strings() const;
  // Closes every font and cached string (the renderer is going away).
  void Clear();

 private:
  Font_Library() = default;
  bool Ensure_Init();
  std::map<int32_t, std::unique_ptr<Font>> fonts_;
  std::string path_;
  bool init_tried_ = false;
  bool init_ok_ = false;
  bool reported_ = false;
  int64_t frame_ = 0;
};
