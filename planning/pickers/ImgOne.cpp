/*
 * Shows the pictures of one folder as a grid with a folder tree, filters, a preview and a zoom
 * frame. A change of folder or tab, or an entered name, ends in FindRead_Call, which rebuilds
 * listed_ through ImgOneListing and writes the full paths into the grid cells. The cell text is
 * then what the painting, the preview, the zoom and CurrentPath work from. Folder changes also
 * pass through folderTreeTo, which brings the combo and the tree into line. Paths and names are
 * held as CP932 strings and converted where they meet Qt widgets.
 */
#include "planning/pickers/ImgOne.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/controls/FormButtons.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/ZmImage.h"
#include "planning/pickers/kSeShoKu.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

// The position here is the tab index: FindRead_Call indexes this array with the current tab, and
// FmInit counts on entry 0 being the one that lets every name through.
constexpr const char* kTabs[] = {"全", "ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};

// A kind with a single extension leaves its second pattern null, and ImgOneListing skips the
// nulls.
struct MaskRow {
  int mask;
  const char* patterns[2];
};
// ".jpeg" is the same kind of picture as ".jpg".
constexpr MaskRow kMasks[] = {
    {imBmp, {"*.bmp", nullptr}},
    {imJpeg, {"*.jpg", "*.jpeg"}},
    {imIcon, {"*.ico", nullptr}},
    {imPng, {"*.png", nullptr}},
};

// An empty folder stays empty; adding the slash to it would turn "no folder" into the root "/".
std::string withSlash(std::string f) {
  if (!f.empty() && !syspath::endsWithSeparator(f)) f += "/";
  return f;
}

// The name filter of a listing: a text the name holds, or with "*" a wildcard
// over the whole name (no name holds a "*"); built once for all the files.
class TNameFilter {
 public:
  // Both sides are compared in the search form of the food search: kana and
  // letters of either width match each other.
  explicit TNameFilter(const std::string& filter) : wild_(filter.find('*') != std::string::npos) {
    // The plain text is converted once here; an empty one makes holds accept every name.
    if (!wild_) {
      filter_ = FoodSearchForm(filter);
      return;
    }
    // The "*" of a wildcard stays as typed between the pieces' search forms.
    QString pattern;
    // The flag puts a "*" before each piece but the first, so "a*b" is split into two pieces and
    // joined again with one star between them.
    bool first = true;
    for (std::string_view piece : txt::split(filter, '*')) {
      if (!first) pattern += QLatin1Char('*');
      first = false;
      pattern += sj::toQ(FoodSearchForm(piece));
    }
    // The converted expression is anchored at both ends, so "a*" takes names that begin with "a",
    // not names that merely contain it.
    re_ = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                             QRegularExpression::CaseInsensitiveOption);
  }
  bool holds(const std::string& name) const {
    if (!wild_) return filter_.empty() || FoodFormHolds(FoodSearchForm(name), filter_);
    return re_.match(sj::toQ(FoodSearchForm(name))).hasMatch();
  }

 private:
  // filter_ is filled for a plain text and re_ for a wildcard; wild_ tells holds which of the two
  // to use.
  std::string filter_;
  bool wild_;
  QRegularExpression re_;
};

}  // namespace

