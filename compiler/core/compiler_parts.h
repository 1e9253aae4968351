// The services that the core and the code generators use but do not own: the
// statement compilers, the built-in functions, array element access and the
// library writer live in the layers above. Those layers fill one CompilerParts
// (compiler/whole_compiler.h hands out the whole compiler's); each
// CompileContext is made with it, so the calls run down through this table and
// no lower layer includes a higher one. The statement compilers reach the
// built-in functions and the array element reads through it too: the function
// table and the array code stand above the compilers that they use.
#pragma once

#include <string>
#include <string_view>

namespace kivo {

struct CompileContext;

using StatementCompiler = void (*)(CompileContext&);

// The word that ends a block body.
enum class BlockEnd { none, else_part, endif, wend, next, until };

// A block statement: compiles its head and its body and returns the end word
// that it leaves to an enclosing block (one on the line after its own end
// word), or none.
using BlockCompiler = BlockEnd (*)(CompileContext&);

// What a statement word means: a statement compiler, a block statement's
// compiler, or a block-end word.
struct StatementRow {
    StatementCompiler compile = nullptr;
    BlockCompiler block = nullptr;
    BlockEnd ends = BlockEnd::none;
    bool both_passes = false;  // compiled in pass 1 as well (ON_INTERRUPT)
    // The line head takes the word as the command without looking at what
    // follows it (for a label's ':' or a MACRO definition).
    bool bare_word = false;
};

struct CompilerParts {
    // The row of a statement word, or nullptr for a word that is no
    // statement (the dispatcher then compiles an assignment).
    const StatementRow* (*find_statement)(std::string_view word) = nullptr;
    // The assignment to the word in `command_word`.
    StatementCompiler compile_assignment = nullptr;
    // The built-in function `word` compiled into the destination triple; false
    // (nothing consumed) when `word` is no built-in function.
    bool (*compile_function)(CompileContext& cx, const std::string& word, int dest_kind, const std::string& dest_name,
                             int dest_bit) = nullptr;
    // The kind (BYTE or WORD) of the value that a plain operand takes from the
    // built-in function `word`, -1 for a word that is none (so >= 0 tells that
    // `word` is a built-in function).
    int (*function_value_kind)(const std::string& word) = nullptr;
    // Reads the array element named in `word_buf` with its [index] into the
    // destination triple.
    void (*load_array_element)(CompileContext& cx, int dest_kind, const std::string& dest_name,
                               int dest_bit) = nullptr;
    // Stores a value into the array element that `current_operand` describes.
    void (*store_array_element)(CompileContext& cx, int value_kind, const std::string& value_text,
                                int value_bit) = nullptr;
    // Writes the library file of the compiled program; false after a failure
    // that it has shown.
    bool (*write_library)(CompileContext& cx) = nullptr;
};

}  // namespace kivo
