/*
 * Carries a project through its life for the host: creation from dialogs to layer text, later
 * editing, and deletion. Creation builds the record privately and gives it to the host only as its
 * last step; the host then passes the same pointer back for editing and release. Each callback
 * catches exceptions before they can reach the host.
 */
#include "newproject/ProjectCommands.h"

#include <memory>
#include <new>
#include <string>

#include "dialog/Control.h"
#include "project/ProjectData.h"
#include "templates/BuiltInTexts.h"
#include "templates/DefaultValues.h"
#include "templates/ModuleFile.h"
#include "templates/Substitution.h"
#include "ui/BaseDialog.h"
#include "ui/ConfigurationDialog.h"
#include "ui/ParameterSheet.h"
#include "platform/HostText.h"
#include "platform/Messages.h"

namespace lumek {
namespace {

// Clears CurrentHostHandle however the new-project command ends.
struct CurrentHostScope {
    explicit CurrentHostScope(HostHandle host) { CurrentHostHandle = host; }
    ~CurrentHostScope() { CurrentHostHandle = nullptr; }
    CurrentHostScope(const CurrentHostScope&) = delete;
    CurrentHostScope& operator=(const CurrentHostScope&) = delete;
};

std::int32_t CreateProject(CProjectData** project, char** layerTemplate) {
    {
        // The inner block destroys the about box before the configuration dialog is built.
        CBaseDialog about(AboutDialogTemplate, nullptr);
        about.DoModal();
    }
    CConfigurationDialog configuration(nullptr);
    if (configuration.DoModal() != dialog::IdOk)
        return 0;
    // Owned here until the end, so a cancelled parameter sheet or an exception frees the record.
    auto record = std::make_unique<CProjectData>();
    configuration.StoreConfiguration(*record);
    LoadDefaultValues(*record);
    if (EditParameters(*record) == 0)
        return 0;
    std::string text;
    if (!ReadModuleFile("LUMEK.LAY", text))
        text = BuiltInLayerTemplate();
    // Runs on the text from either source, so a LUMEK.LAY file may use the same substitutions as
    // the built-in template.
    ApplySubstitutions(text);
    // Nowhere to put the results: the host gets nothing rather than a write through null.
    if (!project || !layerTemplate)
        return 0;
    // The last step that can throw: if it fails, both outputs are untouched and the record is
    // still freed here.
    auto buffer = TextForHost(text);
    *project = record.release();
    *layerTemplate = buffer.release();
    return 1;
}

} // namespace

std::int32_t LUMEK_CALL NewProjectCommand(HostHandle host, CProjectData** project, char** layerTemplate) {
    try {
        CurrentHostScope scope(host);
        return CreateProject(project, layerTemplate);
    } catch (const std::bad_alloc&) {
        // Told rather than quiet: the user could not otherwise know why no project was made.
        HostShowMessage(host, NotEnoughMemoryMessage);
        CurrentHostHandle = nullptr;
        return 0;
    } catch (...) {
        CurrentHostHandle = nullptr;
        return 0;
    }
}

std::int32_t LUMEK_CALL EditProjectCommand(void*, CProjectData* project) {
    try {
        // A null project gives 0, as an exception does.
        return project ? EditParameters(*project) : 0;
    } catch (...) {
        return 0;
    }
}

void LUMEK_CALL ReleaseProjectCommand(void*, CProjectData* project) {
    try {
        delete project;
    } catch (...) {
    }
}

} // namespace lumek
