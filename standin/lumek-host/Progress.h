// Progress of long work, on the standard error when that is a terminal: once a stage has taken
// about a second, a line "COMMAND: STAGE, N of M WHAT, T s", redrawn as the work goes on and
// ended with the stage's whole time. When the standard error is no terminal nothing is written,
// so that what a command writes there stays the same.
//
// LUMEK_HOST_PROGRESS_AFTER=SECONDS sets how long a stage runs before its line shows (default 1).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "Session.h"

namespace standin {

class Progress {
public:
    explicit Progress(const Session& session);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Ends the stage that runs and starts the next.
    void Stage(const std::string& name);
    // How far the stage has come: done of total WHAT ("periods written").
    void Count(const std::string& what, std::size_t done, std::size_t total);
    // Ends the stage that runs: its line, when it was shown or took long enough, is completed.
    void End();

private:
    using Clock = std::chrono::steady_clock;
    std::string Line(bool done) const; // under the lock
    void Draw(const std::string& line); // under the lock
    void Tick();

    bool active_ = false;
    std::string command_;
    double after_ = 1.0; // seconds
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false, running_ = false, shown_ = false;
    std::string stage_, what_;
    std::size_t done_ = 0, total_ = 0, drawn_ = 0;
    Clock::time_point started_;
    std::thread ticker_;
};

} // namespace standin
