// Checks the sound builder's output the way a listener would notice faults: a missing clip, a
// clip that clips, a click at a loop seam or at the end, a vacuum hum that changes where the game
// seeks, music too short to loop, and a build that gives different bytes each time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Wav_File.h"
#include "engine/platform/Resources.h"
#include "rules/Sys_Data.h"

namespace {

// Both macros must expand to string literals, since they are joined to the path endings at compile
// time.
const std::string DEFINITIONS = BUZZOFF_SOURCE_DATA_DIR "/audio";
const std::string CLIPS = BUZZOFF_BUILD_DATA_DIR "/audio";
// The tool is looked up one directory above the built data.
const std::string TOOL = BUZZOFF_BUILD_DATA_DIR "/../audio_build";

// Every clip the game plays by name.
const std::vector<std::string> REQUIRED = {"BGM_Menu",
                                           "BGM_Battle",
                                           "BGM_Battle_Night",
                                           "Mosquito_SE_Fly",
                                           "Mosquito_SE_Stop",
                                           "Mosquito_SE_Bite",
                                           "Shield_Block",
                                           "Shield_Equip",
                                           "Mosquito_Die",
                                           "Heal",
                                           "Convert",
                                           "Spore",
                                           "Vacuum",
                                           "Vacuum_Kill",
                                           "Hit_Air",
                                           "Victory_SE",
                                           "Failure_SE",
                                           "Failure_SE_Baby",
                                           "Purchase",
                                           "Gold_Change",
                                           "Get_Gold",
                                           "Gold_Drop",
                                           "Open_Chest",
                                           "Roll",
                                           "Item_Drop",
                                           "Upgrade",
                                           "Gym_Upgrade",
                                           "Hand_Hit_1",
                                           "Hand_Hit_2",
                                           "SE_Btn",
                                           "Ad_Chest",
                                           "Gold_Coins",
                                           "SE_Swatter",
                                           "SE_Firework",
                                           "SE_Nunchucks",
                                           "SE_Chili_Oil",
                                           "SE_Vacuum_Cleaner",
                                           "SE_Scent_Bag",
                                           "SE_Dry_Ice",
                                           "SE_Gas_Tank",
                                           "SE_Closestool",
                                           "SE_Plaster",
                                           "SE_Coffee",
                                           "SE_Electric_Racket",
                                           "SE_Mosquito_Net"};
// A new track belongs in LOOPS as well: the seam and stereo checks go by that set, and this list
// only adds the minimum length.
const std::vector<std::string> MUSIC = {"BGM_Menu", "BGM_Battle", "BGM_Battle_Night"};
// Clips the game loops; every other clip plays once.
const std::set<std::string> LOOPS = {"BGM_Menu", "BGM_Battle", "BGM_Battle_Night", "Mosquito_SE_Stop"};

// -1 dBFS in 16-bit samples.
constexpr int32_t PEAK_LIMIT = 29204;

// Sorted because a directory is walked in no particular order and the callers use binary_search. A
// missing directory throws and so fails the test.
std::vector<std::string> Definition_Names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DEFINITIONS))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A clip that cannot be read comes back as a default Wav_File, so callers assert on its samples or
// length before they index into it.
Wav_File Clip(const std::string& name) {
  auto wav = Wav_File::Read(CLIPS + "/" + name + ".wav");
  return wav ? *wav : Wav_File{};
}

// Samples of the channels are interleaved: for stereo, channel 1 takes samples 1, 3, 5 and so on.
// The channel must be below wav.channels.
std::vector<int16_t> Channel(const Wav_File& wav, int32_t channel) {
  std::vector<int16_t> out;
  for (size_t i = static_cast<size_t>(channel); i < wav.samples.size(); i += static_cast<size_t>(wav.channels))
    out.push_back(wav.samples[i]);
  return out;
}

// How far sample i strays from the straight line through its two neighbours; a click or a kink
// at a seam shows up as a stray far above the clip's own.
int32_t Stray(const std::vector<int16_t>& s, size_t before, size_t at, size_t after) {
  // The result is twice the distance from the neighbours' midpoint, which avoids a division: 100,
  // 130, 100 gives 60. The three indices are passed separately so that a caller can wrap around
  // the end of a loop.
  return std::abs(2 * s[at] - s[before] - s[after]);
}

// The stray that only 1 in 100 samples of the clip exceeds.
int32_t Rare_Stray(const std::vector<int16_t>& s) {
  std::vector<int32_t> strays;
  for (size_t i = 1; i + 1 < s.size(); ++i) strays.push_back(Stray(s, i - 1, i, i + 1));
  // With 1000 strays the rank is 990, which leaves nine values above it. The clip needs at least
  // three samples, or there is no stray to pick.
  const size_t rank = strays.size() * 99 / 100;
  // Puts the value of that rank in its sorted place without sorting the rest.
  std::nth_element(strays.begin(), strays.begin() + static_cast<std::ptrdiff_t>(rank), strays.end());
  return strays[rank];
}

