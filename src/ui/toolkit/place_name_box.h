// A box for typing a place's name: names offered while typing, and a drop-down of earlier ones.
#pragma once

#include <QComboBox>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/twips.h"

class QCompleter;
class QStringListModel;

namespace sorvela {

// The completer offers what `complete` gives for the text typed so far, in its order: the
// matching is the core's (width folded, prefixes first), not Qt's. The drop-down holds the
// names set by SetDropDown. Enter emits EnterPressed, unless it takes an offered name.
class PlaceNameBox : public QComboBox {
  Q_OBJECT
 public:
  using Complete = std::function<std::vector<std::string>(std::string_view typed)>;

  PlaceNameBox(QWidget* parent, TwipsRect at, Complete complete,
               std::optional<Rgb> background = {});

  void SetText(std::string_view text);
  std::string Text() const;
  // Replaces the drop-down's names; the text typed stays.
  void SetDropDown(const std::vector<std::string>& names);
  // Offers the names for the text as it stands, as typing it would.
  void OfferForText() { Offer(currentText()); }
  // The names offered now (for tests and screen readers alike).
  std::vector<std::string> Offered() const;
  QCompleter* Completer() const { return completer_; }

 signals:
  void EnterPressed();

 private:
  void Offer(const QString& typed);

  Complete complete_;
  QCompleter* completer_;
  QStringListModel* offered_;
};

}  // namespace sorvela
