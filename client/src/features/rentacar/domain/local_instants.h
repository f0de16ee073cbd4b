#pragma once

#include <QDateTime>
#include <QHash>
#include <QtGlobal>

namespace vt {

// The instants of many local times, for one computation: each local day's
// offset from UTC is asked of the system once, not once per time (a local
// time's instant otherwise takes a look at the time-zone rules each time).
// A day whose offset changes within it (a clock change) leaves its times to
// the system, as do times that are not local.
class LocalInstants {
 public:
  qint64 msecsSinceEpoch(const QDateTime& time);

 private:
  // Seconds east of UTC by Julian day; absent: not asked yet; kMixed: the
  // offset changes within that day.
  QHash<qint64, int> offsets_;
};

}  // namespace vt
