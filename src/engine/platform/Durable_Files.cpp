#include "engine/platform/Durable_Files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/pre.js coalesces the copies: a write during one runs another after it.
void Durable_Files::Written() {
  EM_ASM({
    if (Module.buzzoffSaveWritten) Module.buzzoffSaveWritten();
  });
}
#else
void Durable_Files::Written() {}
#endif
