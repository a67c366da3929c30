// The origin/destination window, Form4.
#include "ui/windows/endpoints_window.h"

#include <QScreen>
#include <algorithm>
#include <string>
#include <utility>

#include "core/program.h"
#include "core/search/search_conditions.h"
#include "core/window_texts.h"
#include "ui/windows/forms.h"
#include "ui/windows/reach_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {
namespace {

// Shows both endpoints and which of them the next pick sets. Loading and label clicks yield
// colours that go to the two frames through Recolour, while picks and swaps yield captions that
// ShowCaption writes and then fits. Each fit starts from the designed widths, so the window
// narrows again after a shorter caption.
void Recolour(Frame& frame, FrameColour colour) {
  if (const std::optional<Rgb> rgb = RgbOf(colour)) {
    frame.SetCaptionColour(*rgb);
    frame.SetMarked(colour == FrameColour::kRedCaption, std::string(kNextPickMark) + " ",
                    kNextPickDescription);
  }
}

// The width a label needs to show `caption` whole.
int WholeWidth(const Label& label) {
  const QFontMetrics metrics(label.font());
  return metrics.horizontalAdvance(ToQString(label.Caption())) + 2 * label.indent() +
         2 * label.frameWidth() + 4;
}

}  // namespace

Form4::Form4(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kMessageCaption, .clientArea = {4776, 1476, 3456, 1752}});
  Frame1 = new Frame(this, {120, 120, 3132, 612}, kOriginCaption);
  // The labels are clicked to choose which endpoint the next pick sets, so they take the focus.
  Label1 = new Label(Frame1, {480, 240, 2412, 252}, {.clickable = true});
  Frame2 = new Frame(this, {120, 960, 3132, 612}, kDestinationCaption);
  Label2 = new Label(Frame2, {480, 240, 2412, 252}, {.clickable = true});
  designedWidth_ = width();
  designedFrameWidth_ = Frame1->width();
  designedLabelWidth_ = Label1->width();
  designedHeight_ = height();
  connect(Label1, &Label::Click, this, &Form4::Label1Click);
  connect(Label2, &Label::Click, this, &Form4::Label2Click);
  AddCommands(forms, *this, CommandPlace::kEndpoints);
}

void Form4::Load() {
  ApplyFrameColours(kLoadedFrameColours);
  NameEnds();
  ShowConditionsInForce();
}

void Form4::ShowConditionsInForce() {
  const std::string summary = ConditionsSummary(program_.network, program_.query.conditions);
  if (summary.empty()) {
    delete Label3;
    Label3 = nullptr;
    setFixedSize(width(), designedHeight_);
    return;
  }
  if (Label3 == nullptr) {
    // Below the destination's frame, as far from it as the frames are from each other.
    Label3 = new Label(this, {120, 1668, 3132, 252});
    Label3->show();
  }
  Label3->SetCaption(summary);
  Label3->setToolTip(ToQString(summary));
  Label3->resize(Frame2->width(), Label3->height());
  setFixedSize(width(), Label3->geometry().bottom() + 1 + Frame1->geometry().top());
}

void Form4::ApplyFrameColours(const FrameColours& colours) {
  Recolour(*Frame1, colours.origin);
  Recolour(*Frame2, colours.destination);
}

void Form4::ShowCaption(const EndpointCaption& shown) {
  Label* label = shown.endpoint == Endpoint::kOrigin ? Label1 : Label2;
  label->SetCaption(shown.caption);
  // A long station text is shortened in its middle; the whole of it shows on hovering.
  label->setToolTip(ToQString(shown.caption));
  NameEnds();
  FitToCaptions();
  // The reach shown is the origin's: a new origin gets its own.
  if (shown.endpoint == Endpoint::kOrigin) {
    if (ReachWindow* reach = forms_.Reach.Loaded()) {
      reach->ShowOrigin();
    }
  }
}

// An end not picked yet shows nothing; a reader hears which end it is and that it is unset.
void Form4::NameEnds() {
  for (const auto& [label, end] :
       {std::pair{Label1, kOriginCaption}, std::pair{Label2, kDestinationCaption}}) {
    const bool picked = !ToQString(label->Caption()).trimmed().isEmpty();
    label->setAccessibleName(
        picked ? QString() : ToQString(std::string(end) + ": " + std::string(kNotPickedYet)));
  }
}

void Form4::FitToCaptions() {
  const int lacking = std::max(WholeWidth(*Label1), WholeWidth(*Label2)) - designedLabelWidth_;
  int width = designedWidth_ + std::max(0, lacking);
  if (const QScreen* on = screen()) {
    width = std::min(width, on->availableGeometry().right() + 1 - geometry().left());
  }
  width = std::max(width, designedWidth_);
  const int grown = width - designedWidth_;
  for (Frame* frame : {Frame1, Frame2}) {
    frame->resize(designedFrameWidth_ + grown, frame->height());
  }
  for (Label* label : {Label1, Label2}) {
    label->resize(designedLabelWidth_ + grown, label->height());
  }
  if (Label3 != nullptr) {
    Label3->resize(Frame2->width(), Label3->height());
  }
  setFixedSize(width, height());
}

void Form4::SwapEnds() {
  // Qualified because the plain name would find this method; the labels are then rewritten from
  // the swapped endpoints.
  sorvela::SwapEnds(program_.endpoints);
  for (const Endpoint end : {Endpoint::kOrigin, Endpoint::kDestination}) {
    ShowCaption({end, EndpointText(program_.network, program_.endpoints, end)});
  }
}

void Form4::Label1Click() {
  ApplyFrameColours(ClickEndpointLabel(program_.endpoints, Endpoint::kOrigin));
}

void Form4::Label2Click() {
  ApplyFrameColours(ClickEndpointLabel(program_.endpoints, Endpoint::kDestination));
}

void ShowPickInForm4(Forms& forms, const std::optional<EndpointCaption>& shown) {
  if (shown) {
    forms.Form4->ShowCaption(*shown);
  }
}

}  // namespace sorvela
