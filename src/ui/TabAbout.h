#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvo {

// The About page: what the program and the device are for; the version, build
// date and licence; the device seen last; where the README and manual pages are.
class TabAbout : public QWidget {
    Q_OBJECT
public:
    explicit TabAbout(QWidget* parent = nullptr);

    QVBoxLayout* mainLayout;
    QGroupBox* aboutGroup;
    QVBoxLayout* groupLayout;
    QLabel* headingLabel;
    QLabel* descriptionLabel;

    // The second group: this copy of the program and where to read more.
    QGroupBox* detailsGroup;
    QVBoxLayout* detailsLayout;
    QLabel* versionLabel;   // version (QCoreApplication::applicationVersion) and build date
    QLabel* licenceLabel;
    QLabel* deviceLabel;    // the device seen last in this run, or that none was
    QLabel* helpLabel;      // the README and the manual pages
    QLabel* copiesLabel;    // where the copies kept before writes are
    QPushButton* openSaveCopiesButton;
    QPushButton* openFlashCopiesButton;

    // Opens a folder in the desktop's file manager (QDesktopServices by
    // default; tests look at what would be opened).
    std::function<bool(const QUrl&)> openUrl;

    // The version line for a version and a build date in __DATE__ form.
    static QString versionText(const QString& version, const QString& buildDate);

public slots:
    // The device volume at `root` was seen running `firmware` (its identity record).
    void setDeviceSeen(const QString& root, const QString& firmware);
    // Where the README lies (a path; empty: not known) and how to open the
    // manual pages (commands such as "man korvo").
    void setHelpPlaces(const QString& readme, const QString& manuals);
};

} // namespace korvo
