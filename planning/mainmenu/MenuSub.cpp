#include "planning/mainmenu/MenuSub.h"

#include "core/data/DM2.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/seams/Events.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/CalEx.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "foundation/controls/KLabel4d.h"
#include "foundation/icons/ScreenCursor.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/mainmenu/PFreeRes.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/UrlDisp.h"
#include "planning/week/Week.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <map>

namespace {

// The import of a collection; one that stored anything has the weekly table
// reloaded at its next showing.
void importCall(int Kind) {
  if (screens::kMojDayLoadCall(Kind).Date > 0) weekView().WeekReloadDue = true;
}

}  // namespace

std::string HomePageAddress() { return IniReadStr("Window", "HomePage", ""); }

void KMenuInit(TKMenuHost& F, const std::string& HelpFileName) {
  // The help is the pages folder beside the program (ShowHelpKey); the old
  // help file's name has nothing left to name.
  (void)HelpFileName;
  // The access codes hold from the first click: on a desktop without a window
  // manager the menu may take input before it was ever activated.
  UsrTorokuLoad();
  F.Form()->setAttribute(Qt::WA_AlwaysShowToolTips);
  ScreenCursor(-12);  // the program's cursors are ready before any screen uses them
  MenuParaIni(F.Form(), F.KBoxMenu1, F.TaitolKbox, F.NowTimeKbox, F.NowDayKbox, F.UsrNameKbox, 0);
  F.TaitolKbox->setCaption(programPaths().AppTitle);
  F.NowDayKbox->setCaption(NowDateText(1));
  F.PopupPanel1->move(F.KBoxMenu1->geometry().right() + 1 + 50, 20);
  SubMenuColorSet(F);
  F.BackgroundLoad();
  CalendarInit(F);
  Timer1Timer(F);  // the clock shows at once, not at the first tick
}

void KMenuActivate(TKMenuHost& F) {
  UsrTorokuLoad();
  ResourceCheck();
  // While the backup program runs the data is closed; the activation after it reloads.
  if (hasDataModule() && dataModule().KD1.isOpen()) emit coreEvents().basicInfoChanged();
  F.UsrNameKbox->setCaption(userSettings().UsrToroku.ShortName);
}

void SButtonCall(TKMenuHost& F, int Tag) {
  switch (Tag) {
    case 1: importCall(1); break;
    case 2: importCall(0); break;
    case 3: BackupCall(F); break;
    case 4: screens::showFoodRanking(); break;
    default: break;
  }
}

void BackupCall(TKMenuHost& F) {
  // The data is closed while the backup program runs: the window takes no
  // input meanwhile, though its messages go on.
  F.Form()->setEnabled(false);
  QApplication::setOverrideCursor(ScreenCursor(-17));
  if (hasDataModule()) dataModule().KD1Close();
  const bool restored = RunBackupProgram();
  weekView().WeekReloadDue = true;
  std::string problem;
  if (hasDataModule()) {
    try {
      dataModule().KD1Open();  // every table that was open opens again
      dataModule().ShokuShMasOpen();
    } catch (const std::exception& ex) {
      problem = DbErrorText(ex, "データを開き直せませんでした。");
    }
  }
  QApplication::restoreOverrideCursor();
  F.Form()->setEnabled(true);
  if (!problem.empty()) ShowWarningBox(problem);
  if (!restored) return;
  // The data in memory belongs to the data that the restore replaced.
  if (hasDataModule()) dataModule().UseCountsDrop();
  ShowAbortBox("デ－タの書き戻しが行われました。");
  F.Form()->close();
}

void KBoxMenu1Call(TKMenuHost& F) {
  const QPoint P = F.KBoxMenu1->mapToGlobal(QPoint(F.KBoxMenu1->width(), 50));
  F.MFormPush();
  const int N = F.KBoxMenu1->MenuN();
  const std::string T = F.KBoxMenu1->ItemText(N);
  F.MenuClickPoint = QCursor::pos();
  if (N == static_cast<int>(F.KBoxMenu1->Items().size()) - 1) {
    Dialogs::Request r;
    r.kind = Dialogs::Kind::Message;
    r.type = Dialogs::MsgType::Confirmation;
    r.caption = MessageTypeCaption(r.type);
    r.text = "終了しますか ？";
    r.buttons = Dialogs::BtnYes | Dialogs::BtnNo;
    if (Dialogs::ask(r).code == Dialogs::Yes) {
      MenuParaSave(F);
      F.Form()->close();
      return;
    }
  } else {
    SubMenuListSet(F, N, T, P);
  }
  F.MFormPop();
}

// --- the calendar ------------------------------------------------------------------

void CalendarInit(TKMenuHost& F) {
  const TDateParts d = DecodeDate(Now());
  F.TodayYear = F.ShownYear = d.Year;
  F.TodayMonth = F.ShownMonth = d.Month;
  F.TodayDay = F.ShownDay = d.Day;
  CalendarDisp(F);
}

