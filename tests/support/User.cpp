/*
 * Plays the user of the dialogs, from a script or from a test's own steps. Opened, NextAction,
 * Closed and Note are called by the dialog backend; writer_ gets the openings, closings and notes
 * in both forms, but chooses the actions only for a script. ParseTestScript first turns id names
 * into numbers, using a table read once from the source tree.
 */
#include "support/User.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "anecb/HostBackend.h"

namespace lumek::testing {
namespace {

using dialog::DialogKind;
using dialog::DialogView;

// "#define NAME NUMBER" of every header of ids under src/.
std::map<std::string, std::string> ReadIdNames() {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LUMEK_SOURCE_DIR) / "src")) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || file.size() < 5 || file.compare(file.size() - 5, 5, "Ids.h") != 0)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string define, name, value;
            // Takes plain decimal values only; a name defined in several headers keeps the value
            // read last.
            if (words >> define >> name >> value && define == "#define" &&
                value.find_first_not_of("0123456789") == std::string::npos)
                names[name] = value;
        }
    }
    return names;
}

const std::map<std::string, std::string>& IdNames() {
    static const std::map<std::string, std::string> names = ReadIdNames();
    return names;
}

} // namespace

standin::UiScript ParseTestScript(const std::string& text) {
    standin::UiScript script = standin::ParseUiScript(text);
    for (standin::ScriptLine& line : script.lines)
        for (standin::ScriptArgument& argument : line.arguments)
            if (!argument.quoted)
                if (auto found = IdNames().find(argument.text); found != IdNames().end())
                    argument.text = found->second;
    return script;
}

// The other constructors all end here. Those without a Lines argument pass ownLines_, so lines_
// refers either to the object's own list or to the test's, which must then outlive the User.
User::User(standin::UiScript script, bool scripted, std::vector<Step> steps, Lines& lines)
    : lines_(lines), scripted_(scripted),
      writer_(std::move(script), [this](const std::string& line) { lines_.push_back(line); }),
      steps_(std::move(steps)) {
    AnecbInstallDialogDriver(static_cast<dialog::DialogDriver*>(this));
}

User::User(const std::string& script) : User(ParseTestScript(script), true, {}, ownLines_) {}
User::User(std::vector<Step> steps) : User(standin::UiScript{}, false, std::move(steps), ownLines_) {}
User::User(const std::string& script, Lines& lines) : User(ParseTestScript(script), true, {}, lines) {}
User::User(std::vector<Step> steps, Lines& lines) : User(standin::UiScript{}, false, std::move(steps), lines) {}

User::~User() {
    // A driver installed since then, such as that of a later User, stays in place.
    if (AnecbDialogDriver() == static_cast<dialog::DialogDriver*>(this))
        AnecbInstallDialogDriver(nullptr);
}

// Finishes the script first, so call it when the dialogs are done.
std::vector<std::string> User::Failures() {
    writer_.Finish();
    return writer_.Failures();
}

std::string User::Transcript() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + '\n';
    return text;
}

void User::Opened(DialogView& view) {
    ++open_;
    writer_.Opened(view);
}

void User::Closed(DialogView& view, int result) {
    writer_.Closed(view, result);
    // Lowered after the line is written, as it is raised before, so Showing() holds during both.
    --open_;
}

void User::Note(const char* text) {
    writer_.Note(text);
    // In a script the writer deals with the note; with steps it fails the test here.
    if (!scripted_)
        ADD_FAILURE() << "the test gave no step for it: " << text;
}

void User::NextAction(DialogView& view) {
    if (scripted_) {
        writer_.NextAction(view);
        return;
    }
    // Goes by whether sheetSteps was given, not by what is left of it: once its steps are used up,
    // a waiting sheet fails the test and does not go on with steps_.
    const bool sheet = view.Kind() == DialogKind::PropertySheet && !sheetSteps.empty();
    std::vector<Step>& steps = sheet ? sheetSteps : steps_;
    std::size_t& next = sheet ? nextSheetStep_ : next_;
    if (next >= steps.size()) {
        ADD_FAILURE() << "the " << (sheet ? "property sheet" : "dialog") << " \"" << view.Caption()
                      << "\" waits for more than the test gave";
        // Cancels, so that the dialog does not go on waiting and the test can end.
        view.PressCancel();
        return;
    }
    // Moves on before the step runs, so a dialog opened from within it gets the next step and not
    // the same one again.
    steps[next++](view);
}

User::Step Click(int id) {
    return [id](DialogView& view) { EXPECT_TRUE(view.Click(id)) << view.Error(); };
}

User::Step Type(int id, std::string text) {
    // The step holds its own copy of the text, as it runs long after Type has returned.
    return [id, text](DialogView& view) { EXPECT_TRUE(view.TypeText(id, text.c_str())) << view.Error(); };
}

User::Step Ok() {
    return [](DialogView& view) { EXPECT_TRUE(view.PressOk()) << view.Error(); };
}

User::Step Cancel() {
    return [](DialogView& view) { EXPECT_TRUE(view.PressCancel()) << view.Error(); };
}

} // namespace lumek::testing
