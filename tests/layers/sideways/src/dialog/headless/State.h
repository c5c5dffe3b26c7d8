// A backend's state, naming the record beside the dialogs.
#pragma once
#include "project/Record.h"
