/*
 * Lets the user edit a small text file of name=value lines as a two-column grid. EditKeyTable
 * reads the file, or takes the starting rows when there is none, and sends the lines as arguments
 * to the dialog entry. Present runs the dialog: Setup parses the lines into cells, OkBtnClick
 * checks them, and Lines turns the rows back into text. That text travels in the answer as
 * CRLF-ended lines, which EditKeyTable splits again and saves. Any answer but OK leaves the file
 * as it was.
 */
#include "forms/P_Keytable.h"

#include "core/exchange/KtensouNameSet.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Nothing else here adds rows, so these and the rows the user empties are the room for new names
// until the dialog is opened again.
constexpr int kSpareRows = 10;  // empty rows for new entries

QString cellText(const QTableWidget* g, int row, int col) {
  const QTableWidgetItem* it = g->item(row, col);
  // A spare row has no items until something is typed into it, so a missing item reads as an empty
  // cell.
  return it ? it->text() : QString();
}

}  // namespace

TP_KeytableF::TP_KeytableF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("P_KeytableF"));
  setWindowTitle(QStringLiteral(u"ｱﾄﾞﾚｽ帖の編集"));  // Setup puts the caller's caption
  resize(480, 420);
  auto* top = new QVBoxLayout(this);
  CaptionLabel = new QLabel(this);
  CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
  QFont f = CaptionLabel->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  CaptionLabel->setFont(f);
  top->addWidget(CaptionLabel);
  Grid = new QTableWidget(0, 2, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setColumnWidth(0, 140);
  top->addWidget(Grid, 1);
  HelpMemo = new QPlainTextEdit(this);
  HelpMemo->setObjectName(QStringLiteral("HelpMemo"));
  HelpMemo->setReadOnly(true);
  HelpMemo->setFixedHeight(54);
  HelpMemo->setPlainText(QStringLiteral(u"左の欄に名前、右の欄にその値を入力します。\n両方の欄を空にした行は、保存されません。"));
  top->addWidget(HelpMemo);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  AbortBtn = new QPushButton(QStringLiteral("Abort"), this);
  AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
  buttons->addWidget(OkBtn);
  buttons->addWidget(AbortBtn);
  top->addLayout(buttons);
  connect(OkBtn, &QPushButton::clicked, this, &TP_KeytableF::OkBtnClick);
  connect(AbortBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TP_KeytableF::Setup(const KeytableArgs& Args) {
  CaptionLabel->setText(sj::toQ(Args.caption));
  setWindowTitle(sj::toQ(Args.caption));
  Grid->setHorizontalHeaderLabels({sj::toQ(Args.nameTitle), sj::toQ(Args.valueTitle)});
  const std::vector<TMailAddress> rows = MailAddressBookParse(Args.lines);
  // Three parsed entries give 13 rows; the last ten get no items, which cellText allows for.
  Grid->setRowCount(static_cast<int>(rows.size()) + kSpareRows);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    Grid->setItem(r, 0, new QTableWidgetItem(sj::toQ(rows[static_cast<std::size_t>(r)].first)));
    Grid->setItem(r, 1, new QTableWidgetItem(sj::toQ(rows[static_cast<std::size_t>(r)].second)));
  }
}

void TP_KeytableF::OkBtnClick() {
  // The book holds "name=value" a line: a name may hold no "=" and neither
  // side a line break, or the entries after it shift or split.
  for (int r = 0; r < Grid->rowCount(); ++r)
    for (int c = 0; c < 2; ++c) {
      const QString text = cellText(Grid, r, c);
      const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
      // A cell passes when it holds no break and is either a value or a name without "=": "a=b" is
      // refused in column 0 but accepted in column 1.
      if (!breaks && (c == 1 || !text.contains(QLatin1Char('=')))) continue;
      // The first bad cell is made current before the warning, and returning without accept()
      // keeps the dialog open with everything typed.
      Grid->setCurrentCell(r, c);
      ShowWarningBox(c == 0 ? "名前には「=」と改行を使えません。" : "値には改行を使えません。");
      return;
    }
  accept();
}

std::vector<std::string> TP_KeytableF::Lines() const {
  std::vector<std::string> lines;
  for (int r = 0; r < Grid->rowCount(); ++r) {
    const std::string name = sj::fromQ(cellText(Grid, r, 0));
    const std::string value = sj::fromQ(cellText(Grid, r, 1));
    if (name.empty() && value.empty()) continue;
    // A name alone is written without "=", while a value without a name becomes "=value", so that
    // neither is lost.
    lines.push_back(value.empty() ? name : name + "=" + value);
  }
  return lines;
}

Dialogs::Answer TP_KeytableF::Present(const Dialogs::Request& r) {
  TP_KeytableF f(DialogOwner());
  // The pointer form of any_cast gives null for arguments of another type instead of throwing; the
  // dialog then opens with an empty grid.
  if (const auto* a = std::any_cast<KeytableArgs>(&r.args)) f.Setup(*a);
  Dialogs::Answer ans;
  // Cancel is set beforehand, so Abort and closing the window need no branch of their own.
  ans.code = Dialogs::Cancel;
  if (f.exec() == QDialog::Accepted) {
    ans.code = Dialogs::Ok;
    for (const std::string& l : f.Lines()) ans.text += l + "\r\n";
  }
  return ans;
}

bool EditKeyTable(const std::string& Caption, const std::string& NameTitle, const std::string& ValueTitle,
                  const std::string& FileName) {
  KeytableArgs a{Caption, NameTitle, ValueTitle, {}};
  if (FileIsThere(FileName)) {
    try {
      LoadTextFile(a.lines, FileName);
    } catch (const std::exception&) {
      return false;  // a book that cannot be read is not overwritten
    }
  } else {
    a.lines = AddressBookStartRows();
  }
  Dialogs::Request r;
  r.caption = Caption;
  r.items = a.lines;
  const Dialogs::Answer ans = P_KeytableForm.ask(r, a);
  // A cancel returns false just as an unreadable file does, so the caller cannot tell the two
  // apart by the result.
  if (ans.code != Dialogs::Ok) return false;
  return SaveTextFile(txt::splitLines(ans.text), FileName, 0);
}
