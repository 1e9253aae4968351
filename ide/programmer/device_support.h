// What the programmer knows of each device beyond its description: whether
// the word-by-word sequences of this programmer fit the device, and which
// bits of its configuration word the device implements (and so reads back
// as written).
#pragma once

#include <string>

namespace kivo {

// False for the 16F873A to 16F877A: they program their code memory through
// write latches and take their own erase command, which these sequences do
// not send, so nothing is written to them.
bool programs_word_by_word(const std::string& device_name);

// The configuration-word bits the device implements. The 16F87x leave bit 10
// unimplemented (it reads 1 whatever was written); the 16F84 implements all 14.
int implemented_config_bits(const std::string& device_name);

// The status line for a device these sequences cannot program.
std::string unsupported_device_status(const std::string& device_name);

}  // namespace kivo
