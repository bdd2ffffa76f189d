#include "plugin/settings_startup.h"

// The settings loader joins here: these stay empty until IdleSettings exists.
void Start_Settings() {}

void Copy_Detector_Settings() {}

void Stop_Settings() {}
