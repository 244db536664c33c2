#include "platform/web/FrameGapQueue.h"

#include <emscripten.h>

#include <algorithm>
#include <set>
#include <utility>

namespace mirelock {

namespace {

// Queues still alive: a job's turn may come after its queue (and what the job refers to) is
// gone.
std::set<FrameGapQueue *> &LiveQueues() {
    static std::set<FrameGapQueue *> queues;
    return queues;
}

// The steps of one turn stop once this much of the page's thread is used: with a game frame
// of a few milliseconds, a 60 Hz animation frame (16.7 ms) still comes on time. Turns follow
// each other closely while there is work (a step may also run past the mark): at 6 ms, turns,
// game frames and the browser's own drawing still missed a frame now and then in the logo's
// first half second.
constexpr double kTurnMs = 3.0;

void RunTurn(void *argument) {
    auto *queue = static_cast<FrameGapQueue *>(argument);
    if (LiveQueues().count(queue) != 0) {
        queue->TakeTurn();
    }
}

} // namespace

FrameGapQueue::FrameGapQueue() {
    LiveQueues().insert(this);
}

FrameGapQueue::~FrameGapQueue() {
    LiveQueues().erase(this);
}

std::shared_ptr<TaskQueue::Job> FrameGapQueue::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    Queue(job);
    return job;
}

std::shared_ptr<TaskQueue::Job> FrameGapQueue::SubmitSteps(std::function<bool()> step) {
    auto job = std::make_shared<Job>();
    job->step = std::move(step);
    job->work = [step = job->step] {
        while (!step()) {
        }
    };
    Queue(job);
    return job;
}

void FrameGapQueue::Queue(const std::shared_ptr<Job> &job) {
    waiting.push_back(job);
    if (!turnAsked) {
        turnAsked = true;
        emscripten_async_call(RunTurn, this, 0);
    }
}

void FrameGapQueue::Remove(Job &job) {
    auto it = std::find_if(waiting.begin(), waiting.end(), [&](const std::shared_ptr<Job> &queued) {
        return queued.get() == &job;
    });
    if (it != waiting.end()) {
        waiting.erase(it);
    }
}

void FrameGapQueue::TakeTurn() {
    turnAsked = false;
    // In the order submitted: the first piece of music the game asks for is the first done.
    const double until = emscripten_get_now() + kTurnMs;
    while (!waiting.empty() && emscripten_get_now() < until) {
        std::shared_ptr<Job> job = waiting.front();
        if (!job->step) {
            Finish(*job);
            continue;
        }
        if (job->step()) {
            job->claimed = true;
            Remove(*job);
            job->done = true;
        }
    }
    if (!waiting.empty()) {
        turnAsked = true;
        emscripten_async_call(RunTurn, this, 0); // the rest on a later turn
    }
}

void FrameGapQueue::Finish(Job &job) {
    if (job.claimed) {
        return; // already run: nothing runs at the same time here
    }
    job.claimed = true;
    Remove(job);
    job.work(); // a job done in steps goes on from the step it had reached
    job.done = true;
}

void FrameGapQueue::FinishAll() {
    while (!waiting.empty()) {
        std::shared_ptr<Job> job = waiting.front();
        Finish(*job);
    }
}

} // namespace mirelock
