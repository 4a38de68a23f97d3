/*
 * Connects a grid, navigation buttons and a value combo box to the db::Table behind a TDataSource.
 * Signals of the source bring each control up to date, and user actions go back to the table as
 * row moves, commands or field writes. Because showing data raises the same Qt signals as a user's
 * action, the grid and the combo box set a flag (syncing_, settingValue_) while they update
 * themselves and ignore what arrives meanwhile. Database errors raised by moves and commands are
 * caught here and shown to the user, after which the control shows the table's state again.
 */
#include "foundation/controls/DBCtrlsEx.h"

#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

struct NavCaption {
  TNavigateBtn type;
  const char16_t* caption;
  const char16_t* shortCaption;  // for a button narrower than the caption
};

// The constructor of TDBNavButton uses a type as an index below the row count of this table, so
// the types must run from 0 without gaps and each needs a row here.
constexpr NavCaption kNavCaptions[] = {
    {nbFirst, u"最初のﾚｺｰﾄﾞ(&F)", u"最初"}, {nbPrior, u"前のﾚｺｰﾄﾞ(&P)", u"前"}, {nbNext, u"次のﾚｺｰﾄﾞ(&N)", u"次"},
    {nbLast, u"最後のﾚｺｰﾄﾞ(&L)", u"最後"},  {nbInsert, u"新規", u"新規"},     {nbDelete, u"削除", u"削除"},
    {nbEdit, u"編集", u"編集"},               {nbPost, u"登録", u"登録"},       {nbCancel, u"取り消し", u"取消"},
    {nbRefresh, u"ﾃﾞｰﾀ更新(&R)", u"更新"},
};

// A caption as it is drawn: its mnemonic marks left out.
QString drawnCaption(QString caption) {
  // A doubled mark stands for a real "&" and is parked as \x01 while the single marks are removed:
  // "R&&D(&R)" becomes "R&D(R)".
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return caption;
}
constexpr int kNavTypes = sizeof kNavCaptions / sizeof kNavCaptions[0];

// A database error, or a value refused by its field's check, reaches the
// user as the system's message.
void showDbError(const std::exception& e) { ShowDbErrorBox(e); }

}  // namespace

// --- TDBGridEx ---------------------------------------------------------------

TDBGridEx::TDBGridEx(QWidget* parent) : QTableView(parent), model_(new TDataSetModel(this)) {
  // Must come before the connections below: setModel gives the view a new selection model, and it
  // connects the view's own reset, which then runs ahead of showCurrentRow.
  setModel(model_);
  // Typing edits a cell; a double-click is the screen's own command.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  SetScrollBars(TScrollStyle::ssBoth);
  connect(model_, &QAbstractItemModel::modelReset, this, &TDBGridEx::showCurrentRow);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) { currentRowMoved(current); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit dblClick(); });
}

void TDBGridEx::SetDataSource(TDataSource* source) {
  // The old source has to be read before the model takes the new one. Just its connections to the
  // grid are cut here.
  if (TDataSource* old = model_->dataSource()) disconnect(old, nullptr, this, nullptr);
  model_->setDataSource(source);
  if (source) connect(source, &TDataSource::dataSetScrolled, this, &TDBGridEx::showCurrentRow);
  showCurrentRow();
}

void TDBGridEx::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  const bool h = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool v = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Moves the grid's current cell to the table's current row and keeps the column. Without an active
// source, or when that row is not among the model's rows, the grid stays as it is.
void TDBGridEx::showCurrentRow() {
  TDataSource* s = model_->dataSource();
  if (!s || !s->isActive()) return;
  model_->catchUp();
  const int row = s->dataSet()->viewRowOfCurrent();
  if (row < 0 || row >= model_->rowCount()) return;
  const int col = currentIndex().isValid() ? currentIndex().column() : 0;
  syncing_ = true;
  // With no valid column so far the first is taken, and a column past the end becomes the last
  // one. syncing_ keeps currentRowMoved from sending this move back to the table.
  setCurrentIndex(model_->index(row, std::max(0, std::min(col, model_->columnCount() - 1))));
  syncing_ = false;
}

