// TKEyTv2F (unit KEyTv2, caption "２つの献立編集"): two day menus side by side,
// each in a menu tree frame, so that dishes can be exchanged between them or
// the two menus exchanged whole with their dish photos, and both stored.
#pragma once
#include <QDialog>

#include "core/records/KMBKonEiyou.h"
#include "core/records/WeekRecords.h"
#include "foundation/basic/Dialogs.h"

class QCheckBox;
class QPushButton;
class TEyTvFm;

class TKEyTv2F : public QDialog {
  Q_OBJECT
 public:
  explicit TKEyTv2F(QWidget* parent = nullptr);
  ~TKEyTv2F() override;

  // Both frames initialised and each loaded with the day menu of its key.
  void FormDisp0(const TKonDayKey& KeyA, const TKonDayKey& KeyB);
  void FormActivate();
  // "交換": the two selected nodes (a dish and a dish, or the two roots) exchanged after the question.
  void KoukanBtnClick();
  // "登録": both menus stored in one transaction, then the photos exchanged
  // when "料理写真も合わせて" is ticked; false (nothing stored) on a failure.
  bool TourokuBtnClick();
  void AbortBtnClick();
  // The links of the menus the two trees show.
  int LinkA() const;
  int LinkB() const;
  bool Stored() const { return stored_; }

  TEyTvFm* EyTvFm1;
  TEyTvFm* EyTvFm2;
  QPushButton* KoukanBtn;
  QCheckBox* PhotoCkBox;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QPushButton* TourokuBtn;
  QPushButton* AbortBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool activated_ = false;
  bool stored_ = false;
};

// The two day menus of the keys side by side: true when the window closed
// with "登録". Each key's link is afterwards that of the menu its tree shows.
// Sel is the selection of the diet type the asking window shows: the trees'
// food search previews its items.
bool ShowKEyTv2(TKonDayKey& KeyA, TKonDayKey& KeyB, const TEiyouSelRec& Sel);

// Runs the prepared window through its form entry "KEyTv2F".
inline Dialogs::FormEntry<TKEyTv2F*> KEyTv2Form{"KEyTv2F"};
