#pragma once

#include <QByteArray>
#include <QString>

namespace korvo {

// File names are bytes on Linux, and the program holds them as text: a name
// from the command line, the environment or a file dialog is used only when
// the text stands for exactly those bytes. Otherwise a name that is not valid
// UTF-8 would turn into another name (its bad bytes into U+FFFD), which may
// be another file.

// Whether `raw` (an argument, a variable's value) is the same bytes once
// decoded as the program decodes names and encoded again. Always true on
// Windows, whose names come as wide text.
bool survivesDecoding(const QByteArray& raw);

// `raw` for a message: valid UTF-8 as it is, every other byte as \xHH.
QString shownBytes(const QByteArray& raw);

// A name handed over as text (a file dialog's answer) that may stand for
// bytes that did not decode: it holds U+FFFD, which the toolkit puts where
// such bytes were, so the name it gives may not be the file that was chosen.
bool mayHideUndecodedBytes(const QString& name);

} // namespace korvo
