/*
 * Starts child programs and opens links, each through a function object kept in a function-local
 * static. run and openLink call the installed object when there is one; otherwise runProcess, or a
 * detached xdg-open, does the work. runProcess gets its file from resolveProgram, starts it and
 * then stays in a local event loop until the process has ended, reporting through Result.
 */
#include "platform/ChildRunner.h"

#include "platform/SettingsDir.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace child {
namespace {

Runner& installedRunner() {
  static Runner r;
  return r;
}

LinkOpener& installedOpener() {
  static LinkOpener o;
  return o;
}

bool isExecutableFile(const QString& path) {
  QFileInfo fi(path);
  return fi.isFile() && fi.isExecutable();
}

bool realOpenLink(const std::string& url) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(url)});
}

}  // namespace

std::string resolveProgram(const std::string& name) {
  QString n = QString::fromStdString(name);
  // "Savrel.EXE" becomes "Savrel" unless an executable file of exactly that name is there.
  if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && !isExecutableFile(n)) n.chop(4);
  // A name with a slash is already a path, so neither folder search applies to it.
  if (n.contains(QLatin1Char('/'))) return n.toStdString();
  const QString own = QString::fromStdString(settingsdir::programDir()) + QLatin1Char('/') + n;
  if (isExecutableFile(own)) return own.toStdString();
  const QString onPath = QStandardPaths::findExecutable(n);
  if (!onPath.isEmpty()) return onPath.toStdString();
  return n.toStdString();
}

Result runProcess(const std::string& program, const std::vector<std::string>& args) {
  Result r;
  const QString file = QString::fromStdString(resolveProgram(program));
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);

  QProcess proc;
  proc.setProgram(file);
  proc.setArguments(list);
  proc.setProcessChannelMode(QProcess::ForwardedChannels);
  // A child that reads its input gets end of file at once instead of waiting on the caller's
  // terminal.
  proc.setStandardInputFile(QProcess::nullDevice());

  QEventLoop loop;
  QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
  // A failed start never emits finished, so this must end the loop as well; other errors leave the
  // process running and the loop waiting.
  QObject::connect(&proc, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart || e == QProcess::Crashed) loop.quit();
  });

  proc.start();
  // Only the start itself is waited for without the event loop; it takes no
  // longer than the fork and exec.
  if (!proc.waitForStarted(-1)) {
    r.error = proc.errorString().toStdString();
    return r;
  }
  r.started = true;
  // A short child may already have ended during waitForStarted. Its finished signal is then past,
  // and exec would never return.
  if (proc.state() != QProcess::NotRunning) loop.exec();
  if (proc.state() != QProcess::NotRunning) proc.waitForFinished(-1);  // a nested quit; should not happen
  r.crashed = proc.exitStatus() == QProcess::CrashExit;
  r.exitCode = r.crashed ? -1 : proc.exitCode();
  if (r.crashed) r.error = proc.errorString().toStdString();
  return r;
}

Result run(const std::string& program, const std::vector<std::string>& args) {
  const Runner& r = installedRunner();
  return r ? r(program, args) : runProcess(program, args);
}

void setRunner(Runner runner) { installedRunner() = std::move(runner); }

bool openLink(const std::string& url) {
  const LinkOpener& o = installedOpener();
  return o ? o(url) : realOpenLink(url);
}

void setLinkOpener(LinkOpener opener) { installedOpener() = std::move(opener); }

}  // namespace child
