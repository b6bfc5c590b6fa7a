/*
 * A storage tile that hides itself when its item runs out and, on a tap, has the factory open the
 * item's details with the owning view's list for browsing.
 */
#include "meta/Skill_Element_Package.h"

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"
#include "meta/Factory_Mgr.h"
#include "meta/Storage_UI.h"

REGISTER_COMPONENT(Skill_Element_Package)

void Skill_Element_Package::Set_Skill(const std::string& id, Storage_UI* mgr) {
  Skill_Element::Set_Skill(id);
  st_mgr = mgr;
}

void Skill_Element_Package::Refresh() {
  const int32_t stock = Stock_Of(Storage_Id);
  // Storage_UI adds this flag up after each refresh to size its grid, so it has to be set for
  // hidden tiles too.
  is_active = stock > 0;
  node()->Set_Active(is_active);
  if (is_active) Show_Item(Storage_Id, false, stock);
}

void Skill_Element_Package::Click() {
  Factory_Mgr* factory = Factory_Mgr::Ins();
  if (!factory || !st_mgr) {
    Log::Error("Skill_Element_Package: the tile of \"" + Storage_Id + "\" has no factory storage to open it from");
    return;
  }
  factory->Open_Package(Storage_Id, 0, -1, st_mgr->list);
}
