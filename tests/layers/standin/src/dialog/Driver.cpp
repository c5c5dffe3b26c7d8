// A dialog file that reaches into the stand-in host.
#include "dialog/Other.h"
#include "simhost/SimulatedHost.h"
