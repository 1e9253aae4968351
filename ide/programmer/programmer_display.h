// What the programming sequences show while they run: the programmer
// window's status line and progress gauge, and the running of its queued
// window messages between words.
#pragma once

#include <string>

namespace kivo {

class ProgrammerDisplay {
public:
    virtual ~ProgrammerDisplay() = default;
    virtual void set_status_text(const std::string& text) = 0;
    virtual void show_status() = 0;
    virtual void set_gauge_maximum(int maximum) = 0;
    virtual void set_gauge_position(int position) = 0;
    virtual void set_gauge_visible(bool visible) = 0;
    // Lets the queued window messages run once.
    virtual void process_messages() = 0;
};

}  // namespace kivo
