#pragma once
// Gives tests a fresh process state: no rules, progress, settings, save manager, kept start-up object or
// wired hooks; the game clock, time client and game settings unset; empty screen rectangles.

void Reset_For_Tests();
