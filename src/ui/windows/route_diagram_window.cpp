// The route diagram window "経路図": painting, following the route window, folds, copy and save.
#include "ui/windows/route_diagram_window.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "core/window_texts.h"
#include "ui/windows/forms.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

// The drawing surface inside the scroll area: paints the window's picture at its scale.
class RouteDiagramCanvas : public QWidget {
 public:
  explicit RouteDiagramCanvas(RouteDiagramWindow& window) : QWidget(nullptr), window_(window) {
    // A click on the picture thus leaves the keyboard focus where it was; the copy key is handled
    // by the window, not here.
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintRouteDiagram(painter, window_.Picture(), font(), window_.Scale());
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The event's position is in canvas pixels and the picture is laid out unscaled. Dividing by
    // the scale turns one into the other: at scale 2 a click at (100, 60) tests the point (50,
    // 30). A negative result means there is no fold at that point.
    const int fold = FoldAt(window_.Picture(), event->position() / window_.Scale());
    if (event->button() == Qt::LeftButton && fold >= 0) {
      window_.Unfold(static_cast<std::size_t>(fold));
      event->accept();
      return;
    }
    QWidget::mousePressEvent(event);
  }

 private:
  RouteDiagramWindow& window_;
};

namespace {

// Below this the names grow hard to read; above it the strip only wastes the screen.
constexpr double kLeastScale = 0.75;
constexpr double kMostScale = 3;

}  // namespace

RouteDiagramWindow::RouteDiagramWindow(Program& program, Forms& forms)
    : FormWindow(program, forms), font_(PictureFont()) {
  Design({.caption = kRouteDiagramCaption,
          .clientArea = {8820, 600, 4800, 7200},
          .background = kWhite,
          .minimiseButton = true,
          .maximiseButton = true,
          .sizable = true});
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(false);
  scroller_->setGeometry(rect());
  canvas_ = new RouteDiagramCanvas(*this);
  canvas_->setFont(font_);
  scroller_->setWidget(canvas_);
  setAccessibleName(windowTitle());
  // The keys scroll the picture in its scroll area, which a reader names as the window.
  scroller_->setAccessibleName(windowTitle());
  AddCommands(forms, *this, CommandPlace::kRouteDiagram);
  Relayout();
}

QWidget* RouteDiagramWindow::Canvas() const {
  return canvas_;
}

void RouteDiagramWindow::ShowDiagram(const RouteDiagram& diagram) {
  diagram_ = diagram;
  Relayout();
  // Another route starts at its top. Unfold leaves the scroll bar alone, so the reader keeps their
  // place.
  scroller_->verticalScrollBar()->setValue(0);
}

void RouteDiagramWindow::Unfold(std::size_t index) {
  // Changes this window's own copy. The diagram kept in Form5 stays as it was, so opening the
  // route again brings its folds back.
  SetFolded(diagram_, index, false);
  Relayout();
}

void RouteDiagramWindow::Relayout() {
  // The layout depends on the diagram and the font, not on the window's size; a resize therefore
  // needs FitCanvas alone.
  picture_ = LayOutRouteDiagram(diagram_, font_);
  FitCanvas();
  // Asked for outright, since a new picture of the same size would not resize the canvas and so
  // would cause no repaint.
  canvas_->update();
}

void RouteDiagramWindow::FitCanvas() {
  scroller_->setGeometry(rect());
  // At least 1, so that a picture without width does not divide by zero below.
  const double natural = std::max(1.0, picture_.size.width());
  // The width the viewport has once a vertical scroll bar takes its place.
  const int room = scroller_->width() - scroller_->verticalScrollBar()->sizeHint().width();
  // With 600 pixels of room, a picture 400 wide is drawn at 1.5. One 1000 wide would come to 0.6,
  // is held at 0.75 and has to be scrolled sideways.
  scale_ = std::clamp(room / natural, kLeastScale, kMostScale);
  canvas_->setFixedSize((picture_.size * scale_).toSize().expandedTo(QSize(1, 1)));
}

void RouteDiagramWindow::resizeEvent(QResizeEvent* event) {
  FormWindow::resizeEvent(event);
  FitCanvas();
}

QImage RouteDiagramWindow::Image() const {
  const double ratio = devicePixelRatioF();
  QImage image = RouteDiagramImage(picture_, font_, ratio);
  // The ratio tells Qt how many image pixels make one logical pixel: 800 pixels at ratio 2 count
  // as 400 wide.
  image.setDevicePixelRatio(ratio);
  return image;
}

void RouteDiagramWindow::CopyImage() const {
  QGuiApplication::clipboard()->setImage(Image());
}

void RouteDiagramWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopyImage();
    event->accept();
    return;
  }
  FormWindow::keyPressEvent(event);
}

bool RouteDiagramWindow::SaveImageTo(const QString& path) const {
  // Any path that does not end in .svg is written as PNG, whatever its suffix.
  if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    return SaveRouteDiagramSvg(picture_, font_, path, windowTitle());
  }
  return SaveRouteDiagramPng(picture_, font_, path, 2);
}

void RouteDiagramWindow::SaveImage() {
  // chooseSavePath, when set, takes the place of the dialog. From either, an empty path means that
  // nothing was chosen, and nothing is written.
  QString path = chooseSavePath ? chooseSavePath()
                                : QFileDialog::getSaveFileName(
                                      this, windowTitle(), QStringLiteral("経路図.png"),
                                      QStringLiteral("PNG (*.png);;SVG (*.svg)"));
  if (path.isEmpty()) {
    return;
  }
  if (!path.endsWith(".svg", Qt::CaseInsensitive) && !path.endsWith(".png", Qt::CaseInsensitive)) {
    path += QStringLiteral(".png");
  }
  if (!SaveImageTo(path)) {
    forms_.messageBox(std::string(kPictureNotSavedText) + path.toStdString(), kErrorCaption);
  }
}

void OpenRouteDiagram(Forms& forms) {
  // Without a loaded route window an empty diagram is shown, which also clears a route drawn
  // earlier.
  const Form5* route = forms.Form5.Loaded();
  RouteDiagramWindow& window = forms.RouteDiagram.Show();
  window.ShowDiagram(route != nullptr ? route->diagram : RouteDiagram{});
}

void RouteDiagramFollows(Forms& forms, const RouteDiagram& diagram) {
  // A window that is not loaded is not opened for this; OpenRouteDiagram fetches the diagram from
  // Form5 when it is.
  if (RouteDiagramWindow* window = forms.RouteDiagram.Loaded()) {
    window->ShowDiagram(diagram);
  }
}

}  // namespace sorvela
