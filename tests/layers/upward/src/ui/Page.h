// A page.
#pragma once
#include "project/Record.h"
