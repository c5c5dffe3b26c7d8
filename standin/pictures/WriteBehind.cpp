/*
 * Moves finished texts through a bounded queue to one thread, which hands them to their sinks in
 * the order queued. One mutex guards the queue, the spare buffers and the two flags; ready_ wakes
 * the thread, room_ wakes callers waiting for space or for the end of the writing.
 */
#include "pictures/WriteBehind.h"

namespace standin {

WriteBehind::WriteBehind() {
    try {
        spare_.reserve(MostQueued + 1); // every buffer there is, so that the thread never allocates
        thread_ = std::make_unique<SmallThread>([this] { Run(); });
    } catch (const std::exception&) {
    }
}

WriteBehind::~WriteBehind() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    thread_.reset(); // waits for the thread
}

void WriteBehind::Write(Sink& sink, const std::string& text) {
    std::string copy = Spare();
    copy.assign(text);
    Queue(sink, copy);
}

void WriteBehind::Hand(Sink& sink, std::string& text) { Queue(sink, text); }

void WriteBehind::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last job leaves it before its text is written.
    room_.wait(lock, [&] { return queue_.empty() && !writing_; });
}

std::string WriteBehind::Spare() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string spare;
    if (!spare_.empty()) {
        spare = std::move(spare_.back());
        spare_.pop_back();
    }
    return spare;
}

// Call only while Running() holds; with no thread to take jobs, a full queue would never get room.
void WriteBehind::Queue(Sink& sink, std::string& text) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return queue_.size() < MostQueued; });
    queue_.push_back({&sink, std::move(text)});
    text.clear();
    if (!spare_.empty()) {
        text = std::move(spare_.back());
        spare_.pop_back();
    }
    ready_.notify_one();
}

void WriteBehind::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Tested instead of stopping_, so that texts still queued at shutdown are written first.
        if (queue_.empty())
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        // Unlocked during the write, so that callers can queue meanwhile.
        lock.unlock();
        job.sink->WriteNow(job.text);
        lock.lock();
        writing_ = false;
        job.text.clear();
        spare_.push_back(std::move(job.text));
        room_.notify_all();
    }
}

} // namespace standin
