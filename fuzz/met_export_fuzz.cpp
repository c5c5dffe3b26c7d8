// The export of LUMEK.MET with a record's values: the input's first part is a project text (read
// as the host hands it back, so every field can hold any value the reader accepts), its second
// part the file LUMEK.MET, written to a folder that plays the plug-in's. The first byte chooses
// the run choice. The filled template must be what the specified order gives: @RUNLUMEK@ first,
// then each parameter macro in turn over the whole current text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "project/ProjectData.h"
#include "run/ModelInputExport.h"
#include "simhost/SimulatedHost.h"
#include "templates/ReplaceAll.h"

namespace {

constexpr const char* Target = "met_export_fuzz";

// The sequential definition.
void FillSequentially(std::string& text, const CProjectData& project, std::int32_t runChoice) {
    lumek::ReplaceAll(text, lumek::RunMacro, runChoice == 0 ? "1" : "0");
    for (const auto& macro : lumek::ParameterMacros)
        lumek::ReplaceAll(text, macro.name, lumek::ParameterMacroValue(project, macro));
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
    std::string filled = read;
    lumek::FillExportTemplate(filled, project, runChoice);
    std::string expected = read;
    FillSequentially(expected, project, runChoice);
    if (filled != expected)
        fuzz::Fail(Target, "the filled template differs from the sequential replacement");
    return 0;
}
