/*
 * Reads one sound group from a layout; Audio_Manager::Read_Clip_List resolves the names and
 * reports each missing clip.
 */
#include "services/assets/SE_Collection.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(SE_Collection)

void SE_Collection::Load_Fields(Layout_Reader& reader) {
  type = static_cast<Define::SE_Type>(reader.Int("se_type", 0));
  se_list = Audio_Manager::Read_Clip_List(reader, "se_list");
}
