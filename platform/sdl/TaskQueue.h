#pragma once

// The piece of the SDL backend that schedules decoding (pictures, music) so that the start
// does not wait for it. On the desktop a few background threads run it (WorkerPool); a build
// without threads runs each job on the main thread when its result is first needed.

#include <functional>
#include <memory>

namespace mirelock {

class TaskQueue {
public:
    // One piece of work; its fields belong to the queue that runs it.
    struct Job {
        std::function<void()> work;
        bool claimed = false; // the queue has started it
        bool done = false;    // its work has returned
    };

    virtual ~TaskQueue() = default;

    virtual std::shared_ptr<Job> Submit(std::function<void()> work) = 0;
    // Returns once the job's work has run. Whatever the work wrote is then visible to the caller.
    virtual void Finish(Job &job) = 0;
    // Returns once every submitted job has run.
    virtual void FinishAll() = 0;
};

} // namespace mirelock
