#include "core/data/DataFolders.h"

#include "core/data/DM2Schema.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/RestorePlan.h"
#include "foundation/data/PbasicTable.h"
#include "platform/FileIo.h"
#include "platform/SettingsDir.h"
#include "platform/State.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

TDataFolder& dataFolder() { return state::owned<TDataFolder>("TDataFolder"); }

namespace {

// Whether text holds the word, ASCII letters in either case (an empty word is
// in every text).
bool containsIgnoringCase(const std::string& text, const std::string& word) {
  return word.empty() || txt::findNoCase(text, word) != std::string_view::npos;
}

std::string absoluteClean(const std::string& cp932Path) {
  return syspath::fromQ(QDir::cleanPath(QDir::current().absoluteFilePath(syspath::toQ(cp932Path))));
}

}  // namespace

std::string NewDataFolderAdvice(const std::string& dataFolder) {
  // The program's own set-up step, which an installed program has as well as
  // a clone (whose ./run.sh calls it with the table it ships).
  return std::string("新しいデータ用フォルダを作るには、") + kProgramName + " --setup-only --data " + dataFolder +
         " --foods 食品成分表のCSVファイル を実行してください。";
}

std::string DefaultDataDir() { return syspath::fromQ(QDir::homePath()) + "/kdata/food"; }

bool CheckDataFolder(const std::vector<std::string>& args) {
  if (!args.empty() && containsIgnoringCase(args.front(), dataFolder().DataAliasName)) {
    if (FolderIsThere(args.front()))
      dataFolder().DataDir = absoluteClean(args.front());
    else
      ShowInfoBox("実行時引数(ﾃﾞﾚｸﾄﾘ)に問題があります。");
  }
  if (FolderIsThere(dataFolder().DataDir)) return true;
  ShowWarningBox("デ－タ用ﾃﾞﾚｸﾄﾘが存在しません。\n" + dataFolder().DataDir + "\n" + NewDataFolderAdvice(dataFolder().DataDir));
  return false;
}

namespace {

constexpr char kRestoreHint[] = "\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。";

// The first 100 bytes of an SQLite file: its mark, then (at 16) the page
// size, big-endian, 1 standing for 65536.
constexpr std::size_t kHeaderBytes = 100;
constexpr char kSqliteMark[] = "SQLite format 3";  // and its terminating zero

// Whether the file looks like a whole SQLite database from the outside. An
// empty file passes: SQLite takes it for an empty database, which the layout
// mark then refuses.
bool headerSound(const std::string& cp932File) {
  QFile f(syspath::toQ(cp932File));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const qint64 size = f.size();
  if (size == 0) return true;
  const QByteArray h = f.read(kHeaderBytes);
  if (h.size() < static_cast<int>(kHeaderBytes) || std::memcmp(h.constData(), kSqliteMark, sizeof kSqliteMark) != 0)
    return false;
  const unsigned bytes = static_cast<unsigned char>(h[16]) << 8 | static_cast<unsigned char>(h[17]);
  const qint64 page = bytes == 1 ? 65536 : bytes;
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0) return false;
  // A database is whole pages; a file cut off inside a page is not one.
  return size % page == 0;
}

// One row of every table and of every index of the file, read through its
// own tree, so that SQLite reads the root and first leaf of each. Throws
// db::Error where a page is damaged.
void readFirstPages(db::Database& d) {
  struct Tree {
    bool index;
    std::string name, table;
  };
  std::vector<Tree> trees;
  {
    db::Query q(d, "SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', 'index') AND rootpage > 0");
    while (q.step()) trees.push_back({q.columnText(0) == "index", q.columnText(1), q.columnText(2)});
  }
  for (const Tree& t : trees) {
    const std::string sql =
        t.index ? "SELECT 1 FROM " + db::quoteIdent(t.table) + " INDEXED BY " + db::quoteIdent(t.name) + " LIMIT 1"
                : "SELECT 1 FROM " + db::quoteIdent(t.name) + " NOT INDEXED LIMIT 1";
    db::Query q(d, sql);
    q.step();
  }
}

}  // namespace

std::string DataFileDamagedText(const std::string& dataFolder) {
  return DamagedDataFileText(syspath::join(dataFolder, kd::DataFileName));
}

std::string DataFileProblem(const std::string& dataFolder, DataCheck depth) {
  const std::string file = syspath::join(dataFolder, kd::DataFileName);
  const QFileInfo info(syspath::toQ(file));
  if (!info.isFile()) return "データ用フォルダ " + dataFolder + " にデータファイル " + kd::DataFileName + " がありません。" + kRestoreHint;
  // The file and its folder (where SQLite keeps its journal beside it).
  if (!info.isWritable() || !QFileInfo(syspath::toQ(dataFolder)).isWritable())
    return "データファイル " + file + " に書き込めません。\nフォルダ " + dataFolder +
           " とその中のファイルに書き込む権限があるかを確かめてください。";
  const std::string damaged = DataFileDamagedText(dataFolder);
  const std::string foreign = "データファイル " + file + " は、このプログラムのデータの形式ではありません。\n" +
                              "別のデータ用フォルダを指定してください。" + NewDataFolderAdvice("新しいフォルダ");
  if (!headerSound(file)) return damaged;
  try {
    db::Database d(syspath::toSys(file), {false, 5000});
    if (depth == DataCheck::WholeFile) {
      db::Query q(d, "PRAGMA quick_check");
      if (!q.step() || q.columnText(0) != "ok") return damaged;
    }
    if (kd::DataLayoutOf(d) != kd::DataLayout || !kd::SchemaDifference(d).empty()) return foreign;
    if (depth == DataCheck::EveryStart) readFirstPages(d);
  } catch (const db::Error& e) {
    // Only SQLite's own finding of damage makes the file damaged: a full disk
    // or a file another program holds leaves it sound, and a restore over it
    // would lose everything since the backup.
    switch (db::kindOf(e)) {
      case db::ErrorKind::Damaged: return damaged;
      case db::ErrorKind::DiskFull: return DataDiskFullText(dataFolder);
      case db::ErrorKind::Held:
        return "データファイル " + file + " を他のプログラムが使用しているため、開けませんでした。\n" +
               "他のプログラムを終了してから、もう一度起動してください。";
      default:
        // The engine's words go to standard error; the user reads these.
        return DbErrorText(e, "データファイル " + file + " を開けませんでした。\n" + "フォルダ " + dataFolder +
                                  " のあるディスクが使えるか、書き込む権限があるかを確かめてから、もう一度起動してください。");
    }
  }
  return {};
}

