/*
 * Turns layout JSON into a node tree in fixed phases: build the nodes and read component fields,
 * run the deferred steps that bind references, then wake the components. Parsed files sit in a
 * cache shared by all builds, and templates are read from it while a build runs. Where the build
 * can go on after a fault it does, so one attempt can report several. A single recorded fault is
 * enough to discard the whole tree before anything wakes.
 */
#include "engine/scene/Layout.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Layout_Reader.h"

namespace {
// Holds either the parsed JSON or the reason there is none; an entry without JSON is a remembered
// failure.
struct Cache_Entry {
  std::optional<Layout::Json> json;
  std::string error;
};
// A std::map leaves its entries in place when others are added, so the pointers that Load_Json
// hands out survive the loading of further files.
std::map<std::string, Cache_Entry>& Cache() {
  static std::map<std::string, Cache_Entry> cache;
  return cache;
}

// The deepest real screen nests about a dozen nodes. Each level costs stack frames while the tree is
// built, awoken and destroyed, so a runaway file must be refused long before the stack runs out, also
// under the sanitizers, whose frames are several times larger.
constexpr int MAX_NODE_DEPTH = 256;

// Build_Node_Here reports a key that is not in this list, so a new node field has to be added here
// as well as read.
const char* const NODE_KEYS[] = {"name",  "active",     "layer",    "position", "rotation",
                                 "scale", "components", "children", "template", "overrides"};

// The node at `path` (names joined by '/', "." the root itself) of a layout's JSON, or nullptr.
Layout::Json* Find_Json_Node(Layout::Json& root, const std::string& path) {
  if (path == ".") return &root;
  Layout::Json* node = &root;
  size_t begin = 0;
  while (begin <= path.size()) {
    // Without a further slash, find gives npos and min turns it into the end of the path. For
    // "a/b" the names are cut at 0 to 1 and 2 to 3; begin then becomes 4, past the size of 3, and
    // the loop ends.
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, end - begin);
    if (!node->contains("children") || !(*node)["children"].is_array()) return nullptr;
    Layout::Json* next = nullptr;
    for (Layout::Json& child : (*node)["children"])
      if (child.is_object() && child.contains("name") && child["name"] == name) {
        next = &child;
        break;
      }
    if (!next) return nullptr;
    node = next;
    begin = end + 1;
  }
  return node;
}

// The first component of `type` in a node's JSON, or nullptr.
Layout::Json* Find_Json_Component(Layout::Json& node, const std::string& type) {
  if (!node.contains("components") || !node["components"].is_array()) return nullptr;
  for (Layout::Json& component : node["components"])
    if (component.is_object() && component.contains("type") && component["type"] == type) return &component;
  return nullptr;
}

// Serves a single build. The deferred steps refer back to the readers, and the readers to the
// JSON, so all of these must live until the last step has run.
class Builder {
 public:
  explicit Builder(std::string source) : source_(std::move(source)) {}

  std::unique_ptr<Node> Build_Root(const Layout::Json& json) {
    std::unique_ptr<Node> root = Build_Node(json, nullptr, source_);
    if (!root || !errors_.empty()) return Fail_Result(std::move(root));
    // The whole tree stands by now, so a reference may name a node that comes later in the file
    // than the component holding it.
    for (auto& step : deferred_) step();
    // Checked a second time because a reference that does not resolve, or a node lacking the
    // wanted component, only shows while the steps run.
    if (!errors_.empty()) return Fail_Result(std::move(root));
    // Every reference is bound before the first Awake, so an Awake may follow its references to
    // components that have not woken yet.
    for (Component* c : made_) Component_Runner::Call_Awake(c);
    return root;
  }

  std::string Error_Text() const {
    std::string text;
    for (const auto& e : errors_) text += (text.empty() ? "" : "\n") + e;
    return text;
  }

 private:
  std::unique_ptr<Node> Fail_Result(std::unique_ptr<Node> partial) {
    partial.reset();  // never awoken, so no component acts on a half-built tree
    return nullptr;
  }

  void Error(const std::string& where, const std::string& message) { errors_.push_back(where + ": " + message); }

  // `context_root` is the node that paths inside this file or template are relative to.
  std::unique_ptr<Node> Build_Node(const Layout::Json& json, Node* context_root, const std::string& where) {
    if (node_depth_ >= MAX_NODE_DEPTH) {
      // The file alone: the path of node names down there would be as long as the nesting.
      Error(where.substr(0, where.find(": ")), "nodes nest deeper than " + std::to_string(MAX_NODE_DEPTH) + " levels");
      return nullptr;
    }
    // The count is put back after each node, so siblings do not add up. A template instance takes
    // two levels, one for its own entry and one for the template's root, though only one node
    // comes of it.
    ++node_depth_;
    std::unique_ptr<Node> node = Build_Node_Here(json, context_root, where);
    --node_depth_;
    return node;
  }

