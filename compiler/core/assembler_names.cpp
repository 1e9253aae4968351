/*
 * Decides whether a name declared by the program may be passed on to the assembler, and gives the
 * reason when it may not. Loading a device fills a set with the names from its header files; later
 * checks look a name up in the fixed word tables, the macro interface names and that set. The
 * variable and label checks add the program's own statements, labels, macros and variables to
 * this. Names are folded to upper case before a table or the set is searched, so both have to hold
 * upper-case text. Device names are therefore only recognised once the header names have been
 * loaded.
 */
#include "compiler/core/assembler_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>

#include "compiler/core/ascii_case.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/labels.h"
#include "platform/assembler_run.h"
#include "platform/file_paths.h"

namespace kivo {

namespace {

// The instruction words gpasm takes for the 14-bit devices: the instruction
// set, its special mnemonics, and the operators and the one 14-bit pseudo
// instruction it also refuses as a name.
constexpr std::string_view kInstructions[] = {
    "ADDWF",  "ANDWF",  "CLRF",   "CLRW",   "COMF",   "DECF",   "DECFSZ", "INCF",   "INCFSZ", "IORWF",
    "MOVF",   "MOVWF",  "NOP",    "RLF",    "RRF",    "SUBWF",  "SWAPF",  "XORWF",  "BCF",    "BSF",
    "BTFSC",  "BTFSS",  "ADDLW",  "ANDLW",  "CALL",   "CLRWDT", "GOTO",   "IORLW",  "MOVLW",  "RETFIE",
    "RETLW",  "RETURN", "SLEEP",  "SUBLW",  "XORLW",  "OPTION", "TRIS",   "HALT",   "ADDCF",  "ADDDCF",
    "B",      "BC",     "BDC",    "BNC",    "BNDC",   "BNZ",    "BZ",     "CLRC",   "CLRDC",  "CLRZ",
    "LCALL",  "LGOTO",  "MOVFW",  "NEGF",   "SETC",   "SETDC",  "SETZ",   "SKPC",   "SKPDC",  "SKPNC",
    "SKPNDC", "SKPNZ",  "SKPZ",   "SUBCF",  "SUBDCF", "TSTF",   "BCDIRECT", "HIGH", "LOW",    "UPPER",
};

// gpasm's directive words.
constexpr std::string_view kDirectives[] = {
    "ACCESS_OVR", "BANKISEL", "BANKSEL", "CBLOCK", "CODE",     "CODE_PACK", "CONFIG",     "CONSTANT",
    "DA",         "DATA",     "DB",      "DE",     "DT",       "DTM",       "DW",         "ELSE",
    "END",        "ENDC",     "ENDIF",   "ENDM",   "ENDW",     "EQU",       "ERROR",      "ERRORLEVEL",
    "EXITM",      "EXPAND",   "EXTERN",  "FILL",   "GLOBAL",   "IDATA",     "IDATA_ACS",  "IDLOCS",
    "IF",         "IFDEF",    "IFNDEF",  "INCLUDE", "LIST",    "LOCAL",     "MACRO",      "MESSG",
    "NOEXPAND",   "NOLIST",   "ORG",     "PAGE",   "PAGESEL",  "PAGESELW",  "PROCESSOR",  "RADIX",
    "RES",        "SET",      "SPACE",   "SUBTITLE", "TITLE",  "UDATA",     "UDATA_ACS",  "UDATA_OVR",
    "UDATA_SHR",  "VARIABLE", "WHILE",   "__BADRAM", "__BADROM", "__CONFIG", "__FUSES",   "__IDLOCS",
    "__MAXRAM",   "__MAXROM",
};

// The assembler variables through which a call tells a user macro's body what
// it was given (PRM_1 .. PRM_15, PRM_C, RETURN_TYPE, RETURN_VAR, RETURN_BITNUM):
// bodies written by the program read them, so they keep their names.
bool is_macro_interface_name(const std::string& u) {
    if (u == "RETURN_TYPE" || u == "RETURN_VAR" || u == "RETURN_BITNUM" || u == "PRM_C") return true;
    // The length test leaves one or two characters after "PRM_", so the bare prefix is turned down
    // and the number conversion below can neither be empty nor overflow.
    if (u.rfind("PRM_", 0) != 0 || u.size() < 5 || u.size() > 6) return false;
    if (!std::all_of(u.begin() + 4, u.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    const int n = std::stoi(u.substr(4));
    return n >= 1 && n <= kMacroPositions;
}

// The comparison is exact, so `u` has to be in upper case already, as the table entries are. The
// table's length is deduced from the array, so a word can be added without changing a count.
template <std::size_t N>
bool listed(const std::string_view (&table)[N], const std::string& u) {
    return std::find(std::begin(table), std::end(table), u) != std::end(table);
}

bool name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names an include file defines ("NAME EQU value" from column 1, and
// "#define NAME ..."), and the files it includes with <...>.
void read_header(const std::string& path, std::set<std::string>& names, std::vector<std::string>& includes) {
    // A file that cannot be opened yields no lines, so the names and includes stay as they were.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a CR LF line ending in place; it is removed so
        // that it cannot end up in the text examined below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos) continue;
        std::string u = upper_ascii(line.substr(i));
        if (u.rfind("#INCLUDE", 0) == 0) {
            const std::size_t open = u.find('<'), close = u.find('>');
            // Positions are found in the upper-case copy, but the file name is cut from the
            // original line, because its letter case matters on some file systems. `i` makes up
            // for the leading blanks that the copy lacks. An include without angle brackets is
            // passed over.
            if (open != std::string::npos && close != std::string::npos && close > open)
                includes.push_back(line.substr(i + open + 1, close - open - 1));
            continue;
        }
        if (u.rfind("#DEFINE", 0) == 0) {
            // The search starts at 7, just past "#DEFINE". For "#DEFINE FOO 1" the name runs from
            // 8 up to 11, giving FOO. With nothing after the word, `b` and `e` are both npos, the
            // loop does not run and nothing is added.
            std::size_t b = u.find_first_not_of(" \t", 7), e = b;
            while (e < u.size() && name_char(u[e])) ++e;
            if (b != std::string::npos && e > b) names.insert(u.substr(b, e - b));
            continue;
        }
        // The include and define lines above may be indented, but an EQU name counts only from
        // column 1.
        if (i != 0 || !name_start(u[0])) continue;
        std::size_t e = 0;
        while (e < u.size() && name_char(u[e])) ++e;
        const std::size_t w = u.find_first_not_of(" \t", e);
        // In "STATUS  EQU 3" the name ends at 6 and the next word starts at 8, so STATUS is kept.
        // At least one blank has to separate the two, and the character after EQU may not continue
        // a word, which rules out a line such as "STATUS EQUAL".
        if (w != std::string::npos && e < w && u.compare(w, 3, "EQU") == 0 &&
            (w + 3 == u.size() || !name_char(u[w + 3])))
            names.insert(u.substr(0, e));
    }
}

}  // namespace

void load_device_header_names(CompileContext& cx) {
    std::set<std::string>& names = cx.assembler_names.device_header;
    // Emptied before the file is searched for, so names of a previously loaded device do not
    // linger. If the file is not found the set stays empty, and only the fixed words can then
    // clash.
    names.clear();
    const auto lmv = find_file_ignoring_case(cx.files.install_dir, "INC/P" + cx.device.name + ".lmv");
    if (!lmv) return;
    std::vector<std::string> includes;
    read_header(*lmv, names, includes);
    const std::string folder = assembler_header_folder();
    for (const std::string& file : includes) {
        std::vector<std::string> nested;  // gpasm's device headers include nothing further
        // Both levels add to the same set, so a name defined in both files is held once.
        read_header(join_path(folder, file), names, nested);
    }
}

// The first match supplies the reason, so a word that is both an instruction and a device name is
// reported as an instruction. For example, "page" is folded to PAGE and found among the
// directives.
std::string assembler_clash(const CompileContext& cx, const std::string& asm_name) {
    const std::string u = upper_ascii(asm_name);
    if (listed(kInstructions, u)) return "an instruction word of the assembler";
    if (listed(kDirectives, u)) return "a directive of the assembler";
    if (is_macro_interface_name(u)) return "a name the compiler sets for macro bodies";
    if (cx.assembler_names.device_header.count(u))
        return "a register, bit or configuration name of the " + cx.device.name;
    return {};
}

bool refuse_assembler_name(CompileContext& cx, const std::string& asm_name) {
    const std::string clash = assembler_clash(cx, asm_name);
    if (clash.empty()) return false;
    if (cx.pass_number == 2) report_name_clash(cx, asm_name, clash);
    // The answer is the same in both passes, so a caller can reject the name in pass 1 although
    // the message waits for pass 2.
    return true;
}

bool refuse_variable_name(CompileContext& cx, const std::string& asm_name) {
    std::string why;
    // The program's own meanings are tested before the assembler's, and just the first one found
    // is reported. The assembler check runs only when none applies, so one name does not get two
    // messages.
    if (cx.parts.find_statement(asm_name) != nullptr) why = "a statement word";
    else if (is_label(cx, asm_name)) why = "a label of the program";
    else if (find_macro(cx, 0, asm_name)) why = "a macro of the program";
    if (why.empty()) return refuse_assembler_name(cx, asm_name);
    if (cx.pass_number == 2) report_name_clash(cx, asm_name, why);
    return true;
}

bool refuse_label_name(CompileContext& cx, const std::string& label) {
    if (refuse_assembler_name(cx, label)) return true;
    if (find_macro(cx, 0, label)) {
        report_name_clash(cx, label, "a macro of the program");
        return true;
    }
    const std::string u = upper_ascii(label);
    // Table names may be in any letter case, so each is folded before comparing: a variable
    // "Count" blocks the label "COUNT". The scan is linear and is reached only when the earlier
    // checks found no clash.
    const bool taken = std::any_of(cx.variables.table.begin(), cx.variables.table.end(),
                                   [&](const VariableEntry& e) { return upper_ascii(e.name) == u; });
    if (taken && cx.pass_number == 2)
        report_name_clash(cx, label, "already a variable, constant or symbol name");
    return taken;
}

}  // namespace kivo
