// The framework's rules for controls, once, against a minimal backend that does only what the
// backend contract asks: keep each control's state as it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "dialog/Access.h"
#include "dialog/Backend.h"
#include "dialog/ControlRules.h"
#include "dialog/Dialog.h"
#include "dialog/MessageBox.h"
#include "dialog/PropertySheet.h"

namespace {

using namespace lumek::dialog;

// The low bits of a button's style hold its type as one value, not as separate flags. A type may
// be combined with Group, but two types may not be combined with each other.
constexpr std::uint32_t Group = rules::StyleGroup;
constexpr std::uint32_t AutoRadio = 0x9;
constexpr std::uint32_t Radio = 0x4;
constexpr std::uint32_t AutoCheck = 0x3;
constexpr std::uint32_t Auto3State = 0x6;
constexpr std::uint32_t Push = 0x0;

// One control's state, stored as told and read back by the tests directly. Nothing here enforces a
// rule, so a limited check state or an emptied text seen in a test is the work of the framework.
struct Plain {
    // Not explicit, so that the fixture can write each control as a braced row. The defaults
    // describe a control without items and a list in which nothing is selected.
    Plain(int id_, ControlKind kind_, std::uint32_t style_, std::string text_, std::vector<std::string> items_ = {},
          int selection_ = -1)
        : id(id_), kind(kind_), style(style_), text(std::move(text_)), items(std::move(items_)), selection(selection_) {}
    int id;
    ControlKind kind;
    std::uint32_t style;
    std::string text;
    // For a list view these are the texts given as the rows were inserted; what is written into a
    // row by column goes to cells.
    std::vector<std::string> items;
    int selection;
    int check = 0;
    struct Column {
        std::string title;
        int width;
        Alignment alignment;
    };
    std::vector<Column> columns;
    // A row starts with no cells and grows to the highest column written, so rows of one list may
    // differ in length.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::uint32_t> states;
};

// A step of a played modal run: what the user's action does to the window, and what the step
// comes to.
struct PlayedStep {
    // May be empty, for a step that does nothing to the window; Step tests for that before the
    // call.
    std::function<void(Window&)> action;
    ModalStep outcome = ModalStep::Dispatched;
};

// Lookups by id go through Find or Get. KindOf alone answers for an unknown id, with None, while
// the others need a control that exists. The framework therefore has to ask for the kind, or check
// the index, before it calls them, and a test that passes a bad id or index shows that it does.
class MinimalBackend final : public Backend {
public:
    // The order matters: it is the template order in which a radio group is walked.
    std::vector<Plain> controls;

    // The modal runs: what happened, in order.
    std::vector<std::string> log;
    HandlerFailures policy = HandlerFailures::LeaveDoModal;
    std::vector<PlayedStep> steps;
    int stepsBeforeForcedEnd = 100; // Continues() says false on the step of that number
    // The templates that exist for HasTemplate. The tests use 950 and 951 as ids that are missing
    // here.
    std::vector<int> templates = {900, 901, 902};
    // Stays -1 until OpenSheet is called, then holds the page index the framework settled on, not
    // the one the sheet was asked for.
    int openedFirstPage = -1;

