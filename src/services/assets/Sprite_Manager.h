#pragma once
// Numbered icons cut from the atlases of "Prefabs/Collection/Icon_Collection". Lives on the persistent
// root, made on first use; each set is cut one icon per frame, all sets side by side.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"
#include "rules/Define.h"

class Sprite_Manager : public Component, public Instance_Slot<Sprite_Manager> {
 public:
  static constexpr const char* COLLECTION_PATH = "Prefabs/Collection/Icon_Collection";

  // Attaches the registry to the persistent root on first use and starts cutting at once.
  static Sprite_Manager* Ins();

  bool is_inited = false;
  // Set -> icon number -> sprite (owned by Sprite_Registry). A set fills up over the frames after start.
  std::map<Define::Icon_Type, std::map<int32_t, const Sprite*>> icon_sp_list;

  // Loads the collection and starts cutting each of its sets (the first icon of each at once).
  void read_icons();
  // Icon `icon_index` of set `icon_type`; an unknown set or a number not (yet) cut is an error
  // (logged) and gives nullptr.
  const Sprite* get_icon_sprite(Define::Icon_Type icon_type, int32_t icon_index) const;

  void Awake() override;
  void Update() override;
  void On_Destroy() override;

 private:
  struct Cut_Task {
    Define::Icon_Type type;
    const Sprite* atlas;
    Vec2 size;
    Vec2 step;  // size + space
    int32_t rows;
    int32_t columns;
    int32_t count = 0;  // the next icon's number
  };
  // Cuts the task's next icon; false when no icon is left to cut.
  bool Cut_Next(Cut_Task& task);

  std::vector<Cut_Task> tasks_;
};
