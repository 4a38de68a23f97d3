// One call at program start puts every real dialog of the foundation into the
// dialog service: message boxes, file dialogs, the keypad, the rounded boxes and
// inputs, the print dialog and the colour dialog.
#pragma once

void InstallFoundationDialogs();
