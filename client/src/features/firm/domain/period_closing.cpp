/*
 * Maps each closing stage to its stored name, its label in three languages and its colour, and
 * builds the identifier of a closing record. The name is the form PeriodClosingCodec writes and
 * reads; the label and colour are for display only.
 */
#include "features/firm/domain/period_closing.h"

#include "platform/l10n/inline_text.h"

namespace vt {

// Changing one of these texts makes rows already stored under the old name unreadable, because the
// codec refuses unknown stages.
QString toName(ClosingStage stage) {
  switch (stage) {
    case ClosingStage::processing: return QStringLiteral("processing");
    case ClosingStage::review: return QStringLiteral("review");
    case ClosingStage::ready: return QStringLiteral("ready");
    case ClosingStage::submitted: return QStringLiteral("submitted");
  }
  return {};
}

// Searches by way of toName, so the two directions cannot drift apart. The match is exact and
// case-sensitive, and a new stage is found only if it is also in kClosingStages.
std::optional<ClosingStage> closingStageFromName(const QString& name) {
  for (ClosingStage stage : kClosingStages)
    if (toName(stage) == name) return stage;
  return std::nullopt;
}

QString stageLabel(const AppL10n& l10n, ClosingStage stage) {
  switch (stage) {
    case ClosingStage::processing: return tr3(l10n, QStringLiteral("To process"), QStringLiteral("Për procesim"), QStringLiteral("Za obradu"));
    case ClosingStage::review: return tr3(l10n, QStringLiteral("In review"), QStringLiteral("Në rishikim"), QStringLiteral("U pregledu"));
    case ClosingStage::ready: return tr3(l10n, QStringLiteral("Ready to file"), QStringLiteral("Gati për deklarim"), QStringLiteral("Spremno za prijavu"));
    case ClosingStage::submitted: return tr3(l10n, QStringLiteral("Submitted"), QStringLiteral("Dorëzuar"), QStringLiteral("Predato"));
  }
  return {};
}

QColor stageColor(ClosingStage stage) {
  switch (stage) {
    case ClosingStage::processing: return QColor(0xE0, 0x7B, 0x39);
    case ClosingStage::review: return QColor(0x3B, 0x6F, 0xE0);
    case ClosingStage::ready: return QColor(0x2F, 0x8F, 0x5B);
    case ClosingStage::submitted: return QColor(0x8A, 0x8F, 0x98);
  }
  return {};
}

// The same company and period give the same identifier each time: "c1" and "2025-03" make
// "c1:2025-03".
QString PeriodClosing::idFor(const QString& companyId, const QString& period) {
  return companyId + QLatin1Char(':') + period;
}

}  // namespace vt