// A view read page by page: a move down reads the rows it lands on first,
// and Ctrl+End goes to the view's last row.
QModelIndex TDBGridEx::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex root;
  if (model_->canFetchMore(root)) {
    if (action == MoveEnd && (modifiers & Qt::ControlModifier)) {
      try {
        // If this fails, the message is shown and the key still moves within the rows read so far.
        model_->dataSource()->dataSet()->last();
      } catch (const db::Error& e) {
        showDbError(e);
      }
    } else if (action == MoveDown || action == MovePageDown || action == MoveNext) {
      const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
      // Two screens ahead of the current row: at row 5, with a viewport of 200 and rows of 20,
      // that is 5 + 2 * 11 = 27, so reading goes on until 28 rows are there or none are left to
      // fetch.
      const int ahead = std::max(0, currentIndex().row()) + 2 * (viewport()->height() / rowHeight + 1);
      while (model_->rowCount() <= ahead && model_->canFetchMore(root)) model_->fetchMore(root);
    }
  }
  return QTableView::moveCursor(action, modifiers);
}

// The way back from the grid to the table, for moves the user makes. A move within the same row
// changes the column alone and leaves the table untouched.
void TDBGridEx::currentRowMoved(const QModelIndex& current) {
  if (syncing_ || !current.isValid()) return;
  TDataSource* s = model_->dataSource();
  if (!s || !s->isActive()) return;
  db::Table* t = s->dataSet();
  if (current.row() == t->viewRowOfCurrent()) return;
  int target = current.row();
  // Leaving a row being inserted: the rows after it move up once it is gone.
  if (t->state() == db::TableState::Insert && target > t->viewRowOfCurrent()) --target;
  try {
    // View rows count from 0, record numbers from 1.
    t->setRecNo(target + 1);
  } catch (const db::Error& e) {
    showDbError(e);
  }
  // Runs after a failure too, so the grid returns to the row on which the table really stands.
  showCurrentRow();
}

// --- TDBNavButton ----------------------------------------------------------------

TNavBtnDataLink::TNavBtnDataLink(TDBNavButton* button) : QObject(button), button_(button) {}

// Cuts the old source off before connecting the new one, so setting the same source twice does not
// double the updates. The signals share one handler, because UpdateState reads everything anew
// from the table.
void TNavBtnDataLink::setDataSource(TDataSource* source) {
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_) {
    auto update = [this] { button_->UpdateState(); };
    connect(source_, &TDataSource::activeChanged, this, update);
    connect(source_, &TDataSource::dataSetChanged, this, update);
    connect(source_, &TDataSource::dataSetScrolled, this, update);
    connect(source_, &TDataSource::editingChanged, this, update);
    connect(source_, &QObject::destroyed, this, update);
  }
  button_->UpdateState();
}

TDBNavButton::TDBNavButton(QWidget* parent) : QPushButton(parent), link_(new TNavBtnDataLink(this)) {
  setEnabled(false);
  resize(100, sizeHint().height());
  // Takes the lowest type that no other navigation button in the window has: with 0 and 2 in use,
  // this one becomes 1. When all are in use, or without a parent, it is type 0.
  bool used[kNavTypes] = {};
  if (parent)
    for (TDBNavButton* b : parent->window()->findChildren<TDBNavButton*>())
      if (b != this) used[b->navType_] = true;
  int t = 0;
  while (t < kNavTypes && used[t]) ++t;
  navType_ = static_cast<TNavigateBtn>(t < kNavTypes ? t : 0);
  setText(QString::fromUtf16(caption(navType_)));
  captionFit();
  connect(this, &QPushButton::clicked, this, &TDBNavButton::Click);
}

const char16_t* TDBNavButton::caption(TNavigateBtn type) {
  for (const NavCaption& c : kNavCaptions)
    if (c.type == type) return c.caption;
  return u"";
}

void TDBNavButton::SetDataSource(TDataSource* source) { link_->setDataSource(source); }

void TDBNavButton::SetNavType(TNavigateBtn type) {
  if (type == navType_) return;
  // The type is stored first, since captionFit and UpdateState both depend on it.
  navType_ = type;
  setText(QString::fromUtf16(caption(type)));
  captionFit();
  UpdateState();
}

