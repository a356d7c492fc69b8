#pragma once

#include "cart/TransferSizes.h"
#include "operations/FlashWrite.h"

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
    BurnType burnType = BurnType::Stable;
    bool verifyAfterWrite = false;  // the verify box is checked
    bool romSizeFromHeader = false; // Info has put the header's ROM size in the panel
    FlashErase erase = FlashErase::Chip;
};

// The settings panel of the cartridge tab: what the cartridge holds (ROM size,
// save type and size) and how to write it (burn type, verify). Each choice is
// kept as bytes or a code, ready to be copied into a worker when an operation
// starts. The lists report only the user's own choices (activated), so the
// slots and the byte-size setters store their values themselves; a list's
// position becomes its entry's value (a size, or a code turned into its enum)
// only here.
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

private:
    void takeSaveType(SaveType type);

    QLabel* romSizeLabel;
    QLabel* ramTypeLabel;
    QLabel* ramSizeLabel;
    QLabel* burnTypeLabel;
    QLabel* eraseModeLabel;
    int32_t romSize = 0;
    SaveType saveType = SaveType::None;
    int32_t saveSize = 0;  // 0 exactly when saveType is None
    BurnType burnType = BurnType::Stable;
    bool romSizeFromHeader = false;
    QVBoxLayout* labelLayout;
    QVBoxLayout* boxLayout;
    QVBoxLayout* checkLayout;
    QHBoxLayout* columnsLayout;
    QVBoxLayout* panelLayout;
};

} // namespace korvo
