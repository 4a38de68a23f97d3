// The long-lived forms that start-up makes: the creators of the start-up
// steps (StartupFormCreators, Ortalin.h) are in StartupForms.cpp, and the
// forms the rest of the program finds by name stand in TResidentForms.
//
// TResidentForms is owned by the creators: a creator sets its form's field
// when it makes the form, and the form's deleter clears the field before it
// frees the form, so a field never outlives its form. The reset sets the
// fields to null and frees nothing: a form belongs to whoever holds the
// TLiveForm that made it (the start-up, or a test's fixture), and its deleter,
// finding the field no longer its own, then only frees it.
//
// Staying on purpose, each an `extern` in its form's own header, set by the
// form's constructor and cleared by its destructor: kSeKonF, kSeKonDayF,
// kSeShoKuF, kBunruiF, kSnameHenkouF, ImgSelOneF, KMojNewMakeF, KOnajimiEdF,
// KonActionF, WeekKonF (planning's rooms) and KShokuShMasF, KSysMasF,
// KseShoEdF (evaluation). The form's own unit writes and reads each of them
// (its constructor, its presenter, its entry routines called from the rooms),
// and the tests make these forms on their own and find them through the
// pointer; no room may include this header, and evaluation no header of
// planning.
#pragma once

class TShowModal2F;

// Written by the creators of StartupForms.cpp; valid while the form the
// creator made lives, reset with every record of the program's state.
struct TResidentForms {
  // The confirmation box of start-up step 5 ("TShowModal2F"): the box
  // ShowModal2Call shows in when it is given none (the wiring hands it to the
  // box's presenter). Null before that step and once the box is freed.
  TShowModal2F* ShowModal2F = nullptr;
};
TResidentForms& residentForms();
