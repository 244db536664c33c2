#include "platform/web/FrameGapQueue.h"

#include <emscripten.h>

#include <algorithm>
#include <set>

namespace mirelock {

namespace {

// Queues still alive: a job's turn may come after its queue (and what the job refers to) is
// gone.
std::set<FrameGapQueue *> &LiveQueues() {
    static std::set<FrameGapQueue *> queues;
    return queues;
}

struct Turn {
    FrameGapQueue *queue;
    std::shared_ptr<TaskQueue::Job> job;
};

void TakeTurn(void *argument) {
    std::unique_ptr<Turn> turn(static_cast<Turn *>(argument));
    if (LiveQueues().count(turn->queue) != 0) {
        turn->queue->Finish(*turn->job);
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
    waiting.push_back(job);
    emscripten_async_call(TakeTurn, new Turn{this, job}, 0);
    return job;
}

void FrameGapQueue::Finish(Job &job) {
    if (job.claimed) {
        return; // already run: nothing runs at the same time here
    }
    job.claimed = true;
    auto it = std::find_if(waiting.begin(), waiting.end(), [&](const std::shared_ptr<Job> &queued) {
        return queued.get() == &job;
    });
    if (it != waiting.end()) {
        waiting.erase(it);
    }
    job.work();
    job.done = true;
}

void FrameGapQueue::FinishAll() {
    while (!waiting.empty()) {
        std::shared_ptr<Job> job = waiting.front();
        Finish(*job);
    }
}

} // namespace mirelock
