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

// The suffix a name typed without one gets under `filter`: its first pattern's
// ("ws" for "WS/ZIR Rom (*.ws *.wsc)"), empty when it has none.
QString defaultSuffix(const QString& filter);

// The toolkit's standard dialogs: the save dialog asks before replacing a
// file and adds the chosen filter's suffix to a name typed without one; the
// open dialog wants an existing file.
class DialogFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
};

} // namespace korvo