int TDBNavButton::captionWidth(const QString& caption) const {
  // The caption and, on each side, the style's margin and frame of a button.
  const int side = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) / 2 +
                   style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // With a margin of 6 and a frame of 2 each side takes 3 + 2 = 5, so a text 40 wide needs 50.
  // Styles that report less still get 4 on each side.
  return fontMetrics().horizontalAdvance(drawnCaption(caption)) + 2 * std::max(side, 4);
}

// The full caption if it fits the present width, else the short one from the table. A type without
// a row there keeps its full caption.
QString TDBNavButton::ShownCaption() const {
  if (captionWidth(text()) <= width()) return drawnCaption(text());
  for (const NavCaption& c : kNavCaptions)
    if (c.type == navType_) return QString::fromUtf16(c.shortCaption);
  return drawnCaption(text());
}

void TDBNavButton::captionFit() {
  const bool whole = captionWidth(text()) <= width();
  setToolTip(whole ? QString() : drawnCaption(text()));
  if (!whole) {
    // ShownCaption gives the short caption here. The maximum is raised before the minimum so that
    // the two do not cross. A raised minimum can resize the button and call this method again
    // through resizeEvent; the limits are wide enough by then, so it ends there.
    const int need = captionWidth(ShownCaption());
    if (maximumWidth() < need) setMaximumWidth(need);
    if (minimumWidth() < need) setMinimumWidth(need);
  }
  update();
}

void TDBNavButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton o;
  initStyleOption(&o);
  // Only the drawn copy loses its mnemonic marks; text() keeps them, and with them the
  // accelerator.
  o.text = ShownCaption();
  p.drawControl(QStyle::CE_PushButton, o);
}

void TDBNavButton::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  captionFit();
}

void TDBNavButton::changeEvent(QEvent* e) {
  QPushButton::changeEvent(e);
  // Both changes alter the width a caption needs, though the button's size may stay the same.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) captionFit();
}

// Enables the button when its command makes sense for the table's present state. An inactive
// source disables any type; with an active one, refresh is always possible, moves depend on bof
// and eof, and the rest on canModify and on whether a row is being edited.
void TDBNavButton::UpdateState() {
  db::Table* t = link_->active() ? link_->dataSource()->dataSet() : nullptr;
  if (!t) {
    setEnabled(false);
    return;
  }
  const bool canModify = t->canModify();
  const bool editing = t->state() == db::TableState::Edit || t->state() == db::TableState::Insert;
  switch (navType_) {
    case nbFirst:
    case nbPrior: setEnabled(!t->bof()); break;
    case nbNext:
    case nbLast: setEnabled(!t->eof()); break;
    case nbDelete: setEnabled(canModify && !t->isEmpty()); break;
    case nbInsert: setEnabled(canModify); break;
    case nbEdit: setEnabled(canModify && !editing); break;
    case nbPost:
    case nbCancel: setEnabled(canModify && editing); break;
    case nbRefresh: setEnabled(true); break;
  }
}

void TDBNavButton::Click() {
  if (OnClick) OnClick();
  // Fetched after OnClick, because the handler may have closed or changed the source.
  db::Table* t = link_->active() ? link_->dataSource()->dataSet() : nullptr;
  if (!t) return;
  try {
    switch (navType_) {
      case nbFirst: t->first(); break;
      case nbPrior: t->prior(); break;
      case nbNext: t->next(); break;
      case nbLast: t->last(); break;
      case nbInsert: t->insert(); break;
      case nbDelete:
        // An assigned OnDelete replaces both the question and the deletion, and is not called for
        // an empty table.
        if (OnDelete) {
          if (!t->isEmpty()) OnDelete();
          break;
        }
        // One click must not lose a row: the user confirms first.
        if (!t->isEmpty() && ShowYesNoCancelBox("削除しますか？")) t->deleteRecord();
        break;
      case nbEdit: t->edit(); break;
      case nbPost: t->post(); break;
      case nbCancel: t->cancel(); break;
      case nbRefresh: t->refresh(); break;
    }
  } catch (const std::exception& e) {
    showDbError(e);
  }
  // Reached after a failed command as well, so the button matches whatever state the table was
  // left in.
  UpdateState();
}

