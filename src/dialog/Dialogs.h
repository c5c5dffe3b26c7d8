// The whole dialog framework in one include.
#pragma once

#include "dialog/Control.h"
#include "dialog/DataExchange.h"
#include "dialog/Dialog.h"
#include "dialog/FieldText.h"
#include "dialog/ListView.h"
#include "dialog/MessageBox.h"
#include "dialog/PropertySheet.h"
#include "dialog/Window.h"
