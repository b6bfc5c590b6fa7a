/*
 * Turns one component's JSON entry into typed values and queues its node references for later. The
 * typed getters go through Get, which notes the key as read and checks the value's type; a
 * mismatch records a fault and yields the default, so reading carries on and further faults can be
 * collected. References are only checked for form at this stage: the lookup runs in a callback
 * handed to defer_, so the reader and the variables being filled must still be alive when it runs.
 * Unread_Keys compares the noted keys with the entry, so it means something only after the
 * component has read its fields.
 */
#include "engine/scene/Layout_Reader.h"

#include <algorithm>

// Holds a reference to `fields`, not a copy, so the JSON must outlive the reader.
Layout_Reader::Layout_Reader(const Json& fields, Node* node, std::string where, Resolve_Fn resolve, Defer_Fn defer)
    : fields_(fields), node_(node), where_(std::move(where)), resolve_(std::move(resolve)), defer_(std::move(defer)) {
  // Counted as read from the start, or Unread_Keys would report "type" for a component that never
  // asks for it.
  read_keys_.push_back("type");
}

bool Layout_Reader::Has(const std::string& key) const { return fields_.is_object() && fields_.contains(key); }

// Returns nullptr both for an absent key and for a mistyped one, but only the second records a
// fault. An explicit null counts as present, so it fails checks such as is_number. `ok` is a plain
// function pointer, so lambdas passed here cannot capture.
const Layout_Reader::Json* Layout_Reader::Get(const std::string& key, const char* expected, bool (*ok)(const Json&)) {
  read_keys_.push_back(key);
  if (!Has(key)) return nullptr;
  const Json& v = fields_.at(key);
  if (!ok(v)) {
    Fail("field \"" + key + "\" must be " + expected);
    return nullptr;
  }
  return &v;
}

float Layout_Reader::Float(const std::string& key, float default_value) {
  const Json* v = Get(key, "a number", [](const Json& j) { return j.is_number(); });
  return v ? v->get<float>() : default_value;
}

int32_t Layout_Reader::Int(const std::string& key, int32_t default_value) {
  // The JSON library goes by how the number is written: 3 passes, 3.0 is a float and is refused.
  const Json* v = Get(key, "an integer", [](const Json& j) { return j.is_number_integer(); });
  return v ? v->get<int32_t>() : default_value;
}

bool Layout_Reader::Bool(const std::string& key, bool default_value) {
  const Json* v = Get(key, "true or false", [](const Json& j) { return j.is_boolean(); });
  return v ? v->get<bool>() : default_value;
}

std::string Layout_Reader::String(const std::string& key, const std::string& default_value) {
  const Json* v = Get(key, "a string", [](const Json& j) { return j.is_string(); });
  return v ? v->get<std::string>() : default_value;
}

namespace {
// Bounds are inclusive. all_of is true for an empty array, so with min 0 an empty list passes.
bool Is_Number_Array(const Layout_Reader::Json& j, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  return std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); });
}
}  // namespace

Vec2 Layout_Reader::Vec2_Value(const std::string& key, const Vec2& default_value) {
  const Json* v = Get(key, "[x, y]", [](const Json& j) { return Is_Number_Array(j, 2, 2); });
  return v ? Vec2((*v)[0].get<float>(), (*v)[1].get<float>()) : default_value;
}

Vec3 Layout_Reader::Vec3_Value(const std::string& key, const Vec3& default_value) {
  const Json* v = Get(key, "[x, y] or [x, y, z]", [](const Json& j) { return Is_Number_Array(j, 2, 3); });
  if (!v) return default_value;
  // A missing z becomes 0, not the default's z: [1, 2] gives (1, 2, 0).
  return Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f);
}

