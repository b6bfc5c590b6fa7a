#include "services/assets/Sprite_Manager.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "services/assets/Icon_Collection.h"
#include "services/assets/Prefab_Manager.h"

namespace {
std::string Set_Name(Define::Icon_Type type) { return "icon set " + std::to_string(static_cast<int32_t>(type)); }
}  // namespace

Sprite_Manager* Sprite_Manager::Ins() {
  if (instance) return instance;
  auto* made = Screen_Manager::Ins().Persistent_Root()->Add_Component<Sprite_Manager>();
  // Inside a layout build Awake waits for the builder, which does not know this component.
  Component_Runner::Call_Awake(made);
  made->read_icons();
  return instance;
}

void Sprite_Manager::Awake() { Claim_Instance(); }

void Sprite_Manager::On_Destroy() { Release_Instance(); }

void Sprite_Manager::read_icons() {
  is_inited = true;
  std::unique_ptr<Node> collection = Prefab_Manager::Ins()->get_inited_obj(COLLECTION_PATH);
  if (!collection) return;  // logged by the template registry
  std::vector<Icon_Collection*> entries;
  collection->Get_Components_In_Children(entries, true);
  for (const Icon_Collection* entry : entries) {
    if (icon_sp_list.count(entry->type)) {
      Log::Error(std::string("Sprite_Manager: ") + COLLECTION_PATH + ": " + Set_Name(entry->type) +
                 " appears twice; the later one is ignored");
      continue;
    }
    icon_sp_list[entry->type];
    if (!entry->atlas_sprite || !entry->atlas_sprite->texture) {
      Log::Error(std::string("Sprite_Manager: ") + COLLECTION_PATH + ": " + Set_Name(entry->type) +
                 " has no atlas picture");
      continue;
    }
    const Rect& rect = entry->atlas_sprite->pixel_rect;
    Cut_Task task{entry->type,
                  entry->atlas_sprite,
                  entry->size,
                  entry->size + entry->space,
                  static_cast<int32_t>(std::lround(rect.height / entry->size.y)),
                  static_cast<int32_t>(std::lround(rect.width / entry->size.x))};
    // Like every later icon, the first one is cut right away and the task then waits for a frame.
    if (Cut_Next(task)) tasks_.push_back(task);
  }
}

void Sprite_Manager::Update() {
  std::erase_if(tasks_, [this](Cut_Task& task) { return !Cut_Next(task); });
}

bool Sprite_Manager::Cut_Next(Cut_Task& task) {
  if (task.count >= task.rows * task.columns) return false;
  const int32_t i = task.count / task.columns;
  const int32_t j = task.count % task.columns;
  // The grid is measured with y up: the icon's bottom edge lies step.y × (i + 1) below the atlas top,
  // so a gap sits above each row and right of each column. Texture rows run down, so its top edge
  // lies step.y × (i + 1) − size.y below the atlas top.
  const Rect& atlas = task.atlas->pixel_rect;
  const Rect icon(atlas.x + task.step.x * static_cast<float>(j),
                  atlas.y + task.step.y * static_cast<float>(i + 1) - task.size.y, task.size.x, task.size.y);
  if (icon.x_max() > atlas.x_max() + 0.01f || icon.y_max() > atlas.y_max() + 0.01f) {
    Log::Error("Sprite_Manager: " + Set_Name(task.type) + ": icon " + std::to_string(task.count) + " of atlas \"" +
               task.atlas->name + "\" lies outside it; the cutting stops there");
    return false;
  }
  Sprite sprite;
  sprite.name = task.atlas->name + "#" + std::to_string(task.count);
  sprite.texture = task.atlas->texture;
  sprite.pixel_rect = icon;
  sprite.pivot = {0.5f, 0.5f};
  icon_sp_list[task.type][task.count] = Sprite_Registry::Ins().Add(std::move(sprite));
  ++task.count;
  return task.count < task.rows * task.columns;
}

const Sprite* Sprite_Manager::get_icon_sprite(Define::Icon_Type icon_type, int32_t icon_index) const {
  const auto set = icon_sp_list.find(icon_type);
  if (set == icon_sp_list.end()) {
    Log::Error("Sprite_Manager: no " + Set_Name(icon_type));
    return nullptr;
  }
  const auto icon = set->second.find(icon_index);
  if (icon == set->second.end()) {
    Log::Error("Sprite_Manager: " + Set_Name(icon_type) + " has no icon " + std::to_string(icon_index) + " (it holds " +
               std::to_string(set->second.size()) + " so far)");
    return nullptr;
  }
  return icon->second;
}
