/*
 * Builds the settings in layers: the member defaults, then the JSON settings text, then an
 * environment variable that covers the time servers alone. A layer replaces a value only after
 * checking it, so a bad entry leaves what the layer before it set. The constructor runs the whole
 * chain, and Ins calls it on first use; later on, Choose_Autoplay_Profile can switch the player
 * profile in memory. The full-screen choice takes another path: static methods read and write it
 * in the key-value store and need no instance.
 */
#include "services/config/Game_Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/App.h"

namespace {
// The path goes to Resources without an extension; the file name below appears only in log and
// error texts.
constexpr const char* SETTINGS_PATH = "settings";
constexpr const char* SETTINGS_FILE = "settings.json";
constexpr const char* FULLSCREEN_KEY = "Fullscreen";

// Public pools that hand out nearby servers; any reachable SNTP servers would do.
const std::vector<std::string>& Default_Time_Servers() {
  static const std::vector<std::string> servers = {"0.pool.ntp.org",
                                                   "1.pool.ntp.org",
                                                   "2.pool.ntp.org",
                                                   "3.pool.ntp.org",
                                                   "0.asia.pool.ntp.org",
                                                   "0.europe.pool.ntp.org",
                                                   "0.north-america.pool.ntp.org"};
  return servers;
}

// The result is a view into the caller's text, so it must not outlive that text. Blank text
// returns early because substr would throw on a start of npos.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

// Only the exact text "1" means full screen; any other stored text counts as a window.
bool Game_Settings::Stored_Fullscreen() { return Key_Value_Store::Ins().Get_String(FULLSCREEN_KEY) == "1"; }

bool Game_Settings::Store_Fullscreen(bool fullscreen) {
  return Key_Value_Store::Ins().Set_String(FULLSCREEN_KEY, fullscreen ? "1" : "0");
}

// The listener captures nothing and calls a static method, so it does not depend on a
// Game_Settings instance.
void Game_Settings::Keep_Fullscreen_Choice() {
  App::Ins().Set_Fullscreen_Listener([](bool fullscreen) {
    if (!Store_Fullscreen(fullscreen))
      Log::Error("the full-screen choice was not kept: " + Key_Value_Store::Ins().write_error());
  });
}

Game_Settings& Game_Settings::Ins() {
  if (!instance) instance = std::make_unique<Game_Settings>();
  return *instance;
}

// The order decides who wins: the environment is read last and so overrides the file. Starting
// from the default servers also keeps the list from ever being empty, since Set_Time_Servers
// refuses an empty one.
Game_Settings::Game_Settings() : time_servers_(Default_Time_Servers()) {
  Read_File();
  Read_Environment();
}

std::optional<Game_Settings::Time_Server> Game_Settings::Parse_Time_Server(std::string_view text) {
  text = Trim(text);
  Time_Server server;
  const size_t colon = text.find(':');
  // More than one colon is an IPv6 literal, which carries no port here.
  if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
    server.host = std::string(text);
  } else {
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "host:80x". The range is checked before the cast to 16 bits, where 65536 would wrap to 0.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
      return std::nullopt;
    }
    server.host = std::string(text.substr(0, colon));
    server.port = static_cast<uint16_t>(value);
  }
  // Reached with an empty host by blank text and by ":123".
  if (server.host.empty()) return std::nullopt;
  return server;
}

// The match is exact: capitals or surrounding spaces give nullopt.
std::optional<Game_Settings::Ad_Fill> Game_Settings::Parse_Ad_Fill(std::string_view text) {
  if (text == "always") return Ad_Fill::Always;
  if (text == "never") return Ad_Fill::Never;
  if (text == "flaky") return Ad_Fill::Flaky;
  return std::nullopt;
}

// Replaces the list as a whole, and only if an entry survives: {"a", "b:0"} leaves just "a", while
// {"b:0"} alone changes nothing. Entries are kept as trimmed text, not in parsed form, and
// duplicates stay.
bool Game_Settings::Set_Time_Servers(const std::vector<std::string>& entries, const std::string& source) {
  std::vector<std::string> valid;
  for (const std::string& entry : entries) {
    if (Parse_Time_Server(entry)) {
      valid.emplace_back(Trim(entry));
    } else {
      Log::Error(source + ": time server \"" + entry + "\" is not host or host:port; skipped");
    }
  }
  if (valid.empty()) {
    Log::Error(source + ": no usable time server; the list stays as it was");
    return false;
  }
  time_servers_ = std::move(valid);
  return true;
}

