#pragma once

#include "operations/FlashRun.h"

namespace korvo {

// The flash write that erases only what the image needs. Every bank of the
// image is read first and judged: equal to the image (nothing to do), every
// bit the image needs as 1 still 1 (programmed without an erase, as
// programming only clears bits), or else erased. A bank is erased with a
// sector erase at its first address; parts that still do not read erased
// (a chip with smaller sectors there, as boot-block chips have) are erased at
// their first address in 8 KB steps, so no table of sector layouts is
// needed. A sector larger than a bank also erases its neighbours: every erase
// is made before anything is programmed, and the neighbours are read again
// after each erase and judged anew. Then only the banks that need it are
// programmed, and the report line says what was done.
//
// Runs after the file, the device and the chip have been accepted (and the
// user asked); true when the run goes on to the check, otherwise it has ended.
// With a `copy`, the chip's banks below the image are read into it first and
// the comparison's agreed reads of the image's banks after them; it is kept
// before the first erase unless nothing is to change or the chip reads blank.
bool writeChangedBanks(FlashRun& flash, ProgramCommand command, ChipCopy* copy = nullptr);

} // namespace korvo
