/*
 * Connects one command's script to the host: TakeScript comes first, then Start, which moves the
 * script into the driver, and Finish after the command.
 */
#include "driver/CommandUser.h"

#include <cstdio>

#include "driver/ScriptFile.h"

namespace standin {

bool CommandUser::TakeScript(std::vector<std::string>& args, std::string& error) {
    return TakeScriptOption(args, script_, error);
}

// The question hook holds a bare pointer to the driver, so it is cleared here, before the members
// are destroyed.
CommandUser::~CommandUser() {
    if (driver_)
        host_.onQuestion = nullptr;
}

void CommandUser::Start() {
    driver_ = std::make_unique<ScriptDriver>(std::move(script_), [this](const std::string& line) {
        host_.Note(line);
        std::printf("%s\n", line.c_str());
    });
    driver_->Install();
    ScriptDriver* driver = driver_.get();
    host_.onQuestion = [driver](const std::string& question, int& answer) {
        return driver->AnswerQuestion(question, answer);
    };
}

std::size_t CommandUser::Finish() {
    if (!driver_)
        return 0;
    driver_->Finish();
    return driver_->Failures().size();
}

} // namespace standin
