#include "compiler/core/code_pages.h"

#include <cctype>
#include <string_view>

#include "compiler/core/ascii_case.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"

namespace kivo {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

bool one_of(const std::string& word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (word == w) return true;
    return false;
}

// The 14-bit instruction set and the special mnemonics gpasm takes.
bool is_instruction(const std::string& m) {
    return one_of(m, {"addwf", "andwf", "clrf",  "clrw",  "comf",   "decf",   "decfsz", "incf",  "incfsz", "iorwf",
                      "movf",  "movwf", "nop",   "rlf",   "rrf",    "subwf",  "swapf",  "xorwf", "bcf",    "bsf",
                      "btfsc", "btfss", "addlw", "andlw", "call",   "clrwdt", "goto",   "iorlw", "movlw",  "retfie",
                      "retlw", "return", "sleep", "sublw", "xorlw", "movfw",  "tstf",   "skpz",  "skpnz",  "skpc",
                      "skpnc", "skpdc", "skpndc", "setc", "clrc",  "setz",   "clrz",   "setdc", "clrdc",  "option",
                      "tris"});
}

// The end of the word that starts at `k`.
std::size_t word_end(const std::string& line, std::size_t k) {
    while (k < line.size() && !blank(line[k]) && line[k] != ':' && line[k] != ';') ++k;
    return k;
}

bool starts_in_column_1(const std::string& line) { return !line.empty() && !blank(line[0]) && line[0] != ';'; }

// Where the mnemonic starts: after a label in column 1 (an instruction word
// written in column 1 is the instruction, as gpasm takes it).
std::size_t mnemonic_start(const std::string& line) {
    std::size_t i = 0;
    if (starts_in_column_1(line)) {
        const std::size_t end = word_end(line, 0);
        const bool colon = end < line.size() && line[end] == ':';
        if (!colon && is_instruction(lower_ascii(line.substr(0, end)))) return 0;
        i = colon ? end + 1 : end;
    }
    while (i < line.size() && blank(line[i])) ++i;
    return i;
}

// The operand text after the mnemonic, in lower case, without blanks and comment.
std::string operands_of(const std::string& line) {
    const std::size_t start = mnemonic_start(line);
    std::string rest = lower_ascii(line.substr(word_end(line, start)));
    const std::size_t comment = rest.find(';');
    if (comment != std::string::npos) rest.erase(comment);
    std::string out;
    for (char c : rest)
        if (!blank(c)) out += c;
    return out;
}

// An assembler-variable assignment in column 1 ("p@g=-1"): no code, no label.
bool is_assignment(const std::string& line) {
    return starts_in_column_1(line) && line.substr(0, word_end(line, 0)).find('=') != std::string::npos;
}

// A label in column 1 (not an instruction written there).
bool has_label(const std::string& line) {
    return starts_in_column_1(line) && mnemonic_start(line) != 0 && !is_assignment(line);
}

// An instruction whose result goes to PCLATH (register 10).
bool writes_pclath(const std::string& m, const std::string& ops) {
    const auto is_pclath = [](const std::string& r) { return r == "pclath" || r == "10" || r == "0x0a" || r == "0ah"; };
    const std::size_t comma = ops.find(',');
    const std::string reg = ops.substr(0, comma);
    if (!is_pclath(reg)) return false;
    if (m == "movwf" || m == "clrf" || m == "bcf" || m == "bsf") return true;
    const std::string dest = comma == std::string::npos ? "" : ops.substr(comma + 1);
    return dest == "f" || dest == "1";
}

}  // namespace

std::string line_mnemonic(const std::string& line) {
    const std::size_t start = mnemonic_start(line);
    return lower_ascii(line.substr(start, word_end(line, start) - start));
}

bool is_skip_line(const std::string& line) {
    return one_of(line_mnemonic(line), {"btfss", "btfsc", "incfsz", "decfsz", "skpz", "skpnz", "skpc", "skpnc",
                                        "skpdc", "skpndc", "btf@sc", "btf@ss", "incfsz@w", "incfsz@f", "decfsz@w",
                                        "decfsz@f"});
}

void emit_page_sync(CompileContext& cx, int span) {
    if (cx.device.info.code_pages <= 1 || cx.pass_number != 2) return;
    // A label alone on the lines before (an ASM loop's head) moves with the
    // instruction: the sync goes in front of it, so that a loop back to the
    // label stays on the page of its goto. The line the sync then follows
    // must not be a skip.
    std::size_t at = cx.asmlist.count();
    for (std::size_t i = at; i-- > 0;) {
        const std::string& prev = cx.asmlist[i];
        const std::string m = line_mnemonic(prev);
        if (is_assignment(prev) || (m.empty() && !has_label(prev))) continue;  // no code: a comment, a blank line
        if ((m.empty() && has_label(prev)) || m == "p@l") {
            at = i;
            continue;
        }
        if (is_skip_line(prev)) return;
        break;
    }
    cx.asmlist.lines.insert(cx.asmlist.lines.begin() + static_cast<std::ptrdiff_t>(at),
                            "\tP@S " + std::to_string(span));
}

void warn_retfie_without_page_restore(CompileContext& cx) {
    if (cx.pass_number != 2 || !cx.interrupts_used || cx.device.info.code_pages <= 1) return;
    const std::string label = lower_ascii(cx.pass.interrupt_label);
    for (std::size_t i = cx.asmlist.count(); i-- > 0;) {
        const std::string prev = lower_ascii(cx.asmlist[i]);
        if (prev.find("psave") != std::string::npos) return;
        if (!label.empty() && prev.rfind(label, 0) == 0 &&
            (prev.size() == label.size() || blank(prev[label.size()])))
            break;
    }
    warn_retfie_leaves_pclath(cx);
}

void note_program_pclath_write(CompileContext& cx, const std::string& line) {
    if (cx.device.info.code_pages <= 1) return;
    const std::string m = line_mnemonic(line);
    if (writes_pclath(m, operands_of(line))) emit_line(cx, "p@g=-2");
}

void emit_asm_line_with_pages(CompileContext& cx, const std::string& line) {
    if (cx.device.info.code_pages <= 1) {
        emit_line(cx, line);
        return;
    }
    const std::string m = line_mnemonic(line);
    if (m == "retfie") warn_retfie_without_page_restore(cx);
    if (is_instruction(m)) {
        // A computed jump of the program's own (a write of PCL) goes where the
        // program's own PCLATH load says: it gets no sync.
        const bool reader = m == "goto" || m == "call" || is_skip_line(line);
        if (reader) emit_page_sync(cx, is_skip_line(line) ? 3 : 2);
        else if (has_label(line)) emit_line(cx, "\tP@L");
        emit_line(cx, line);
        if (m == "call") emit_line(cx, "p@g=-1");
        note_program_pclath_write(cx, line);
        return;
    }
    if (m == "jump") {  // the library's plain goto macro
        emit_page_sync(cx);
        emit_line(cx, line);
        return;
    }
    if (m == "pagesel" || m == "lcall" || m == "lgoto") {
        emit_line(cx, line);
        emit_line(cx, "p@g=-2");
        return;
    }
    emit_line(cx, line);
}

}  // namespace kivo
