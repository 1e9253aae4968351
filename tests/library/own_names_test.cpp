// The compiler's own names that a program's name could equal: every name the
// library file defines with every routine requested is either in own_names()
// or a name the program cannot declare again, and once a program takes all of
// them the library file holds none of them any more, each written with an '@'
// in front.
#include "compiler/core/own_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>

#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool plain_name(const std::string& s) {
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The inner lines of the library file of a context with every request set;
// with `settings`, also CONFIG given and the bus and shift delays declared.
std::vector<std::string> full_library(const DeviceShape& d, bool interrupts, bool all_taken, bool settings) {
    LibraryContext lc(d, interrupts);
    if (settings) {
        lc.cx.pass.config_given = true;
        lc.cx.pass.declare_settings.bus_delayms = 300;
        lc.cx.pass.declare_settings.shift_delayus = 5;
        lc.cx.pass.declare_settings.bootloader = false;
    }
    // Every request byte set: all routine blocks are written.
    std::memset(static_cast<void*>(&lc.cx.pass.request), 1, sizeof lc.cx.pass.request);
    lc.cx.pass.interrupt_label = "HANDLER";
    if (all_taken)
        for (const char* n : own_names()) lc.cx.assembler_names.own_taken.insert(n);
    std::vector<std::string> lines;
    for (const std::string& statement : lc.text()) {
        std::stringstream in(statement);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    return lines;
}

// Names a line defines: a label, macro, equate or assignment in column 1,
// and the names after "local" and "Variable".
std::vector<std::string> defined_names(const std::string& line) {
    std::vector<std::string> names;
    if (line.empty() || line[0] == ';') return names;
    const auto word_at = [&](std::size_t i) {
        std::size_t e = i;
        while (e < line.size() && !std::strchr(" \t=,;", line[e])) ++e;
        return line.substr(i, e - i);
    };
    if (line[0] != ' ' && line[0] != '\t') {
        names.push_back(word_at(0));
        return names;
    }
    const std::size_t first = line.find_first_not_of(" \t");
    const std::string head = upper(word_at(first));
    if (head != "LOCAL" && head != "VARIABLE") return names;
    for (std::size_t i = first + head.size(); i < line.size();) {
        i = line.find_first_not_of(" \t,", i);
        if (i == std::string::npos) break;
        names.push_back(word_at(i));
        i = line.find(',', i);
    }
    return names;
}

// Names the compiler declares in the variable table (registers, pseudo-registers,
// the interrupt save bytes, XTAL): a program cannot declare them again.
std::set<std::string> declared_names(const DeviceShape& d, bool interrupts) {
    LibraryContext lc(d, interrupts);
    std::set<std::string> names{"XTAL", "WSAVE1", "WSAVE2", "WSAVE3"};
    for (const VariableEntry& e : lc.cx.variables.table) names.insert(upper(e.name));
    return names;
}

TEST(OwnNames, EveryNameTheLibraryDefinesIsListedOrDeclared) {
    const std::vector<std::string> listed(own_names().begin(), own_names().end());
    for (const DeviceShape* d : {&k16F84, &k16F872, &k16F877})
        for (bool interrupts : {false, true}) {
            const std::set<std::string> declared = declared_names(*d, interrupts);
            for (bool settings : {false, true})
            for (const std::string& line : full_library(*d, interrupts, false, settings))
                for (const std::string& name : defined_names(line)) {
                    const std::string u = upper(name);
                    if (!plain_name(name) || declared.count(u)) continue;
                    EXPECT_NE(std::find(listed.begin(), listed.end(), u), listed.end())
                        << name << " (" << d->name << ") is not in own_names(): " << line;
                }
        }
}

TEST(OwnNames, ATakenNameIsWrittenWithItsAtSignEverywhere) {
    for (const DeviceShape* d : {&k16F84, &k16F877})
        for (bool interrupts : {false, true}) {
            std::set<std::string> before;
            for (bool settings : {false, true})
                for (const std::string& line : full_library(*d, interrupts, false, settings))
                    for (const std::string& name : defined_names(line)) before.insert(upper(name));
            // The freed spelling is a new name: no name of the library starts with '@'.
            for (const std::string& name : before) EXPECT_NE(name[0], '@') << name;
            for (const std::string& line : full_library(*d, interrupts, true, true)) {
                std::string word;
                for (std::size_t i = 0; i <= line.size(); ++i) {
                    const char c = i < line.size() ? line[i] : ' ';
                    if (c == ';') break;
                    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '?') {
                        word += c;
                        continue;
                    }
                    const std::string u = upper(word);
                    word.clear();
                    for (const char* n : own_names()) EXPECT_NE(u, n) << d->name << ": " << line;
                }
            }
        }
}

TEST(OwnNames, NamesOfTheProgramInTheLibraryKeepTheirSpelling) {
    LibraryContext lc(k16F84, true);
    lc.cx.pass.interrupt_label = "COUNT";
    lc.cx.pass.request.need_count = 1;
    lc.cx.assembler_names.own_taken.insert("COUNT");
    const std::vector<std::string> text = lc.text();
    EXPECT_NE(std::find(text.begin(), text.end(), "\tgoto COUNT"), text.end());
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const std::string& l) { return l.rfind("@count\t", 0) == 0; }));
    EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](const std::string& l) { return l.rfind("count\t", 0) == 0; }));
}

}  // namespace
}  // namespace kivo::test
