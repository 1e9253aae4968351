/*
 * Turns each failure the compiler can name into one call of report_error, or of report_warning for
 * the two warn_ functions, with the message built on the spot. The number passed along picks the
 * form of the line: 0 speaks of the compile as a whole, 1 carries a text that is complete here,
 * and the higher numbers stand for forms of their own. No reporter tests the condition it names,
 * so the caller must have done that first. They return nothing, so a caller cannot learn from them
 * whether a line was written. Only report_hpwm_module_missing looks into the context; the others
 * just pass it on.
 */
#include "compiler/core/error_reports.h"

#include "compiler/core/diagnostics.h"

namespace kivo {

// For this report and the four below it the number is the whole message: 2 syntax, 3 comma, 4 open
// bracket, 5 close bracket, 7 close brace. A changed number gives the user another error, and
// nothing in this file would show it.
void report_syntax_error(CompileContext& cx) { report_error(cx, 2, ""); }
void report_comma_missing(CompileContext& cx) { report_error(cx, 3, ""); }
void report_open_bracket_missing(CompileContext& cx) { report_error(cx, 4, ""); }
void report_close_bracket_missing(CompileContext& cx) { report_error(cx, 5, ""); }
void report_close_brace_missing(CompileContext& cx) { report_error(cx, 7, ""); }
// Only the operation's name goes along; the sentence around it belongs to form 9, so the caller
// passes a bare word and not a finished message.
void report_bit_expression_not_supported(CompileContext& cx, const std::string& operation) {
    report_error(cx, 9, operation);
}
// Works like form 9 above, with the keyword as the bare word and form 10 supplying the rest.
void report_array_not_supported(CompileContext& cx, const std::string& keyword) { report_error(cx, 10, keyword); }
// The caller's text goes out unchanged under number 1, the same as the fixed texts below, so the
// user sees no difference between the two.
void report_message(CompileContext& cx, const std::string& text) { report_error(cx, 1, text); }
// Number 0 ties this to no source line. The two RAM reports near the end of the file open with the
// same words but use 1, since they belong to a statement or a name.
void report_too_many_variables(CompileContext& cx) { report_error(cx, 0, "Too Many Variables"); }
// With entries = 500 the text is "Variable table full (500 names)".
void report_variable_table_full(CompileContext& cx, int entries) {
    report_error(cx, 0, "Variable table full (" + std::to_string(entries) + " names)");
}
void report_device_not_specified(CompileContext& cx) { report_error(cx, 0, "DEVICE NOT SPECIFIED"); }
// The text starts with the number and the closing bracket because form 8 supplies the words up to
// the opening one. With open_line = 12 and what = "FOR without NEXT" the text passed is "12] FOR
// without NEXT". The line shown is thus the one the caller gives and not the line where the source
// ended.
void report_block_not_closed(CompileContext& cx, int open_line, const std::string& what) {
    report_error(cx, 8, std::to_string(open_line) + "] " + what);
}
void report_already_bit(CompileContext& cx) { report_error(cx, 1, "The variable is already a BIT type"); }
void report_array_in_array_index(CompileContext& cx) {
    report_error(cx, 1, "ARRAY variables not supported within ARRAY variables");
}
void report_array_in_rep(CompileContext& cx) { report_error(cx, 1, "ARRAY variables not supported by REP"); }
// The 256 is part of the text and not a parameter. Whoever changes the limit in the check that
// leads here must change this sentence too.
void report_array_too_large(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Too many elements in ARRAY '" + name + "' Declaration. Maximum value is 256");
}
// For an array named BUF this gives "Too few elements in ARRAY 'BUF' Declaration. Minimum value is
// 1". As above, the bound is fixed in the text.
void report_array_too_small(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Too few elements in ARRAY '" + name + "' Declaration. Minimum value is 1");
}
// The reporter for a FOR without its '=' has a wording of its own, so an edit here does not reach
// that message.
void report_assignment_missing(CompileContext& cx) { report_error(cx, 1, "Assignment operator '=' missing"); }
void report_bit_arrays_not_implemented(CompileContext& cx) {
    report_error(cx, 1, "BIT ARRAYS not implemented in this version of the compiler");
}
void report_bit_not_for_mnemonic(CompileContext& cx) {
    report_error(cx, 1, "BIT type variables are not compatible with this mnemonic");
}
void report_bit_not_valid_for_step(CompileContext& cx) {
    report_error(cx, 1, "BIT type variables are not valid for STEP");
}
void report_bit_not_valid_in_for(CompileContext& cx) {
    report_error(cx, 1, "BIT type variables are not valid in FOR-NEXT");
}
void report_bit_of_bit_declaration(CompileContext& cx) {
    report_error(cx, 1, "Cannot assign a bit, to a bit declaration");
}
void report_bit_of_constant_declaration(CompileContext& cx) {
    report_error(cx, 1, "Cannot assign a bit to a constant declaration");
}
void report_bit_of_constant_or_number(CompileContext& cx) {
    report_error(cx, 1, "Cannot assign a bit to a Constant or Number");
}
// The range 0 to 15 covers the bits of a 16-bit word. SYMBOL has a separate reporter with the same
// range, so a new range has to be written in both.
void report_bit_out_of_range(CompileContext& cx) {
    report_error(cx, 1, "Bit out of range. Only 0 to 15 allowed");
}
// Speaks of the width of one particular variable, while the report above gives the widest range
// there is: bit 9 lies within 0 to 15 but is too large for a BYTE.
void report_bit_value_too_large(CompileContext& cx) {
    report_error(cx, 1, "Bit value too large for this variable");
}
// The closing word comes first: "NEXT" and "FOR" give "NEXT without FOR". Both are strings, so
// exchanged arguments would compile and turn the message round.
void report_block_end_without_start(CompileContext& cx, const std::string& end_word, const std::string& start_word) {
    report_error(cx, 1, end_word + " without " + start_word);
}
// The limit is the deepest nesting that is still allowed: with 32 the text says "more than 32
// deep", which fits a 33rd open block.
void report_blocks_too_deep(CompileContext& cx, int limit) {
    report_error(cx, 1, "Blocks nested more than " + std::to_string(limit) + " deep");
}
void report_braces_not_for_poke(CompileContext& cx) { report_error(cx, 1, "Braces not required for POKE"); }
void report_byte_or_word_required(CompileContext& cx) {
    report_error(cx, 1, "BYTE or WORD type Variable Required");
}
void report_call_text_too_long(CompileContext& cx) { report_error(cx, 1, "CALL text too long"); }
void report_cannot_assign_bit_to_bit(CompileContext& cx) { report_error(cx, 1, "Cannot Assign a BIT to a bit"); }
void report_constant_division_by_zero(CompileContext& cx) {
    report_error(cx, 1, "Division by zero in constant expression");
}
void report_context_needs_save_or_restore(CompileContext& cx) {
    report_error(cx, 1, "SAVE or RESTORE expected after CONTEXT");
}
void report_data_not_together(CompileContext& cx) {
    report_error(cx, 1, "DATA statements must follow one another");
}
// The 0 is written into the text, so this reporter fits only a value of zero; another value below
// a minimum would be shown wrongly.
void report_declare_value_zero(CompileContext& cx, const std::string& word) {
    report_error(cx, 1, "Invalid " + word + " value 0. Minimum value is 1");
}
// The keyword ends the sentence, so it is passed as the user should read it, without quotes or a
// full stop.
void report_device_not_compatible(CompileContext& cx, const std::string& keyword) {
    report_error(cx, 1, "Device not compatible with " + keyword);
}
// Stands apart from the duplicate variable report below, so that the user can tell a clash of
// declarations from a clash of variables.
void report_duplicate_declaration(CompileContext& cx) { report_error(cx, 1, "Duplicate Declaration Error"); }
void report_duplicate_variable(CompileContext& cx) { report_error(cx, 1, "Duplicate Variable Error"); }
void report_end_quote_expected(CompileContext& cx) { report_error(cx, 1, "End Quote Expected"); }
void report_for_assignment_missing(CompileContext& cx) { report_error(cx, 1, "'=' Assignment operator missing"); }
// The text begins with a blank, which is passed on as it stands. A test that compares output has
// to expect it.
void report_for_to_missing(CompileContext& cx) { report_error(cx, 1, " For 'TO' missing"); }
// Names no function. report_function_value_not_usable further down is the form for a caller that
// has the name at hand.
void report_function_value_in_expression(CompileContext& cx) {
    report_error(cx, 1, "A function's value cannot be used inside an expression");
}
void report_highbyte_of_bit(CompileContext& cx) {
    report_error(cx, 1, "Cannot extract a HIGHBYTE from a BIT type Variable");
}
void report_highbyte_of_byte(CompileContext& cx) {
    report_error(cx, 1, "Cannot extract a HIGHBYTE from a BYTE type Variable");
}
void report_highbyte_of_number(CompileContext& cx) {
    report_error(cx, 1, "Cannot extract a HIGHBYTE from a Number");
}
void report_hpwm_channel_not_constant(CompileContext& cx) {
    report_error(cx, 1, "Must be a constant value for the HPWM channel");
}
void report_invalid_bin(CompileContext& cx) { report_error(cx, 1, "Invalid BIN instruction"); }
void report_invalid_binary_number(CompileContext& cx) { report_error(cx, 1, "Not a Valid binary number"); }
void report_invalid_bit_number(CompileContext& cx) { report_error(cx, 1, "Invalid bit number"); }
void report_invalid_condition_operand(CompileContext& cx) {
    report_error(cx, 1, "Invalid operand type in condition");
}
void report_invalid_dec(CompileContext& cx) { report_error(cx, 1, "Invalid DEC instruction"); }
// The blanks inside the square brackets are part of the text: a fuse FOO is shown as "[ FOO ]".
void report_invalid_fuse(CompileContext& cx, const std::string& fuse) {
    report_error(cx, 1, "Invalid Fuse setting [ " + fuse + " ]");
}
void report_invalid_hex(CompileContext& cx) { report_error(cx, 1, "Invalid HEX instruction"); }
void report_invalid_lcd_interface(CompileContext& cx) { report_error(cx, 1, "Invalid LCD interface type"); }
// The allowed counts 1, 2 and 4 are plain text and have to agree with the test that leads here.
void report_invalid_lcd_lines(CompileContext& cx) { report_error(cx, 1, "Invalid number of Lines. 1, 2 or 4"); }
// The modifier is set into the middle of the sentence, with a blank on each side coming from the
// texts around it; it needs none of its own.
void report_invalid_lcd_type_for(CompileContext& cx, const std::string& modifier) {
    report_error(cx, 1, "Invalid LCD Type for the " + modifier + " modifier");
}
void report_invalid_port_bit(CompileContext& cx) { report_error(cx, 1, "Not a valid Port/Bit combination"); }
void report_invalid_port_declaration(CompileContext& cx) { report_error(cx, 1, "Not a valid Port declaration"); }
void report_invalid_port_for_device(CompileContext& cx) { report_error(cx, 1, "Invalid Port for this device"); }
void report_invalid_rep(CompileContext& cx) { report_error(cx, 1, "Invalid REP instruction"); }
// Tells the user why a label that is plainly in the source cannot be reached, which the plain "not
// found" report further down would leave open.
void report_label_after_end(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Label '" + name + "' lies after END, where nothing is compiled");
}
// The first argument opens the sentence and so wants a capital: "Label", "LOOP" and 3 give "Label
// name 'LOOP' longer than 3 characters". A name of exactly the limit does not fit the wording.
void report_label_name_too_long(CompileContext& cx, const std::string& what, const std::string& name, int limit) {
    report_error(cx, 1, what + " name '" + name + "' longer than " + std::to_string(limit) + " characters");
}
void report_label_not_found(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Label '" + name + "' not found");
}
void report_label_starts_with_number(CompileContext& cx) {
    report_error(cx, 1, "Labels must not start with a number");
}
void report_label_with_dim(CompileContext& cx) { report_error(cx, 1, "Label not allowed with DIM statement"); }
void report_label_with_symbol(CompileContext& cx) {
    report_error(cx, 1, "Label not allowed with SYMBOL statement");
}
void report_lookdown_constants_only(CompileContext& cx) {
    report_error(cx, 1, "Only Constant values allowed in LOOKDOWN table");
}
// The LOOKDOWNL text lists the kinds of value it takes, and LOOKUPL below repeats the list; a kind
// added to both statements needs both texts changed.
void report_lookdownl_value_kind(CompileContext& cx) {
    report_error(cx, 1, "Only Constant, BYTE, WORD and BIT values allowed in LOOKDOWNL table");
}
void report_lookup_constants_only(CompileContext& cx) {
    report_error(cx, 1, "Only Constant values allowed in LOOKUP table");
}
void report_lookupl_value_kind(CompileContext& cx) {
    report_error(cx, 1, "Only Constant, BYTE, WORD and BIT values allowed in LOOKUPL table");
}
void report_lowbyte_of_bit(CompileContext& cx) {
    report_error(cx, 1, "Cannot extract a LOWBYTE from a BIT type Variable");
}
void report_lowbyte_of_number(CompileContext& cx) {
    report_error(cx, 1, "Cannot extract a LOWBYTE from a Number");
}
// The path arrives as ready text and is set in round brackets. With name "A" and path "A, B, A"
// the user reads "Macro 'A' calls itself (A, B, A)" and then the reason. A macro is expanded where
// it is called, so a circle of calls has no last expansion.
void report_macro_calls_itself(CompileContext& cx, const std::string& name, const std::string& path) {
    report_error(cx, 1, "Macro '" + name + "' calls itself (" + path + "): the assembler would expand it without end");
}
// Names the remedy as well as the fault, because the macro itself may be in order: what is lacking
// is the setting that gives its value a place.
void report_macro_function_needs_params(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Macro '" + name +
                            "' used as a function needs MACRO_PARAMS ON: without it the value is stored nowhere");
}
void report_macro_not_found(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Macro '" + name + "' not found");
}
void report_macro_parameter_limit(CompileContext& cx) { report_error(cx, 1, "Macro parameter limit exceeded"); }
void report_missing_quote(CompileContext& cx) { report_error(cx, 1, "Missing Quote"); }
void report_missing_quotes(CompileContext& cx) { report_error(cx, 1, "Missing quotes"); }
void report_name_too_long(CompileContext& cx, const std::string& name, int limit) {
    report_error(cx, 1, "Name '" + name + "' is longer than " + std::to_string(limit) + " characters");
}
void report_no_adc(CompileContext& cx) { report_error(cx, 1, "No A/D Converter on this Device"); }
void report_no_cdata_strings(CompileContext& cx) {
    report_error(cx, 1, "Device not compatible with displaying CDATA strings");
}
void report_no_data_to_read(CompileContext& cx) { report_error(cx, 1, "There is no data to read"); }
void report_no_data_to_restore(CompileContext& cx) { report_error(cx, 1, "There is NO data to RESTORE to"); }
// This and the next reporter say the same in different spelling. Callers choose one of the two, so
// joining them would change the output of some statements.
void report_no_eeprom_memory(CompileContext& cx) { report_error(cx, 1, "No EEPROM memory on this device"); }
void report_no_eeprom_on_device(CompileContext& cx) { report_error(cx, 1, "No Eeprom Memory on this Device"); }
void report_no_onboard_oscillator(CompileContext& cx) {
    report_error(cx, 1, "No on-board oscillator on this device");
}
// 65535 is 2^16 - 1, the largest value that 16 bits hold, so 65536 is the first number that this
// text fits.
void report_number_over_16_bits(CompileContext& cx) {
    report_error(cx, 1, "Number larger than 16-bits (0 to 65535)");
}
void report_only_8_bits(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Variable '" + name + "' Only has 8-bits");
}
void report_operand_types_not_supported(CompileContext& cx) {
    report_error(cx, 1, "Operand types not supported in this expression");
}
void report_operator_missing(CompileContext& cx) { report_error(cx, 1, "Operator missing"); }
// The role is set between "the" and "pin": "DATA" gives "Must be a PORT.BIT declaration for the
// DATA pin".
void report_pin_not_port_bit(CompileContext& cx, const std::string& role) {
    report_error(cx, 1, "Must be a PORT.BIT declaration for the " + role + " pin");
}
void report_reserved_keyword(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "'" + name + "' is a reserved KEYWORD");
}
// The count comes as a string and is shown as given. With "9" and "X" the text is "Shift count 9
// names no bit of X in SHIFT RIGHT".
void report_shift_count_too_large(CompileContext& cx, const std::string& count, const std::string& operand) {
    report_error(cx, 1, "Shift count " + count + " names no bit of " + operand + " in SHIFT RIGHT");
}
void report_single_variable_after_to(CompileContext& cx) {
    report_error(cx, 1, "Only a single variable definition allowed after 'TO'");
}
void report_state_not_constant(CompileContext& cx) {
    report_error(cx, 1, "Must be a CONSTANT declaration for the STATE");
}
void report_step_kind(CompileContext& cx) { report_error(cx, 1, "STEP must be a constant, a BYTE or a WORD"); }
// The flag chooses between two whole sentences: true gives "Cannot increment a numeric constant",
// false the one with "decrement".
void report_step_of_constant(CompileContext& cx, bool up) {
    report_error(cx, 1, up ? "Cannot increment a numeric constant" : "Cannot decrement a numeric constant");
}
void report_str_length_not_constant(CompileContext& cx) {
    report_error(cx, 1, "Must be a constant value for STR length");
}
void report_str_length_over_array(CompileContext& cx) { report_error(cx, 1, "STR length larger than the array"); }
void report_str_length_range(CompileContext& cx) {
    report_error(cx, 1, "STR length must be 1 up to the length of the ARRAY");
}
// Differs from the next reporter only in the capitals of ARRAY; each caller keeps the spelling it
// asks for.
void report_str_needs_byte_array(CompileContext& cx) {
    report_error(cx, 1, "Must be a BYTE ARRAY variable for STR directive");
}
void report_str_needs_byte_array_variable(CompileContext& cx) {
    report_error(cx, 1, "Must be a BYTE array variable for STR directive");
}
// The SYMBOL wording of the bit range; see report_bit_out_of_range for the other one.
void report_symbol_bit_out_of_range(CompileContext& cx) {
    report_error(cx, 1, "Bit number out of range! Only (0 to 15) allowed");
}
void report_symbol_type_missing(CompileContext& cx) {
    report_error(cx, 1, "Symbol type declaration missing or incorrect");
}
void report_timeout_without_flow_pin(CompileContext& cx) {
    report_error(cx, 1, "TIMEOUT must be used in conjunction with a FLOW control pin");
}
void report_too_few_pins_for_keypad(CompileContext& cx) {
    report_error(cx, 1, "Not Enough pins for a KEYPAD on this device");
}
void report_too_few_pins_for_lcd(CompileContext& cx) {
    report_error(cx, 1, "Not Enough Pins for an LCD on this Device");
}
void report_too_many_edata_values(CompileContext& cx) {
    report_error(cx, 1, "Too many EDATA values for the EEPROM of this device");
}
// The plural is made by adding an "s", so the first argument has to be a singular that takes one:
// "label" and 500 give "Too many labels (more than 500)".
void report_too_many_labels(CompileContext& cx, const std::string& what, int capacity) {
    report_error(cx, 1, "Too many " + what + "s (more than " + std::to_string(capacity) + ")");
}
// The limit itself is still allowed: with 256 the text says "at most 256", so it fits from the
// 257th entry on.
void report_too_many_table_entries(CompileContext& cx, int limit) {
    report_error(cx, 1, "Too many entries in the table (at most " + std::to_string(limit) + ")");
}
void report_too_many_values_for_array(CompileContext& cx) {
    report_error(cx, 1, "Too many values for the length of the ARRAY");
}
void report_unknown_expression_operator(CompileContext& cx) {
    report_error(cx, 1, "Unknown operator in expression");
}
void report_unknown_operator(CompileContext& cx) { report_error(cx, 1, "Unknown operator"); }
void report_unknown_port(CompileContext& cx) { report_error(cx, 1, "Unknown port Definition"); }
// This text and the two after it differ in their words and capitals though they sound alike, so
// choose the reporter by the statement at hand and compare all three before editing one.
void report_variable_as_bit(CompileContext& cx) { report_error(cx, 1, "Cannot assign a variable as a BIT"); }
void report_variable_as_bit_number(CompileContext& cx) {
    report_error(cx, 1, "Cannot assign a Variable to a BIT");
}
void report_variable_as_symbol_bit(CompileContext& cx) {
    report_error(cx, 1, "Cannot Assign a VARIABLE to a bit");
}
// The blank at the start and those inside the quotes belong to the text: COUNT is shown as "'
// COUNT '", whereas report_only_8_bits sets the name close between its quotes.
void report_variable_not_defined(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, " Variable ' " + name + " ' not defined");
}
void report_variable_to_numeric_constant(CompileContext& cx) {
    report_error(cx, 1, "Cannot assign a Variable to a Numeric constant");
}
void report_variable_type_missing(CompileContext& cx) {
    report_error(cx, 1, "Variable type declaration missing or incorrect");
}
// CLRWDT says "in CONFIG" and SLEEP below says "with CONFIG"; the wording shows which of the two
// statements gave the error.
void report_watchdog_off_for_clrwdt(CompileContext& cx) {
    report_error(cx, 1, "WATCHDOG fuse disabled in CONFIG directive");
}
void report_watchdog_off_for_sleep(CompileContext& cx) {
    report_error(cx, 1, "WATCHDOG fuse disabled with CONFIG directive");
}
void report_word_arrays_not_implemented(CompileContext& cx) {
    report_error(cx, 1, "WORD ARRAYS not implemented in this version of the compiler");
}
void report_word_too_long(CompileContext& cx, int limit) {
    report_error(cx, 1, "Word longer than " + std::to_string(limit) + " characters");
}
void report_shift_count_not_constant(CompileContext& cx) { report_error(cx, 1, "Must be a CONSTANT declaration for the amount of shifts"); }
void report_mode_not_constant(CompileContext& cx) { report_error(cx, 1, "Must be a CONSTANT declaration for the MODE"); }
void report_variable_in_data(CompileContext& cx) { report_error(cx, 1, "VARIABLE names not allowed in a DATA statement"); }
void report_variable_in_cdata(CompileContext& cx) { report_error(cx, 1, "VARIABLE names not allowed in a CDATA statement"); }
void report_label_name_missing(CompileContext& cx) { report_error(cx, 1, "LABEL name missing"); }

