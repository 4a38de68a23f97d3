// One call at program start puts the core's screens behind the hooks and the
// dialog service the core asks through: the transfer settings, the address
// book editor, and the print engine's share of the settings push.
#pragma once

void InstallCoreForms();
