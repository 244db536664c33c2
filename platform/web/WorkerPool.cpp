// The page has no threads (a threaded page would need special server headers to load). Jobs
// still leave the frame that submits them: each one runs from the browser's event loop between
// animation frames, so pictures and music decode while the logo shows instead of all at once
// at start-up. A caller that needs a job's result before its turn runs it on the spot.

#include "platform/sdl/WorkerPool.h"

#include <emscripten.h>

#include <algorithm>
#include <set>

namespace mirelock {

namespace {

// Pools still alive: a job's turn may come after its pool (and what the job refers to) is gone.
std::set<WorkerPool *> &LivePools() {
    static std::set<WorkerPool *> pools;
    return pools;
}

struct Turn {
    WorkerPool *pool;
    std::shared_ptr<WorkerPool::Job> job;
};

void TakeTurn(void *argument) {
    std::unique_ptr<Turn> turn(static_cast<Turn *>(argument));
    if (LivePools().count(turn->pool) != 0) {
        turn->pool->Finish(*turn->job);
    }
}

} // namespace

WorkerPool::WorkerPool(unsigned maxThreads) : maxThreads(maxThreads) {
    LivePools().insert(this);
}

WorkerPool::~WorkerPool() {
    LivePools().erase(this);
    queue.clear(); // jobs whose turn has not come are dropped, as on the desktop
}

std::shared_ptr<WorkerPool::Job> WorkerPool::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    queue.push_back(job);
    ++unfinished;
    emscripten_async_call(TakeTurn, new Turn{this, job}, 0);
    return job;
}

void WorkerPool::Run(Job &job) {
    job.claimed = true;
    auto it = std::find_if(queue.begin(), queue.end(), [&](const std::shared_ptr<Job> &queued) {
        return queued.get() == &job;
    });
    if (it != queue.end()) {
        queue.erase(it);
    }
    job.work();
    job.done = true;
    --unfinished;
}

void WorkerPool::Finish(Job &job) {
    if (!job.claimed) {
        Run(job);
    }
}

void WorkerPool::FinishAll() {
    while (!queue.empty()) {
        std::shared_ptr<Job> job = queue.front();
        Run(*job);
    }
}

void WorkerPool::WorkerLoop() {}

} // namespace mirelock
