#pragma once
// What every part of the sound builder shares: the output rate and the JSON helpers that turn
// a bad definition into one clear error.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Synth {
constexpr int32_t SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;

using Json = nlohmann::ordered_json;

// A definition that cannot be built; the message names the member at fault.
struct Definition_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double Number(const Json& object, const char* key, double fallback);
std::string Text(const Json& object, const char* key, const std::string& fallback);
// "gain" as a linear factor, or "gain_db" in decibels; 1 when neither is given.
double Gain(const Json& object);
double Db_To_Gain(double db);
// Rejects a member not in `known`, so a misspelt name fails instead of being ignored.
void Check_Members(const Json& object, std::initializer_list<const char*> known, const char* what);
}  // namespace Synth
