#pragma once
// Tells start-up how to create the services of this folder that it needs; main calls this once,
// before the first screen loads.

void Install_Service_Hooks();
