/*
 * Registers the font files beside the program and builds the interface and figure fonts, which
 * name their families in order of preference so that a generic face stands in for an absent one.
 */
#include "platform/theme/app_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace vt {
namespace {

// Takes logical pixels and sets points: 13.5 pixels become 13.5 * 72 / 96 = 10.125 points.
QFont fontOf(const QStringList& families, QFont::StyleHint hint, qreal pixelSize, int weight) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  // Point sizes keep fractional pixel sizes (13.5); a logical inch is 96
  // pixels and 72 points.
  font.setPointSizeF(pixelSize * 72.0 / 96.0);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

void loadAppFonts() {
  // The static's initialiser runs on the first call only; a folder that does not exist lists no
  // files.
  static const bool loaded = [] {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
      QFontDatabase::addApplicationFont(folder.filePath(name));  // -1 (unreadable) leaves the system's fonts
    }
    return true;
  }();
  (void)loaded;
}

QFont interFont(qreal pixelSize, int weight, qreal letterSpacing) {
  QFont font = fontOf({kInterFamily, QStringLiteral("sans-serif")}, QFont::SansSerif, pixelSize, weight);
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

QFont monoFont(qreal pixelSize, int weight) {
  return fontOf({kMonoFamily, QStringLiteral("monospace")}, QFont::Monospace, pixelSize, weight);
}

}  // namespace vt
