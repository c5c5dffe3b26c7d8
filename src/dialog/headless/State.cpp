/*
 * Builds and keeps the in-memory state behind headless windows. OpenWindow turns a template into a
 * WindowState, with positions converted to pixels, and attaches it to the window, which holds it
 * until CloseWindow deletes it. The list helpers derive the visible area and row count from a
 * control's rectangle, and scrolling and clicks rely on the same figures.
 */
#include "dialog/headless/State.h"

#include <algorithm>
#include <memory>

#include "dialog/ControlRules.h"

namespace lumek::dialog::detail {
namespace {
// Dialog units to pixels, rounded to the nearest: 50 units across give 302 / 4 = 75, and 14 units
// down give 186 / 8 = 23.
int PixelsX(int units) { return (units * 6 + 2) / 4; }
int PixelsY(int units) { return (units * 13 + 4) / 8; }
} // namespace

ControlState MakeControl(const rc::ControlTemplate& t) {
    ControlState c;
    c.id = t.id;
    c.className = t.className;
    c.style = t.style;
    c.kind = rules::KindOfControl(t.className, t.style);
    // Edits and controls with items start empty, whatever text the template gives them.
    if (c.kind != ControlKind::Edit && !c.HasItems())
        c.text = t.text;
    c.enabled = (t.style & StyleDisabled) == 0;
    c.shown = (t.style & StyleVisible) != 0;
    // The far edges are converted from the sum, not from the width alone, so controls that touch
    // in units also touch in pixels.
    c.rect = {PixelsX(t.x), PixelsY(t.y), PixelsX(t.x + t.width), PixelsY(t.y + t.height)};
    return c;
}

ControlState MakeButton(int id, const std::string& text, bool isDefault, int x) {
    ControlState c;
    c.id = id;
    c.className = "Button";
    c.style = StyleVisible | StyleTabStop | (isDefault ? 0x1u : 0x0u);
    c.kind = ControlKind::PushButton;
    c.text = text;
    c.rect = {x, 0, x + 75, 23};
    return c;
}

// Each level is shifted by 24 pixels: depth 1 gives (103, 122), depth 2 gives (127, 146).
Point ClientOriginAt(int depth) { return {100 + 24 * (depth - 1) + 3, 100 + 24 * (depth - 1) + 22}; }

std::uint32_t MessagePos = 0;

void OpenWindow(Window& window, const rc::DialogTemplate& t, Point origin) {
    auto state = std::make_unique<WindowState>();
    for (const rc::ControlTemplate& c : t.controls)
        state->controls.push_back(MakeControl(c));
    state->clientOrigin = origin;
    // Frees the state of an earlier opening; pointers to its controls end here.
    delete Access::State(window);
    Access::State(window) = state.release();
    Access::CaptionOf(window) = t.caption;
}

void CloseWindow(Window& window) {
    delete Access::State(window);
    // Clearing the pointer makes a second close harmless and lets Lookup return null.
    Access::State(window) = nullptr;
}

// If no control qualifies, the focus is left unchanged.
void FocusFirstTabStop(WindowState& state) {
    for (const ControlState& c : state.controls)
        if ((c.style & StyleTabStop) && c.enabled && c.shown) {
            state.focus = c.id;
            return;
        }
}

ControlState* Lookup(const Window* window, int id) {
    if (!window)
        return nullptr;
    WindowState* state = Access::State(*window);
    return state ? state->Find(id) : nullptr;
}

int ListClientWidth(const ControlState& c) { return c.rect.right - c.rect.left - 2 * headless::ListBorder; }
int ListClientHeight(const ControlState& c) { return c.rect.bottom - c.rect.top - 2 * headless::ListBorder; }
int ListCountPerPage(const ControlState& c) {
    const int rows = (ListClientHeight(c) - headless::ListHeaderHeight) / headless::ListRowHeight;
    return rows > 0 ? rows : 0;
}
Point ListClientOrigin(const WindowState& state, const ControlState& c) {
    return {state.clientOrigin.x + c.rect.left + headless::ListBorder,
            state.clientOrigin.y + c.rect.top + headless::ListBorder};
}

void ScrollIntoView(ControlState& c, int row) {
    // At least one row is assumed; with 0 a row would scroll to row + 1 and out of view. With 5
    // rows per page and topIndex 0, row 7 gives topIndex 3.
    const int perPage = std::max(1, ListCountPerPage(c));
    if (row < c.topIndex)
        c.topIndex = row;
    else if (row >= c.topIndex + perPage)
        c.topIndex = row - perPage + 1;
}

// A selection outside the items reads as empty text.
std::string ControlTextOf(const ControlState& c) {
    if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::ListBox)
        return c.selection >= 0 && c.selection < static_cast<int>(c.items.size())
                   ? c.items[static_cast<std::size_t>(c.selection)]
                   : std::string();
    return c.text;
}

} // namespace lumek::dialog::detail