// --- TDBValComboBox ------------------------------------------------------------------

TDBValComboBox::TDBValComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // This signal also comes when the program sets the index; Change filters those out through
  // settingValue_. The activated signal below comes from the user's choice alone, even when the
  // same item is picked again.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Change(); });
  connect(this, &QComboBox::activated, this, [this](int) {
    if (OnClick) OnClick();
  });
}

void TDBValComboBox::SetDataSource(TDataSource* source) {
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_) {
    auto change = [this] { DataChange(); };
    connect(source_, &TDataSource::activeChanged, this, change);
    connect(source_, &TDataSource::dataSetChanged, this, change);
    connect(source_, &TDataSource::dataSetScrolled, this, change);
    connect(source_, &TDataSource::recordChanged, this, [this](int f) {
      const db::Field fld = field();
      // A negative index stands for the whole row; a change in some other field is ignored.
      if (f < 0 || (fld.valid() && fld.index() == f)) DataChange();
    });
    connect(source_, &TDataSource::updateData, this, [this] { UpdateData(); });
  }
  // Forgets the last shown value, as otherwise ShowValue would skip an equal value although the
  // source behind it is new.
  hasLast_ = false;
  DataChange();
}

void TDBValComboBox::SetDataField(const std::string& name) {
  dataField_ = name;
  hasLast_ = false;
  DataChange();
}

void TDBValComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // Filling an empty combo box makes Qt select its first item. The flag keeps that from counting
  // as the user's choice, and the index of -1 below undoes it.
  settingValue_ = true;
  clear();
  for (const std::string& s : items_) addItem(sj::toQ(s));
  setCurrentIndex(-1);
  settingValue_ = false;
  hasLast_ = false;
  DataChange();
}

void TDBValComboBox::SetValues(const std::vector<std::string>& values) {
  values_ = values;
  hasLast_ = false;
  DataChange();
}

void TDBValComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  settingValue_ = true;
  // editable() goes by style_, which is therefore set first. Making the box editable creates its
  // line edit, so textEdited can be connected only afterwards.
  setEditable(editable());
  // A member function, not a lambda: Qt keeps a unique connection only to one.
  if (lineEdit()) connect(lineEdit(), &QLineEdit::textEdited, this, &TDBValComboBox::textTyped, Qt::UniqueConnection);
  settingValue_ = false;
  hasLast_ = false;
  DataChange();
}

// Values pair with items by position, and a missing or empty value falls back to the item's text:
// items Yes, No with the single value 1 give "1" and "No". An index of -1 gives "".
std::string TDBValComboBox::itemValue(int i) const {
  if (i >= 0 && i < static_cast<int>(values_.size()) && !values_[i].empty()) return values_[i];
  if (i >= 0 && i < static_cast<int>(items_.size())) return items_[i];
  return {};
}

std::string TDBValComboBox::Value() const {
  // Typed text is the value as it stands; values_ plays no part in the editable style.
  if (editable()) return sj::fromQ(currentText());
  return itemValue(currentIndex());
}

void TDBValComboBox::ShowValue(const std::string& v) {
  // Showing an equal value again would disturb the caret and selection. Callers that need it shown
  // anyway clear hasLast_ first.
  if (hasLast_ && v == lastValue_) return;
  settingValue_ = true;
  if (editable()) {
    setEditText(sj::toQ(v));
  } else {
    // The first match wins among equal values. A value that matches no item leaves the box with
    // nothing selected.
    int found = -1;
    for (int i = 0; i < count(); ++i)
      if (itemValue(i) == v) {
        found = i;
        break;
      }
    setCurrentIndex(found);
  }
  settingValue_ = false;
  lastValue_ = v;
  hasLast_ = true;
}

db::Field TDBValComboBox::field() const {
  if (!source_ || !source_->isActive() || dataField_.empty()) return {};
  return source_->dataSet()->findField(dataField_);
}