Color Layout_Reader::Color_Value(const std::string& key, const Color& default_value) {
  const Json* v = Get(key, "\"#rrggbb(aa)\" or [r, g, b(, a)]",
                      [](const Json& j) { return j.is_string() || Is_Number_Array(j, 3, 4); });
  if (!v) return default_value;
  if (v->is_string()) {
    // Get only proved that this is a string; whether it spells a colour is known after parsing, so
    // this fault is recorded here.
    if (auto c = Color::From_Hex(v->get<std::string>())) return *c;
    Fail("field \"" + key + "\": malformed colour \"" + v->get<std::string>() + "\"");
    return default_value;
  }
  return Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
               v->size() > 3 ? (*v)[3].get<float>() : 1.0f);
}

std::vector<std::string> Layout_Reader::Strings(const std::string& key) {
  const Json* v = Get(key, "a list of strings", [](const Json& j) {
    return j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_string(); });
  });
  return v ? v->get<std::vector<std::string>>() : std::vector<std::string>{};
}

std::vector<float> Layout_Reader::Floats(const std::string& key) {
  const Json* v = Get(key, "a list of numbers", [](const Json& j) { return Is_Number_Array(j, 0, SIZE_MAX); });
  return v ? v->get<std::vector<float>>() : std::vector<float>{};
}

const Layout_Reader::Json* Layout_Reader::Raw(const std::string& key) {
  read_keys_.push_back(key);
  return Has(key) ? &fields_.at(key) : nullptr;
}

// `out` is captured by reference and written when the deferred call runs; an absent or empty
// optional field leaves it as it was.
void Layout_Reader::Node_Ref(const std::string& key, Node*& out, bool required) {
  Defer_Ref(key, required, [&out](Node* n) { out = n; });
}

void Layout_Reader::Node_Ref_List(const std::string& key, std::vector<Node*>& out) {
  Defer_Ref_List(key, [&out](size_t, Node* n) { out.push_back(n); });
}

void Layout_Reader::Defer_Ref(const std::string& key, bool required, std::function<void(Node*)> assign) {
  const Json* v = Get(key, "a node path", [](const Json& j) { return j.is_string() || j.is_null(); });
  // An absent field, null and "" all mean no reference. Nothing is queued then, so `assign` is not
  // called.
  if (!v || v->is_null() || v->get<std::string>().empty()) {
    if (required) Fail("field \"" + key + "\" is required");
    return;
  }
  const std::string path = v->get<std::string>();
  defer_([this, key, path, assign = std::move(assign)] {
    Node* n = resolve_(path);
    // A path that was given must resolve even when the reference is optional. `assign` still runs
    // with nullptr, so the target does not keep an old value.
    if (!n) Fail("field \"" + key + "\": no node at \"" + path + "\"");
    assign(n);
  });
}

void Layout_Reader::Defer_Ref_List(const std::string& key, std::function<void(size_t, Node*)> assign) {
  const Json* v = Get(key, "a list of node paths", [](const Json& j) {
    return j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_string(); });
  });
  if (!v) return;
  const auto paths = v->get<std::vector<std::string>>();
  // One deferred call handles the whole list in order. `assign` gets nullptr for a path that
  // fails, which keeps positions aligned with the file: if the second of three paths fails, the
  // third still arrives as index 2.
  defer_([this, key, paths, assign = std::move(assign)] {
    for (size_t i = 0; i < paths.size(); ++i) {
      Node* n = resolve_(paths[i]);
      if (!n) Fail("field \"" + key + "\"[" + std::to_string(i) + "]: no node at \"" + paths[i] + "\"");
      assign(i, n);
    }
  });
}

void Layout_Reader::Fail(const std::string& message) { errors_->push_back(where_ + ": " + message); }

std::vector<std::string> Layout_Reader::Unread_Keys() const {
  std::vector<std::string> unread;
  if (!fields_.is_object()) return unread;
  // If a component reads "speed" and the file says "sped", "sped" is returned here.
  for (const auto& [k, v] : fields_.items())
    if (std::find(read_keys_.begin(), read_keys_.end(), k) == read_keys_.end()) unread.push_back(k);
  return unread;
}
