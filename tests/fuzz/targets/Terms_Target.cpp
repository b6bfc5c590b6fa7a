// The term tables (data/lang). In a table that loads, a term has a text in a language only when its
// cell is not empty; loading the same table again is refused (every key is then defined twice) and
// leaves no half of it behind.

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"

namespace {
void Run(const uint8_t* data, size_t size) {
  static const bool silent = (Log::Set_Sink([](Log::Level, std::string_view) {}), true);
  (void)silent;
  const std::string text = Fuzz_Game::Text(data, size);
  Localization& terms = Localization::Ins();
  terms.Clear();
  if (!terms.Load_Text(text, "fuzz.csv")) return;
  const std::vector<std::string> keys = terms.Keys();
  const std::vector<std::string> languages = terms.Languages();
  Fuzz_Target::Check(!languages.empty(), "a loaded table has no language");
  for (const std::string& language : languages)
    for (const std::string& key : keys) {
      std::string term;
      if (terms.Try_Get(key, language, term))
        Fuzz_Target::Check(!term.empty(), "key \"" + key + "\" reads as an empty text in " + language);
    }
  if (!keys.empty()) {
    Fuzz_Target::Check(!terms.Load_Text(text, "fuzz again.csv"), "a table loads twice");
    Fuzz_Target::Check(terms.Keys() == keys && terms.Languages() == languages, "a refused table left part of itself");
  }
  terms.Clear();
}
}  // namespace

FUZZ_TARGET("terms", Run)
