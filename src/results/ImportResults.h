// The results import, "Lumek Post Proc...": result files, selection, data layers and charts.
#pragma once

#include <functional>

#include "host/HostApi.h"

namespace lumek::results {

class ResultSelection;

// Shows the selection to the user; true on OK with the overlay flag set.
using SelectionDialog = std::function<bool(ResultSelection& selection, int& overlay)>;

// The whole command; the dialog is a parameter so that the command can run without one.
void ImportResults(HostHandle host, const char* hostText, const SelectionDialog& dialog);

// CResultsDialog, run modally.
bool RunResultsDialog(ResultSelection& selection, int& overlay);

} // namespace lumek::results
