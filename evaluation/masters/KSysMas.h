// TKSysMasF "基本情報": the facility's single row of "Ksysmas" and a few
// settings: the user profile (the profile frame), the dish-class lists, the
// menu authors, the food classes, the screen and print colours, the chart
// limit, the print comments, the suppliers, the mail program and the options
// of day-menu making. Created at start-up; shown from the main menu at access
// level 3. Closing with a post reads the basic information again.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class TMasterFields;
class TUsrBFm;

// The material class list a new form starts with.
inline constexpr const char* KonBunruiBuiltIn =
    "肉類,魚類,野菜,乳製,大豆製品,卵,漬物,佃煮,ふりかけ,ﾌﾙ-ﾂ,ﾃﾞｻﾞ-ﾄ,ご飯類,麺類,パン食,変わりご飯,汁物,調味,ﾄﾞﾚｯｼﾝｸﾞ,たれ";
// The mail programs offered, one path a line, in the settings folder.
inline constexpr const char* MailNameFile = "MailName.txt";


class TKSysMasF : public QDialog {
  Q_OBJECT
 public:
  explicit TKSysMasF(QWidget* parent = nullptr);
  ~TKSysMasF() override;

  // The lists in memory from the row: the diet-type names, the authors (the
  // profile's name inserted at the top of the memo, and the row posted once,
  // when it is missing), the dish classes, the chart limit, then the push.
  void SysMasReload();
  void CodeListReload();
  // The dish-class tree of "料理分類ﾘｽﾄ".
  void ClassTreeBuild();
  // The mail programs: read from the file, one chosen (to the top), one added.
  void MailListRead();
  void MailChoose(int Index);
  void MailAdd();
  void MailDelete();
  std::vector<std::string> MailList() const;
  void ColorPick(QLineEdit* Edit);
  void SeibunGrpBtnClick();

  QTabWidget* PageControl1;
  TUsrBFm* UsrBFm;
  QPlainTextEdit* ClassListMemo;  // "料理分類ﾘｽﾄ"
  QTreeWidget* ClassTree;
  QPlainTextEdit* ClassMemo;      // "料理分類"
  QPlainTextEdit* AuthorMemo;     // "献立作成者名簿"
  QPlainTextEdit* Memo1;          // "食品分類(禁忌用)", read only
  QPushButton* SeibunGrpBtn;      // "食品Gp設定"
  QPlainTextEdit* Memo2;          // "献立分類(材料)"
  std::vector<QLineEdit*> ColorEdits;  // by SysColorFields
  QComboBox* MailCBox;
  QPushButton* MailAddBtn;  // "参照追加"
  QLineEdit* ChartMxVEd;
  QLineEdit* Cm1Ed;
  QLineEdit* Cm2Ed;
  QPlainTextEdit* SupplierMemo;  // "仕入先情報"
  QButtonGroup* RboxKonNew;
  QRadioButton* KonNewItems[3];
  QCheckBox* KonSeCk;
  QCheckBox* HPhenkanCk;
  QCheckBox* SanplKonCk;
  QPlainTextEdit* CodeMemo;  // "ｺ-ﾄﾞ" (a hidden page)
  QPlainTextEdit* BedMemo;   // "ﾍﾞｯﾄ名称" (a hidden page)
  QPushButton* PrintBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void optionsShow();
  TMasterFields* fields_ = nullptr;
  std::vector<int> hiddenPages_;
};