// Gathers the files by mask first, then drops those that fail the name filter or the kana row,
// both tested on the bare name and not on the folder part.
std::vector<std::string> ImgOneListing(const std::string& Folder, const std::set<int>& Masks,
                                       const std::string& Filter, const std::string& Tab) {
  StrList masks;
  for (const MaskRow& m : kMasks)
    if (Masks.count(m.mask))
      for (const char* p : m.patterns)
        if (p) masks.push_back(p);
  std::vector<std::string> out;
  // With no active mask or no folder the result is empty, and the disk is not read.
  if (masks.empty() || Folder.empty()) return out;
  StrList found;
  ListFilesByMasks(found, Folder, "", 1, masks);
  const std::string row = KanaRowExpand(Tab.empty() ? "全" : Tab);
  const TNameFilter filter(Filter);
  for (const std::string& path : found) {
    const std::string name = syspath::bareName(path);
    if (!filter.holds(name)) continue;
    if (!KanaRowMatch(row, name)) continue;
    out.push_back(path);
  }
  // unique removes only neighbouring equals, so the sort has to come first; a path found twice is
  // then listed once. The order is by the bytes of the CP932 path.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Pushing "c" onto a, b, c gives c, a, b; a new name on a full list of 20 pushes the oldest one
// out. An empty Name changes nothing. Name must not refer to an element of History, because the
// erase moves those elements while Name is still needed.
void ImgHistoryPush(std::vector<std::string>& History, const std::string& Name, std::size_t Cap) {
  if (Name.empty()) return;
  History.erase(std::remove(History.begin(), History.end(), Name), History.end());
  History.insert(History.begin(), Name);
  if (History.size() > Cap) History.resize(Cap);
}

// Builds the widgets, lays them out and connects the handlers last, so that adding the tabs or
// filling the places starts no listing. folder_ is still empty afterwards, and pictures appear
// once FmInit or ChangeFolder has set it.
TImgOneFm::TImgOneFm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImgOneFm"));
  TabControlEx1 = new TTabControlEx(this);
  TabControlEx1->setObjectName(QStringLiteral("TabControlEx1"));
  for (const char* t : kTabs) TabControlEx1->addTab(sj::toQ(t));
  SG = new TSmartGrid(TabControlEx1->Client());
  SG->setObjectName(QStringLiteral("SG"));
  SG->SetColCount(Columns);
  SG->SetRowCount(Columns);
  SG->SetFixedCols(0);
  SG->SetFixedRows(0);
  SG->SetGridLineWidth(2);
  SG->SetDefaultColWidth(92);
  SG->SetDefaultRowHeight(70);
  SG->SetScrollBars(TScrollStyle::ssVertical);
  SeNameCBx = new QComboBox(TabControlEx1->Client());
  SeNameCBx->setObjectName(QStringLiteral("SeNameCBx"));
  SeNameCBx->setEditable(true);
  SeNameCBx->setMaxVisibleItems(20);
  // The combo must not add typed text by itself: SeNameEnter owns the order, the duplicates and
  // the limit of the history.
  SeNameCBx->setInsertPolicy(QComboBox::NoInsert);
  SeNameClearBtn = new QPushButton(sj::toQ("ｸﾘｱ"), TabControlEx1->Client());
  SeNameClearBtn->setObjectName(QStringLiteral("SeNameClearBtn"));
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(sj::toQ("検索名"), TabControlEx1->Client()));
  searchRow->addWidget(SeNameCBx, 1);
  searchRow->addWidget(SeNameClearBtn);
  auto* client = new QVBoxLayout(TabControlEx1->Client());
  client->setContentsMargins(0, 0, 0, 0);
  client->addLayout(searchRow);
  client->addWidget(SG, 1);

  DriveCombo = new QComboBox(this);
  DriveCombo->setObjectName(QStringLiteral("DriveCombo"));
  // A long folder name does not widen the frame; the list shows it whole.
  DriveCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  DriveCombo->setMinimumContentsLength(12);
  dirs_ = new QFileSystemModel(this);
  dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setModel(dirs_);
  DirectoryListBox1->setHeaderHidden(true);
  // The file system model has four columns; the size, type and date ones are hidden, leaving the
  // name.
  for (int c = 1; c < 4; ++c) DirectoryListBox1->hideColumn(c);
  FnameEd1 = new QLineEdit(this);
  FnameEd1->setObjectName(QStringLiteral("FnameEd1"));
  FnameClearBtn = new QPushButton(sj::toQ("ｸﾘｱ"), this);
  FnameClearBtn->setObjectName(QStringLiteral("FnameClearBtn"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setMinimumSize(160, 120);
  Image1->setAlignment(Qt::AlignCenter);
  // The preview is stretched to the label, so its proportions follow the label and not the
  // picture.
  Image1->setScaledContents(true);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(FnameEd1, 1);
  nameRow->addWidget(FnameClearBtn);
  auto* right = new QVBoxLayout;
  right->addWidget(DriveCombo);
  right->addWidget(DirectoryListBox1, 2);
  right->addLayout(nameRow);
  right->addWidget(Image1, 1);
  auto* box = new QHBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  box->addWidget(TabControlEx1, 3);
  box->addLayout(right, 1);

  // Lets eventFilter see the grid's own resizes, which do not pass through this frame's
  // resizeEvent.
  SG->installEventFilter(this);
  TZmImageFm1 = new TZmImageFm(this);
  TZmImageFm1->setObjectName(QStringLiteral("TZmImageFm1"));
  TZmImageFm1->hide();
  TZmImageFm1->OnClosed = [this] { Zm_Close(); };
  placesFill();

  // o.doText is the cell's text, that is, the picture's path. The preview is refreshed when the
  // current cell is painted as selected, so it follows the cell without a handler of its own for
  // cell changes.
  SG->OnDrawDefCell = [this](TSmartGrid* g, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                             TDrawOptions& o) {
    DrawImageCell(g, c, r, rect, st, def, o, o.doText, 1);
    if (zoomMode_ == 1 && !o.doText.empty()) CellCornerBox(g, c, r, 1);
    if ((st & gdSelected) && c == g->Col() && r == g->Row()) showPreview(o.doText);
  };
  SG->OnMouseDown = [this](TStringGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    SGMouseDown(static_cast<int>(b), x, y);
  };
  SG->OnDblClick = [this](TStringGrid*) {
    if (OnGridDblClick) OnGridDblClick();
  };
  // Drags are accepted from a grid of this type and refused from other sources.
  SG->OnDragOver = [](TStringGrid*, QObject* source, int, int, bool& accept) {
    accept = qobject_cast<TSmartGrid*>(source) != nullptr;
  };
  connect(TabControlEx1, &TTabControlEx::OnChange, this, [this](int) { FindRead_Call(); });
  connect(FnameEd1, &QLineEdit::returnPressed, this, &TImgOneFm::FindRead_Call);
  connect(FnameClearBtn, &QPushButton::clicked, this, [this] {
    FnameEd1->clear();
    FindRead_Call();
  });
  connect(SeNameCBx->lineEdit(), &QLineEdit::returnPressed, this, &TImgOneFm::SeNameEnter);
  connect(SeNameCBx, qOverload<int>(&QComboBox::activated), this, &TImgOneFm::SeNameSelect);
  connect(SeNameClearBtn, &QPushButton::clicked, this, [this] {
    SeNameCBx->setEditText(QString());
    FindRead_Call();
  });
  // For the folder "/home/u/pics", the arrival of "/home/u" passes this test, and the tree is
  // moved to the folder again with the newly known rows.
  connect(dirs_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (treeFolder_.startsWith(loaded)) folderTreeShow();
  });
  // Rows sorted in as they arrive move the folder: the tree follows it while
  // it still stands on it.
  connect(dirs_, &QAbstractItemModel::layoutChanged, this, [this] {
    if (DirectoryListBox1->currentIndex() == dirs_->index(treeFolder_)) folderTreeShow();
  });
  // The chosen folder goes through ChangeFolder, so the combo and the grid follow the tree.
  connect(DirectoryListBox1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
    ChangeFolder(syspath::fromQ(dirs_->filePath(i)));
  });
  // activated fires for a user's choice but not for setCurrentIndex, so folderTreeTo can set the
  // combo without coming back here.
  connect(DriveCombo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    ChangeFolder(syspath::fromQ(DriveCombo->itemData(i).toString()));
  });
  ButtonsTakeNoEnter(this);  // Enter in the name box searches, it clears nothing
}

