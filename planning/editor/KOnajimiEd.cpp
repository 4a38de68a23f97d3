// The resident-list selection form, its entries and the editor's module list files.
#include "planning/editor/KOnajimiEd.h"

#include "core/data/DataFolders.h"
#include "core/menus/KShokuShCal.h"
#include "core/menus/KonValFanc.h"
#include "forms/MojDisp.h"
#include "forms/MojSel.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/kSeShoKu.h"
#include "planning/seams/ResidentForms.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "planning/editor/KEyFm.h"
#include "platform/Text.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- the bulk replacement

TOnajimiFood OnajimiFoodSplit(const std::string& Text) {
  // A comma is never the second byte of a CP932 character, so the text can be
  // read from its end.
  TOnajimiFood f;
  // The text is cut at its last two commas: "A,B,012,80" gives Amount 80, Code "012" and Name
  // "A,B". Text without a comma becomes the Name whole, with Code empty and Amount left at 0.
  const std::size_t last = Text.rfind(',');
  if (last == std::string::npos) {
    f.Name = Text;
    return f;
  }
  f.Amount = LooseToDouble(Text.substr(last + 1));
  // A comma at position 0 is handled apart because last - 1 would wrap round to npos, and rfind
  // would then find that same comma again. So ",80" takes the branch without a code and gives an
  // empty Name and Amount 80.
  const std::size_t before = last == 0 ? std::string::npos : Text.rfind(',', last - 1);
  if (before == std::string::npos) {
    f.Name = Text.substr(0, last);
    return f;
  }
  // Only the code is trimmed; the name keeps its blanks and commas as they came.
  f.Code = std::string(txt::trimSpace(Text.substr(before + 1, last - before - 1)));
  f.Name = Text.substr(0, before);
  return f;
}

std::string OnajimiZaiHenkanQuestion(const TOnajimiFood& Src, const TOnajimiFood& Dst) {
  return std::string("　食材・量の一括変換条件は,") + "\r\n" +
         txt::format("[ %s (%s) %s gr ]を ", Src.Name.c_str(), Src.Code.c_str(), FixedText(0, 6, Src.Amount).c_str()) + "\r\n" +
         txt::format("[ %s (%s) %s gr ]にです。 ", Dst.Name.c_str(), Dst.Code.c_str(), FixedText(0, 6, Dst.Amount).c_str()) + "\r\n\r\n" +
         "変換を開始してよろしいですか？";
}

// ---------------------------------------------------------------- the form

namespace {

QString q(std::string_view s) { return sj::toQ(s); }

constexpr const char* kGuideLines[] = {
    "操作する献立を選択します",
    "ﾁｪｯｸﾘｽﾄ上の必要な献立をｵﾝにし、いらなければｵﾌにします。",
    "グリッド欄では、まとめて選択が可能です、",
    "出力順位を変えたいときは、リスト欄をﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟします。",
};
constexpr const char* kConditionLines[] = {
    "変換条件",
    "　変換元と献立内食材のコ－ドが一致すれば下記の変換をする。",
    "　食材量が等しか、変換元の量が0なら条件合致",
    "　　A.変換先・量が0なら献立内食材の量を使用",
    "　　B.以外は、変換先・量を使用する。",
};
constexpr const char* kOkGuide = "選択後、OKボタンを押します";
constexpr const char* kReplaceGuide = "選択後、食材・量の一括変換ボタンを押します";

template <std::size_t N>
QString linesOf(const char* const (&lines)[N]) {
  QStringList out;
  for (const char* l : lines) out << q(l);
  return out.join(QLatin1Char('\n'));
}

QPushButton* button(QWidget* parent, QBoxLayout* lay, const char* name, const char* text, const char* hint) {
  QPushButton* b = NamedButton(parent, name, text, hint);
  // The button belongs to the parent widget, which deletes it; the layout only places it.
  lay->addWidget(b);
  return b;
}

// The form start-up made, or one of the caller's own for this use.
class FormOfUse {
 public:
  FormOfUse() {
    // The form's constructor registers itself when no form is registered yet, so the next line
    // finds the new form either way and own_ decides only its lifetime. When this object goes, a
    // form held by own_ goes with it, and its destructor withdraws the registration.
    if (!residentForms().KOnajimiEdF) own_ = std::make_unique<TKOnajimiEdF>();
    form_ = residentForms().KOnajimiEdF ? residentForms().KOnajimiEdF : own_.get();
  }
  TKOnajimiEdF& operator*() const { return *form_; }
  TKOnajimiEdF* operator->() const { return form_; }

