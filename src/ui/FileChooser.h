#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace korvo {

class YesNoQuestion;

// Where the cartridge tab gets its file names. The default asks with the
// toolkit's standard dialogs; interface tests answer in its place.
// An empty result means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // `filter` is one filter or several joined by ";;"; `selectedFilter`, one
    // of them, is the one the dialog shows first (empty: the first).
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                 const QString& selectedFilter) = 0;
    // `places`: folders the dialog offers in its side bar besides the usual
    // ones (the program's copies of what it wrote over).
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                 const QStringList& places) = 0;
};

// The suffix a name typed without one gets under `filter`: its first pattern's
// ("wsc" for "WonderSwan Color ROM (*.wsc)"), empty when it has none
// ("All files (*)").
QString defaultSuffix(const QString& filter);

// The name a save dialog's answer stands for. `returned` is the dialog's
// answer, `filters` all it offered (joined by ";;"), `selectedFilter` the one
// chosen in it. A name that ends in a suffix of any offered filter (in any
// case) is kept; one that ends in none gets the chosen filter's suffix, and
// under a filter without one ("All files (*)") stays as it is. Windows' own
// dialog adds the chosen filter's suffix to a name that ends in another one
// ("game.wsc" under "*.ws" comes back as "game.wsc.ws"): with
// `dialogAppendsSuffix` that added suffix is taken off again.
QString savedFileName(const QString& returned, const QString& filters, const QString& selectedFilter,
                      bool dialogAppendsSuffix);

// The toolkit's standard dialogs (the platform's own where there is one): the
// save dialog asks before replacing a file, and gives back the name
// savedFileName() makes of the answer; when that name is not the one the
// dialog asked about and the file exists, it asks before replacing it
// (`question`), and No opens the dialog again. The open dialog wants an
// existing file, and lists `places` after the side bar's usual folders (Qt's
// own dialog does; a platform's own dialog may keep its side bar as it is).
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(std::unique_ptr<YesNoQuestion> question = nullptr);
    ~DialogFileChooser() override;

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const QString& selectedFilter) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const QStringList& places) override;

private:
    std::unique_ptr<YesNoQuestion> m_question;
};

} // namespace korvo
