// The settings' share of the start-up and the shut-down.
#pragma once

// Creates the module's IdleSettings in a host block, stores it in settings and
// loads it from the settings file. False when the host gave no block: the
// start-up then registers nothing, since no detector could run without them.
bool Start_Settings();

// Takes the detector's copies of wait_time and score_threshold from the loaded
// settings; runs once, right after the load.
void Copy_Detector_Settings();

// Destroys the settings, if there are any, and returns their block to the host.
void Stop_Settings();
