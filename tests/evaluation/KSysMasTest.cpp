// The basic information master on a data folder of its own: the options of
// day-menu making through a restart, the author inserted once with one post,
// "no" to the post question, the code list and the mail programs.
#include "evaluation/masters/KSysMas.h"

#include "core/data/SysPara.h"
#include "core/records/KMBKon.h"
#include "core/seams/Events.h"
#include "core/seams/Screens.h"
#include "evaluation/charts/PChart.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "tests/evaluation/MasterFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

namespace {

class BasicInfoMaster : public testtools::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    SysParaListen();  // the data module's reload, as the program listens
  }
  void TearDown() override {
    QObject::disconnect(&coreEvents(), nullptr, nullptr, nullptr);
    MasterFixture::TearDown();
  }
  void setAuthors(const std::string& text) {
    db::Table& t = dataModule().TbKsysmas;
    t.edit();
    t.fieldByName(fn::KonSakuseishaMeibo).setAsString(text);
    t.post();
  }
  std::string authors() { return dataModule().TbKsysmas.fieldByName(fn::KonSakuseishaMeibo).asString(); }
};

TEST_F(BasicInfoMaster, EachOptionIsSetAndReadBackAfterARestart) {
  // An empty settings file: no new-menu mode chosen, every option off.
  {
    TKSysMasF f;
    EXPECT_EQ(facility().KonNewMakeMode, -1);
    EXPECT_FALSE(facility().KonSeDblClickFlag);
    EXPECT_FALSE(facility().SanplKonChecked);
    EXPECT_FALSE(facility().HPhenkanChecked);
    f.show();
    for (QRadioButton* r : f.KonNewItems) EXPECT_FALSE(r->isChecked());
    for (QCheckBox* c : {f.KonSeCk, f.SanplKonCk, f.HPhenkanCk}) EXPECT_FALSE(c->isChecked());
    QTest::mouseClick(f.KonNewItems[2], Qt::LeftButton);
    for (QCheckBox* c : {f.KonSeCk, f.SanplKonCk, f.HPhenkanCk}) QTest::mouseClick(c, Qt::LeftButton);
    Dialogs::setNextAnswer(Dialogs::No);
    f.reject();
  }
  // A restart: the globals forgotten, the creation reads them again.
  facility().KonNewMakeMode = -1;
  facility().KonSeDblClickFlag = facility().SanplKonChecked = facility().HPhenkanChecked = false;
  TKSysMasF g;
  EXPECT_EQ(facility().KonNewMakeMode, 2);
  EXPECT_TRUE(facility().KonSeDblClickFlag);
  EXPECT_TRUE(facility().SanplKonChecked);
  EXPECT_TRUE(facility().HPhenkanChecked);
  g.show();
  EXPECT_TRUE(g.KonNewItems[2]->isChecked());
  EXPECT_TRUE(g.KonSeCk->isChecked());
  // Unticking is kept too.
  QTest::mouseClick(g.KonSeCk, Qt::LeftButton);
  EXPECT_FALSE(KonSeCheckedGet());
  Dialogs::setNextAnswer(Dialogs::No);
  g.reject();
}

TEST_F(BasicInfoMaster, TheMissingUserIsInsertedOnceWithOnePost) {
  userSettings().UsrToroku.Name = "山田";
  setAuthors("佐藤\r\n鈴木\r\n");
  int posts = 0;
  QObject::connect(&coreEvents(), &CoreEvents::basicInfoChanged, [&] { ++posts; });
  TKSysMasF f;
  f.SysMasReload();
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(authors(), "山田\r\n佐藤\r\n鈴木\r\n");
  EXPECT_EQ(facility().KonMakerList, (std::vector<std::string>{"山田", "佐藤", "鈴木"}));
  EXPECT_EQ(dataModule().TbKsysmas.state(), db::TableState::Browse);
  // Present now: nothing is posted again.
  f.SysMasReload();
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(authors(), "山田\r\n佐藤\r\n鈴木\r\n");
}

TEST_F(BasicInfoMaster, NoToThePostQuestionKeepsTheListsInMemory) {
  setAuthors("佐藤\r\n");
  facility().KonMakerList = {"佐藤"};
  TKSysMasF f;
  f.show();
  EXPECT_EQ(dataModule().TbKsysmas.state(), db::TableState::Edit);  // the row stays in edit mode while shown
  EXPECT_EQ(sj::fromQ(f.AuthorMemo->toPlainText()), "佐藤\n");
  f.AuthorMemo->moveCursor(QTextCursor::End);
  f.AuthorMemo->insertPlainText(QStringLiteral(u"田中"));  // as typed
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::No);
  f.reject();
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "デ－タを登録しますか？");
  EXPECT_EQ(facility().KonMakerList, std::vector<std::string>{"佐藤"});
  EXPECT_EQ(authors(), "佐藤\r\n");

  // Yes posts what was typed, and the lists follow.
  f.show();
  dataModule().TbKsysmas.fieldByName(fn::ChartMxV).setAsInteger(120);
  f.AuthorMemo->setPlainText(QStringLiteral(u"佐藤\n田中\n"));
  Dialogs::setNextAnswer(Dialogs::Yes);
  f.reject();
  EXPECT_EQ(facility().KonMakerList, (std::vector<std::string>{"佐藤", "田中"}));
  EXPECT_EQ(facility().ChartMxV, 120);
}

TEST_F(BasicInfoMaster, TheCodeListAndTheMailPrograms) {
  db::Table& t = dataModule().TbKsysmas;
  t.edit();
  t.fieldByName(fn::Code).setAsString("性別,\r\n*,区分\r\n男,1,\r\n女,2,\r\n");
  t.post();
  TKSysMasF f;
  f.CodeListReload();
  EXPECT_EQ(facility().SysCodeList, (std::vector<std::string>{"性別", "区分,男,1,女,2"}));

  ASSERT_TRUE(SaveTextFile({"/usr/bin/a-mail", "/usr/bin/b-mail"}, syspath::fromSys(settingsdir::file(MailNameFile)), 0));
  f.show();
  EXPECT_EQ(f.MailList(), (std::vector<std::string>{"/usr/bin/a-mail", "/usr/bin/b-mail"}));
  f.MailChoose(1);
  EXPECT_EQ(f.MailList(), (std::vector<std::string>{"/usr/bin/b-mail", "/usr/bin/a-mail"}));
  Dialogs::setNextFileName("/usr/bin/c-mail");
  f.MailAdd();
  EXPECT_EQ(f.MailList().front(), "/usr/bin/c-mail");
  StrList saved;
  LoadTextFile(saved, syspath::fromSys(settingsdir::file(MailNameFile)));
  EXPECT_EQ(saved, (StrList{"/usr/bin/c-mail", "/usr/bin/b-mail", "/usr/bin/a-mail"}));
  f.MailCBox->setFocus();
  QTest::keyClick(f.MailCBox, Qt::Key_Delete);
  EXPECT_EQ(f.MailList(), (std::vector<std::string>{"/usr/bin/b-mail", "/usr/bin/a-mail"}));
  EXPECT_EQ(userSettings().UsrToroku.uMailName, "");  // the sender's name is not a program path
  // The hidden pages stay hidden.
  EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->count() - 1));
  Dialogs::setNextAnswer(Dialogs::No);
  f.reject();
}

}  // namespace
