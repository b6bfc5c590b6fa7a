#pragma once
// Gives tests a fresh process state: no rules, progress, settings, save manager or kept start-up
// object, no wired hooks, empty screen rectangles. Runtime services (store, resources) are the tests' own.

void Reset_For_Tests();
