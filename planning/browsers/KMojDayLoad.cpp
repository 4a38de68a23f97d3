/*
 * Takes menus from a transfer archive into the tables through a dialog in which the user ticks
 * what to store. KMojDayLoadCall sets kind and mode, has Text2List read the archive and shows the
 * dialog only when that worked. The lines and names read stay in the shared transfer() object,
 * from which List2SG2 draws the grid; DbaseAddBtnClick passes only the numbers of the ticked
 * blocks to ImportStoreChecked. A reload runs Text2List again on the same dialog.
 */
#include "planning/browsers/KMojDayLoad.h"

#include "core/data/DataFolders.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/exchange/KtensouNameSet.h"
#include "forms/KonDbCalGui.h"
#include "forms/MojDisp.h"
#include "forms/MojSel.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kModuleSummaryMode = 3;  // modules by their ingredients
constexpr int kDishSummaryMode = 0;    // day menus by their dishes
constexpr int kSummaryLines = 8;

}  // namespace

TKMojDayLoadF::TKMojDayLoadF(QWidget* parent) : QDialog(parent) {
  setObjectName("KMojDayLoadF");
  setWindowTitle(QStringLiteral(u"献立・ﾓｼﾞｭ-ﾙのｲﾝﾎﾟ-ﾄ(ﾃﾞ-ﾀベ－スへの追加)"));
  auto* v = new QVBoxLayout(this);
  TMojSelFm1 = new TMojSelFm(this);
  TMojSelFm1->setObjectName("TMojSelFm1");
  v->addWidget(TMojSelFm1, 1);
  auto* bar = new QHBoxLayout;
  TReadBtn = new QPushButton(QStringLiteral(u"再Load"), this);
  ToHTMLBtn = new QPushButton(QStringLiteral(u"HP用ﾃﾞ-ﾀ変換"), this);
  DbaseAddBtn = new QPushButton(QStringLiteral(u"ﾃﾞ-ﾀﾍﾞ-ｽへ追加"), this);
  DbaseAddBtn->setDefault(true);
  bar->addWidget(TReadBtn);
  bar->addStretch(1);
  bar->addWidget(ToHTMLBtn);
  bar->addWidget(DbaseAddBtn);
  v->addLayout(bar);
  connect(DbaseAddBtn, &QPushButton::clicked, this, [this] { DbaseAddBtnClick(); });
  connect(ToHTMLBtn, &QPushButton::clicked, this, [this] { ToHTMLBtnClick(); });
  connect(TReadBtn, &QPushButton::clicked, this, [this] { TReadBtnClick(); });
  resize(900, 600);
  winPlace_ = new TWinPlace(this);
  winPlace_->Restore();
}

TKMojDayLoadF::~TKMojDayLoadF() { winPlace_->Save(); }

bool TKMojDayLoadF::Text2List() {
  int count = 0;
  std::vector<std::string> entries;
  const TImportLoad load = TransferArchiveAsk(Kind, count, entries);
  if (load == TImportLoad::Cancelled) return false;  // the last load stays as it was
  TMojSelFm1->Mode = Kind;
  TMojSelFm1->Com_ItemDel(1);  // the entries of the last load, checked or not
  TMojSelFm1->Com_ItemDel(0);
  if (load != TImportLoad::Loaded) {
    // The old blocks are gone with the failed load: nothing of them may stay
    // listed or shown, and nothing can be stored.
    TMojSelFm1->KMpanelShow("", "", "", "", "");
    List2SG2();
    DbaseAddBtn->setEnabled(false);
    return false;
  }
  TMojSelFm1->KMpanelShow(transfer().KsName, transfer().KsSubTitle, transfer().KsMaker, transfer().KsDateStr, transfer().KLZHFname.WorkDir + "/kmaker.jpg");
  // Each entry loses its first three characters, so every one must have at least three or substr
  // throws. Block numbers start at 1: the first entry becomes block 1.
  for (std::size_t i = 0; i < entries.size(); ++i)
    TMojSelFm1->BlockEntryAdd(static_cast<int>(i) + 1, entries[i].substr(3));
  List2SG2();
  DbaseAddBtn->setEnabled(TMojSelFm1->EntryCount() > 0);
  return true;
}

void TKMojDayLoadF::List2SG2() {
  KonStrGridOf grid(*TMojSelFm1->TMojDispFm1->Sg2);
  for (int i = 0; i < TMojSelFm1->EntryCount(); ++i) {
    // The entry's block number starts at 1 but KonBlockRead counts from 0, hence the minus 1:
    // entry block 3 is read as block 2.
    const TKonMenu k = KonBlockRead(Kind, TMojSelFm1->EntryBlock(i) - 1, transfer().TransferLines);
    KonGridRowSetRec(grid, k.Head, k.Lines, i + 1, TMojSelFm1->EntryChecked(i) ? 1 : 0, 1,
                     Kind == 0 ? kModuleSummaryMode : kDishSummaryMode, kSummaryLines);
  }
}

