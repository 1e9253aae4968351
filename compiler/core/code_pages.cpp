#include "compiler/core/code_pages.h"

#include <array>
#include <cctype>
#include <string_view>

#include "compiler/core/diagnostics.h"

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

// The operand text after the mnemonic, in lower case.
std::string operands_of(const std::string& line, const std::string& mnemonic) {
    std::string lower;
    for (char c : line) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find(mnemonic);
    if (at == std::string::npos) return "";
    std::string rest = lower.substr(at + mnemonic.size());
    const std::size_t comment = rest.find(';');
    if (comment != std::string::npos) rest.erase(comment);
    std::string out;
    for (char c : rest)
        if (!blank(c)) out += c;
    return out;
}

bool starts_in_column_1(const std::string& line) { return !line.empty() && !blank(line[0]) && line[0] != ';'; }

}  // namespace

std::string line_mnemonic(const std::string& line) {
    std::size_t i = 0;
    const auto word_end = [&](std::size_t k) {
        while (k < line.size() && !blank(line[k]) && line[k] != ':' && line[k] != ';') ++k;
        return k;
    };
    if (starts_in_column_1(line)) {
        // An instruction word in column 1 is taken as the instruction, as gpasm does.
        std::string first = line.substr(0, word_end(0));
        for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool colon = word_end(0) < line.size() && line[word_end(0)] == ':';
        if (!colon && is_instruction(first)) return first;
        i = word_end(0);
        if (i < line.size() && line[i] == ':') ++i;
    }
    while (i < line.size() && blank(line[i])) ++i;
    std::string word = line.substr(i, word_end(i) - i);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

namespace {
// A label in column 1 (not an instruction written there).
bool has_label(const std::string& line) {
    if (!starts_in_column_1(line)) return false;
    std::size_t k = 0;
    while (k < line.size() && !blank(line[k]) && line[k] != ':' && line[k] != ';') ++k;
    std::string first = line.substr(0, k);
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (k < line.size() && line[k] == ':') || !is_instruction(first);
}
}  // namespace

bool is_skip_line(const std::string& line) {
    return one_of(line_mnemonic(line), {"btfss", "btfsc", "incfsz", "decfsz", "skpz", "skpnz", "skpc", "skpnc",
                                        "skpdc", "skpndc", "btf@sc", "btf@ss", "incfsz@w", "incfsz@f", "decfsz@w",
                                        "decfsz@f"});
}

void emit_page_sync(CompileContext& cx, int span) {
    if (cx.device_info.code_pages <= 1 || cx.pass_number != 2) return;
    // The line the sync would follow: the last one written that is not a comment.
    for (std::size_t i = cx.asmlist.count(); i-- > 0;) {
        const std::string& prev = cx.asmlist[i];
        if (line_mnemonic(prev).empty() && !has_label(prev)) continue;
        if (is_skip_line(prev)) return;
        break;
    }
    emit_line(cx, "\tP@S " + std::to_string(span));
}

void warn_retfie_without_page_restore(CompileContext& cx) {
    if (cx.pass_number != 2 || !cx.interrupts_used || cx.device_info.code_pages <= 1) return;
    std::string label = cx.interrupt_label;
    for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = cx.asmlist.count(); i-- > 0;) {
        std::string prev = cx.asmlist[i];
        for (char& c : prev) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (prev.find("psave") != std::string::npos) return;
        if (!label.empty() && prev.rfind(label, 0) == 0 &&
            (prev.size() == label.size() || blank(prev[label.size()])))
            break;
    }
    report_warning(cx, 1, "RETFIE without CONTEXT RESTORE: PCLATH keeps the page bits the interrupt entry set; "
                          "put it back from PSAVE first");
}

namespace {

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

// A computed jump: an instruction whose result goes to PCL (register 2).
bool writes_pcl(const std::string& m, const std::string& ops) {
    const std::size_t comma = ops.find(',');
    const std::string reg = ops.substr(0, comma);
    if (reg != "pcl" && reg != "2" && reg != "0x02" && reg != "02h") return false;
    if (m == "movwf" || m == "clrf") return true;
    const std::string dest = comma == std::string::npos ? "" : ops.substr(comma + 1);
    return dest == "f" || dest == "1";
}

}  // namespace

void note_program_pclath_write(CompileContext& cx, const std::string& line) {
    if (cx.device_info.code_pages <= 1) return;
    const std::string m = line_mnemonic(line);
    if (writes_pclath(m, operands_of(line, m))) emit_line(cx, "p@g=-2");
}

void emit_asm_line_with_pages(CompileContext& cx, const std::string& line) {
    if (cx.device_info.code_pages <= 1) {
        emit_line(cx, line);
        return;
    }
    const std::string m = line_mnemonic(line);
    if (m == "retfie") warn_retfie_without_page_restore(cx);
    if (is_instruction(m)) {
        const std::string ops = operands_of(line, m);
        // A computed jump of the program's own goes where its PCLATH load says.
        const bool reader = (m == "goto" || m == "call" || is_skip_line(line)) && !writes_pcl(m, ops);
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
