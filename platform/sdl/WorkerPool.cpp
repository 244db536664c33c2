#include "platform/sdl/WorkerPool.h"

#include <SDL.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace mirelock {

WorkerPool::WorkerPool(unsigned maxThreads)
    : maxThreads(maxThreads == 0 ? 1 : maxThreads), shared(std::make_shared<Shared>()) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->ending = true;
        shared->queue.clear();
    }
    shared->queued.notify_all();
}

std::shared_ptr<WorkerPool::Job> WorkerPool::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->queue.push_back(job);
        ++shared->unfinished;
        if (threads < maxThreads) {
            // Detached: it ends by itself once the pool ends and its job (if any) is over.
            std::thread(WorkerLoop, shared).detach();
            ++threads;
        }
    }
    shared->queued.notify_one();
    return job;
}

void WorkerPool::Run(Shared &shared, Job &job) {
    job.work();
    job.work = nullptr; // let go of what the work held (an open file, a buffer) right away
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        job.done = true;
        --shared.unfinished;
    }
    shared.finished.notify_all();
}

void WorkerPool::WorkerLoop(std::shared_ptr<Shared> shared) {
    // Background work gives way to the frame loop: on a two-core machine the game's start and
    // its first frames must not wait behind the decoding of music and pictures.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    while (true) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(shared->mutex);
            shared->queued.wait(lock,
                                [&shared] { return shared->ending || !shared->queue.empty(); });
            if (shared->ending) {
                return;
            }
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
            if (job->claimed) {
                continue; // its owner ran it already
            }
            job->claimed = true;
        }
        Run(*shared, *job);
    }
}

void WorkerPool::Finish(Job &job) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (!job.claimed) {
        job.claimed = true; // the queue entry stays; a worker will skip it
        lock.unlock();
        Run(*shared, job);
        return;
    }
    shared->finished.wait(lock, [&job] { return job.done; });
}

bool WorkerPool::Await(const std::shared_ptr<Job> &job, const std::function<bool()> &giveUp) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (!job->claimed) {
        job->claimed = true; // the queue entry stays; a worker will skip it
        try {
            // At the usual priority: the frame is waiting for it.
            std::thread([shared = shared, job] { Run(*shared, *job); }).detach();
        } catch (const std::system_error &) {
            lock.unlock(); // no thread to be had: the old way, on this one
            Run(*shared, *job);
            return true;
        }
    }
    // In short waits, so that a request to quit is heard within a few milliseconds.
    while (!job->done) {
        if (giveUp && giveUp()) {
            return false;
        }
        shared->finished.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

void WorkerPool::FinishAll() {
    while (true) {
        std::shared_ptr<Job> next;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            for (const std::shared_ptr<Job> &job : shared->queue) {
                if (!job->claimed) {
                    next = job;
                    break;
                }
            }
        }
        if (!next) {
            break;
        }
        Finish(*next); // help with the queue rather than only wait for it
    }
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->finished.wait(lock, [this] { return shared->unfinished == 0; }); // still on workers
}

} // namespace mirelock