// Home comes first, then the volumes that are valid and ready; a root already in the combo is not
// added again. placeCount_ keeps the number of these lasting entries, by which folderTreeTo
// recognises an extra one.
void TImgOneFm::placesFill() {
  DriveCombo->clear();
  DriveCombo->addItem(QDir::homePath(), QDir::homePath());
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    const QString root = v.rootPath();
    if (DriveCombo->findData(root) < 0) DriveCombo->addItem(root, root);
  }
  placeCount_ = DriveCombo->count();
}

void TImgOneFm::folderTreeTo(const std::string& folder) {
  const QString q = syspath::toQ(folder);
  // The tree starts at the place that holds the folder (the longest match).
  int place = -1;
  for (int i = 0; i < DriveCombo->count(); ++i) {
    const QString root = DriveCombo->itemData(i).toString();
    // The closing slash keeps "/home/ab" from counting as a folder inside "/home/a". For
    // "/home/u/pics", with "/" and "/home/u" in the combo, both match and the longer "/home/u"
    // wins.
    const QString withSep = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if ((q == root || q.startsWith(withSep)) &&
        (place < 0 || root.size() > DriveCombo->itemData(place).toString().size()))
      place = i;
  }
  // The path is copied out before the combo is changed below, since removing or inserting entry 0
  // shifts the index held in place.
  const QString rootPath = place >= 0 ? DriveCombo->itemData(place).toString() : QDir::rootPath();
  // The combo names the folder itself, above the places.
  const QString bare = q.size() > 1 && q.endsWith(QLatin1Char('/')) ? q.chopped(1) : q;
  // An entry beyond placeCount_ is the folder shown before, which stands at index 0; taking it out
  // first keeps at most one such entry.
  if (DriveCombo->count() > placeCount_) DriveCombo->removeItem(0);
  if (DriveCombo->findData(bare) < 0 && DriveCombo->findData(q) < 0) DriveCombo->insertItem(0, bare, bare);
  // findData gives -1 for a missing entry, so the larger result is the one found, with 0 as the
  // floor.
  const int shown = std::max({DriveCombo->findData(bare), DriveCombo->findData(q), 0});
  DriveCombo->setCurrentIndex(shown);
  dirs_->setRootPath(rootPath);
  DirectoryListBox1->setRootIndex(dirs_->index(rootPath));
  // Must be set before folderTreeShow, which reads it now and again from the model's signals.
  treeFolder_ = bare;
  folderTreeShow();
}

