#pragma once

#include "cart/TransferSizes.h"

#include <QGroupBox>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace korvo {

// The panel's choices at one moment: what the tab copies into a worker when
// an operation starts.
struct PanelChoices {
    int32_t romSize = 0;            // bytes
    SaveType saveType = SaveType::None;
    int32_t saveSize = 0;           // bytes; 0 exactly when saveType is None
    BurnType flaType = BurnType::Stable;
    bool verifyAfterWrite = false;  // the verify box is checked
    bool romSizeFromHeader = false; // Info has put the header's ROM size in the panel
    bool eraseChanged = false;      // flash: erase and program only the banks that differ
};

// The settings panel of the cartridge tab: what the cartridge holds (ROM size,
// save type and size) and how to write it (burn type, verify). Each choice is
// kept as bytes or a code, ready to be copied into a worker when an operation
// starts. The lists report only the user's own choices (activated), so the
// slots and the byte-size setters store their values themselves.
class SettingWSC : public QGroupBox {
    Q_OBJECT
public:
    explicit SettingWSC(QWidget* parent = nullptr);

    // Every choice at once, read when an operation starts.
    PanelChoices choices() const;

    // Select by size in bytes (used by the information report); no slot runs
    // and nothing changes when no entry has that size.
    void setRomSizeBytes(int32_t bytes);
    void setRamSizeBytes(int32_t bytes);
    // What the information report does with a header: ROM size, then save
    // type (the list shows it too), then save size.
    void showHeader(int32_t romSizeBytes, SaveType saveType, int32_t saveSizeBytes);

    // The lists and the check box, which the user works.
    QComboBox* romSizeBox;
    QComboBox* ramTypeBox;
    QComboBox* ramSizeBox;
    QComboBox* burnTypeBox;
    QComboBox* eraseModeBox;  // flash: the whole chip (0) or only what changes (1)
    QCheckBox* verifyBox;

public slots:
    void setRomSize(int index);
    void setRamSize(int index);
    void setRamType(int index);
    void setFlaType(int index);
    int getRomSize();
    int getRamSize();
    int getRamType();
    int getFlaType();
    bool getCheckType();

private:
    QLabel* romSizeLabel;
    QLabel* ramTypeLabel;
    QLabel* ramSizeLabel;
    QLabel* burnTypeLabel;
    QLabel* eraseModeLabel;
    int32_t romSize = 0;
    int32_t saveType = 0;  // a SaveType code: 0 none, 1 SRAM, 2 EEPROM
    int32_t saveSize = 0;  // 0 exactly when saveType is 0
    int32_t flaType = 0;   // a BurnType code: 0 STABLE, 1 FAST
    bool romSizeFromHeader = false;
    QVBoxLayout* labelLayout;
    QVBoxLayout* boxLayout;
    QVBoxLayout* checkLayout;
    QHBoxLayout* columnsLayout;
    QVBoxLayout* panelLayout;
};

} // namespace korvo
