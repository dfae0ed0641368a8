// Until the settings object exists, the period in force is the start value.
#include "guard/combat_time.h"

float Combat_Time_In_Force() { return 8.0f; }
