// The compiler's error reports: one reporter a message, so that a caller
// names what went wrong and every text stands in one place. Each writes its
// line through report_error or report_warning (in pass 2; see diagnostics.h).
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// A reporter, for the helpers whose callers say which error they give.
using ErrorReport = void (*)(CompileContext& cx);

// The general forms, one a kind of line.
void report_syntax_error(CompileContext& cx);
// A reporter that takes nothing but the context, like this one, matches ErrorReport and can be
// handed to a helper by name. Those with further parameters do not match the type and have to be
// called directly.
void report_comma_missing(CompileContext& cx);
void report_open_bracket_missing(CompileContext& cx);
void report_close_bracket_missing(CompileContext& cx);
void report_close_brace_missing(CompileContext& cx);
// Pass the name of the operation alone, as the user should read it.
void report_bit_expression_not_supported(CompileContext& cx, const std::string& operation);
void report_array_not_supported(CompileContext& cx, const std::string& keyword);
// An error line with a text that the caller chose from its own cases.
void report_message(CompileContext& cx, const std::string& text);

// The lines without a source line: the compile as a whole.
void report_too_many_variables(CompileContext& cx);
// The number is shown as a count of names, so pass the size of the table.
void report_variable_table_full(CompileContext& cx, int entries);
// Takes no name, as there is none to show; report_unknown_device is the one for a device that was
// named but not recognised.
void report_device_not_specified(CompileContext& cx);
// A block that the source ends inside: "Error at Line [<open_line>] <what>".
void report_block_not_closed(CompileContext& cx, int open_line, const std::string& what);

