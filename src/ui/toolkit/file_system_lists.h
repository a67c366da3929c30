// The drive, directory and file lists: walking the volumes and directories, picking a file.
#pragma once

#include <QComboBox>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/twips.h"

namespace sorvela {

// The mounted volumes by their root paths, one of them chosen. It opens on the volume of the
// current directory and reads the volumes again each time it drops down.
class DriveListBox : public QComboBox {
  Q_OBJECT
 public:
  using VolumeSource = std::function<std::vector<std::string>()>;

  DriveListBox(QWidget* parent, TwipsRect at, VolumeSource volumes);

  // The chosen volume's root path.
  std::string Drive() const;
  // Chooses the volume that holds `path` (a root or any path on it). Change follows when that
  // is another volume than the one chosen.
  void SetDrive(std::string_view path);

 signals:
  // The chosen volume has changed, by the user or by SetDrive.
  void Change();

 protected:
  void showPopup() override;

 private:
  // Fills the list anew, keeping `chosen` (or the volume that holds it) chosen; no Change.
  void Fill(const std::string& chosen);

  VolumeSource volumes_;
  std::vector<std::string> roots_;
};

// The open directory with its ancestors from the root down, each on its own row, then its
// subdirectories. It opens on the current directory. A row is opened by code: the window's
// Click handler sets the path to the entry under the selection.
class DirListBox : public ListBox {
  Q_OBJECT
 public:
  DirListBox(QWidget* parent, TwipsRect at);

  std::string Path() const { return path_; }
  // Opens `path`, made absolute and normal. When it cannot be listed nothing changes and the
  // result is false. Change follows when the path is another one; the same path is listed anew.
  bool SetPath(std::string_view path);
  // The full path of row `row` (0-based); "" when there is no such row.
  std::string Entry(int row) const;
  // Selects the row of the open directory again, as after a SetPath; raises nothing.
  void SelectOpenDirectory();

 signals:
  // The path has changed, by the user or by SetPath.
  void Change();

 protected:
  // The second press of a double click comes after the first one has opened a directory and
  // the rows have moved; it must not open whatever row now lies under the pointer.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Dragging over the rows opens nothing either.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Show(const std::string& path, const std::vector<std::string>& subdirectories);

  std::string path_;
  std::vector<std::string> entries_;
  int openRow_ = 0;
  // The last press that counted as a click: when, which button, where.
  struct Press {
    ulong time;
    Qt::MouseButton button;
    QPointF at;
  };
  std::optional<Press> lastPress_;
};

// The files of one directory whose names match a pattern, in name order.
class FileListBox : public ListBox {
  Q_OBJECT
 public:
  // Lists every file of the current directory until a path or a pattern is set.
  FileListBox(QWidget* parent, TwipsRect at);

  std::string Path() const { return path_; }
  // A directory that cannot be listed shows no files.
  void SetPath(std::string_view path);
  std::string Pattern() const { return pattern_; }
  void SetPattern(std::string_view pattern);
  // The selected file's name, without its directory; "" when none is selected. Names are the
  // file system's bytes, which need not be UTF-8: a row shows what cannot be decoded as U+FFFD.
  std::string FileName() const;
  // The name of the file whose row shows `text`: the selected row's if it does, else the first
  // such row's; nullopt when no row shows it. A name that is no UTF-8 cannot be typed, but its
  // row's text leads back to it.
  std::optional<std::string> FileNameShownAs(const QString& text) const;

 private:
  void Refill();

  std::string path_;
  std::string pattern_ = "*";
  std::vector<std::string> names_;
};

}  // namespace sorvela
