/*
 * Every base show does the same thing, switching the pop-up's node on and dropping its arguments,
 * so a pop-up that needs its id or list must override that overload.
 */
#include "meta/Shop_Pop.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Shop_Pop)

void Shop_Pop::Do_Show() { node()->Set_Active(true); }
void Shop_Pop::Do_Show(int32_t) { node()->Set_Active(true); }
void Shop_Pop::Do_Show(bool) { node()->Set_Active(true); }
void Shop_Pop::Do_Show(const std::string&) { node()->Set_Active(true); }
void Shop_Pop::Do_Show(const std::string&, int32_t, int32_t, const std::vector<Rule::Skill_Data>&) {
  node()->Set_Active(true);
}
void Shop_Pop::Do_Hide() { node()->Set_Active(false); }
