// A UI script playing the user of the headless dialogs for the duration of a test.
#pragma once

#include <string>
#include <vector>

#include "dialog/headless/Headless.h"
#include "driver/ScriptDriver.h"

namespace testing_ui {

class ScriptedUser {
public:
    explicit ScriptedUser(const std::string& script)
        : driver_(standin::ParseUiScript(script), [this](const std::string& line) { transcript.push_back(line); }) {
        lumek::headless::SetDriver(&driver_);
    }
    ~ScriptedUser() { lumek::headless::SetDriver(nullptr); }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The failures, with every line not reached counted as one.
    std::vector<std::string> Failures() {
        driver_.Finish();
        return driver_.Failures();
    }
    std::string Transcript() const {
        std::string text;
        for (const std::string& line : transcript)
            text += line + '\n';
        return text;
    }
    std::vector<std::string> transcript;

private:
    standin::ScriptDriver driver_;
};

} // namespace testing_ui
