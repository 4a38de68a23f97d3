/*
 * Makes a new data folder in a temporary folder beside its final place and renames it there once
 * it is complete. The food and reference files are read before anything is created on disk; then
 * come the tables, the start rows, the foods, the reference tables and the shipped files, in that
 * order. A failure leaves its text in the message, and the work folder and the parent folders made
 * on the way are taken away again.
 */
#include "core/data/NewDataFolder.h"

#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/FoodImport.h"
#include "core/data/ReferenceImport.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/text/Pdate.h"
#include "platform/SysPath.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

using Row = std::vector<std::pair<const char*, db::Value>>;

// Field names and question marks grow in the same pass as the values, so the nth mark is bound to
// the nth field; two fields give "?, ?". Only the names enter the SQL text, quoted; the values are
// bound.
void insertRow(db::Database& database, const char* table, const Row& row) {
  std::string cols, marks;
  std::vector<db::Value> values;
  for (const auto& [field, value] : row) {
    cols += (cols.empty() ? "" : ", ") + db::quoteIdent(field);
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(value);
  }
  db::Query q(database, "INSERT INTO " + db::quoteIdent(table) + " (" + cols + ") VALUES (" + marks + ")");
  q.bindAll(values);
  q.run();
}

// Makes the missing folders of path; the ones made, outermost first.
std::vector<QString> makeFolders(const QString& path) {
  std::vector<QString> missing;
  // Climbs from path to the first folder that exists. Each missing one goes to the front because
  // mkdir makes a single level: with /a present and /a/b/c wanted, the list ends as /a/b, /a/b/c.
  for (QString p = QDir::cleanPath(path); !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
    missing.insert(missing.begin(), p);
    // A root is its own parent, so a missing one would keep the loop running for ever.
    if (p == QFileInfo(p).path()) break;
  }
  std::vector<QString> made;
  for (const QString& p : missing) {
    // Stops at the first failure but still returns what was made, so that the caller can undo it;
    // the caller has to check whether the path now exists.
    if (!QDir().mkdir(p)) break;
    made.push_back(p);
  }
  return made;
}

// The image folders beside the data folder that a new folder starts with.
constexpr const char* kImageFolders[] = {ImgSubDirMojName, ImgSubDirShokuShName};

}  // namespace