    ControlKind KindOf(const Window&, int id) const override { return Find(id) ? Find(id)->kind : ControlKind::None; }
    std::string ClassName(const Window&, int) const override { return "Plain"; }
    std::uint32_t Style(const Window&, int id) const override { return Get(id).style; }
    bool IsEnabled(const Window&, int) const override { return true; }
    void Enable(const Window&, int, bool) override {}
    bool IsShown(const Window&, int) const override { return true; }
    void Show(const Window&, int, bool) override {}
    std::string Text(const Window&, int id) const override { return Get(id).text; }
    void SetText(const Window&, int id, const std::string& text) override { Get(id).text = text; }
    int LimitText(const Window&, int) const override { return 0; }
    void SetLimitText(const Window&, int, int) override {}
    int ItemCount(const Window&, int id) const override { return static_cast<int>(Get(id).items.size()); }
    std::string ItemText(const Window&, int id, int index) const override { return Get(id).items.at(At(index)); }
    // A list view row needs its empty cell list and a zero state as well as its text, because
    // SetCellText and SetItemState look the row up with at() and would throw without them.
    int InsertItem(const Window&, int id, int index, const std::string& text) override {
        if (Get(id).kind == ControlKind::ListView) {
            Get(id).cells.insert(Get(id).cells.begin() + index, std::vector<std::string>{});
            Get(id).states.insert(Get(id).states.begin() + index, 0u);
        }
        auto& items = Get(id).items;
        // An index equal to the size is allowed and appends; one beyond it would make the insert
        // below undefined, so it is reported as the framework's error.
        EXPECT_LE(At(index), items.size()) << "the framework passed an index out of range";
        items.insert(items.begin() + index, text);
        return index;
    }
    void DeleteItem(const Window&, int id, int index) override {
        auto& items = Get(id).items;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(At(index)));
    }
    // The text is left alone on purpose of the contract: a combo box that held "typed" still holds
    // it here, so the empty text a test expects after a reset has to come from the framework.
    void ResetContent(const Window&, int id) override {
        Get(id).items.clear();
        Get(id).selection = -1;
    }
    int Selection(const Window&, int id) const override { return Get(id).selection; }
    void SetSelection(const Window&, int id, int index) override {
        // -1 is the one negative index accepted and means no selection. Out-of-range requests must
        // have been turned into -1 before they arrive here.
        EXPECT_TRUE(index == -1 || At(index) < Get(id).items.size()) << "the framework passed an index out of range";
        Get(id).selection = index;
        // Selecting an item fills a combo box's edit field. Deselecting does not empty it, and a
        // drop-down list keeps no text at all, so both of those cases are left to the framework.
        if (index >= 0 && Get(id).kind == ControlKind::ComboBox)
            Get(id).text = Get(id).items[At(index)];
    }
    int Check(const Window&, int id) const override { return Get(id).check; }
    // Stores any number, whatever the button's style; bringing 5 down to 2 for a three-state box
    // is not done here.
    void SetCheck(const Window&, int id, int state) override { Get(id).check = state; }
    void Focus(const Window&, int) override {}
    bool HasFocus(const Window&, int) const override { return false; }
    int ControlCount(const Window&) const override { return static_cast<int>(controls.size()); }
    int ControlIdAt(const Window&, int index) const override { return controls.at(At(index)).id; }
    // Asked by position, as KindAt is, because an id such as the label's -1 need not be unique and
    // could not lead a walk through the template.
    std::uint32_t StyleAt(const Window&, int index) const override { return controls.at(At(index)).style; }
    ControlKind KindAt(const Window&, int index) const override { return controls.at(At(index)).kind; }
    bool ActivatePage(PropertySheet&, int) override { return false; }

