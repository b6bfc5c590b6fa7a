// A short mutation fuzz pass over every parser of outside input: the rule tables' CSV, the rules
// text, the save text, the term tables, layouts, date texts and SNTP replies. Each mutated input must
// be accepted or refused cleanly: no crash, no sanitizer report, no exception escaping.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Date_Time.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Layout.h"
#include "rules/Csv_Data.h"
#include "rules/Csv_Error.h"
#include "rules/Csv_Reader.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/JsonHelper.h"
#include "services/NetworkTime.h"

namespace {
constexpr int ROUNDS = 2000;

// The fuzzer's own generator, so the pass is the same every run and leaves the game's seed alone.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : state_(seed * 2654435761u + 1) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }

  std::string Mutate(std::string s) {
    static const char* const TOKENS[] = {"\"", ",", "\r\n", "\r", "\n", "{", "}", "[", "]", ":", ";", "=", "-1",
                                         "1e309", "null", "true", "\"\"", "\xef\xbb\xbf", "\xff", "2147483648",
                                         "NaN", "-", "T", "Z", "+99:99", "\\u0000"};
    const int edits = 1 + static_cast<int>(Below(4));
    for (int e = 0; e < edits; ++e) {
      const size_t at = Below(s.size() + 1);
      switch (Below(5)) {
        case 0: if (!s.empty()) s[Below(s.size())] = static_cast<char>(Next()); break;
        case 1: s.insert(at, 1, static_cast<char>(Next())); break;
        case 2: s.erase(at, Below(16)); break;
        case 3: s.insert(at, TOKENS[Below(std::size(TOKENS))]); break;
        case 4: if (!s.empty()) { const size_t from = Below(s.size()); s.insert(at, s.substr(from, Below(32))); } break;
      }
    }
    return s;
  }

 private:
  uint64_t state_;
};

void Fuzz(const std::string& seed_input, uint64_t seed, const std::function<void(const std::string&)>& parse) {
  Mutator m(seed);
  const Log::Sink previous = Log::Set_Sink([](Log::Level, std::string_view) {});
  for (int i = 0; i < ROUNDS; ++i) {
    const std::string input = m.Mutate(seed_input);
    EXPECT_NO_THROW(parse(input)) << "input: " << input.substr(0, 200);
  }
  Log::Set_Sink(previous);
}

std::string Resource(const std::string& path) {
  auto text = Resources::Ins().Load_Text(path);
  return text ? *text : std::string();
}

template <class Record>
void Parse_Table(const std::string& text) {
  const auto rows = Csv_Reader::Split(text);
  if (rows.empty()) return;
  try {
    Rule::Csv_Data::init_value_index(rows[0]);
    for (size_t r = 1; r < rows.size(); ++r) Sys_Data::prase_string_to_data<Record>(rows[r]);
  } catch (const Rule::Csv_Error&) {
    // Refused: that is a clean outcome.
  }
}
}  // namespace

TEST(Fuzz_Test, Rule_Tables) {
  // Keep the tables short so each round reads a whole file.
  auto head = [](const std::string& text, int lines) {
    size_t at = 0;
    for (int i = 0; i < lines && at != std::string::npos; ++i) at = text.find('\n', at + 1);
    return at == std::string::npos ? text : text.substr(0, at + 1);
  };
  Fuzz(head(Resource("Csv/Monster"), 4), 1, Parse_Table<Rule::Monster_Data>);
  Fuzz(head(Resource("Csv/Skill"), 4), 2, Parse_Table<Rule::Skill_Data>);
  Fuzz(head(Resource("Csv/Stage"), 4), 3, Parse_Table<Rule::Stage_Data>);
}

TEST(Fuzz_Test, Rules_Text_Records) {
  const auto rules = Layout::Json::parse(Resource("Data/data"));
  // One record of each map as its own text, so a mutation lands in the fields that matter.
  uint64_t seed = 10;
  for (const char* map : {"Monster", "Skill", "Stage"}) {
    const std::string record = rules[map].begin().value().dump();
    Fuzz(record, seed++, [&](const std::string& text) {
      if (std::string(map) == "Monster") JsonHelper::DeserializeJsonToObject<Rule::Monster_Data>(text);
      else if (std::string(map) == "Skill") JsonHelper::DeserializeJsonToObject<Rule::Skill_Data>(text);
      else JsonHelper::DeserializeJsonToObject<Rule::Stage_Data>(text);
    });
  }
}

TEST(Fuzz_Test, Save_Text) {
  Game_Data fresh;
  const std::string text = JsonHelper::SerializeObject(fresh);
  // The head of the save, where the scalar fields and the first maps sit.
  Fuzz(text.substr(0, 1500), 20, [](const std::string& t) { JsonHelper::DeserializeJsonToObject<Game_Data>(t); });
  Fuzz(text, 21, [](const std::string& t) { JsonHelper::DeserializeJsonToObject<Game_Data>(t); });
}

TEST(Fuzz_Test, Term_Tables_Layouts_And_Dates) {
  Fuzz("Key,简体中文,English\nA,甲,\"a, quoted\"\nB,乙,b\n", 30,
       [](const std::string& t) { Localization::Ins().Load_Text(t, "fuzz.csv"); });
  Localization::Ins().Clear();
  Fuzz(R"({"name": "Root", "position": [1, 2], "children": [{"name": "C", "active": false, "rotation": 90}]})", 31,
       [](const std::string& t) {
         const auto json = Layout::Json::parse(t, nullptr, false);
         if (json.is_discarded()) return;
         std::string error;
         Layout::Build(json, "fuzz", error);
       });
  Fuzz("2026-12-24T18:30:00.1234567+01:00", 32, [](const std::string& t) {
    // Whatever parses must survive its own round trip.
    if (auto d = Date_Time::Parse_Iso8601(t)) {
      const auto again = Date_Time::Parse_Iso8601(d->To_Iso8601());
      ASSERT_TRUE(again.has_value()) << d->To_Iso8601();
      EXPECT_EQ(again->ticks(), d->ticks());
    }
  });
}

TEST(Fuzz_Test, Sntp_Replies) {
  std::string reply(48, '\0');
  reply[0] = 0x24;  // server, version 4
  reply[1] = 2;     // stratum
  reply[40] = static_cast<char>(0xE0);
  Fuzz(reply, 40, [](const std::string& t) {
    std::string error;
    NetworkTime::Read_Reply(std::vector<uint8_t>(t.begin(), t.end()), 0, Date_Time::Utc_Now(), error);
  });
}
