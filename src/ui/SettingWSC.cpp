/*
 * Builds the settings panel and keeps the choices as values beside the lists that show them. A
 * user's pick reaches a slot, which turns the list position into its table value; a header comes
 * in by size, and the setters look up the position to show. Both ways meet in takeSaveType,
 * because the save type decides which sizes exist and has to be in place before the size.
 * choices() copies the stored values and reads the verify box and erase list from their widgets.
 */
#include "ui/SettingWSC.h"

#include "cart/TransferSizes.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvo {

// Texts are looked up under "SettingWSC", the class name without the namespace
// that tr() would add: that is the context the catalogues use.

namespace {

// Rows are added in table order, so row n stands for list[n]; the slots rely on this. Nothing is
// cleared first, so a list that is filled again has to be emptied by the caller.
void fill(QComboBox* box, const ChoiceList& list)
{
    for (const ChoiceEntry& entry : list)
        box->addItem(QString::fromLatin1(entry.text));
}

} // namespace

SettingWSC::SettingWSC(QWidget* parent)
    : QGroupBox(QCoreApplication::translate("SettingWSC", "Settings"), parent)
{
    labelLayout = new QVBoxLayout;
    boxLayout = new QVBoxLayout;
    checkLayout = new QVBoxLayout;
    columnsLayout = new QHBoxLayout;
    panelLayout = new QVBoxLayout;

    romSizeLabel = new QLabel(QCoreApplication::translate("SettingWSC", "ROM SIZE:"), this);
    ramTypeLabel = new QLabel(QCoreApplication::translate("SettingWSC", "RAM TYPE:"), this);
    ramSizeLabel = new QLabel(QCoreApplication::translate("SettingWSC", "RAM SIZE:"), this);
    burnTypeLabel = new QLabel(QCoreApplication::translate("SettingWSC", "BURN TYPE:"), this);

    romSizeBox = new QComboBox(this);
    ramTypeBox = new QComboBox(this);
    ramSizeBox = new QComboBox(this);
    burnTypeBox = new QComboBox(this);
    eraseModeLabel = new QLabel(QCoreApplication::translate("SettingWSC", "ERASE:"), this);
    eraseModeBox = new QComboBox(this);
    // Row order matters: choices() takes row 1 as FlashErase::Changed and goes by position,
    // because the texts are translated.
    eraseModeBox->addItem(QCoreApplication::translate("SettingWSC", "WHOLE CHIP"));
    eraseModeBox->addItem(QCoreApplication::translate("SettingWSC", "ONLY CHANGES"));
    eraseModeBox->setToolTip(QCoreApplication::translate(
        "SettingWSC", "How FLASH makes room for the file: erase the whole chip and write every bank, or read the "
                      "cartridge first and erase and write only the banks that differ from the file."));
    eraseModeLabel->setBuddy(eraseModeBox);
    verifyBox = new QCheckBox(QCoreApplication::translate("SettingWSC", "Verify the data after writing"), this);

    // RAM SIZE stands above RAM TYPE, although the type decides the sizes offered.
    labelLayout->addWidget(romSizeLabel);
    labelLayout->addWidget(ramSizeLabel);
    labelLayout->addWidget(ramTypeLabel);
    labelLayout->addWidget(burnTypeLabel);
    labelLayout->addWidget(eraseModeLabel);
    boxLayout->addWidget(romSizeBox);
    boxLayout->addWidget(ramSizeBox);
    boxLayout->addWidget(ramTypeBox);
    boxLayout->addWidget(burnTypeBox);
    boxLayout->addWidget(eraseModeBox);
    checkLayout->addWidget(verifyBox);
    columnsLayout->addLayout(labelLayout);
    columnsLayout->addLayout(boxLayout);
    panelLayout->addLayout(columnsLayout);
    panelLayout->addLayout(checkLayout);
    setLayout(panelLayout);

    fill(romSizeBox, romSizeChoices);
    romSizeBox->setCurrentIndex(0);
    romSize = romSizeChoices[0].value;

    fill(ramTypeBox, ramTypeChoices);
    ramTypeBox->setCurrentIndex(0);
    // This also fills the RAM SIZE list and sets saveSize, which is why that list has no fill of
    // its own here.
    setRamType(0);

    fill(burnTypeBox, burnTypeChoices);
    burnTypeBox->setCurrentIndex(0);
    setFlaType(0);

    // currentIndexChanged would also fire while takeSaveType clears and refills RAM SIZE, running
    // setRamSize halfway through; activated does not.
    connect(romSizeBox, qOverload<int>(&QComboBox::activated), this, &SettingWSC::setRomSize);
    connect(ramSizeBox, qOverload<int>(&QComboBox::activated), this, &SettingWSC::setRamSize);
    connect(ramTypeBox, qOverload<int>(&QComboBox::activated), this, &SettingWSC::setRamType);
    connect(burnTypeBox, qOverload<int>(&QComboBox::activated), this, &SettingWSC::setFlaType);
}

