#pragma once

// A few background threads for start-up work that the game must not wait for (decoding music
// and pictures). Threads are started on the first job, up to the number given. A caller that
// needs one job's result right away calls Finish: if no worker has picked the job up yet, the
// caller runs it itself instead of waiting behind the rest of the queue. The frame's thread
// calls Await instead: a job nobody has picked up gets a thread of its own, so the frame's
// thread never decodes and can leave the wait when the player quits.
//
// Ending the pool never waits for a job that is running: the game must be able to quit while a
// decoder is busy. Jobs nobody took are dropped; a running one finishes on its own thread, which
// then ends (or the process ends first). A job's work must therefore hold what it uses itself;
// an owner that needs its jobs over first (the sound device's buffers) says so with FinishAll.

#include "platform/sdl/TaskQueue.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace mirelock {

class WorkerPool final : public TaskQueue {
public:
    using Job = TaskQueue::Job;

    explicit WorkerPool(unsigned maxThreads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    std::shared_ptr<Job> Submit(std::function<void()> work) override;
    // Returns once the job's work has run. Whatever the work wrote is then visible to the caller.
    void Finish(Job &job) override;
    bool Await(const std::shared_ptr<Job> &job, const std::function<bool()> &giveUp) override;
    // Returns once every submitted job has run.
    void FinishAll() override;

private:
    // What the threads share with the pool; they hold it, so it outlives a pool that ended
    // while a job was running.
    struct Shared {
        std::mutex mutex;
        std::condition_variable queued;   // a job arrived, or the pool is ending
        std::condition_variable finished; // a job's work returned
        std::deque<std::shared_ptr<Job>> queue;
        int unfinished = 0; // submitted jobs whose work has not returned yet
        bool ending = false;
    };

    static void WorkerLoop(std::shared_ptr<Shared> shared);
    static void Run(Shared &shared, Job &job);

    unsigned maxThreads;
    unsigned threads = 0;
    std::shared_ptr<Shared> shared;
};

} // namespace mirelock
