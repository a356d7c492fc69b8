#pragma once

#include <QTextEdit>

namespace korvo {

// The log view of the cartridge tab: read-only rich text on a blue ground in
// a fixed-pitch font. Lines go in through QTextEdit::append, one paragraph
// each, so a view left at the bottom keeps following new lines.
class Console : public QTextEdit {
public:
    explicit Console(QWidget* parent = nullptr);

    // The rule that closes every operation's output.
    void appendSeparator();
};

} // namespace korvo
