#include <QApplication>
#include <gtest/gtest.h>

#include "support/test_backend.h"

// One throwaway PostgreSQL cluster and one vantorel-server for the whole
// program; the client classes under test run on a real application's event
// loop, offscreen.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new vts::test::TestBackend);
  return RUN_ALL_TESTS();
}
