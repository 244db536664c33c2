#pragma once

// A few background threads for start-up work that the game must not wait for (decoding music).
// Threads are started on the first job, up to the number given, and live until the pool ends.
// A caller that needs one job's result right away calls Finish: if no worker has picked the job
// up yet, the caller runs it itself instead of waiting behind the rest of the queue.

#include "platform/sdl/TaskQueue.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mirelock {

class WorkerPool final : public TaskQueue {
public:
    using Job = TaskQueue::Job;

    explicit WorkerPool(unsigned maxThreads);
    // Waits for running jobs; jobs nobody took are dropped without running.
    ~WorkerPool() override;
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    std::shared_ptr<Job> Submit(std::function<void()> work) override;
    // Returns once the job's work has run. Whatever the work wrote is then visible to the caller.
    void Finish(Job &job) override;
    // Returns once every submitted job has run.
    void FinishAll() override;

private:
    void WorkerLoop();
    void Run(Job &job);

    unsigned maxThreads;
    std::mutex mutex;
    std::condition_variable queued;   // a job arrived, or the pool is ending
    std::condition_variable finished; // a job's work returned
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::thread> threads;
    int unfinished = 0; // submitted jobs whose work has not returned yet
    bool ending = false;
};

} // namespace mirelock
