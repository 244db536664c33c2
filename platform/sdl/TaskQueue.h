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
        // Set for a job done in steps (SubmitSteps): work runs its remaining steps.
        std::function<bool()> step;
        bool claimed = false; // the queue has started it
        bool done = false;    // its work has returned
    };

    virtual ~TaskQueue() = default;

    virtual std::shared_ptr<Job> Submit(std::function<void()> work) = 0;
    // A job done in steps: each call of step does a bounded piece and returns true once the
    // whole job is done. A queue on the frame's own thread runs a few steps at a time between
    // frames; a thread runs them all in one go.
    virtual std::shared_ptr<Job> SubmitSteps(std::function<bool()> step) {
        return Submit([step = std::move(step)] {
            while (!step()) {
            }
        });
    }
    // Returns once the job's work has run. Whatever the work wrote is then visible to the caller.
    virtual void Finish(Job &job) = 0;
    // Waits for the job's work as Finish does, but the frame's thread that calls it stays free
    // to hear a request to quit: true once the work has run, false as soon as giveUp says so
    // (the work then goes on, or not, without anyone waiting). A queue on the frame's own
    // thread can only run the work there.
    virtual bool Await(const std::shared_ptr<Job> &job, const std::function<bool()> &giveUp) {
        (void)giveUp;
        Finish(*job);
        return true;
    }
    // Returns once every submitted job has run.
    virtual void FinishAll() = 0;
};

} // namespace mirelock
