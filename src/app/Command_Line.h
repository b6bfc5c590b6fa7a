#pragma once
// The game's command line: run options for players (window, language, save folder) and for tests and
// the autoplayer (headless, seed, frame budget, fixed frame time, screenshot, video ad fill).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Date_Time.h"
#include "services/config/Game_Settings.h"

struct Command_Line {
  bool headless = false;
  std::optional<uint64_t> seed;
  int64_t frames = -1;
  std::optional<float> fixed_dt;
  std::string screenshot;
  bool autoplay = false;
  // Play the story from the title through the menus until this stage is won (--until-stage).
  bool autoplay_campaign = false;
  int until_stage = 1;
  // With --autoplay-campaign: the game clock runs from --clock (or a fixed start) as network time and
  // moves on this many hours after each battle (--hours-per-stage).
  std::optional<double> hours_per_stage;
  std::string snapshot_dir;  // with --autoplay-campaign: the progress before each stage's first battle
  std::string summary;       // with --autoplay: write how the battle went here and quit
  std::string data_dir;
  std::string language;
  int window_width = 450;
  int window_height = 800;
  bool fullscreen = false;
  std::optional<Game_Settings::Ad_Fill> ad_fill;  // unset: the setting decides
  std::string profile;                            // the built-in player's profile; "": the setting's
  // Play-testing: start a story stage at once, with its challenge flags.
  std::optional<int> stage;
  bool endless = false;  // start the first endless wave at once; not with --stage
  bool double_amount = false;
  bool double_hp = false;
  bool blind = false;
  bool one_blood = false;
  bool dev = false;       // the developer strip on the main menu
  bool show_fps = false;  // the frame rate and clock overlay
  // With --dev or --autoplay-campaign: the game clock starts at this local time and counts as network time.
  std::optional<Date_Time> clock;
  bool show_help = false;
  bool show_version = false;

  // False with a message naming the bad argument.
  static bool Parse(const std::vector<std::string>& args, Command_Line& out, std::string& error);
  static std::string Usage();
};
