// A programmer wired to a simulated clock, adapter and device, with a display
// that records what the sequences show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/programmer/pic_programmer.h"
#include "tests/ide/sim_adapter.h"

namespace kivo::test {

class RecordingDisplay : public ProgrammerDisplay {
public:
    std::string status;
    std::vector<std::string> statuses;   // every text set, in order
    bool status_visible = false;
    std::vector<int> gauge_maxima;
    int gauge_position = -1;
    bool gauge_visible = false;
    long long message_runs = 0;
    std::function<void()> on_messages;   // runs while the window messages run

    void set_status_text(const std::string& text) override {
        status = text;
        statuses.push_back(text);
    }
    void show_status() override { status_visible = true; }
    void set_gauge_maximum(int maximum) override { gauge_maxima.push_back(maximum); }
    void set_gauge_position(int position) override { gauge_position = position; }
    void set_gauge_visible(bool visible) override { gauge_visible = visible; }
    void process_messages() override {
        ++message_runs;
        if (on_messages) on_messages();
    }
};

// Programming values matching the simulated devices.
inline DeviceProgrammingInfo f84_programming_info() {
    DeviceProgrammingInfo d;
    d.device_name = "16F84";
    d.program_size = 1024;
    d.eeprom_size = 64;
    d.end_programming = 1;
    d.overprogram_count = 0;
    d.program_delay_ms = 10;
    d.erase_delay_ms = 10;
    return d;
}

inline DeviceProgrammingInfo f877_programming_info() {
    DeviceProgrammingInfo d;
    d.device_name = "16F877";
    d.program_size = 8192;
    d.eeprom_size = 256;
    d.end_programming = 0;
    d.overprogram_count = 0;
    d.program_delay_ms = 8;
    d.erase_delay_ms = 8;
    return d;
}

struct ProgrammerBench {
    SimulatedClock clock;
    RecordingDisplay display;
    SimulatedAdapter port;
    std::unique_ptr<SimulatedPic> pic;
    PicProgrammer programmer{clock, display};

    // model nullptr: no device on the adapter.
    explicit ProgrammerBench(const PicModel* model) {
        if (model) {
            pic = std::make_unique<SimulatedPic>(*model, clock);
            port.device = pic.get();
        }
        programmer.select_port(&port);
    }
};

}  // namespace kivo::test
