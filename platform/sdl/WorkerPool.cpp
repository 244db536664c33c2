#include "platform/sdl/WorkerPool.h"

#include <SDL.h>

namespace mirelock {

WorkerPool::WorkerPool(unsigned maxThreads) : maxThreads(maxThreads == 0 ? 1 : maxThreads) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
        queue.clear();
    }
    queued.notify_all();
    for (std::thread &thread : threads) {
        thread.join();
    }
}

std::shared_ptr<WorkerPool::Job> WorkerPool::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(job);
        ++unfinished;
        if (threads.size() < maxThreads) {
            threads.emplace_back([this] { WorkerLoop(); });
        }
    }
    queued.notify_one();
    return job;
}

void WorkerPool::Run(Job &job) {
    job.work();
    job.work = nullptr; // let go of what the work held (an open file, a buffer) right away
    {
        std::lock_guard<std::mutex> lock(mutex);
        job.done = true;
        --unfinished;
    }
    finished.notify_all();
}

void WorkerPool::WorkerLoop() {
    // Background work gives way to the frame loop: on a two-core machine the game's start and
    // its first frames must not wait behind the decoding of music and pictures.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    while (true) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            queued.wait(lock, [this] { return ending || !queue.empty(); });
            if (ending) {
                return;
            }
            job = std::move(queue.front());
            queue.pop_front();
            if (job->claimed) {
                continue; // its owner ran it already
            }
            job->claimed = true;
        }
        Run(*job);
    }
}

void WorkerPool::Finish(Job &job) {
    std::unique_lock<std::mutex> lock(mutex);
    if (!job.claimed) {
        job.claimed = true; // the queue entry stays; a worker will skip it
        lock.unlock();
        Run(job);
        return;
    }
    finished.wait(lock, [&job] { return job.done; });
}

void WorkerPool::FinishAll() {
    while (true) {
        std::shared_ptr<Job> next;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const std::shared_ptr<Job> &job : queue) {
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
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return unfinished == 0; }); // the ones still on workers
}

} // namespace mirelock
