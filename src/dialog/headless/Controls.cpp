// The headless backend's contract: the controls' operations (HeadlessBackend.h) and here the list
// view's, with the backend's pixel geometry.
#include <algorithm>

#include "dialog/headless/HeadlessBackend.h"

namespace lumek::dialog {

// Supplies the one backend of the process, built on the first call, and carries out the list view
// operations on plain vectors and numbers in memory. Cell, state and column calls find the control
// through Get and change or read its rows and columns directly. Geometry is computed from the
// fixed header and row heights plus topIndex, so hit positions and scrolling agree without any
// real window.
Backend& BuildBackend() {
    static detail::HeadlessBackend backend;
    return backend;
}

namespace detail {

int HeadlessBackend::InsertColumn(const Window& w, int id, int index, const std::string& title, int width,
                                  Alignment alignment) {
    auto& columns = Get(w, id).columns;
    // The index must lie between 0 and the current column count; the count itself appends.
    columns.insert(columns.begin() + index, Column{title, width, alignment});
    return index;
}
int HeadlessBackend::ColumnCount(const Window& w, int id) const { return static_cast<int>(Get(w, id).columns.size()); }
std::string HeadlessBackend::ColumnTitle(const Window& w, int id, int column) const {
    return Get(w, id).columns[static_cast<std::size_t>(column)].title;
}
int HeadlessBackend::ColumnWidth(const Window& w, int id, int column) const {
    return Get(w, id).columns[static_cast<std::size_t>(column)].width;
}
Alignment HeadlessBackend::ColumnAlignment(const Window& w, int id, int column) const {
    return Get(w, id).columns[static_cast<std::size_t>(column)].alignment;
}
void HeadlessBackend::SetColumnWidth(const Window& w, int id, int column, int width) {
    Get(w, id).columns[static_cast<std::size_t>(column)].width = width;
}
bool HeadlessBackend::SetCellText(const Window& w, int id, int row, int column, const std::string& text) {
    auto& texts = Get(w, id).rows[static_cast<std::size_t>(row)].texts;
    // Rows grow on demand: a row holding one text that gets column 3 is resized to four, with
    // columns 1 and 2 left empty.
    if (texts.size() <= static_cast<std::size_t>(column))
        texts.resize(static_cast<std::size_t>(column) + 1);
    texts[static_cast<std::size_t>(column)] = text;
    return true;
}
std::string HeadlessBackend::CellText(const Window& w, int id, int row, int column) const {
    const auto& texts = Get(w, id).rows[static_cast<std::size_t>(row)].texts;
    // A row may hold fewer texts than there are columns; a cell not yet written reads as empty.
    return column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)] : std::string();
}
void HeadlessBackend::SetItemState(const Window& w, int id, int row, std::uint32_t state, std::uint32_t mask) {
    std::uint32_t& s = Get(w, id).rows[static_cast<std::size_t>(row)].state;
    // Only bits in the mask change. With s 0101, state 0010 and mask 0011, the kept part is 0100
    // and the result 0110.
    s = (s & ~mask) | (state & mask);
}
std::uint32_t HeadlessBackend::ItemState(const Window& w, int id, int row, std::uint32_t mask) const {
    return Get(w, id).rows[static_cast<std::size_t>(row)].state & mask;
}
int HeadlessBackend::HeaderHeight(const Window&, int) const { return headless::ListHeaderHeight; }
int HeadlessBackend::RowHeight(const Window&, int) const { return headless::ListRowHeight; }
int HeadlessBackend::TopIndex(const Window& w, int id) const { return Get(w, id).topIndex; }
int HeadlessBackend::CountPerPage(const Window& w, int id) const { return ListCountPerPage(Get(w, id)); }
void HeadlessBackend::EnsureVisible(const Window& w, int id, int row) { ScrollIntoView(Get(w, id), row); }
bool HeadlessBackend::ItemBounds(const Window& w, int id, int row, Rect& bounds) const {
    const ControlState& c = Get(w, id);
    int width = 0;
    for (const Column& column : c.columns)
        width += column.width;
    bounds.left = 0;
    bounds.right = width;
    // Client coordinates, counted from the top visible row: with topIndex 2, row 5 starts at 17 +
    // 3 * 14 = 59 and ends at 73. Rows scrolled out of view still get bounds; those above the top
    // row land at smaller values, so true does not mean visible.
    bounds.top = headless::ListHeaderHeight + (row - c.topIndex) * headless::ListRowHeight;
    bounds.bottom = bounds.top + headless::ListRowHeight;
    return true;
}
void HeadlessBackend::ScreenToClient(const Window& w, int id, Point& point) const {
    // The origin is the list's client corner in screen coordinates. ClientToScreen adds the same
    // origin, so the two calls undo each other.
    const Point origin = ListClientOrigin(*Access::State(w), Get(w, id));
    point.x -= origin.x;
    point.y -= origin.y;
}
void HeadlessBackend::ClientToScreen(const Window& w, int id, Point& point) const {
    const Point origin = ListClientOrigin(*Access::State(w), Get(w, id));
    point.x += origin.x;
    point.y += origin.y;
}
void HeadlessBackend::ReserveRows(const Window& w, int id, int count) {
    // Reserves capacity only; ItemCount stays the same until rows are inserted. The count must not
    // be negative, as the cast would turn it into a huge size.
    Get(w, id).rows.reserve(static_cast<std::size_t>(count));
}
void HeadlessBackend::SetRedraw(const Window&, int, bool) {} // nothing is drawn

} // namespace detail

} // namespace lumek::dialog
