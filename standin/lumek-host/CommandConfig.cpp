// lumek-host config CONFIGURATION: what a new project of that configuration would get, computed
// with the plug-in's own code: the substitution list, the default values and the layer template
// after substitution. LUMEK.INI, LUMEK.VAL and LUMEK.LAY are read from the folder that plays the
// plug-in's directory (--folder), or from the plug-in's own folder, when they exist there.
//
//   config General
//   config AREAL|CROSS_SECTIONAL SATURATED|SAT_UNSAT SOLUTE-VAR|SOLUTE-CONST|ENERGY
//          USER_SPEC|CYLINDRICAL FISHNET_MESH|IRREGULAR_MESH      (in any order)
#include <cstdio>
#include <filesystem>

#include "Session.h"
#include "platform/ModulePath.h"
#include "platform/NumberFormat.h"
#include "project/ProjectData.h"
#include "templates/BuiltInTexts.h"
#include "templates/DefaultValues.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace standin {
namespace {

// Sets the configuration field that name selects; false when name is no section of a choice or
// its choice was already given.
bool SetChoice(CProjectData& project, const std::string& name, bool (&given)[5]) {
    const auto& choices = lumek::SpecificSectionChoices();
    std::int32_t* const fields[] = {&project.Orientation, &project.FlowConditions, &project.TransportConditions,
                                    &project.ModelThickness, &project.MeshDesign};
    for (std::size_t i = 0; i < choices.size(); ++i)
        for (std::size_t value = 0; value < choices[i].size(); ++value)
            if (choices[i][value] == name && !given[i]) {
                *fields[i] = static_cast<std::int32_t>(value);
                given[i] = true;
                return true;
            }
    return false;
}

bool ParseConfiguration(const std::vector<std::string>& args, CProjectData& project) {
    if (args.size() == 1 && (args[0] == "General" || args[0] == "GENERAL")) {
        project.ProjectType = 1;
        return true;
    }
    if (args.size() != 5)
        return false;
    project.ProjectType = 0;
    bool given[5] = {};
    for (const auto& arg : args)
        if (!SetChoice(project, arg, given))
            return false;
    return true;
}

std::string DefaultValuesText(const CProjectData& project) {
    std::string out;
    for (std::size_t i = 0; i < lumek::ValueKeyCount; ++i) {
        const auto& entry = lumek::ValueKeys[i];
        const std::string key = entry.key;
        out += key.substr(1, key.size() - 2) + " = ";
        if (entry.integer)
            lumek::AppendInteger(out, project.*entry.integer);
        else if (entry.real)
            lumek::AppendGeneral(out, project.*entry.real, 15);
        else
            out += "\"" + project.*entry.text + "\"";
        out += '\n';
    }
    return out;
}

int Config(Session& session, const std::vector<std::string>& args) {
    CProjectData project;
    if (!ParseConfiguration(args, project)) {
        std::fputs("usage: config General | config AREAL|CROSS_SECTIONAL SATURATED|SAT_UNSAT "
                   "SOLUTE-VAR|SOLUTE-CONST|ENERGY USER_SPEC|CYLINDRICAL FISHNET_MESH|IRREGULAR_MESH\n",
                   stderr);
        return 2;
    }
    // The directory the plug-in itself would read from: the folder it was loaded from.
    const std::string directory =
        session.pluginFolder.empty()
            ? lumek::DirectoryWithSeparator(session.plugin->Path())
            : (std::filesystem::absolute(session.pluginFolder) / "").string();

    lumek::LoadDefaultValues(project, directory);
    std::string layers;
    const bool layerFile = lumek::ReadModuleFile(directory, "LUMEK.LAY", layers) != 0;
    if (!layerFile)
        layers = lumek::BuiltInLayerTemplate();
    lumek::ApplySubstitutions(layers);

    auto source = [&](const char* name) {
        std::string ignored;
        return lumek::ReadModuleFile(directory, name, ignored) ? directory + name : std::string("built-in");
    };
    std::printf("== configuration sections (%s)\n", source("LUMEK.INI").c_str());
    for (const auto& name : lumek::ConfigurationSectionNames(project))
        std::printf("[%s]\n", name.c_str());
    std::printf("== substitution list\n%s", project.SubstitutionList.c_str());
    std::printf("== default values (%s)\n%s", source("LUMEK.VAL").c_str(), DefaultValuesText(project).c_str());
    std::printf("== layer template (%s)\n%s", layerFile ? (directory + "LUMEK.LAY").c_str() : "built-in",
                layers.c_str());
    return 0;
}

const CommandRegistration registration(
    "config", "config CONFIGURATION print the substitution list, default values and layer template of a\n"
              "                       configuration: General, or AREAL|CROSS_SECTIONAL SATURATED|SAT_UNSAT\n"
              "                       SOLUTE-VAR|SOLUTE-CONST|ENERGY USER_SPEC|CYLINDRICAL FISHNET_MESH|IRREGULAR_MESH",
    Config);

} // namespace
} // namespace standin
