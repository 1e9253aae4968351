// STR fills a byte array: "STR dest = STR src [\count]" copies elements 0 to
// count - 1 in a run-time loop; a list of texts and values stores each
// character and value into the next element from element 0 on, through the
// element's own symbol. compile_str is declared in statements.h.
#pragma once

#include <string>

namespace kivo {

// A character of a STR text as the literal of "\tMovlw": 'c', with an
// apostrophe written '\'' and a backslash '\\'.
std::string str_character_literal(char c);

}  // namespace kivo