  // A template instance gets no wrapper node: the template's root becomes the instance, and the
  // instance's own name, active, layer and transform are read over it. Returns nullptr when no
  // node can be made; lesser faults are recorded and the building goes on.
  std::unique_ptr<Node> Build_Node_Here(const Layout::Json& json, Node* context_root, const std::string& where) {
    if (!json.is_object()) {
      Error(where, "a node must be a JSON object");
      return nullptr;
    }
    for (const auto& [key, value] : json.items()) {
      if (std::find(std::begin(NODE_KEYS), std::end(NODE_KEYS), key) == std::end(NODE_KEYS))
        Error(where, "unknown node key \"" + key + "\"");
    }
    std::unique_ptr<Node> node;
    if (json.contains("template")) {
      const std::string path = json["template"].is_string() ? json["template"].get<std::string>() : "";
      std::string err;
      const Layout::Json* tpl = Layout::Load_Json(path, err);
      if (!tpl) {
        Error(where, "template \"" + path + "\": " + err);
        return nullptr;
      }
      if (json.contains("overrides")) tpl = With_Overrides(*tpl, json["overrides"], where);
      // Allows 32 templates inside each other and refuses the 33rd, which ends a template that
      // includes itself directly or through others.
      if (++depth_ > 32) {
        Error(where, "templates nest too deep (a template includes itself?)");
        return nullptr;
      }
      // With no context root passed in, paths inside the template start at the template's own
      // root, so they do not depend on where the instance is placed.
      node = Build_Node(*tpl, nullptr, "template " + path);
      --depth_;
      if (!node) return nullptr;
      if (json.contains("components") || json.contains("children"))
        Error(where, "a template instance may only override name, active, layer, transform and component fields");
    } else {
      if (json.contains("overrides")) Error(where, "\"overrides\" belong to a template instance");
      node = std::make_unique<Node>();
    }
    Node* raw = node.get();
    // The top node of a file or template has no context root and becomes the one for everything
    // below it.
    Node* root = context_root ? context_root : raw;
    const std::string node_where = where + ": " + (json.contains("name") ? json["name"].dump() : std::string("node"));
    // For an instance this runs after the template's own values were set, so a key that the
    // instance leaves out keeps the template's value.
    Read_Node_Fields(json, *raw, node_where);

    if (!json.contains("template")) {
      if (json.contains("components")) {
        const auto& list = json["components"];
        if (!list.is_array()) Error(node_where, "\"components\" must be a list");
        else
          for (const auto& entry : list) Build_Component(entry, raw, root, node_where);
      }
      if (json.contains("children")) {
        const auto& list = json["children"];
        // A child that cannot be built has already recorded its error and is left out; its
        // siblings are still built so that their faults are reported too.
        if (!list.is_array()) Error(node_where, "\"children\" must be a list");
        else
          for (const auto& child_json : list)
            if (auto child = Build_Node(child_json, root, node_where)) raw->Add_Child(std::move(child));
      }
    }
    return node;
  }

  // A copy of a template whose component fields are replaced as an instance's "overrides" say:
  // {"path in the template": {"Component_Type": {"field": value, ...}}}, "." naming its root. The
  // instance is then built exactly as the template written out with those values would be.
  const Layout::Json* With_Overrides(const Layout::Json& tpl, const Layout::Json& overrides, const std::string& where) {
    // The cached template serves other instances as well, so the overrides go into a copy. The
    // readers keep a reference to their component's JSON, which is why the copy is owned by the
    // builder, and through a pointer, so that it stays put when the vector grows.
    patched_.push_back(std::make_unique<Layout::Json>(tpl));
    Layout::Json& copy = *patched_.back();
    if (!overrides.is_object()) {
      Error(where, "\"overrides\" must map paths in the template to components");
      return &copy;
    }
    for (const auto& [path, by_type] : overrides.items()) {
      // The search goes through the template's JSON as written. Nodes that come from another
      // template nested inside it are not in there, so a path to one of them is reported as
      // missing.
      Layout::Json* target = Find_Json_Node(copy, path);
      if (!target) {
        Error(where, "overrides: the template has no node at \"" + path + "\"");
        continue;
      }
      if (!by_type.is_object()) {
        Error(where, "overrides: \"" + path + "\" must map component types to fields");
        continue;
      }
      for (const auto& [type, fields] : by_type.items()) {
        Layout::Json* component = Find_Json_Component(*target, type);
        if (!component) {
          Error(where, "overrides: \"" + path + "\" has no component \"" + type + "\"");
          continue;
        }
        if (!fields.is_object()) {
          Error(where, "overrides: \"" + path + "\" " + type + " must be an object of fields");
          continue;
        }
        for (const auto& [key, value] : fields.items()) {
          // A value replaces the template's as a whole, so lists and objects are not merged. A
          // field the template does not mention is added, and the component's reader judges it
          // like any other.
          if (key == "type") Error(where, "overrides: a component's \"type\" stays the template's");
          else (*component)[key] = value;
        }
      }
    }
    return &copy;
  }

