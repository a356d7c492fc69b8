#include "operations/FlashChanges.h"

#include "operations/OperationTexts.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace korvo {

namespace {

constexpr qint64 kSectorLimitMs = 10000;  // one sector erase that takes longer has failed
// The smallest erase sector of the chips these cartridges carry (the boot
// blocks of boot-block parts): what is left unerased in a bank is erased in
// steps of this size.
constexpr uint32_t kEraseStep = 0x2000;

// What a sector erase typically takes: the bar's share for it, never a limit.
constexpr qint64 kTypicalSectorEraseMs = 800;

const char kUnchanged[] = QT_TRANSLATE_NOOP("FlashWrite", "The cartridge is unchanged.");
const char kPartly[] = QT_TRANSLATE_NOOP("FlashWrite", "The flash cartridge holds only part of the file.");

enum class Need { Nothing, Program, Erase };

Need needOf(const uint8_t* chip, const uint8_t* image)
{
    if (std::memcmp(chip, image, kBankSize) == 0)
        return Need::Nothing;
    for (int k = 0; k < kBankSize; ++k)
        if ((chip[k] & image[k]) != image[k])
            return Need::Erase;
    return Need::Program;
}

// Offset of the first byte that does not read erased, kBankSize when none.
uint32_t firstUnerased(const uint8_t* chip)
{
    for (int k = 0; k < kBankSize; ++k)
        if (chip[k] != 0xFF)
            return uint32_t(k);
    return kBankSize;
}

// 64-bit FNV-1a: tells whether a bank read again is what it was.
uint64_t fingerprint(const uint8_t* data)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (int k = 0; k < kBankSize; ++k)
        h = (h ^ data[k]) * 0x100000001b3ull;
    return h;
}

class ChangedBanks {
public:
    explicit ChangedBanks(FlashRun& flash)
        : m_flash(flash), m_run(flash.run()), m_banks(flash.banks()), m_state(size_t(m_banks)), m_data(kBankSize),
          m_scratch(kBankSize)
    {
    }

    bool survey(ChipCopy* copy);
    bool eraseWhereNeeded();
    bool anyWork() const;
    std::vector<bool> toProgram() const;
    QString summary() const;

private:
    struct BankState {
        Need need = Need::Nothing;
        uint64_t seen = 0;        // fingerprint of the last read
        bool blank = false;       // the last read was all 0xFF
        bool touched = false;     // one of this run's sector erases changed it
        bool erasedHere = false;  // erased by sector erases at its own addresses
    };

    // Reads bank i and judges it; `changed`: it no longer reads as it did.
    bool judge(int i, const char* consequence, bool& changed);
    bool eraseBank(int i);
    bool eraseSector(int i, uint32_t offset);
    // After an erase at bank i: the banks around it that the sector reached.
    bool settleNeighbours(int i);

    FlashRun& m_flash;
    RunReport& m_run;
    int m_banks;
    std::vector<BankState> m_state;
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_scratch;  // the second read of a bank
    int m_sectors = 0;  // sector erase commands sent
};

// Every judgement rests on two reads that agree: one misread bit must not
// make a bank that differs look equal (never written), or one that holds
// data look erased (programmed without its erase).
bool ChangedBanks::judge(int i, const char* consequence, bool& changed)
{
    if (!m_flash.readBankTwice(i, m_data.data(), m_scratch.data(), consequence))
        return false;
    BankState& s = m_state[size_t(i)];
    const uint64_t now = fingerprint(m_data.data());
    changed = now != s.seen;
    s.seen = now;
    s.blank = firstUnerased(m_data.data()) == kBankSize;
    s.need = needOf(m_data.data(), m_flash.imageBank(i));
    return true;
}

// Reading changes nothing: a stop asked for meanwhile leaves the cartridge as
// it was. The copy takes the chip below the image first, then each image
// bank as judged.
bool ChangedBanks::survey(ChipCopy* copy)
{
    if (copy && !copy->readUpTo(m_flash.firstBank()))
        return false;
    m_run.logInfo(FlashWriteText::tr("Comparing the cartridge with the file, please wait."));
    // Until the banks are read, the rest is taken to be the most it can be.
    const qint64 bytes = qint64(m_banks) * kBankSize;
    m_run.phase(Phase::Comparing, nominalReadMs(bytes),
                m_banks * kTypicalSectorEraseMs + m_flash.programMs() + m_flash.checkMs());
    m_run.progress(0, 1);
    for (int i = 0; i < m_banks; ++i) {
        bool changed = false;
        if (!judge(i, kUnchanged, changed) || (copy && !copy->add(m_data.data())))
            return false;
        m_run.progress((i + 1) * kBankSize, m_banks * kBankSize);
        if (!m_flash.goOnBeforeErase())
            return false;
    }
    if (copy && !copy->finish(anyWork() && !copy->blank(), copy->blank() ? kCopyOfBlank : kCopyOfResult))
        return false;
    return true;
}

bool ChangedBanks::anyWork() const
{
    for (const BankState& s : m_state)
        if (s.need != Need::Nothing)
            return true;
    return false;
}

std::vector<bool> ChangedBanks::toProgram() const
{
    std::vector<bool> out;
    for (const BankState& s : m_state)
        out.push_back(s.need != Need::Nothing);
    return out;
}

