// The long-lived forms the rest of the program finds by name, in one record,
// TResidentForms. Start-up makes them through the creators of its steps
// (StartupFormCreators, Ortalin.h, made in planning/StartupForms.cpp); a test
// may make any of them on its own, and finds it here the same way. The record
// lies with the call-up entries, below every room, because the rooms' own
// forms write it and their entry routines read it.
//
// A planning form's field is written by the form itself: its constructor sets
// the field to the form and its destructor clears it while it is still the
// form's own, so that a field never outlives its form. The confirmation box
// and the basic-information master (a form of evaluation, which includes no
// header of planning) are set by their creators, whose deleters clear them.
// The reset sets every field to null and frees nothing: a form belongs to
// whoever made it (the start-up's TLiveForm, a test's fixture, a caller's own
// for one use).
//
// This header names the forms by declaration only and includes nothing.
//
// Not in the record: the diet-type master and the food ranking of evaluation.
// Evaluation includes no header of planning, and its own units read them: the
// ranking entries (ShowPopularFoodsEdit, ShowFoodRanking) are called from the
// food composition master, and the evaluation tests make these forms on their
// own and reach them (the diet-type master's entries, the ranking's pick).
// Each form holds its own pointer, set by its constructor, cleared by its
// destructor and by the same reset: TKShokuShMasF::live(), TKseShoEdF::live().
#pragma once

class TImgSelOneF;
class TKMojNewMakeF;
class TKOnajimiEdF;
class TKSysMasF;
class TKonActionF;
class TShowModal2F;
class TWeekKonF;
class TkBunruiF;
class TkSeKonDayF;
class TkSeKonF;
class TkSeShoKuF;
class TkSnameHenkouF;

// Valid while the form it names lives (null before and after), reset with
// every record of the program's state.
struct TResidentForms {
  // The module search (start-up step "TkSeKonF"): written by its constructor
  // and destructor; the module pickers of planning/search/kSeKon.cpp show it,
  // the wiring hands it the basic-information push.
  TkSeKonF* kSeKonF = nullptr;
  // The day-menu search ("TkSeKonDayF"): written by its constructor and
  // destructor; the day searches of planning/search/kSeKonDay.cpp show it, the
  // wiring hands it the diet-type names and the basic-information push.
  TkSeKonDayF* kSeKonDayF = nullptr;
  // The food search ("TkSeShoKuF"): written by its constructor and destructor;
  // the food pickers of planning/pickers/kSeShoKuEntry.cpp prepare it and ask
  // its entry, whose answer carries its chosen rows.
  TkSeShoKuF* kSeShoKuF = nullptr;
  // The dish-class picker ("TkBunruiF"): written by its constructor and
  // destructor; its presenter shows it, the wiring hands it the classes.
  TkBunruiF* kBunruiF = nullptr;
  // The facility food-name dialog ("TkSnameHenkouF"): written by its
  // constructor and destructor; its presenter shows it.
  TkSnameHenkouF* kSnameHenkouF = nullptr;
  // The picture pick ("TImgSelOneF"): written by its constructor and
  // destructor; its presenter shows it.
  TImgSelOneF* ImgSelOneF = nullptr;
  // The new-menu dialog ("TKMojNewMakeF"): the first one made, written by its
  // constructor and cleared by its destructor; ShowKMojNewMake makes one of its
  // own for the call when there is none.
  TKMojNewMakeF* KMojNewMakeF = nullptr;
  // The resident-list form ("TKOnajimiEdF"): the first one made, written by
  // its constructor and cleared by its destructor; a call finding none makes
  // one of its own for that use.
  TKOnajimiEdF* KOnajimiEdF = nullptr;
  // The holder of the node-name input ("TKonActionF"): written by its
  // constructor and destructor; the wiring's node-name entry asks through it.
  TKonActionF* KonActionF = nullptr;
  // The confirmation box of start-up step 5 ("TShowModal2F"): written by its
  // creator and cleared by the creator's deleter; the box ShowModal2Call shows
  // in when it is given none (the wiring hands it to the box's presenter).
  TShowModal2F* ShowModal2F = nullptr;
  // The weekly table window ("TWeekKonF"): written by its constructor and
  // destructor; WeekKonShow shows it, the wiring's diet-type command reaches it.
  TWeekKonF* WeekKonF = nullptr;
  // The basic-information master ("TKSysMasF"): written by its creator and
  // cleared by the creator's deleter; the wiring shows it from the main menu
  // and has it read its code list again.
  TKSysMasF* KSysMasF = nullptr;
};
TResidentForms& residentForms();
