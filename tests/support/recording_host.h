// A compile host for tests: records everything the core hands to its surroundings.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "compiler/core/host.h"

namespace kivo::test {

class RecordingHost : public CompileHost {
public:
    std::vector<std::string> messages;      // the message list as it stands
    std::vector<std::string> message_boxes;
    std::vector<std::string> hex_listing;
    std::vector<std::string> assembled;      // asm paths given to run_assembler
    std::string asm_listing_path;
    bool programmer_enabled = false;
    bool assembler_result = false;           // what run_assembler reports
    // The files the stand-in assembler writes when it runs: path and content.
    std::vector<std::pair<std::string, std::string>> assembler_writes;

    void clear_messages() override { messages.clear(); }
    void append_message(const std::string& line) override { messages.push_back(line); }
    void show_message_box(const std::string& text) override { message_boxes.push_back(text); }
    bool run_assembler(const std::string& asm_path, const std::string&) override {
        assembled.push_back(asm_path);
        for (const auto& [path, content] : assembler_writes) std::ofstream(path, std::ios::binary) << content;
        return assembler_result;
    }
    void clear_asm_listing() override { asm_listing_path.clear(); }
    void load_asm_listing(const std::string& path) override { asm_listing_path = path; }
    void clear_hex_listing() override { hex_listing.clear(); }
    void append_hex_listing(const std::string& line) override { hex_listing.push_back(line); }
    void set_programmer_enabled(bool enabled) override { programmer_enabled = enabled; }
};

}  // namespace kivo::test
