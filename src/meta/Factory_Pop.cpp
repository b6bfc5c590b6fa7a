/*
 * Registers the plain pop-up as a component; it adds no behaviour.
 */
#include "meta/Factory_Pop.h"

#include "engine/scene/Component_Registry.h"

REGISTER_COMPONENT(Factory_Pop)