void TImgOneFm::folderTreeShow() {
  // The model reads the folders behind the scenes: the folder is made
  // current and scrolled to again as each level arrives.
  const QModelIndex i = dirs_->index(treeFolder_);
  // The model may not know the path, in which case the tree's position is left alone.
  if (!i.isValid()) return;
  DirectoryListBox1->setCurrentIndex(i);
  DirectoryListBox1->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void TImgOneFm::FmInit(const std::string& Folder, const std::string& FileName, const std::set<int>& Masks,
                       int BrowseMode, int ZoomMode, int DragMode) {
  settingFolder_ = true;
  // A caller's file name has to be findable in the list, so the search name and the kana tab that
  // could hide it are reset first.
  if (!FileName.empty()) {
    SeNameCBx->setEditText(QString());
    TabControlEx1->setTabIndex(0);
  }
  FnameEd1->setText(sj::toQ(FileName));
  std::string f = Folder;
  // A folder that is not there is treated like an empty one, and the program's current directory
  // takes its place.
  if (!f.empty() && !FolderIsThere(f)) f.clear();
  if (f.empty()) f = syspath::fromQ(QDir::currentPath());
  folder_ = withSlash(f);
  folderTreeTo(folder_);
  browseMode_ = BrowseMode;
  zoomMode_ = ZoomMode;
  dragMode_ = DragMode;
  masks_ = Masks;
  TZmImageFm1->hide();
  if (BrowseMode == 2) FnameEd1->clear();
  settingFolder_ = false;
  // Comes last because the listing reads folder_, masks_ and the name box, all settled above.
  FindRead_Call();
}

// An empty or absent folder is ignored, and the present folder and list stay as they are.
void TImgOneFm::ChangeFolder(const std::string& folder) {
  if (folder.empty() || !FolderIsThere(folder)) return;
  folder_ = withSlash(folder);
  if (!settingFolder_) folderTreeTo(folder_);
  FindRead_Call();
}

// The name box has two uses here: "a*.png" filters the list, while "a.jpg" filters nothing and
// makes that picture's cell current. A search name, when there is one, replaces the filter from
// the name box.
void TImgOneFm::FindRead_Call() {
  const std::string typed = sj::fromQ(FnameEd1->text());
  const std::string typedName = syspath::bareName(typed);
  std::string filter = typed.find('*') != std::string::npos ? typedName : std::string();
  const std::string seName(txt::trimSpace(sj::fromQ(SeNameCBx->currentText())));
  if (!seName.empty()) filter = seName;
  // A negative tab index, as when no tab is chosen, falls back to the first tab so that kTabs is
  // not read out of range.
  const int tab = std::max(0, TabControlEx1->TabIndex());
  listed_ = ImgOneListing(folder_, masks_, filter, kTabs[tab]);

  const int count = static_cast<int>(listed_.size());
  // Up to 36 pictures keep the six rows of the empty grid; 37 give 37 / 6 + 1 = 7.
  SG->SetRowCount(count > Columns * Columns ? count / Columns + 1 : Columns);
  // Emptied first, or paths of a longer earlier listing would remain behind the new ones.
  for (int r = 0; r < SG->RowCount(); ++r)
    for (int c = 0; c < Columns; ++c) SG->SetCells(c, r, "");
  // Fills row by row: picture 8, counted from 0, goes to column 2 of row 1.
  for (int i = 0; i < count; ++i) SG->SetCells(i % Columns, i / Columns, listed_[static_cast<std::size_t>(i)]);

  int col = 0, row = 0;
  if (!typedName.empty() && typedName.find('*') == std::string::npos) {
    // An exact comparison of full paths, which needs the closing slash of folder_. If the name is
    // not listed, the first cell becomes current.
    const auto it = std::find(listed_.begin(), listed_.end(), folder_ + typedName);
    if (it != listed_.end()) {
      const int i = static_cast<int>(it - listed_.begin());
      col = i % Columns;
      row = i / Columns;
    }
  }
  SG->FocusCell(col, row);
  SG->SetTopRow(row);
  showPreview(SG->Cells(col, row));
  // The mouse pointer is moved only while the frame is on screen, not when it is set up before
  // being shown.
  if (isVisible()) CursorTo(SG->mapToGlobal(SG->CellRect(col, row).center()).x(),
                            SG->mapToGlobal(SG->CellRect(col, row).center()).y());
  SG->InvalidateGrid();
}

std::string TImgOneFm::CurrentPath() const {
  if (SG->Col() < 0 || SG->Row() < 0) return {};
  return SG->Cells(SG->Col(), SG->Row());
}

void TImgOneFm::showPreview(const std::string& path) {
  // An empty path or a picture that gives no image clears the label, so the preview of an earlier
  // cell does not linger.
  if (const QImage* pic = path.empty() ? nullptr : PictureOfFile(path)) Image1->setPixmap(QPixmap::fromImage(*pic));
  else Image1->clear();
}

// Sizes the cells so that six columns and four rows fill the grid, after the lines and a margin
// are taken off. With a line width of 2, a grid 642 wide gives (642 - 12 - 30) / 6 = 100. While
// the grid is too small for a positive size, the former one is kept.
void TImgOneFm::FResize() {
  const int lw = SG->GridLineWidth();
  const int w = (SG->width() - lw * Columns - 30) / Columns;
  const int h = (SG->height() - lw * 4 - 4) / 4;
  if (w > 0) SG->SetDefaultColWidth(w);
  if (h > 0) SG->SetDefaultRowHeight(h);
}

void TImgOneFm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FResize();
}

