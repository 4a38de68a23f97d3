/*
 * Gathers the separate dialog installers behind one start-up call; the colour dialog has no
 * installer of its own here and is hooked in directly.
 */
#include "foundation/dialogs/FoundationDialogs.h"

#include "foundation/dialogs/ControlDialogs.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/dialogs/PAnShou.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/basic/PbasicGui.h"

void InstallFoundationDialogs() {
  InstallMessagePresenters();
  InstallKeypadPresenter();
  InstallControlDialogs();
  PrnInstallPrintDialog();
  Dialogs::ColorDialogForm.install(ColorDialogPresent);
}