 private:
  std::unique_ptr<TKOnajimiEdF> own_;
  TKOnajimiEdF* form_;
};

int run(TKOnajimiEdF& f, const std::string& Caption) {
  f.setWindowTitle(q(Caption));
  Dialogs::Request r;
  r.caption = Caption;
  // The form travels as the request's argument and KOnajimiEdPresent takes it out again, so it
  // must outlive this call.
  return KOnajimiEdForm.ask(r, &f).code;
}

void listClear(TMojSelFm& frame) {
  frame.Com_ItemDel(1);
  frame.Com_ItemDel(0);
}

}  // namespace

TKOnajimiEdF::TKOnajimiEdF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KOnajimiEdF"));
  resize(960, 600);
  auto* lay = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  OkBtn = button(this, top, "OkBtn", "Ok", "OK．終了");
  HtmlBtn = button(this, top, "HtmlBtn", "HP用ﾃﾞ-ﾀ変換", "ホ－ムペ－ジ用にデ－タを変換します。");
  ReSelectBtn = button(this, top, "ReSelectBtn", "再選択", "表示項目をｸﾘｱ-し、最選択をします。");
  AddBtn = button(this, top, "AddBtn", "追加", "現在の項目に新たな項目を追加します。");
  ZaiHenkanBtn = button(this, top, "ZaiHenkanBtn", "食材・量の一括変換", "");
  top->addStretch(1);
  lay->addLayout(top);
  auto* memos = new QHBoxLayout;
  GuideMemo = new QPlainTextEdit(this);
  GuideMemo->setObjectName(QStringLiteral("GuideMemo"));
  GuideMemo->setReadOnly(true);
  GuideMemo->setPlainText(linesOf(kGuideLines));
  GuideMemo->setMaximumHeight(108);
  CondMemo = new QPlainTextEdit(this);
  CondMemo->setObjectName(QStringLiteral("CondMemo"));
  CondMemo->setReadOnly(true);
  CondMemo->setPlainText(linesOf(kConditionLines));
  CondMemo->setMaximumHeight(108);
  memos->addWidget(GuideMemo, 1);
  memos->addWidget(CondMemo, 1);
  lay->addLayout(memos);
  MojSelFm1 = new TMojSelFm(this);
  lay->addWidget(MojSelFm1, 1);
  ZaiHenkanBtn->setVisible(false);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  // "再選択" and "追加" share one routine and differ only in whether the list is emptied first; both
  // tick what they add.
  connect(ReSelectBtn, &QPushButton::clicked, this, [this] { BGrpPls(true, true); });
  connect(AddBtn, &QPushButton::clicked, this, [this] { BGrpPls(false, true); });
  connect(ZaiHenkanBtn, &QPushButton::clicked, this, [this] { ZaiHenkanBtnClick(); });
  MojSelFm1->OnAddClick = [this] { ItemAddOne(); };
  MojSelFm1->OnGrpAddClick = [this] { ItemAddGroup(); };
  ButtonsTakeNoEnter(this);
  // Only the first form alive registers; a further one leaves the registration to it, and the
  // destructor withdraws it only for the form that holds it.
  if (!residentForms().KOnajimiEdF) residentForms().KOnajimiEdF = this;
}

TKOnajimiEdF::~TKOnajimiEdF() {
  if (residentForms().KOnajimiEdF == this) residentForms().KOnajimiEdF = nullptr;
}

void TKOnajimiEdF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each showing sets the frame up again from ListKind, Title, Guide and the state of the
  // replacement button, so callers must set these before the modal run.
  FormActivate();
}

void TKOnajimiEdF::FormActivate() {
  MojSelFm1->Mode = ListKind;
  MojSelFm1->FrameInit(Title, Guide, true, 1);
  // Entry i of the list is shown in grid row i + 1, and row 0 is not filled here. Three entries
  // therefore need four rows, of which rows 1 to 3 are filled.
  MojSelFm1->TMojDispFm1->Sg2RowCountSet(MojSelFm1->EntryCount() + 1);
  for (int i = 0; i < MojSelFm1->EntryCount(); ++i) MojSelFm1->Sg2TcKonSet(i + 1);
  // isHidden tells the button's own setting. isVisible would also depend on the window being on
  // screen, and would be false if this ran before the form is shown.
  CondMemo->setVisible(!ZaiHenkanBtn->isHidden());
}

