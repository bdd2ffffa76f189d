#include "idle/activity_hooks.h"

// Script attachment and the purchase signal join here with the detector.
void HOST_CDECL Handle_Object_Created(void* /*data*/, HostObject /*object*/) {}

void HOST_CDECL Handle_Purchase(void* /*first*/, HostObject /*purchaser*/) {}
