/*
 * Turns the balance tool's command line into options and stops with a message at the first
 * argument it cannot use. Parse walks the arguments, takes an option's value from the one after it
 * and passes it to the small text readers; number lists go through Parse_Numbers, which splits at
 * commas and expands ranges. Options not given keep their defaults. After a false return the
 * options may be partly changed.
 */
#include "Balance_Options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "rules/Define.h"

namespace {
constexpr size_t MOST_NUMBERS = 1000000;

// The whole text must be digits: from_chars takes no sign or leading space here, an overflow sets
// ec, and the check of the end refuses leftovers such as "7x".
bool Parse_Whole(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// strtod stops at the first character it cannot use, so "8h" leaves `end` on the h and fails. The
// comparison also refuses NaN. `out` is written even on failure.
bool Parse_Positive(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && out > 0;
}

// Keeps empty pieces so that callers can refuse them: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}
}  // namespace

// Keeps the order given and any duplicates: "1-3,2" gives 1 2 3 2. A piece is split at its first
// dash, so "1-2-3" fails on "2-3" and "-5" on the empty text before the dash.
bool Balance_Options::Parse_Numbers(const std::string& text, uint64_t max, std::vector<uint64_t>& out) {
  out.clear();
  for (const std::string& piece : Split(text, ',')) {
    const size_t dash = piece.find('-');
    uint64_t first = 0, last = 0;
    if (dash == std::string::npos) {
      if (!Parse_Whole(piece, first)) return false;
      last = first;
    } else if (!Parse_Whole(piece.substr(0, dash), first) || !Parse_Whole(piece.substr(dash + 1), last)) {
      return false;
    }
    // A plan past a million games is a typing slip, not a report.
    if (first > last || last > max || last - first >= MOST_NUMBERS - out.size()) return false;
    // The check above compares the range's length less one with the room left: 1-1000000 into an
    // empty list is 999999 against 1000000 and passes, 1-1000001 does not. Testing first > last
    // beforehand keeps the unsigned subtraction from wrapping.
    for (uint64_t n = first; n <= last; ++n) out.push_back(n);
  }
  return !out.empty();
}

bool Balance_Options::Parse(const std::vector<std::string>& args, Balance_Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Moves i past the value so that the loop does not read it as an option. `a` was bound before
    // the move and still names the option in messages.
    auto value = [&]() {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::vector<uint64_t> numbers;
    if (a == "--no-endless") {
      out.endless = false;
    } else if (a == "--out") {
      if (!value()) return false;
      out.out = v;
    } else if (a == "--profiles") {
      if (!value()) return false;
      out.profiles = Split(v, ',');
      for (const std::string& p : out.profiles) {
        if (p.empty()) {
          error = "--profiles wants names separated by commas, not \"" + v + "\"";
          return false;
        }
      }
    } else if (a == "--seeds") {
      if (!value()) return false;
      if (!Parse_Numbers(v, UINT64_MAX, numbers)) {
        error = "--seeds wants numbers and ranges such as 1-3,7, not \"" + v + "\"";
        return false;
      }
      out.seeds = numbers;
    } else if (a == "--stages") {
      if (!value()) return false;
      // Parse_Numbers checks the upper limit and succeeds only with a list that is not empty,
      // which min_element needs before it is dereferenced.
      if (!Parse_Numbers(v, Define::MAX_STAGE_ID, numbers) ||
          *std::min_element(numbers.begin(), numbers.end()) < Define::MIN_STAGE_ID) {
        error = "--stages wants story stages from 1 to 45 such as 1-5,10, not \"" + v + "\"";
        return false;
      }
      out.stages.assign(numbers.begin(), numbers.end());
    } else if (a == "--states") {
      if (!value()) return false;
      out.states.clear();
      for (const std::string& name : Split(v, ',')) {
        const auto state = Balance_Run::Parse_State(name);
        if (!state) {
          error = "--states wants new, campaign or strong separated by commas, not \"" + v + "\"";
          return false;
        }
        out.states.push_back(*state);
      }
    } else if (a == "--jobs") {
      if (!value()) return false;
      // The list reader would also accept "1-4", hence the test of the size. 0 is refused because
      // it is the default's mark for one process per core.
      if (!Parse_Numbers(v, 1024, numbers) || numbers.size() != 1 || numbers[0] == 0) {
        error = "--jobs wants a count of processes from 1 to 1024, not \"" + v + "\"";
        return false;
      }
      out.jobs = static_cast<int32_t>(numbers[0]);
    } else if (a == "--game") {
      if (!value()) return false;
      out.game = v;
    } else if (a == "--strong-save") {
      if (!value()) return false;
      out.strong_save = v;
    } else if (a == "--snapshots") {
      if (!value()) return false;
      out.snapshots = v;
    } else if (a == "--hours-per-stage") {
      if (!value()) return false;
      if (!Parse_Positive(v, out.hours_per_stage)) {
        error = "--hours-per-stage wants a number of hours above 0, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--battle-cap") {
      if (!value()) return false;
      if (!Parse_Positive(v, out.battle_cap)) {
        error = "--battle-cap wants minutes above 0, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--timeout") {
      if (!value()) return false;
      if (!Parse_Positive(v, out.timeout)) {
        error = "--timeout wants seconds above 0, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--work") {
      if (!value()) return false;
      out.work = v;
    } else {
      error = "unknown argument \"" + a + "\"";
      return false;
    }
  }
  return true;
}

// The defaults are repeated here as text, so they must change together with the initialisers in
// the header.
std::string Balance_Options::Usage() {
  return "usage: balance [options]\n"
         "Plays every chosen stage for each profile, seed and progress state with the game's built-in\n"
         "player, on every core, and writes a report with its charts beside it.\n"
         "  --out FILE            the report (default docs/balance.md); charts go beside it as\n"
         "                        NAME_win_rate_STATE.svg and NAME_battle_time_STATE.svg\n"
         "  --profiles A,B        the built-in player's profiles (default: every one of the settings)\n"
         "  --seeds LIST          seeds of each battle, such as 1-3,7 (default 1-3)\n"
         "  --stages LIST         story stages, such as 1-5,10 (default 1-45)\n"
         "  --states LIST         progress states: new, campaign, strong (default all three)\n"
         "  --no-endless          leave out endless mode (played with the strong save)\n"
         "  --jobs N              games played at once (default: the cores)\n"
         "  --game FILE           the game binary (default: buzzoff beside this tool)\n"
         "  --strong-save FILE    the strong save's tool (default: strong_save beside this tool)\n"
         "  --snapshots DIR       the campaign's saves made before, DIR/PROFILE/stage_N.db; without it\n"
         "                        the campaign player plays the story once for each profile\n"
         "  --hours-per-stage H   network hours the campaign's clock advances each stage (default 8)\n"
         "  --battle-cap M        minutes of battle after which a game is stopped and counted as not\n"
         "                        won (default 60)\n"
         "  --timeout S           wall seconds a game may take before it counts as hung (default 900)\n"
         "  --work DIR            keep every run's folder (save, summary, output) there\n";
}