bool TImgOneFm::eventFilter(QObject* watched, QEvent* e) {
  // The cells follow the grid's own size, which the layout settles after the frame's.
  if (watched == SG && e->type() == QEvent::Resize) FResize();
  // The resize is only observed and passed on, so the grid still handles it itself.
  return QWidget::eventFilter(watched, e);
}

void TImgOneFm::SGMouseDown(int button, int x, int y) {
  if (button == Qt::RightButton) return;
  if (dragMode_ == 1) SG->BeginDrag();
  int col = -1, row = -1;
  SG->MouseToCell(x, y, col, row);
  // A press outside the cells leaves the preview and the name box alone.
  if (col < 0 || row < 0) return;
  const std::string path = SG->Cells(col, row);
  showPreview(path);
  // With the name in the box, the next FindRead_Call makes the same picture current again if it is
  // still listed. An empty cell empties the box.
  FnameEd1->setText(sj::toQ(syspath::bareName(path)));
  // These conditions mirror the painting, which draws the corner box in zoom mode on cells that
  // hold a path.
  if (zoomMode_ == 1 && !path.empty() && CellCornerBoxHit(SG, col, row, QPoint(x, y))) {
    Zm_Open(txt::format("[%d / %d]", col, row), path);
  }
}

void TImgOneFm::Zm_Open(const std::string& Title, const std::string& Path) {
  // The cell is remembered so that Zm_Close can give the focus back to it.
  zmCol_ = SG->Col();
  zmRow_ = SG->Row();
  TZmImageFm1->ZmImageFmInit(0, 0, Path, Title, 465, 600);
  TZmImageFm1->move(0, 0);
}

