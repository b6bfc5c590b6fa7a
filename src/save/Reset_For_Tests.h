#pragma once
// Gives tests a fresh process state: no rules, progress, settings, save manager, kept start-up object
// or wired hooks, the game clock unset, empty screen rectangles. Store and resources are the tests' own.

void Reset_For_Tests();
