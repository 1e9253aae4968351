// A clock for the programmer tests: time passes only when the code sleeps.
#pragma once

#include <functional>

#include "ide/programmer/clock.h"

namespace kivo::test {

class SimulatedClock : public Clock {
public:
    long long now_ms = 0;
    long long sleep_calls = 0;
    long long busy_waits = 0;
    // Called for every sleep and settle loop, for traces that interleave them with port access.
    std::function<void(bool is_sleep, int amount)> observer;

    void sleep_ms(int ms) override {
        if (ms <= 0) return;
        now_ms += ms;
        ++sleep_calls;
        if (observer) observer(true, ms);
    }
    void busy_wait(int iterations) override {
        ++busy_waits;
        if (observer) observer(false, iterations);
    }
};

}  // namespace kivo::test
