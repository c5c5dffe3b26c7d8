#include "run/RunCommand.h"

#include <memory>
#include <new>

#include "dialog/Control.h"
#include "project/ProjectData.h"
#include "run/ModelInputExport.h"
#include "run/RunDialog.h"
#include "templates/ModuleFile.h"
#include "templates/ReplaceAll.h"
#include "platform/HostText.h"
#include "platform/Messages.h"

namespace lumek {
namespace {

// What the host receives when the user does not choose OK: a text, never a null pointer.
char EmptyExportText[1] = "";

} // namespace

void LUMEK_CALL RunCommand(HostHandle host, char** exportTemplate) {
    try {
        RunExportCommand(host, exportTemplate, ModuleDirectory());
    } catch (...) {
    }
}

void RunExportCommand(HostHandle host, char** exportTemplate, const std::string& directory) {
    if (exportTemplate == nullptr)
        return;
    try {
        // Without a project there is nothing to export: the command ends as after a failure,
        // without a result.
        if (CRunDialog::HostProject(host) == nullptr)
            return;

        CRunDialog dialog;
        dialog.host = host;
        if (dialog.DoModal() != dialog::IdOk) {
            *exportTemplate = EmptyExportText;
            return;
        }
        // The host had its turns while the dialog was open, and may have closed the project.
        const CProjectData* project = CRunDialog::HostProject(host);
        if (project == nullptr)
            return;

        std::string text = ReadExportTemplate(directory);
        FillExportTemplate(text, *project, dialog.runChoice);
        *exportTemplate = TextForHost(text).release();
    } catch (const std::bad_alloc&) {
        // Told rather than quiet: the user could not otherwise know why the host got nothing.
        HostShowMessage(host, NotEnoughMemoryMessage);
    } catch (...) {
    }
}

} // namespace lumek
