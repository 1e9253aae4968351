// A BASIC program compiled by kivoc in a folder of its own, for the simulator
// tests that run the compiler as a user does and then put the HEX file into
// gpsim with a script of their own.
#pragma once

#include <map>
#include <string>

#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {

class KivocProgram {
public:
    // Writes `source` as it stands (no line-end conversion) to prog.bas and
    // compiles it with the installation's inc/ folder. The folder goes with
    // the object (see sim_tools.h for keeping it).
    explicit KivocProgram(const std::string& source);

    // kivoc exited with 0 and left a HEX file.
    bool compiled() const { return compiled_; }
    // What kivoc printed.
    const std::string& output() const { return output_; }
    const std::string& folder() const { return dir_.path(); }
    // A file of the folder: "prog.asm", "prog.mvp", "prog.lst", a gpsim log.
    std::string text(const std::string& name) const;

    // A value of the "Equ" lines of prog.asm and prog.mvp, any case; a BASIC
    // name may be given without its leading "_" (a one-letter name always
    // is). -1 when there is none.
    int equate(const std::string& name) const;
    // The element symbols of the "Variable" lines: "_T#3" -> its RAM address.
    std::map<std::string, int> elements() const;
    // A label's address from the listing's symbol table; -1 when missing.
    int label(const std::string& name) const;

    // Runs prog.hex in gpsim on `device` ("16f84") with `script`.
    CapturedRun simulate(const std::string& device, const std::string& script) const;

private:
    TempDir dir_;
    bool compiled_ = false;
    std::string output_;
    std::map<std::string, int> equates_;
};

}  // namespace kivo::test
