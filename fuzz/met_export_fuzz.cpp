// The export of LUMEK.MET with a record's values: the input's first part is a project text (read
// as the host hands it back, so every field can hold any value the reader accepts), its second
// part the file LUMEK.MET, written to a folder that plays the plug-in's. The first byte chooses
// the run choice. The filled template must be what the specified order gives: @RUNLUMEK@ first,
// then each parameter macro in turn over the whole current text.
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "project/ProjectData.h"
#include "run/ModelInputExport.h"
#include "simhost/SimulatedHost.h"
#include "templates/ReplaceAll.h"

namespace {

constexpr const char* Target = "met_export_fuzz";

// Kept small, so that an input that grows the text is refused quickly and alike by both.
constexpr std::size_t LengthLimit = std::size_t{1} << 22;

// The text filled by fill, or nothing where the filling was refused; a refusal must leave the
// text as it was.
template <class Fill> std::optional<std::string> Filled(const std::string& text, Fill fill) {
    std::string filled = text;
    try {
        fill(filled);
    } catch (const std::bad_alloc&) {
        if (filled != text)
            fuzz::Fail(Target, "a refused export changed the text");
        return std::nullopt;
    }
    return filled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::int32_t runChoice = data[0] % 3;
    const auto parts = fuzz::Split(data + 1, size - 1, fuzz::PartSeparator, 2);
    standin::SimulatedHost host;
    host.Install();
    CProjectData project;
    std::size_t end = 0;
    const std::string projectText = parts[0].substr(0, parts[0].find('\0'));
    project.ReadProjectText(host.Handle(), projectText.c_str(), end);

    const std::string folder = fuzz::Folder();
    fuzz::WriteFile(folder + lumek::ExportTemplateFileName, parts[1]);
    const std::string read = lumek::ReadExportTemplate(folder);
    const auto filled = Filled(read, [&](std::string& t) { lumek::FillExportTemplate(t, project, runChoice, LengthLimit); });
    const auto expected = Filled(read, [&](std::string& t) {
        lumek::ReplaceEachInTurn(t, lumek::ExportEntries(project, runChoice), LengthLimit);
    });
    if (filled != expected)
        fuzz::Fail(Target, "the filled template differs from the entries replaced in turn");
    return 0;
}
