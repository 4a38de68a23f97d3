// Installs the real dialogs of the foundation's message boxes, input forms,
// text editor and kitchen calculator into the dialog service. The programs
// call it once at start-up; tests that drive the real dialogs call it too.
#pragma once

void InstallControlDialogs();
