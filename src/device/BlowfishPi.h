#pragma once

#include <cstdint>

namespace korvo {

// Blowfish's initial values: the fractional hexadecimal digits of pi.
extern const uint32_t kBlowfishInitP[18];
extern const uint32_t kBlowfishInitS[4][256];

} // namespace korvo
