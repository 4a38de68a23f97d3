#include "core/data/DataFolders.h"

#include "core/data/DM2Schema.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/PbasicTable.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>

std::string DataAliasName;
std::string DataDir;
std::string DataPath;
std::string DataDrive;
std::string DataParentDir;
std::string InitxtDir;
std::string ImgSubDirMoj;
std::string ImgSubDirShokuSh;
std::string ImgSubDirKojin;
std::string CurImgSubDir;
std::string CurImgDir;
std::string KonDir;
std::string KonTempDir;
std::string ExeTempDir;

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

std::string DefaultDataDir() { return syspath::fromQ(QDir::homePath()) + "/kdata/food"; }

bool CheckDataFolder(const std::vector<std::string>& args) {
  if (!args.empty() && containsIgnoringCase(args.front(), DataAliasName)) {
    if (FolderIsThere(args.front()))
      DataDir = absoluteClean(args.front());
    else
      ShowInfoBox("実行時引数(ﾃﾞﾚｸﾄﾘ)に問題があります。");
  }
  if (FolderIsThere(DataDir)) return true;
  ShowWarningBox("デ－タ用ﾃﾞﾚｸﾄﾘが存在しません。\n" + DataDir + "\n新しく作るには ./run.sh --setup-only --data " + DataDir +
                 " を実行してください。");
  return false;
}

std::string DataFileProblem(const std::string& dataFolder) {
  const std::string file = syspath::join(dataFolder, kd::DataFileName);
  const std::string restore = "\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。";
  const QFileInfo info(syspath::toQ(file));
  if (!info.isFile()) return "データ用フォルダ " + dataFolder + " にデータファイル " + kd::DataFileName + " がありません。" + restore;
  // The file and its folder (where SQLite keeps its journal beside it).
  if (!info.isWritable() || !QFileInfo(syspath::toQ(dataFolder)).isWritable())
    return "データファイル " + file + " に書き込めません。\nフォルダ " + dataFolder +
           " とその中のファイルに書き込む権限があるかを確かめてください。";
  const std::string damaged = "データファイル " + file + " が壊れています。" + restore;
  try {
    db::Database d(syspath::toSys(file), {false, 5000});
    db::Query q(d, "PRAGMA quick_check");
    if (!q.step() || q.columnText(0) != "ok") return damaged;
    q.reset();
    if (kd::DataLayoutOf(d) != kd::DataLayout)
      return "データファイル " + file + " は、このプログラムのデータの形式ではありません。\n" +
             "別のデータ用フォルダを指定するか、./run.sh --setup-only --data で新しいデータ用フォルダを作ってください。";
  } catch (const db::Error&) {
    return damaged;
  }
  return {};
}

bool CheckDataFile() {
  const std::string problem = DataFileProblem(DataDir);
  if (problem.empty()) return true;
  ShowWarningBox(problem);
  return false;
}

bool PrepareFolders(int mode, int second) {
  // A missing alias is made; one that names another folder (compared as
  // canonical paths) is re-pointed and the user told to start again.
  if (!BdeAliasSetup(DataAliasName, DataDir)) return false;

  InitProgramFolders();
  InitCookFolders();

  KonSubMode = second;
  KonMode = static_cast<unsigned char>(mode);

  ImgSubDirMoj = ImgSubDirMojName;
  ImgSubDirShokuSh = ImgSubDirShokuShName;
  ImgSubDirKojin = ImgSubDirKojinName;
  if (mode == 1) {
    CurImgSubDir = ImgSubDirKojin;
    KonKindSet(2);
  } else if (mode == 2) {
    CurImgSubDir = ImgSubDirShokuSh;
    KonKindSet(1);
  }

  KonDir = ForceFolder(ExeDrive + "/Kon") + "/";
  KonTempDir = ForceFolder(KonDir + "Temp") + "/";
  ExeTempDir = ForceFolder(syspath::fromSys(settingsdir::path()) + "/Temp") + "/";
  return true;
}

std::string ImageFolderOfKind(int kind) {
  switch (kind) {
    case 0: return DataParentDir + ImgSubDirMoj + "/";
    case 1: return DataParentDir + ImgSubDirShokuSh + "/";
    case 2: return DataParentDir + ImgSubDirKojin + "/";
    default: return DataParentDir + "/";
  }
}

void CurImgDirSet(const std::string& subDir) { CurImgDir = DataParentDir + subDir + "/"; }

std::string InitxtPath(std::string_view FileName) {
  if (!syspath::isBareName(FileName)) return {};
  std::string path = ForceFolder(InitxtDir);
  path += '/';
  path += FileName;
  return path;
}
