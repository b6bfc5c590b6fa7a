#include "rules/JsonHelper.h"

#include <cmath>
#include <limits>

#include "engine/core/Float_Text.h"

JsonHelper::Json JsonHelper::Float_To_Json(float value) {
  // The shortest text of the float, read as a double, is the double whose shortest text is that
  // same text: so 0.35f is written 0.35, never 0.3499999940395355.
  double widened = 0.0;
  Float_Text::Parse(Float_Text::Shortest(value), widened);
  return Json(widened);
}

std::string JsonHelper::Dump(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void JsonHelper::Fail(const std::string& path, const char* expected) {
  throw Read_Error((path.empty() ? std::string("the text") : path) + " is not " + expected);
}

int32_t JsonHelper::Read_Int(const Json& json, const std::string& path) {
  if (json.is_number_unsigned()) {
    const uint64_t u = json.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail(path, "a 32-bit integer");
    return static_cast<int32_t>(u);
  }
  if (!json.is_number_integer()) Fail(path, "an integer");
  const int64_t i = json.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    Fail(path, "a 32-bit integer");
  return static_cast<int32_t>(i);
}

float JsonHelper::Read_Float(const Json& json, const std::string& path) {
  const double d = json.get<double>();
  // Texts up to half a step above the largest float round to it, as the largest float's own text does.
  const double largest = std::numeric_limits<float>::max();
  if (!(std::abs(d) < largest + std::ldexp(1.0, 103))) Fail(path, "a number in float range");
  return std::abs(d) > largest ? static_cast<float>(std::copysign(largest, d)) : static_cast<float>(d);
}

std::string JsonHelper::Member_Path(const std::string& path, const std::string& member) {
  return path.empty() ? member : path + "." + member;
}

std::optional<JsonHelper::Json> JsonHelper::Parse(const std::string& text, std::string* error) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "the text is not JSON";
    return std::nullopt;
  }
  return json;
}
