#include "plugin/startup.h"

// The entry-point binding and Plugin_Start join here.
void Run_Plugin_Startup() {}

void Run_Plugin_Shutdown() {}
