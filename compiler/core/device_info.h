// The values read from a device description file.
#pragma once

namespace kivo {

// Filled by the device-file loader; fields are added by its owner.
struct DeviceInfo {
    int eeprom_data_address = 8448;
};

}  // namespace kivo
