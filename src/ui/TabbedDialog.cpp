/*
 * Runs the parameter sheet's modal loop with a turn for the host in it, and gives the pages their
 * bulk operations on controls. Both bulk operations walk a list of ids and pass over those without
 * a control.
 */
#include "ui/TabbedDialog.h"

#include <cctype>

#include "templates/Substitution.h"
#include "ui/BaseDialog.h"

CTabbedDialog::CTabbedDialog(const std::string& caption, lumek::dialog::Window* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage) {
    SetApplyButtonShown(false);
    SetMultiRowTabs(false);
}

bool CTabbedDialog::ContinueModal() {
    YieldToHostIfCurrent();
    return PropertySheet::ContinueModal();
}

bool CTabbedDialog::OnInitDialog() { return PropertySheet::OnInitDialog(); }

CBasePropertyPage::CBasePropertyPage(int templateId) : PropertyPage(templateId) {}

// Null too when the sheet is of another type, so callers test the result.
CTabbedDialog* CBasePropertyPage::TabbedDialog() const { return dynamic_cast<CTabbedDialog*>(GetSheet()); }

void CBasePropertyPage::EnableControls(const int* ids, std::size_t count, int enable) {
    for (std::size_t i = 0; i < count; ++i)
        if (lumek::dialog::Control control = GetControl(ids[i]))
            control.Enable(enable != 0);
}

namespace {

// The class name as a buffer of 10 characters holds it: at most 9 characters.
bool IsComboBoxClass(const std::string& className) {
    // Nine characters, one more than the wanted name, keep longer names apart: "ComboBoxEx32" is
    // held as "ComboBoxE" and fails the length test.
    const std::string held = className.substr(0, 9);
    const std::string wanted = "combobox";
    if (held.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(held[i])) != wanted[i])
            return false;
    return true;
}

} // namespace

void CBasePropertyPage::SubstituteControlTexts(const int* ids, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        lumek::dialog::Control control = GetControl(ids[i]);
        if (!control)
            continue;
        std::string text = control.Text();
        lumek::ApplySubstitutions(text);
        control.SetText(text);
        if (!IsComboBoxClass(control.ClassName()))
            continue;
        const int selected = control.Selection();
        const int items = control.ItemCount();
        for (int item = 0; item < items; ++item) {
            std::string itemText = control.ItemText(item);
            lumek::ApplySubstitutions(itemText);
            // The new text pushes the old item to item + 1, where it is deleted: A, B becomes A',
            // A, B and then A', B. The count stays the same, so the loop bound holds.
            control.InsertItem(item, itemText);
            control.DeleteItem(item + 1);
        }
        // Deleting the selected item loses the selection, hence the index read before the loop.
        control.SetSelection(selected);
    }
}
