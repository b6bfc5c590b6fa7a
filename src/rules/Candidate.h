#pragma once
// One weighted choice of a stage's spawn lists: a key and its draw weight.

#include <cstdint>
#include <string>

namespace Rule {
class Candidate {
 public:
  Candidate() = default;
  Candidate(std::string index, int32_t weight) : Index(std::move(index)), Weight(weight) {}
  // "Normal_1:10" split at ':'. Throws Csv_Error when the weight is missing or not an integer.
  Candidate(const std::string& str, char split_char);

  std::string Index;
  int32_t Weight = 0;

  bool operator==(const Candidate&) const = default;
};
}  // namespace Rule
