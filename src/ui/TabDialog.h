#pragma once

#include "workers/DeviceAccess.h"

#include <QDialog>
#include <functional>

class QTabWidget;

namespace korvo {

// The program's only window: the cartridge tab and the About tab.
class TabDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabDialog(DeviceAccess access, QWidget* parent = nullptr);

    // The window title for a build date in __DATE__ form ("Oct  4 2020");
    // only the prefix is translated.
    static QString titleFor(const QString& buildDate);

    // Asked before the window closes while a cartridge operation runs; true
    // lets it close (the operation is cancelled and waited for). The default
    // asks the user.
    void setConfirmClose(std::function<bool()> confirm);

    QTabWidget* tabWidget;

public slots:
    // Escape and the close box both come here.
    void reject() override;

private:
    std::function<bool()> m_confirmClose;
};

} // namespace korvo