    HandlerFailures HandlerFailurePolicy() const override { return policy; }
    bool HasTemplate(int templateId) const override {
        return std::find(templates.begin(), templates.end(), templateId) != templates.end();
    }
    // The init handler runs before the window is returned, so a run's log begins with "opened",
    // "init" and only then "shown". The caller owns the returned window, and its destruction ends
    // the log.
    std::unique_ptr<ModalWindow> OpenDialog(Dialog& dialog) override {
        log.push_back("opened");
        detail::Access::InitDialog(dialog);
        return std::make_unique<PlayedRun>(*this, dialog);
    }
    std::unique_ptr<ModalWindow> OpenSheet(PropertySheet& sheet, int firstPage) override {
        log.push_back("opened");
        openedFirstPage = firstPage;
        return std::make_unique<PlayedRun>(*this, sheet);
    }
    void ReleaseWindow(Window&) override {}
    void SetCaption(const Window&, const std::string&) override {}
    std::string TemplateCaption(int) const override { return "Template caption"; }
    // Notes the caption and text as they arrive, after the framework has filled in a missing
    // caption, and answers OK without waiting for anyone.
    int MessageBox(const std::string& text, const std::string& caption, unsigned) override {
        shownBoxes.push_back(caption + ": " + text);
        return IdOk;
    }
    std::uint32_t MessagePosition() const override { return 0; }
    std::vector<std::string> shownBoxes;
    int InsertColumn(const Window&, int id, int index, const std::string& title, int width, Alignment a) override {
        auto& columns = Get(id).columns;
        // The framework has already turned a column out of range into an append, so the index may
        // be at most the current count.
        EXPECT_LE(At(index), columns.size()) << "the framework passed a column out of range";
        columns.insert(columns.begin() + index, {title, width, a});
        return index;
    }
    int ColumnCount(const Window&, int id) const override { return static_cast<int>(Get(id).columns.size()); }
    std::string ColumnTitle(const Window&, int id, int c) const override { return Get(id).columns.at(At(c)).title; }
    int ColumnWidth(const Window&, int id, int c) const override { return Get(id).columns.at(At(c)).width; }
    Alignment ColumnAlignment(const Window&, int id, int c) const override { return Get(id).columns.at(At(c)).alignment; }
    void SetColumnWidth(const Window&, int id, int c, int width) override { Get(id).columns.at(At(c)).width = width; }
    bool SetCellText(const Window&, int id, int row, int column, const std::string& text) override {
        auto& cells = Get(id).cells.at(At(row));
        // The maximum keeps a row from shrinking. Writing column 2 of an empty row makes three
        // cells; writing column 0 afterwards leaves all three in place.
        cells.resize(std::max(cells.size(), At(column) + 1));
        cells[At(column)] = text;
        return true;
    }
    std::string CellText(const Window&, int id, int row, int column) const override {
        const auto& cells = Get(id).cells.at(At(row));
        // A column never written reads as empty, since the row may be shorter than the list has
        // columns.
        return At(column) < cells.size() ? cells[At(column)] : std::string();
    }
    void SetItemState(const Window&, int id, int row, std::uint32_t state, std::uint32_t mask) override {
        std::uint32_t& s = Get(id).states.at(At(row));
        // Replaces the bits inside the mask and keeps the rest: from state 0, a state of 0x2000
        // under mask 0xF000 gives 0x2000, and a later call under mask 0x0F00 would leave that bit
        // set.
        s = (s & ~mask) | (state & mask);
    }
    std::uint32_t ItemState(const Window&, int id, int row, std::uint32_t) const override {
        return Get(id).states.at(At(row)); // unmasked: the framework masks
    }
    // Fixed measures for the list geometry; ItemBounds below uses the same 17 and 14, so change
    // them together.
    int HeaderHeight(const Window&, int) const override { return 17; }
    int RowHeight(const Window&, int) const override { return 14; }
    int TopIndex(const Window&, int) const override { return 0; }
    int CountPerPage(const Window&, int) const override { return 5; }
    void EnsureVisible(const Window&, int, int) override {}
    // Answers for any row, even one that does not exist, so refusing such a row is up to the
    // framework. Row 1 lies from 17 + 14 = 31 to 45.
    bool ItemBounds(const Window&, int, int row, Rect& bounds) const override {
        bounds = {0, 17 + 14 * row, 100, 31 + 14 * row};
        return true;
    }
    // The shift of 10 makes a conversion visible: a point that comes back unchanged was never
    // passed to the backend.
    void ScreenToClient(const Window&, int, Point& point) const override { point.x -= 10; }
    void ClientToScreen(const Window&, int, Point& point) const override { point.x += 10; }
    void ReserveRows(const Window&, int id, int count) override {
        drawing.push_back("reserve " + std::to_string(id) + " " + std::to_string(count));
    }
    void SetRedraw(const Window&, int id, bool redraw) override {
        drawing.push_back((redraw ? "draw " : "no drawing ") + std::to_string(id));
    }
    // The reserve and redraw calls in the order they came, which is what the batch update test
    // compares.
    std::vector<std::string> drawing;

private:
    // The window of one modal run. It plays the backend's steps one by one and notes each call the
    // modal loop makes, so that the log shows the loop's exact order. It refers to the backend and
    // the window without owning them, and both must outlive it.
    class PlayedRun final : public ModalWindow {
    public:
        PlayedRun(MinimalBackend& backend, Window& window) : backend_(backend), window_(window) {}
        // Written when the framework lets go of the window, also when an exception unwinds
        // DoModal; that is how a test sees that the window went.
        ~PlayedRun() override { backend_.log.push_back("window gone"); }
        void Show() override { backend_.log.push_back("shown"); }
        ModalStep Step() override {
            // Running out of steps means the loop went on when it should have ended. Stop is
            // returned so that the test fails rather than loops without end.
            if (next_ >= backend_.steps.size()) {
                ADD_FAILURE() << "the loop asked for a step after the last";
                return ModalStep::Stop;
            }
            // The position moves on before the action runs, so Continues already counts this step.
            const PlayedStep& step = backend_.steps[next_++];
            backend_.log.push_back("step");
            if (step.action)
                step.action(window_);
            return step.outcome;
        }
        bool Continues() override {
            backend_.log.push_back("continues?");
            // With a limit of 2, the answer is true after the first step (1 < 2) and false after
            // the second.
            return static_cast<int>(next_) < backend_.stepsBeforeForcedEnd;
        }
        void Close(int result) override { backend_.log.push_back("closed " + std::to_string(result)); }

