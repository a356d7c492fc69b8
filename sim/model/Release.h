#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korvosim {

// The firmware release the program carries (firmware/ in the source tree),
// compiled into the simulator by its own build step: the simulated device
// runs the bootloader build that release supports and accepts its image as
// the new firmware, so a device with an older firmware is updatable out of
// the box. Nothing here comes from the program's code: the page CRCs are
// computed with the simulator's own CRC.
const std::vector<std::uint8_t>& releaseImage();         // 20 KB
std::vector<std::uint16_t> releasePageCrcs();             // 20 values
std::array<std::uint16_t, 4> releaseBootloaderCrcs();     // of the four boot pages

// The simulator's boot area (4 KB): a fixed pattern whose four pages are
// made, by their last two bytes, to yield `crcs`.
std::vector<std::uint8_t> bootAreaYielding(const std::array<std::uint16_t, 4>& crcs);

} // namespace korvosim
