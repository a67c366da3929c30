// The origin/destination window, Form4: which endpoint the next pick sets, and both endpoints.
#pragma once

#include <optional>

#include "core/pickers/endpoint_picking.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form4 : public FormWindow {
  Q_OBJECT
 public:
  Form4(Program& program, Forms& forms);

  // Recolours the frame captions as the core says; unchanged ones keep their colour.
  void ApplyFrameColours(const FrameColours& colours);
  // Writes a pick's caption into its label.
  void ShowCaption(const EndpointCaption& shown);
  // Origin and destination change places (Ctrl+R, the context menu), landmarks and groups
  // included; the labels show them as they then are.
  void SwapEnds();

  // The whole of both captions shows: the window, its frames and labels widen by what the
  // longer caption lacks (never below the design), keeping left and top, up to the screen's
  // right edge.
  void FitToCaptions();

  // The conditions of the 探索条件 window in force, in one line under the ends; without any,
  // no line and the window as designed.
  void ShowConditionsInForce();

  Frame* Frame1;  // origin
  Label* Label1;
  Frame* Frame2;  // destination
  Label* Label2;
  Label* Label3 = nullptr;  // the conditions in force: there only while some are

 protected:
  void Load() override;

 private:
  void Label1Click();
  void Label2Click();
  void NameEnds();

  int designedWidth_ = 0;
  int designedFrameWidth_ = 0;
  int designedLabelWidth_ = 0;
  int designedHeight_ = 0;
};

// After a pick: the caption goes into Form4, which is loaded without being shown when it is
// not loaded. A pick that set nothing leaves Form4 alone.
void ShowPickInForm4(Forms& forms, const std::optional<EndpointCaption>& shown);

}  // namespace sorvela
