#pragma once
// Gives tests a fresh process state: no rule registry, progress, settings, save manager or kept
// start-up object, no wired service hooks, empty screen rectangles. The store, the resources'
// roots and the term table belong to the runtime and are set up by each test itself.

void Reset_For_Tests();
