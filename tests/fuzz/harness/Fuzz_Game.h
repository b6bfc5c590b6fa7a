#pragma once
// The game headless for the fuzz targets: what an input was accepted into is played for some frames,
// since the faults found so far were values a loader accepted that broke a screen or a battle later.

#include <cstddef>
#include <cstdint>
#include <string>

class Fuzz_Game {
 public:
  // Once per process: a silent log, the committed data and the generated art as roots (not the
  // generated sounds: reading them costs seconds per screen), English terms, a null sound device, an
  // empty in-memory store.
  static void Prepare();
  // Before each input: no screens, timers or tweens, an empty in-memory store, the menus' choice of
  // battle as at start, a fixed device clock and no network clock, the random source seeded. With `reload_rules` the
  // whole process state is reset and the rules are read again from the roots on first use.
  static void Reset(bool reload_rules = false);
  // Unloads the screens when a round ends, however it ends: screens left at exit would be destroyed
  // after the services their components reach.
  struct Round {
    Round() = default;
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
    ~Round();
  };
  // A network clock at the device clock's time: the factory, the evening store and the chests run
  // only with one, and their windows take other paths without.
  static void Start_Network_Clock();
  // The roots searched for data: `first` (when not empty) before the committed data and the art.
  static void Mount(const std::string& first);

  static void Step(int frames);
  // The main menu with each of its windows opened and closed in turn. False when the screen did not load.
  static bool Visit_Main_Menu();
  // The battle screen on a stage for some frames. False when it did not load.
  static bool Play_Battle(const std::string& stage, int frames);

  // A folder of this process for files made from inputs; created on first use.
  static const std::string& Scratch_Dir();
  static void Write_File(const std::string& path, const std::string& text);
  static std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
  }

 private:
  // No screens, timers or tweens.
  static void Unload();
};
