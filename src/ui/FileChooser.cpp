#include "ui/FileChooser.h"

#include "ui/YesNoQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace korvo {

namespace {

const QRegularExpression& suffixPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    return pattern;
}

// Every suffix the offered filters name ("wsc", "ws"), in their order.
QStringList offeredSuffixes(const QString& filters)
{
    QStringList suffixes;
    QRegularExpressionMatchIterator it = suffixPattern().globalMatch(filters);
    while (it.hasNext()) {
        const QString suffix = it.next().captured(1);
        if (!suffixes.contains(suffix, Qt::CaseInsensitive))
            suffixes << suffix;
    }
    return suffixes;
}

bool endsInSuffix(const QString& name, const QString& suffix)
{
    return name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive) && name.size() > suffix.size() + 1;
}

// Whether the dialog QFileDialog shows is Windows' own, which adds the chosen
// filter's suffix to a name that ends in another one.
bool windowsOwnDialog(const QFileDialog& dialog)
{
#ifdef Q_OS_WIN
    return !dialog.testOption(QFileDialog::DontUseNativeDialog)
        && QGuiApplication::platformName() == QLatin1String("windows");
#else
    Q_UNUSED(dialog);
    return false;
#endif
}

} // namespace

QString defaultSuffix(const QString& filter)
{
    const QRegularExpressionMatch match = suffixPattern().match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString savedFileName(const QString& returned, const QString& filters, const QString& selectedFilter,
                      bool dialogAppendsSuffix)
{
    if (returned.isEmpty())
        return returned;
    const QStringList suffixes = offeredSuffixes(filters);
    const QString added = defaultSuffix(selectedFilter);
    const int slash = int(returned.lastIndexOf(QLatin1Char('/')));
    const QString name = returned.mid(slash + 1);
    if (dialogAppendsSuffix && !added.isEmpty() && endsInSuffix(name, added)) {
        const QString typed = returned.left(returned.size() - added.size() - 1);
        const QString typedName = typed.mid(slash + 1);
        for (const QString& suffix : suffixes) {
            if (suffix.compare(added, Qt::CaseInsensitive) != 0 && endsInSuffix(typedName, suffix))
                return typed;
        }
    }
    for (const QString& suffix : suffixes) {
        if (endsInSuffix(name, suffix))
            return returned;
    }
    if (added.isEmpty())
        return returned;
    return returned + QLatin1Char('.') + added;
}

DialogFileChooser::DialogFileChooser(std::unique_ptr<YesNoQuestion> question)
    : m_question(question ? std::move(question) : std::make_unique<MessageBoxQuestion>())
{
}

DialogFileChooser::~DialogFileChooser() = default;

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter, const QString& selectedFilter)
{
    QString startFilter = selectedFilter;
    QString startName;
    for (;;) {
        QFileDialog dialog(parent, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!startFilter.isEmpty())
            dialog.selectNameFilter(startFilter);
        if (!startName.isEmpty())
            dialog.selectFile(startName);
        // The dialog adds the chosen filter's suffix to a name typed without
        // one, and asks about the file of that name; another filter chosen in
        // it brings its own suffix.
        dialog.setDefaultSuffix(defaultSuffix(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& chosen) { dialog.setDefaultSuffix(defaultSuffix(chosen)); });
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QString returned = dialog.selectedFiles().value(0);
        const QString chosenFilter = dialog.selectedNameFilter();
        const QString saved = savedFileName(returned, filter, chosenFilter, windowsOwnDialog(dialog));
        // The dialog asked before replacing the file it returned, not this one.
        if (saved == returned || !QFileInfo::exists(saved))
            return saved;
        const QString text = QCoreApplication::translate("FileChooser", "%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(saved));
        if (m_question->ask(parent, caption, text))
            return saved;
        startFilter = chosenFilter;
        startName = saved;
    }
}

QString DialogFileChooser::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter, const QStringList& places)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The places are this dialog's only: the dialog keeps its side bar in
    // the toolkit's settings when it goes, so they are taken out again
    // before that, or every dialog of every later run would list them (and
    // folders long gone).
    QList<QUrl> sidebar = dialog.sidebarUrls();
    QList<QUrl> added;
    for (const QString& place : places) {
        const QUrl url = QUrl::fromLocalFile(place);
        if (!place.isEmpty() && !sidebar.contains(url)) {
            sidebar << url;
            added << url;
        }
    }
    dialog.setSidebarUrls(sidebar);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QList<QUrl> kept = dialog.sidebarUrls();
    for (const QUrl& url : added)
        kept.removeAll(url);
    dialog.setSidebarUrls(kept);
    if (!accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace korvo
