/*
 * Plays the user in the results dialog. ResultsUser installs itself as the dialog driver and keeps
 * the result which that dialog closed with. SelectionUser decides each click from what the list
 * shows at that moment, while PeriodPicker turns the wanted time steps and variables into a UI
 * script when the dialog first waits, and lets a ScriptDriver carry it out. If the list lacks
 * something wanted, an error text is stored and the script cancels the dialog.
 */
#include "ResultsUser.h"

#include <algorithm>
#include <cstdio>

#include "platform/NumberFormat.h"
#include "results/ResultsDialogIds.h"

namespace standin {
namespace {

using lumek::dialog::DialogView;

bool IsResultsDialog(const DialogView& view) { return view.TemplateId() == IDD_RESULTS; }

// A cell holding a single blank cannot be picked; other text, even an empty string, counts as
// available.
bool Available(DialogView& view, int row, int column) {
    return std::string(view.CellText(IDC_RESULTS_LIST, row, column)) != " ";
}

// Only A to Z are folded, whatever the locale: "Head" equals "HEAD", and other characters must
// match exactly.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
           });
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

} // namespace

ResultsUser::ResultsUser() { AnecbInstallDialogDriver(static_cast<DialogDriver*>(this)); }

// Installs a null driver whatever is installed by then, so the lifetimes of two ResultsUser
// objects must not overlap.
ResultsUser::~ResultsUser() { AnecbInstallDialogDriver(nullptr); }

void ResultsUser::ClosedWith(const DialogView& view, int result) {
    if (IsResultsDialog(view))
        result_ = result;
}

void SelectionUser::Opened(DialogView& view) {
    column_ = 1;
    overlayDone_ = false;
    std::printf("dialog \"%s\" opened\n", view.Caption());
}

// Makes one action per call and returns; column_ and overlayDone_ remember how far it has come, so
// a header is clicked at most once before OK is pressed.
void SelectionUser::NextAction(DialogView& view) {
    if (IsResultsDialog(view)) {
        while (all_ && column_ < view.ColumnCount(IDC_RESULTS_LIST)) {
            const int column = column_++;
            // The first available cell of the column shows "no": a click on the header picks them all.
            for (int row = 0; row < view.ItemCount(IDC_RESULTS_LIST); ++row) {
                if (!Available(view, row, column))
                    continue;
                // The first available cell decides for the column: " " then "no" leads to a click,
                // " " then "yes" leaves the column alone.
                if (std::string(view.CellText(IDC_RESULTS_LIST, row, column)) != "no")
                    break;
                std::printf("click header %d\n", column);
                // With picked_ on the left of ||, the click would be skipped once an earlier one
                // had succeeded.
                picked_ = view.ClickListHeader(IDC_RESULTS_LIST, column) || picked_;
                return;
            }
        }
        if (!overlay_ && !overlayDone_) {
            overlayDone_ = true;
            std::puts("click \"Overlay charts\"");
            view.Click(IDC_OVERLAY_CHARTS);
            return;
        }
    }
    std::puts("press OK");
    view.PressDefault();
}

void SelectionUser::Closed(DialogView& view, int result) {
    ClosedWith(view, result);
    std::printf("dialog \"%s\" closed with %d\n", view.Caption(), result);
}

void SelectionUser::Note(const char* text) { std::printf("note: %s\n", text); }

PeriodPicker::PeriodPicker(SimulatedHost& host, std::vector<std::int64_t> timeSteps,
                           std::vector<std::string> variables, bool overlay)
    : host_(host), timeSteps_(std::move(timeSteps)), variables_(std::move(variables)), overlay_(overlay) {}

// Without a script the results dialog never waited for an action, and there are no failures to
// count.
std::size_t PeriodPicker::Finish() {
    if (!script_)
        return 0;
    script_->Finish();
    return script_->Failures().size();
}

