// The UI script driver: plays the user of the plug-in's dialogs (the headless backend's, or real
// windows through lumek-host's Win32 driver) from a UI script and writes what happened (dialogs
// opened and closed, message boxes, actions, failed expectations) to a sink, line by line, so
// that it lands among the host calls of the transcript.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "driver/UiScript.h"

namespace standin {

class ScriptDriver final : public lumek::dialog::DialogDriver {
public:
    using Sink = std::function<void(const std::string& line)>;

    // An empty script answers every dialog with its default button.
    ScriptDriver(UiScript script, Sink sink);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Makes this driver the one the plug-in's dialogs ask (through ANECB); the destructor
    // removes it again.
    void Install();

    // Records every line not reached as a failure; call when the commands are done.
    void Finish();
    // The host asks its user an OK/Cancel question: when the script's next line is a "question"
    // line, it is performed (answer: 1 for OK, 0 for Cancel) and true returned; false leaves the
    // answer to the host.
    bool AnswerQuestion(const std::string& question, int& answer);
    bool AllLinesDone() const { return next_ >= script_.lines.size(); }
    const std::vector<std::string>& Failures() const { return failures_; }

    void Opened(lumek::dialog::DialogView& view) override;
    void NextAction(lumek::dialog::DialogView& view) override;
    void Closed(lumek::dialog::DialogView& view, int result) override;
    void Note(const char* text) override;
    int Version() const override { return lumek::dialog::DialogDriverVersion; }

private:
    void Write(const lumek::dialog::DialogView* view, const std::string& text);
    void Fail(const lumek::dialog::DialogView* view, const ScriptLine& line, const std::string& why);
    bool Expect(lumek::dialog::DialogView& view, const ScriptLine& line);
    // Performs the line's action: true when an action was dispatched.
    bool Act(lumek::dialog::DialogView& view, const ScriptLine& line);
    bool ControlOf(lumek::dialog::DialogView& view, const ScriptLine& line, std::size_t index, int& id);

    UiScript script_;
    Sink sink_;
    std::size_t next_ = 0;
    std::vector<std::string> failures_;
    bool installed_ = false;
    int depth_ = 0;
};

// "OK", "Cancel", "Yes", "No" or the number.
std::string CommandName(int result);

} // namespace standin