void TImgOneFm::Zm_Close() {
  TZmImageFm1->hide();
  SG->FocusCell(zmCol_, zmRow_);
  const QPoint p = SG->mapToGlobal(SG->CellRect(zmCol_, zmRow_).center());
  if (isVisible()) CursorTo(p.x(), p.y());
}

std::vector<std::string> TImgOneFm::History() const {
  std::vector<std::string> out;
  for (int i = 0; i < SeNameCBx->count(); ++i) out.push_back(sj::fromQ(SeNameCBx->itemText(i)));
  return out;
}

void TImgOneFm::SetHistory(const std::vector<std::string>& names) {
  // Clearing and refilling an editable combo changes its text, so what the user typed is saved and
  // put back.
  const QString text = SeNameCBx->currentText();
  SeNameCBx->clear();
  for (const std::string& n : names) SeNameCBx->addItem(sj::toQ(n));
  SeNameCBx->setEditText(text);
}

void TImgOneFm::ChooseTab(const std::string& caption) {
  for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i)
    if (caption == kTabs[i]) {
      // Choosing a different tab lists through OnChange; for the tab already shown no change is to
      // be expected, so the listing is called directly. An unknown caption does nothing.
      if (TabControlEx1->TabIndex() == i) FindRead_Call();
      else TabControlEx1->setTabIndex(i);
      return;
    }
}

void TImgOneFm::SeNameEnter() {
  const std::string text(txt::trimSpace(sj::fromQ(SeNameCBx->currentText())));
  std::vector<std::string> h = History();
  // A blank text is not added to the history, but the listing below still runs and so drops the
  // search filter.
  ImgHistoryPush(h, text, HistoryCap);
  SetHistory(h);
  SeNameCBx->setEditText(sj::toQ(text));
  FindRead_Call();
}

void TImgOneFm::SeNameSelect(int index) {
  if (index < 0 || index >= SeNameCBx->count()) return;
  // The name is copied out first because SetHistory rebuilds the combo, after which index may
  // point to another entry.
  const std::string name = sj::fromQ(SeNameCBx->itemText(index));
  std::vector<std::string> h = History();
  ImgHistoryPush(h, name, HistoryCap);
  SetHistory(h);
  SeNameCBx->setEditText(sj::toQ(name));
  FindRead_Call();
}
