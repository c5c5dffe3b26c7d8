// The whole dialog framework in one include.
#pragma once

#include "platform/dialog/Control.h"
#include "platform/dialog/DataExchange.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/FieldText.h"
#include "platform/dialog/ListView.h"
#include "platform/dialog/MessageBox.h"
#include "platform/dialog/PropertySheet.h"
#include "platform/dialog/Window.h"