    private:
        MinimalBackend& backend_;
        Window& window_;
        std::size_t next_ = 0;
    };

    // A negative index becomes a very large number, so a single comparison with the size, or at(),
    // catches both ends of the range.
    static std::size_t At(int index) { return static_cast<std::size_t>(index); }
    // The cast lets the const queries and the setters share one lookup. With a repeated id the
    // first control in template order is found.
    Plain* Find(int id) const {
        for (const Plain& c : controls)
            if (c.id == id)
                return const_cast<Plain*>(&c);
        return nullptr;
    }
    // The id must belong to a control of the list, as the result of Find is used without a test
    // for null.
    Plain& Get(int id) const { return *Find(id); }
};

class ControlRules : public ::testing::Test {
protected:
    // Rebuilds the controls. Tests with a table of cases call it again for each case so that none
    // sees the state left by the one before; the logs and the played steps are not reset by it.
    void SetUp() override {
        // Each row gives id, kind, style, text, items and selection. Controls 20 to 24 are
        // arranged for the radio tests: a label and a check box stand between the radios of one
        // group, 21 is a radio of the plain type, and 24 opens the next group.
        backend.controls = {
            {10, ControlKind::ComboBox, 0x2, "typed", {"Alpha", "beta", "Beta two"}},
            {11, ControlKind::DropDownList, 0x3, "", {"Alpha", "beta", "Beta two"}, 1},
            {12, ControlKind::ListBox, 0, "", {"Alpha", "beta", "Beta two"}, 2},
            {13, ControlKind::ComboBox, 0x2, ""},
            {14, ControlKind::Edit, 0, "text"},
            {20, ControlKind::RadioButton, AutoRadio | Group, "&A"},
            {-1, ControlKind::Label, 0, "label inside the group"},
            {21, ControlKind::RadioButton, Radio, "B"},
            {22, ControlKind::CheckBox, AutoCheck, "not a radio"},
            {23, ControlKind::RadioButton, AutoRadio, "C"},
            {24, ControlKind::RadioButton, AutoRadio | Group, "next group"},
            {30, ControlKind::CheckBox, Auto3State, "three"},
            {31, ControlKind::PushButton, Push, "push"},
            {40, ControlKind::ListView, 0, "List1"},
        };
        UseBackend(&backend);
    }
    // The framework holds a plain pointer to the backend, which is a member of this fixture, so it
    // must be withdrawn before the fixture is destroyed.
    void TearDown() override { UseBackend(nullptr); }
    // Reads what the backend stored, past the framework, to tell a value really set from one the
    // framework only reports.
    Plain& State(int id) {
        for (Plain& c : backend.controls)
            if (c.id == id)
                return c;
        throw std::logic_error("no control");
    }
    MinimalBackend backend;
    // The control queries of the backend ignore which window they are given, so the tests of
    // controls work without this dialog ever being opened.
    Dialog window{900};
};

TEST_F(ControlRules, ASelectionOutOfRangeSelectsNothingAndEmptiesAComboBoxField) {
    struct Case {
        int id;
        int index;
        int selection;
        const char* text; // Control::Text afterwards
    };
    // With three items, index 3 is the first one past the end. Control 13 has no items, so even
    // index 0 is out of range there.
    const Case cases[] = {
        {10, 1, 1, "beta"},   {10, 3, -1, ""},        {10, -5, -1, ""},  {11, 2, 2, "Beta two"},
        {11, 7, -1, ""},      {12, -1, -1, ""},       {12, 0, 0, "Alpha"}, {13, 0, -1, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << c.id << " " << c.index);
        Control control = window.GetControl(c.id);
        control.SetSelection(c.index);
        EXPECT_EQ(control.Selection(), c.selection);
        EXPECT_EQ(control.Text(), c.text);
    }
}

TEST_F(ControlRules, APrefixSearchIgnoresCaseAndAnEmptyPrefixFindsTheFirstItem) {
    struct Case {
        int id;
        const char* prefix;
        int found;
    };
    // The whole prefix has to match: "beta t" passes over "beta" and finds "Beta two", while
    // "Alpha and more" is longer than the item and finds nothing. The empty prefix finds nothing
    // in an empty list or in an edit control.
    const Case cases[] = {
        {10, "BE", 1}, {10, "beta t", 2}, {10, "", 0}, {10, "z", -1}, {11, "alpha", 0},
        {12, "", 0},   {13, "", -1},      {14, "", -1}, {10, "Alpha and more", -1},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << c.id << " \"" << c.prefix << '"');
        Control control = window.GetControl(c.id);
        const int before = control.Selection();
        EXPECT_EQ(control.SelectString(c.prefix), c.found);
        // A search that fails leaves the old selection standing, unlike SetSelection with a bad
        // index, which clears it.
        EXPECT_EQ(control.Selection(), c.found >= 0 ? c.found : before);
    }
}

