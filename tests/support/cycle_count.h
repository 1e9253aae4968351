// Instruction cycles between BASIC labels: the program is compiled with kivoc
// and assembled, the labels' addresses are read from the listing's symbol
// table, and gpsim stops at each label ("break e") and prints its cycle counter.
#pragma once

#include <string>
#include <vector>

namespace kivo::test {

// The cycles spent from the first arrival at labels[i] to the first arrival
// at labels[i + 1]; empty (with the reason in `failure`) when the program
// does not compile or run. `device` is gpsim's processor name ("16f84").
std::vector<long> cycles_between(const std::string& source, const std::vector<std::string>& labels,
                                 std::string& failure, const std::string& device = "16f84");

}  // namespace kivo::test
