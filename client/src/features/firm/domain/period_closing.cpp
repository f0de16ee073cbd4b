#include "features/firm/domain/period_closing.h"

namespace vt {

QString toName(ClosingStage stage) {
  switch (stage) {
    case ClosingStage::processing: return QStringLiteral("processing");
    case ClosingStage::review: return QStringLiteral("review");
    case ClosingStage::ready: return QStringLiteral("ready");
    case ClosingStage::submitted: return QStringLiteral("submitted");
  }
  return {};
}

std::optional<ClosingStage> closingStageFromName(const QString& name) {
  for (ClosingStage stage : {ClosingStage::processing, ClosingStage::review, ClosingStage::ready,
                             ClosingStage::submitted})
    if (toName(stage) == name) return stage;
  return std::nullopt;
}

}  // namespace vt
