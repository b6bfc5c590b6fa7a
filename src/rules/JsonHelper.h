#pragma once
// Reads and writes records as JSON objects by field name, in field order. Shared by the rules text
// and the save so both write floats the same way: the shortest text that reads back the same float.

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Date_Time.h"
#include "engine/core/Vec2.h"
#include "rules/Define.h"
#include "rules/Ordered_Map.h"

class JsonHelper {
 public:
  using Json = nlohmann::ordered_json;

  // A text that does not hold the requested type: the error names the member path and the problem.
  class Read_Error : public std::runtime_error {
   public:
    explicit Read_Error(const std::string& message) : std::runtime_error(message) {}
  };

  // Compact JSON text of a record, list, map or value.
  template <class T>
  static std::string SerializeObject(const T& o) {
    return Dump(To_Json(o), -1);
  }
  // nullopt when the text is not JSON or does not hold T; the reason goes to `error`.
  template <class T>
  static std::optional<T> DeserializeJsonToObject(const std::string& json, std::string* error = nullptr) {
    return Deserialize<T>(json, error);
  }
  template <class T>
  static std::optional<std::vector<T>> DeserializeJsonToList(const std::string& json, std::string* error = nullptr) {
    return Deserialize<std::vector<T>>(json, error);
  }
  template <class T>
  static std::optional<Ordered_Map<T>> DeserializeJsonToDictionary(const std::string& json,
                                                                   std::string* error = nullptr) {
    return Deserialize<Ordered_Map<T>>(json, error);
  }
  // Read with the shape of the example's type.
  template <class T>
  static std::optional<T> DeserializeAnonymousType(const std::string& json, const T& anonymousTypeObject,
                                                   std::string* error = nullptr) {
    return Deserialize<T>(json, error);
  }

  // ---- value forms ----
  static Json Float_To_Json(float value);
  // Never throws: text that is not UTF-8 is written with replacement characters.
  static std::string Dump(const Json& json, int indent);

  template <class T>
  static Json To_Json(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
      return Float_To_Json(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, std::string>) {
      return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
      return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, Date_Time>) {
      return Json(value.To_Iso8601());
    } else if constexpr (std::is_same_v<T, Vec2>) {
      Json json = Json::object();
      json["x"] = Float_To_Json(value.x);
      json["y"] = Float_To_Json(value.y);
      return json;
    } else if constexpr (Is_Vector<T>::value) {
      Json json = Json::array();
      for (const auto& element : value) json.push_back(To_Json(element));
      return json;
    } else if constexpr (Is_Ordered_Map<T>::value) {
      Json json = Json::object();
      for (const auto& [key, element] : value) json[key] = To_Json(element);
      return json;
    } else {
      Json json = Json::object();
      Field_Writer writer{json};
      T::Visit_Fields(value, writer);
      return json;
    }
  }

  // Throws Read_Error naming `path` when the JSON value does not have T's form. Members that name
  // no field are ignored; fields without a member keep their value.
  template <class T>
  static void From_Json(const Json& json, T& value, const std::string& path) {
    if constexpr (std::is_same_v<T, float>) {
      if (!json.is_number()) Fail(path, "a number");
      value = Read_Float(json, path);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) Fail(path, "true or false");
      value = json.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      value = Read_Int(json, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (json.is_null()) {
        value.clear();
      } else {
        if (!json.is_string()) Fail(path, "a string");
        value = json.get<std::string>();
      }
    } else if constexpr (std::is_enum_v<T>) {
      const int32_t number = Read_Int(json, path);
      if (number < 0 || static_cast<size_t>(number) >= Define::Member_Names<T>().size())
        Fail(path, "a member number of its enumeration");
      value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, Date_Time>) {
      if (!json.is_string()) Fail(path, "an ISO 8601 date-time string");
      const std::optional<Date_Time> parsed = Date_Time::Parse_Iso8601(json.get<std::string>());
      if (!parsed) Fail(path, "an ISO 8601 date-time string");
      value = *parsed;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      if (!json.is_object()) Fail(path, "an object with x and y");
      if (json.contains("x")) From_Json(json["x"], value.x, path + ".x");
      if (json.contains("y")) From_Json(json["y"], value.y, path + ".y");
    } else if constexpr (Is_Vector<T>::value) {
      if (!json.is_array()) Fail(path, "an array");
      value.clear();
      value.resize(json.size());
      for (size_t i = 0; i < json.size(); ++i) From_Json(json[i], value[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (Is_Ordered_Map<T>::value) {
      if (!json.is_object()) Fail(path, "an object");
      value.clear();
      for (const auto& [key, element] : json.items()) From_Json(element, value[key], Member_Path(path, key));
    } else {
      if (!json.is_object()) Fail(path, "an object");
      Field_Reader reader{json, path};
      T::Visit_Fields(value, reader);
    }
  }

 private:
  template <class T>
  struct Is_Vector : std::false_type {};
  template <class E>
  struct Is_Vector<std::vector<E>> : std::true_type {};
  template <class T>
  struct Is_Ordered_Map : std::false_type {};
  template <class E>
  struct Is_Ordered_Map<Ordered_Map<E>> : std::true_type {};

  struct Field_Writer {
    Json& json;
    template <class F>
    void operator()(const char* name, const F& field) {
      json[name] = To_Json(field);
    }
  };
  struct Field_Reader {
    const Json& json;
    const std::string& path;
    template <class F>
    void operator()(const char* name, F& field) {
      const auto it = json.find(name);
      if (it != json.end()) From_Json(*it, field, Member_Path(path, name));
    }
  };

  [[noreturn]] static void Fail(const std::string& path, const char* expected);
  static int32_t Read_Int(const Json& json, const std::string& path);
  static float Read_Float(const Json& json, const std::string& path);
  static std::string Member_Path(const std::string& path, const std::string& member);
  static std::optional<Json> Parse(const std::string& text, std::string* error);

  template <class T>
  static std::optional<T> Deserialize(const std::string& text, std::string* error) {
    const std::optional<Json> json = Parse(text, error);
    if (!json) return std::nullopt;
    try {
      T value{};
      From_Json(*json, value, "");
      return value;
    } catch (const Read_Error& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }
};
