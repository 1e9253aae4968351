// The ppdev port: port numbers of the port choice, and clear refusals.
#include <gtest/gtest.h>

#include <string>

#include "platform/parport.h"

namespace kivo {
namespace {

TEST(Parport, PortChoiceMapsToDeviceFiles) {
    EXPECT_EQ(parport_device_path(lpt_port_number(0)), "/dev/parport0");
    EXPECT_EQ(parport_device_path(lpt_port_number(1)), "/dev/parport1");
}

TEST(Parport, UnopenablePortsGiveAClearMessage) {
    struct Case {
        const char* path;
        const char* message_start;
    } cases[] = {
        {"/nonexistent/parport0", "Unable to open /nonexistent/parport0: "},
        {"/dev/null", "Unable to claim /dev/null: "},   // not a parallel port
    };
    for (const Case& c : cases) {
        PpdevPort port;
        std::string error;
        EXPECT_FALSE(port.open_device(c.path, error)) << c.path;
        EXPECT_EQ(error.rfind(c.message_start, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.message_start).size()) << "reason given";
        EXPECT_FALSE(port.is_open());
        port.write_data(0xC0);   // harmless on a closed port
        EXPECT_EQ(port.read_status(), 0x80);
    }
}

}  // namespace
}  // namespace kivo
