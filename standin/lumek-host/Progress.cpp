/*
 * Shows a timed status line for long work. The working thread sets the stage and its counts, while
 * a ticker thread wakes about every 200 ms and redraws the line once the stage has run long
 * enough. Both share the stage's state under one mutex. If standard error is no terminal, no
 * thread is started and the public calls return at once.
 */
#include "Progress.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define LUMEK_ISATTY(fd) _isatty(fd)
#define LUMEK_FILENO(f) _fileno(f)
#else
#include <unistd.h>
#define LUMEK_ISATTY(fd) isatty(fd)
#define LUMEK_FILENO(f) fileno(f)
#endif

#include "platform/NumberScan.h"

namespace standin {

Progress::Progress(const Session& session)
    : active_(LUMEK_ISATTY(LUMEK_FILENO(stderr)) != 0), command_(session.command ? session.command->name : "lumek-host") {
    if (!active_)
        return;
    if (const char* after = std::getenv("LUMEK_HOST_PROGRESS_AFTER"); after != nullptr) {
        const std::string text = after;
        const auto scanned = lumek::ScanReal(text.data(), text.data() + text.size());
        // The whole value must be a number of at least 0: "2.5" is taken, while "2s" or "-1" keeps
        // the default.
        if (scanned.ok && scanned.consumed == text.size() && scanned.value >= 0)
            after_ = scanned.value;
    }
    // Started last, as Tick reads after_, which the constructor writes without the lock.
    ticker_ = std::thread([this] { Tick(); });
}

Progress::~Progress() {
    if (!active_)
        return;
    End();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Destroying a std::thread that is still joinable would terminate the program.
    ticker_.join();
}

void Progress::Stage(const std::string& name) {
    if (!active_)
        return;
    // End locks the mutex itself, and std::mutex is not recursive, so it must run before the lock
    // is taken here.
    End();
    std::lock_guard<std::mutex> lock(mutex_);
    stage_ = name;
    what_.clear();
    done_ = total_ = 0;
    started_ = Clock::now();
    running_ = true;
    shown_ = false;
}

void Progress::Count(const std::string& what, std::size_t done, std::size_t total) {
    if (!active_)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    what_ = what;
    done_ = done;
    total_ = total;
}

void Progress::End() {
    if (!active_)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_)
        return;
    running_ = false;
    // A stage that passed the limit between two ticks gets its closing line though it was never
    // drawn; a shorter one leaves no trace.
    if (shown_ || std::chrono::duration<double>(Clock::now() - started_).count() >= after_) {
        Draw(Line(true));
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    drawn_ = 0;
}

std::string Progress::Line(bool done) const {
    std::string line = command_ + ": " + stage_;
    if (total_ != 0)
        line += ", " + std::to_string(done_) + " of " + std::to_string(total_) + " " + what_;
    else if (!what_.empty() && !done)
        line += ", " + what_; // what it is doing now, which the line of the end leaves out
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", std::chrono::duration<double>(Clock::now() - started_).count());
    return line + (done ? ", done in " : ", ") + seconds;
}

void Progress::Draw(const std::string& line) {
    // Drawn over the line before, whose rest is blanked.
    std::string text = "\r" + line;
    // A line of 35 characters after one of 40 gets 5 blanks; drawn_ then keeps the length without
    // them.
    if (line.size() < drawn_)
        text.append(drawn_ - line.size(), ' ');
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = line.size();
}

void Progress::Tick() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        // The wait gives up the mutex, so Stage, Count and End can get in between redraws; an
        // early wake merely redraws sooner.
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        if (running_ && std::chrono::duration<double>(Clock::now() - started_).count() >= after_) {
            shown_ = true;
            Draw(Line(false));
        }
    }
}

} // namespace standin