TEST_F(ControlRules, ItemsAreInsertedOnlyWithinTheListAndListsKeepNoTextOfTheirOwn) {
    Control combo = window.GetControl(10);
    // With three items the valid places are 0 to 3. A list or combo box refuses others with -1,
    // whereas a list view appends such a row.
    EXPECT_EQ(combo.InsertItem(4, "out of range"), -1);
    EXPECT_EQ(combo.InsertItem(-2, "out of range"), -1);
    EXPECT_EQ(combo.AddItem("Gamma"), 3);
    EXPECT_EQ(combo.ItemText(3), "Gamma");
    // The backend would throw for this index, so the empty answer shows that the framework checks
    // the range first.
    EXPECT_EQ(combo.ItemText(4), "");
    EXPECT_EQ(window.GetControl(14).AddItem("no list"), -1);
    // The text of a drop-down list is that of its selected item; typing into it is dropped before
    // it reaches the backend, and "beta" at index 1 is still reported.
    window.GetControl(11).SetText("typed");
    EXPECT_EQ(State(11).text, "");
    EXPECT_EQ(window.GetControl(11).Text(), "beta");
    combo.ResetContent();
    EXPECT_EQ(combo.ItemCount(), 0);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_FALSE(window.GetControl(99));
    EXPECT_EQ(window.GetControl(99).Text(), "");
}

TEST_F(ControlRules, CheckStatesFollowTheButtonStyle) {
    struct Case {
        int id;
        int requested;
        int state;
    };
    // A two-state box turns 2 into 1, a three-state box limits 5 to 2, and a negative request
    // becomes 0. A push button and an edit control have no check state and stay at 0.
    const Case cases[] = {
        {22, 1, 1}, {22, 2, 1}, {22, -3, 0}, {30, 2, 2}, {30, 5, 2}, {30, 1, 1}, {31, 1, 0}, {14, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << c.id << " " << c.requested);
        Control control = window.GetControl(c.id);
        control.SetCheck(c.requested);
        EXPECT_EQ(control.Check(), c.state);
    }
}

TEST_F(ControlRules, ARadioGroupRunsInTemplateOrderToTheNextGroupAndCountsRadiosOnly) {
    // The walk starts at 20, passes over the label and check box 22, and stops before 24 because
    // that one carries the group style. RadioGroupOf finds the same list from any member.
    EXPECT_EQ(rules::RadioGroup(backend, window, 20), (std::vector<int>{20, 21, 23}));
    EXPECT_EQ(rules::RadioGroupOf(backend, window, 23), (std::vector<int>{20, 21, 23}));
    EXPECT_EQ(rules::RadioGroupOf(backend, window, 24), (std::vector<int>{24}));
    EXPECT_TRUE(rules::RadioGroup(backend, window, 77).empty());
    EXPECT_EQ(window.RadioIndex(20), -1);
    // Index 2 counts radios only and so means control 23; counting the check box as well would
    // have marked 22.
    window.SetRadioIndex(20, 2);
    EXPECT_EQ(State(23).check, 1);
    EXPECT_EQ(State(22).check, 0);
    EXPECT_EQ(window.RadioIndex(20), 2);
    window.SetRadioIndex(20, 3); // out of range: none checked
    EXPECT_EQ(window.RadioIndex(20), -1);
    EXPECT_EQ(State(24).check, 0);
}

