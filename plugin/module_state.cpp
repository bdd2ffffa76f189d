#include "plugin/module_state.h"

IdleSettings* settings = nullptr;
HookRecord* object_create_hook = nullptr;
int32_t detector_wait_time = 0;
int32_t detector_score_threshold = 0;