std::string DataDiskFullText(const std::string& dataFolder) {
  const long long left = db::freeBytesAt(syspath::toSys(dataFolder));
  const std::string room = left < 0 ? std::string() : "（空き " + std::to_string(left / 1024) + " KB）";
  return "ディスクに空きがないため、データファイル " + syspath::join(dataFolder, kd::DataFileName) +
         " を開けませんでした" + room + "。\nデータファイルはそのままです。フォルダ " + dataFolder +
         " のあるディスクの不要なファイルを削除して空きを作ってから、もう一度起動してください。";
}

std::string DataOpenMarkPath() { return settingsdir::file(std::string(kd::DataFileName) + "-open"); }

bool DataOpenMarkThere() { return QFileInfo::exists(QString::fromStdString(DataOpenMarkPath())); }

bool DataOpenMarkSet() {
  return fileio::writeAllAtomic(DataOpenMarkPath(), syspath::toSys(syspath::join(dataFolder().DataDir, kd::DataFileName)) + "\n");
}

void DataOpenMarkClear() { QFile::remove(QString::fromStdString(DataOpenMarkPath())); }

bool CheckDataFile() {
  // A restore cut off between its two swaps (the data folder back, the photo
  // folder not yet) is finished here as the backup program finishes it,
  // before anything opens the data: the data never meets another version's photos.
  const restoreplan::Recovery cut = restoreplan::finishCut(syspath::toSys(dataFolder().DataDir));
  if (!cut.Clean && !cut.Finished) {
    ShowWarningBox(cut.Message);
    return false;
  }
  if (!cut.Message.empty()) ShowInfoBox(cut.Message);
  const bool restored = BackupProgramRestored() || cut.Finished;
  const DataCheck depth = restored || DataOpenMarkThere() ? DataCheck::WholeFile : DataCheck::EveryStart;
  const std::string problem = DataFileProblem(dataFolder().DataDir, depth);
  if (problem.empty()) {
    if (restored) BackupProgramRestoredForget();
    return true;
  }
  ShowWarningBox(problem);
  return false;
}

bool PrepareFolders(int mode, int second) {
  // A missing alias is made; one that names another folder (compared as
  // canonical paths) is re-pointed and the user told to start again.
  if (!BdeAliasSetup(dataFolder().DataAliasName, dataFolder().DataDir)) return false;

  InitProgramFolders();
  // The work folders live in the settings folder, which the user can write
  // wherever the program is installed; none goes beside the program.
  try {
    InitCookFolders();
    dataFolder().KonDir = ForceFolder(syspath::fromSys(settingsdir::path()) + "/Kon") + "/";
    dataFolder().KonTempDir = ForceFolder(dataFolder().KonDir + "Temp") + "/";
    dataFolder().ExeTempDir = ForceFolder(syspath::fromSys(settingsdir::path()) + "/Temp") + "/";
  } catch (const FolderError& e) {
    ShowWarningBox("作業用フォルダ " + e.path + " を作れませんでした。\n" +
                   "同じ名前のファイルがないか、書き込む権限があるかを確かめてください。");
    return false;
  }

  konSession().KonSubMode = second;
  konSession().KonMode = static_cast<unsigned char>(mode);

  dataFolder().ImgSubDirMoj = ImgSubDirMojName;
  dataFolder().ImgSubDirShokuSh = ImgSubDirShokuShName;
  dataFolder().ImgSubDirKojin = ImgSubDirKojinName;
  if (mode == 1) {
    dataFolder().CurImgSubDir = dataFolder().ImgSubDirKojin;
    KonKindSet(2);
  } else if (mode == 2) {
    dataFolder().CurImgSubDir = dataFolder().ImgSubDirShokuSh;
    KonKindSet(1);
  }

  return true;
}

std::string ImageFolderOfKind(int kind) {
  switch (kind) {
    case 0: return dataFolder().DataParentDir + dataFolder().ImgSubDirMoj + "/";
    case 1: return dataFolder().DataParentDir + dataFolder().ImgSubDirShokuSh + "/";
    case 2: return dataFolder().DataParentDir + dataFolder().ImgSubDirKojin + "/";
    default: return dataFolder().DataParentDir + "/";
  }
}

void CurImgDirSet(const std::string& subDir) { dataFolder().CurImgDir = dataFolder().DataParentDir + subDir + "/"; }

std::string InitxtPath(std::string_view FileName) {
  if (!syspath::isBareName(FileName)) return {};
  std::string path = ForceFolder(dataFolder().InitxtDir);
  path += '/';
  path += FileName;
  return path;
}