TEST_F(ControlRules, AListViewAnswersForItsColumnsAndRowsOnlyAndOtherControlsAnswerEmpty) {
    ListView list = window.GetListView(40);
    EXPECT_EQ(list.InsertColumn(0, "Period", 60), 0);
    // At this point the list has one column, so 9 is taken as "at the end" and becomes column 1.
    EXPECT_EQ(list.InsertColumn(9, "Head", 80, Alignment::Right), 1); // out of range: appended
    EXPECT_EQ(list.InsertColumn(-1, "Last", 70), 2);
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ColumnTitle(1), "Head");
    EXPECT_EQ(list.ColumnAlignment(1), Alignment::Right);
    EXPECT_EQ(list.ColumnTitle(3), "");
    EXPECT_EQ(list.ColumnWidth(-1), 0);
    EXPECT_EQ(list.ColumnAlignment(5), Alignment::Left);
    // No column 7 exists and the backend would throw for it, so the call must end in the framework
    // without effect.
    list.SetColumnWidth(7, 5);
    EXPECT_EQ(list.InsertItem(0, "10"), 0);
    EXPECT_EQ(list.InsertItem(8, "20"), 1); // a row out of range is appended too
    EXPECT_TRUE(list.SetItemText(1, 2, "x"));
    EXPECT_FALSE(list.SetItemText(2, 0, "no row"));
    // The row exists, so it is the column number that is refused; otherwise the row would be grown
    // to 1002 cells.
    EXPECT_FALSE(list.SetItemText(0, 1001, "too far right"));
    EXPECT_EQ(list.ItemText(1, 2), "x");
    EXPECT_EQ(list.ItemText(1, -1), "");
    EXPECT_EQ(list.ItemText(0, 5), "");
    list.SetItemState(0, 0x2000, 0xF000);
    list.SetItemState(4, 0x1000, 0xF000);
    EXPECT_EQ(list.ItemState(0, 0xF000), 0x2000u);
    // The backend returns all state bits, so 0 here proves that the framework applies the mask to
    // the stored 0x2000.
    EXPECT_EQ(list.ItemState(0, 0x0F00), 0u);
    EXPECT_EQ(list.ItemState(4, 0xF000), 0u);
    Rect bounds;
    // Two rows exist, 0 and 1. The backend would give bounds for row 2 as well, so the refusal is
    // the framework's.
    EXPECT_FALSE(list.ItemBounds(2, bounds));
    EXPECT_TRUE(list.ItemBounds(1, bounds));
    EXPECT_EQ(bounds.top, 31);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.ItemCount(), 0);

    // A list view handle on an edit control answers empty, zero or false, and leaves a point as it
    // was, instead of passing the call on.
    ListView notAList = window.GetListView(14);
    EXPECT_EQ(notAList.InsertColumn(0, "Period", 60), -1);
    EXPECT_EQ(notAList.ColumnCount(), 0);
    EXPECT_EQ(notAList.HeaderHeight(), 0);
    EXPECT_FALSE(notAList.DeleteAllItems());
    Point p{50, 50};
    notAList.ScreenToClient(p);
    EXPECT_EQ(p.x, 50);
    list.ScreenToClient(p);
    EXPECT_EQ(p.x, 40);
}

TEST_F(ControlRules, ABatchUpdateSuspendsTheDrawingOfAListViewUntilItEndsAndReservesItsRows) {
    ListView list = window.GetListView(40);
    {
        ListView::BatchUpdate batch(list);
        // Only a positive count is a reservation worth passing on; the 0 and -3 that follow leave
        // no entry in the drawing log.
        list.SetItemCount(5000);
        list.SetItemCount(0);
        list.SetItemCount(-3);
        EXPECT_EQ(list.InsertItem(0, "10"), 0);
        EXPECT_EQ(backend.drawing, (std::vector<std::string>{"no drawing 40", "reserve 40 5000"}));
    }
    // Drawing is switched on again by the end of the batch object's scope, so no call has to be
    // remembered on an early return.
    EXPECT_EQ(backend.drawing.back(), "draw 40");
    backend.drawing.clear();
    {
        ListView notAList = window.GetListView(14);
        ListView::BatchUpdate batch(notAList);
        notAList.SetItemCount(10);
        // A batch on a control that is no list view, or on none at all, must send nothing: the
        // backend's log stays empty.
        ListView none = window.GetListView(4000);
        ListView::BatchUpdate another(none);
    }
    EXPECT_TRUE(backend.drawing.empty());
}

TEST_F(ControlRules, AMessageBoxWithoutCaptionIsCaptionedLumekAndAPageNotYetMadeHasItsTemplatesCaption) {
    EXPECT_EQ(ShowMessageBox("Overwrite?", "", MessageBoxOkCancel), IdOk);
    EXPECT_EQ(window.MessageBox("Done.", "Results"), IdOk);
    EXPECT_EQ(backend.shownBoxes, (std::vector<std::string>{"LUMEK: Overwrite?", "Results: Done."}));
    // The page has never been opened, so its caption is asked of the template; this backend gives
    // the same one for any id.
    PropertyPage page(77);
    EXPECT_EQ(page.Caption(), "Template caption");
}

