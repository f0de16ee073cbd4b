#pragma once

#include <QList>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The stream's latest list (also after a later failure), or its first one
// once it arrives; fails when the stream fails before delivering any. A run
// that reads its lists this way never works from one that has not arrived.
template <class T>
Future<QList<T>> latestList(ProviderContainer& container, const StreamProvider<QList<T>>& stream) {
  if (const QList<T>* held = container.read(stream).valueOrNull()) co_return *held;
  Future<QList<T>> reading = container.readFuture(stream);
  co_return co_await reading;
}

}  // namespace vt