void TKMojDayLoadF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog may be shown more than once; the flag keeps a later show from ticking all entries
  // again and undoing the user's choice.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TKMojDayLoadF::FormActivate() {
  TMojSelFm1->FrameInit("転送デ－タのﾃﾞ-ﾀﾍﾞ-ｽへの格納とHTMﾌｧｲﾙの作成", "", false, 0);
  TMojSelFm1->KdayhenkouCBox->setChecked(IniReadBool(KMojDayLoadIniSection, "Kdayh"));
  TMojSelFm1->KGrphNamehenkouCBox->setChecked(IniReadBool(KMojDayLoadIniSection, "KGrph"));
  TMojSelFm1->WdayhenkouCBox->setChecked(true);  // the week option is always offered on
  TMojSelFm1->TMojDispFm1->PicDir = transfer().KLZHFname.WorkDir + "/";
  // All entries are ticked before the grid is drawn again, because List2SG2 copies each tick into
  // its row.
  TMojSelFm1->ToolBtnClick(MojSelAllOn);
  List2SG2();
  TMojSelFm1->OptionPageShow(Mode);
  ShowInfoBox("　転送デ－タを受け取りました。\r\n採用する献立を選びます。(現在全て選ばれた状態)\r\n"
              "選択後「 格納条件をチェック 」し\r\n\r\nデ－タベ－スへの格納ボタンを押します。");
  // The pointer goes on the button the box names once the form stands where
  // it is shown: the first activation comes before the window is placed.
  QTimer::singleShot(0, this, [this] { CursorToControl(DbaseAddBtn, 1); });
}

void TKMojDayLoadF::FormClose() {
  IniWriteBool(KMojDayLoadIniSection, "Kdayh", TMojSelFm1->KdayhenkouCBox->isChecked());
  IniWriteBool(KMojDayLoadIniSection, "KGrph", TMojSelFm1->KGrphNamehenkouCBox->isChecked());
  IniWriteBool(KMojDayLoadIniSection, "Wdayh", TMojSelFm1->WdayhenkouCBox->isChecked());
}

// Accepting, rejecting and closing the window all end in done, so the options are stored whichever
// way the user leaves.
void TKMojDayLoadF::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TKMojDayLoadF::DbaseAddBtnClick() {
  // Holds block numbers counted from 0, while the entries count from 1: ticks on blocks 1 and 3
  // give 0 and 2. Entries without a block number above 0 are left out.
  std::vector<int> checked;
  for (int i = 0; i < TMojSelFm1->EntryCount(); ++i)
    if (TMojSelFm1->EntryChecked(i) && TMojSelFm1->EntryBlock(i) > 0) checked.push_back(TMojSelFm1->EntryBlock(i) - 1);
  TImportOptions o;
  o.Kind = Kind;
  o.Mode = Mode;
  o.DateToday = TMojSelFm1->KdayhenkouCBox->isChecked();
  o.PhotoRename = TMojSelFm1->KGrphNamehenkouCBox->isChecked();
  o.WeekDates = TMojSelFm1->WdayhenkouCBox->isChecked();
  o.TargetFrom = DateFrom;
  if (ImportStoreChecked(o, checked, &Stored) < 0) return;  // the overwrite was declined: the list stays
  accept();
}

void TKMojDayLoadF::ToHTMLBtnClick() { TMojSelFm1->ToHTMLFileMakeCall(transfer().KLZHFname.ArcFile, transfer().KLZHFname.ListFile); }

void TKMojDayLoadF::TReadBtnClick() {
  // The archive helper runs while messages are pumped: neither this form nor
  // the main window takes a second load or a store until it has ended.
  {
    const WindowsDisabled busy(this);
    Text2List();
  }
  // Stands after the block, since a control cannot take the focus while its window is disabled.
  TMojSelFm1->LcBox->setFocus();
}

std::optional<TImportResult> KMojDayLoadCall(int Kind, int WeekFlag, TDateTime From, TDateTime To) {
  dietTypes().ShokuShRemembered.clear();
  konSession().CurKMojDayR = KMojDayRs[Kind == 1 || Kind == 2 ? Kind : 0];
  TKMojDayLoadF f;
  f.Kind = konSession().CurKMojDayR.Kind;
  // A call with Kind 1 and WeekFlag 1 gets Mode 2, in which the text of the week option names the
  // From date; otherwise the mode equals the kind.
  f.Mode = Kind == 1 && WeekFlag == 1 ? 2 : f.Kind;
  f.DateFrom = From;
  f.DateTo = To;
  if (f.Mode == 2)
    f.TMojSelFm1->WdayhenkouCBox->setText(sj::toQ("実施日を,編集中の[ " + DateToStr(From) + " ]に変更します。"));
  // Loading comes before exec, as the first show already lists the loaded entries. A cancelled or
  // failed load returns nullopt with no dialog shown; leaving the dialog without storing returns
  // nullopt too.
  if (!f.Text2List()) return std::nullopt;
  if (f.exec() != QDialog::Accepted) return std::nullopt;
  return f.Stored;
}

