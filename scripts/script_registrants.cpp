// Both registrants live in this one file so that their order is fixed: the
// vehicle script first, then the detector at the head of the list, so that
// Create_Script tries "Veld_Stillmark" first. Static finalisation removes
// them in the reverse order.
#include "scripts/script_registrants.h"

ScriptRegistrant<Veld_AFK_Vehicle_Check> veld_afk_vehicle_check_registrant{"Veld_AFK_Vehicle_Check",
                                                                           ""};
ScriptRegistrant<Veld_Stillmark> veld_stillmark_registrant{"Veld_Stillmark", ""};
