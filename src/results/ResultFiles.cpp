#include "results/ResultFiles.h"

#include <cstring>
#include <vector>

#include "results/ResultSelection.h"
#include "results/ResultVariables.h"

namespace lumek::results {

std::string SiblingPath(const std::string& path, char last) {
    std::string sibling = path.substr(0, PathBufferLength - 1);
    if (!sibling.empty())
        sibling.back() = last;
    return sibling;
}

OpenOutcome OpenResultFiles(HostHandle host, const char* hostText, ResultFiles& files) {
    char start[PathBufferLength] = {};
    if (hostText)
        std::strncpy(start, hostText, PathBufferLength - 1);
    char chosen[PathBufferLength] = {};
    if (HostChooseFile(host, "Please select D5 file:", 0, start, 0, chosen, PathBufferLength - 1, "*.D5",
                       "LUMEK D5 file (*.D5)", HostFileTypeText) == 0)
        return OpenOutcome::Cancelled;
    chosen[PathBufferLength - 1] = '\0';
    const std::string d5Path = chosen;
    const std::string d3Path = SiblingPath(d5Path, '3');
    const std::string d4Path = SiblingPath(d5Path, '4');

    if (!files.d5.Parse(d5Path)) {
        HostShowMessage(host, "Couldn't parse D5 file. Import aborted.");
        return OpenOutcome::Failed;
    }
    const bool energy = files.d5.IsEnergyRun();
    const bool head = files.d5.IsHeadBased();
    files.d3 = std::make_unique<ResultReader>(true, energy, head);
    if (!files.d3->ParseHeader(d3Path)) {
        HostShowMessage(host, "Couldn't parse header of D3 file.");
        return OpenOutcome::Failed;
    }
    files.d4 = std::make_unique<ResultReader>(false, energy, head);
    if (!files.d4->ParseHeader(d4Path)) {
        HostShowMessage(host, "Couldn't parse header of D4 file.");
        return OpenOutcome::Failed;
    }
    if (files.d3->PeriodCount() != files.d4->PeriodCount()) {
        HostShowMessage(host, "Number of periods in D3 file differs from the number of periods in D4 file. "
                              "Import aborted.");
        return OpenOutcome::Failed;
    }
    return OpenOutcome::Ready;
}

bool ReadResultData(HostHandle host, ResultFiles& files, const ResultSelection* selection) {
    std::vector<std::uint32_t> keep3, keep4;
    if (selection) {
        // A picked variable keeps its columns in its file.
        for (std::int32_t p = 0; p < selection->PeriodCount(); ++p) {
            const std::uint32_t mask = selection->SelectedMask(p);
            std::uint32_t columns[ResultFileCount] = {};
            for (std::size_t v = 0; v < ResultVariableCount; ++v)
                if ((mask >> v) & 1u)
                    columns[static_cast<std::size_t>(ResultVariables[v].file)] |= ColumnBits(v);
            keep3.push_back(columns[static_cast<std::size_t>(ResultFile::D3)]);
            keep4.push_back(columns[static_cast<std::size_t>(ResultFile::D4)]);
        }
    }
    ResultReader& d3 = *files.d3;
    ResultReader& d4 = *files.d4;
    if (!d3.ReadData(selection ? &keep3 : nullptr)) {
        HostShowMessage(host, "Couldn't parse required variables from D3 file.");
        return false;
    }
    if (d3.PointCount() != files.d5.NodeCount()) {
        HostShowMessage(host, "Number of nodes in D5 files differs from the number of nodes in D3 file.");
        return false;
    }
    if (!d4.ReadData(selection ? &keep4 : nullptr)) {
        HostShowMessage(host, "Couldn't parse requested variables from D4 file.");
        return false;
    }
    if (d4.PointCount() != files.d5.ElementCount()) {
        HostShowMessage(host, "Number of elements in D5 files differs from the number of elements in D4 file.");
        return false;
    }
    return true;
}

} // namespace lumek::results
