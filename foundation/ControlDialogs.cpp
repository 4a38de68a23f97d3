/*
 * Ties the dialogs of the controls to the dialog service. Each presenter is stored under a kind
 * and a name, so Dialogs::ask finds it before the presenter of the whole kind. Nothing is shown
 * here, and a second call only replaces the same entries.
 */
#include "foundation/ControlDialogs.h"

#include "foundation/Dialogs.h"
#include "foundation/InputCBoxDlg.h"
#include "foundation/InputDialog.h"
#include "foundation/PFEdit.h"
#include "foundation/PKyuCalc.h"
#include "foundation/PMesSelect.h"
#include "foundation/PMesSelect1.h"

void InstallControlDialogs() {
  using Dialogs::Kind;
  Dialogs::setPresenter(Kind::Message, "PMesSelectF", &TPMesSelectF::Present);
  Dialogs::setPresenter(Kind::Message, "PMesSelect1F", &TPMesSelect1F::Present);
  Dialogs::setPresenter(Kind::Input, "InputCBoxF", &TInputCBoxF::Present);
  Dialogs::setPresenter(Kind::Input, "InputDialogF", &TInputDialogF::Present);
  Dialogs::setPresenter(Kind::Form, "PFEditF", &TPFEditF::Present);
  // Opening and saving share PFEditFileDialog; the flag tells them apart, false to open and true
  // to save.
  Dialogs::setPresenter(Kind::FileOpen, "PFEditF.OpenDialog",
                        [](const Dialogs::Request& r) { return PFEditFileDialog(r, false); });
  Dialogs::setPresenter(Kind::FileSave, "PFEditF.SaveDialog",
                        [](const Dialogs::Request& r) { return PFEditFileDialog(r, true); });
  Dialogs::setPresenter(Kind::Print, "PFEditF.PrintDialog", &PFEditPrintDialog);
  Dialogs::setPresenter(Kind::Keypad, "PKyuCalcF", &TPKyuCalcF::Present);
}