// A dialog that notes its initialisation and continue-modal steps; the step throws on its call
// of that number (0: never).
class NotedDialog : public Dialog {
public:
    // Writes into the backend's own log, so that handler calls and window calls appear in one
    // sequence.
    NotedDialog(std::vector<std::string>& log, int throwOnStep) : Dialog(900), log_(log), throwOnStep_(throwOnStep) {}

protected:
    bool OnInitDialog() override {
        log_.push_back("init");
        return Dialog::OnInitDialog();
    }
    bool ContinueModal() override {
        log_.push_back("continue-modal");
        // The count is raised before the comparison, so the first call is number 1 and a
        // throwOnStep of 0 never matches. The log entry is made first and is there even for the
        // call that throws.
        if (++calls_ == throwOnStep_)
            throw std::runtime_error("the step failed");
        return Dialog::ContinueModal();
    }

private:
    std::vector<std::string>& log_;
    int throwOnStep_;
    int calls_ = 0;
};

// Valid for windows that are dialogs, as the one run by the modal loop test is.
void EndWith(Window& window, int result) { static_cast<Dialog&>(window).EndDialog(result); }

TEST_F(ControlRules, TheModalLoopAsksTheContinueModalStepAfterEveryStepAndEndsAsTheBackendAndHandlersSay) {
    using Log = std::vector<std::string>;
    const auto endOk = [](Window& w) { EndWith(w, IdOk); };
    struct Case {
        const char* what;
        HandlerFailures policy;
        std::vector<PlayedStep> steps;
        int stepsBeforeForcedEnd;
        int throwOnStep;
        int result; // -2: the exception leaves DoModal
        Log log;
        Log boxes;
    };
    const Log opening = {"opened", "init", "shown"};
    auto with = [&opening](Log rest) {
        Log all = opening;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // The order checked is step, continue-modal, a look at whether the dialog has ended, then
    // "continues?". Thus an ending step is not followed by that question. With a limit of 2, the
    // third played step is never taken. A throwing handler overrides the OK already given in the
    // same step under guard, and without guard no "closed" is logged, just "window gone".
    const Case cases[] = {
        {"the step that ends the dialog is followed by the continue-modal step", HandlerFailures::LeaveDoModal,
         {{nullptr}, {endOk}}, 100, 0, IdOk,
         with({"step", "continue-modal", "continues?", "step", "continue-modal", "closed 1", "window gone"}), {}},
        {"a step the backend ends by force ends as cancelled", HandlerFailures::LeaveDoModal,
         {{nullptr, ModalStep::ForceEnd}}, 100, 0, IdCancel,
         with({"step", "continue-modal", "closed 2", "window gone"}), {}},
        {"a run the backend ends after too many steps asks the continue-modal step once more",
         HandlerFailures::LeaveDoModal, {{nullptr}, {nullptr}, {nullptr}}, 2, 0, IdCancel,
         with({"step", "continue-modal", "continues?", "step", "continue-modal", "continues?", "continue-modal",
               "closed 2", "window gone"}),
         {}},
        {"a step that stops the run skips the continue-modal step", HandlerFailures::EndRunCancelled,
         {{nullptr}, {nullptr, ModalStep::Stop}}, 100, 0, IdCancel,
         with({"step", "continue-modal", "continues?", "step", "closed 2", "window gone"}), {}},
        {"a failed handler under guard ends the run as cancelled and is shown once the window has gone",
         HandlerFailures::EndRunCancelled, {{endOk}}, 100, 1, IdCancel,
         with({"step", "continue-modal", "closed 2", "window gone"}), {"LUMEK: the step failed"}},
        {"a failed handler on the program's own frames leaves DoModal, and the window goes",
         HandlerFailures::LeaveDoModal, {{nullptr}, {nullptr}}, 100, 2, -2,
         with({"step", "continue-modal", "continues?", "step", "continue-modal", "window gone"}), {}},
    };
    for (const Case& c : cases) {
        // The dialog and the backend share this log, so it is emptied before either of them can
        // write for the new case.
        backend.log.clear();
        backend.shownBoxes.clear();
        backend.policy = c.policy;
        backend.steps = c.steps;
        backend.stepsBeforeForcedEnd = c.stepsBeforeForcedEnd;
        NotedDialog dialog(backend.log, c.throwOnStep);
        if (c.result == -2)
            EXPECT_THROW(dialog.DoModal(), std::runtime_error) << c.what;
        else
            EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        EXPECT_EQ(backend.log, c.log) << c.what;
        EXPECT_EQ(backend.shownBoxes, c.boxes) << c.what;
    }
}

TEST_F(ControlRules, AModalRunWithoutItsTemplatesOpensNothingAndASheetOpensOnAPageInRange) {
    // A single step is enough for all the sheets below, since each run starts again from the first
    // step.
    backend.steps = {{[](Window& w) { static_cast<PropertySheet&>(w).EndDialog(IdOk); }}};
    EXPECT_EQ(Dialog(950).DoModal(), -1);
    PropertySheet empty("Empty");
    EXPECT_EQ(empty.DoModal(), -1);
    PropertyPage known(901);
    PropertyPage unknown(951);
    PropertySheet missing("Missing");
    missing.AddPage(known);
    missing.AddPage(unknown);
    // One page without a template is enough to stop the sheet, even though the other page could be
    // shown.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(backend.log.empty());

    // Pairs of the page asked for and the page opened. With two pages, 2 and -1 are out of range
    // and fall back to page 0.
    const std::pair<int, int> firstPages[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const auto& [asked, opened] : firstPages) {
        PropertyPage one(901);
        PropertyPage two(902);
        PropertySheet sheet("Sheet", nullptr, asked);
        sheet.AddPage(one);
        sheet.AddPage(two);
        EXPECT_EQ(sheet.DoModal(), IdOk) << asked;
        EXPECT_EQ(backend.openedFirstPage, opened) << asked;
    }
}

TEST(ControlTexts, MnemonicMarksAreNotPartOfTheTextTheUserReads) {
    // A doubled mark stands for one real character and a single one is dropped: "&&&Yes" is a pair
    // giving "&" followed by a mark before "Yes". A mark at the very end marks nothing and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"&Apply", "Apply"}, {"Save && quit", "Save & quit"}, {"&&&Yes", "&Yes"}, {"end&", "end&"}, {"", ""},
        {"no mark", "no mark"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(rules::WithoutMnemonics(text), shown) << text;
}

// The one rule by which the headless backend (from a template), the Win32 backend and the Win32
// driver (from a window) tell what a control is.
TEST(ControlKinds, AControlsKindFollowsItsClassIgnoringCaseAndItsStyle) {
    struct Case {
        const char* className;
        std::uint32_t style;
        ControlKind kind;
    };
    // The type is taken from the low bits alone, so the higher bits added to some rows must not
    // change the answer. Class names have to match in full: "SysListView3" and "Buttons" come
    // close but count as Other.
    const Case cases[] = {
        {"Static", 0x50000000, ControlKind::Label},
        {"STATIC", 0x3, ControlKind::Label}, // an icon is a label too
        {"Edit", 0x50810080, ControlKind::Edit},
        {"edit", 0, ControlKind::Edit},
        {"Button", 0x0, ControlKind::PushButton},
        {"Button", 0x1 | 0x10000000, ControlKind::PushButton},
        {"Button", 0xB, ControlKind::PushButton}, // owner-drawn: no check state, so a push button
        {"button", 0x2, ControlKind::CheckBox},
        {"Button", AutoCheck, ControlKind::CheckBox},
        {"Button", 0x5, ControlKind::CheckBox},
        {"Button", Auto3State | Group, ControlKind::CheckBox},
        {"Button", Radio, ControlKind::RadioButton},
        {"Button", AutoRadio | Group, ControlKind::RadioButton},
        {"Button", 0x7, ControlKind::GroupBox},
        {"ComboBox", 0x1, ControlKind::ComboBox},
        {"ComboBox", 0x2 | 0x40, ControlKind::ComboBox},
        {"ComboBox", 0x3 | 0x200000, ControlKind::DropDownList},
        {"COMBOBOX", 0x3, ControlKind::DropDownList},
        {"ListBox", 0x1, ControlKind::ListBox},
        {"SysListView32", 0x1, ControlKind::ListView},
        {"syslistview32", 0, ControlKind::ListView},
        {"SysListView3", 0, ControlKind::Other},
        {"Buttons", 0, ControlKind::Other},
        {"LumekTestControlOfALongClassName", 0, ControlKind::Other},
        {"", 0, ControlKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::KindOfControl(c.className, c.style), c.kind) << c.className << " " << c.style;
}

} // namespace
