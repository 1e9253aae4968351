#include "ide/programmer/clock.h"

#include <chrono>
#include <thread>

namespace kivo {

void SystemClock::sleep_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemClock::busy_wait(int iterations) {
    // The volatile store keeps the optimiser from dropping the loop.
    volatile int sink = 0;
    for (int i = 0; i < iterations; ++i) sink = i;
    (void)sink;
}

}  // namespace kivo
