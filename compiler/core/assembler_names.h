// Names that gpasm already gives a meaning: its instruction and directive
// words, and the register, bit and configuration names of the device's
// include file. gpasm runs case-insensitively, so a program's name equal to
// one of them (DIM RD, a label PAGE:) cannot be written; it is refused at the
// line that declares it.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// Reads the names the device's include file defines for the assembler: the
// EQU names of the installation's "P<device>.lmv" and of gpasm's own header
// that it includes (from gputils' header folder). Called by the device loader.
void load_device_header_names(CompileContext& cx);

// What `asm_name` (the name as the assembler sees it) clashes with, as the
// end of a message ("an instruction of the assembler", "a register, bit or
// configuration name of the 16F877"), or empty when it is free.
std::string assembler_clash(const CompileContext& cx, const std::string& asm_name);

// Pass 2: reports "'<name>' is <clash>" at the current line when `asm_name`
// clashes; in pass 1 nothing is reported. True when the name clashes.
bool refuse_assembler_name(CompileContext& cx, const std::string& asm_name);

// A variable, constant or symbol name (DIM, SYMBOL): refused as
// refuse_assembler_name does, and also when it is a statement word (DIM SKIP
// would leave "SKIP = 5" a SKIP statement), a label or a macro of the
// program. True when refused.
bool refuse_variable_name(CompileContext& cx, const std::string& asm_name);

// A label: refused as refuse_assembler_name does, and also when a macro, a
// variable, constant or symbol (a pseudo-register such as GEN included) has
// its name.
bool refuse_label_name(CompileContext& cx, const std::string& label);

}  // namespace kivo
