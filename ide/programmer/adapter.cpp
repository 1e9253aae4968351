/*
 * Drives the device's serial lines through two pieces of state: lpt_data_shadow mirrors the port's
 * data register, adapter_word the adapter's outputs. Changing an output means editing adapter_word
 * and shifting all 16 bits out again, so the other outputs, such as the programming voltage, keep
 * their level. Commands, data frames and reads build on that path; power_up comes before them to
 * raise the voltage, and reset_lines drops it.
 */
#include "ide/programmer/adapter.h"

namespace kivo {

void ProgrammingAdapter::write_shadow() {
    if (port_) port_->write_data(lpt_data_shadow);
}

void ProgrammingAdapter::shift_out_word() {
    lpt_data_shadow &= static_cast<std::uint8_t>(~(kLptSerialData | kLptLatch | kLptShiftClock));
    for (int bit = 15; bit >= 0; --bit) {
        if ((adapter_word >> bit) & 1)
            lpt_data_shadow |= kLptSerialData;
        else
            lpt_data_shadow &= static_cast<std::uint8_t>(~kLptSerialData);
        // The data bit is written while the shift clock is low, so it is settled before the rising
        // edge.
        write_shadow();
        lpt_data_shadow |= kLptShiftClock;
        write_shadow();
        lpt_data_shadow &= static_cast<std::uint8_t>(~kLptShiftClock);
        write_shadow();
    }
    lpt_data_shadow |= kLptLatch;
    write_shadow();
    lpt_data_shadow &= static_cast<std::uint8_t>(~(kLptLatch | kLptShiftClock));
    write_shadow();
}

void ProgrammingAdapter::set_device_clock(int level) {
    if (level)
        adapter_word |= kAdapterClock;
    else
        adapter_word &= static_cast<std::uint16_t>(~kAdapterClock);
    shift_out_word();
}

void ProgrammingAdapter::reset_lines() {
    // The status register above the data register is read-only, so writing
    // the data register alone has the effect of the 16-bit write 0x00C0.
    lpt_data_shadow = kLptIdle;
    write_shadow();
    adapter_word = 0;
    shift_out_word();
    delay_ms(1);
}

void ProgrammingAdapter::power_up() {
    lpt_data_shadow = kLptIdle;
    write_shadow();
    clock_.busy_wait(kPowerUpSettleIterations);
    adapter_word = kAdapterVpp;
    shift_out_word();
    clock_.busy_wait(kPowerUpSettleIterations);
}

std::uint8_t ProgrammingAdapter::read_data_bit() {
    lpt_data_shadow |= kLptReadEnable;
    write_shadow();
    lpt_data_shadow &= static_cast<std::uint8_t>(~kLptIdleLow);
    write_shadow();
    lpt_data_shadow |= kLptReadPulse;
    write_shadow();
    lpt_data_shadow &= static_cast<std::uint8_t>(~kLptReadPulse);
    write_shadow();
    // Without a port the line counts as 0, so read_data_word returns 0.
    std::uint8_t status = port_ ? port_->read_status() : kStatusDataInverted;
    set_device_clock(1);
    set_device_clock(0);
    return status;
}

void ProgrammingAdapter::send_bit(int bit) {
    if (bit)
        adapter_word |= kAdapterData;
    else
        adapter_word &= static_cast<std::uint16_t>(~kAdapterData);
    shift_out_word();
    set_device_clock(1);
    set_device_clock(0);
}

void ProgrammingAdapter::send_command(int code) {
    for (int i = 0; i < 6; ++i) send_bit((code >> i) & 1);
}

void ProgrammingAdapter::send_data_frame(int value) {
    // Bits 0 and 15 stay clear as start and stop bits: 0x4001 becomes 0x0002, its bit 14 dropped.
    unsigned frame = (static_cast<unsigned>(value) << 1) & 0x7FFE;
    for (int i = 0; i < 16; ++i) send_bit((frame >> i) & 1);
}

int ProgrammingAdapter::read_data_word() {
    set_device_clock(1);
    set_device_clock(0);
    unsigned acc = 0;
    // Bits arrive lowest first, each entering at bit 15 and moving down. After 15 rounds the first
    // sample is in bit 0; the last shift drops it, leaving the other 14 in bits 0 to 13.
    for (int i = 0; i < 15; ++i) {
        std::uint8_t status = read_data_bit();
        if (!(status & kStatusDataInverted)) acc |= 0x8000;
        acc >>= 1;
    }
    acc >>= 1;
    return static_cast<int>(acc & 0x3FFF);
}

void ProgrammingAdapter::delay_ms(int n) {
    for (int i = 0; i < n; ++i) clock_.sleep_ms(1);
}

}  // namespace kivo
