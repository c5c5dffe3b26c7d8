// The drivers and the steps of the headless modal runs.
#include "dialog/driver/InstalledDriver.h"
#include "dialog/headless/ModalRun.h"
#include "platform/NumberFormat.h"

namespace lumek::dialog::detail {

std::vector<ModalRun*> OpenRuns;

// Depth counts the runs already open: the first dialog gets 1, a message box raised by its handler
// 2.
ModalRun::ModalRun(DialogKind kind, Window* window) : kind_(kind), window_(window) {
    depth_ = static_cast<int>(OpenRuns.size()) + 1;
    OpenRuns.push_back(this);
}

// The pages' states go before the sheet's own. pop_back takes the last entry without comparing it
// to this run, so runs must be destroyed in reverse order of construction.
ModalRun::~ModalRun() {
    if (PropertySheet* sheet = Sheet())
        for (PropertyPage* page : Access::Pages(*sheet))
            CloseWindow(*page);
    if (window_)
        CloseWindow(*window_);
    OpenRuns.pop_back();
}

DialogDriver* OverrideDriver = nullptr;

DialogDriver* ActiveDriver() {
    if (OverrideDriver)
        return OverrideDriver;
    return InstalledDriver();
}

void NoteToDriver(const std::string& text) {
    if (DialogDriver* driver = ActiveDriver())
        driver->Note(text.c_str());
    else
        headless::DefaultAnswers().push_back(text);
}

std::string DescribeRun(const ModalRun& run) {
    switch (run.Kind()) {
    case DialogKind::MessageBox: return std::string("message box \"") + run.MessageText() + "\"";
    case DialogKind::PropertySheet: return std::string("property sheet \"") + run.Caption() + "\"";
    default: return std::string("dialog \"") + run.Caption() + "\"";
    }
}

// The driver is looked up once and kept for the whole run, so a later SetDriver affects only the
// notes and the Opened and Closed calls here. An action that was refused leaves acted false and
// counts as idle.
ModalStep ModalRun::Step() {
    if (!driverAsked_) {
        driver_ = ActiveDriver();
        driverAsked_ = true;
    }
    acted = false;
    if (driver_)
        driver_->NextAction(*this);
    if (acted) {
        idle_ = 0;
        return ModalStep::Dispatched;
    }
    // Idle steps escalate: the first presses the default button, the second Cancel, the third ends
    // the run. Any driver action in between starts the count again at 0.
    const int idle = idle_++;
    if (idle == 0) {
        NoteToDriver(DescribeRun(*this) + ": answered with the default button (" +
                     FormatInteger(Kind() == DialogKind::MessageBox ? IdOk : DefaultButton()) + ")");
        // A disabled or hidden default button refuses the press, hence the fallback to Cancel.
        if (!PressDefault())
            PressCancel();
        return ModalStep::Dispatched;
    }
    if (idle == 1) {
        NoteToDriver(DescribeRun(*this) + ": still open, answered with Cancel");
        // PressCancel refuses a disabled or hidden Cancel button; PressEscape then sends the
        // dialog's command without looking at the control.
        return PressCancel() || PressEscape() ? ModalStep::Dispatched : ModalStep::ForceEnd;
    }
    NoteToDriver(DescribeRun(*this) + ": closed by force");
    return ModalStep::ForceEnd;
}

bool ModalRun::Continues() {
    // Counting comes before comparing, so with a limit of 3 two calls return true and the third
    // ends the run.
    if (++actions_ < MaxActionsPerDialog)
        return true;
    NoteToDriver(DescribeRun(*this) + ": too many actions, closed by force");
    return false;
}

void OpenedToDriver(ModalRun& run) {
    if (DialogDriver* driver = ActiveDriver())
        driver->Opened(run);
}

void ModalRun::Close(int result) {
    if (DialogDriver* driver = ActiveDriver())
        driver->Closed(*this, result);
}

} // namespace lumek::dialog::detail

namespace lumek::headless {

void SetDriver(dialog::DialogDriver* driver) { dialog::detail::OverrideDriver = driver; }
dialog::DialogDriver* CurrentDriver() { return dialog::detail::ActiveDriver(); }
std::vector<std::string>& DefaultAnswers() {
    static std::vector<std::string> answers;
    return answers;
}

} // namespace lumek::headless