  void Read_Node_Fields(const Layout::Json& json, Node& node, const std::string& where) {
    // A missing key is no fault and gives the fallback; a value of the wrong shape gives the
    // fallback too, but records an error.
    auto vec = [&](const char* key, Vec3 fallback) -> Vec3 {
      if (!json.contains(key)) return fallback;
      const auto& v = json[key];
      if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
          (v.size() == 3 && !v[2].is_number())) {
        Error(where, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
        return fallback;
      }
      // Two numbers leave the depth alone: [10, 20] over a template position of [0, 0, 5] gives
      // (10, 20, 5).
      return Vec3(v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z);
    };
    if (json.contains("name")) {
      if (json["name"].is_string()) node.Set_Name(json["name"].get<std::string>());
      else Error(where, "\"name\" must be a string");
    }
    if (json.contains("active")) {
      if (json["active"].is_boolean()) node.Set_Active(json["active"].get<bool>());
      else Error(where, "\"active\" must be true or false");
    }
    if (json.contains("layer")) {
      if (json["layer"].is_number_integer()) node.layer = json["layer"].get<int>();
      else Error(where, "\"layer\" must be an integer");
    }
    node.local_position = vec("position", node.local_position);
    // A plain number turns about z, so 90 becomes (0, 0, 90). A list goes by axis: [0, 90] sets x
    // and y and keeps the z there was.
    if (json.contains("rotation") && json["rotation"].is_number())
      node.local_euler = Vec3(0, 0, json["rotation"].get<float>());
    else node.local_euler = vec("rotation", node.local_euler);
    node.local_scale = vec("scale", node.local_scale);
  }

  void Build_Component(const Layout::Json& entry, Node* node, Node* root, const std::string& where) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Error(where, "a component must be an object with a \"type\"");
      return;
    }
    const std::string type = entry["type"].get<std::string>();
    std::unique_ptr<Component> component = Component_Registry::Ins().Make(type);
    if (!component) {
      Error(where, "unknown component type \"" + type + "\"");
      return;
    }
    // Attach would wake the component at once, before its fields are read, if Layout::Build had
    // not put Awake on hold.
    Component* raw = node->Attach(std::move(component));
    made_.push_back(raw);
    auto reader = std::make_unique<Layout_Reader>(
        entry, node, where + ": " + type,
        [root](const std::string& path) -> Node* {
          if (path == "." || path == "/") return root;
          return root->Find(path);
        },
        [this](std::function<void()> step) { deferred_.push_back(std::move(step)); });
    // The reader reports into the build's own list, so faults raised later by the deferred steps
    // fail the build as well.
    reader->Set_Error_Sink(&errors_);
    raw->Load_Fields(*reader);
    // Has to follow Load_Fields, since a field counts as known only once the component has asked
    // for it.
    for (const auto& key : reader->Unread_Keys()) reader->Fail("unknown field \"" + key + "\"");
    // Reference steps capture the reader and run after this method has returned, so the reader is
    // kept until the build ends.
    readers_.push_back(std::move(reader));
  }

  std::string source_;
  std::vector<std::string> errors_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::unique_ptr<Layout_Reader>> readers_;
  // Not owned, since the nodes hold them. The order is that of building: a node's own components,
  // then those of its children.
  std::vector<Component*> made_;
  std::vector<std::unique_ptr<Layout::Json>> patched_;  // templates with overrides, read until the build ends
  int depth_ = 0;                                       // templates inside templates
  int node_depth_ = 0;                                  // nodes inside nodes, templates included
};
}  // namespace

std::unique_ptr<Node> Layout::Build(const Json& layout, const std::string& source, std::string& error) {
  // The hold is a counter, so a build started from an Awake of this one can end without lifting
  // the hold here.
  Component_Runner::Ins().Begin_Deferred_Awake();
  Builder builder(source);
  std::unique_ptr<Node> root = builder.Build_Root(layout);
  Component_Runner::Ins().End_Deferred_Awake();
  error = root ? std::string() : builder.Error_Text();
  return root;
}

const Layout::Json* Layout::Load_Json(const std::string& resource_path, std::string& error) {
  auto& cache = Cache();
  auto it = cache.find(resource_path);
  if (it == cache.end()) {
    Cache_Entry entry;
    if (auto text = Resources::Ins().Load_Text(resource_path)) {
      try {
        entry.json = Json::parse(*text);
      } catch (const Json::parse_error& e) { entry.error = "malformed JSON in " + resource_path + ": " + e.what(); }
    } else {
      entry.error = "no layout resource \"" + resource_path + "\"";
    }
    it = cache.emplace(resource_path, std::move(entry)).first;
  }
  // Filled from the entry on each call, so a remembered failure gives its cause again and a
  // success clears the caller's text.
  error = it->second.error;
  return it->second.json ? &*it->second.json : nullptr;
}

// The resource path doubles as the source name, so faults in the file's own nodes begin with it.
std::unique_ptr<Node> Layout::Instantiate(const std::string& resource_path, std::string& error) {
  const Json* json = Load_Json(resource_path, error);
  if (!json) return nullptr;
  return Build(*json, resource_path, error);
}

// Ends the life of every pointer got from Load_Json, so it must not run while a build is still
// reading templates.
void Layout::Clear_Cache() { Cache().clear(); }
