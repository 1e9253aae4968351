// The few generated lines written in a form chosen because gpasm refuses the
// plain one (a label or assignment after a TAB, "." as a macro parameter, a
// quote or backslash inside a character constant). Each keeps the meaning of
// the plain form. Every such form lives in this file, nowhere else:
//
//   CONFIG_REQ=1        assignment in column 1; after a TAB gpasm rejects it.
//   l@sh\taddlw 255     the label l@sh in column 1; after a TAB gpasm takes it for an opcode.
//   hpw@2s call hpw@2l  the label hpw@2s in column 1, for the same reason.
//   hpw@2l clrc         the label hpw@2l in column 1, for the same reason.
//   '\'' and '\\'       a quote or a backslash of the user's text (LOOKUPL, LOOKDOWNL and
//                       STR entries, quoted macro arguments, SEROUT texts, WAIT texts,
//                       CWRITE and EWRITE texts, BUSOUT texts) as an escaped character
//                       constant; gpasm refuses ''' and reads '\' as an escape.
//   U@M<n>              an unused parameter position of a user macro definition, in
//                       place of "."; gpasm refuses "." and a repeated parameter name.
//   0                   an unused argument position of a user macro call, in place of
//                       "."; gpasm refuses "." and crashes on an empty argument.
//   @count              a routine, macro or equate name of the compiler ("count") that
//                       a name of the program (COUNT) has taken, with '@' in front;
//                       gpasm runs case-insensitively and would take both for one name.
#pragma once

#include <string>

namespace kivo::gpasm_form {

// The header's mark that a CONFIG statement was given (written before the LIST line).
inline const std::string kConfigRequest = "CONFIG_REQ=1";

// Entry of the left shift (block l@sh): "l@sh\taddlw " + 255.
inline std::string left_shift_entry(int add_value) { return "l@sh\taddlw " + std::to_string(add_value); }

// The two shift entries of the hardware PWM block.
inline const std::string kPwmShiftTwice = "hpw@2s call hpw@2l";
inline const std::string kPwmShiftOnce = "hpw@2l clrc";

// A character of the user's text as an assembler character constant 'c', with
// a quote and a backslash written as their escapes.
inline std::string character_constant(char c)
{
    if (c == '\'') return "'\\''";
    if (c == '\\') return "'\\\\'";
    return "'" + std::string(1, c) + "'";
}

// An unused parameter position (counted from 1) of a user macro definition.
inline std::string unused_macro_parameter(int position) { return "U@M" + std::to_string(position); }

// An unused argument position of a user macro call.
inline const std::string kUnusedMacroArgument = "0";

// The compiler's own name `name` where a name of the program has taken it.
inline std::string freed_own_name(const std::string& name) { return "@" + name; }

}  // namespace kivo::gpasm_form
