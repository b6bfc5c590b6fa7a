/*
 * Passes the coin animation's Effect_End event on to the chest pop-up; events with other names are
 * ignored.
 */
#include "meta/Gold_Coins.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "meta/Chest_Pop.h"

REGISTER_COMPONENT(Gold_Coins)

void Gold_Coins::Load_Fields(Layout_Reader& reader) { reader.Ref("chest_pop", chest_pop); }

void Gold_Coins::On_Animation_Event(const std::string& name, const std::string&) {
  if (name == "Effect_End") Effect_End();
}

void Gold_Coins::Effect_End() { chest_pop->Coin_Effect_End(); }
