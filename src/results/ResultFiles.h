// The result files of one run, as the import opens them before the selection dialog and reads
// them after it.
#pragma once

#include <memory>
#include <string>

#include "host/HostApi.h"
#include "results/D5Reader.h"
#include "results/ResultReader.h"

namespace lumek::results {

class ResultSelection;

inline constexpr std::size_t PathBufferLength = 256;

// The chosen path with its last character replaced (dam.D5 -> dam.D3), at most 255 characters.
std::string SiblingPath(const std::string& path, char last);

struct ResultFiles {
    D5Reader d5;
    std::unique_ptr<ResultReader> d3, d4;

    ResultReader& Reader(ResultFile file) { return file == ResultFile::D3 ? *d3 : *d4; }
};

enum class OpenOutcome { Cancelled, Failed, Ready };

// Asks the host for the D5 file (hostText is the dialog's starting value), parses it and the
// headers of the D3 and D4 files beside it. Failed: a message was shown.
OpenOutcome OpenResultFiles(HostHandle host, const char* hostText, ResultFiles& files);

// Reads the values of the D3 and D4 files; false when a message was shown. With a selection,
// only the picked data sets are kept.
bool ReadResultData(HostHandle host, ResultFiles& files, const ResultSelection* selection = nullptr);

} // namespace lumek::results
