#include "platform/data/supabase_watch.h"

#include <QDateTime>

namespace vt {

QString watchChannelName(const QStringList& tables) {
  static qint64 lastStamp = 0;
  const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  lastStamp = std::max(now, lastStamp + 1);
  return QStringLiteral("watch:") + tables.join(QLatin1Char(',')) + QLatin1Char(':') + QString::number(lastStamp);
}

}  // namespace vt
