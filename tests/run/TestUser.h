// A user of the tests' own for the headless dialog backend.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anecb/HostBackend.h"
#include "dialog/headless/Headless.h"

namespace lumek::testing {

using dialog::DialogView;

// Plays the user: one step per action the dialogs ask for. What happened goes into a log that
// the test may share with the host's turns. A property sheet opened from the run dialog takes
// its actions from sheetSteps instead.
class User final : public dialog::DialogDriver {
public:
    using Step = std::function<void(DialogView&)>;

    // Installed for the plug-in's code linked into the test (SetDriver), or for a loaded copy of
    // the plug-in through the stand-in callback library.
    enum class Through { Test, CallbackLibrary };

    User(std::vector<Step> steps, std::vector<std::string>& log, Through through = Through::Test)
        : steps_(std::move(steps)), log_(log), through_(through) {
        if (through_ == Through::Test)
            headless::SetDriver(this);
        else
            AnecbInstallDialogDriver(static_cast<dialog::DialogDriver*>(this));
    }
    explicit User(std::vector<Step> steps, Through through = Through::Test)
        : User(std::move(steps), ownLog_, through) {}
    ~User() {
        if (through_ == Through::Test)
            headless::SetDriver(nullptr);
        else
            AnecbInstallDialogDriver(nullptr);
    }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    void Opened(DialogView& view) override {
        log_.push_back("open " + std::string(view.Caption()) + " " + std::to_string(view.Depth()));
        if (view.Kind() == dialog::DialogKind::Dialog)
            dialog = &view;
    }
    void NextAction(DialogView& view) override {
        if (view.Kind() == dialog::DialogKind::PropertySheet) {
            if (nextSheetStep_ < sheetSteps.size())
                sheetSteps[nextSheetStep_++](view);
        } else if (next_ < steps_.size())
            steps_[next_++](view);
    }
    void Closed(DialogView& view, int result) override {
        log_.push_back("close " + std::string(view.Caption()) + " " + std::to_string(result));
        if (&view == dialog)
            dialog = nullptr;
    }
    void Note(const char* text) override { log_.push_back(std::string("note ") + text); }
    int Version() const override { return lumek::dialog::DialogDriverVersion; }

    const std::vector<std::string>& Log() const { return log_; }
    std::vector<Step> sheetSteps;
    DialogView* dialog = nullptr; // the run dialog while it is open

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::size_t nextSheetStep_ = 0;
    std::vector<std::string> ownLog_;
    std::vector<std::string>& log_;
    Through through_;
};

inline User::Step Click(int id) {
    return [id](DialogView& view) { EXPECT_TRUE(view.Click(id)) << view.Error(); };
}

inline User::Step Type(int id, std::string text) {
    return [id, text](DialogView& view) { EXPECT_TRUE(view.TypeText(id, text.c_str())) << view.Error(); };
}

inline User::Step Ok() {
    return [](DialogView& view) { EXPECT_TRUE(view.PressOk()) << view.Error(); };
}

inline User::Step Cancel() {
    return [](DialogView& view) { EXPECT_TRUE(view.PressCancel()) << view.Error(); };
}

} // namespace lumek::testing
