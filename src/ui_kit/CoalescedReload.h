#pragma once

#include <functional>

// Runs a screen's reload so that a reload asked for while one is running (a
// store posting its change notification from inside a read, such as a first
// read that saves defaults) runs once after it instead of inside it.
class CoalescedReload {
public:
    void run(const std::function<void()>& reload)
    {
        if (running_) {
            pending_ = true;
            return;
        }
        running_ = true;
        try {
            do {
                pending_ = false;
                reload();
            } while (pending_);
        } catch (...) {
            running_ = false;
            throw;
        }
        running_ = false;
    }

    bool isRunning() const { return running_; }

private:
    bool running_ = false;
    bool pending_ = false;
};
