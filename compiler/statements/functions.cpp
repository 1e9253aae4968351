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
    {"ADIN", 0, compile_adin_function},
    {"BUSIN", 5, compile_busin_function},
    {"COUNTER", 11, compile_counter_function},
    {"CREAD", 12, compile_cread_function},
    {"DIG", 20, compile_dig_function},
    {"EREAD", 24, compile_eread_function},
    {"INKEY", 40, compile_inkey_function},
    {"LOOKDOWN", 45, compile_lookdown_function},
    {"LOOKUP", 46, compile_lookup_function},
    {"LOOKDOWNL", 47, compile_lookdownl_function},
    {"LOOKUPL", 48, compile_lookupl_function},
    {"PEEK", 54, compile_peek_function},
    {"POT", 58, compile_pot_function},
    {"PULSIN", 60, compile_pulsin_function},
    {"RANDOM", 63, compile_random_function},
    {"RCIN", 64, compile_rcin_function},
    {"RSIN", 68, compile_rsin_function},
    {"SIN", 85, compile_sin_function},
    {"COS", 86, compile_cos_function},
};

}  // namespace

std::span<const BuiltinFunction> builtin_function_table() { return kFunctions; }

const BuiltinFunction* find_builtin_function(const std::string& word)
{
    const int number = keyword_index(word);
    if (number < 0)
        return nullptr;
    for (const auto& f : kFunctions) {
        if (f.keyword_number == number && word == f.word)
            return &f;
    }
    return nullptr;
}

bool is_builtin_function(const std::string& word) { return find_builtin_function(word) != nullptr; }

bool compile_function(CompileContext& cx, const std::string& word, int dest_kind,
                      const std::string& dest_name, int dest_bit)
{
    OperandTypeKeeper keep_type(cx);
    const BuiltinFunction* f = find_builtin_function(word);
    if (f != nullptr) {
        read_word(cx);  // the keyword itself
        f->compiler(cx, dest_kind, dest_name, dest_bit);
    }
    skip_spaces(cx);
    return f != nullptr;
}

}  // namespace kivo
