#include "results/PostProcessingCommand.h"

#include "results/ImportResults.h"

namespace lumek {

void LUMEK_CALL PostProcessingCommand(HostHandle host, const char* startingFile) {
    // No exception may reach the host; the import reports its failures through the host itself.
    try {
        results::ImportResults(host, startingFile, results::RunResultsDialog);
    } catch (...) {
    }
}

} // namespace lumek
