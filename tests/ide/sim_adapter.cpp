/*
 * Turns raw port writes into line states for the simulated device and its answer back into a
 * status byte, acting on rising clock edges found by comparing each value with the one before.
 */
#include "tests/ide/sim_adapter.h"

namespace kivo::test {

void SimulatedAdapter::write_data(std::uint8_t value) {
    ++write_count;
    // The count has already risen, so failing_write 5 lets four writes through; later ones leave
    // the latched lines unchanged.
    if (failing_write > 0 && write_count >= failing_write) {
        if (error.empty()) error = "Write of the data register failed on /dev/parport0: No such device";
        return;
    }
    if (record) writes.push_back(value);
    if ((value & 0x04) && !(previous_ & 0x04))
        shift_register_ = static_cast<std::uint16_t>((shift_register_ << 1) | (value & 0x01));
    // Tested after the shift, so a write raising both clocks latches the new bit too.
    if ((value & 0x02) && !(previous_ & 0x02)) {
        outputs = shift_register_;
        if (record) latched.push_back(outputs);
        if (device) device->set_lines(outputs & 0x4000, outputs & 0x0800, outputs & 0x8000);
    }
    previous_ = value;
}

std::uint8_t SimulatedAdapter::read_status() {
    ++status_reads;
    if (failing_read > 0 && status_reads >= failing_read) {
        if (error.empty()) error = "Read of the status register failed on /dev/parport0: No such device";
        return 0x80;
    }
    bool line = (device && device->driving()) ? device->output() : (outputs & 0x8000) != 0;
    // The other status bits read as pulled-up inputs; the programmer must ignore them.
    return static_cast<std::uint8_t>((line ? 0x00 : 0x80) | 0x7F);
}

}  // namespace kivo::test