void Game_Settings::Read_File() {
  const std::optional<std::string> text = Resources::Ins().Load_Text(SETTINGS_PATH);
  if (!text) return;  // Resources has logged where it looked
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string(SETTINGS_FILE) + ": not valid JSON (" + e.what() + "); defaults kept");
    return;
  }
  // Needed for the message: find on a JSON array simply returns end(), so without this check the
  // wrong shape would pass unnoticed.
  if (!json.is_object()) {
    Log::Error(std::string(SETTINGS_FILE) + ": not a JSON object; defaults kept");
    return;
  }
  const auto complain = [](const char* key, const char* expected) {
    Log::Error(std::string(SETTINGS_FILE) + ": \"" + key + "\" must be " + expected + "; default kept");
  };
  if (const auto servers = json.find("time_servers"); servers != json.end()) {
    std::vector<std::string> entries;
    // One element that is not a string rejects the whole list, whereas a malformed string is
    // skipped on its own. An empty array passes all_of and is turned down by Set_Time_Servers.
    const bool strings = servers->is_array() && std::all_of(servers->begin(), servers->end(),
                                                            [](const nlohmann::json& e) { return e.is_string(); });
    if (strings) {
      for (const nlohmann::json& entry : *servers) entries.push_back(entry.get<std::string>());
      Set_Time_Servers(entries, SETTINGS_FILE);
    } else {
      complain("time_servers", "a list of host or host:port texts");
    }
  }
  if (const auto fill = json.find("ad_fill"); fill != json.end()) {
    const std::optional<Ad_Fill> parsed = fill->is_string() ? Parse_Ad_Fill(fill->get<std::string>()) : std::nullopt;
    if (parsed) ad_fill_ = *parsed;
    else complain("ad_fill", "\"always\", \"never\" or \"flaky\"");
  }
  if (const auto probability = json.find("ad_fill_probability"); probability != json.end()) {
    // The type is tested first because get<double> throws on a text.
    const bool ok = probability->is_number() && probability->get<double>() >= 0.0 && probability->get<double>() <= 1.0;
    if (ok) ad_fill_probability_ = probability->get<float>();
    else complain("ad_fill_probability", "a number from 0 to 1");
  }
  if (const auto autoplay = json.find("autoplay"); autoplay != json.end()) Read_Autoplay(*autoplay);
  if (const auto placement = json.find("ad_placement"); placement != json.end()) {
    const bool ok = placement->is_string() && !placement->get<std::string>().empty();
    if (ok) ad_placement_ = placement->get<std::string>();
    else complain("ad_placement", "a non-empty text");
  }
}

// Fills a local map and replaces both members together at the end, so profile_ always names a key
// of profiles_; autoplay() relies on that, as at() throws for an unknown name.
void Game_Settings::Read_Autoplay(const nlohmann::json& autoplay) {
  const auto complain = [](const std::string& key, const char* expected) {
    Log::Error(std::string(SETTINGS_FILE) + ": \"" + key + "\" must be " + expected + "; default kept");
  };
  const auto profiles = autoplay.is_object() ? autoplay.find("profiles") : autoplay.end();
  if (!autoplay.is_object() || profiles == autoplay.end() || !profiles->is_object() || profiles->empty()) {
    complain("autoplay", "an object with \"profiles\" by name and the \"profile\" in use");
    return;
  }
  std::map<std::string, Autoplay> read;
  for (const auto& entry : profiles->items()) {
    const std::string& name = entry.key();
    const nlohmann::json& fields = entry.value();  // a plain name: the lambda below captures it
    // This creates the entry with the struct's defaults before its fields are checked, so a
    // profile that is not an object still exists and can be chosen.
    Autoplay& p = read[name];
    const std::string where = "autoplay.profiles." + name;
    if (!fields.is_object()) {
      complain(where, "an object");
      continue;
    }
    // A missing field keeps its default silently; a bad one is logged too. The limits are
    // inclusive: taps_per_second of 0.1 is taken, while 0 is below the minimum and leaves 5.
    const auto number = [&](const char* key, float& out, float min, float max) {
      const auto value = fields.find(key);
      if (value == fields.end()) return;
      if (value->is_number() && value->get<float>() >= min && value->get<float>() <= max) out = value->get<float>();
      else complain(where + "." + key, "a number in its range");
    };
    number("reaction_time", p.reaction_time, 0.0f, 5.0f);
    number("taps_per_second", p.taps_per_second, 0.1f, 60.0f);
    number("aim_error", p.aim_error, 0.0f, 200.0f);
  }
  // The map is sorted, so the fallback is the first name in order, not in the file: "pro" followed
  // by "casual" gives "casual". The map cannot be empty here, as empty profiles were turned away
  // above.
  std::string chosen = read.begin()->first;
  if (const auto profile = autoplay.find("profile"); profile != autoplay.end()) {
    if (profile->is_string() && read.count(profile->get<std::string>())) chosen = profile->get<std::string>();
    else complain("autoplay.profile", "the name of one of its profiles");
  }
  profiles_ = std::move(read);
  profile_ = chosen;
}

std::vector<std::string> Game_Settings::autoplay_profiles() const {
  std::vector<std::string> names;
  for (const auto& [name, profile] : profiles_) names.push_back(name);
  return names;
}

// An unknown name leaves the current profile in use. With profiles casual and pro, asking for "x"
// gives: no player profile "x" in settings.json (it has casual pro).
bool Game_Settings::Choose_Autoplay_Profile(const std::string& name, std::string& error) {
  if (profiles_.count(name)) {
    profile_ = name;
    return true;
  }
  error = "no player profile \"" + name + "\" in " + SETTINGS_FILE + " (it has";
  for (const std::string& known : autoplay_profiles()) error += " " + known;
  error += ")";
  return false;
}

void Game_Settings::Read_Environment() {
  const char* list = std::getenv("BUZZOFF_TIME_SERVERS");
  if (!list || !*list) return;
  std::vector<std::string> entries;
  std::string_view rest = list;
  // Blank pieces are dropped, so "a,,b:99" yields "a" and "b:99". On the last piece comma is npos,
  // and substr then takes all that remains before the loop ends.
  for (;;) {
    const size_t comma = rest.find(',');
    if (!Trim(rest.substr(0, comma)).empty()) entries.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  Set_Time_Servers(entries, "BUZZOFF_TIME_SERVERS");
}
