#pragma once

#include <QString>

class QTranslator;

namespace korvo {

// The catalogue to load from `dir`: rurevur_chs.qm when that file exists, else
// rurevur_jpn.qm when it exists, else empty. Presence alone decides; the
// system locale plays no part.
QString chooseCatalogue(const QString& dir);

// Loads the chosen catalogue of `dir` into `translator` and installs it in the
// application. A catalogue that exists but cannot be read still takes the
// place of the other one: the empty translator is installed and English shows.
// Returns whether a translator was installed.
bool installCatalogue(QTranslator& translator, const QString& dir);

// Qt's own catalogue for the language of our catalogue `ours` (a path that
// chooseCatalogue gave): qtbase_zh_CN for rurevur_chs, qtbase_ja for
// rurevur_jpn; empty for none.
QString qtCatalogueName(const QString& ours);

// Loads Qt's own catalogue for the language of our chosen catalogue of `dir`
// from `qtDir` (Qt's translations folder by default) into `translator` and
// installs it, so that standard dialogs and buttons (file dialogs, "Save",
// "Cancel") follow. Call before installCatalogue. False when there is no
// chosen catalogue or Qt's could not be loaded (those texts stay English).
bool installQtCatalogue(QTranslator& translator, const QString& dir, const QString& qtDir = QString());

} // namespace korvo
