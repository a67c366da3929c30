// A date and time to type or step: Up/Down a minute, PgUp/PgDn an hour, Enter to go.
#pragma once

#include <QDateTimeEdit>
#include <chrono>
#include <cstdint>
#include <utility>

#include "ui/toolkit/twips.h"

namespace sorvela {

// The date of `when` and its seconds after that date's midnight, to the minute.
std::pair<std::chrono::sys_days, int32_t> DateAndSeconds(const QDateTime& when);

class TimeBox : public QDateTimeEdit {
  Q_OBJECT
 public:
  TimeBox(QWidget* parent, TwipsRect at);

 signals:
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace sorvela
