/*
 * Registers the overlay component and lets a layout replace its darkness colour.
 */
#include "engine/render/Darkness_Overlay.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"

REGISTER_COMPONENT(Darkness_Overlay)

void Darkness_Overlay::Load_Fields(Layout_Reader& reader) { color = reader.Color_Value("color", color); }