// Root mean square as a measure of loudness. The range must lie inside the clip and count must be
// above zero. The sum is a double because a few squares of full-scale samples already overflow 32
// bits.
double Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / count);
}

// The process id keeps test processes that run at the same time from overwriting each other's
// files.
std::string Temp_Path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("buzzoff_audio_build_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// The quotes let paths contain spaces, and the tool's error output is dropped. The result of
// std::system is a platform-specific status, so callers compare it with zero only.
int Run_Tool(const std::string& definition, const std::string& output) {
  const std::string command = "\"" + TOOL + "\" \"" + definition + "\" \"" + output + "\" 2>/dev/null";
  return std::system(command.c_str());
}

TEST(Audio_Build_Test, Every_Clip_The_Game_Names_Has_A_Definition_And_A_Built_Clip) {
  const std::vector<std::string> names = Definition_Names();
  for (const std::string& name : REQUIRED) {
    // Expectations rather than assertions, so a single run lists all the missing names.
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << "no definition for " << name;
    EXPECT_TRUE(std::filesystem::exists(CLIPS + "/" + name + ".wav")) << "not built: " << name;
  }
}

// Complements the fixed list above: a sound named only in the item table is caught here. Without
// the table the test is skipped, not failed.
TEST(Audio_Build_Test, Every_Item_Sound_Of_The_Item_Table_Has_A_Definition) {
  if (!Resources::Ins().Find("Csv/Skill", {".csv"})) GTEST_SKIP() << "no item table yet";
  Ordered_Map<Rule::Skill_Data> skills;
  Sys_Data::read_new_data("Csv/Skill", skills);
  const std::vector<std::string> names = Definition_Names();
  for (const auto& [key, skill] : skills) {
    if (skill.Sound_Effect_Name.empty()) continue;
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), skill.Sound_Effect_Name))
        << "item " << key << " plays " << skill.Sound_Effect_Name << ", which has no definition";
  }
}

// Walks the definition directory instead of REQUIRED, so a newly added definition is checked
// without touching this test.
TEST(Audio_Build_Test, Every_Clip_Is_Clean_16_Bit_Sound_Below_Minus_1_dBFS) {
  for (const std::string& name : Definition_Names()) {
    SCOPED_TRACE(name);
    const Wav_File wav = Clip(name);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_EQ(wav.sample_rate, 44100);
    // The condition covers the whole && expression: the looping clips other than Mosquito_SE_Stop
    // must be stereo, and all the rest mono.
    EXPECT_EQ(wav.channels, LOOPS.count(name) && name != "Mosquito_SE_Stop" ? 2 : 1);
    int32_t peak = 0;
    // The sample is widened to int before abs, so -32768 counts as 32768 instead of overflowing.
    for (int16_t s : wav.samples) peak = std::max<int32_t>(peak, std::abs(s));
    EXPECT_LT(peak, PEAK_LIMIT);
    // The floor is 29204 / 8 = 3650 in integer division, about 18 dB below the limit.
    EXPECT_GT(peak, PEAK_LIMIT / 8) << "too quiet to hear over the music";
    if (!LOOPS.count(name)) {
      // Looks at the last sample of each channel, because a jump from a nonzero value to silence
      // is heard as a click.
      for (int32_t c = 0; c < wav.channels; ++c)
        EXPECT_EQ(Channel(wav, c).back(), 0) << "a once clip must end in silence";
    }
  }
}

TEST(Audio_Build_Test, Loops_Are_Long_Enough_And_Their_Seam_Does_Not_Click) {
  for (const std::string& name : LOOPS) {
    SCOPED_TRACE(name);
    const Wav_File wav = Clip(name);
    // An assertion, because Rare_Stray and the seam indices below need samples to work on.
    ASSERT_GT(wav.frame_count(), 1000);
    if (std::find(MUSIC.begin(), MUSIC.end(), name) != MUSIC.end()) { EXPECT_GE(wav.length(), 30.0); }
    for (int32_t c = 0; c < wav.channels; ++c) {
      const std::vector<int16_t> s = Channel(wav, c);
      // The limit comes from the same channel, so a noisy loop is allowed a rougher seam than a
      // smooth one.
      const size_t last = s.size() - 1;
      // Across the wrap, last sample to first, the wave must bend no more than it does inside the clip.
      const int32_t limit = Rare_Stray(s);
      // The wrap touches two samples, so both are tested: in a channel of five samples, index 4
      // between 3 and 0, then index 0 between 4 and 1.
      EXPECT_LE(Stray(s, last - 1, last, 0), limit) << "channel " << c;
      EXPECT_LE(Stray(s, last, 0, 1), limit) << "channel " << c;
    }
    if (wav.channels == 1) {
      // A steady effect loop also keeps its loudness across the seam (music may rise on its downbeat).
      const std::vector<int16_t> s = Channel(wav, 0);
      // 2205 samples last 50 ms at 44100 Hz.
      const size_t window = 2205;
      const double head = Rms(s, 0, window), tail = Rms(s, s.size() - window, window);
      // Adding 1 keeps a silent window from causing a division by zero or a logarithm of zero. The
      // difference may go either way: 1000 against 1400 is about 2.9 dB and passes, 1000 against
      // 1500 is about 3.5 dB and fails.
      EXPECT_LT(std::fabs(20.0 * std::log10((head + 1.0) / (tail + 1.0))), 3.0);
    }
  }
}

