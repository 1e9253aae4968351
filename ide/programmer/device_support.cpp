/*
 * Decides from the spelling of a device name alone whether the word-by-word sequences may write
 * the part and which configuration bits count in a comparison. A name that fits no pattern is not
 * rejected: it is writable and has all 14 bits compared.
 */
#include "ide/programmer/device_support.h"

#include <cctype>

namespace kivo {

namespace {

// "pic16f877a" and "16F877A" name the same part.
std::string part_name(const std::string& device_name) {
    std::string name;
    for (char c : device_name) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.rfind("PIC", 0) == 0) name.erase(0, 3);
    return name;
}

// 16F870 to 16F877, without the A.
bool is_16f87x(const std::string& name) {
    return name.size() == 6 && name.rfind("16F87", 0) == 0 && name[5] >= '0' && name[5] <= '7';
}

}  // namespace

bool programs_word_by_word(const std::string& device_name) {
    const std::string name = part_name(device_name);
    // The trailing A decides: 16F877A gives false from this function, 16F877 gives true.
    const bool latch_programmed =
        name.size() == 7 && name.rfind("16F87", 0) == 0 && name[5] >= '3' && name[5] <= '7' && name[6] == 'A';
    return !latch_programmed;
}

int implemented_config_bits(const std::string& device_name) {
    return is_16f87x(part_name(device_name)) ? 0x3BFF : 0x3FFF;
}

std::string unsupported_device_status(const std::string& device_name) {
    return device_name + " NOT supported: nothing written";
}

}  // namespace kivo
