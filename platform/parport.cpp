/*
 * Drives the port's registers through ioctl calls on one descriptor, where -1 stands for closed. A
 * port must be opened before its registers are used; on a closed one a write does nothing and a
 * read gives the fixed value. Register failures are not returned by the calls but kept as text, so
 * a caller checks io_error after a sequence.
 */
#include "platform/parport.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kivo {

int lpt_port_number(int port_item) { return port_item == 0 ? 0 : 1; }

std::string parport_device_path(int port_number) {
    return "/dev/parport" + std::to_string(port_number);
}

PpdevPort::~PpdevPort() { close(); }

bool PpdevPort::open(int port_number, std::string& error) {
    return open_device(parport_device_path(port_number), error);
}

bool PpdevPort::open_device(const std::string& path, std::string& error) {
    // A port already held is released first, so a failed open leaves this object closed.
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = "Unable to open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::ioctl(fd, PPCLAIM) != 0) {
        error = "Unable to claim " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Stored only after the claim, so close never releases a port that was not claimed.
    fd_ = fd;
    path_ = path;
    io_error_.clear();
    return true;
}

void PpdevPort::close() {
    if (fd_ < 0) return;
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
    fd_ = -1;
}

void PpdevPort::note_io_error(const char* what) {
    // Later failures do not overwrite the first, which is nearest to the cause.
    if (io_error_.empty()) io_error_ = std::string(what) + " on " + path_ + ": " + std::strerror(errno);
}

void PpdevPort::write_data(std::uint8_t value) {
    if (fd_ < 0) return;
    unsigned char byte = value;
    if (::ioctl(fd_, PPWDATA, &byte) != 0) note_io_error("Write of the data register failed");
}

std::uint8_t PpdevPort::read_status() {
    unsigned char byte = 0x80;
    if (fd_ < 0) return byte;
    if (::ioctl(fd_, PPRSTATUS, &byte) != 0) {
        note_io_error("Read of the status register failed");
        // Set again so that the result does not depend on what the failed call left in byte.
        byte = 0x80;
    }
    return byte;
}

}  // namespace kivo
