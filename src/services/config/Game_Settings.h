#pragma once
// The game's few configuration settings, read once from data/settings.json: the time servers the
// network clock asks, how the house video client fills and places its videos, and how the built-in
// player plays (profiles of players, from a casual one to an expert). Also the player's choice of window or full
// screen, kept in the save store beside the other settings.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Game_Settings {
 public:
  enum class Ad_Fill { Always, Never, Flaky };
  struct Time_Server {
    std::string host;
    uint16_t port = 123;
  };

  // How the built-in player plays: a person's pace, not a machine's.
  struct Autoplay {
    float reaction_time = 0.25f;  // seconds from seeing a mosquito to tapping it
    float taps_per_second = 5.0f;
    float aim_error = 12.0f;  // canvas units, the largest miss of the aim
  };

  static Game_Settings& Ins();
  // Defaults, then data/settings.json, then the BUZZOFF_TIME_SERVERS override (comma-separated
  // host[:port], for tests and offline play). A bad file or entry is logged and its default kept.
  Game_Settings();

  // "host" or "host:port" (port 1..65535, 123 when left out); nullopt for an empty host or a bad port.
  static std::optional<Time_Server> Parse_Time_Server(std::string_view text);
  // "always", "never" or "flaky".
  static std::optional<Ad_Fill> Parse_Ad_Fill(std::string_view text);

  // Entries as written ("host" or "host:port"), each one readable by Parse_Time_Server.
  const std::vector<std::string>& time_servers() const { return time_servers_; }
  Ad_Fill ad_fill() const { return ad_fill_; }
  float ad_fill_probability() const { return ad_fill_probability_; }
  const std::string& ad_placement() const { return ad_placement_; }
  // The built-in player's profile in use: the file's "profile" (or one chosen since), by name.
  const Autoplay& autoplay() const { return profiles_.at(profile_); }
  const std::string& autoplay_profile() const { return profile_; }
  // The names of the profiles the file defines, in order of name.
  std::vector<std::string> autoplay_profiles() const;
  // False, and the reason naming the known profiles, for a name the file does not define.
  bool Choose_Autoplay_Profile(const std::string& name, std::string& error);

  // The last choice of the full-screen key (a window when never chosen); false when it did not land.
  static bool Stored_Fullscreen();
  static bool Store_Fullscreen(bool fullscreen);
  // From now on every switch of the full-screen key is stored (a failed write is logged).
  static void Keep_Fullscreen_Choice();

 private:
  friend void Reset_For_Tests();
  static inline std::unique_ptr<Game_Settings> instance;

  void Read_File();
  void Read_Autoplay(const nlohmann::json& autoplay);
  void Read_Environment();
  // Keeps the valid entries; false (and nothing kept) when none is.
  bool Set_Time_Servers(const std::vector<std::string>& entries, const std::string& source);

  std::vector<std::string> time_servers_;
  Ad_Fill ad_fill_ = Ad_Fill::Always;
  float ad_fill_probability_ = 0.5f;
  std::string ad_placement_ = "945100001";
  // A file without profiles plays as one "engaged" player of the defaults.
  std::map<std::string, Autoplay> profiles_{{"engaged", Autoplay{}}};
  std::string profile_ = "engaged";
};
