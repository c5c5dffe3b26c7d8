// What the lumek-host commands that play a user share: the UI script that "--script FILE" names
// (without one every dialog takes its default button), played while the plug-in's callback runs,
// the host turns and messages of that call, the session's transcript, and the messages under
// the command's name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "CommandArguments.h"
#include "Session.h"
#include "driver/CommandUser.h"

namespace standin {

class ScriptedCommand {
public:
    explicit ScriptedCommand(Session& session) : session_(session), user_(session.host) {}

    // Takes "--script FILE" from the arguments.
    void TakeScriptOption(CommandArguments& arguments) { hasScript_ = arguments.Value("--script", "a file", path_); }
    // Takes "[--script FILE]" and at most most other words, into operands; false after the usage
    // error, when there is one.
    bool TakeArguments(const std::vector<std::string>& args, std::size_t most, std::vector<std::string>& operands);
    // Whether the arguments held "--script FILE".
    bool HasScript() const { return hasScript_; }
    // Reads the script that "--script" names, when it does; false after a report when the file
    // cannot be read.
    bool ReadScript();
    // Plays this script.
    void UseScript(UiScript script) { user_.UseScript(std::move(script)); }
    // False, after "NAME: the plug-in has no WHAT", when the table lacks the callback.
    bool Provides(bool present, const char* what) const;
    // False, after "NAME: there is no current project (HINT)", when the session has none.
    bool HasProject(const char* hint) const;

    // Installs the script's driver; call right before the plug-in's callback.
    void Start();
    // Ends the script after the callback: lines not reached are failures.
    void Finish();
    // The host's turns and messages between Start and Finish.
    int Turns() const { return turns_; }
    void PrintMessages() const;
    // Writes the session's transcript to the output folder; false after a report when it cannot
    // be written. path receives its path.
    bool WriteTranscript(const char* fileName, std::string* path = nullptr);
    // result, or 1 after "NAME: N line(s) of the UI script failed" when lines of the script failed.
    int End(int result) const;

private:
    Session& session_;
    CommandUser user_;
    bool hasScript_ = false;
    std::string path_;
    int turns_ = 0;
    std::size_t messagesBefore_ = 0, messagesAfter_ = 0;
    std::size_t failures_ = 0;
};

} // namespace standin
