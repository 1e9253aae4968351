/*
 * Maps reserved words to the compilers of the value functions and runs the one that matches. Both
 * function_value_kind and compile_function look words up through find_builtin_function, so they
 * agree on which words are functions. compile_function steps over the keyword, hands the
 * destination triple to the compiler found in the table and tells its caller whether the word was
 * taken.
 */
#include "compiler/statements/functions.h"

#include "compiler/core/keywords.h"
#include "compiler/core/scanner.h"
#include "compiler/statements/adc.h"
#include "compiler/statements/builtin_simple.h"
#include "compiler/statements/bus_io.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/counter_servo.h"
#include "compiler/statements/lookdown.h"
#include "compiler/statements/lookup.h"
#include "compiler/statements/pulses.h"
#include "compiler/statements/memory.h"
#include "compiler/statements/rsin.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

constexpr BuiltinFunction kFunctions[] = {
    {"ADIN", 0, compile_adin_function, WORD},
    {"BUSIN", 5, compile_busin_function, BYTE},
    {"COUNTER", 11, compile_counter_function, WORD},
    {"CREAD", 12, compile_cread_function, WORD},
    {"DIG", 20, compile_dig_function, BYTE},
    {"EREAD", 24, compile_eread_function, BYTE},
    {"INKEY", 40, compile_inkey_function, BYTE},
    {"LOOKDOWN", 45, compile_lookdown_function, BYTE},
    {"LOOKUP", 46, compile_lookup_function, BYTE},
    {"LOOKDOWNL", 47, compile_lookdownl_function, WORD},
    {"LOOKUPL", 48, compile_lookupl_function, WORD},
    {"PEEK", 54, compile_peek_function, BYTE},
    {"POT", 58, compile_pot_function, BYTE},
    {"PULSIN", 60, compile_pulsin_function, WORD},
    {"RANDOM", 63, compile_random_function, WORD},
    {"RCIN", 64, compile_rcin_function, WORD},
    {"RSIN", 68, compile_rsin_function, BYTE},
    {"SIN", 85, compile_sin_function, BYTE},
    {"COS", 86, compile_cos_function, BYTE},
};

}  // namespace

std::span<const BuiltinFunction> builtin_function_table() { return kFunctions; }

const BuiltinFunction* find_builtin_function(const std::string& word)
{
    // A negative keyword number matches no entry, so such a word is declined without a scan.
    const int number = keyword_index(word);
    if (number < 0)
        return nullptr;
    // Taken by reference: the address returned must be that of the static table entry, not of a
    // loop copy.
    for (const auto& f : kFunctions) {
        // The number alone does not decide, since keywords can share one: REPEAT has SIN's number
        // 85 and is turned down here by its text.
        if (f.keyword_number == number && word == f.word)
            return &f;
    }
    return nullptr;
}

int function_value_kind(const std::string& word)
{
    const BuiltinFunction* f = find_builtin_function(word);
    return f == nullptr ? -1 : f->value_kind;
}

bool compile_function(CompileContext& cx, const std::string& word, int dest_kind,
                      const std::string& dest_name, int dest_bit)
{
    OperandTypeKeeper keep_type(cx);
    // Looked up before read_word moves on. f points into the static table, so it stays valid while
    // the compiler runs.
    const BuiltinFunction* f = find_builtin_function(word);
    if (f != nullptr) {
        read_word(cx);  // the keyword itself
        f->compiler(cx, dest_kind, dest_name, dest_bit);
    }
    skip_spaces(cx);
    return f != nullptr;
}

}  // namespace kivo