// Writes the whole script before anything is clicked. For a wanted time step in row 1 and a
// variable in column 2 it holds a "cell" line ending in "1 2", the overlay click if overlay_ is
// false, and "ok".
std::string PeriodPicker::ScriptFor(DialogView& view) {
    const std::string list = lumek::FormatInteger(IDC_RESULTS_LIST);
    std::string script = std::string("dialog \"") + view.Caption() + "\"\n";
    const int rows = view.ItemCount(IDC_RESULTS_LIST), columns = view.ColumnCount(IDC_RESULTS_LIST);

    std::vector<std::string> steps, names;
    for (int row = 0; row < rows; ++row)
        steps.push_back(view.CellText(IDC_RESULTS_LIST, row, 0));
    // names[0] belongs to column 1, as column 0 holds the time steps. A view below version 2
    // yields empty names, so a variable's name finds no match there.
    for (int column = 1; column < columns; ++column)
        names.push_back(view.Version() >= 2 ? view.ColumnTitle(IDC_RESULTS_LIST, column) : "");
    std::vector<std::string> missing;
    // An empty request picks every row; otherwise only a match does: steps 0, 10, 20 with 10
    // wanted give false, true, false.
    std::vector<bool> rowPicked(steps.size(), timeSteps_.empty());
    for (std::int64_t step : timeSteps_) {
        const std::string text = lumek::FormatInteger(step);
        bool found = false;
        for (std::size_t row = 0; row < steps.size(); ++row)
            if (steps[row] == text)
                rowPicked[row] = found = true;
        if (!found)
            missing.push_back(text);
    }
    if (!missing.empty()) {
        error_ = std::string("the run has no time step") + (missing.size() > 1 ? "s " : " ") + Joined(missing) +
                 " (its time steps: " + Joined(steps) + ")";
        return script + "cancel\n";
    }
    std::vector<bool> columnPicked(names.size(), variables_.empty());
    for (const std::string& variable : variables_) {
        bool found = false;
        for (std::size_t column = 0; column < names.size(); ++column)
            if (SameName(names[column], variable))
                columnPicked[column] = found = true;
        if (!found)
            missing.push_back("\"" + variable + "\"");
    }
    if (!missing.empty()) {
        error_ = std::string("the run has no variable") + (missing.size() > 1 ? "s " : " ") + Joined(missing) +
                 " (its variables: " + Joined(names) + ")";
        return script + "cancel\n";
    }
    // A blank cell is an error only if both its time step and its variable were asked for by name;
    // with either list left empty, blank cells are passed over.
    const bool named = !timeSteps_.empty() && !variables_.empty();
    for (int row = 0; row < rows; ++row) {
        for (int column = 1; column < columns; ++column) {
            if (!rowPicked[static_cast<std::size_t>(row)] || !columnPicked[static_cast<std::size_t>(column - 1)])
                continue;
            if (Available(view, row, column)) {
                script += "cell " + list + " " + lumek::FormatInteger(row) + " " + lumek::FormatInteger(column) + "\n";
                picked_ = true;
            } else if (named) {
                missing.push_back(names[static_cast<std::size_t>(column - 1)] + " at time step " +
                                  steps[static_cast<std::size_t>(row)]);
            }
        }
    }
    if (!missing.empty()) {
        error_ = "the run has no " + Joined(missing);
        // Starts the script afresh, because script may already hold cell lines for the
        // combinations that exist.
        return std::string("dialog \"") + view.Caption() + "\"\ncancel\n";
    }
    if (!overlay_)
        script += "click " + lumek::FormatInteger(IDC_OVERLAY_CHARTS) + "\n";
    return script + "ok\n";
}

void PeriodPicker::Opened(DialogView& view) {
    if (script_)
        script_->Opened(view);
}

void PeriodPicker::NextAction(DialogView& view) {
    // The dialog fills its list once it is open: the script is made when it first waits.
    if (!script_ && IsResultsDialog(view)) {
        script_ = std::make_unique<ScriptDriver>(ParseUiScript(ScriptFor(view)), [this](const std::string& line) {
            host_.Note(line);
            std::printf("%s\n", line.c_str());
        });
        // The dialog opened before this driver existed, so its Opened is passed on late.
        script_->Opened(view);
    }
    if (script_)
        script_->NextAction(view);
}

void PeriodPicker::Closed(DialogView& view, int result) {
    ClosedWith(view, result);
    if (script_)
        script_->Closed(view, result);
}

// Until the script exists, notes go straight to the host, marked with "ui ".
void PeriodPicker::Note(const char* text) {
    if (script_)
        script_->Note(text);
    else
        host_.Note(std::string("ui ") + text);
}

} // namespace standin
