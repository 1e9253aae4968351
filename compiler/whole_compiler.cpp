/*
 * Fills one CompilerParts table with the upper layers' functions, which a CompileContext made with
 * it reaches through these entries.
 */
#include "compiler/whole_compiler.h"

#include "compiler/library/library_writer.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/functions.h"
#include "compiler/statements/statement_table.h"
#include "compiler/statements/statements.h"

namespace kivo {

const CompilerParts& whole_compiler() {
    // Built on the first call and shared by later ones, so the reference outlives each context.
    static const CompilerParts parts{
        .find_statement = find_statement_row,
        .compile_assignment = compile_assignment,
        .compile_function = compile_function,
        .function_value_kind = function_value_kind,
        .load_array_element = load_array_element,
        .store_array_element = store_array_element,
        .write_library = write_library,
    };
    return parts;
}

}  // namespace kivo
