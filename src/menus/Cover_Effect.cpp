/*
 * Runs the stored end callback at most once, clearing the field first so the callback may store
 * another.
 */
#include "menus/Cover_Effect.h"

#include "engine/scene/Component_Registry.h"

REGISTER_COMPONENT(Cover_Effect)

void Cover_Effect::Effect_End() {
  if (!end_callback) return;
  Define::CallBack cb = std::move(end_callback);
  end_callback = nullptr;
  cb();
}
