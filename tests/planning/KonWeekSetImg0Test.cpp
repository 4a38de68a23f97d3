// The photo board of the week on the week fixture: a photo put on the empty
// lunch of day 3 makes a photo-only day menu, a file already in the image
// folder is copied under the cell's name, a file that cannot be copied
// changes no row, and "戻る" changes neither the tables nor the folder.
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>

#include "planning/newday/KonWeekSetImg0.h"
#include "planning/pickers/IMGsel.h"
#include "planning/week/Week.h"
#include "tests/common/ModalHelper.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {
namespace {

class WeekPhotoBoard : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    KonWeekSetImg0Form.install(KonWeekSetImg0Present);
    // Day 3 has no lunch.
    KonDelete(KonDayFind("昼", "常食", first + 2, 1), 1);
    konSession().WeekStartDate = first;
    weekData().WeekShokuShName = "常食";
    WeekCellsQuery(7, "常食", 1, weekData().WeekCells, first);
    source = syspath::fromSys(sources_.path().toStdString()) + "/料理.jpg";
    QFile out(syspath::toQ(source));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("picture");
  }
  void TearDown() override {
    seams::uninstallAll();
    WeekFixture::TearDown();
  }
  static std::vector<std::string> opened(const std::vector<std::string>& headers) {
    return {headers.begin() + WeekImgPathItem, headers.end()};
  }
  // Every file of the image folder with its contents.
  static std::vector<std::string> folder() {
    std::vector<std::string> out;
    QDirIterator it(syspath::toQ(ImageFolderOfKind(1)), QDir::Files);
    while (it.hasNext()) {
      const QString p = it.next();
      QFile f(p);
      f.open(QIODevice::ReadOnly);
      out.push_back(p.toStdString() + "=" + f.readAll().toStdString());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static int cellOf(int day, int meal) { return (meal - 1) * WeekImgDays + day - 1; }

  QTemporaryDir sources_;
  std::string source;  // CP932
};

TEST_F(WeekPhotoBoard, APhotoOnTheEmptyLunchOfDayThreeMakesAPhotoOnlyDayMenu) {
  ASSERT_EQ(weekData().WeekCells[2][1].Link, 0);
  const std::vector<std::string> headers = WeekImgHeaders({"06/02 日"}, ImageFolderOfKind(1));
  ASSERT_EQ(headers.size(), 31u);
  EXPECT_EQ(headers[7], "朝");
  EXPECT_EQ(headers[WeekImgPathItem + cellOf(2, 2)], photoFile);  // Monday's lunch photo
  const int rows = f.count("KDays");
  onModal([this](QWidget* w) {
    auto* board = static_cast<TKonWeekSetImg0F*>(w);
    board->TImgSelFm1->SG2->SetCells(3, 2, source);
    board->TImgSelFm1->RetBtn->click();
  });
  std::string last;
  EXPECT_TRUE(KonWeekSetImg0Call(last, ImageFolderOfKind(1), headers, std::vector<std::string>(21)));
  EXPECT_EQ(last, ImageFolderOfKind(0));  // the first browse starts in the module folder

  const int link = KonDayFind("昼", "常食", first + 2, 1);
  ASSERT_GT(link, 0);
  const TcKon k = KonRead(link, 1).Head;
  EXPECT_EQ(k.LineCount, 0);
  EXPECT_EQ(f.count("KDays"), rows);  // a photo alone, no lines
  EXPECT_EQ(k.Memo2.size(), 17u);
  EXPECT_EQ(k.Memo2.substr(5), "24060402.jpg");  // the date of day 3 and lunch
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), k.Memo2))));
  EXPECT_EQ(weekData().WeekCells[2][1].Link, link);
  EXPECT_EQ(weekData().WeekCells[2][1].Photo.str(), k.Memo2);
}

TEST_F(WeekPhotoBoard, AFileOfTheImageFolderIsCopiedUnderTheCellsNameAndAFailedCopyChangesNothing) {
  const std::vector<std::string> headers = WeekImgHeaders({}, ImageFolderOfKind(1));
  std::vector<std::string> paths = opened(headers);
  paths[cellOf(1, 1)] = photoFile;  // lunch.png, already in the folder, onto Sunday's breakfast
  paths[cellOf(2, 1)] = "/nowhere/無い.jpg";
  EXPECT_EQ(KonWeekImgApply(opened(headers), paths, ImageFolderOfKind(1)), 1);

  const TcKon sunday = KonHeadRead(weekData().WeekCells[0][0].Link, 1);
  EXPECT_EQ(sunday.Memo2.substr(5), "24060201.png");
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), sunday.Memo2))));
  EXPECT_TRUE(QFile::exists(syspath::toQ(photoFile)));  // Monday's lunch keeps its own
  const TcKon monday = KonHeadRead(weekData().WeekCells[1][0].Link, 1);
  EXPECT_TRUE(monday.Memo2.empty());  // the copy failed: the row is as it was
  EXPECT_TRUE(weekData().WeekCells[1][0].Photo.str().empty());
}

TEST_F(WeekPhotoBoard, BackChangesNothing) {
  const std::vector<std::string> headers = WeekImgHeaders({}, ImageFolderOfKind(1));
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays"), files = folder();
  const TWeekCells cells = weekData().WeekCells;
  onModal([this](QWidget* w) {
    auto* board = static_cast<TKonWeekSetImg0F*>(w);
    board->TImgSelFm1->SG2->SetCells(3, 2, source);
    board->TImgSelFm1->AbortBtn->click();
  });
  std::string last;
  EXPECT_FALSE(KonWeekSetImg0Call(last, ImageFolderOfKind(1), headers, std::vector<std::string>(21)));
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  EXPECT_EQ(folder(), files);
  EXPECT_EQ(weekData().WeekCells, cells);
}

}  // namespace
}  // namespace testtools
