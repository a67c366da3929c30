// The route diagram window "経路図": the route the route window shows, drawn as a strip.
#pragma once

#include <QFont>
#include <QString>
#include <functional>

#include "core/display/route_diagram.h"
#include "picture/route_diagram_picture.h"
#include "ui/toolkit/form_window.h"

class QScrollArea;

namespace sorvela {

class RouteDiagramCanvas;

class RouteDiagramWindow : public FormWindow {
  Q_OBJECT
 public:
  RouteDiagramWindow(Program& program, Forms& forms);

  // Draws `diagram` in place of what was shown.
  void ShowDiagram(const RouteDiagram& diagram);

  const RouteDiagram& Diagram() const { return diagram_; }
  const RouteDiagramPicture& Picture() const { return picture_; }
  // Logical pixels of the window per pixel of the picture: it grows and shrinks with the window.
  double Scale() const { return scale_; }
  QWidget* Canvas() const;

  // Opens the fold of segment `index`, as a click on its "… n 駅" does.
  void Unfold(std::size_t index);
  // The picture as the clipboard gets it, at the screen's resolution.
  QImage Image() const;
  void CopyImage() const;
  // Asks where to save (a file dialog by default), then writes PNG or SVG by the name's suffix;
  // a name without either suffix gets ".png".
  void SaveImage();
  bool SaveImageTo(const QString& path) const;
  std::function<QString()> chooseSavePath;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  void FitCanvas();

  RouteDiagram diagram_;
  RouteDiagramPicture picture_;
  QFont font_;
  double scale_ = 1;
  QScrollArea* scroller_;
  RouteDiagramCanvas* canvas_;
};

// Opens the diagram window on the route the route window shows (Ctrl+D there).
void OpenRouteDiagram(Forms& forms);
// Tells a loaded diagram window that the route window shows another route.
void RouteDiagramFollows(Forms& forms, const RouteDiagram& diagram);

}  // namespace sorvela
