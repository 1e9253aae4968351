// The parallel-port programming adapter: a 16-bit shift register fed from the
// port's data register, whose outputs drive the device's data and clock lines
// and the programming voltage; the device's data line comes back, inverted,
// on bit 7 of the status register. On top of the lines: the serial
// programming frames (6-bit commands, 16-bit data and read frames).
#pragma once

#include <cstdint>

#include "ide/programmer/clock.h"
#include "platform/parport.h"

namespace kivo {

// Data register lines.
constexpr std::uint8_t kLptSerialData = 0x01;   // D0: data into the shift register
constexpr std::uint8_t kLptLatch = 0x02;        // D1: shift register to outputs
constexpr std::uint8_t kLptShiftClock = 0x04;   // D2
constexpr std::uint8_t kLptReadPulse = 0x10;    // D4: pulsed before each read
constexpr std::uint8_t kLptReadEnable = 0x20;   // D5: high before each read
constexpr std::uint8_t kLptIdleLow = 0x40;      // D6: high at idle, low before each read
constexpr std::uint8_t kLptIdle = 0xC0;         // D6 and D7: the idle data register

// Adapter outputs.
constexpr std::uint16_t kAdapterData = 0x8000;  // device data line
constexpr std::uint16_t kAdapterVpp = 0x4000;   // programming voltage
constexpr std::uint16_t kAdapterClock = 0x0800; // device clock line

// Status register bit 7: set while the device presents 0 on its data line.
constexpr std::uint8_t kStatusDataInverted = 0x80;

constexpr int kPowerUpSettleIterations = 60000;

class ProgrammingAdapter {
public:
    explicit ProgrammingAdapter(Clock& clock) : clock_(clock) {}

    // The port the adapter hangs on (not owned); nullptr for none.
    void set_port(ParallelPort* port) { port_ = port; }
    ParallelPort* port() const { return port_; }

    std::uint8_t lpt_data_shadow = 0;  // last value written to the data register
    std::uint16_t adapter_word = 0;    // last value shifted into the adapter

    // Shifts adapter_word into the adapter: 50 data-register writes.
    void shift_out_word();
    void set_device_clock(int level);
    // Idle: data register 0xC0, every adapter output off, then 1 ms.
    void reset_lines();
    // Enters programming mode: programming voltage on, clock and data low.
    void power_up();
    // The status register as sampled before one clock pulse.
    std::uint8_t read_data_bit();
    void send_command(int code);
    // A 16-bit frame carrying the low 14 bits of value between a start and a stop bit.
    void send_data_frame(int value);
    // A 14-bit value clocked out of the device.
    int read_data_word();
    // n sleeps of 1 ms.
    void delay_ms(int n);
    // One sleep of n ms.
    void sleep_once_ms(int n) { clock_.sleep_ms(n); }

private:
    Clock& clock_;
    ParallelPort* port_ = nullptr;

    void write_shadow();
    void send_bit(int bit);
};

}  // namespace kivo
