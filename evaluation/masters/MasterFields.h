// The edits and memos of the two masters bound to fields of their table's
// current row: each shows its field when the row moves or changes, puts the
// row in edit state when the user types, and writes what it holds into its
// field before the row is posted. Memo lines are kept with CR LF.
#pragma once
#include <QObject>

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class TDataSource;

class TMasterFields : public QObject {
  Q_OBJECT
 public:
  explicit TMasterFields(TDataSource* source, QObject* parent = nullptr);

  // The label names the field in a refusal of the input rule.
  void Bind(QLineEdit* edit, const std::string& field, const std::string& label = {});
  void Bind(QPlainTextEdit* memo, const std::string& field);
  // The fields into the controls; the controls into the fields (editing).
  void Show();
  void Write();
  // Something typed that is not yet written.
  bool Typed() const;

 private:
  struct TBound {
    QLineEdit* edit = nullptr;
    QPlainTextEdit* memo = nullptr;
    std::string field;
    bool typed = false;
    std::string label;
  };
  void typed(std::size_t i);

  TDataSource* source_;
  std::vector<TBound> bound_;
  bool showing_ = false;
};

// A memo's text as the field keeps it (CR LF lines) and back.
std::string MemoFieldText(const QPlainTextEdit* memo);
void MemoShowField(QPlainTextEdit* memo, const std::string& text);
