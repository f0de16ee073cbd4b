#pragma once

#include <exception>
#include <memory>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

namespace vt {

// The stream's first value or error; the listening ends with it.
template <class T>
Future<T> firstValue(const Stream<T>& stream) {
  Completer<T> completer;
  auto subscription = std::make_shared<Subscription>();
  *subscription = stream.listen(
      [completer, subscription](const T& value) {
        completer.complete(value);
        subscription->cancel();
      },
      [completer, subscription](std::exception_ptr error) {
        completer.completeError(std::move(error));
        subscription->cancel();
      });
  // A stream that delivered at once has completed the future already.
  if (completer.isCompleted()) subscription->cancel();
  return completer.future();
}

}  // namespace vt
