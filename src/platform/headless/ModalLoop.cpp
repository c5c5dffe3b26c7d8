// The drivers and the modal loop of the headless backend.
#include "platform/NumberFormat.h"
#include "platform/headless/InstalledDriver.h"
#include "platform/headless/ModalRun.h"

namespace lumek::dialog::detail {

// The ModalRun constructor appends here and takes its depth from the size: the first open run gets
// 1, one opened over it 2. The pointers do not own the runs.
std::vector<ModalRun*> OpenRuns;

ModalRun::ModalRun(headless::DialogKind kind, Window* window) : kind_(kind), window_(window) {
    depth_ = static_cast<int>(OpenRuns.size()) + 1;
    OpenRuns.push_back(this);
}

headless::DialogDriver* OverrideDriver = nullptr;

// A driver set through SetDriver goes before the installed one. The result may be null, which the
// functions below test before they call it.
headless::DialogDriver* ActiveDriver() {
    if (OverrideDriver)
        return OverrideDriver;
    return headless::InstalledDriver();
}

void NoteToDriver(const std::string& text) {
    if (headless::DialogDriver* driver = ActiveDriver())
        driver->Note(text.c_str());
    else
        headless::DefaultAnswers().push_back(text);
}

std::string DescribeRun(const ModalRun& run) {
    switch (run.Kind()) {
    case headless::DialogKind::MessageBox: return std::string("message box \"") + run.MessageText() + "\"";
    case headless::DialogKind::PropertySheet: return std::string("property sheet \"") + run.Caption() + "\"";
    default: return std::string("dialog \"") + run.Caption() + "\"";
    }
}

void RunLoop(ModalRun& run, const std::function<bool()>& ended, const std::function<bool()>& continueModal,
             const std::function<void()>& forceEnd) {
    // Fetched once: a driver set while the loop runs gets the notes, since NoteToDriver asks
    // again, but not the turns.
    headless::DialogDriver* driver = ActiveDriver();
    int idle = 0;
    int actions = 0;
    while (!ended()) {
        run.acted = false;
        if (driver)
            driver->NextAction(run);
        if (!run.acted) {
            // Rounds without an action escalate: the default button (Cancel when that cannot be
            // pressed), then Cancel or Escape, then force. An action in between resets idle, so
            // the next silent round starts with the default button again.
            if (idle == 0) {
                NoteToDriver(DescribeRun(run) + ": answered with the default button (" +
                             FormatInteger(run.Kind() == headless::DialogKind::MessageBox ? IdOk
                                                                                       : run.DefaultButton()) +
                             ")");
                if (!run.PressDefault())
                    run.PressCancel();
            } else if (idle == 1) {
                NoteToDriver(DescribeRun(run) + ": still open, answered with Cancel");
                if (!run.PressCancel() && !run.PressEscape())
                    forceEnd();
            } else {
                NoteToDriver(DescribeRun(run) + ": closed by force");
                forceEnd();
            }
            ++idle;
        } else {
            idle = 0;
        }
        // Asked after every round, also one that forced the end, and before ended is looked at
        // again.
        const bool goOn = continueModal();
        if (!goOn)
            break;
        // Silent rounds count too. The limit ends a dialog whose driver keeps acting without
        // closing it; after forceEnd, continueModal runs one last time and its answer no longer
        // matters.
        if (++actions >= headless::MaxActionsPerDialog) {
            NoteToDriver(DescribeRun(run) + ": too many actions, closed by force");
            forceEnd();
            continueModal();
            break;
        }
    }
}

void OpenedToDriver(ModalRun& run) {
    if (headless::DialogDriver* driver = ActiveDriver())
        driver->Opened(run);
}

void ClosedToDriver(ModalRun& run, int result) {
    if (headless::DialogDriver* driver = ActiveDriver())
        driver->Closed(run, result);
}

} // namespace lumek::dialog::detail

namespace lumek::headless {

void SetDriver(DialogDriver* driver) { dialog::detail::OverrideDriver = driver; }
DialogDriver* CurrentDriver() { return dialog::detail::ActiveDriver(); }
// Collects the notes made while no driver is active. The list is built on the first call and
// handed out by reference, so a caller can also empty it.
std::vector<std::string>& DefaultAnswers() {
    static std::vector<std::string> answers;
    return answers;
}

} // namespace lumek::headless
