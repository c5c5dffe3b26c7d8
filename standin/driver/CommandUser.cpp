#include "driver/CommandUser.h"

#include <cstdio>

#include "driver/ScriptFile.h"

namespace standin {

bool CommandUser::TakeScript(std::vector<std::string>& args, std::string& error) {
    return TakeScriptOption(args, script_, error);
}

void CommandUser::Start() {
    driver_ = std::make_unique<ScriptDriver>(std::move(script_), [this](const std::string& line) {
        host_.Note(line);
        std::printf("%s\n", line.c_str());
    });
    driver_->Install();
}

std::size_t CommandUser::Finish() {
    if (!driver_)
        return 0;
    driver_->Finish();
    return driver_->Failures().size();
}

} // namespace standin
