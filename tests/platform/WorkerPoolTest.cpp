// The background threads' pool as the frame's thread uses it: Await never does the work on the
// waiting thread, not even when every worker is busy, and gives up the moment it is told to (a
// request to quit), leaving the work to finish on its own.

#include "platform/sdl/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mirelock {
namespace {

// A gate that holds work until opened.
class Gate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [this] { return open; });
    }

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

TEST(WorkerPoolAwait, TheWorkNeverRunsOnTheWaitingThreadEvenWithEveryWorkerBusy) {
    WorkerPool pool(1);
    Gate gate;
    auto busy = pool.Submit([&gate] { gate.Pass(); }); // the one worker, held
    std::thread::id ranOn;
    auto job = pool.Submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_TRUE(pool.Await(job, [] { return false; }));
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    gate.Open();
    pool.Finish(*busy);
}

TEST(WorkerPoolAwait, GivesUpWhenToldAndTheWorkFinishesAlone) {
    auto gate = std::make_shared<Gate>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<WorkerPool::Job> job;
    {
        WorkerPool pool(2);
        job = pool.Submit([gate, finished] {
            gate->Pass();
            *finished = true;
        });
        std::atomic<int> asked{0};
        EXPECT_FALSE(pool.Await(job, [&asked] { return ++asked >= 3; }));
        EXPECT_FALSE(*finished);
    } // the pool ends with the work still held: nothing waits for it
    gate->Open();
    for (int i = 0; i < 2000 && !*finished; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(*finished);
}

} // namespace
} // namespace mirelock
