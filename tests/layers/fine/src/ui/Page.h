// A page that uses the record and the dialogs below it, and the boundary.
#pragma once
#include "dialog/Dialog.h"
#include "host/HostApi.h"
#include "project/Record.h"
#include "ui/Other.h"
