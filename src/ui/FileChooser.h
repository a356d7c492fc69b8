#pragma once

#include <QString>

class QWidget;

namespace korvo {

// Where the cartridge tab gets its file names. The default asks with the
// toolkit's standard dialogs; interface tests answer in its place.
// An empty result means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
};

// QFileDialog's static functions: native dialog where there is one, the save
// dialog asks before replacing a file, the open dialog wants an existing file.
class DialogFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
};

} // namespace korvo
