// lumek-host config: what a new project of that configuration would get, computed
// with the plug-in's own code: the substitution list, the default values and the layer template
// after substitution. LUMEK.INI, LUMEK.VAL and LUMEK.LAY are read from the folder that plays the
// plug-in's directory (--folder), or from the plug-in's own folder, when they exist there.
#include <cstdio>
#include <filesystem>

#include "CommandArguments.h"
#include "Session.h"
#include "pictures/TextEncoding.h"
#include "platform/ModulePath.h"
#include "platform/NumberFormat.h"
#include "project/ProjectData.h"
#include "templates/BuiltInTexts.h"
#include "templates/DefaultValues.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"

namespace standin {
namespace {

// Sets the configuration field that name selects; chosen holds the name given for each field so
// far. An empty text, or what is wrong with name.
std::string SetChoice(CProjectData& project, const std::string& name, std::string (&chosen)[5]) {
    const auto& choices = lumek::SpecificSectionChoices();
    std::int32_t* const fields[] = {&project.Orientation, &project.FlowConditions, &project.TransportConditions,
                                    &project.ModelThickness, &project.MeshDesign};
    for (std::size_t i = 0; i < choices.size(); ++i)
        for (std::size_t value = 0; value < choices[i].size(); ++value)
            if (choices[i][value] == name) {
                if (!chosen[i].empty())
                    return chosen[i] + " and " + name + " are choices of the same kind";
                *fields[i] = static_cast<std::int32_t>(value);
                chosen[i] = name;
                return {};
            }
    return "\"" + name + "\" is no configuration section";
}

// An empty text, or what is wrong with the words.
std::string ParseConfiguration(const std::vector<std::string>& args, CProjectData& project) {
    if (args.empty())
        return "the configuration is missing";
    if (args.size() == 1 && (args[0] == "General" || args[0] == "GENERAL")) {
        project.ProjectType = 1;
        return {};
    }
    project.ProjectType = 0;
    std::string chosen[5];
    for (const auto& arg : args)
        if (std::string wrong = SetChoice(project, arg, chosen); !wrong.empty())
            return wrong;
    if (args.size() != 5)
        return "a Specific configuration takes one choice of each of the five kinds, not " +
               std::to_string(args.size()) + " choice(s)";
    return {};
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
    CommandArguments arguments(args);
    std::vector<std::string> words;
    arguments.Operands(words, 0, 5, "");
    if (arguments.Ok())
        arguments.Wrong(ParseConfiguration(words, project));
    if (!arguments.Ok())
        return session.UsageError(arguments.Error());
    // The directory the plug-in itself would read from: the folder it was loaded from.
    const std::string directory =
        session.pluginFolder.empty() ? lumek::DirectoryWithSeparator(session.plugin->Path())
                                     : DisplayPath(std::filesystem::absolute(PathFromNative(session.pluginFolder)) / "");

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
    "config", "config CONFIGURATION",
    "print the substitution list, default values and layer template of a configuration",
    "  CONFIGURATION   General, or one of each kind, in any order: AREAL|CROSS_SECTIONAL\n"
    "                  SATURATED|SAT_UNSAT SOLUTE-VAR|SOLUTE-CONST|ENERGY USER_SPEC|CYLINDRICAL\n"
    "                  FISHNET_MESH|IRREGULAR_MESH\n"
    "LUMEK.INI, LUMEK.VAL and LUMEK.LAY are read from the folder of --folder, or from the plug-in's\n"
    "own folder, when they are there; else the built-in texts are used.\n",
    Config);

} // namespace
} // namespace standin
