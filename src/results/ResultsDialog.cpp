#include "results/ResultsDialog.h"

#include <algorithm>
#include <cstdint>

#include "platform/NumberFormat.h"
#include "results/ImportResults.h"
#include "results/ResultSelection.h"
#include "results/ResultVariables.h"
#include "results/ResultsDialogIds.h"

namespace lumek::results {
namespace {

constexpr int TimeStepColumnWidth = 60;
constexpr int VariableColumnWidth = 80;
constexpr std::uint32_t StateImageMask = 0xF000;
// The click's column is looked for among the time step column and the variables' columns.
constexpr int ColumnsExamined = 1 + static_cast<int>(ResultVariableCount);

} // namespace

CResultsDialog::CResultsDialog(ResultSelection& selection, dialog::Window* parent)
    : Dialog(IDD_RESULTS, parent), selection_(selection) {}

void CResultsDialog::DoDataExchange(dialog::DataExchange& dx) {
    dx.BindControl(IDC_RESULTS_LIST, list_);
    dx.Check(IDC_OVERLAY_CHARTS, m_overlay);
}

bool CResultsDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    FillList();
    return true;
}

void CResultsDialog::FillList() {
    const dialog::ListView::BatchUpdate batch(list_);
    list_.DeleteAllItems();
    if (list_.ColumnCount() == 0) {
        list_.InsertColumn(0, "Time Step", TimeStepColumnWidth, dialog::Alignment::Left);
        for (std::int32_t c = 1; c <= selection_.VariableCount(); ++c)
            list_.InsertColumn(c, selection_.VariableName(c - 1), VariableColumnWidth, dialog::Alignment::Center);
    }
    list_.SetItemCount(selection_.PeriodCount());
    for (std::int32_t p = 0; p < selection_.PeriodCount(); ++p) {
        list_.InsertItem(p, FormatInteger(selection_.TimeStep(p)));
        list_.SetItemState(p, 0, StateImageMask);
    }
    for (std::int32_t p = 0; p < selection_.PeriodCount(); ++p)
        for (std::int32_t c = 1; c <= selection_.VariableCount(); ++c)
            list_.SetItemText(p, c, selection_.IsAvailable(p, c - 1) ? "no" : " ");
}

void CResultsDialog::RefreshCell(std::int32_t p, std::int32_t v) {
    list_.SetItemText(p, v + 1, selection_.IsSelected(p, v) ? "YES" : "no");
}

int CResultsDialog::OnNotify(int id, const dialog::ListNotification& notification) {
    if (id == IDC_RESULTS_LIST) {
        if (notification.code == dialog::ListClick)
            OnListClick();
        else if (notification.code == dialog::ListColumnClick)
            OnColumnClick(notification.subItem);
        else if (notification.code == dialog::ListKeyDown && notification.key == dialog::KeySpace)
            OnRowToggle(notification.item);
    }
    return 0;
}

void CResultsDialog::OnListClick() {
    // The cell is found from where the mouse was, as the list itself does not say.
    const std::uint32_t position = dialog::MessagePosition();
    // Signed screen coordinates: a list on a monitor left of or above the primary one lies at
    // negative positions, which an unsigned reading would put out of reach.
    dialog::Point point{static_cast<std::int16_t>(position & 0xFFFFu), static_cast<std::int16_t>(position >> 16)};
    list_.ScreenToClient(point);

    const int top = list_.TopIndex();
    // This can equal the item count, one past the last row, so the loop relies on the result of
    // ItemBounds before it uses the rectangle.
    const int last = std::min(top + list_.CountPerPage(), list_.ItemCount());
    int row = -1;
    dialog::Rect bounds;
    for (int r = top; r <= last; ++r) {
        if (list_.ItemBounds(r, bounds) && bounds.Contains(point)) {
            row = r;
            break;
        }
    }
    if (row < 0)
        return;
    // Stays at 5 when the click lies right of the examined columns. That makes v 4, a bit
    // BuildSelection never sets, so the availability test below rejects the click, as it does for
    // the time step column, where v is -1.
    int column = ColumnsExamined;
    // Column edges are summed from the row's left edge. With widths 60, 80 and 80, a click 150
    // pixels in passes the edges at 60 and 140 and stops at 220, giving column 2 and so variable
    // 1.
    int right = bounds.left;
    for (int c = 0; c < ColumnsExamined; ++c) {
        right += list_.ColumnWidth(c);
        if (right > point.x) {
            column = c;
            break;
        }
    }
    const std::int32_t v = column - 1;
    if (!selection_.IsAvailable(row, v))
        return;
    selection_.SetSelected(row, v, !selection_.IsSelected(row, v));
    RefreshCell(row, v);
}

void CResultsDialog::OnColumnClick(int column) {
    if (column == 0)
        return;
    ToggleLine(0, column - 1, 1, 0, selection_.PeriodCount());
}

// Space on the focused row: the header click's rule along the row.
void CResultsDialog::OnRowToggle(int row) {
    if (row >= 0 && row < selection_.PeriodCount())
        ToggleLine(row, 0, 0, 1, selection_.VariableCount());
}

// The cells (p, v), (p + dp, v + dv), ... count of them: the first available one's opposite goes
// to every available one, each refreshed; the others are skipped.
void CResultsDialog::ToggleLine(std::int32_t p, std::int32_t v, std::int32_t dp, std::int32_t dv, std::int32_t count) {
    const dialog::ListView::BatchUpdate batch(list_);
    bool found = false;
    bool value = false;
    for (std::int32_t i = 0; i < count; ++i, p += dp, v += dv) {
        if (!selection_.IsAvailable(p, v))
            continue;
        if (!found) {
            value = !selection_.IsSelected(p, v);
            found = true;
        }
        selection_.SetSelected(p, v, value);
        RefreshCell(p, v);
    }
}

// Clicks have already changed the selection by the time the dialog closes, so a false result does
// not bring back the earlier picks; only overlay is left untouched.
bool RunResultsDialog(ResultSelection& selection, int& overlay) {
    CResultsDialog dialog(selection);
    if (dialog.DoModal() != dialog::IdOk)
        return false;
    overlay = dialog.m_overlay;
    return true;
}

} // namespace lumek::results
