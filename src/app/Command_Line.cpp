/*
 * Turns the program's arguments into a filled Command_Line, or into a message saying which
 * argument was refused. Parse works in two passes: a loop reads the options one by one and checks
 * single values, then a series of checks compares options with each other, so their order on the
 * command line does not matter for those rules. The first failure ends parsing, and fields stored
 * before it stay changed, so a caller should use the result only after a true return. Usage
 * supplies the help text that main prints on request or after a refusal.
 */
#include "app/Command_Line.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
// Succeeds only if the whole string is a number: "12" passes, "12abc" does not.
template <class T>
bool Parse_Number(const std::string& text, T& out) {
  // Without this check strtod would accept an empty string: it converts nothing, leaves end on the
  // terminator and yields 0.
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = static_cast<T>(std::strtod(text.c_str(), &end));
    // strtod stops at the first character it cannot use, so "1.5s" leaves end on the 's' and
    // fails. It also accepts "inf" and "nan", which callers must exclude with their range checks.
    return end && *end == '\0';
  } else {
    // from_chars skips no leading spaces, takes no plus sign and reports overflow through ec. For
    // an unsigned type a minus sign fails too, so "--seed -1" is refused rather than wrapped
    // round.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}
}  // namespace

// Expects the arguments without the program name. Options not given keep the values already in
// out, and a repeated option overwrites its earlier value.
bool Command_Line::Parse(const std::vector<std::string>& args, Command_Line& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value, whatever it looks like: in "--seed --dev" the
    // seed's value is "--dev", which then fails as a number.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moving the shared index makes the loop step over the value. The reference a was bound
      // earlier, so later messages still name the option.
      v = args[++i];
      return true;
    };
    // An empty path would quietly fall back to a default (the player's own save) or do nothing.
    auto path = [&](std::string& v) {
      if (!value(v)) return false;
      if (v.empty()) {
        error = a + " wants a path, not an empty one";
        return false;
      }
      return true;
    };
    std::string v;
    // Plain flags take no value. Help and version are flags like the rest: parsing goes on after
    // them, and a bad argument elsewhere still makes the call fail.
    if (a == "--headless") out.headless = true;
    else if (a == "--autoplay") out.autoplay = true;
    else if (a == "--autoplay-campaign") out.autoplay_campaign = true;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--double-amount") out.double_amount = true;
    else if (a == "--double-hp") out.double_hp = true;
    else if (a == "--blind") out.blind = true;
    else if (a == "--one-blood") out.one_blood = true;
    else if (a == "--endless") out.endless = true;
    else if (a == "--dev") out.dev = true;
    else if (a == "--fps") out.show_fps = true;
    else if (a == "--help" || a == "-h") out.show_help = true;
    else if (a == "--version") out.show_version = true;
    else if (a == "--seed") {
      // Parsed into a local so that the optional is set only on success; a seed of 0 stays
      // distinct from no seed.
      uint64_t s = 0;
      if (!value(v)) return false;
      if (!Parse_Number(v, s)) {
        error = "--seed wants a whole number, not \"" + v + "\"";
        return false;
      }
      out.seed = s;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // Zero is a valid count. Negative input is refused because -1, the field's default, stands
      // for no count given.
      if (!Parse_Number(v, out.frames) || out.frames < 0) {
        error = "--frames wants a count, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--fixed-dt") {
      float dt = 0;
      if (!value(v)) return false;
      // The negated range also catches NaN, for which both comparisons are false; testing dt <= 0
      // || dt > 1 would let it through.
      if (!Parse_Number(v, dt) || !(dt > 0 && dt <= 1)) {
        error = "--fixed-dt wants seconds in (0, 1], not \"" + v + "\"";
        return false;
      }
      out.fixed_dt = dt;
    } else if (a == "--stage") {
      int n = 0;
      if (!value(v)) return false;
      if (!Parse_Number(v, n) || n < 1 || n > 45) {
        error = "--stage wants a story stage from 1 to 45, not \"" + v + "\"";
        return false;
      }
      out.stage = n;
    } else if (a == "--until-stage") {
      if (!value(v)) return false;
      if (!Parse_Number(v, out.until_stage) || out.until_stage < 1 || out.until_stage > 45) {
        error = "--until-stage wants a story stage from 1 to 45, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--hours-per-stage") {
      double hours = 0;
      if (!value(v)) return false;
      // More than a week between two battles would only skip the sign-in's days.
      if (!Parse_Number(v, hours) || !(hours > 0 && hours <= 168)) {
        error = "--hours-per-stage wants hours in (0, 168], not \"" + v + "\"";
        return false;
      }
      out.hours_per_stage = hours;
    } else if (a == "--snapshot-dir") {
      if (!path(out.snapshot_dir)) return false;
    } else if (a == "--screenshot") {
      if (!path(out.screenshot)) return false;
    } else if (a == "--summary") {
      if (!path(out.summary)) return false;
    } else if (a == "--data-dir") {
      if (!path(out.data_dir)) return false;
      // Fixed against the working folder of the start, whatever folder later code runs in.
      std::error_code ec;
      // The error_code overload reports failure through ec instead of throwing, so it becomes an
      // ordinary parse error.
      const std::filesystem::path absolute = std::filesystem::absolute(out.data_dir, ec);
      if (ec) {
        error = "--data-dir \"" + out.data_dir + "\" cannot be resolved: " + ec.message();
        return false;
      }
      // Normalising works on the text alone: from /home/u, "a/../b" becomes /home/u/b without
      // looking at the disk or following links.
      out.data_dir = absolute.lexically_normal().string();
    } else if (a == "--language") {
      // Read with value, not path, so an empty name is accepted and counts as not given. Whether
      // the language exists is checked in main, once the localization is loaded.
      if (!value(out.language)) return false;
    } else if (a == "--profile") {
      if (!value(out.profile)) return false;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      out.ad_fill = Game_Settings::Parse_Ad_Fill(v);
      if (!out.ad_fill) {
        error = "--ads wants always, never or flaky, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--clock") {
      if (!value(v)) return false;
      const std::optional<Date_Time> t = Date_Time::Parse_Iso8601(v);
      // A time that already carries a kind is refused, so marking it local below never replaces
      // one.
      if (!t || t->kind() != Date_Time::Kind::Unspecified) {
        error = "--clock wants a local date and time such as 2026-12-24T18:30:00, not \"" + v + "\"";
        return false;
      }
      out.clock = t->With_Kind(Date_Time::Kind::Local);
    } else if (a == "--window") {
      if (!value(v)) return false;
      // "800x600" splits at index 3 into "800" and "600". The npos test must come first, since
      // npos + 1 wraps to 0. "800x600x2" fails because "600x2" is not wholly a number.
      const size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !Parse_Number(v.substr(0, x), w) || !Parse_Number(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window wants WIDTHxHEIGHT in pixels, not \"" + v + "\"";
        return false;
      }
      out.window_width = w;
      out.window_height = h;
    } else {
      error = "unknown argument \"" + a + "\"";
      return false;
    }
  }
  // From here on options are checked against each other, which has to wait until the loop has seen
  // them all.
  if (out.endless && out.stage) {
    error = "--endless and --stage exclude each other";
    return false;
  }
  if (out.clock && !out.dev && !out.autoplay_campaign) {
    error = "--clock goes with --dev or --autoplay-campaign";
    return false;
  }
  // If both options were given, the message names only --hours-per-stage.
  if ((out.hours_per_stage || !out.snapshot_dir.empty()) && !out.autoplay_campaign) {
    error =
        std::string(out.hours_per_stage ? "--hours-per-stage" : "--snapshot-dir") + " goes with --autoplay-campaign";
    return false;
  }
  if (!out.summary.empty() && !out.autoplay && !out.autoplay_campaign) {
    error = "--summary goes with --autoplay or --autoplay-campaign";
    return false;
  }
  if (!out.profile.empty() && !out.autoplay && !out.autoplay_campaign) {
    error = "--profile goes with --autoplay or --autoplay-campaign";
    return false;
  }
  if (out.autoplay_campaign && (out.stage || out.endless)) {
    error = "--autoplay-campaign starts from the title, not with --stage or --endless";
    return false;
  }
  return true;
}

// The defaults and ranges here are typed by hand: 450x800 repeats the header's initialisers and
// 1-45 the limits in Parse, so change them together.
std::string Command_Line::Usage() {
  return "usage: buzzoff [options]\n"
         "  --window WxH        window size in pixels (default 450x800)\n"
         "  --fullscreen        start in fullscreen (F11 switches; the last choice is kept)\n"
         "  --language NAME     \"简体中文\" or \"English\"\n"
         "  --data-dir DIR      folder of the save store (default: the user's data folder)\n"
         "  --headless          no window, no sound, fixed frame time\n"
         "  --seed N            seed of the random source\n"
         "  --frames N          run N frames, then quit\n"
         "  --fixed-dt S        frame time in seconds (headless default 1/60)\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --autoplay          let the built-in player play\n"
         "  --summary FILE      with --autoplay: write the battle's outcome as JSON, then quit\n"
         "  --profile NAME      the built-in player's profile from the settings (casual, engaged, expert)\n"
         "  --ads FILL          video ads: always, never or flaky (default: the settings)\n"
         "  --stage N           play story stage N at once (1-45), for play-testing\n"
         "  --double-amount, --double-hp, --blind, --one-blood\n"
         "                      challenge modes of that stage\n"
         "  --endless           play endless mode at once from its first wave\n"
         "  --autoplay-campaign play the story from the title through the menus (with --until-stage N,\n"
         "                      until stage N is won or a stage is lost three times; default 1)\n"
         "  --hours-per-stage H with --autoplay-campaign: the game clock counts as network time, starts at\n"
         "                      --clock or 2026-12-01T09:00:00, and moves on H hours after each battle\n"
         "  --snapshot-dir DIR  with --autoplay-campaign: before the first battle of each stage N, the save\n"
         "                      as DIR/stage_N.db and its figures as DIR/stage_N.json\n"
         "  --dev               developer buttons on the main menu (items, stages, upgrades)\n"
         "  --fps               show the frame rate and the game clock\n"
         "  --clock TIME        with --dev or --autoplay-campaign: the game clock starts at this local time\n"
         "                      (2026-12-24T18:30:00) and counts as network time\n"
         "  --help, --version\n"
         "keys: Esc pauses or goes back, 1-4 use the item buttons\n";
}
