#pragma once
// An item tile of the battle preparation: an equipment slot (1 to 4), tapped to take its item off, or
// a storage tile with an item's stock, tapped to put the item into the first free slot.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Text;

class Skill_Element : public Component {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* amount_txt = nullptr;
  bool Is_Equip = false;
  int32_t Equip_Id = 0;  // 1 to 4 when Is_Equip
  std::string Storage_Id;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  // Makes this tile equipment slot `id`.
  virtual void Set_Skill(int32_t id);
  // Makes this tile the storage tile of item `id`.
  virtual void Set_Skill(const std::string& id);
  virtual void Refresh();
  virtual void Click();

  // True when `id` names an item (an empty slot, "NoUse" and the bare hand are not items).
  static bool Is_Item(const std::string& id);
  static int32_t Stock_Of(const std::string& id);
  // How many of an item a battle takes along: all of it, or at most the endless limit.
  static int32_t Carried(int32_t stock);
  static bool Is_Equipped(const std::string& id);
  // Told after a tap changed the equipment, so the window that shows the slots redraws them (the
  // battle preparation, while it is up).
  static inline std::function<void()> equip_listener;

 protected:
  // Frame and icon of the item, tinted; the count as text.
  void Show_Item(const std::string& id, bool greyed, int32_t count);
};
