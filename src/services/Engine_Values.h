#pragma once
// What the engine is told about this game: its window title, where its data and its save live, the
// environment variables that move them, the short names of its data folders, and its typeface.

class Engine_Values {
 public:
  static constexpr const char* TITLE = "Buzz Off";

  // Hands the values to the engine. Runs when the game library loads, so the game, its tools and
  // its tests all find their data before anything reads it.
  static void Give();
};
