/*
 * Brackets one plug-in callback with a UI script and measures what the host did meanwhile. A
 * command takes the script from its arguments, checks its preconditions, calls Start, the callback
 * and Finish, and then reports through PrintMessages, WriteTranscript and End. Start stores the
 * host's counters and Finish turns them into the results, so Finish belongs exactly once after
 * Start.
 */
#include "ScriptedCommand.h"

#include <cstdio>

namespace standin {

bool ScriptedCommand::TakeScript(std::vector<std::string>& args) {
    const std::size_t before = args.size();
    std::string error;
    if (!user_.TakeScript(args, error)) {
        std::fprintf(stderr, "%s: %s\n", name_.c_str(), error.c_str());
        return false;
    }
    // A script is recognised by the arguments having become fewer, not by its content.
    hasScript_ = args.size() != before;
    return true;
}

bool ScriptedCommand::Provides(bool present, const char* what) const {
    if (present)
        return true;
    std::fprintf(stderr, "%s: the plug-in has no %s\n", name_.c_str(), what);
    return false;
}

bool ScriptedCommand::HasProject(const char* hint) const {
    if (session_.project != nullptr)
        return true;
    std::fprintf(stderr, "%s: there is no current project (%s)\n", name_.c_str(), hint);
    return false;
}

void ScriptedCommand::Start() {
    user_.Start();
    // Until Finish, turns_ holds the starting count: 40 here and 47 at the end give 7 turns.
    turns_ = session_.host.yieldCount;
    messagesBefore_ = session_.host.messages.size();
}

void ScriptedCommand::Finish() {
    failures_ = user_.Finish();
    turns_ = session_.host.yieldCount - turns_;
    messagesAfter_ = session_.host.messages.size();
}

void ScriptedCommand::PrintMessages() const {
    for (std::size_t i = messagesBefore_; i < messagesAfter_; ++i)
        std::printf("message: %s\n", session_.host.messages[i].c_str());
}

std::string ScriptedCommand::WriteTranscript(const char* fileName) {
    return session_.WriteFile(fileName, session_.host.Transcript());
}

int ScriptedCommand::End(int result) const {
    // Failed script lines replace even a nonzero result with 1. Before Finish the failure count is
    // still 0.
    if (failures_ == 0)
        return result;
    std::fprintf(stderr, "%s: %zu line(s) of the UI script failed\n", name_.c_str(), failures_);
    return 1;
}

} // namespace standin
