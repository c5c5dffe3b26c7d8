/*
 * Opens the three files of a run and later reads their values, in two calls with the selection
 * made between them. OpenResultFiles parses the D5 file first, because the readers of its D3 and
 * D4 siblings are constructed with two facts taken from it. ReadResultData uses the readers left
 * in ResultFiles and may therefore follow only an outcome of Ready. Steps that allocate run inside
 * Succeeds, and a failure is shown to the user here, so callers just stop.
 */
#include "results/ResultFiles.h"

#include <cstring>
#include <vector>

#include "results/Allocation.h"
#include "results/ResultSelection.h"
#include "results/ResultVariables.h"

namespace lumek::results {

std::string SiblingPath(const std::string& path, char last) {
    std::string sibling = path.substr(0, PathBufferLength - 1);
    if (!sibling.empty())
        sibling.back() = last;
    return sibling;
}

namespace {

// The columns of one file that the picked variables of each period keep.
void KeptColumns(const ResultSelection& selection, ResultFile file, std::vector<std::uint32_t>& kept) {
    kept.clear();
    for (std::int32_t p = 0; p < selection.PeriodCount(); ++p) {
        // Bit v of the mask stands for row v of ResultVariables. A period with nothing picked
        // still gets its entry, 0, so that the position in kept remains the period's index.
        const std::uint32_t mask = selection.SelectedMask(p);
        std::uint32_t columns = 0;
        for (std::size_t v = 0; v < ResultVariableCount; ++v)
            if (((mask >> v) & 1u) && ResultVariables[v].file == file)
                columns |= ColumnBits(v);
        kept.push_back(columns);
    }
}

// Reads the values of one file, keeping with a selection only its picked columns. Memory running
// out anywhere in it is a failure of the file's step, as the reader's own failures are.
bool ReadFileData(ResultReader& reader, ResultFile file, const ResultSelection* selection) {
    return Succeeds([&] {
        if (selection == nullptr)
            return reader.ReadData(nullptr);
        std::vector<std::uint32_t> kept;
        KeptColumns(*selection, file, kept);
        return reader.ReadData(&kept);
    });
}

} // namespace

OpenOutcome OpenResultFiles(HostHandle host, const char* hostText, ResultFiles& files) {
    // The zeroed buffer supplies the terminator, which strncpy leaves out when the text fills all
    // 255 characters.
    char start[PathBufferLength] = {};
    if (hostText)
        std::strncpy(start, hostText, PathBufferLength - 1);
    char chosen[PathBufferLength] = {};
    if (HostChooseFile(host, "Please select D5 file:", 0, start, 0, chosen, PathBufferLength - 1, "*.D5",
                       "LUMEK D5 file (*.D5)", HostFileTypeText) == 0)
        return OpenOutcome::Cancelled;
    chosen[PathBufferLength - 1] = '\0';
    std::string d5Path;
    // Copying the path into a string can run out of memory, so it stands inside the guarded step
    // together with the parsing.
    if (!Succeeds([&] {
            d5Path = chosen;
            return files.d5.Parse(d5Path);
        })) {
        HostShowMessage(host, "Couldn't parse D5 file. Import aborted.");
        return OpenOutcome::Failed;
    }
    const bool energy = files.d5.IsEnergyRun();
    const bool head = files.d5.IsHeadBased();
    const auto openHeader = [&](std::unique_ptr<ResultReader>& reader, bool d3, char last) {
        return Succeeds([&] {
            reader = std::make_unique<ResultReader>(d3, energy, head);
            return reader->ParseHeader(SiblingPath(d5Path, last));
        });
    };
    if (!openHeader(files.d3, true, '3')) {
        HostShowMessage(host, "Couldn't parse header of D3 file.");
        return OpenOutcome::Failed;
    }
    if (!openHeader(files.d4, false, '4')) {
        HostShowMessage(host, "Couldn't parse header of D4 file.");
        return OpenOutcome::Failed;
    }
    // The selection and the layers use one period index for both readers, so it has to be valid in
    // both.
    if (files.d3->PeriodCount() != files.d4->PeriodCount()) {
        HostShowMessage(host, "Number of periods in D3 file differs from the number of periods in D4 file. "
                              "Import aborted.");
        return OpenOutcome::Failed;
    }
    return OpenOutcome::Ready;
}

bool ReadResultData(HostHandle host, ResultFiles& files, const ResultSelection* selection) {
    ResultReader& d3 = *files.d3;
    ResultReader& d4 = *files.d4;
    if (!ReadFileData(d3, ResultFile::D3, selection)) {
        HostShowMessage(host, "Couldn't parse required variables from D3 file.");
        return false;
    }
    // The D3 values go to the host on the nodes of the D5 mesh, with the D5 count as the length of
    // every value array. With a different count, values would be read beyond their arrays or left
    // out.
    if (d3.PointCount() != files.d5.NodeCount()) {
        HostShowMessage(host, "Number of nodes in D5 files differs from the number of nodes in D3 file.");
        return false;
    }
    if (!ReadFileData(d4, ResultFile::D4, selection)) {
        HostShowMessage(host, "Couldn't parse requested variables from D4 file.");
        return false;
    }
    // The D4 points bring their own count and coordinates to the host, so this check serves to
    // show that both files describe the same mesh.
    if (d4.PointCount() != files.d5.ElementCount()) {
        HostShowMessage(host, "Number of elements in D5 files differs from the number of elements in D4 file.");
        return false;
    }
    return true;
}

} // namespace lumek::results
