/*
 * Registers Event_Trigger as a component; its behaviour is inline in the class.
 */
#include "engine/ui/Event_Trigger.h"

#include "engine/scene/Component_Registry.h"

REGISTER_COMPONENT(Event_Trigger)
