/*
 * Turns a BASIC program or a list of assembly lines into a HEX file in a fresh folder, runs it in
 * gpsim for a number of cycles and checks the values read afterwards. run_basic() and
 * run_assembly() differ in how they get the assembly file; both then go through finish(), which
 * collects the Equ values, and simulate(), which needs them to turn names into addresses. Failures
 * travel as text in SimRun until expect_values() reports them.
 */
#include "tests/support/sim_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/core/compile_driver.h"
#include "compiler/library/library_writer.h"
#include "compiler/whole_compiler.h"
#include "tests/support/kivoc_program.h"
#include "tests/support/recording_host.h"
#include "tests/support/sim_tools.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {

namespace {

namespace fs = std::filesystem;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// gpasm on `asm_path` in its folder; false with the errors in `failure`.
bool assemble(const fs::path& asm_path, std::string& failure) {
    const CapturedRun run = run_gpasm(asm_path.parent_path().string(), asm_path.filename().string());
    fs::path err = asm_path;
    err.replace_extension(".err");
    const std::string errors = read_file(err.string());
    // Any text in the .err file counts as a failure, even when the exit status is 0.
    if (run.exit_status != 0 || !errors.empty()) {
        failure = "assembler: " + errors + run.text();
        return false;
    }
    return true;
}

// Reports success to the compiler even when gpasm failed; the errors wait in assembler_failure, so
// whoever runs the compile has to look there too.
class SimHost : public RecordingHost {
public:
    std::string assembler_failure;
    bool run_assembler(const std::string& asm_path, const std::string&) override {
        assembled.push_back(asm_path);
        assembler_failure.clear();  // a second assembly replaces the first's result
        assemble(asm_path, assembler_failure);
        return true;
    }
};

// The gpsim command that prints `what`, and the text in front of its value in the output.
bool simulator_read(const SimRun& run, const std::string& what, std::string& command, std::string& marker) {
    int address = -1;
    if (what.size() > 1 && what[0] == '@') {
        address = std::stoi(what.substr(1));
    } else {
        const std::string name = upper(what);
        // Equ names win over gpsim's own names, and the plain spelling over the one with the
        // underscore: "total" finds TOTAL if it exists, otherwise _TOTAL.
        for (const std::string& n : {name, "_" + name})
            if (auto it = run.equates.find(n); it != run.equates.end()) {
                address = it->second;
                break;
            }
    }
    char hex[16];
    if (address >= 0) {
        // The address is decimal in the request but hexadecimal for gpsim: "@40" gives the command
        // "ramData[0x28]" and the marker "ramdata[$28] = $".
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(address));
        command = std::string("ramData[0x") + hex + "]";
        marker = std::string("ramdata[$") + hex + "] = $";
        return true;
    }
    // What has no Equ value is handed to gpsim by name, if it is purely letters and digits; an
    // unknown name with an underscore or "#" is refused here.
    if (what.empty() || !std::all_of(what.begin(), what.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return false;
    command = lower(what) == "w" ? "W" : lower(what);
    marker = lower(what) + " = 0x";
    return true;
}

void simulate(SimRun& run, const std::string& device, const fs::path& hex, long cycles,
              const std::vector<std::string>& reads) {
    // The reads are queued behind the run command, so they show the state at the cycle break.
    std::string script = "break c " + std::to_string(cycles) + "\nrun\n";
    std::vector<std::pair<std::string, std::string>> markers;
    for (const std::string& r : reads) {
        std::string command, marker;
        if (!simulator_read(run, r, command, marker)) {
            run.failure = "cannot read '" + r + "': no such name in the program's Equ lines";
            return;
        }
        script += command + "\n";
        markers.emplace_back(r, marker);
    }
    script += "quit\n";
    const CapturedRun sim = run_gpsim(hex.parent_path().string(), lower(device), hex.filename().string(), script);
    // The markers are lower case, so the output is lowered to match. The newline in front
    // guarantees that out[at - 1] below exists even for a marker at the very start.
    const std::string out = "\n" + lower(sim.text());
    for (const auto& [r, marker] : markers) {
        // The marker must start a word: "portb = 0x" is not found inside "xportb = 0x".
        std::size_t at = out.find(marker);
        while (at != std::string::npos && (std::isalnum(static_cast<unsigned char>(out[at - 1])) || out[at - 1] == '_'))
            at = out.find(marker, at + 1);
        if (at == std::string::npos) {
            run.failure = "simulator printed no value for '" + r + "':\n" + out;
            return;
        }
        // Conversion stops at the first character that is not a hex digit, so "2c" followed by a
        // line end gives 44.
        run.values[r] = static_cast<int>(std::stol(out.substr(at + marker.size(), 8), nullptr, 16));
    }
    run.ok = true;
}

void finish(SimRun& run, const fs::path& asm_path, const std::string& device, long cycles,
            const std::vector<std::string>& reads) {
    fs::path mvp = asm_path;
    mvp.replace_extension(".mvp");
    // Must come before simulate(), which looks the requested names up in run.equates.
    add_equates(read_file(asm_path.string()), run.equates);
    add_equates(read_file(mvp.string()), run.equates);
    fs::path hex = asm_path;
    hex.replace_extension(".hex");
    if (!fs::exists(hex)) {
        run.failure = "no HEX file";
        return;
    }
    // With no cycles the reads are ignored and run.values stays empty, so a caller that expects
    // values would see them reported as not read.
    if (cycles <= 0) {
        run.ok = true;  // assembled; nothing to run
    } else {
        simulate(run, device, hex, cycles, reads);
    }
}

// Runs `body(run)` with run.folder set to a fresh folder, which is removed
// afterwards unless the files are asked to be kept.
template <typename Body>
SimRun in_run_folder(Body body) {
    // Declared outside the inner block so that it outlives the folder: by the time it is returned,
    // run.folder names a removed folder unless files are kept.
    SimRun run;
    {
        TempDir dir(kSimFolderStem, keep_sim_files());
        run.folder = dir.path();
        body(run);
    }
    if (!run.ok && !keep_sim_files()) run.failure += "\n(files removed; KIVO_KEEP_SIM_FILES=1 keeps them)";
    return run;
}

}  // namespace

SimRun run_basic(const std::string& program, long cycles, const std::vector<std::string>& reads) {
    return in_run_folder([&](SimRun& run) {
        const fs::path source = fs::path(run.folder) / "prog.bas";
        std::ofstream(source, std::ios::binary) << program;
        SimHost host;
        CompileContext cx(host, whole_compiler());
        cx.files.source_file_name = source.string();
        cx.files.install_dir = KIVO_INSTALL_DIR;
        const bool compiled = run_compile(cx);
        // Both tests are needed, because SimHost tells the compiler that assembly worked whatever
        // gpasm said.
        if (!compiled || !host.assembler_failure.empty()) {
            run.failure = "compile failed:";
            for (const std::string& m : host.messages) run.failure += "\n" + m;
            for (const std::string& m : host.message_boxes) run.failure += "\n[box] " + m;
            run.failure += "\n" + host.assembler_failure;
            return;
        }
        finish(run, fs::path(cx.files.asm_path), cx.device.name, cycles, reads);
    });
}

SimRun run_assembly(CompileContext& cx, const std::vector<std::string>& body, long cycles,
                    const std::vector<std::string>& reads) {
    return in_run_folder([&](SimRun& run) {
        const fs::path asm_path = fs::path(run.folder) / "prog.asm";
        // The caller's context is changed here and not restored: after the call its source name
        // still points into this run's folder.
        cx.files.source_file_name = (fs::path(run.folder) / "prog.bas").string();
        cx.files.library_file_name = "prog.mvp";
        if (!write_library(cx)) {
            run.failure = "library file not written";
            return;
        }
        {
            // The block closes the stream, so the whole text is on disk before gpasm opens the
            // file.
            std::ofstream out(asm_path, std::ios::binary);
            for (std::string_view l : kBannerLines) out << l << "\r\n";
            out << "\t#include \"prog.mvp\"\r\n";
            for (const std::string& l : body) out << l << "\r\n";
            out << "\tEND\r\n";
        }
        if (!assemble(asm_path, run.failure)) return;
        finish(run, asm_path, cx.device.name, cycles, reads);
    });
}

void expect_values(const SimRun& run, const std::vector<SimExpect>& expect, const std::string& what) {
    // A fatal assertion leaves just this function; a caller carries on after it.
    ASSERT_TRUE(run.ok) << what << ": " << run.failure << "\n(files in " << run.folder << ")";
    for (const SimExpect& e : expect) {
        auto it = run.values.find(e.what);
        ASSERT_NE(it, run.values.end()) << what << ": " << e.what << " not read";
        EXPECT_EQ(it->second, e.value) << what << ": " << e.what;
    }
}

void expect_sim_case(const SimCase& c) {
    std::vector<std::string> reads;
    for (const SimExpect& e : c.expect) reads.push_back(e.what);
    expect_values(run_basic(c.program, c.cycles, reads), c.expect, c.what);
}

// Compiles the program twice: once to learn the element addresses, then again in expect_sim_case()
// for the run. The addresses fit the second HEX file because both compiles get the same text.
void expect_element_case(const SimCase& c) {
    SCOPED_TRACE(c.what);
    const KivocProgram program(c.program);
    ASSERT_TRUE(program.compiled()) << program.output();
    const std::map<std::string, int> elements = program.elements();
    SimCase run = c;
    for (SimExpect& e : run.expect) {
        if (e.what.find('#') == std::string::npos) continue;
        auto it = elements.find(e.what);
        if (it == elements.end()) it = elements.find("_" + e.what);
        ASSERT_NE(it, elements.end()) << "no element symbol " << e.what;
        // If "T#3" is listed as "_T#3" at address 43, it becomes "@43", which simulator_read()
        // takes as a plain RAM address. Failure messages then show "@43" as well, with c.what
        // still naming the case.
        e.what = "@" + std::to_string(it->second);
    }
    expect_sim_case(run);
}

}  // namespace kivo::test
