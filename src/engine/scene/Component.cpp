/*
 * Ties a component's lifetime to the runner's list, and turns changes of its own flag into
 * On_Enable and On_Disable calls.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Component_Runner.h"
#include "engine/scene/Node.h"

Component::Component() : creation_order_(Component_Runner::Ins().Next_Order()) {
  Component_Runner::Ins().Register(this);
}

Component::~Component() { Component_Runner::Ins().Unregister(this); }

void Component::Set_Enabled(bool enabled) {
  if (enabled_ == enabled) return;
  const bool was = Is_Active_And_Enabled();
  enabled_ = enabled;
  const bool now = Is_Active_And_Enabled();
  // On an inactive node the flag changes silently, because the effective state is false before and
  // after.
  if (was != now) {
    if (now) On_Enable();
    else On_Disable();
  }
}

bool Component::Is_Active_And_Enabled() const { return enabled_ && node_ && node_->Active_In_Hierarchy(); }