bool TKOnajimiEdF::BGrpPls(bool Clear, bool Checked) {
  std::vector<std::string> rows;
  bool picked = false;
  if (ListKind != 0) {
    picked = DaySearchList(1, rows, Title, ListKind);
  } else {
    // The module search works on a copy of the title. Title takes the copy back before picked is
    // tested, so a title changed by the search stays even when nothing was chosen.
    std::string title = Title;
    picked = PickMojList(1, rows, title);
    Title = title;
  }
  if (!picked) return false;
  // Clearing waits until the search has returned a choice, so leaving the search of "再選択" keeps
  // the old list.
  if (Clear) listClear(*MojSelFm1);
  MojSelFm1->LcBoxAddList(rows, Checked);
  for (int i = 0; i < MojSelFm1->EntryCount(); ++i) MojSelFm1->Sg2TcKonSet(i + 1);
  MojSelFm1->CountShow();
  return true;
}

void TKOnajimiEdF::ItemAddOne() {
  const TKonSearchResult picked = ListKind != 0 ? DaySearchPick("", ListKind, 0) : PickMojNamed("", 0);
  const int link = picked.Link;
  // A link of 0 or less means that no menu was picked: the list stays as it is, and only the
  // closing ToolBtnClick runs.
  if (link > 0) {
    if (MojSelFm1->Com_ItemPls(2, NameNumberRow(picked.Name, link)))
      MojSelFm1->TMojDispFm1->Sg2RowCountSet(MojSelFm1->EntryCount() + 1);
    const int last = MojSelFm1->EntryCount() - 1;
    MojSelFm1->SetEntryChecked(last, true);
    MojSelFm1->LcBox->setCurrentRow(last);
    // The list counts from 0 and the grid entries from row 1, so a fifth entry has index 4 and
    // fills row 5.
    MojSelFm1->Sg2TcKonSet(last + 1);
  }
  MojSelFm1->ToolBtnClick(MojSelAdd);
}

void TKOnajimiEdF::ItemAddGroup() {
  // The result is not needed, since ToolBtnClick follows whether or not a group was chosen.
  BGrpPls(false, true);
  MojSelFm1->ToolBtnClick(MojSelGrpAdd);
}

void TKOnajimiEdF::OkBtnClick() { accept(); }

void TKOnajimiEdF::ZaiHenkanBtnClick() {
  const std::string source = PickFoodText(0, TEiyouSelRec{}, "置き換える食品を選びます");
  // An empty text from either food search ends the command before HenkanCmdSet is called and
  // before any menu is changed.
  if (source.empty()) return;
  const TOnajimiFood src = OnajimiFoodSplit(source);
  const std::string target = PickFoodText(0, TEiyouSelRec{}, "「" + src.Name + "」に代わる食品を選びます");
  if (target.empty()) return;
  const std::vector<std::string> ticked = MojSelFm1->CheckedEntries();
  const TOnajimiFood dst = OnajimiFoodSplit(target);
  // The pair is handed over before the question is put, so HenkanCmdSet has received it even when
  // the answer is not Yes.
  HenkanCmdSet(src.Name, src.Code, dst.Name, dst.Code, src.Amount, dst.Amount);
  if (ShowMesSelect1(OnajimiZaiHenkanQuestion(src, dst), "", "", false, 0) != Dialogs::Yes) return;
  std::vector<int> links;
  // Rows without a positive number are dropped, because the replacement addresses menus by link
  // alone.
  for (const std::string& row : ticked)
    if (const int link = NameNumberRowNumber(row); link > 0) links.push_back(link);
  int changed = 0;
  try {
    // The names are not passed: the replacement gets the two codes and amounts, while the names
    // serve the question and the messages.
    changed = KonZaiReplaceAll(links, ListKind, {src.Code, src.Amount, dst.Code, dst.Amount});
  } catch (const std::exception& e) {
    ShowWarningBox(DbErrorText(e, "材料を変換できませんでした。"));
    // After a failure the grid is not filled again; the loop at the end runs only when the
    // replacement returned.
    return;
  }
  if (changed > 0) ShowInfoBox(txt::format("%s を %d 件変換しました。", src.Name.c_str(), changed));
  else ShowInfoBox(OnajimiNothingText);
  for (int i = 0; i < MojSelFm1->EntryCount(); ++i) MojSelFm1->Sg2TcKonSet(i + 1);
}