QString ChangedBanks::summary() const
{
    int equal = 0, programmed = 0, erased = 0;
    for (const BankState& s : m_state) {
        if (s.touched)
            ++erased;
        else if (s.need == Need::Nothing)
            ++equal;
        else
            ++programmed;
    }
    // One count per phrase: each takes its own plural form.
    return FlashWriteText::tr("%1, %2, %3 (%4).")
        .arg(FlashWriteText::tr("%n banks already equal", nullptr, equal),
             FlashWriteText::tr("%n programmed without erasing", nullptr, programmed),
             FlashWriteText::tr("%n erased", nullptr, erased), FlashWriteText::tr("%n sectors", nullptr, m_sectors));
}

// The JEDEC (AMD-style) sector erase: unlock, erase set-up, unlock, then 0x30
// written inside the sector to erase, with the bank in the ROM window.
bool ChangedBanks::eraseSector(int i, uint32_t offset)
{
    const int bank = m_flash.firstBank() + i;
    const BusWord words[] = {
        {kUnlock1, 0xAA}, {kUnlock2, 0x55}, {kUnlock1, 0x80},
        {kUnlock1, 0xAA}, {kUnlock2, 0x55}, {kRomWindow + offset, 0x30},
    };
    ++m_sectors;
    const QString timeout = FlashWriteText::tr("Cartridge bank %1 did not read erased within %2 s of its sector erase.")
                                .arg(QString::number(bank), QString::number(kSectorLimitMs / 1000))
                            + QLatin1Char(' ') + FlashWriteText::tr(kPartly);
    return m_flash.eraseAndWait(bank, words, std::size(words), kRomWindow + offset, kSectorLimitMs, false,
                                QT_TRANSLATE_NOOP("FlashWrite", "Can not send the sector erase command (%1)."), timeout,
                                MemoryState::PartlyWritten);
}

// A sector erase at the bank's first address, then at the first address of
// every part that still does not read erased.
bool ChangedBanks::eraseBank(int i)
{
    uint32_t offset = 0;
    for (;;) {
        if (!eraseSector(i, offset))
            return false;
        bool changed = false;
        if (!judge(i, kPartly, changed))
            return false;
        BankState& s = m_state[size_t(i)];
        s.touched = s.erasedHere = true;
        if (s.blank)
            return true;
        const uint32_t part = firstUnerased(m_data.data()) / kEraseStep * kEraseStep;
        // The part just erased (or one before it) still holds data: erasing
        // again at the same place would not help.
        if (part <= offset) {
            m_run.fail(FlashWriteText::tr("Cartridge bank %1 still holds data at offset 0x%2 after its sector erase.")
                           .arg(QString::number(m_flash.firstBank() + i), QString::number(part, 16))
                       + QLatin1Char(' ') + FlashWriteText::tr(kPartly));
            return false;
        }
        offset = part;
    }
}

// Sectors are contiguous: walking away from the erased bank, a bank that
// reads as before and still holds data ends the sector's reach. Erased
// banks are walked past, as the sector may go on beyond them; a bank this
// run erased at its own addresses was settled when it was erased.
bool ChangedBanks::settleNeighbours(int i)
{
    for (int step : {-1, 1}) {
        for (int j = i + step; j >= 0 && j < m_banks; j += step) {
            BankState& s = m_state[size_t(j)];
            if (s.erasedHere)
                break;
            bool changed = false;
            if (!judge(j, kPartly, changed))
                return false;
            if (changed) {
                s.touched = true;
                m_run.logInfo(FlashWriteText::tr("Cartridge bank %1 was erased with the sector of bank %2.")
                                  .arg(QString::number(m_flash.firstBank() + j), QString::number(m_flash.firstBank() + i)));
            } else if (!s.blank) {
                break;
            }
        }
    }
    return true;
}

// Banks in ascending order, every erase before any programming, so an erase
// never throws away a bank already programmed. An erase only sets bits, so a
// bank it reaches never comes to need an erase of its own.
bool ChangedBanks::eraseWhereNeeded()
{
    int total = 0;
    for (const BankState& s : m_state)
        total += s.need == Need::Erase;
    if (total == 0)
        return true;
    m_run.logInfo(FlashWriteText::tr("Erasing the banks that differ, please wait."));
    const std::vector<bool> banks = toProgram();
    m_run.phase(Phase::SectorErase, total * kTypicalSectorEraseMs, m_flash.programMs(&banks) + m_flash.checkMs());
    m_run.progress(0, 1);
    int done = 0;
    for (int i = 0; i < m_banks; ++i) {
        if (m_state[size_t(i)].need != Need::Erase)
            continue;
        if (!eraseBank(i) || !settleNeighbours(i))
            return false;
        ++done;
        m_run.progress(done * kBankSize, total * kBankSize);
        if (m_run.cancelled()) {
            m_run.cancel(FlashWriteText::tr("Cancelled. The flash cartridge holds only part of the file."));
            return false;
        }
    }
    return true;
}

} // namespace

bool writeChangedBanks(FlashRun& flash, ProgramCommand command, ChipCopy* copy)
{
    ChangedBanks plan(flash);
    if (!plan.survey(copy))
        return false;
    if (plan.anyWork()) {
        // The key first: a device that cannot give it has had nothing erased.
        if (!flash.setUpKey(false) || !flash.goOnBeforeErase() || !plan.eraseWhereNeeded())
            return false;
        const std::vector<bool> banks = plan.toProgram();
        if (!flash.program(command, &banks))
            return false;
    }
    flash.run().logInfo(plan.summary());
    return true;
}

} // namespace korvo