// The loudness at 3 s is the reference for everything else: the hum must stay near it, and both
// ends must lie well below it.
TEST(Audio_Build_Test, Vacuum_Spins_Up_Hums_Steadily_Where_The_Game_Seeks_And_Winds_Down) {
  const Wav_File wav = Clip("Vacuum");
  // Keeps the windows below, the last of which ends at 10.75 s, inside the clip.
  ASSERT_GT(wav.length(), 12.0);
  const std::vector<int16_t> s = Channel(wav, 0);
  // Turns seconds into a sample index, dropping the fraction: 0.25 s is 11025. This holds for a
  // mono clip at 44100 Hz.
  const auto at = [](double seconds) { return static_cast<size_t>(seconds * 44100); };
  const size_t window = at(0.25);
  const double run = Rms(s, at(3.0), window);
  // Starts windows at 3.0, 3.5 and so on up to 10.5 s; one at 11.0 would end past the limit. Steps
  // of 0.5 are exact in binary, so no rounding error builds up in t.
  for (double t = 3.0; t + 0.25 <= 11.0; t += 0.5)
    EXPECT_LT(std::fabs(20.0 * std::log10(Rms(s, at(t), window) / run)), 1.5) << "hum changes at " << t << " s";
  // Half the amplitude is about 6 dB below the hum, and the quarter asked of the ending about 12
  // dB.
  EXPECT_LT(Rms(s, 0, window), run * 0.5) << "no spin-up";
  EXPECT_LT(Rms(s, s.size() - window, window), run * 0.25) << "no wind-down";
}

// Builds each clip twice in separate processes, then compares the result with the clip in the
// build tree as well, so a built clip that no longer matches its definition fails too.
TEST(Audio_Build_Test, Same_Definition_Gives_The_Same_Bytes_Every_Time) {
  // A noisy effect, a loop and a piece of music: the three ways the builder draws its samples.
  for (const std::string name : {"Mosquito_Die", "Mosquito_SE_Stop", "BGM_Battle_Night"}) {
    SCOPED_TRACE(name);
    const std::string first = Temp_Path(name + "_1.wav"), second = Temp_Path(name + "_2.wav");
    ASSERT_EQ(Run_Tool(DEFINITIONS + "/" + name + ".json", first), 0);
    ASSERT_EQ(Run_Tool(DEFINITIONS + "/" + name + ".json", second), 0);
    const auto a = Resources::Read_File(first), b = Resources::Read_File(second);
    const auto built = Resources::Read_File(CLIPS + "/" + name + ".wav");
    // The bytes are already in memory, so the files go before the assertions that could leave the
    // test early.
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    ASSERT_TRUE(a && b && built);
    EXPECT_TRUE(*a == *b);
    EXPECT_TRUE(*a == *built);
  }
}

// Each case must give a failing exit status and also leave no output file behind. The label in why
// only names the case in a failure message.
TEST(Audio_Build_Test, A_Bad_Definition_Fails_And_Writes_No_Clip) {
  const struct {
    const char* why;
    const char* text;
  } cases[] = {
      {"not JSON", "{ \"length\": "},
      {"misspelt member", R"({"length": 1, "layers": [{"wave": "sine", "freq": 440, "frequency": 3}]})"},
      {"tone without pitch", R"({"length": 1, "layers": [{"wave": "saw"}]})"},
      {"bar of five beats",
       R"({"music": {"instruments": {"i": {"layers": [{}]}}, "tracks": [{"instrument": "i", "notes": "C4:1 D4 E4 F4 G4 |"}]}})"},
      {"peak above -1 dBFS", R"({"peak_db": 0, "length": 1, "layers": [{"wave": "noise"}]})"},
  };
  const std::string definition = Temp_Path("bad.json"), output = Temp_Path("bad.wav");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    {
      // Mode "w" empties the file, so the cases can share one path without text left over from the
      // case before.
      std::FILE* file = std::fopen(definition.c_str(), "w");
      ASSERT_NE(file, nullptr);
      std::fputs(c.text, file);
      // Closing flushes the text to disk before the tool, a separate process, opens it.
      std::fclose(file);
    }
    EXPECT_NE(Run_Tool(definition, output), 0);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  std::filesystem::remove(definition);
}

}  // namespace
