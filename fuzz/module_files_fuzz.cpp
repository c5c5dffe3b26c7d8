// The module files read from disk, through the plug-in's own readers, from a folder that plays the
// plug-in's: any bytes (NUL bytes, CR-LF pairs, a lone CR), no file, or a directory in a file's
// place. The first byte chooses the file and what lies at its name; the rest is its content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "project/ProjectData.h"
#include "run/ModelInputExport.h"
#include "templates/DefaultValues.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace {

constexpr const char* Target = "module_files_fuzz";
const char* const Names[] = {"LUMEK.INI", "LUMEK.VAL", "LUMEK.LAY", "LUMEK.MET"};

// The text a reader must give for a file's bytes: up to the first NUL, as the host sees a text,
// each CR-LF pair as one LF.
std::string ExpectedText(const std::string& content) {
    const std::string text = content.substr(0, content.find('\0'));
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string folder = fuzz::Folder();
    const std::string name = Names[mode & 3];
    const int place = (mode >> 2) & 3; // 0, 1: a file; 2: a directory; 3: nothing
    if (place <= 1)
        fuzz::WriteFile(folder + name, content);
    else if (place == 2)
        std::filesystem::create_directory(folder + name);

    std::string text = "unchanged";
    const int opened = lumek::ReadModuleFile(folder, name, text);
    if (place <= 1) {
        if (opened != 1)
            fuzz::Fail(Target, "a file that could not be read");
        if (text != ExpectedText(content))
            fuzz::Fail(Target, "the text is not the file's text up to its first NUL");
    } else if (opened != 0 || text != "unchanged") {
        fuzz::Fail(Target, place == 2 ? "a directory read as a file" : "a missing file read");
    }

    // The readers that take these files from the folder.
    std::string body;
    lumek::ReadConfigurationSection(folder, "LUMEK.INI", (mode & 0x10) ? "GENERAL" : "FISHNET_MESH", body);
    CProjectData project;
    lumek::LoadDefaultValues(project, folder);
    if (mode & 0x20)
        lumek::BuildSubstitutionList(project, folder);
    const std::string exportText = lumek::ReadExportTemplate(folder);
    if ((mode & 3) == 3 && place <= 1 && exportText != ExpectedText(content))
        fuzz::Fail(Target, "the export template is not LUMEK.MET's text");
    return 0;
}
