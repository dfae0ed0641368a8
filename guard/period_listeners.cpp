/*
 * The one listener set; zero-initialised, so Count starts at 0 and none is in force.
 */
#include "guard/period_listeners.h"

PeriodListeners Period_Listeners = {};
