/*
 * Derives the iterative or non-iterative choice from ITRMAX, folds it back on storing, and keeps
 * the iteration edits enabled to match.
 */
#include "dialog/DataExchange.h"
#include "ui/Panes.h"

CPane5::CPane5() : CParameterPage(SheetPageTemplate<CPane5>(), Controls) {}

void CPane5::LoadFromProject(const CProjectData& project) {
    CParameterPage::LoadFromProject(project);
    values.ITRMAX = project.ITRMAX;
    // The choice is not stored by itself: ITRMAX 1 loads as non-iterative (0), 20 as iterative
    // (1). An iterative choice stored with ITRMAX 1 therefore loads as non-iterative.
    IterationChoice = project.ITRMAX == 1 ? 0 : 1;
}

void CPane5::StoreToProject(CProjectData& project) const {
    CParameterPage::StoreToProject(project);
    // A non-iterative solution is one iteration, whatever the edit holds.
    project.ITRMAX = IterationChoice == 0 ? 1 : values.ITRMAX;
}

void CPane5::DoDataExchange(lumek::dialog::DataExchange& dx) {
    dx.Radio(IDC_NONITERATIVE, IterationChoice);
    CParameterPage::DoDataExchange(dx);
}

void CPane5::OnIterationChoiceClicked() {
    // Asks the button itself, so the answer is current even before IterationChoice has been
    // exchanged.
    const bool iterative = GetControl(IDC_NONITERATIVE).Check() == 0;
    EnableControls(IterationEdits, std::size(IterationEdits), iterative);
}

bool CPane5::OnSetActive() {
    OnIterationChoiceClicked();
    SubstituteControlTexts(IterationMacroControls, std::size(IterationMacroControls));
    return CBasePropertyPage::OnSetActive();
}

bool CPane5::OnCommand(int id, int notification) {
    if ((id == IDC_NONITERATIVE || id == IDC_ITERATIVE) && notification == lumek::dialog::ButtonClicked) {
        OnIterationChoiceClicked();
        return true;
    }
    return CBasePropertyPage::OnCommand(id, notification);
}
