// The date-and-time box: minutes and hours by key wherever the cursor is in it.
#include "ui/toolkit/time_box.h"

#include <QKeyEvent>

namespace sorvela {
namespace {

// The seconds a key moves the time by; 0 for a key that moves nothing.
int StepSeconds(int key) {
  switch (key) {
    case Qt::Key_Up:
      return 60;
    case Qt::Key_Down:
      return -60;
    case Qt::Key_PageUp:
      return 3600;
    case Qt::Key_PageDown:
      return -3600;
    default:
      return 0;
  }
}

}  // namespace

std::pair<std::chrono::sys_days, int32_t> DateAndSeconds(const QDateTime& when) {
  const QDate day = when.date();
  const std::chrono::year_month_day ymd{std::chrono::year(day.year()),
                                        std::chrono::month(static_cast<unsigned>(day.month())),
                                        std::chrono::day(static_cast<unsigned>(day.day()))};
  return {std::chrono::sys_days(ymd), when.time().hour() * 3600 + when.time().minute() * 60};
}

TimeBox::TimeBox(QWidget* parent, TwipsRect at) : QDateTimeEdit(parent) {
  setGeometry(ToPixels(at));
  setDisplayFormat("yyyy-MM-dd HH:mm");
  setTimeSpec(Qt::LocalTime);
}

void TimeBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit EnterPressed();
    return;
  }
  const int step = event->modifiers() == Qt::NoModifier ? StepSeconds(event->key()) : 0;
  if (step != 0) {
    setDateTime(dateTime().addSecs(step));
    return;
  }
  QDateTimeEdit::keyPressEvent(event);
}

}  // namespace sorvela
