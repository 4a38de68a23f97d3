// The record of the long-lived forms the program finds by name.
#include "planning/seams/ResidentForms.h"

#include "platform/State.h"

TResidentForms& residentForms() { return state::owned<TResidentForms>("TResidentForms"); }
