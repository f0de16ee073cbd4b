/*
 * Checks which CancelScope is current while scopes nest, and when hooks registered on its token
 * run. A hook belongs to the source whose scope was current at registration, and its
 * CancelRegistration must be kept for it to stay registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/async/cancel_scope.h"

namespace vt {
namespace {

TEST(CancelScope, TheInnermostScopeIsCurrentAndHooksRunOnceUnlessEnded) {
  CancelSource outer;
  CancelSource inner;
  std::vector<const char*> ran;
  CancelRegistration kept;
  CancelRegistration ended;
  {
    const CancelScope outerScope(outer.token());
    {
      const CancelScope innerScope(inner.token());
      kept = CancelScope::current().onCancel([&] { ran.push_back("inner"); });
    }
    ended = CancelScope::current().onCancel([&] { ran.push_back("ended"); });
  }
  EXPECT_FALSE(CancelScope::current().isCancelled());
  // Drops the registration before outer is cancelled, so "ended" never enters the list.
  ended = {};

  inner.cancel();
  inner.cancel();
  outer.cancel();
  EXPECT_EQ(ran, (std::vector<const char*>{"inner"}));
  EXPECT_TRUE(inner.token().isCancelled());

  // Registering with a source already cancelled runs the hook at once; an
  // empty token never does.
  auto late = outer.token().onCancel([&] { ran.push_back("late"); });
  auto none = CancelToken().onCancel([&] { ran.push_back("none"); });
  EXPECT_EQ(ran, (std::vector<const char*>{"inner", "late"}));
}

}  // namespace
}  // namespace vt
