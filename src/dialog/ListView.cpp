// The rules of the report-view list view, on the operations of the backend: what a column or row
// out of range gives, and that only a list view answers.
#include "dialog/Backend.h"
#include "dialog/Window.h"

namespace lumek::dialog {
namespace {

// The largest sub-item index a cell text is set for.
constexpr int MaxSubItem = 1000;

} // namespace

bool ListView::IsList() const { return window_ && CurrentBackend().KindOf(*window_, id_) == ControlKind::ListView; }
bool ListView::HasColumn(int column) const { return column >= 0 && column < ColumnCount(); }
bool ListView::HasRow(int item) const { return IsList() && item >= 0 && item < CurrentBackend().ItemCount(*window_, id_); }

int ListView::InsertColumn(int index, const std::string& title, int width, Alignment alignment) {
    if (!IsList())
        return -1;
    const int count = ColumnCount();
    return CurrentBackend().InsertColumn(*window_, id_, index < 0 || index > count ? count : index, title, width,
                                         alignment);
}
int ListView::ColumnCount() const { return IsList() ? CurrentBackend().ColumnCount(*window_, id_) : 0; }
std::string ListView::ColumnTitle(int column) const {
    return HasColumn(column) ? CurrentBackend().ColumnTitle(*window_, id_, column) : std::string();
}
int ListView::ColumnWidth(int column) const {
    return HasColumn(column) ? CurrentBackend().ColumnWidth(*window_, id_, column) : 0;
}
Alignment ListView::ColumnAlignment(int column) const {
    return HasColumn(column) ? CurrentBackend().ColumnAlignment(*window_, id_, column) : Alignment::Left;
}
void ListView::SetColumnWidth(int column, int width) {
    if (HasColumn(column))
        CurrentBackend().SetColumnWidth(*window_, id_, column, width);
}
void ListView::SetItemCount(int count) {
    if (IsList() && count > 0)
        CurrentBackend().ReserveRows(*window_, id_, count);
}
bool ListView::SetItemText(int item, int subItem, const std::string& text) {
    if (!HasRow(item) || subItem < 0 || subItem > MaxSubItem)
        return false;
    return CurrentBackend().SetCellText(*window_, id_, item, subItem, text);
}
std::string ListView::ItemText(int item, int subItem) const {
    if (!HasRow(item) || subItem < 0)
        return {};
    return CurrentBackend().CellText(*window_, id_, item, subItem);
}
bool ListView::DeleteAllItems() {
    if (!IsList())
        return false;
    CurrentBackend().ResetContent(*window_, id_);
    return true;
}
void ListView::SetItemState(int item, std::uint32_t state, std::uint32_t mask) {
    if (HasRow(item))
        CurrentBackend().SetItemState(*window_, id_, item, state, mask);
}
std::uint32_t ListView::ItemState(int item, std::uint32_t mask) const {
    return HasRow(item) ? CurrentBackend().ItemState(*window_, id_, item, mask) & mask : 0;
}
int ListView::HeaderHeight() const { return IsList() ? CurrentBackend().HeaderHeight(*window_, id_) : 0; }
int ListView::RowHeight() const { return IsList() ? CurrentBackend().RowHeight(*window_, id_) : 0; }
int ListView::TopIndex() const { return IsList() ? CurrentBackend().TopIndex(*window_, id_) : 0; }
int ListView::CountPerPage() const { return IsList() ? CurrentBackend().CountPerPage(*window_, id_) : 0; }
void ListView::EnsureVisible(int item) {
    if (HasRow(item))
        CurrentBackend().EnsureVisible(*window_, id_, item);
}
bool ListView::ItemBounds(int item, Rect& bounds) const {
    return HasRow(item) && CurrentBackend().ItemBounds(*window_, id_, item, bounds);
}
void ListView::ScreenToClient(Point& point) const {
    if (IsList())
        CurrentBackend().ScreenToClient(*window_, id_, point);
}
void ListView::ClientToScreen(Point& point) const {
    if (IsList())
        CurrentBackend().ClientToScreen(*window_, id_, point);
}

ListView::BatchUpdate::BatchUpdate(const ListView& list)
    : window_(list.IsList() ? list.window_ : nullptr), id_(list.id_) {
    if (window_)
        CurrentBackend().SetRedraw(*window_, id_, false);
}
ListView::BatchUpdate::~BatchUpdate() {
    // The window may have closed meanwhile.
    if (window_ && CurrentBackend().KindOf(*window_, id_) == ControlKind::ListView)
        CurrentBackend().SetRedraw(*window_, id_, true);
}

} // namespace lumek::dialog
