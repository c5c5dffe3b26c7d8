// The headless list view: columns and rows in memory, with the pixel geometry of the backend.
#include "platform/headless/State.h"

namespace lumek::dialog {

using detail::Access;
using detail::ControlKind;
using detail::ControlState;
using detail::Lookup;

namespace {
// Gives the ListView class its in-memory behaviour, with the checks the caller need not make
// itself. Each ListView method first resolves its window and id here, and an id that is missing or
// belongs to another kind of control yields null, which the methods turn into a neutral result
// such as -1, 0, false or an empty string. Row and column indexes are tested before use. Scrolling
// and client origin come from helpers shared with the backend, so both routes work on the same
// ControlState.
ControlState* ListOf(const Window* window, int id) {
    ControlState* c = Lookup(window, id);
    return c && c->kind == ControlKind::ListView ? c : nullptr;
}
} // namespace

int ListView::InsertColumn(int index, const std::string& title, int width, Alignment alignment) {
    ControlState* c = ListOf(window_, id_);
    if (!c)
        return -1;
    const int count = static_cast<int>(c->columns.size());
    // An index outside the range appends: with three columns, both -1 and 9 become 3. Callers
    // should use the returned index, which is the position actually taken.
    if (index < 0 || index > count)
        index = count;
    c->columns.insert(c->columns.begin() + index, detail::Column{title, width, alignment});
    return index;
}
int ListView::ColumnCount() const {
    const ControlState* c = ListOf(window_, id_);
    return c ? static_cast<int>(c->columns.size()) : 0;
}
std::string ListView::ColumnTitle(int column) const {
    const ControlState* c = ListOf(window_, id_);
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].title
               : std::string();
}
// Left is also the answer for a missing column, so it does not prove that the column exists.
Alignment ListView::ColumnAlignment(int column) const {
    const ControlState* c = ListOf(window_, id_);
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].alignment
               : Alignment::Left;
}
int ListView::ColumnWidth(int column) const {
    const ControlState* c = ListOf(window_, id_);
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].width
               : 0;
}
void ListView::SetColumnWidth(int column, int width) {
    ControlState* c = ListOf(window_, id_);
    if (c && column >= 0 && column < static_cast<int>(c->columns.size()))
        c->columns[static_cast<std::size_t>(column)].width = width;
}
bool ListView::SetItemText(int item, int subItem, const std::string& text) {
    ControlState* c = ListOf(window_, id_);
    // The sub-item is not compared with the number of columns, so cells may be filled before their
    // column is added. The ceiling of 1000 bounds how far one call can lengthen a row, to 1001
    // texts.
    if (!c || item < 0 || item >= static_cast<int>(c->rows.size()) || subItem < 0 || subItem > 1000)
        return false;
    auto& texts = c->rows[static_cast<std::size_t>(item)].texts;
    // Cells skipped over are created empty: writing sub-item 2 of a row with one text leaves
    // sub-item 1 blank.
    if (texts.size() <= static_cast<std::size_t>(subItem))
        texts.resize(static_cast<std::size_t>(subItem) + 1);
    texts[static_cast<std::size_t>(subItem)] = text;
    return true;
}
std::string ListView::ItemText(int item, int subItem) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c || item < 0 || item >= static_cast<int>(c->rows.size()) || subItem < 0)
        return {};
    const auto& texts = c->rows[static_cast<std::size_t>(item)].texts;
    // A cell never written lies beyond the row's texts and reads as empty, just as an invalid item
    // does.
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(subItem)] : std::string();
}
bool ListView::DeleteAllItems() {
    ControlState* c = ListOf(window_, id_);
    if (!c)
        return false;
    // The columns stay. The scroll position returns to 0 together with the rows, since it would
    // otherwise point past the end of an empty list.
    c->rows.clear();
    c->topIndex = 0;
    return true;
}
void ListView::SetItemState(int item, std::uint32_t state, std::uint32_t mask) {
    ControlState* c = ListOf(window_, id_);
    if (c && item >= 0 && item < static_cast<int>(c->rows.size())) {
        std::uint32_t& s = c->rows[static_cast<std::size_t>(item)].state;
        // Clears the masked bits, then sets those requested: state 0110 with new bits 0001 under
        // mask 0101 becomes 0011. Bits of the new state outside the mask are ignored.
        s = (s & ~mask) | (state & mask);
    }
}
std::uint32_t ListView::ItemState(int item, std::uint32_t mask) const {
    const ControlState* c = ListOf(window_, id_);
    return c && item >= 0 && item < static_cast<int>(c->rows.size())
               ? c->rows[static_cast<std::size_t>(item)].state & mask
               : 0;
}
int ListView::HeaderHeight() const { return ListOf(window_, id_) ? headless::ListHeaderHeight : 0; }
int ListView::RowHeight() const { return ListOf(window_, id_) ? headless::ListRowHeight : 0; }
int ListView::TopIndex() const {
    const ControlState* c = ListOf(window_, id_);
    return c ? c->topIndex : 0;
}
int ListView::CountPerPage() const {
    const ControlState* c = ListOf(window_, id_);
    return c ? detail::ListCountPerPage(*c) : 0;
}
void ListView::EnsureVisible(int item) {
    ControlState* c = ListOf(window_, id_);
    if (c && item >= 0 && item < static_cast<int>(c->rows.size()))
        detail::ScrollIntoView(*c, item);
}
bool ListView::ItemBounds(int item, Rect& bounds) const {
    const ControlState* c = ListOf(window_, id_);
    // On failure the caller's rectangle is left untouched, so the result must be tested before it
    // is read.
    if (!c || item < 0 || item >= static_cast<int>(c->rows.size()))
        return false;
    int width = 0;
    for (const detail::Column& column : c->columns)
        width += column.width;
    bounds.left = 0;
    bounds.right = width;
    // The first visible row starts right under the header: with topIndex 3, item 3 spans 17 to 31
    // and item 4 starts at 31. Item 1, scrolled off, gets 17 - 28 = -11, so success does not mean
    // that the row is visible.
    bounds.top = headless::ListHeaderHeight + (item - c->topIndex) * headless::ListRowHeight;
    bounds.bottom = bounds.top + headless::ListRowHeight;
    return true;
}
void ListView::ScreenToClient(Point& point) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c)
        return;
    // With an origin of (12, 40), screen point (15, 50) becomes client point (3, 10). Without a
    // list view the point keeps its old coordinates.
    const Point origin = detail::ListClientOrigin(*Access::State(*window_), *c);
    point.x -= origin.x;
    point.y -= origin.y;
}
void ListView::ClientToScreen(Point& point) const {
    const ControlState* c = ListOf(window_, id_);
    if (!c)
        return;
    const Point origin = detail::ListClientOrigin(*Access::State(*window_), *c);
    point.x += origin.x;
    point.y += origin.y;
}

std::uint32_t MessagePosition() { return detail::MessagePos; }

} // namespace lumek::dialog
