// The program's labels and user macro names. Pass 1 records every definition;
// pass 2 looks names up, so forward references resolve.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Records a label in pass 1 (a second definition is accepted silently). A
// name longer than 32 characters, or one more than the 1000 the table holds,
// is not recorded; its definition line reports it in pass 2.
void add_label(CompileContext& cx, const std::string& name);

// Pass 2: a label that pass 1 recorded stands in compiled text (an ASM
// block's "name:" line), so a jump to it is no jump past END.
void note_label_compiled(CompileContext& cx, const std::string& name);

// Pass 1: -1 without a message. Pass 2: 1 when the label exists, else -1,
// and with `report` 1 the error "Label '<name>' not found". A label found is
// taken as used by the statement: END checks that its line was compiled.
int find_label(CompileContext& cx, int report, const std::string& name);

// Pass 2: the name is a label of the program. Not taken as a use (a macro
// argument reaches the assembler only if the macro's body names it).
bool is_label(const CompileContext& cx, const std::string& name);

// At END: every label that a statement looked up in pass 2 and whose line
// was never compiled (it lies after END) is reported at that statement's line.
void report_labels_after_end(CompileContext& cx);

// A label the compiler makes for a block, a test or a table. Inside a macro
// definition it is declared local ("\tLocal <name>"), so that each call of
// the macro gets labels of its own. Returns `name`.
std::string local_label(CompileContext& cx, const std::string& name);

// As add_label, over the 200 slots of the macro table.
void add_macro(CompileContext& cx, const std::string& name);

// Pass 1 or an empty name: false. Pass 2: true when the macro exists, else
// false, and with `report` 1 the error "Macro '<name>' not found".
bool find_macro(CompileContext& cx, int report, const std::string& name);

// Increments `pass.labels.block_counter`, emits "Mv@lab<n>" as a label line and
// returns it.
std::string new_loop_label(CompileContext& cx);

}  // namespace kivo
