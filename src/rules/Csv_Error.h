#pragma once
// Thrown while converting the rule tables; the registry's conversion catches it and reports the
// message, so a bad table never leaves a partial result.

#include <stdexcept>
#include <string>

namespace Rule {
class Csv_Error : public std::runtime_error {
 public:
  explicit Csv_Error(const std::string& message) : std::runtime_error(message) {}
};
}  // namespace Rule
