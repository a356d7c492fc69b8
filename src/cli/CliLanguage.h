#pragma once

#include <QString>

class QTranslator;

namespace korvo::cli {

// The catalogue korvo-cli shows its texts through: the English one (the
// program's texts with their spelling and grammar mended), or the one
// KORVO_LANG names: en, chs, jpn, or source for none at all (the texts as the
// code holds them, for scripts written against them). Any other value is
// English. The locale plays no part: the command's own texts are English only.
// Looked for, in this order, where an installed korvo-cli (PREFIX/bin) finds
// the program's catalogues (PREFIX/share/korvo/translations), in a build
// tree's translations folder (build/translations for build/src/cli), in a
// translations folder beside it and beside it (the Windows folder). Empty
// when there is none to load.
QString cliCatalogue(const QString& appDir, const QString& korvoLang);

// Loads and installs cliCatalogue() for this program; false when none was.
bool installCliCatalogue(QTranslator& translator);

} // namespace korvo::cli
