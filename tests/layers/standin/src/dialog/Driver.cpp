// A platform file that reaches into the stand-in host.
#include "platform/Other.h"
#include "simhost/SimulatedHost.h"