void WriteStartRows(db::Database& database) {
  // Taken once, so both dated rows carry the same day.
  const double today = Today();
  // The diet type of a woman of 30 to 49 years with a usual day (activity
  // level III of the old scale): the reference person of a general diet.
  Row dietType = {
      {fn::ShokuShMei, "一般食"}, {fn::SakuseiBi, today}, {fn::Nenrei, 40}, {fn::Seibetsu, 2},
      {fn::Shinchou, 158.0}, {fn::Taijuu, 53.3}, {fn::Ichinichi, 100}, {fn::Asa, 30}, {fn::Hiru, 35},
      {fn::Yuu, 35}, {fn::ShokuShShiyouFlg, 1}, {fn::flg1, 0}, {fn::flg2, 0}, {fn::Yobi1, 0}, {fn::Yobi2, 3},
  };
  // Targets of a day (texts, as the diet-type master writes them).
  constexpr std::pair<const char*, const char*> kTargets[] = {
      {fn::Energy, "2050"}, {fn::Enbun, "6.5"},  {fn::Tanpakushitsu, "65"}, {fn::Shishitsu, "57"},
      {fn::Toushitsu, "300"}, {fn::Sen_i, "18"},  {fn::VitA, "700"},         {fn::VitD, "8.5"},
      {fn::VitE, "5.5"},    {fn::VitK, "150"},   {fn::VitB1, "1.1"},        {fn::VitB2, "1.2"},
      {fn::Niacin, "12"},   {fn::VitB6, "1.1"},  {fn::Yousan, "240"},       {fn::VitB12, "2.4"},
      {fn::Biotin, "50"},   {fn::PantothenSan, "5"}, {fn::VitC, "100"},     {fn::Calcium, "650"},
      {fn::Tetsu, "10.5"},  {fn::RinHira, "800"}, {fn::Magnesium, "290"},   {fn::Kalium, "2000"},
      {fn::Dou, "0.7"},     {fn::Youso, "130"},  {fn::Mangan, "3.5"},       {fn::Selen, "25"},
      {fn::Aen, "8"},       {fn::Chrom, "10"},   {fn::Molybden, "25"},
  };
  // The targets go in as texts, the food group amounts below as numbers.
  for (const auto& [field, value] : kTargets) dietType.emplace_back(field, value);
  // Amounts of the twelve food groups of a day, in grams.
  constexpr std::pair<const char*, double> kGroups[] = {
      {fn::Gyokairui, 70},  {fn::Nikurui, 60},  {fn::Ranrui, 50},   {fn::MameSeihin, 80},
      {fn::NyuuSeihin, 200}, {fn::RyokuoushokuYasai, 120}, {fn::SonotaYasai, 230}, {fn::Kajitsu, 150},
      {fn::Kokurui, 260},   {fn::Imorui, 60},   {fn::Satourui, 10}, {fn::Yushirui, 15},
  };
  for (const auto& [field, grams] : kGroups) dietType.emplace_back(field, grams);

  // Colours are Windows colour values: white grounds on screen, black print
  // texts, no band fills on paper.
  constexpr long long kWhite = 0xFFFFFF;
  Row basic = {{fn::UsrMakeDay, today}, {fn::UsrClass, 0}, {fn::ChartMxV, 100}, {fn::ShokuShNow, 1},
               {fn::ShokuShBak, 1},     {fn::BeddoHyouji, 0}, {fn::AsaHiruYuuHyouji, 0}, {fn::CommentHyouji, 0},
               {fn::GairaiColor, kWhite}, {fn::NyuuinColor, kWhite}, {fn::MojiColor, 0}, {fn::NamaeColor, 0}};
  for (const char* f : {fn::DsG1, fn::DsG2, fn::DsG3, fn::DsG4, fn::DsG5}) basic.emplace_back(f, kWhite);
  for (const char* f : {fn::DpTait, fn::DpTaitSub, fn::DpTaitK, fn::DpUsrName, fn::DpGridTait, fn::DpH1, fn::DpH2,
                        fn::DpH3, fn::DpH4, fn::DpH5, fn::DpH6})
    basic.emplace_back(f, 0);
  for (const char* f : {fn::DpG1, fn::DpG2, fn::DpG3, fn::DpG4, fn::DpG5, fn::DpG6, fn::DpG7, fn::DpG8, fn::DpG9,
                        fn::DpG10})
    basic.emplace_back(f, kWhite);

  // All three rows are committed together, after their values have been put together. The last one
  // repeats the two start values of the basic row, 1 and 1.
  db::Transaction tr(database);
  insertRow(database, kd::ShokuSh, dietType);
  insertRow(database, kd::Ksysmas, basic);
  insertRow(database, kd::KsysDum, {{fn::ShokuShNow, 1}, {fn::ShokuShBak, 1}});
  tr.commit();
}

// Copies the plain files directly in folder, not its subfolders. A file already in the target is
// kept, and one that cannot be copied is left out of the count without stopping the rest. An empty
// or missing folder gives 0.
int CopyMissingFiles(const std::string& folder, const std::string& targetUtf8) {
  if (folder.empty()) return 0;
  const QDir from(syspath::toQ(folder));
  if (!from.exists()) return 0;
  const QDir to(QString::fromStdString(targetUtf8));
  int copied = 0;
  for (const QFileInfo& f : from.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString target = to.filePath(f.fileName());
    if (QFileInfo::exists(target)) continue;
    if (QFile::copy(f.filePath(), target)) ++copied;
  }
  return copied;
}

