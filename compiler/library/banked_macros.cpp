// The one-instruction macros that select their register's bank with s@b first,
// and the interrupt context macros consave and conres.
#include <string>

#include "compiler/library/library_sections.h"

namespace kivo {

namespace {

struct BankedMacro {
    const char* name;
    const char* params;       // the first parameter is the register whose bank is selected
    const char* instruction;  // the instruction line after the bank selection
};

// In the order they are written; mov@lf and the four skip-on-zero macros depart
// from the common form and are written separately below.
constexpr BankedMacro kBankedMacros[] = {
    {"mov@fw", "bytein", "\tmovf bytein,w"},
    {"mov@ff", "bytein", "\tmovf bytein,f"},
    {"mov@wf", "bytein", "\tmovwf bytein"},
    {"mov@lf", "numin,byteout", nullptr},
    {"clr@f", "bytein", "\tclrf bytein"},
    {"addwf@f", "bytein", "\taddwf bytein,f"},
    {"addwf@w", "bytein", "\taddwf bytein,w"},
    {"subwf@f", "bytein", "\tsubwf bytein,f"},
    {"subwf@w", "bytein", "\tsubwf bytein,w"},
    {"incf@f", "bytein", "\tincf bytein,f"},
    {"incf@w", "bytein", "\tincf bytein,w"},
    {"decf@f", "bytein", "\tdecf bytein,f"},
    {"decf@w", "bytein", "\tdecf bytein,w"},
    {"andwf@f", "bytein", "\tandwf bytein,f"},
    {"andwf@w", "bytein", "\tandwf bytein,w"},
    {"comf@f", "bytein", "\tcomf bytein,f"},
    {"comf@w", "bytein", "\tcomf bytein,w"},
    {"xorwf@f", "bytein", "\txorwf bytein,f"},
    {"xorwf@w", "bytein", "\txorwf bytein,w"},
    {"iorwf@f", "bytein", "\tiorwf bytein,f"},
    {"iorwf@w", "bytein", "\tiorwf bytein,w"},
    {"swapf@f", "bytein", "\tswapf bytein,f"},
    {"swapf@w", "bytein", "\tswapf bytein,w"},
    {"rrf@f", "bytein", "\trrf bytein,f"},
    {"rrf@w", "bytein", "\trrf bytein,w"},
    {"rlf@f", "bytein", "\trlf bytein,f"},
    {"rlf@w", "bytein", "\trlf bytein,w"},
    {"set@bit", "varin,bitin", "\tbsf  varin,bitin"},
    {"clr@bit", "varin,bitin", "\tbcf varin,bitin"},
    {"btf@sc", "varin,bitin", "\tbtfsc varin,bitin"},
    {"btf@ss", "varin,bitin", "\tbtfss varin,bitin"},
    {"incfsz@w", "bytein", "\tincfsz bytein,w"},
    {"incfsz@f", "bytein", "\tincfsz bytein,f"},
    {"decfsz@w", "bytein", "\tdecfsz bytein,w"},
    {"decfsz@f", "bytein", "\tdecfsz bytein,f"},
    {"bc@f", "varin,bitin", "\tbcf varin,bitin"},
    {"bs@f", "varin,bitin", "\tbsf varin,bitin"},
};

std::string first_param(const std::string& params) { return params.substr(0, params.find(',')); }

// The skip-on-zero macros have a blank, not a TAB, before "macro".
bool is_skip_on_zero(const std::string& name) { return name.starts_with("incfsz@") || name.starts_with("decfsz@"); }

}  // namespace

void write_banked_macros(LibraryRun& run) {
    for (const BankedMacro& m : kBankedMacros) {
        const std::string name = m.name;
        const std::string params = m.params;
        if (name == "mov@lf") {
            // No bank selection of its own: the nested mov@wf selects byteout's bank.
            run.line("mov@lf\tmacro numin,byteout\r\n\tmovlw numin\r\n\tmov@wf byteout\r\n\tendm");
            continue;
        }
        const std::string head = name + (is_skip_on_zero(name) ? " macro " : "\tmacro ") + params;
        run.line(head + "\r\n\ts@b " + first_param(params) + "\r\n" + m.instruction + "\r\n\tendm");
    }
}

void write_context_macros(LibraryRun& run) {
    if (!run.cx.pass.request.need_consave) return;
    const std::string status = std::to_string(run.reg.status);
    const std::string pclath = std::to_string(run.reg.pclath);
    const std::string fsr = std::to_string(run.reg.fsr);
    run.line("consave \tmacro");
    // On a device of several code pages the interrupt entry has saved W,
    // STATUS and PCLATH already.
    if (!run.vector_saves_page()) {
        run.line("\tmovwf wsave");
        run.line("\tmovfw " + status);
        run.line("\tclrf " + status);
        run.line("\tmovwf ssave");
        run.line("\tmovfw " + pclath);
        run.line("\tmovwf psave");
        run.line("\tclrf " + pclath);
    }
    run.line("\tmovfw " + fsr);
    run.line("\tmovwf fsrsave");
    run.line("\tendm");

    run.line("conres \tmacro");
    run.line("\tmovfw fsrsave");
    run.line("\tmovwf " + fsr);
    run.line("\tmovfw psave");
    run.line("\tmovwf " + pclath);
    run.line("\tmovfw ssave");
    run.line("\tmovwf " + status);
    run.line("\tswapf wsave,f");
    run.line("\tswapf wsave,w");
    run.line("\tretfie");
    run.line("\tendm");
}

}  // namespace kivo
