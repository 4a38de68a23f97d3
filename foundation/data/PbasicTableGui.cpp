/*
 * Feeds the row deletion's progress callbacks into a Qt progress bar; with a null bar they stay
 * empty. The callbacks hold the raw pointer, so the bar must outlive the call.
 */
#include "foundation/data/PbasicTableGui.h"

#include "foundation/text/PbasStrGui.h"

#include <QProgressBar>

int DeleteAllShownWithDetails(db::Table& master, db::Table& detail, const std::string& keyField, QProgressBar* bar) {
  DeleteProgress progress;
  if (bar) {
    progress.start = [bar](int rows) {
      ShowProgressBar(bar, rows);
      bar->setValue(0);
    };
    progress.step = [bar](int done) { bar->setValue(done); };
    progress.finish = [bar] { bar->hide(); };
  }
  return DeleteAllShownWithDetails(master, detail, keyField, progress);
}
