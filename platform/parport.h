// The two registers of a PC parallel port that the programming adapter uses:
// the data register (written whole) and the status register (read back).
// The programmer talks to the port only through ParallelPort; on Linux the
// port is reached through the kernel's ppdev driver (/dev/parportN).
#pragma once

#include <cstdint>
#include <string>

namespace kivo {

class ParallelPort {
public:
    virtual ~ParallelPort() = default;
    virtual void write_data(std::uint8_t value) = 0;
    virtual std::uint8_t read_status() = 0;
    // The text of the first failed register access since the port was opened,
    // empty while every access worked.
    virtual std::string io_error() const { return {}; }
};

// The port number (the N of /dev/parportN) of the programmer window's port
// choice: item 0 is "LPT 1" (port 0), any other item "LPT 2" (port 1).
int lpt_port_number(int port_item);
// "/dev/parport" followed by the port number.
std::string parport_device_path(int port_number);

// A parallel port claimed through ppdev. Until open succeeds it is closed and
// its registers must not be used; a caller starts no sequence on it then.
class PpdevPort : public ParallelPort {
public:
    PpdevPort() = default;
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    // Opens and claims /dev/parport<port_number>. False with a message in
    // error ("Unable to open ...", "Unable to claim ...") when that fails.
    bool open(int port_number, std::string& error);
    // The same for a device path given whole.
    bool open_device(const std::string& path, std::string& error);
    // Releases the port and closes the device; nothing when not open.
    void close();
    bool is_open() const { return fd_ >= 0; }
    std::string io_error() const override { return io_error_; }

    void write_data(std::uint8_t value) override;
    // A failed read gives 0x80: the adapter's data line reads as 0.
    std::uint8_t read_status() override;

private:
    int fd_ = -1;
    std::string path_;
    std::string io_error_;
    void note_io_error(const char* what);
};

}  // namespace kivo
