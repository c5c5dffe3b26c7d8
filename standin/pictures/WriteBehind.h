// A thread that writes the texts of files while the caller prepares the next ones (the stand-in
// host's own; the plug-in has none). Texts are written in the order given; the copies it keeps
// are bounded, and their buffers kept from file to file. Without the thread (it could not be
// started) a file writes its texts itself.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "pictures/SmallThread.h"

namespace standin {

class WriteBehind {
public:
    // What a text is written into, on the thread.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void WriteNow(const std::string& text) = 0;
    };

    WriteBehind();
    ~WriteBehind(); // after every text queued is written
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    bool Running() const { return thread_ != nullptr; }

    // Queues a copy of text for sink, waiting while the queue is full.
    void Write(Sink& sink, const std::string& text);
    // Queues text itself, which makes room for the next: an empty buffer of the thread's in its place.
    void Hand(Sink& sink, std::string& text);
    // Returns when every text queued so far is written; a sink must not go before.
    void Drain();

private:
    struct Job {
        Sink* sink;
        std::string text;
    };
    static constexpr std::size_t MostQueued = 4;

    void Run();
    std::string Spare();
    void Queue(Sink& sink, std::string& text);

    std::unique_ptr<SmallThread> thread_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<Job> queue_;
    std::vector<std::string> spare_;
    bool writing_ = false, stopping_ = false;
};

} // namespace standin
