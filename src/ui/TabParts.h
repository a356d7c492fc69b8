#pragma once

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvo {

class Console;
class SettingWSC;

// The cartridge tab's widgets and their layout: the settings panel with the
// six operation buttons beside it, the device line above the log, the bar
// with Cancel, the line under the bar.
struct TabParts {
    SettingWSC* settings = nullptr;
    Console* console = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* infoButton = nullptr;
    QPushButton* dumpButton = nullptr;
    QPushButton* readRamButton = nullptr;
    QPushButton* flashButton = nullptr;
    QPushButton* writeRamButton = nullptr;
    QPushButton* updateButton = nullptr;
    // "Device: ZIR at ..., firmware ..." or what the look saw instead.
    QLabel* deviceLabel = nullptr;
    // Under the bar: rate and time left of the running phase, and once a run
    // has ended, what it did and how long it took.
    QLabel* rateLabel = nullptr;
    QVBoxLayout* buttonLayout = nullptr;
    QHBoxLayout* topLayout = nullptr;
    QVBoxLayout* consoleLayout = nullptr;
    QHBoxLayout* progressLayout = nullptr;
    QVBoxLayout* mainLayout = nullptr;

    // Makes the widgets as children of `tab` and lays them out in it.
    void build(QWidget* tab);
    // The six operation buttons and the panel to `enabled`, Cancel to the opposite.
    void setButtonsEnabled(bool enabled);
};

} // namespace korvo
