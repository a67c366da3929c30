// Driving the picker windows as a user would: clicking rows and labels, typing text.
#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/controls.h"

namespace sorvela::testing {

inline void ClickRow(ListBox* list, int row) {
  list->scrollToItem(list->item(row));
  const QRect place = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// The first row that reads exactly `text`, or -1.
inline int RowWithText(const ListBox* list, std::string_view text) {
  for (int row = 0; row < list->ListCount(); ++row) {
    if (list->Item(row) == text) {
      return row;
    }
  }
  return -1;
}

inline void ClickLabel(Label* label) {
  QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
}

// Japanese text reaches a text box through the input method, as one committed string.
inline void TypeText(TextBox* box, const QString& text) {
  box->setFocus();
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(box, &commit);
}

}  // namespace sorvela::testing
