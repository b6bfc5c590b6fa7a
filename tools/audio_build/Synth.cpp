/*
 * Reads optional members with a fallback and turns a wrong type or an unknown name into a
 * Definition_Error.
 */
#include "Synth.h"

#include <cmath>

namespace Synth {
// Only an absent key gives the fallback; a key that is present but null is not a number and
// throws.
double Number(const Json& object, const char* key, double fallback) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (!found->is_number()) throw Definition_Error(std::string("\"") + key + "\" must be a number");
  return found->get<double>();
}

std::string Text(const Json& object, const char* key, const std::string& fallback) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (!found->is_string()) throw Definition_Error(std::string("\"") + key + "\" must be a string");
  return found->get<std::string>();
}

double Db_To_Gain(double db) { return std::pow(10.0, db / 20.0); }

double Gain(const Json& object) {
  // "gain_db" wins when both are given; -6 gives 10^(-0.3), about 0.5.
  if (object.contains("gain_db")) return Db_To_Gain(Number(object, "gain_db", 0.0));
  return Number(object, "gain", 1.0);
}

void Check_Members(const Json& object, std::initializer_list<const char*> known, const char* what) {
  if (!object.is_object()) throw Definition_Error(std::string(what) + " must be an object");
  // Stops at the first unknown member, so one error is reported at a time.
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* name : known) found = found || key == name;
    if (!found) throw Definition_Error(std::string("unknown member \"") + key + "\" in " + what);
  }
}
}  // namespace Synth
