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
    saveType = ramTypeChoices[0].value;
    setRamType(0);

    fill(burnTypeBox, burnTypeChoices);
    burnTypeBox->setCurrentIndex(0);
    flaType = burnTypeChoices[0].value;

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
    const ChoiceList sizes = saveSizeChoices(SaveType(saveType));
    if (sizes.holds(index))
        saveSize = sizes[index].value;
}

void SettingWSC::setRamType(int index)
{
    saveType = index;
    ramSizeBox->clear();
    if (index == code(SaveType::None)) {
        ramSizeBox->addItem(QCoreApplication::translate("SettingWSC", "NONE"));
        ramSizeBox->setCurrentIndex(0);
        saveSize = 0;
        return;
    }
    // Any other position offers the EEPROM sizes, as the list has no fourth type.
    const ChoiceList sizes = saveSizeChoices(index == code(SaveType::Sram) ? SaveType::Sram : SaveType::Eeprom);
    fill(ramSizeBox, sizes);
    ramSizeBox->setCurrentIndex(0);
    saveSize = sizes[0].value;
}

void SettingWSC::setFlaType(int index)
{
    if (burnTypeChoices.holds(index))
        flaType = burnTypeChoices[index].value;
}

PanelChoices SettingWSC::choices() const
{
    return PanelChoices{romSize, SaveType(saveType), saveSize, BurnType(flaType), verifyBox->isChecked(),
                        romSizeFromHeader, eraseModeBox->currentIndex() == 1};
}

int SettingWSC::getRomSize() { return romSize; }
int SettingWSC::getRamSize() { return saveSize; }
int SettingWSC::getRamType() { return saveType; }
int SettingWSC::getFlaType() { return flaType; }
bool SettingWSC::getCheckType() { return verifyBox->isChecked(); }

void SettingWSC::setRomSizeBytes(int32_t bytes)
{
    if (const ChoiceEntry* entry = romSizeChoices.findValue(bytes)) {
        romSize = entry->value;
        romSizeBox->setCurrentIndex(entry->index);
    }
}

void SettingWSC::setRamSizeBytes(int32_t bytes)
{
    if (const ChoiceEntry* entry = saveSizeChoices(SaveType(saveType)).findValue(bytes)) {
        saveSize = entry->value;
        ramSizeBox->setCurrentIndex(entry->index);
    }
}

void SettingWSC::showHeader(int32_t romSizeBytes, SaveType saveType, int32_t saveSizeBytes)
{
    setRomSizeBytes(romSizeBytes);
    setRamType(code(saveType));
    ramTypeBox->setCurrentIndex(code(saveType));
    setRamSizeBytes(saveSizeBytes);
    // A size the list does not hold leaves the panel's own.
    romSizeFromHeader = romSize == romSizeBytes;
}

} // namespace korvo
