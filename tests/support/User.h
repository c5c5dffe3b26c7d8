// The one way tests play the user of the plug-in's dialogs. A User is installed as the host
// program installs its driver, through the stand-in callback library (AnecbInstallDialogDriver),
// for as long as it lives, so it plays the dialogs of the plug-in's code linked into a test and
// those of a loaded plug-in alike. It plays either
// - a UI script, in the language of lumek-host's scripts (docs/ui-scripts.md), where a control may
//   also be named by the name of its id in the plug-in's headers of ids (IDC_CREATE_ONLY), or
// - steps of the test's own, for what a script cannot say (looking at the dialog's objects, a
//   platform that fails): one step for each time a dialog waits, each performing at most one
//   action; a property sheet takes its steps from sheetSteps where the test gives them. A dialog that waits when the steps
//   are done is a failure of the test, and is cancelled; so is anything the backend does of its
//   own accord (a default answer to a step that did nothing, a forced close).
// Either way it writes the lines of lumek-host's transcript ("ui dialog opened ..."): dialogs
// opened and closed, message boxes, the script's lines, what the backend did of its own accord.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dialog/driver/DialogDriver.h"
#include "driver/ScriptDriver.h"

namespace lumek::testing {

class User final : public dialog::DialogDriver {
public:
    using Step = std::function<void(dialog::DialogView&)>;
    using Lines = std::vector<std::string>;

    explicit User(const std::string& script);
    explicit User(std::vector<Step> steps = {});
    // Writes its lines into lines, which the test may share (with the host's turns).
    User(const std::string& script, Lines& lines);
    User(std::vector<Step> steps, Lines& lines);
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    void Then(Step step) { steps_.push_back(std::move(step)); }
    std::vector<Step> sheetSteps;

    // The script's failures, every line not reached counted as one.
    std::vector<std::string> Failures();
    const Lines& TranscriptLines() const { return lines_; }
    std::string Transcript() const; // the lines, each ended by a line feed
    // A dialog, property sheet or message box is open.
    bool Showing() const { return open_ > 0; }

    int Version() const override { return dialog::DialogDriverVersion; }
    void Opened(dialog::DialogView& view) override;
    void NextAction(dialog::DialogView& view) override;
    void Closed(dialog::DialogView& view, int result) override;
    void Note(const char* text) override;

private:
    User(standin::UiScript script, bool scripted, std::vector<Step> steps, Lines& lines);

    Lines ownLines_;
    Lines& lines_;
    bool scripted_;
    standin::ScriptDriver writer_; // plays the script, and writes the lines either way
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::size_t nextSheetStep_ = 0;
    int open_ = 0;
};

// A script's controls named by their ids' names: each unquoted word of a line that is the name of
// an id in the plug-in's headers of ids (src/**/*Ids.h) becomes its number; the line's text, which
// the transcript shows, stays as written.
standin::UiScript ParseTestScript(const std::string& text);

// Steps for the common actions; each expects the dialog to take it.
User::Step Click(int id);
User::Step Type(int id, std::string text);
User::Step Ok();
User::Step Cancel();

} // namespace lumek::testing
