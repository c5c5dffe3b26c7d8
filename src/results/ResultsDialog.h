// The results selection dialog (template 129): a list view in report view with one row per
// period and one column per variable, and the "Overlay charts" check box.
#pragma once

#include <cstdint>

#include "dialog/Dialogs.h"

namespace lumek::results {

class ResultSelection;

class CResultsDialog : public dialog::Dialog {
public:
    // The selection is edited in place and not owned.
    explicit CResultsDialog(ResultSelection& selection, dialog::Window* parent = nullptr);

    // 1 while "Overlay charts" is ticked; ticked at first.
    std::int32_t m_overlay = 1;

protected:
    void DoDataExchange(dialog::DataExchange& dx) override;
    bool OnInitDialog() override;
    int OnNotify(int id, const dialog::ListNotification& notification) override;

private:
    void FillList();
    void RefreshCell(std::int32_t p, std::int32_t v);
    void OnListClick();
    void OnColumnClick(int column);
    void OnRowToggle(int row);
    void ToggleLine(std::int32_t p, std::int32_t v, std::int32_t dp, std::int32_t dv, std::int32_t count);

    ResultSelection& selection_;
    dialog::ListView list_;
};

} // namespace lumek::results
