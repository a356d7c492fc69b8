#pragma once

#include "operations/KeptCopies.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace korvo {

class FileChooser;

// The tab's four file slots: the file questions through the chooser, every
// dialog opening in the folder of the file last chosen (any dialog), the
// working folder before the first; a name that may hide bytes that are not
// valid UTF-8 is refused with a log line, as if the dialog had been cancelled.
class FileSlots {
public:
    explicit FileSlots(std::function<void(const QString&)> log);
    ~FileSlots();

    void setChooser(std::unique_ptr<FileChooser> chooser);
    // Empty when the user cancelled or the name was refused.
    // `selectedFilter`: the one of `filter`'s (";;"-joined) shown first.
    QString askSave(QWidget* parent, const QString& caption, const QString& filter,
                    const QString& selectedFilter = QString());
    // Dump's save dialog: one filter per suffix, so the dialog adds the one
    // chosen; a Color cartridge's header (`colour`) shows .wsc first.
    QString askRomSave(QWidget* parent, const QString& caption, bool colour);
    // The open dialog offers the folders of the program's copies, those of
    // `copies` first.
    QString askOpen(QWidget* parent, const QString& caption, const QString& filter, CopyKind copies);
    // The size of a file the workers read as a 32-bit count; false (and a log
    // line naming the file) when the file is 2 GiB or larger.
    bool fileSizeFor(const QString& path, int32_t& size);

private:
    QString accepted(const QString& path);
    QString startFolder() const;

    std::function<void(const QString&)> m_log;
    std::unique_ptr<FileChooser> m_chooser;
    QString m_lastFolder;
};

} // namespace korvo