// The errors of one source line, each with its own text.
void report_already_bit(CompileContext& cx);
void report_array_in_array_index(CompileContext& cx);
void report_array_in_rep(CompileContext& cx);
// Here and in the other reporters that take a name, pass it without quotes: the text sets them
// itself.
void report_array_too_large(CompileContext& cx, const std::string& name);
void report_array_too_small(CompileContext& cx, const std::string& name);
void report_assignment_missing(CompileContext& cx);
void report_bit_arrays_not_implemented(CompileContext& cx);
void report_bit_not_for_mnemonic(CompileContext& cx);
void report_bit_not_valid_for_step(CompileContext& cx);
void report_bit_not_valid_in_for(CompileContext& cx);
void report_bit_of_bit_declaration(CompileContext& cx);
void report_bit_of_constant_declaration(CompileContext& cx);
void report_bit_of_constant_or_number(CompileContext& cx);
// For a bit number that no variable could have; report_bit_value_too_large is for one that only
// the variable at hand lacks.
void report_bit_out_of_range(CompileContext& cx);
void report_bit_value_too_large(CompileContext& cx);
// The word found in the source goes first, the missing opening word second.
void report_block_end_without_start(CompileContext& cx, const std::string& end_word, const std::string& start_word);
// Pass the greatest depth allowed and not the depth reached.
void report_blocks_too_deep(CompileContext& cx, int limit);
void report_braces_not_for_poke(CompileContext& cx);
void report_byte_or_word_required(CompileContext& cx);
void report_call_text_too_long(CompileContext& cx);
void report_cannot_assign_bit_to_bit(CompileContext& cx);
void report_constant_division_by_zero(CompileContext& cx);
void report_context_needs_save_or_restore(CompileContext& cx);
// The value is in MHz, as the list in the message is, so a frequency in Hz would read wrongly
// beside it.
void report_crystal_not_supported(CompileContext& cx, int value);
void report_data_not_together(CompileContext& cx);
// Call it for a value of 0 only, since the text names that value.
void report_declare_value_zero(CompileContext& cx, const std::string& word);
void report_device_not_compatible(CompileContext& cx, const std::string& keyword);
void report_duplicate_declaration(CompileContext& cx);
void report_duplicate_variable(CompileContext& cx);
void report_end_quote_expected(CompileContext& cx);
// Kept for FOR; an ordinary assignment uses report_assignment_missing.
void report_for_assignment_missing(CompileContext& cx);
void report_for_to_missing(CompileContext& cx);
void report_function_value_in_expression(CompileContext& cx);
// Prefer this to the report above where the function's name is known, as it shows the name.
void report_function_value_not_usable(CompileContext& cx, const std::string& name);
void report_highbyte_of_bit(CompileContext& cx);
void report_highbyte_of_byte(CompileContext& cx);
void report_highbyte_of_number(CompileContext& cx);
void report_hpwm_channel_not_constant(CompileContext& cx);
// Needs cx.device filled in first, because the name and the number of CCP modules are read from
// it. The channel is passed as text, and is shown only when the device has a module.
void report_hpwm_module_missing(CompileContext& cx, const std::string& channel);
void report_interrupt_after_end(CompileContext& cx);
void report_invalid_bin(CompileContext& cx);
void report_invalid_binary_number(CompileContext& cx);
void report_invalid_bit_number(CompileContext& cx);
void report_invalid_condition_operand(CompileContext& cx);
void report_invalid_dec(CompileContext& cx);
void report_invalid_fuse(CompileContext& cx, const std::string& fuse);
void report_invalid_hex(CompileContext& cx);
void report_invalid_lcd_interface(CompileContext& cx);
void report_invalid_lcd_lines(CompileContext& cx);
// The modifier is the word from the source that does not suit the LCD type.
void report_invalid_lcd_type_for(CompileContext& cx, const std::string& modifier);
void report_invalid_port_bit(CompileContext& cx);
void report_invalid_port_declaration(CompileContext& cx);
void report_invalid_port_for_device(CompileContext& cx);
void report_invalid_rep(CompileContext& cx);
// For a label that exists but stands after END; one that is nowhere in the source belongs to
// report_label_not_found.
void report_label_after_end(CompileContext& cx, const std::string& name);
void report_label_name_missing(CompileContext& cx);
// Two strings stand side by side here: first the kind of name, then the name itself. The compiler
// cannot notice if they are exchanged.
void report_label_name_too_long(CompileContext& cx, const std::string& what, const std::string& name, int limit);
void report_label_not_found(CompileContext& cx, const std::string& name);
void report_label_starts_with_number(CompileContext& cx);
void report_label_with_dim(CompileContext& cx);
void report_label_with_symbol(CompileContext& cx);
void report_lookdown_constants_only(CompileContext& cx);
void report_lookdownl_value_kind(CompileContext& cx);
void report_lookup_constants_only(CompileContext& cx);
void report_lookupl_value_kind(CompileContext& cx);
void report_lowbyte_of_bit(CompileContext& cx);
void report_lowbyte_of_number(CompileContext& cx);
// The caller puts the chain of calls together, separators included; nothing is added to it but the
// round brackets.
void report_macro_calls_itself(CompileContext& cx, const std::string& name, const std::string& path);
void report_macro_function_needs_params(CompileContext& cx, const std::string& name);
// First the macro whose definition was just met, then the one that is still open.
void report_macro_inside_definition(CompileContext& cx, const std::string& name, const std::string& outer);
void report_macro_not_found(CompileContext& cx, const std::string& name);
void report_macro_parameter_limit(CompileContext& cx);
void report_macro_without_endm(CompileContext& cx, const std::string& name);
void report_missing_quote(CompileContext& cx);
void report_missing_quotes(CompileContext& cx);
void report_mode_not_constant(CompileContext& cx);
// The last argument says what the name already is, as a phrase that can follow "is".
void report_name_clash(CompileContext& cx, const std::string& name, const std::string& what);
// For a name, which is shown; report_word_too_long gives only the limit.
void report_name_too_long(CompileContext& cx, const std::string& name, int limit);
void report_no_adc(CompileContext& cx);
void report_no_cdata_strings(CompileContext& cx);
void report_no_data_to_read(CompileContext& cx);
void report_no_data_to_restore(CompileContext& cx);
void report_no_eeprom_memory(CompileContext& cx);
void report_no_eeprom_on_device(CompileContext& cx);
void report_no_onboard_oscillator(CompileContext& cx);
// Use this where one variable found no room, and the next one where a statement lacks its working
// bytes.
void report_no_ram_for(CompileContext& cx, const std::string& name);
void report_no_ram_for_working_bytes(CompileContext& cx);
void report_nul_in_line(CompileContext& cx);
void report_number_over_16_bits(CompileContext& cx);
void report_only_8_bits(CompileContext& cx, const std::string& name);
void report_operand_types_not_supported(CompileContext& cx);
void report_operator_missing(CompileContext& cx);
// The role is the pin's task in the statement, without the word "pin", which the text adds.
void report_pin_not_port_bit(CompileContext& cx, const std::string& role);
void report_reserved_keyword(CompileContext& cx, const std::string& name);
void report_shift_count_not_constant(CompileContext& cx);
// Both the count and the operand are texts, so a constant has to be turned into a string before
// the call.
void report_shift_count_too_large(CompileContext& cx, const std::string& count, const std::string& operand);
void report_single_variable_after_to(CompileContext& cx);
void report_state_not_constant(CompileContext& cx);
void report_step_kind(CompileContext& cx);
// Pass true for an increment and false for a decrement.
void report_step_of_constant(CompileContext& cx, bool up);
void report_str_length_not_constant(CompileContext& cx);
void report_str_length_over_array(CompileContext& cx);
void report_str_length_range(CompileContext& cx);
void report_str_needs_byte_array(CompileContext& cx);
void report_str_needs_byte_array_variable(CompileContext& cx);
void report_symbol_bit_out_of_range(CompileContext& cx);
void report_symbol_type_missing(CompileContext& cx);
void report_timeout_without_flow_pin(CompileContext& cx);
void report_too_few_pins_for_keypad(CompileContext& cx);
void report_too_few_pins_for_lcd(CompileContext& cx);
void report_too_many_edata_values(CompileContext& cx);
// Give the kind in the singular and the capacity as the number that still fits.
void report_too_many_labels(CompileContext& cx, const std::string& what, int capacity);
// The limit is the largest number of entries that is accepted, and not the number found.
void report_too_many_table_entries(CompileContext& cx, int limit);
void report_too_many_values_for_array(CompileContext& cx);
void report_unknown_device(CompileContext& cx, const std::string& name);
void report_unknown_expression_operator(CompileContext& cx);
void report_unknown_operator(CompileContext& cx);
void report_unknown_port(CompileContext& cx);
void report_variable_as_bit(CompileContext& cx);
void report_variable_as_bit_number(CompileContext& cx);
void report_variable_as_symbol_bit(CompileContext& cx);
void report_variable_in_cdata(CompileContext& cx);
void report_variable_in_data(CompileContext& cx);
// Pass the name as the source spells it, since the message is all the user has to find it by.
void report_variable_not_defined(CompileContext& cx, const std::string& name);
void report_variable_to_numeric_constant(CompileContext& cx);
void report_variable_type_missing(CompileContext& cx);
void report_watchdog_off_for_clrwdt(CompileContext& cx);
void report_watchdog_off_for_sleep(CompileContext& cx);
void report_word_arrays_not_implemented(CompileContext& cx);
void report_word_too_long(CompileContext& cx, int limit);

// Warnings of one source line: the compile goes on.
void warn_retfie_leaves_pclath(CompileContext& cx);
// Pass only the part that was left over, not the whole line, because the message says that the
// quoted text is ignored.
void warn_text_after_statement(CompileContext& cx, const std::string& rest);

}  // namespace kivo
