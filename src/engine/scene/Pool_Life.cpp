/*
 * Counts an object's lives in a shared number; bound callbacks compare their copied stamp with it
 * before running.
 */
#include "engine/scene/Pool_Life.h"

#include <utility>

Pool_Life::Pool_Life() : count_(std::make_shared<Stamp>(0)) {}

Pool_Life::~Pool_Life() { Renew(); }

void Pool_Life::Renew() { ++*count_; }

std::function<void()> Pool_Life::Bind(std::function<void()> f) const {
  return [count = count_, stamp = *count_, f = std::move(f)] {
    if (*count == stamp) f();
  };
}
