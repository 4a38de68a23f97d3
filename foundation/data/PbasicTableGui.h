// The table helpers that show their progress on a bar of the screen.
#pragma once
#include "foundation/data/PbasicTable.h"

class QProgressBar;

// DeleteAllShownWithDetails with the bar set to the number of rows, stepped
// per row and hidden at the end. A null bar shows nothing.
int DeleteAllShownWithDetails(db::Table& master, db::Table& detail, const std::string& keyField, QProgressBar* bar);
