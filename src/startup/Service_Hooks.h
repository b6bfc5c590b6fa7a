#pragma once
// Wires start-up to what it creates and reports to but must not know: the template registry, the ad
// facade and the menus' save notice. It sits above the menus for that; main calls this once, before
// the first screen loads.

void Install_Service_Hooks();
