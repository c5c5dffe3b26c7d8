// Plays the user of the plug-in's dialogs in tests: installed through the callback library as
// the headless backend's driver, it runs one step per wait of a dialog; each step may look at
// the dialog and then performs exactly one action.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "anecb/HostBackend.h"
#include "dialog/driver/DialogDriver.h"

namespace results_test {

class DialogUser final : public lumek::dialog::DialogDriver {
public:
    using Step = std::function<void(lumek::dialog::DialogView&)>;

    explicit DialogUser(std::vector<Step> steps = {}) : steps_(steps.begin(), steps.end()) {
        AnecbInstallDialogDriver(this);
    }
    virtual ~DialogUser() { AnecbInstallDialogDriver(nullptr); }
    DialogUser(const DialogUser&) = delete;
    DialogUser& operator=(const DialogUser&) = delete;

    void Then(Step step) { steps_.push_back(std::move(step)); }

    void Opened(lumek::dialog::DialogView& view) override { opened.push_back(view.Caption()); }
    void NextAction(lumek::dialog::DialogView& view) override {
        if (steps_.empty()) {
            ADD_FAILURE() << "the dialog waits for more than the test gave";
            view.PressCancel();
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(view);
    }
    void Closed(lumek::dialog::DialogView&, int result) override { results.push_back(result); }
    void Note(const char* text) override { ADD_FAILURE() << text; }
    int Version() const override { return lumek::dialog::DialogDriverVersion; }

    std::vector<std::string> opened; // captions
    std::vector<int> results;

private:
    std::deque<Step> steps_;
};

} // namespace results_test
