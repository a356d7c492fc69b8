#include "cli/TransferSize.h"

#include <QRegularExpression>

namespace korvo::cli {

namespace {

struct Unit {
    const char* name;
    qint64 bits;  // bits per unit
};

// Bytes with a capital B or none, bits with b or bit; K and M always capital.
constexpr Unit kUnits[] = {
    {"K", 8 * 1024},      {"KB", 8 * 1024},      {"M", 8 * 1024 * 1024}, {"MB", 8 * 1024 * 1024},
    {"Kb", 1024},         {"Kbit", 1024},        {"Mb", 1024 * 1024},    {"Mbit", 1024 * 1024},
};

std::optional<int32_t> sizeOfList(const ChoiceList& list, const QString& text)
{
    const std::optional<qint64> bytes = parseSizeText(text);
    if (!bytes)
        return std::nullopt;
    for (const ChoiceEntry& entry : list) {
        if (entry.value == *bytes)
            return entry.value;
    }
    return std::nullopt;
}

QString withoutBlank(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

std::optional<qint64> parseSizeText(const QString& text)
{
    // \z, not $: $ would also match before a final newline and take "16MB\n" for a size.
    static const QRegularExpression form(QStringLiteral("^([1-9][0-9]{0,5})([A-Za-z]+)\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 number = match.captured(1).toLongLong();
    const QString unit = match.captured(2);
    for (const Unit& candidate : kUnits) {
        if (unit == QLatin1String(candidate.name))
            return number * candidate.bits / 8;  // K and M are whole bytes of bits
    }
    return std::nullopt;
}

std::optional<int32_t> parseRomSize(const QString& text)
{
    return sizeOfList(romSizeChoices, text);
}

std::optional<int32_t> parseSaveSize(const QString& text)
{
    return sizeOfList(sramSizeChoices, text);
}

QString bitForms(const ChoiceList& list)
{
    QStringList forms;
    for (const ChoiceEntry& entry : list)
        forms << withoutBlank(QString::fromLatin1(entry.text));
    return forms.join(QLatin1Char(' '));
}

QString byteForms(const ChoiceList& list)
{
    QStringList forms;
    for (const ChoiceEntry& entry : list)
        forms << withoutBlank(bytesText(entry.value));
    return forms.join(QLatin1Char(' '));
}

QString bytesAndBits(const ChoiceEntry& entry)
{
    return bytesAndBitsText(entry.value);
}

} // namespace korvo::cli
