#pragma once

#include "cart/TransferSizes.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace korvo::cli {

// A size as the user writes it on the command line: a whole number and a unit
// whose case matters, as in the settings lists: "K"/"KB" and "M"/"MB" are
// bytes (512KB, 4M), "Kb"/"Kbit" and "Mb"/"Mbit" are bits (4Mb, 256Kbit).
// The size in bytes; nullopt for anything else (a blank, "mb", "16", "4Mib").
std::optional<qint64> parseSizeText(const QString& text);

// The ROM dump size / SRAM size a text names, in bytes; nullopt when the text
// is no size or a size the device does not move that way.
std::optional<int32_t> parseRomSize(const QString& text);
std::optional<int32_t> parseSaveSize(const QString& text);

// The accepted spellings of a list's sizes, for usage texts:
// "4Mb 8Mb 16Mb 32Mb 64Mb 128Mb" and "512KB 1MB 2MB 4MB 8MB 16MB".
QString bitForms(const ChoiceList& list);
QString byteForms(const ChoiceList& list);

// A chosen size in bytes and in bits: "4 MB (32 Mbit)".
QString bytesAndBits(const ChoiceEntry& entry);

} // namespace korvo::cli
