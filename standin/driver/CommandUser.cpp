/*
 * Plays a script as the user of one command, by joining a ScriptDriver to the simulated host. The
 * script must be set before Start(), which moves it into the driver, and Finish() then gives the
 * failure count.
 */
#include "driver/CommandUser.h"

#include <cstdio>
#include <cstdlib>

#include "driver/ScriptFile.h"
#include "pictures/TextEncoding.h"

namespace standin {

bool CommandUser::TakeScript(std::vector<std::string>& args, std::string& error) {
    return TakeScriptOption(args, script_, error);
}

CommandUser::~CommandUser() {
    // The handler holds a bare pointer to the driver, which is destroyed after this body, so the
    // host must let go of it first.
    if (driver_)
        host_.onQuestion = nullptr;
    if (times_)
        std::fclose(times_);
}

void CommandUser::Time(const std::string& line) const {
    if (!times_)
        return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
    std::fprintf(times_, "%.4f %s\n", elapsed.count(), line.c_str());
    std::fflush(times_);
}

void CommandUser::Start() {
    if (const char* path = std::getenv("LUMEK_UI_TIMES"); path && !times_)
        times_ = OpenFile(PathFromNative(path), "a");
    // Set before the driver is made, because its constructor can already write lines for script
    // errors, and Time() measures from here.
    started_ = std::chrono::steady_clock::now();
    driver_ = std::make_unique<ScriptDriver>(std::move(script_), [this](const std::string& line) {
        Time(line);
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
    // Must come before the count, since it adds the lines that were not reached.
    driver_->Finish();
    Time("end");
    return driver_->Failures().size();
}

} // namespace standin