// Only the rejected value is filled in, so 6 gives "Invalid XTAL value 6." and then the fixed
// list. A crystal added to the compiler does not appear here until the list is edited.
void report_crystal_not_supported(CompileContext& cx, int value) {
    report_error(cx, 1, "Invalid XTAL value " + std::to_string(value) + ". Supported crystals: 4, 8, 10, 12, 16 and 20 (MHz)");
}
void report_function_value_not_usable(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "'" + name + "' is a function: its value cannot be used here");
}
// The number of CCP modules picks the sentence. With none, the channel plays no part and only the
// device is named. With any other count the text states that the device has CCP1 only, so the
// caller must come here just for a second channel on a one-module device. Channel "2" then gives
// "HPWM channel 2 needs CCP module 2".
void report_hpwm_module_missing(CompileContext& cx, const std::string& channel) {
    report_error(cx, 1, cx.device.info.ccp_modules == 0
                            ? "HPWM needs a CCP module: the " + cx.device.name + " has none"
                            : "HPWM channel " + channel + " needs CCP module 2: the " + cx.device.name +
                                  " has CCP1 only (channel 1)");
}
void report_interrupt_after_end(CompileContext& cx) {
    report_error(cx, 1, "ON_INTERRUPT lies after END: declare the interrupt handler before END");
}
// The inner macro comes first and the one still open second. "B" and "A" tell the user to end A
// before defining B; exchanged, the advice would name the wrong macro.
void report_macro_inside_definition(CompileContext& cx, const std::string& name, const std::string& outer) {
    report_error(cx, 1, "Macro '" + name + "' is defined inside macro '" + outer + "': end that one with ENDM first");
}
void report_macro_without_endm(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Macro '" + name + "' has no ENDM");
}
// The second argument completes the sentence after "is", so it brings its own article: "LOOP" and
// "a label" give "'LOOP' is a label".
void report_name_clash(CompileContext& cx, const std::string& name, const std::string& what) {
    report_error(cx, 1, "'" + name + "' is " + what);
}
// Unlike the general report of too many variables, this names the variable that found no place and
// goes out under number 1.
void report_no_ram_for(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Too Many Variables: no RAM bank has room for '" + name + "'");
}
// Here the room is lacking for bytes that a statement needs while it works, so there is no
// declared name to show.
void report_no_ram_for_working_bytes(CompileContext& cx) {
    report_error(cx, 1, "Too Many Variables: no RAM left for the working bytes of this statement");
}
void report_nul_in_line(CompileContext& cx) {
    report_error(cx, 1, "A NUL character (byte 0) cannot stand in a line");
}
void report_unknown_device(CompileContext& cx, const std::string& name) {
    report_error(cx, 1, "Unrecognised PIC type '" + name + "'");
}
// RETFIE takes the return address from the stack but leaves PCLATH alone, and GOTO and CALL take
// their page bits from PCLATH. Code that was interrupted on another page could therefore jump to
// the wrong one after the return. It is a warning because the program may have put PCLATH back in
// its own way.
void warn_retfie_leaves_pclath(CompileContext& cx) {
    report_warning(cx, 1, "RETFIE without CONTEXT RESTORE: PCLATH keeps the page bits the interrupt entry set; put it back from PSAVE first");
}
// The ignored part is shown between quotes, so the user can see where the compiler stopped reading
// the line.
void warn_text_after_statement(CompileContext& cx, const std::string& rest) {
    report_warning(cx, 1, "Text after the statement is ignored: '" + rest + "'");
}

}  // namespace kivo