// The lists only offer positions of their table, but a slot can be called
// from anywhere: a position outside the table changes nothing.
void SettingWSC::setRomSize(int index)
{
    if (romSizeChoices.holds(index))
        romSize = romSizeChoices[index].value;
}

void SettingWSC::setRamSize(int index)
{
    // The position is read against the sizes of the current type, the same table that filled the
    // list. The NONE row is position 0 of an empty table, so picking it leaves saveSize at 0.
    const ChoiceList sizes = saveSizeChoices(saveType);
    if (sizes.holds(index))
        saveSize = sizes[index].value;
}

// Picking the type already shown still emits activated, so the save size goes back to the first
// entry then too.
void SettingWSC::setRamType(int index)
{
    if (ramTypeChoices.holds(index))
        takeSaveType(SaveType(ramTypeChoices[index].value));
}

// The RAM SIZE list offers the sizes of the type, its smallest chosen; a
// type without sizes shows NONE.
void SettingWSC::takeSaveType(SaveType type)
{
    saveType = type;
    ramSizeBox->clear();
    const ChoiceList sizes = saveSizeChoices(type);
    if (sizes.size() == 0) {
        ramSizeBox->addItem(QCoreApplication::translate("SettingWSC", "NONE"));
        ramSizeBox->setCurrentIndex(0);
        saveSize = 0;
        return;
    }
    fill(ramSizeBox, sizes);
    ramSizeBox->setCurrentIndex(0);
    saveSize = sizes[0].value;
}

void SettingWSC::setFlaType(int index)
{
    if (burnTypeChoices.holds(index))
        burnType = BurnType(burnTypeChoices[index].value);
}

PanelChoices SettingWSC::choices() const
{
    PanelChoices out;
    out.romSize = romSize;
    out.saveType = saveType;
    out.saveSize = saveSize;
    out.burnType = burnType;
    out.verifyAfterWrite = verifyBox->isChecked();
    out.romSizeFromHeader = romSizeFromHeader;
    // Any position but 1, including -1 for no selection, means the whole chip.
    out.erase = eraseModeBox->currentIndex() == 1 ? FlashErase::Changed : FlashErase::Chip;
    return out;
}

void SettingWSC::setRomSizeBytes(int32_t bytes)
{
    const int index = romSizeChoices.indexOf(bytes);
    if (index >= 0) {
        romSize = bytes;
        romSizeBox->setCurrentIndex(index);
    }
}

void SettingWSC::setRamSizeBytes(int32_t bytes)
{
    const int index = saveSizeChoices(saveType).indexOf(bytes);
    if (index >= 0) {
        saveSize = bytes;
        ramSizeBox->setCurrentIndex(index);
    }
}

void SettingWSC::showHeader(int32_t romSizeBytes, SaveType saveType, int32_t saveSizeBytes)
{
    // An unlisted size leaves romSize at a listed value, which cannot equal it, so the comparison
    // at the end gives false.
    setRomSizeBytes(romSizeBytes);
    // This has to come before setRamSizeBytes: it refills the size list and picks the first entry,
    // which would overwrite a header size set earlier. The parameter hides the member of the same
    // name, which takeSaveType sets.
    takeSaveType(saveType);
    ramTypeBox->setCurrentIndex(ramTypeChoices.indexOf(code(saveType)));
    setRamSizeBytes(saveSizeBytes);
    // A size the list does not hold leaves the panel's own.
    romSizeFromHeader = romSize == romSizeBytes;
}

} // namespace korvo
