// A backend of the dialogs, in a folder of the framework, on the services below it.
#include "dialog/Backend.h"
#include "host/HostApi.h"
#include "platform/NumberFormat.h"
