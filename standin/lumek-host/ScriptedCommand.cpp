/*
 * Frames one call of a plug-in callback with a played user. The arguments and the script come
 * first, Start then installs the user and notes the host's counters, and Finish ends the user and
 * keeps the differences. PrintMessages and End work from what Finish stored, so they belong after
 * it.
 */
#include "ScriptedCommand.h"

#include <cstdio>

#include "driver/ScriptFile.h"

namespace standin {

bool ScriptedCommand::TakeArguments(const std::vector<std::string>& args, std::size_t most,
                                    std::vector<std::string>& operands) {
    CommandArguments arguments(args);
    TakeScriptOption(arguments);
    if (arguments.Operands(operands, 0, most, ""))
        return true;
    session_.UsageError(arguments.Error());
    return false;
}

bool ScriptedCommand::ReadScript() {
    if (!hasScript_)
        return true;
    UiScript script;
    std::string error;
    if (!ReadUiScriptFile(path_, script, error)) {
        session_.Report(error);
        return false;
    }
    user_.UseScript(std::move(script));
    return true;
}

bool ScriptedCommand::Provides(bool present, const char* what) const {
    if (present)
        return true;
    session_.Report(std::string("the plug-in has no ") + what);
    return false;
}

bool ScriptedCommand::HasProject(const char* hint) const {
    if (session_.project != nullptr)
        return true;
    session_.Report(std::string("there is no current project (") + hint + ")");
    return false;
}

void ScriptedCommand::Start() {
    user_.Start();
    // Holds the starting count until Finish turns it into a difference: 40 here and 52 there leave
    // 12.
    turns_ = session_.host.yieldCount;
    messagesBefore_ = session_.host.messages.size();
}

void ScriptedCommand::Finish() {
    failures_ = user_.Finish();
    turns_ = session_.host.yieldCount - turns_;
    messagesAfter_ = session_.host.messages.size();
}

void ScriptedCommand::PrintMessages() const {
    // The host's list spans the whole session, so only the messages added between Start and Finish
    // are printed.
    for (std::size_t i = messagesBefore_; i < messagesAfter_; ++i)
        std::printf("message: %s\n", session_.host.messages[i].c_str());
}

bool ScriptedCommand::WriteTranscript(const char* fileName, std::string* path) {
    return session_.WriteFile(fileName, session_.host.Transcript(), path);
}

int ScriptedCommand::End(int result) const {
    // Failed script lines override any result: End(0) and End(2) both return 1 then.
    if (failures_ == 0)
        return result;
    session_.Report(std::to_string(failures_) + " line(s) of the UI script failed");
    return WorkFailed;
}

} // namespace standin
