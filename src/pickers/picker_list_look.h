// How the picker lists show rows wider than the list.
#pragma once

#include "app/toolkit/controls.h"

namespace sorvela {

// Names are often longer than a designed list is wide: such a row is cut at the edge, not
// shortened with an ellipsis, and the list scrolls sideways so the whole row can be read.
// Rows differ in width, so each is measured: uniform sizes would take the first row's width
// for all and show no scroll bar.
inline void LetRowsScrollSideways(ListBox& list) {
  list.setTextElideMode(Qt::ElideNone);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list.setUniformItemSizes(false);
}

}  // namespace sorvela