TNewDataFolder MakeDataFolder(const std::string& dataDir, const std::string& foodsCsv, const std::string& shippedFolder,
                              std::string& message, const std::string& referenceFolder) {
  const QString dir = QDir::cleanPath(syspath::toQ(dataDir));
  const QFileInfo info(dir);
  if (info.exists()) {
    if (!info.isDir()) {
      message = dataDir + " はフォルダではありません。";
      return TNewDataFolder::Failed;
    }
    // Tested before the emptiness check below, which would otherwise turn down a data folder
    // already in use.
    if (QFileInfo::exists(QDir(dir).filePath(QString::fromUtf8(kd::DataFileName)))) {
      message = "データ用フォルダ " + dataDir + " はもうあります。そのまま使います。";
      return TNewDataFolder::AlreadyThere;
    }
    // Hidden and system entries count too, so a folder that merely looks empty is refused. An
    // empty one passes and is replaced at the end.
    if (!QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
      message = dataDir + " にはデータ用のファイル " + kd::DataFileName + " がなく、ほかのファイルがあります。" +
                "空のフォルダか、まだないフォルダを指定してください。";
      return TNewDataFolder::Failed;
    }
  }

  // The composition table is read whole first: a broken file makes nothing.
  if (foodsCsv.empty()) {
    message = "新しいデータ用フォルダに入れる食品成分表のファイルが指定されていません。";
    return TNewDataFolder::Failed;
  }
  std::vector<TFoodCompositionRow> foods;
  if (!ReadFoodComposition(syspath::toSys(foodsCsv), foods, message)) return TNewDataFolder::Failed;
  // Stays empty when no reference folder is given; a folder that is given but cannot be read ends
  // the work here, still before anything is made.
  std::vector<TReferenceTable> references;
  if (!referenceFolder.empty() && !ReadReferenceTables(syspath::toSys(referenceFolder), references, message))
    return TNewDataFolder::Failed;

  const QString parent = info.path();
  std::vector<QString> madeParents = makeFolders(parent);
  auto undoParents = [&] {
    // Innermost first, since rmdir removes only empty folders. Parents that existed before are not
    // in the list and stay.
    for (auto it = madeParents.rbegin(); it != madeParents.rend(); ++it) QDir().rmdir(*it);
  };
  // Looks at the parent itself, which covers both a mkdir that failed part way and a path that is
  // a file.
  if (!QFileInfo(parent).isDir()) {
    undoParents();
    message = syspath::fromQ(parent) + " を作れません。";
    return TNewDataFolder::Failed;
  }

  int written = 0;
  std::string failure;
  {
    // Placed in the parent so that the final rename stays beside the target instead of moving data
    // between disks. For a target "data" the name is ".data-new-" and six characters chosen by Qt.
    // The enclosing block ends before undoParents is called, because a work folder still there
    // would keep its parents from being removed.
    QTemporaryDir work(parent + QStringLiteral("/.") + info.fileName() + QStringLiteral("-new-XXXXXX"));
    if (!work.isValid()) {
      failure = syspath::fromQ(parent) + " に書き込めません。";
    } else {
      try {
        db::Database database(work.filePath(QString::fromUtf8(kd::DataFileName)).toStdString(), {true, 5000});
        database.setTablePassword(TablePassword());
        kd::CreateTables(database);
        WriteStartRows(database);
        written = WriteFoods(database, foods);
        WriteReferenceTables(database, references);
        // Closed before the folder is renamed, as Windows does not let a folder with an open file
        // in it be moved.
        database.close();
        // The database exists by now, so a shipped file of the same name does not replace it.
        CopyMissingFiles(shippedFolder, work.path().toStdString());
        // Into place in one step (an empty folder of that name is replaced).
        std::error_code ec;
        std::filesystem::rename(work.path().toStdString(), dir.toStdString(), ec);
        // After a successful rename the work path is gone and automatic removal is switched off.
        // On an error it stays on, and the folder goes at the end of the block.
        if (ec) failure = dataDir + " を置けませんでした: " + ec.message();
        else work.setAutoRemove(false);
      } catch (const std::exception& e) {
        // The database object is already destroyed when this runs, so its file is no longer held
        // when the work folder is removed.
        failure = DbErrorText(e, "データ用フォルダを作れませんでした。");
      }
    }
  }  // a work folder that was not put in place is removed here
  if (!failure.empty()) {
    undoParents();
    message = failure;
    return TNewDataFolder::Failed;
  }
  // The first photo pick of either kind opens in its folder.
  for (const char* sub : kImageFolders) QDir().mkpath(parent + syspath::toQ(sub));
  // The results of making the image folders are not looked at: the data folder is in place and
  // counts as made either way.
  message = "データ用フォルダ " + dataDir + " を作りました（食品 " + std::to_string(written) + " 件）。";
  return TNewDataFolder::Made;
}
