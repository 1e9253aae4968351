// The programming adapter as seen from the port: decodes the shift register
// from the data-register writes (D0 data, D2 shift clock, D1 latch) and
// hands the latched outputs (bit 15 data, bit 14 programming voltage, bit 11
// clock) to the attached device. The status register's bit 7 shows the
// device's data line inverted; without a device, or while the device does not
// drive it, the line follows the adapter's own data output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/parport.h"
#include "tests/ide/sim_pic.h"

namespace kivo::test {

class SimulatedAdapter : public ParallelPort {
public:
    SimulatedPic* device = nullptr;   // nullptr: no device present
    bool record = false;              // keep writes and latched words
    std::vector<std::uint8_t> writes;
    std::vector<std::uint16_t> latched;
    long long write_count = 0;
    long long status_reads = 0;
    std::uint16_t outputs = 0;
    // Made to fail as a port whose device went away: the write or status
    // read of that number (counted from 1) fails, and every one after it.
    long long failing_write = 0, failing_read = 0;
    std::string error;  // the first failure's text

    void write_data(std::uint8_t value) override;
    std::uint8_t read_status() override;
    std::string io_error() const override { return error; }

private:
    std::uint8_t previous_ = 0;
    std::uint16_t shift_register_ = 0;
};

}  // namespace kivo::test
