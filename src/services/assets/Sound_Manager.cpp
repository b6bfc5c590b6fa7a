/*
 * Groups sound clips by type and name for lookup through get_se. The first Ins() call creates the
 * manager and runs Fill, which builds the collection template, copies its clip pointers into
 * se_list and drops the nodes again.
 */
#include "services/assets/Sound_Manager.h"

#include <memory>
#include <vector>

#include "engine/audio/Audio_Clip.h"
#include "engine/core/Log.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "services/assets/SE_Collection.h"

Sound_Manager& Sound_Manager::Ins() {
  if (!instance) {
    // The instance is set before Fill runs, so a failed fill is not retried: the groups stay empty
    // and lookups log an error.
    instance = Screen_Manager::Ins().Persistent_Root()->Add_Component<Sound_Manager>();
    instance->Fill();
  }
  return *instance;
}

void Sound_Manager::Fill() {
  const std::string path = Define::COLLECTION_PATH + COLLECTION;
  std::string error;
  const std::unique_ptr<Node> collection = Layout::Instantiate(path, error);
  if (!collection) {
    Log::Error("Sound_Manager: " + path + ": " + error);
    return;
  }
  std::vector<SE_Collection*> entries;
  collection->Get_Components_In_Children<SE_Collection>(entries, true);
  for (const SE_Collection* entry : entries) {
    // Entries of the same type share one group; for a repeated clip name the later entry wins.
    auto& group = se_list[entry->type];
    for (const Audio_Clip* clip : entry->se_list) group[clip->name()] = clip;
  }
  is_inited = true;
}

const Audio_Clip* Sound_Manager::get_se(Define::SE_Type se_type, const std::string& se_name) const {
  const auto group = se_list.find(se_type);
  if (group != se_list.end()) {
    const auto found = group->second.find(se_name);
    if (found != group->second.end()) return found->second;
  }
  Log::Error("Sound_Manager: no clip \"" + se_name + "\" in sound group " +
             std::to_string(static_cast<int32_t>(se_type)) + " of " + Define::COLLECTION_PATH + COLLECTION);
  return nullptr;
}

Sound_Manager::~Sound_Manager() { Release_Instance(); }
