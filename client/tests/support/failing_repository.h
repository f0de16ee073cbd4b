#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/async/future.h"
#include "platform/data/local_entity_repository.h"

namespace vt::test {

// A local repository whose writes and deletions fail while `failing` holds, as when the
// server is offline, and whose writes wait while `gate` is set, until it completes.
// `Base`: the local repository it stands for.
template <class T, class Codec, class Base = LocalEntityRepository<T>>
class FailingLocalRepository : public Base {
 public:
  FailingLocalRepository() : Base(std::make_shared<Codec>()) {}
  Future<void> upsert(const T& row) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    if (gate) return afterGate(gate->future(), row);
    return Base::upsert(row);
  }
  Future<void> remove(const QString& id) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return Base::remove(id);
  }
  bool failing = false;
  std::optional<Completer<void>> gate;

 private:
  Future<void> afterGate(Future<void> opened, T row) {
    co_await opened;
    Future<void> writing = Base::upsert(row);
    co_await writing;
  }
};

}  // namespace vt::test
