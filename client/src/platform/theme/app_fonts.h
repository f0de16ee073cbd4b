#pragma once

#include <QFont>
#include <QString>

namespace vt {

// The interface typeface and the figure typeface. Both come from the system's
// font packages or from the "fonts" folder beside the program; when neither
// has them, text falls back to the system's sans-serif and monospace faces.
inline const QString kInterFamily = QStringLiteral("Inter");
inline const QString kMonoFamily = QStringLiteral("JetBrains Mono");

// Registers the font files beside the program (once; later calls do nothing).
void loadAppFonts();

// A font of the interface typeface. Sizes and letter spacing are logical
// pixels; weight is on the 100 to 900 scale.
QFont interFont(qreal pixelSize, int weight = 400, qreal letterSpacing = 0);
QFont monoFont(qreal pixelSize, int weight = 400);

}  // namespace vt