bool TDBValComboBox::canEditLink() const {
  const db::Field f = field();
  // f.valid() is tested before source_ is used: field() returns an invalid field when there is no
  // active source.
  return !readOnly_ && f.valid() && !f.isLookup() && !f.isAutoInc() && source_->dataSet()->canModify();
}

// Puts the row into edit mode before the user's change is accepted. False means the change must be
// refused, either because the field cannot be written or because the table reported an error,
// which has then been shown.
bool TDBValComboBox::linkEdit() {
  if (!canEditLink()) return false;
  try {
    return source_->edit();
  } catch (const db::Error& e) {
    showDbError(e);
    return false;
  }
}

void TDBValComboBox::DataChange() {
  // While the list is open, the user's position in it is not pulled away; hidePopup catches up
  // later.
  if (dropped_) return;
  const db::Field f = field();
  modified_ = false;
  ShowValue(f.valid() ? f.asString() : std::string());
}

// Writes a pending change to the field. In the list style with nothing selected there is no value
// to write, and the change is dropped. If the write throws, modified_ stays set and the value is
// still pending.
void TDBValComboBox::UpdateData() {
  if (!modified_) return;
  const db::Field f = field();
  if (f.valid() && (editable() || currentIndex() >= 0)) {
    db::Field w = f;
    w.setAsString(Value());
  }
  modified_ = false;
}

void TDBValComboBox::textTyped(const QString&) { Change(); }

void TDBValComboBox::Change() {
  if (settingValue_) return;
  if (!linkEdit()) {
    // The row cannot be changed: the list closes and shows the field again.
    if (dropped_) hidePopup();
    // lastValue_ still equals the field's value while the box shows the refused choice, so without
    // this ShowValue would leave that choice standing.
    hasLast_ = false;
    DataChange();
    return;
  }
  if (OnChange) OnChange();
  // Read after OnChange, so that a value the handler put in its place is the one remembered.
  lastValue_ = Value();
  hasLast_ = true;
  modified_ = true;
}

void TDBValComboBox::showPopup() {
  // The result is not needed: the list opens for a locked row too, and Change refuses a choice
  // made there. dropped_ is set afterwards, so data changes caused by starting the edit are still
  // shown.
  linkEdit();
  dropped_ = true;
  QComboBox::showPopup();
}

void TDBValComboBox::hidePopup() {
  QComboBox::hidePopup();
  dropped_ = false;
  // With no choice made, the field is shown again, including changes that DataChange skipped while
  // the list was open.
  if (!modified_) {
    hasLast_ = false;
    DataChange();
  }
}

void TDBValComboBox::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  // These keys step through the items and so change the value; they are swallowed when the row
  // cannot be edited.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !linkEdit()) {
    e->accept();
    return;
  }
  if (key == Qt::Key_Escape) {
    // Escape gives up the pending change and shows the field's value. Accepting the key keeps it
    // from closing a surrounding dialog.
    modified_ = false;
    hasLast_ = false;
    DataChange();
    if (lineEdit()) lineEdit()->selectAll();
    e->accept();
    return;
  }
  const bool printable = !e->text().isEmpty() && e->text().at(0) >= QLatin1Char(' ');
  // Paste and cut are tested by themselves, because Ctrl+V and Ctrl+X carry control characters
  // below the space, or no text. Enter and Tab pass without starting an edit.
  if (printable || key == Qt::Key_Backspace || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
    if (!linkEdit()) {
      QApplication::beep();
      e->accept();
      return;
    }
  }
  QComboBox::keyPressEvent(e);
}

void TDBValComboBox::focusInEvent(QFocusEvent* e) {
  // Worked out on each entry, since the table or field may have become writable or locked since
  // the last one.
  if (lineEdit()) lineEdit()->setReadOnly(!canEditLink());
  QComboBox::focusInEvent(e);
}

void TDBValComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  try {
    UpdateData();  // the field only; posting is the form's business
  } catch (const db::Error& err) {
    if (lineEdit()) lineEdit()->selectAll();
    // The focus is taken back before the message appears. The refused value is still pending, so
    // leaving again tries to write it once more.
    setFocus();
    showDbError(err);
  }
}
