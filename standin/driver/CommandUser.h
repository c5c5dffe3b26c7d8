// The user of one lumek-host command: the UI script that "--script FILE" names (without one every
// dialog takes its default button), played by a ScriptDriver whose lines go to the host's
// transcript, among its calls, and to the standard output. For benchmarks, LUMEK_UI_TIMES=FILE
// appends each of those lines to FILE too, after the seconds since Start() (and, at Finish(),
// "end"): when the dialogs appeared and how long each action took.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driver/ScriptDriver.h"
#include "simhost/SimulatedHost.h"

namespace standin {

class CommandUser {
public:
    explicit CommandUser(SimulatedHost& host) : host_(host) {}
    ~CommandUser();
    CommandUser(const CommandUser&) = delete;
    CommandUser& operator=(const CommandUser&) = delete;

    // Takes "--script FILE" from the front of args and reads the script; false (with error) when
    // the option lacks its file or the file cannot be read.
    bool TakeScript(std::vector<std::string>& args, std::string& error);
    // Plays this script (in place of one that "--script" names).
    void UseScript(UiScript script) { script_ = std::move(script); }
    // Installs the driver, which also answers the host's questions where the script says so;
    // call before the plug-in's callback.
    void Start();
    // Counts the lines not reached as failures; returns the number of failures.
    std::size_t Finish();

private:
    void Time(const std::string& line) const;

    SimulatedHost& host_;
    UiScript script_;
    std::unique_ptr<ScriptDriver> driver_;
    std::FILE* times_ = nullptr;
    std::chrono::steady_clock::time_point started_;
};

} // namespace standin
