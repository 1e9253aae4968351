// Time for the programming adapter: the millisecond sleeps of the programming
// sequences and the short counted settle loops of a power-up. Tests give a
// simulated clock, so they take no real time.
#pragma once

namespace kivo {

class Clock {
public:
    virtual ~Clock() = default;
    // One sleep of ms milliseconds (nothing for 0 or less).
    virtual void sleep_ms(int ms) = 0;
    // Counts iterations of an empty loop.
    virtual void busy_wait(int iterations) = 0;
};

// The real clock of the machine.
class SystemClock : public Clock {
public:
    void sleep_ms(int ms) override;
    void busy_wait(int iterations) override;
};

}  // namespace kivo
