#include "ui/TabParts.h"

#include "ui/Console.h"
#include "ui/SettingWSC.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

// The icon lives in a static library; naming its resource keeps the linker
// from dropping it.
static void initUiResources()
{
    Q_INIT_RESOURCE(images);
}

namespace korvo {

namespace {

// The Update button's icon, read by Qt's built-in PNG reader alone: with
// format detection on (QIcon or QPixmap from the file name, even with "PNG"
// given) every image format plugin (gif, ico, jpeg, ...) is loaded at
// start-up to be asked whether it knows the file.
QIcon updateIcon()
{
    QImageReader reader(QStringLiteral(":/src/images/update.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

// Texts are looked up under "TabWSC", the class name without the namespace
// that tr() would add: that is the context the catalogues use.
QString tabText(const char* text)
{
    return QCoreApplication::translate("TabWSC", text);
}

} // namespace

void TabParts::build(QWidget* tab)
{
    initUiResources();
    settings = new SettingWSC(tab);
    console = new Console(tab);
    progressBar = new QProgressBar(tab);

    cancelButton = new QPushButton(tabText(QT_TRANSLATE_NOOP("TabWSC", "Cancel")), tab);
    infoButton = new QPushButton(tabText(QT_TRANSLATE_NOOP("TabWSC", "Info")), tab);
    dumpButton = new QPushButton(tabText(QT_TRANSLATE_NOOP("TabWSC", "Dump")), tab);
    readRamButton = new QPushButton(tabText(QT_TRANSLATE_NOOP("TabWSC", "Read RAM")), tab);
    flashButton = new QPushButton(tabText(QT_TRANSLATE_NOOP("TabWSC", "FLASH")), tab);
    writeRamButton = new QPushButton(tabText(QT_TRANSLATE_NOOP("TabWSC", "Write RAM")), tab);
    updateButton = new QPushButton(updateIcon(), tabText(QT_TRANSLATE_NOOP("TabWSC", "Update")), tab);

    infoButton->setToolTip(tabText(QT_TRANSLATE_NOOP("TabWSC", "Show cartridge information!")));
    dumpButton->setToolTip(tabText(QT_TRANSLATE_NOOP("TabWSC", "Dump ROM from cartridge!")));
    readRamButton->setToolTip(tabText(QT_TRANSLATE_NOOP("TabWSC", "Read SRAM from cartridge!")));
    flashButton->setToolTip(tabText(QT_TRANSLATE_NOOP("TabWSC", "Flash ROM to a writeable cartridge!")));
    writeRamButton->setToolTip(tabText(QT_TRANSLATE_NOOP("TabWSC", "Write SRAM to cartridge!")));
    updateButton->setToolTip(tabText(QT_TRANSLATE_NOOP("TabWSC", "Update Firmwaree!")));

    buttonLayout = new QVBoxLayout;
    topLayout = new QHBoxLayout;
    consoleLayout = new QVBoxLayout;
    progressLayout = new QHBoxLayout;
    mainLayout = new QVBoxLayout;
    for (QPushButton* button : {infoButton, dumpButton, readRamButton, flashButton, writeRamButton, updateButton})
        buttonLayout->addWidget(button);
    topLayout->addWidget(settings);
    topLayout->addLayout(buttonLayout);
    consoleLayout->addWidget(console);
    progressLayout->addWidget(progressBar);
    progressLayout->addWidget(cancelButton);
    mainLayout->addLayout(topLayout);
    mainLayout->addLayout(consoleLayout);
    mainLayout->addLayout(progressLayout);
    tab->setLayout(mainLayout);

    deviceLabel = new QLabel(tab);
    deviceLabel->setWordWrap(true);
    deviceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    deviceLabel->hide();  // until volumes are watched
    consoleLayout->insertWidget(0, deviceLabel);  // above the log
    rateLabel = new QLabel(tab);
    rateLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mainLayout->addWidget(rateLabel);  // under the bar

    // The names the user's tools (and the tests) find them by: the texts
    // change with the language.
    const std::pair<QObject*, const char*> names[] = {{cancelButton, "cancelButton"}, {infoButton, "infoButton"},
        {dumpButton, "dumpButton"}, {readRamButton, "readRamButton"}, {flashButton, "flashButton"},
        {writeRamButton, "writeRamButton"}, {updateButton, "updateButton"}, {deviceLabel, "deviceLabel"},
        {rateLabel, "rateLabel"}, {buttonLayout, "buttonLayout"}, {topLayout, "topLayout"},
        {consoleLayout, "consoleLayout"}, {progressLayout, "progressLayout"}, {mainLayout, "mainLayout"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));

    progressBar->setMinimum(0);
    progressBar->setMaximum(1);
    progressBar->setValue(0);
}

void TabParts::setButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {infoButton, dumpButton, readRamButton, flashButton, writeRamButton, updateButton})
        button->setEnabled(enabled);
    cancelButton->setEnabled(!enabled);
    // The panel is read when a run starts: changing it during the run would
    // show choices the run does not use.
    settings->setEnabled(enabled);
}

} // namespace korvo
