/*
 * Plays a UI script against the dialogs that the dialog library reports. The library hands each
 * open dialog to NextAction, which works forward through the script from next_, checking
 * expectations through Expect and performing actions through Act, while AnswerQuestion takes its
 * lines from the same position when the host asks something. Because that position is shared,
 * script lines are used strictly in order, whichever dialog or question uses them. Failures are
 * collected and written to the sink without stopping the script, and Finish adds a failure for
 * each line left over.
 */
#include "driver/ScriptDriver.h"

#include <charconv>

#include "anecb/HostBackend.h"

namespace standin {
namespace {

using lumek::dialog::ControlKind;
using lumek::dialog::DialogKind;
using lumek::dialog::DialogView;

// Accepts a text only when the whole of it is a decimal number: "12" and "-1" pass, while "12x", "
// 12", "+12", an empty text and a number too large for int are refused.
bool ToInt(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Describe(const DialogView& view) {
    switch (view.Kind()) {
    case DialogKind::MessageBox: return "message box " + Quoted(view.MessageText());
    case DialogKind::PropertySheet: return "property sheet " + Quoted(view.Caption());
    default: return "dialog " + Quoted(view.Caption());
    }
}

} // namespace

// The numbers are the platform's command ids for the standard buttons; another result is shown as
// its number. Act's "answer" verb maps the same words back to the same ids, so the two must agree.
std::string CommandName(int result) {
    switch (result) {
    case 1: return "OK";
    case 2: return "Cancel";
    case 6: return "Yes";
    case 7: return "No";
    default: return std::to_string(result);
    }
}

// Errors found while reading the script count as failures from the start, so a script that was
// read only in part cannot end with a failure count of zero.
ScriptDriver::ScriptDriver(UiScript script, Sink sink) : script_(std::move(script)), sink_(std::move(sink)) {
    for (const std::string& error : script_.errors) {
        failures_.push_back("script " + error);
        Write(nullptr, "FAILED script " + error);
    }
}

ScriptDriver::~ScriptDriver() {
    // Another driver may have been installed since, and that one must stay. The library is cleared
    // only while it still points at this object.
    if (installed_ && AnecbDialogDriver() == static_cast<DialogDriver*>(this))
        AnecbInstallDialogDriver(nullptr);
}

void ScriptDriver::Install() {
    AnecbInstallDialogDriver(static_cast<DialogDriver*>(this));
    installed_ = true;
}

// Indents by two spaces for each level of nesting below the first: depth 1 gives none, depth 3
// gives four. Without a view the line takes the depth of the dialog that was opened last, or of
// the one around it after a close.
void ScriptDriver::Write(const DialogView* view, const std::string& text) {
    const int depth = view ? view->Depth() : depth_;
    std::string line(static_cast<std::size_t>(depth > 1 ? 2 * (depth - 1) : 0), ' ');
    line += "ui " + text;
    if (sink_)
        sink_(line);
}

// Records the failure and writes it to the transcript, but does not move next_. Each caller
// decides whether the script goes on, and with which line.
void ScriptDriver::Fail(const DialogView* view, const ScriptLine& line, const std::string& why) {
    const std::string text = "line " + std::to_string(line.number) + " (" + line.source + "): " + why;
    failures_.push_back(text);
    Write(view, "FAILED " + text);
}

void ScriptDriver::Finish() {
    // Leaves next_ at the end of the script, so a second call adds no failures.
    for (; next_ < script_.lines.size(); ++next_)
        Fail(nullptr, script_.lines[next_], "not reached");
}

void ScriptDriver::Opened(DialogView& view) {
    // Kept for lines that come without a view, such as notes and the host's questions, so that
    // they are indented under this dialog.
    depth_ = view.Depth();
    std::string text;
    switch (view.Kind()) {
    case DialogKind::MessageBox:
        text = "message box opened " + Quoted(view.Caption()) + ": " + Quoted(view.MessageText());
        break;
    case DialogKind::PropertySheet:
        text = "property sheet opened " + Quoted(view.Caption()) + " (" + std::to_string(view.PageCount()) +
               " pages, first " + Quoted(view.PageCaption(view.ActivePage())) + ")";
        break;
    default:
        text = "dialog opened " + Quoted(view.Caption()) + " (template " + std::to_string(view.TemplateId()) + ")";
        break;
    }
    Write(&view, text);
}

void ScriptDriver::Closed(DialogView& view, int result) {
    Write(&view, (view.Kind() == DialogKind::MessageBox ? std::string("message box closed")
                                                        : Describe(view) + " closed") +
                     " with " + CommandName(result));
    // Later lines without a view belong to the dialog around this one: closing a dialog at depth 2
    // puts them back at depth 1.
    depth_ = view.Depth() - 1;
}

void ScriptDriver::Note(const char* text) { Write(nullptr, text ? text : ""); }

// Quotes decide how the argument is read: 1001 is a control id, while "1001" in quotes is looked
// up as a control's text. A number is not checked against the dialog here, so callers that need
// the control to exist must ask for it.
bool ScriptDriver::ControlOf(DialogView& view, const ScriptLine& line, std::size_t index, int& id) {
    const ScriptArgument& argument = line.arguments[index];
    if (argument.quoted) {
        id = view.FindControlByText(argument.text.c_str());
        if (id == 0 && !view.HasControl(0)) {
            Fail(&view, line, "no control with the text " + Quoted(argument.text) + " in " + Describe(view));
            return false;
        }
        return true;
    }
    if (!ToInt(argument.text, id)) {
        Fail(&view, line, Quoted(argument.text) + " is neither a control id nor a quoted control text");
        return false;
    }
    return true;
}

// Checks one expectation and returns whether it held; a failure has already been recorded by then.
// Arguments are taken by position, argument 0 being the kind of check, so the line must carry as
// many as that kind reads, up to five for "column".
bool ScriptDriver::Expect(DialogView& view, const ScriptLine& line) {
    const std::string& what = line.arguments[0].text;
    auto arg = [&](std::size_t i) -> const std::string& { return line.arguments[i].text; };
    // Returns false so that each check can be written as "holds || mismatch(...)", which reports
    // only when the comparison fails.
    auto mismatch = [&](const std::string& expected, const std::string& found) {
        Fail(&view, line, "expected " + expected + ", found " + found);
        return false;
    };
    if (what == "caption") {
        const std::string found = view.Caption();
        return found == arg(1) || mismatch(Quoted(arg(1)), Quoted(found));
    }
    if (what == "message") {
        if (view.Kind() != DialogKind::MessageBox)
            return mismatch("a message box " + Quoted(arg(1)), Describe(view));
        return arg(1) == view.MessageText() || mismatch(Quoted(arg(1)), Quoted(view.MessageText()));
    }
    if (what == "tab") {
        if (view.Kind() != DialogKind::PropertySheet)
            return mismatch("a property sheet", Describe(view));
        const std::string found = view.PageCaption(view.ActivePage());
        return found == arg(1) || mismatch("tab " + Quoted(arg(1)), Quoted(found));
    }
    int id = 0;
    // The checks above concern the dialog as a whole. From here on argument 1 names a control, and
    // the expected values start at argument 2.
    if (!ControlOf(view, line, 1, id))
        return false;
    // An id given as a number has passed ControlOf without a lookup, so a control that is not
    // there is reported here and not as a wrong text or state.
    if (!view.HasControl(id)) {
        Fail(&view, line, "there is no control " + std::to_string(id) + " in " + Describe(view));
        return false;
    }
    const std::string name = "control " + std::to_string(id);
    if (what == "text") {
        const std::string found = view.ControlText(id);
        return found == arg(2) || mismatch(name + " text " + Quoted(arg(2)), Quoted(found));
    }
    if (what == "enabled" || what == "disabled") {
        const bool wanted = what == "enabled";
        return view.IsEnabled(id) == wanted ||
               mismatch(name + " " + what, name + (wanted ? " disabled" : " enabled"));
    }
    if (what == "shown" || what == "hidden") {
        const bool wanted = what == "shown";
        return view.IsShown(id) == wanted || mismatch(name + " " + what, name + (wanted ? " hidden" : " shown"));
    }
    if (what == "checked" || what == "unchecked") {
        const bool wanted = what == "checked";
        // Any state other than 0 counts as checked.
        return (view.CheckState(id) != 0) == wanted ||
               mismatch(name + " " + what, name + (wanted ? " unchecked" : " checked"));
    }
    int number = 0;
    if (what == "columns" || what == "column") {
        if (!ToInt(arg(2), number)) {
            Fail(&view, line, Quoted(arg(2)) + " is no number");
            return false;
        }
        if (what == "columns") {
            const int found = view.ColumnCount(id);
            return found == number || mismatch(name + " with " + arg(2) + " columns", std::to_string(found));
        }
        int width = 0;
        if (!ToInt(arg(4), width)) {
            Fail(&view, line, Quoted(arg(4)) + " is no width");
            return false;
        }
        // Titles and widths are asked only of a view of version 2 or later; the column count above
        // needs no such test.
        if (view.Version() < 2) {
            Fail(&view, line, "these dialogs do not tell their columns");
            return false;
        }
        const std::string title = view.ColumnTitle(id, number);
        const int found = view.ColumnWidth(id, number);
        // Title and width must both match, and a failure shows both found values, so one run tells
        // which of them differs.
        return (title == arg(3) && found == width) ||
               mismatch(name + " column " + arg(2) + " " + Quoted(arg(3)) + " " + arg(4) + " pixels wide",
                        Quoted(title) + " " + std::to_string(found) + " pixels wide");
    }
    if (what == "selection" || what == "items" || what == "item") {
        if (!ToInt(arg(2), number)) {
            Fail(&view, line, Quoted(arg(2)) + " is no number");
            return false;
        }
        if (what == "selection") {
            const int found = view.Selection(id);
            return found == number || mismatch(name + " selection " + arg(2), std::to_string(found));
        }
        if (what == "items") {
            const int found = view.ItemCount(id);
            return found == number || mismatch(name + " with " + arg(2) + " items", std::to_string(found));
        }
        const std::string found = view.ItemText(id, number);
        return found == arg(3) || mismatch(name + " item " + arg(2) + " " + Quoted(arg(3)), Quoted(found));
    }
    if (what == "cell") {
        int column = 0;
        if (!ToInt(arg(2), number) || !ToInt(arg(3), column)) {
            Fail(&view, line, "row and column must be numbers");
            return false;
        }
        const std::string found = view.CellText(id, number, column);
        return found == arg(4) || mismatch(name + " cell " + arg(2) + "," + arg(3) + " " + Quoted(arg(4)),
                                           Quoted(found));
    }
    return true;
}

// Performs one action line and returns true when the view accepted it. On false the failure is
// already recorded, and NextAction tries the following line on the same dialog.
bool ScriptDriver::Act(DialogView& view, const ScriptLine& line) {
    // Written first, so that what the action opens follows it in the transcript.
    Write(&view, "line " + std::to_string(line.number) + ": " + line.source);
    const std::string& verb = line.verb;
    bool done = false;
    int id = 0;
    int a = 0;
    int b = 0;
    // Reads one or two whole numbers, starting at argument `first`, into a and b. With a count of
    // 1, b keeps its 0 and the next argument is not touched.
    auto numbers = [&](std::size_t first, int count) {
        if (!ToInt(line.arguments[first].text, a) ||
            (count > 1 && !ToInt(line.arguments[first + 1].text, b))) {
            Fail(&view, line, "expected a number");
            return false;
        }
        return true;
    };
    if (verb == "set") {
        if (!ControlOf(view, line, 0, id))
            return false;
        done = view.TypeText(id, line.arguments[1].text.c_str());
    } else if (verb == "click") {
        if (!ControlOf(view, line, 0, id))
            return false;
        done = view.Click(id);
    } else if (verb == "choose") {
        if (!ControlOf(view, line, 0, id))
            return false;
        int index = -1;
        const ScriptArgument& item = line.arguments[1];
        if (item.quoted) {
            // The first item with exactly this text wins when a list holds the same text twice.
            for (int i = 0; i < view.ItemCount(id); ++i)
                if (item.text == view.ItemText(id, i)) {
                    index = i;
                    break;
                }
            if (index < 0) {
                Fail(&view, line, "control " + std::to_string(id) + " has no item " + Quoted(item.text));
                return false;
            }
        } else if (!ToInt(item.text, index)) {
            Fail(&view, line, "expected an item index or a quoted item text");
            return false;
        }
        done = view.ChooseItem(id, index);
    } else if (verb == "tab") {
        int index = -1;
        const ScriptArgument& tab = line.arguments[0];
        if (tab.quoted) {
            for (int i = 0; i < view.PageCount(); ++i)
                if (tab.text == view.PageCaption(i))
                    index = i;
        } else {
            ToInt(tab.text, index);
        }
        // Covers both a caption that matched no page, which leaves index at -1, and a number
        // outside the sheet's pages.
        if (index < 0 || index >= view.PageCount()) {
            Fail(&view, line, "no such tab in " + Describe(view));
            return false;
        }
        done = view.SelectTab(index);
    } else if (verb == "cell") {
        if (!ControlOf(view, line, 0, id) || !numbers(1, 2))
            return false;
        done = view.ClickListCell(id, a, b);
    } else if (verb == "header") {
        if (!ControlOf(view, line, 0, id) || !numbers(1, 1))
            return false;
        done = view.ClickListHeader(id, a);
    } else if (verb == "point") {
        if (!ControlOf(view, line, 0, id) || !numbers(1, 2))
            return false;
        done = view.ClickListPoint(id, a, b);
    } else if (verb == "space") {
        if (!ControlOf(view, line, 0, id) || !numbers(1, 1))
            return false;
        // The key press is asked only of a view of version 3 or later, so an older one gives a
        // failure with a clear reason.
        if (view.Version() < 3) {
            Fail(&view, line, "these dialogs take no keys");
            return false;
        }
        done = view.PressSpaceOnRow(id, a);
    } else if (verb == "ok") {
        done = view.PressOk();
    } else if (verb == "cancel") {
        done = view.PressCancel();
    } else if (verb == "escape") {
        done = view.PressEscape();
    } else if (verb == "close") {
        done = view.PressCloseBox();
    } else if (verb == "enter") {
        done = view.PressDefault();
    } else if (verb == "message") {
        // A different text is recorded as a failure, but the box is still closed with its default
        // button, so the rest of the script can go on. Without an argument any message is
        // accepted.
        if (!line.arguments.empty() && line.arguments[0].text != view.MessageText())
            Fail(&view, line, "expected the message " + Quoted(line.arguments[0].text) + ", found " +
                                  Quoted(view.MessageText()));
        done = view.PressDefault();
    } else if (verb == "answer") {
        const std::string& answer = line.arguments[0].text;
        // Only the lower-case and the usual capitalised spellings are known. 0 stands for any
        // other word, such as "YES", and is refused below.
        const int command = answer == "ok" || answer == "OK" ? 1
                            : answer == "cancel" || answer == "Cancel" ? 2
                            : answer == "yes" || answer == "Yes" ? 6
                            : answer == "no" || answer == "No" ? 7
                                                               : 0;
        if (command == 0) {
            Fail(&view, line, "answer ok, cancel, yes or no");
            return false;
        }
        done = view.Answer(command);
    }
    // Reached with false when the view refused the action, whose reason Error() gives, or when the
    // verb matched no branch above.
    if (!done) {
        Fail(&view, line, view.Error());
        return false;
    }
    return true;
}

// Answers a question of the host if the current script line is a "question" line. On false
// `answer` is left untouched and the caller has to settle the question without the script.
bool ScriptDriver::AnswerQuestion(const std::string& question, int& answer) {
    if (next_ >= script_.lines.size() || script_.lines[next_].verb != "question")
        return false;
    // The line is used up before its choice is checked, so a malformed question line fails once
    // and does not hold up the lines behind it.
    const ScriptLine& line = script_.lines[next_++];
    Write(nullptr, "line " + std::to_string(line.number) + ": " + line.source);
    const std::string& choice = line.arguments[0].text;
    const bool ok = choice == "ok" || choice == "OK";
    if (!ok && choice != "cancel" && choice != "Cancel") {
        Fail(nullptr, line, "question ok or question cancel");
        return false;
    }
    // A different question text is only recorded; the scripted answer is still given.
    if (line.arguments.size() > 1 && line.arguments[1].text != question)
        Fail(nullptr, line, "expected the question " + Quoted(line.arguments[1].text) + ", found " + Quoted(question));
    answer = ok ? 1 : 0;
    return true;
}

// Runs the script for the open dialog until one action succeeds, a line has to wait, or the script
// ends. With the lines expect, set, ok, one call checks the expectation and does the set, and ok
// is left for the next call. Returning without an action leaves the dialog to its default answer.
void ScriptDriver::NextAction(DialogView& view) {
    while (next_ < script_.lines.size()) {
        const ScriptLine& line = script_.lines[next_];
        if (line.verb == "question")
            return; // waits for the host's question: the dialog gets its default answer
        // A message box never satisfies a "dialog" line, even with the same caption. While the
        // caption differs next_ stays put, so the line is tried again with the next dialog that
        // asks.
        if (line.verb == "dialog") {
            // Waits: another dialog that is open meanwhile gets its default answer.
            if (view.Kind() == DialogKind::MessageBox || line.arguments[0].text != view.Caption())
                return;
            Write(&view, "line " + std::to_string(line.number) + ": " + line.source);
            ++next_;
            continue;
        }
        if (line.verb == "expect") {
            // The result is not needed: a failed expectation is already recorded, and the script
            // continues either way, in the same call.
            Expect(view, line);
            ++next_;
            continue;
        }
        // These verbs make sense for a message box. All of them except "message" are also allowed
        // on other dialogs.
        const bool forBoxes = line.verb == "message" || line.verb == "answer" || line.verb == "ok" ||
                              line.verb == "cancel" || line.verb == "escape" || line.verb == "close" ||
                              line.verb == "enter";
        // The line was meant for another dialog, so the box is closed with its default button and
        // next_ is not advanced; the same line is tried again at the next call.
        if (view.Kind() == DialogKind::MessageBox && !forBoxes) {
            Fail(&view, line, "an unexpected message box is open: " + Quoted(view.MessageText()));
            view.PressDefault();
            return;
        }
        // The opposite case: the expected box did not appear. The line is dropped, since waiting
        // for it would hold up all the lines that follow.
        if (line.verb == "message" && view.Kind() != DialogKind::MessageBox) {
            Fail(&view, line, "expected a message box, found " + Describe(view));
            ++next_;
            continue;
        }
        // Advanced before the action, because the action may open another dialog that asks for its
        // own next line before Act returns. Advancing afterwards would give that dialog this same
        // line again.
        ++next_;
        if (Act(view, line))
            return;
    }
}

} // namespace standin
