// TUsrBFm: the frame of the user and facility profile (section "User" of the
// settings file) inside the basic-information master. Mode 2 shows the short
// name and the level codes and hides occupation and purpose. The level codes
// are secrets: a set code shows as a row of mask characters and is kept as
// stored unless it is typed anew (hashed) or emptied (removed).
#pragma once
#include <QFrame>
#include <string>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// The 47 prefectures from "北海道" to "沖縄県", then "外国".
inline constexpr const char* Prefectures[] = {
    "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県", "福島県", "茨城県", "栃木県", "群馬県",
    "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県", "石川県", "福井県", "山梨県", "長野県",
    "岐阜県", "静岡県", "愛知県", "三重県", "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県",
    "鳥取県", "島根県", "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県", "外国"};
inline constexpr const char* Occupations[] = {"学生", "主婦", "主夫", "栄養士", "料理研究", "他"};
inline constexpr const char* Purposes[] = {"学習", "研究", "産業給食", "病院給食", "他の施設", "栄養指導", "家庭内で"};

// What a set level code shows in its field.
inline constexpr char LevelCodeMaskRow[] = "********";

class TUsrBFm : public QFrame {
  Q_OBJECT
 public:
  explicit TUsrBFm(QWidget* parent = nullptr);

  // Mode 2: the short-name and level-code panels shown, occupation and
  // purpose hidden. The profile is read from the settings file and shown.
  void FrameCreate(int Mode);
  // The controls back into the profile, and the profile into the file.
  bool FrameClose();
  // The controls hold another profile than the one shown.
  bool Changed();
  void UsrT2Form();
  void Form2UsrT();

  QLineEdit* EdName;
  QGroupBox* RgKubunBox;
  QButtonGroup* RgKubun;
  QRadioButton* KubunKojin;
  QRadioButton* KubunHoujin;
  QLineEdit* EKaisha;
  QLineEdit* EBusho;
  QWidget* RNamePanel;
  QLineEdit* ERName;
  QLineEdit* EdTel;
  QLineEdit* EdFax;
  QLineEdit* EdYubin;
  QComboBox* EdPls0;
  QLineEdit* EdPls1;
  QLineEdit* EdPls2;
  QLineEdit* EdMail;
  QWidget* ShokuSiyouPanel;
  QComboBox* ShokuGcbox;
  QComboBox* SiyouMcbox;
  QGroupBox* LevelPanel;
  QLineEdit* EdLv1;
  QLineEdit* EdLv2;
  QLineEdit* EdLv3;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void EditAidsInstall(QWidget* w);
  QLabel* rNameCaption_;  // "略称", beside RNamePanel
  std::string storedCodes_[3];  // the codes as stored when shown
};
