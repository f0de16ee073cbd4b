#pragma once

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

#include "platform/state/provider.h"

namespace vt {

// The local day the demonstration data is built from: today, read when a
// local repository is created. None starts every local table empty.
extern const Provider<std::optional<QDate>> demoDayProvider;

// The starting rows of a local repository: `build` for the demonstration day,
// or none when there is no such day.
template <class T>
std::function<QList<T>(Ref&)> demoRows(QList<T> (*build)(const QDate&)) {
  return [build](Ref& ref) -> QList<T> {
    const std::optional<QDate> day = ref.watch(demoDayProvider);
    return day ? build(*day) : QList<T>{};
  };
}

// The same for a list that does not depend on the day.
template <class T>
std::function<QList<T>(Ref&)> demoRows(const QList<T>& (*fixed)()) {
  return [fixed](Ref& ref) -> QList<T> { return ref.watch(demoDayProvider) ? fixed() : QList<T>{}; };
}

}  // namespace vt
