// What the driver sees of a modal run: its kind, caption and controls.
#include "dialog/ControlRules.h"
#include "dialog/headless/ModalRun.h"
#include "platform/NumberFormat.h"

namespace lumek::dialog::detail {

// The text getters that fill scratch_ share this one buffer, so a returned pointer holds only
// until the next such call on the same run. A caller that needs two texts must copy the first.
const char* ModalRun::Caption() const {
    scratch_ = kind_ == DialogKind::MessageBox ? boxCaption : window_->Caption();
    return scratch_.c_str();
}

int ModalRun::TemplateId() const { return kind_ == DialogKind::Dialog ? window_->TemplateId() : 0; }

int ModalRun::ControlCount() const {
    int count = 0;
    for (const WindowState* s : States())
        count += static_cast<int>(s->controls.size());
    return count;
}

// The index runs over the window's own controls and then the active page's. With 4 controls on the
// sheet, index 5 becomes 1 on the page. A negative or too large index gives 0. Indices past the
// sheet's own change meaning when the tab changes.
int ModalRun::ControlIdAt(int index) const {
    for (const WindowState* s : States()) {
        if (index >= 0 && index < static_cast<int>(s->controls.size()))
            return s->controls[static_cast<std::size_t>(index)].id;
        index -= static_cast<int>(s->controls.size());
    }
    return 0;
}

// Mnemonic marks are removed on both sides, so either spelling matches. The first match wins,
// hidden and disabled controls included. Null is searched as an empty text and finds the first
// control without one.
int ModalRun::FindControlByText(const char* text) const {
    const std::string wanted = rules::WithoutMnemonics(text ? text : "");
    for (const WindowState* s : States())
        for (const ControlState& c : s->controls)
            if (rules::WithoutMnemonics(c.text) == wanted)
                return c.id;
    return 0;
}

// Other is returned both for an unknown id and for a control of that kind; HasControl tells them
// apart.
ControlKind ModalRun::KindOf(int id) const {
    const ControlState* c = Find(id).control;
    return c ? c->kind : ControlKind::Other;
}

const char* ModalRun::ControlText(int id) const {
    scratch_ = Find(id).control ? ControlTextOf(*Find(id).control) : std::string();
    return scratch_.c_str();
}

// An unknown id counts as disabled, and in IsShown as hidden.
bool ModalRun::IsEnabled(int id) const {
    const ControlState* c = Find(id).control;
    return c && c->enabled;
}

bool ModalRun::IsShown(int id) const {
    const ControlState* c = Find(id).control;
    return c && c->shown;
}

int ModalRun::CheckState(int id) const {
    const ControlState* c = Find(id).control;
    return c ? c->check : 0;
}

int ModalRun::Selection(int id) const {
    const ControlState* c = Find(id).control;
    return c ? c->selection : -1;
}

// A list view keeps its entries in rows, the other kinds in items, so the count has to follow the
// kind.
int ModalRun::ItemCount(int id) const {
    const ControlState* c = Find(id).control;
    if (!c)
        return 0;
    return static_cast<int>(c->kind == ControlKind::ListView ? c->rows.size() : c->items.size());
}

const char* ModalRun::ItemText(int id, int index) const {
    scratch_.clear();
    if (const ControlState* c = Find(id).control) {
        // For a list view an item's text is that of its first column.
        if (c->kind == ControlKind::ListView)
            return CellText(id, index, 0);
        if (index >= 0 && index < static_cast<int>(c->items.size()))
            scratch_ = c->items[static_cast<std::size_t>(index)];
    }
    return scratch_.c_str();
}

// Takes the first push button with the default style, without regard to whether it is enabled or
// shown. The fallback IdOk need not belong to an existing control.
int ModalRun::DefaultButton() const {
    for (const WindowState* s : States())
        for (const ControlState& c : s->controls)
            if (c.IsDefaultButton())
                return c.id;
    return IdOk;
}

int ModalRun::ColumnCount(int id) const {
    const ControlState* c = Find(id).control;
    return c ? static_cast<int>(c->columns.size()) : 0;
}

const char* ModalRun::ColumnTitle(int id, int column) const {
    scratch_.clear();
    const ControlState* c = Find(id).control;
    if (c && column >= 0 && column < static_cast<int>(c->columns.size()))
        scratch_ = c->columns[static_cast<std::size_t>(column)].title;
    return scratch_.c_str();
}

int ModalRun::ColumnWidth(int id, int column) const {
    const ControlState* c = Find(id).control;
    return c && column >= 0 && column < static_cast<int>(c->columns.size())
               ? c->columns[static_cast<std::size_t>(column)].width
               : 0;
}

// The column is checked against the row's own texts, as a row may hold fewer texts than the list
// has columns; the missing ones read as empty.
const char* ModalRun::CellText(int id, int row, int column) const {
    scratch_.clear();
    const ControlState* c = Find(id).control;
    if (c && row >= 0 && row < static_cast<int>(c->rows.size()) && column >= 0) {
        const Row& r = c->rows[static_cast<std::size_t>(row)];
        if (column < static_cast<int>(r.texts.size()))
            scratch_ = r.texts[static_cast<std::size_t>(column)];
    }
    return scratch_.c_str();
}

const char* ModalRun::PageCaption(int index) const {
    scratch_.clear();
    if (Sheet() && Sheet()->GetPage(index))
        scratch_ = Sheet()->GetPage(index)->Caption();
    return scratch_.c_str();
}

// The cast relies on the constructor's kind matching its window: a run of kind PropertySheet must
// have been given a PropertySheet.
PropertySheet* ModalRun::Sheet() const {
    return kind_ == DialogKind::PropertySheet ? static_cast<PropertySheet*>(window_) : nullptr;
}

// The control sets visible now: the box's own, or the window's followed by the active page's.
// Windows without a state are left out. The pointers are borrowed and end with the window's state.
std::vector<const WindowState*> ModalRun::States() const {
    std::vector<const WindowState*> states;
    if (kind_ == DialogKind::MessageBox) {
        states.push_back(&boxState);
        return states;
    }
    if (Access::State(*window_))
        states.push_back(Access::State(*window_));
    if (PropertySheet* sheet = Sheet())
        if (PropertyPage* page = sheet->GetActivePage())
            if (Access::State(*page))
                states.push_back(Access::State(*page));
    return states;
}

// Searches in the order of States, so a control of the sheet hides one with the same id on the
// page. Controls on other tabs are not found until SelectTab brings their page up.
ModalRun::Target ModalRun::Find(int id) const {
    Target t;
    if (kind_ == DialogKind::MessageBox) {
        // Find is const for the view methods, yet the actions change what it returns, hence the
        // cast. The owner stays null for a box, as no window handles its controls.
        t.state = const_cast<WindowState*>(&boxState);
        t.control = t.state->Find(id);
        return t;
    }
    if (WindowState* s = Access::State(*window_)) {
        if (ControlState* c = s->Find(id))
            return {window_, s, c};
    }
    if (PropertySheet* sheet = Sheet())
        if (PropertyPage* page = sheet->GetActivePage())
            if (WindowState* s = Access::State(*page))
                if (ControlState* c = s->Find(id))
                    return {page, s, c};
    return t;
}

// Applied before an action on a control: it must exist, be shown and be enabled, tested in that
// order. On failure the control is null and the reason is already stored, so callers just return
// false.
ModalRun::Target ModalRun::Usable(int id) {
    Target t = Find(id);
    if (!t.control) {
        Refuse("there is no control " + FormatInteger(id));
        return {};
    }
    if (!t.control->shown) {
        Refuse("control " + FormatInteger(id) + " is hidden");
        return {};
    }
    if (!t.control->enabled) {
        Refuse("control " + FormatInteger(id) + " is disabled");
        return {};
    }
    return t;
}

// Returns false so that an action can end with "return Refuse(...)". It leaves acted alone, so a
// refused action does not count as one in Step.
bool ModalRun::Refuse(const std::string& why) {
    error_ = why;
    return false;
}

} // namespace lumek::dialog::detail
