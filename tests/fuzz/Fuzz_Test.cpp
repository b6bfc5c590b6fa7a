// The committed fuzz corpus replayed in the g++ trees: every input of tests/fuzz/corpus/<target> through
// the same target and checks that the fuzz tree's coverage-guided runs use, so a fault that only g++ or
// the debug library shows (and each input the fuzz runs kept) is caught by the ordinary test run too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "fuzz/harness/Fuzz_Target.h"

namespace {
const std::filesystem::path CORPUS = std::filesystem::path(__FILE__).parent_path() / "corpus";

std::vector<std::string> Target_Names() {
  std::vector<std::string> names;
  for (const Fuzz_Target& target : Fuzz_Target::All()) names.push_back(target.name);
  std::sort(names.begin(), names.end());
  return names;
}

class Fuzz_Corpus_Test : public ::testing::TestWithParam<std::string> {};

TEST_P(Fuzz_Corpus_Test, Every_Input_Keeps_The_Checks) {
  const auto& all = Fuzz_Target::All();
  const auto target = std::find_if(all.begin(), all.end(), [](const Fuzz_Target& t) { return t.name == GetParam(); });
  ASSERT_NE(target, all.end());
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(CORPUS / target->name))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no corpus under " << (CORPUS / target->name);

  std::string input_name;
  Fuzz_Target::Set_Failure_Handler([&](const std::string& what) { ADD_FAILURE() << input_name << ": " << what; });
  for (const std::filesystem::path& input : inputs) {
    input_name = input.filename().string();
    const std::optional<std::string> bytes = Resources::Read_File(input.string());
    ASSERT_TRUE(bytes) << input;
    target->run(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  }
  Fuzz_Target::Set_Failure_Handler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, Fuzz_Corpus_Test, ::testing::ValuesIn(Target_Names()),
                         [](const auto& info) { return info.param; });
}  // namespace
