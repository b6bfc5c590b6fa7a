#pragma once
// What the engine is told about this game: its window title, where its data and its save live, the
// environment variables that move them, the short names of its data folders, its typeface, and the
// layers its dark stages draw apart. The data folders are those of the build tree for its programs,
// and the one next to the program for the installed game (see CMakeLists.txt).

#include <cstdint>

class Engine_Values {
 public:
  static constexpr const char* TITLE = "Buzz Off";
  // The battle's layers: the world, the lights of a dark stage, and what shows through its darkness.
  static constexpr int32_t LAYER_WORLD = 0;
  static constexpr int32_t LAYER_LIGHT = 8;
  static constexpr int32_t LAYER_BREAK_DARK = 9;

  // Hands the values to the engine. Runs when the game library loads, so the game, its tools and
  // its tests all find their data before anything reads it.
  static void Give();
};