void CalendarDisp(TKMenuHost& F) {
  if (F.ShownMonth <= 0) {
    F.ShownMonth = 12;
    --F.ShownYear;
  } else if (F.ShownMonth > 12) {
    F.ShownMonth = 1;
    ++F.ShownYear;
  }
  F.NowDateLab->setCaption(txt::format("%4d年%2d月", F.ShownYear, F.ShownMonth));
  F.CalendarEx1->SetDay(F.ShownDay);
  F.CalendarEx1->SetMonth(F.ShownMonth);
  F.CalendarEx1->SetYear(F.ShownYear);
}

void MonthDown(TKMenuHost& F) {
  --F.ShownMonth;
  CalendarDisp(F);
}

void MonthUp(TKMenuHost& F) {
  ++F.ShownMonth;
  CalendarDisp(F);
}

void CalendarToday(TKMenuHost& F) {
  const TDateParts d = DecodeDate(Now());
  F.ShownYear = d.Year;
  F.ShownMonth = d.Month;
  F.ShownDay = d.Day;
  CalendarDisp(F);
}

void CalendarWeekCall(TKMenuHost& F) {
  TDateTime D = 0;
  if (!TryEncodeDate(F.CalendarEx1->Year(), F.CalendarEx1->Month(), F.CalendarEx1->Day(), D)) return;
  F.MFormPush();
  if (screens::weekKonShowAt.installed()) {
    const bool reload = weekView().WeekReloadDue;
    weekView().WeekReloadDue = false;
    screens::weekKonShowAt(D, reload);
  }
  F.MFormPop();
}

// --- the other buttons -----------------------------------------------------------------

void HomePageCall(TKMenuHost&) {
  const std::string address = HomePageAddress();
  if (address.empty()) return;
  const bool local = address[0] == '/' || address.rfind("file:", 0) == 0;
  if (!local && !TryInternetConnect()) {
    ShowInfoBox("インタ－ネットにアクセスできません");
    return;
  }
  UrlDispShow(address);
}

void MenuPalCall(TKMenuHost& F) {
  if (!CheckUseLevel(1)) return;
  mainMenuLook().MenuPalChanged = false;
  MenuParaAll(F.KBoxMenu1, F.TaitolKbox, F.NowTimeKbox, 1, F.UsrNameKbox, F.NowDayKbox);
  MenuPalShow(F.Form());
  if (!mainMenuLook().MenuPalChanged) return;
  MenuParaAll(F.KBoxMenu1, F.TaitolKbox, F.NowTimeKbox, 0, F.UsrNameKbox, F.NowDayKbox);
  SubMenuColorSet(F);
  if (mainMenuLook().MBmpPickedIdx >= 0 && !mainMenuLook().MBmpPicked.empty()) mainMenuLook().MBmpName = mainMenuLook().MBmpPicked;
  F.BackgroundLoad();
  F.Form()->update();
}

void Timer1Timer(TKMenuHost& F) {
  const TTimeParts t = DecodeTime(Now());
  const int minute = t.Hour * 60 + t.Min;  // an hour later at the same minute is a change too
  if (minute == F.LastMinute) return;
  F.LastMinute = minute;
  F.NowTimeKbox->setCaption(NowTimeText(4));
}

void SubMenuColorSet(TKMenuHost& F) {
  TKBrush b = F.KBoxMenu2->Brush();
  b.Color = F.KBoxMenu1->Brush().Color;
  F.KBoxMenu2->setBrush(b);
  F.KBoxMenu2->setColorKbox(b.Color);
  F.KBoxMenu2->setFontColor(F.KBoxMenu1->FontColor());
}

void ResourceCheck() {
  const int F = FreeResPercent() + 32;
  if (F >= 50) return;
  const char* rest[] = {"このﾌﾟﾛｸﾞﾗﾑを安定実行する為には、50％以上の空き領域が必要です。",
                        "必用の無い常駐ﾌﾟﾛｸﾞﾗﾑを、削除して空き領域を増やしてください。",
                        "分からない方は、メ－カ－、販売店、詳しい友人に相談します。",
                        "つての無い方は、「窓の手」が便利です。",
                        "",
                        "Windows2000,Windows XP にﾊﾞ-ｼﾞｮﾝｱｯﾌﾟすると",
                        "この問題を、回避できます。",
                        "とは、言ってもエラ－が起こるまでっやってみっka。"};
  std::string text = txt::format("[%s]はシステムリソ－ス不足の為不安定な状態です。", programPaths().AppTitle.c_str()) + "\r\n" +
                     txt::format("現在のリソ－スの空きは、[%d%%] です。", F);
  for (const char* l : rest) text += std::string("\r\n") + l;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.type = Dialogs::MsgType::Custom;
  r.caption = programPaths().AppTitle;
  r.text = text;
  Dialogs::ask(r);
}

bool WeekLoadHookStub(int, TDateTime) { return false; }
