// The program's own data-aware controls: a database grid that keeps exactly
// the scroll bars it is set to and shows a long view as far as it is
// scrolled (TDBGridEx: Ctrl+End goes to the view's last row, as the
// navigator's last-row button does), one navigator button bound to a
// data source (TDBNavButton), and a drop-down list that shows one list of
// texts and stores the matching entries of a second (TDBValComboBox).
#pragma once
#include "foundation/controls/ScrollStyle.h"
#include "foundation/data/DataSetModel.h"
#include "foundation/data/DataSource.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

class TDBGridEx : public QTableView {
  Q_OBJECT
 public:
  explicit TDBGridEx(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const { return model_->dataSource(); }
  // The fields shown, by name; empty: every field.
  void SetColumns(std::vector<std::string> fieldNames) { model_->setColumns(std::move(fieldNames)); }
  // The captions and hints of the columns, in their order (CP932).
  void SetColumnTitles(std::vector<std::string> captions, std::vector<std::string> hints = {}) {
    model_->setColumnTitles(std::move(captions), std::move(hints));
  }
  TDataSetModel* dataModel() const { return model_; }

  void SetScrollBars(TScrollStyle style);
  TScrollStyle ScrollBars() const { return scrollBars_; }

 signals:
  void dblClick();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  void showCurrentRow();
  void currentRowMoved(const QModelIndex& current);

  TDataSetModel* model_;
  TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
  bool syncing_ = false;
};

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TDBNavButton;

// The navigator button's link to its data source.
class TNavBtnDataLink : public QObject {
  Q_OBJECT
 public:
  explicit TNavBtnDataLink(TDBNavButton* button);
  void setDataSource(TDataSource* source);
  TDataSource* dataSource() const { return source_; }
  bool active() const { return source_ && source_->isActive(); }

 private:
  TDBNavButton* button_;
  QPointer<TDataSource> source_;
};

class TDBNavButton : public QPushButton {
  Q_OBJECT
 public:
  // Disabled, 100 wide; its type is the first one that no other navigator
  // button of the same form uses yet.
  explicit TDBNavButton(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const { return link_->dataSource(); }
  void SetNavType(TNavigateBtn type);
  TNavigateBtn NavType() const { return navType_; }
  static const char16_t* caption(TNavigateBtn type);
  // The caption the button shows: its type's caption where the button is
  // wide enough for it, else its short form, the whole caption then being
  // the button's hint. A button too narrow for even the short form widens.
  QString ShownCaption() const;

  // The normal click, run before the data set action.
  std::function<void()> OnClick;
  // When set, a delete button runs this (its question included) instead of
  // deleting the row alone: a master row whose lines must go with it.
  std::function<void()> OnDelete;

  // Applies the enable rules of the button's type (the link calls it).
  void UpdateState();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Click();
  void captionFit();
  int captionWidth(const QString& caption) const;

  TNavigateBtn navType_ = nbFirst;
  TNavBtnDataLink* link_;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TDBValComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TDBValComboBox(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const { return source_; }
  void SetDataField(const std::string& name);  // CP932
  const std::string& DataField() const { return dataField_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool ReadOnly() const { return readOnly_; }
  // The texts shown and the texts stored, by index (CP932). An empty or
  // missing value stores the shown text.
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  void SetValues(const std::vector<std::string>& values);
  const std::vector<std::string>& Values() const { return values_; }
  void SetStyle(TComboBoxStyle style);
  TComboBoxStyle Style() const { return style_; }

  // The value the control holds: the edit text for the editable styles, else
  // the selected item's value.
  std::string Value() const;
  // Selects the first item whose value is v (none when there is none).
  void ShowValue(const std::string& v);

  std::function<void()> OnChange;
  std::function<void()> OnClick;

  void showPopup() override;
  void hidePopup() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool editable() const { return style_ == csDropDown || style_ == csSimple; }
  std::string itemValue(int i) const;
  db::Field field() const;
  bool canEditLink() const;
  bool linkEdit();
  void DataChange();
  void UpdateData();
  void Change();
  void textTyped(const QString&);

  QPointer<TDataSource> source_;
  std::string dataField_;
  bool readOnly_ = false;
  std::vector<std::string> items_, values_;
  TComboBoxStyle style_ = csDropDownList;
  std::string lastValue_;
  bool hasLast_ = false;
  bool settingValue_ = false;
  bool modified_ = false;
  bool dropped_ = false;
};
