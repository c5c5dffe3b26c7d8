// The record, naming a dialog above it.
#pragma once
#include "ui/Page.h"
