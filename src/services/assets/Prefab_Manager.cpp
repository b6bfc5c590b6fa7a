#include "services/assets/Prefab_Manager.h"

#include "engine/core/Log.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"

Prefab_Manager* Prefab_Manager::Ins() {
  if (instance) return instance;
  auto* made = Screen_Manager::Ins().Persistent_Root()->Add_Component<Prefab_Manager>();
  // Inside a layout build Awake waits for the builder, which does not know this component.
  Component_Runner::Call_Awake(made);
  return instance;
}

void Prefab_Manager::Awake() {
  Claim_Instance();
  is_inited = true;
}

void Prefab_Manager::On_Destroy() { Release_Instance(); }

const Layout::Json* Prefab_Manager::get_prefab(const std::string& path) {
  if (auto it = prefabs.find(path); it != prefabs.end()) return it->second;
  std::string error;
  const Layout::Json* json = Layout::Load_Json(path, error);
  if (!json) Log::Error("Prefab_Manager: template \"" + path + "\" did not load: " + error);
  prefabs.emplace(path, json);
  return json;
}

std::unique_ptr<Node> Prefab_Manager::get_inited_obj(const std::string& path) {
  const Layout::Json* json = get_prefab(path);
  if (!json) {
    Log::Error("Prefab_Manager: no copy of \"" + path + "\": its template did not load");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Node> copy = Layout::Build(*json, path, error);
  if (!copy) {
    // Building depends only on the data, so every later copy would fail the same way.
    Log::Error("Prefab_Manager: template \"" + path + "\" cannot be built: " + error);
    prefabs[path] = nullptr;
  }
  return copy;
}
