// A box for typing a place's name: names offered while typing, and a drop-down of earlier ones.
#include "ui/toolkit/place_name_box.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStringListModel>

#include "ui/toolkit/controls.h"

namespace sorvela {

PlaceNameBox::PlaceNameBox(QWidget* parent, TwipsRect at, Complete complete,
                           std::optional<Rgb> background)
    : QComboBox(parent),
      complete_(std::move(complete)),
      completer_(new QCompleter(this)),
      offered_(new QStringListModel(this)) {
  setGeometry(ToPixels(at));
  setEditable(true);
  // Enter runs the search; it must not add the text to the drop-down.
  setInsertPolicy(QComboBox::NoInsert);
  if (background) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(*background));
    setPalette(colours);
  }
  completer_->setModel(offered_);
  // The model holds exactly what the core matched, in its order.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(12);
  // On the line edit itself: the combo box would take the completer's rows for its own.
  lineEdit()->setCompleter(completer_);
  connect(lineEdit(), &QLineEdit::textEdited, this, &PlaceNameBox::Offer);
  // The line edit hears Enter before the open list of names does: a name chosen there in the
  // list is taken, not searched; with none chosen, Enter searches for the text as typed.
  connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
    QAbstractItemView* popup = completer_->popup();
    if (popup->isVisible() && popup->selectionModel()->hasSelection()) {
      return;
    }
    popup->hide();
    emit EnterPressed();
  });
}

void PlaceNameBox::Offer(const QString& typed) {
  QStringList names;
  for (const std::string& name : complete_(ToUtf8(typed))) {
    names.push_back(ToQString(name));
  }
  offered_->setStringList(names);
  if (names.isEmpty()) {
    completer_->popup()->hide();
  } else {
    completer_->complete();
  }
}

void PlaceNameBox::SetText(std::string_view text) {
  setEditText(ToQString(text));
}

std::string PlaceNameBox::Text() const {
  return ToUtf8(currentText());
}

void PlaceNameBox::SetDropDown(const std::vector<std::string>& names) {
  const QString typed = currentText();
  const QSignalBlocker quiet(this);
  clear();
  for (const std::string& name : names) {
    addItem(ToQString(name));
  }
  setCurrentIndex(-1);
  setEditText(typed);
}

std::vector<std::string> PlaceNameBox::Offered() const {
  std::vector<std::string> names;
  for (const QString& name : offered_->stringList()) {
    names.push_back(ToUtf8(name));
  }
  return names;
}

}  // namespace sorvela
