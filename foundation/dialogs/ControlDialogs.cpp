/*
 * Registers a presenter function for each dialog under its kind and form name, so that a request
 * sent through the dialog service ends in the real form. The editor goes in through its own hook,
 * PFEditForm.
 */
#include "foundation/dialogs/ControlDialogs.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/dialogs/PMesSelect1.h"

void InstallControlDialogs() {
  using Dialogs::Kind;
  Dialogs::setPresenter(Kind::Message, "PMesSelectF", &TPMesSelectF::Present);
  Dialogs::setPresenter(Kind::Message, "PMesSelect1F", &TPMesSelect1F::Present);
  // Kind and name match those TInputCBoxDlg::Input puts into its request; change them together.
  Dialogs::setPresenter(Kind::Input, "InputCBoxF", &TInputCBoxF::Present);
  Dialogs::setPresenter(Kind::Input, "InputDialogF", &TInputDialogF::Present);
  PFEditForm.install(&TPFEditF::Present);
  // Opening and saving share one function; the lambdas supply its flag, false to open and true to
  // save.
  Dialogs::setPresenter(Kind::FileOpen, "PFEditF.OpenDialog",
                        [](const Dialogs::Request& r) { return PFEditFileDialog(r, false); });
  Dialogs::setPresenter(Kind::FileSave, "PFEditF.SaveDialog",
                        [](const Dialogs::Request& r) { return PFEditFileDialog(r, true); });
  Dialogs::setPresenter(Kind::Print, "PFEditF.PrintDialog", &PFEditPrintDialog);
  Dialogs::setPresenter(Kind::Keypad, "PKyuCalcF", &TPKyuCalcF::Present);
}
