// Entry point of the window tests: one QApplication for the whole run, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/toolkit/application.h"

int main(int argc, char* argv[]) {
  // CTest lists the tests by running this program outside the test environment, so the
  // platform has to be set here too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  sorvela::SetUpApplication(app);  // the program's own style and font
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
