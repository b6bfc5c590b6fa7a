#pragma once
// A plain pop-up of the factory window's stack: the base shows and hides, nothing more.

#include "meta/Shop_Pop.h"

class Factory_Pop : public Shop_Pop {};
