/*
 * Checks Stream and StreamController: delivery happens later from the event loop and in order, a
 * plain controller serves one listener and keeps early events, and a broadcast controller serves
 * several but drops events without a listener. Recorder sorts values, errors and the end into
 * separate fields. Its callbacks point at the recorder, so a recorder must outlive its
 * subscription; the tests declare it first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/async/stream.h"
#include "platform/async/wait_for.h"

namespace vt {
namespace {

struct Recorder {
  std::vector<int> values;
  std::vector<QString> errors;
  bool done = false;

  Subscription listenTo(const Stream<int>& stream) {
    return stream.listen([this](const int& value) { values.push_back(value); },
                         [this](std::exception_ptr error) { errors.push_back(errorMessage(error)); },
                         [this] { done = true; });
  }
};

TEST(Stream, DeliversEventsLaterAndInOrderThenDone) {
  StreamController<int> controller;
  Recorder recorder;
  auto subscription = recorder.listenTo(controller.stream());
  controller.add(1);
  controller.addError(std::make_exception_ptr(std::runtime_error("bad row")));
  controller.add(2);
  controller.close();
  EXPECT_TRUE(recorder.values.empty());  // nothing inside add()
  drainEvents();
  EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
  EXPECT_EQ(recorder.errors, std::vector<QString>{"bad row"});
  EXPECT_TRUE(recorder.done);
}

TEST(Stream, SingleListenerKeepsEarlyEventsAndRefusesASecondListener) {
  StreamController<int> controller;
  // Added before anybody listens; the single-listener controller holds it for the listener to
  // come.
  controller.add(1);
  Recorder recorder;
  auto subscription = recorder.listenTo(controller.stream());
  controller.add(2);
  drainEvents();
  EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
  Recorder second;
  EXPECT_THROW(second.listenTo(controller.stream()), std::logic_error);
}

TEST(Stream, BroadcastReachesEveryListenerAndDropsEventsNobodyHears) {
  int listens = 0;
  int cancels = 0;
  // The two callbacks count the first listener arriving and the last one leaving, not single
  // listeners: two listeners give one of each.
  StreamController<int> controller({.broadcast = true, .onListen = [&] { ++listens; }, .onCancel = [&] { ++cancels; }});
  // Nobody listens yet, so 0 is lost, and both recorders see just the 1.
  controller.add(0);
  Recorder a;
  Recorder b;
  auto first = a.listenTo(controller.stream());
  auto second = b.listenTo(controller.stream());
  controller.add(1);
  drainEvents();
  EXPECT_EQ(a.values, std::vector<int>{1});
  EXPECT_EQ(b.values, std::vector<int>{1});
  first.cancel();
  // One listener remains, so the controller is not told of a cancellation yet.
  EXPECT_EQ(cancels, 0);
  second.cancel();
  EXPECT_EQ(listens, 1);
  EXPECT_EQ(cancels, 1);
}

TEST(Stream, NothingArrivesAfterCancellationEvenWhenAlreadyQueued) {
  StreamController<int> controller({.broadcast = true});
  Recorder recorder;
  {
    auto subscription = recorder.listenTo(controller.stream());
    // Sits in the queue when the subscription ends with the block; the check happens at delivery,
    // so it is still withheld.
    controller.add(1);
  }  // destroyed with the event still queued
  controller.add(2);
  drainEvents();
  EXPECT_TRUE(recorder.values.empty());
}

TEST(Stream, MapTransformsAndTurnsAThrowIntoAnErrorEvent) {
  StreamController<int> controller;
  Recorder recorder;
  auto subscription = recorder.listenTo(controller.stream().map([](const int& value) {
    // A throw in the mapping function costs that value alone and becomes an error event: 1 gives
    // 10, -1 gives "negative".
    if (value < 0) throw std::invalid_argument("negative");
    return value * 10;
  }));
  controller.add(1);
  controller.add(-1);
  drainEvents();
  EXPECT_EQ(recorder.values, std::vector<int>{10});
  EXPECT_EQ(recorder.errors, std::vector<QString>{"negative"});
}

TEST(Stream, FromFutureGivesTheValueThenDone) {
  Completer<int> completer;
  Recorder recorder;
  auto subscription = recorder.listenTo(Stream<int>::fromFuture(completer.future()));
  completer.complete(5);
  // Waiting for done, not just for the value, makes the test fail to settle early if the stream
  // never closes.
  runEventsUntil([&] { return recorder.done; });
  EXPECT_EQ(recorder.values, std::vector<int>{5});
}

}  // namespace
}  // namespace vt
