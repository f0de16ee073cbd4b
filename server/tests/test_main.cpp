/*
 * Runs the tests with one TestBackend, which GoogleTest owns and deletes.
 */
#include <gtest/gtest.h>

#include "support/test_backend.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new vts::test::TestBackend);
  return RUN_ALL_TESTS();
}
