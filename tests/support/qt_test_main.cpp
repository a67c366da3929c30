// Entry point of the window tests: one QApplication for the whole run, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "picture/layout_process.h"
#include "ui/toolkit/application.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  // CTest lists the tests by running this program outside the test environment: listing them
  // needs no application, and so no display.
  if (::testing::GTEST_FLAG(list_tests)) {
    return RUN_ALL_TESTS();
  }
  QApplication app(argc, argv);
  sorvela::SetUpApplication(app);  // the program's own style and font
  sorvela::UseMapLayoutCommand({QStringLiteral(SORVELA_MAP_LAYOUT_PROGRAM)});
  return RUN_ALL_TESTS();
}
