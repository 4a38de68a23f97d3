/*
 * Installs the presenters of the foundation's dialogs in one call; a request that finds neither a
 * script nor a presenter is answered as cancelled.
 */
#include "foundation/FoundationDialogs.h"

#include "foundation/ControlDialogs.h"
#include "foundation/Dialogs.h"
#include "foundation/PAnShou.h"
#include "foundation/Pbasic.h"
#include "foundation/PbasicGrid.h"
#include "foundation/PrinterUtils.h"

void InstallFoundationDialogs() {
  InstallMessagePresenters();
  InstallKeypadPresenter();
  InstallControlDialogs();
  PrnInstallPrintDialog();
  Dialogs::setPresenter(Dialogs::Kind::Form, "ColorDialog", ColorDialogPresent);
}
