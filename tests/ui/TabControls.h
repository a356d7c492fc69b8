#pragma once

#include "ui/Console.h"
#include "ui/SettingWSC.h"

#include <QLabel>
#include <QLayout>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

namespace korvotest {

// The one child of `tab` of type T (named `name`, when given); a test that
// cannot find it stops here, naming what it looked for.
template <class T>
T* tabChild(const QWidget& tab, const char* name = "")
{
    const QList<T*> found = tab.findChildren<T*>(QLatin1String(name));
    if (found.size() != 1)
        qFatal("the cartridge tab has %d children of the kind looked for, named \"%s\"; one was expected",
               int(found.size()), name);
    return found.first();
}

// The cartridge tab's controls, found as a user's tools find them: the
// panel, the log and the bar by their kind, the buttons, the two lines and
// the layouts by their object names (their texts change with the language).
struct TabControls {
    explicit TabControls(const QWidget& tab)
        : settings(tabChild<korvo::SettingWSC>(tab))
        , console(tabChild<korvo::Console>(tab))
        , progressBar(tabChild<QProgressBar>(tab))
        , cancelButton(tabChild<QPushButton>(tab, "cancelButton"))
        , infoButton(tabChild<QPushButton>(tab, "infoButton"))
        , dumpButton(tabChild<QPushButton>(tab, "dumpButton"))
        , readRamButton(tabChild<QPushButton>(tab, "readRamButton"))
        , flashButton(tabChild<QPushButton>(tab, "flashButton"))
        , writeRamButton(tabChild<QPushButton>(tab, "writeRamButton"))
        , updateButton(tabChild<QPushButton>(tab, "updateButton"))
        , deviceLabel(tabChild<QLabel>(tab, "deviceLabel"))
        , rateLabel(tabChild<QLabel>(tab, "rateLabel"))
    {
    }

    // The six operation buttons, in the order they are laid out.
    QList<QPushButton*> operationButtons() const
    {
        return {infoButton, dumpButton, readRamButton, flashButton, writeRamButton, updateButton};
    }

    korvo::SettingWSC* settings;
    korvo::Console* console;
    QProgressBar* progressBar;
    QPushButton* cancelButton;
    QPushButton* infoButton;
    QPushButton* dumpButton;
    QPushButton* readRamButton;
    QPushButton* flashButton;
    QPushButton* writeRamButton;
    QPushButton* updateButton;
    QLabel* deviceLabel;  // the device line, above the log
    QLabel* rateLabel;    // the line under the bar
};

} // namespace korvotest
