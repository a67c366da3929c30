// The yardstick for start-up time: a Qt program that shows one empty window and nothing else.
// With --text the window also shows one line of Japanese text in the program's font, which
// shows what the first use of a font costs on its own.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("bare_window");
  window.resize(225, 255);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    QFont font("IPAGothic");
    font.setPixelSize(12);
    QApplication::setFont(font);
    auto* label = new QLabel(QString::fromUtf8("路線・駅 ﾗﾝﾄﾞﾏｰｸ ﾌｧｲﾙ"), &window);
    label->move(16, 16);
  }
  window.show();
  return QApplication::exec();
}
