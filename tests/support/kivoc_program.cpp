/*
 * Compiles once, in the constructor, and answers later questions from the files left in the
 * folder. Equ values are collected there into one map, while labels and elements are parsed anew
 * at each call.
 */
#include "tests/support/kivoc_program.h"

#include <cctype>

#include "tests/support/sim_tools.h"

namespace kivo::test {

KivocProgram::KivocProgram(const std::string& source) : dir_(kSimFolderStem, keep_sim_files()) {
    dir_.write("prog.bas", source);
    const CapturedRun run = run_captured({KIVOC_PATH, "prog.bas", "--install-dir", KIVO_INSTALL_DIR}, dir_.path());
    output_ = run.text();
    compiled_ = run.exit_status == 0 && !text("prog.hex").empty();
    add_equates(text("prog.asm"), equates_);
    add_equates(text("prog.mvp"), equates_);
}

std::string KivocProgram::text(const std::string& name) const { return read_file(dir_.file(name)); }

int KivocProgram::equate(const std::string& name) const {
    std::string key;
    for (char c : name) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A one-letter name skips the bare lookup: "x" is tried as "_X" alone, whereas "total" is
    // tried as "TOTAL" and then "_TOTAL".
    if (key.size() > 1)
        if (auto it = equates_.find(key); it != equates_.end()) return it->second;
    if (auto it = equates_.find("_" + key); it != equates_.end()) return it->second;
    return -1;
}

std::map<std::string, int> KivocProgram::elements() const { return read_elements(text("prog.asm")); }

int KivocProgram::label(const std::string& name) const {
    // Unlike equate(), this lookup keeps the case of the name as given.
    const std::map<std::string, int> labels = read_listing_labels(text("prog.lst"));
    const auto it = labels.find(name);
    return it == labels.end() ? -1 : it->second;
}

CapturedRun KivocProgram::simulate(const std::string& device, const std::string& script) const {
    return run_gpsim(dir_.path(), device, "prog.hex", script);
}

}  // namespace kivo::test
