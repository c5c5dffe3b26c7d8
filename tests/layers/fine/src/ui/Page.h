// A page that uses the record below it and the boundary.
#pragma once
#include "host/HostApi.h"
#include "project/Record.h"
#include "ui/Other.h"
