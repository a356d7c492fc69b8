/*
 * Builds the About page once, in the constructor, and lets two slots replace the device and help
 * lines afterwards. Whether a folder for kept copies exists is settled during construction and
 * decides both the text about copies and the state of the two buttons. A click looks its folder up
 * again, creates it if needed and passes it to the replaceable openUrl.
 */
#include "ui/TabAbout.h"

#include "operations/KeptCopies.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvo {

// Texts are looked up under "TabAbout", the class name without the namespace
// that tr() would add: that is the context the catalogues use.

namespace {

QLabel* detailLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // By default QLabel guesses the format from the text, so a path containing something like <b>
    // could be shown as markup with those characters gone.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Paths and commands are there to be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TabAbout::TabAbout(QWidget* parent)
    : QWidget(parent)
{
    mainLayout = new QVBoxLayout(this);
    aboutGroup = new QGroupBox(QCoreApplication::translate("TabAbout", "Korvo Cartridge Driver/Dumper"), this);
    groupLayout = new QVBoxLayout(aboutGroup);
    headingLabel = new QLabel(QCoreApplication::translate("TabAbout", "Wonderswan Cartridge Dumper"), aboutGroup);
    // Line 4 ends with a blank and line 5 starts with two: the catalogues key on this exact text.
    descriptionLabel = new QLabel(QCoreApplication::translate("TabAbout", "This program and device, called set, enables to:\n"
                                     "- make game backups from owned cartridges and play them on PC,\n"
                                     "- transfer game saves between cartridge and PC,\n"
                                     "- test written by yourself games directly on console \n"
                                     "  (rewritable cartridge required).\n"),
                                  aboutGroup);
    groupLayout->addWidget(headingLabel);
    groupLayout->addWidget(descriptionLabel);
    mainLayout->addWidget(aboutGroup);

    detailsGroup = new QGroupBox(QCoreApplication::translate("TabAbout", "This program"), this);
    detailsLayout = new QVBoxLayout(detailsGroup);
    versionLabel = detailLabel(detailsGroup);
    // __DATE__ is fixed when this source file is compiled, so it dates that compilation. The
    // version is read once, so it has to be set on the application before the page is made.
    versionLabel->setText(versionText(QCoreApplication::applicationVersion(), QStringLiteral(__DATE__)));
    licenceLabel = detailLabel(detailsGroup);
    licenceLabel->setText(QCoreApplication::translate(
        "TabAbout", "Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later). "
                    "This program comes with no warranty."));
    deviceLabel = detailLabel(detailsGroup);
    deviceLabel->setText(QCoreApplication::translate("TabAbout", "No device seen yet: press Info to look for it."));
    helpLabel = detailLabel(detailsGroup);
    setHelpPlaces(QString(), QStringLiteral("man korvo, man korvo-cli, man korvo-devsim"));
    copiesLabel = detailLabel(detailsGroup);
    // An empty path means that no folder could be named. This one answer, taken for the saves,
    // serves both buttons.
    const bool haveCopies = !keptCopiesFolder(CopyKind::Save).isEmpty();
    // Both paths go into a single arg call, which fills the places in one pass. With chained
    // calls, a first path containing "%2" would have that part replaced by the second path.
    copiesLabel->setText(
        haveCopies ? QCoreApplication::translate("TabAbout", "Before it writes over a cartridge, the program keeps a "
                                                             "copy of what was there, and never deletes it: saves "
                                                             "in %1, flash cartridge content in %2.")
                         .arg(QDir::toNativeSeparators(keptCopiesFolder(CopyKind::Save)),
                              QDir::toNativeSeparators(keptCopiesFolder(CopyKind::Flash)))
                   : QCoreApplication::translate("TabAbout", "There is no folder for the copies the program keeps "
                                                             "before it writes over a cartridge: neither %1 nor HOME "
                                                             "names one (an absolute path). Write RAM and FLASH refuse "
                                                             "to run until one is set.")
                         .arg(QLatin1String(userDataFolder().variable)));
    // The order in this list is the order of the lines on the page.
    for (QLabel* label : {versionLabel, licenceLabel, deviceLabel, helpLabel, copiesLabel})
        detailsLayout->addWidget(label);
    openSaveCopiesButton = new QPushButton(QCoreApplication::translate("TabAbout", "Open the saves' copies"), detailsGroup);
    openFlashCopiesButton =
        new QPushButton(QCoreApplication::translate("TabAbout", "Open the flash cartridges' copies"), detailsGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openSaveCopiesButton);
    buttons->addWidget(openFlashCopiesButton);
    buttons->addStretch(1);
    detailsLayout->addLayout(buttons);
    // Without a folder a click would have only an empty path to create and open, so the buttons
    // stay disabled.
    openSaveCopiesButton->setEnabled(haveCopies);
    openFlashCopiesButton->setEnabled(haveCopies);
    // The buttons reach this member through the captured page at the moment of the click, so a
    // function assigned later takes effect for both.
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // The folder is made when it is not there yet, so the file manager has
    // something to show.
    const auto openFolder = [this](CopyKind kind) {
        const QString folder = keptCopiesFolder(kind);
        QDir().mkpath(folder);
        // fromLocalFile takes the text as a path; parsed as a URL, a folder name with "#" in it
        // would be cut at that character.
        openUrl(QUrl::fromLocalFile(folder));
    };
    // openFolder is captured by copy because the local variable is gone by the time a click
    // arrives.
    connect(openSaveCopiesButton, &QPushButton::clicked, this, [openFolder] { openFolder(CopyKind::Save); });
    connect(openFlashCopiesButton, &QPushButton::clicked, this, [openFolder] { openFolder(CopyKind::Flash); });
    mainLayout->addWidget(detailsGroup);
    mainLayout->addStretch(1);
}

// For "1.2" and "Oct  4 2020" the untranslated result is "Version 1.2, built Oct  4 2020"; the
// compiler pads a one-digit day with a blank.
QString TabAbout::versionText(const QString& version, const QString& buildDate)
{
    // The date stays as the compiler gives it, as in the window title.
    return QCoreApplication::translate("TabAbout", "Version %1, built %2").arg(version, buildDate);
}

// Each call replaces the whole line, so only the latest device is shown.
void TabAbout::setDeviceSeen(const QString& root, const QString& firmware)
{
    deviceLabel->setText(QCoreApplication::translate("TabAbout", "Device last seen: %1, running %2").arg(root, firmware));
}

// The text is built anew from both arguments, so an empty `readme` also removes a README line set
// by an earlier call. With "/doc/README" and "man korvo" the label shows two lines; with an empty
// path it shows only "Manual pages: man korvo".
void TabAbout::setHelpPlaces(const QString& readme, const QString& manuals)
{
    QString text;
    if (!readme.isEmpty())
        text = QCoreApplication::translate("TabAbout", "README: %1").arg(readme) + QLatin1Char('\n');
    // arg works on the new piece before it is appended, so a "%1" inside the README path is left
    // alone.
    text += QCoreApplication::translate("TabAbout", "Manual pages: %1").arg(manuals);
    helpLabel->setText(text);
}

} // namespace korvo
