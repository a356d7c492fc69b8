#include "ui/SettingWSC.h"

#include "ui/ChoiceEntry.h"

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

template <std::size_t N>
void fill(QComboBox* box, const ChoiceEntry (&table)[N])
{
    for (const ChoiceEntry& entry : table)
        box->addItem(QString::fromLatin1(entry.text));
}

// The first entry of `table` whose value is `bytes`, or nullptr.
template <std::size_t N>
const ChoiceEntry* findValue(const ChoiceEntry (&table)[N], int32_t bytes)
{
    for (const ChoiceEntry& entry : table) {
        if (entry.value == bytes)
            return &entry;
    }
    return nullptr;
}

// A list index that is a valid position in `table`; the lists only offer
// positions of their table, but a slot can be called from anywhere.
template <std::size_t N>
bool inTable(const ChoiceEntry (&)[N], int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N;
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
    verifyBox = new QCheckBox(QCoreApplication::translate("SettingWSC", "Verify the data after writing"), this);

    // RAM SIZE stands above RAM TYPE, although the type decides the sizes offered.
    labelLayout->addWidget(romSizeLabel);
    labelLayout->addWidget(ramSizeLabel);
    labelLayout->addWidget(ramTypeLabel);
    labelLayout->addWidget(burnTypeLabel);
    boxLayout->addWidget(romSizeBox);
    boxLayout->addWidget(ramSizeBox);
    boxLayout->addWidget(ramTypeBox);
    boxLayout->addWidget(burnTypeBox);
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

void SettingWSC::setRomSize(int index)
{
    if (inTable(romSizeChoices, index))
        romSize = romSizeChoices[index].value;
}

void SettingWSC::setRamSize(int index)
{
    if (saveType == 1 && inTable(sramSizeChoices, index))
        saveSize = sramSizeChoices[index].value;
    else if (saveType == 2 && inTable(eepromSizeChoices, index))
        saveSize = eepromSizeChoices[index].value;
}

void SettingWSC::setRamType(int index)
{
    saveType = index;
    ramSizeBox->clear();
    if (index == 0) {
        ramSizeBox->addItem(QCoreApplication::translate("SettingWSC", "NONE"));
        ramSizeBox->setCurrentIndex(0);
        saveSize = 0;
    } else if (index == 1) {
        fill(ramSizeBox, sramSizeChoices);
        ramSizeBox->setCurrentIndex(0);
        saveSize = sramSizeChoices[0].value;
    } else {
        fill(ramSizeBox, eepromSizeChoices);
        ramSizeBox->setCurrentIndex(0);
        saveSize = eepromSizeChoices[0].value;
    }
}

void SettingWSC::setFlaType(int index)
{
    if (inTable(burnTypeChoices, index))
        flaType = burnTypeChoices[index].value;
}

PanelChoices SettingWSC::choices() const
{
    return PanelChoices{romSize, saveType, saveSize, flaType, verifyBox->isChecked()};
}

int SettingWSC::getRomSize() { return romSize; }
int SettingWSC::getRamSize() { return saveSize; }
int SettingWSC::getRamType() { return saveType; }
int SettingWSC::getFlaType() { return flaType; }
bool SettingWSC::getCheckType() { return verifyBox->isChecked(); }

void SettingWSC::setRomSizeBytes(int32_t bytes)
{
    if (const ChoiceEntry* entry = findValue(romSizeChoices, bytes)) {
        romSize = entry->value;
        romSizeBox->setCurrentIndex(entry->index);
    }
}

void SettingWSC::setRamSizeBytes(int32_t bytes)
{
    const ChoiceEntry* entry = nullptr;
    if (saveType == 1)
        entry = findValue(sramSizeChoices, bytes);
    else if (saveType == 2)
        entry = findValue(eepromSizeChoices, bytes);
    if (entry) {
        saveSize = entry->value;
        ramSizeBox->setCurrentIndex(entry->index);
    }
}

void SettingWSC::showHeader(int32_t romSizeBytes, int32_t saveTypeCode, int32_t saveSizeBytes)
{
    setRomSizeBytes(romSizeBytes);
    setRamType(saveTypeCode);
    ramTypeBox->setCurrentIndex(saveTypeCode);
    setRamSizeBytes(saveSizeBytes);
}

} // namespace korvo