// ---------------------------------------------------------------- the entries

int ShowOnajimiMojSet(const std::string& Caption, const std::vector<std::string>& Recent,
                      std::vector<std::string>& Resident) {
  FormOfUse f;
  f->ListKind = 0;
  f->Title = "常駐ﾓｼﾞｭ-ﾙの設定";
  f->Guide = kOkGuide;
  f->ZaiHenkanBtn->setVisible(false);
  f->HtmlBtn->setVisible(false);
  f->OkBtn->setVisible(true);
  TMojSelFm& frame = *f->MojSelFm1;
  // The registered form keeps its list between uses, so the rows of the last use must go first.
  listClear(frame);
  std::vector<std::string> resident;
  for (const std::string& row : Resident)
    resident.push_back(NameNumberRow(NameNumberRowName(row), NameNumberRowNumber(row)));
  // The resident rows go in first and ticked. A module that is in both lists thus keeps its tick,
  // as the recent rows add only what is not there yet.
  frame.LcBoxAddList(resident, true);
  frame.LcBoxAddList(Recent, false);
  const int result = run(*f, Caption);
  // Any other result returns before the file is written, so both the file and Resident stay as
  // they were.
  if (result != Dialogs::Ok) return result;
  OnajimiSave(2, frame.CheckedEntries());
  OnajimiLoad(2, Resident);
  return result;
}

int ShowOnajimiSelect(const std::string& Caption, std::vector<std::string>& List, int Kind, bool ShowHtml,
                      bool LoadList, bool ShowBulkReplace) {
  FormOfUse f;
  TMojSelFm& frame = *f->MojSelFm1;
  // The rows carry links of one kind only, so a list left over from the other kind cannot be used
  // again.
  if (Kind != f->ListKind) listClear(frame);
  f->ListKind = Kind;
  f->Title = Kind == 1 ? "操作献立の選択" : "操作献立ﾓｼﾞｭ-ﾙの選択";
  f->Guide = ShowBulkReplace && LoadList ? kReplaceGuide : kOkGuide;
  frame.Mode = Kind;
  if (LoadList) {
    listClear(frame);
    frame.LcBoxAddList(List, true);
  } else if (frame.EntryCount() == 0) {
    f->BGrpPls(false, true);
  }
  f->HtmlBtn->setVisible(ShowHtml);
  f->ZaiHenkanBtn->setVisible(ShowBulkReplace);
  // With the replacement button shown there is no OK button. Esc or the close box then ends the
  // form as Cancel, which leaves List untouched.
  f->OkBtn->setVisible(!ShowBulkReplace);
  const int result = run(*f, Caption);
  if (result == Dialogs::Ok) List = frame.CheckedEntries();
  return result;
}

void OnajimiMojSetCall(TKEyFm& Editor) {
  ShowOnajimiMojSet("常駐ﾓｼﾞｭ-ﾙの設定", Editor.RecentRows, Editor.ResidentRows);
  // This runs after a cancelled setting too, as the result is not looked at.
  Editor.ResidentSetDone();
}

void OnajimiCollectionHtml(const std::string& Archive, const std::string& ListFile, int Kind, int Count) {
  FormOfUse f;
  TMojSelFm& frame = *f->MojSelFm1;
  frame.Mode = Kind;
  // The grid is sized for the larger of the two counts plus row 0: 12 blocks and 5 entries give 13
  // rows, 12 blocks and 20 entries give 21. The form itself is not shown here.
  frame.TMojDispFm1->Sg2RowCountSet(std::max(Count, frame.EntryCount()) + 1);
  frame.ToHTMLFileMakeCall(Archive, ListFile);
}

Dialogs::Answer KOnajimiEdPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  const auto* form = KOnajimiEdForm.argsOf(r);
  // A request without a form is answered with Cancel and runs nothing.
  a.code = form && *form && (*form)->exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  return a;
}
