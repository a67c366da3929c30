// The drive, directory and file lists.
#include "ui/toolkit/file_system_lists.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyledItemDelegate>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"

namespace sorvela {
namespace {

// The process's current directory, where the lists open; the root when there is none.
std::string CurrentDirectory() {
  // The error_code overload doesn't throw, so a current directory that has been removed gives the
  // root instead of an exception while a list is being built.
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string("/") : NormalDirectoryPath(current.string(), "/");
}

// Each level of the tree sits this many pixels further right, folder icon and all.
constexpr int kIndentPerLevel = 8;
// Row() writes the level under this role and IndentedRows reads it back; the two must agree.
constexpr int kLevelRole = Qt::UserRole;

class IndentedRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Only the left edge moves, so the row keeps its right edge: at level 3 a 200-pixel row is drawn
  // from 24 to its end, 176 pixels wide.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    shifted.rect.adjust(Indent(index), 0, 0, 0);
    QStyledItemDelegate::paint(painter, shifted, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The indent is added here as well, so that widths worked out from the hint have room for the
    // shifted text.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

 private:
  static int Indent(const QModelIndex& index) {
    // An item without a level yields 0 and is not indented.
    return kIndentPerLevel * index.data(kLevelRole).toInt();
  }
};

// The item is made without a list; the addItem that receives it takes ownership.
QListWidgetItem* Row(const QIcon& icon, std::string_view name, std::size_t level) {
  auto* row = new QListWidgetItem(icon, ToQString(name));
  row->setData(kLevelRole, static_cast<int>(level));
  return row;
}

}  // namespace

DriveListBox::DriveListBox(QWidget* parent, TwipsRect at, VolumeSource volumes)
    : QComboBox(parent), volumes_(std::move(volumes)) {
  setGeometry(ToPixels(at));
  setEditable(false);
  Fill(CurrentDirectory());
  connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

std::string DriveListBox::Drive() const {
  const int chosen = currentIndex();
  return chosen < 0 ? std::string() : roots_[static_cast<std::size_t>(chosen)];
}

// A path whose volume is not in roots_ leaves the choice as it is.
void DriveListBox::SetDrive(std::string_view path) {
  const std::string root = VolumeOf(path, roots_);
  const auto found = std::ranges::find(roots_, root);
  if (found != roots_.end()) {
    setCurrentIndex(static_cast<int>(found - roots_.begin()));  // Change, if it is another
  }
}

// Drive() returns a copy, so the chosen root survives while Fill replaces roots_.
void DriveListBox::showPopup() {
  // A volume may have come or gone since the list was filled.
  Fill(Drive());
  QComboBox::showPopup();
}

void DriveListBox::Fill(const std::string& chosen) {
  // Clearing the box and adding the first item both move the current index, which would otherwise
  // come out as Change.
  const QSignalBlocker quiet(this);
  // Combo index i must stand for roots_[i], as Drive() relies on it; both are rebuilt together.
  roots_ = volumes_ ? volumes_() : std::vector<std::string>{};
  clear();
  for (const std::string& root : roots_) {
    addItem(ToQString(root));
  }
  const auto found = std::ranges::find(roots_, VolumeOf(chosen, roots_));
  setCurrentIndex(found == roots_.end() ? -1 : static_cast<int>(found - roots_.begin()));
}

DirListBox::DirListBox(QWidget* parent, TwipsRect at) : ListBox(parent, at) {
  setItemDelegate(new IndentedRows(this));
  const std::string current = CurrentDirectory();
  // A current directory that cannot be listed is still where the list opens, without rows
  // below it.
  Show(current, ListSubdirectories(current).value_or(std::vector<std::string>{}));
}

bool DirListBox::SetPath(std::string_view path) {
  const std::string normal = NormalDirectoryPath(path, path_);
  const std::optional<std::vector<std::string>> subdirectories = ListSubdirectories(normal);
  if (!subdirectories) {
    return false;
  }
  // Compared before Show, which overwrites path_.
  const bool moved = normal != path_;
  Show(normal, *subdirectories);
  if (moved) {
    emit Change();
  }
  return true;
}

// ListIndex() can be passed straight in: its -1 for no selection gives "".
std::string DirListBox::Entry(int row) const {
  return row < 0 || row >= static_cast<int>(entries_.size())
             ? std::string()
             : entries_[static_cast<std::size_t>(row)];
}

void DirListBox::SelectOpenDirectory() {
  setCurrentRow(openRow_);
}

void DirListBox::mousePressEvent(QMouseEvent* event) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  // With an interval of 400 ms and a distance of 5, a press 399 ms later and 2 across, 3 down
  // still counts as the second; at 400 ms it is a new click.
  const bool secondOfDouble =
      lastPress_ && lastPress_->button == event->button() &&
      event->timestamp() - lastPress_->time <
          static_cast<ulong>(hints->mouseDoubleClickInterval()) &&
      (event->position() - lastPress_->at).manhattanLength() <= hints->mouseDoubleClickDistance();
  if (secondOfDouble) {
    lastPress_.reset();  // a third press is a click again
    event->accept();
    return;
  }
  // Stored before the base handler runs, since the Click it can raise may open a directory and
  // move the rows.
  lastPress_ = Press{event->timestamp(), event->button(), event->position()};
  ListBox::mousePressEvent(event);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}

void DirListBox::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

// Keeps entries_ parallel to the rows. For "/usr/share" the chain fills rows 0 to 2, openRow_ is
// 2, and the subdirectories follow at level 3.
void DirListBox::Show(const std::string& path, const std::vector<std::string>& subdirectories) {
  path_ = path;
  entries_ = PathChain(path);
  // Taken while entries_ holds only the chain; the subdirectories are appended later.
  openRow_ = static_cast<int>(entries_.size()) - 1;
  Clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  for (std::size_t level = 0; level < entries_.size(); ++level) {
    addItem(Row(open, PathLeaf(entries_[level]), level));
  }
  // The subdirectories sit one level below the open directory.
  const std::size_t level = entries_.size();
  // The root already ends in a slash: "/" gives "/etc", not "//etc", while "/usr" gives
  // "/usr/share".
  const std::string parent = path == "/" ? std::string() : path;
  for (const std::string& name : subdirectories) {
    entries_.push_back(parent + "/" + name);
    addItem(Row(closed, name, level));
  }
  SelectOpenDirectory();
}

FileListBox::FileListBox(QWidget* parent, TwipsRect at)
    : ListBox(parent, at), path_(CurrentDirectory()) {
  Refill();
}

// The new path is kept even when it cannot be listed, unlike in DirListBox::SetPath.
void FileListBox::SetPath(std::string_view path) {
  path_ = NormalDirectoryPath(path, path_);
  Refill();
}

void FileListBox::SetPattern(std::string_view pattern) {
  pattern_ = pattern;
  Refill();
}

std::string FileListBox::FileName() const {
  const int row = ListIndex();
  return row < 0 ? std::string() : names_[static_cast<std::size_t>(row)];
}

// Different names can show the same text, as when two differ only in an undecodable byte; asking
// the selected row first returns the file the user picked.
std::optional<std::string> FileListBox::FileNameShownAs(const QString& text) const {
  const int selected = ListIndex();
  if (selected >= 0 && item(selected)->text() == text) {
    return names_[static_cast<std::size_t>(selected)];
  }
  for (int row = 0; row < count(); ++row) {
    if (item(row)->text() == text) {
      return names_[static_cast<std::size_t>(row)];
    }
  }
  return std::nullopt;
}

// Rows are in the order of names_, so a row number indexes both. The selection must be looked up
// in names_, because the row text may have lost bytes.
void FileListBox::Refill() {
  names_ = ListFiles(path_, pattern_).value_or(std::vector<std::string>{});
  SetRows(names_);
}

}  // namespace sorvela
