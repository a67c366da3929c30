// A date and time to type or step: Up/Down a minute, PgUp/PgDn an hour, Enter to go.
#pragma once

#include <QDateTimeEdit>

#include "ui/toolkit/twips.h"

namespace sorvela {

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
