/*
 * Runs the import as one straight sequence in which a failed or cancelled step ends the command.
 * The file headers are opened first because the selection is built from them; the dialog then
 * edits that selection, and only after it are the values read, so that a cancelled dialog costs no
 * reading of result data.
 */
#include "results/ImportResults.h"

#include <new>

#include "results/ResultFiles.h"
#include "results/ResultLayers.h"
#include "results/ResultSelection.h"

namespace lumek::results {

void ImportResults(HostHandle host, const char* hostText, const SelectionDialog& dialog) {
    // The readers close their files and free their arrays at every ending.
    ResultFiles files;
    if (OpenResultFiles(host, hostText, files) != OpenOutcome::Ready)
        return;
    ResultSelection selection;
    BuildSelection(selection, *files.d3, *files.d4, files.d5.IsEnergyRun(), files.d5.IsHeadBased());
    if (!selection.IsValid())
        return;
    int overlay = 1;
    bool chosen = false;
    try {
        chosen = dialog(selection, overlay);
    } catch (const std::bad_alloc&) {
        HostShowMessage(host, "Out of memory while showing the results dialog. Import aborted");
        return;
    }
    if (!chosen)
        return;
    if (!ReadResultData(host, files, &selection))
        return;
    ImportSelection(host, files, selection, overlay);
}

} // namespace lumek::results
