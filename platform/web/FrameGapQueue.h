#pragma once

// Decoding in a web page, which has no threads (a threaded page would need special server
// headers to load). Jobs still leave the frame that submits them: each one runs from the
// browser's event loop between animation frames, so pictures and music decode while the logo
// shows instead of all at once at start-up. A job done in steps (a piece of music) takes a few
// milliseconds of steps per turn and comes back for more, so that no turn holds up the next
// animation frame. A caller that needs a job's result before its turn runs the rest of it on
// the spot.

#include "platform/sdl/TaskQueue.h"

#include <deque>

namespace mirelock {

class FrameGapQueue final : public TaskQueue {
public:
    FrameGapQueue();
    // Jobs whose turn has not come are dropped, as the desktop's pool drops them.
    ~FrameGapQueue() override;
    FrameGapQueue(const FrameGapQueue &) = delete;
    FrameGapQueue &operator=(const FrameGapQueue &) = delete;

    std::shared_ptr<Job> Submit(std::function<void()> work) override;
    std::shared_ptr<Job> SubmitSteps(std::function<bool()> step) override;
    void Finish(Job &job) override;
    void FinishAll() override;

    // One turn from the event loop: jobs in the order submitted, for a few milliseconds.
    void TakeTurn();

private:
    void Queue(const std::shared_ptr<Job> &job);
    void Remove(Job &job);

    std::deque<std::shared_ptr<Job>> waiting;
    bool turnAsked = false; // a turn is due from the event loop
};

} // namespace mirelock
