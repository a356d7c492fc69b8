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

} // namespace korvo
