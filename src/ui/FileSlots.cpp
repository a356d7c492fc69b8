#include "ui/FileSlots.h"

#include "platform/NameBytes.h"
#include "ui/FileChooser.h"
#include "ui/YesNoQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korvo {

namespace {

// The workers hand 32-bit sizes on; a file this large cannot be described to them.
constexpr qint64 kLargestFile = 0x7FFFFFFF;

} // namespace

FileSlots::FileSlots(std::function<void(const QString&)> log)
    : m_log(std::move(log)), m_chooser(std::make_unique<DialogFileChooser>())
{
}

FileSlots::~FileSlots() = default;

void FileSlots::setChooser(std::unique_ptr<FileChooser> chooser)
{
    m_chooser = std::move(chooser);
}

QString FileSlots::startFolder() const
{
    return m_lastFolder.isEmpty() ? QStringLiteral(".") : m_lastFolder;
}

QString FileSlots::askSave(QWidget* parent, const QString& caption, const QString& filter, const QString& selectedFilter)
{
    return accepted(m_chooser->saveFileName(parent, caption, startFolder(), filter, selectedFilter));
}

QString FileSlots::askRomSave(QWidget* parent, const QString& caption, bool colour)
{
    const QString colourFilter = QCoreApplication::translate("TabWSC", "WonderSwan Color ROM (*.wsc)");
    const QString monoFilter = QCoreApplication::translate("TabWSC", "WonderSwan ROM (*.ws)");
    const QString filters = QStringList{colourFilter, monoFilter, QCoreApplication::translate("TabWSC", "All files (*)")}
                                .join(QStringLiteral(";;"));
    return askSave(parent, caption, filters, colour ? colourFilter : monoFilter);
}

QString FileSlots::askOpen(QWidget* parent, const QString& caption, const QString& filter, CopyKind copies)
{
    // The folders of the program's copies, this kind's first: restoring a
    // cartridge is opening one of them. None without a data folder.
    const CopyKind other = copies == CopyKind::Save ? CopyKind::Flash : CopyKind::Save;
    QStringList places;
    for (const CopyKind kind : {copies, other}) {
        const QString folder = keptCopiesFolder(kind);
        if (!folder.isEmpty())
            places << folder;
    }
    return accepted(m_chooser->openFileName(parent, caption, startFolder(), filter, places));
}

// A dialog gives names as text: where a name's bytes were not valid UTF-8 it
// shows U+FFFD, and the name it hands back is then another file's (or
// none's).
QString FileSlots::accepted(const QString& path)
{
    if (mayHideUndecodedBytes(path)) {
        m_log(QCoreApplication::translate("TabWSC", "The name %1 holds a character that stands for bytes that are not "
                                                    "valid UTF-8, so it may name another file. Nothing was done; "
                                                    "rename the file or its folder and choose it again.")
                  .arg(QDir::toNativeSeparators(path)));
        return QString();
    }
    if (!path.isEmpty())
        m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

bool FileSlots::fileSizeFor(const QString& path, int32_t& size)
{
    const qint64 bytes = QFileInfo(path).size();
    if (bytes > kLargestFile) {
        m_log(QCoreApplication::translate("TabWSC", "The file is 2 GB or larger and cannot be written to the cartridge: ")
              + path);
        return false;
    }
    size = static_cast<int32_t>(bytes);
    return true;
}

} // namespace korvo
