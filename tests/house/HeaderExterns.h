// The variables the program's headers still declare extern, each with the
// header that declares it and one line of why it is there: what it holds and
// what takes it. tests/house/HeaderExternsTest.cpp counts the headers against
// it; take an entry off when its variable goes, and add none.
#pragma once

namespace house {

struct HeaderExtern {
  const char* name;
  const char* header;
  const char* reason;
};

inline constexpr HeaderExtern kHeaderExterns[] = {
    {"DM2", "core/data/DM2.h", "the data module's one handle; becomes the accessor dataModule()"},
    {"ImportFirstDate", "core/exchange/KonTensouLoad.h",
     "channel: the first day an import stored; becomes the import's result"},
    {"ImportFirstDietType", "core/exchange/KonTensouLoad.h",
     "channel: the first day an import stored; becomes the import's result"},
    {"LastLink", "core/menus/KonValFanc.h",
     "channel: the link and line count of the last menu call; the return values take them"},
    {"KonDetailCount", "core/menus/KonValFanc.h",
     "channel: the link and line count of the last menu call; the return values take them"},
    {"ZaiLineBuf", "core/menus/KonZaiLine.h",
     "channel: the ingredient lines between fills and writers; become results and span parameters"},
    {"CurEiyou", "core/nutrients/KonEiy.h",
     "channel: the nutrient sum of the current tree; becomes TreeEiyouCal's result"},
    {"CurTcKon", "core/records/KMBKon.h",
     "channel: the menu being edited; becomes the editor's own with a const parameter for the rest"},
    {"CurEiyouSel", "core/records/KMBKonEiyou.h",
     "channel: the item selection of the diet type shown; becomes a parameter"},
    {"WeekCellRequest", "core/week/KonDbCal.h",
     "channel: the cell the day and week tables ask for; becomes their form's answer"},
    {"KseShoEdF", "evaluation/foods/KseShoEd.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"ShoyouEiyou", "evaluation/masters/KEiyuouGCalc.h",
     "channel: the requirement calculation's answer; becomes its result"},
    {"ShoyouShg", "evaluation/masters/KEiyuouGCalc.h",
     "channel: the requirement calculation's answer; becomes its result"},
    {"ShoyouHosei", "evaluation/masters/KEiyuouGCalc.h",
     "channel: the requirement calculation's answer; becomes its result"},
    {"KShokuShMasF", "evaluation/masters/KShokuShMas.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"KSysMasF", "evaluation/masters/KSysMas.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"SavedCursorPoint", "foundation/basic/PbasicGui.h",
     "the cursor point the cursor helpers remember; nothing but the cursor test reads it"},
    {"InputReading", "foundation/dialogs/InputDialog.h",
     "the reading of the last input; nothing but the input dialog's test reads it (Input hands it on)"},
    {"NumEntryText", "foundation/grid/PbasicGrid.h",
     "the grid's typed number; the editor's amount entry reads it too (EyTv.cpp)"},
    {"PrnListLayout", "foundation/print/Pprinter.h",
     "channel: the print routine's layout and page count; become its parameter and result"},
    {"PrnSheetLayout", "foundation/print/Pprinter.h",
     "channel: the print routine's layout and page count; become its parameter and result"},
    {"PrnPageCount", "foundation/print/PrinterUtils.h",
     "channel: the print routine's layout and page count; become its parameter and result"},
    {"KonFromWeekFlag", "planning/editor/KEy.h",
     "how the day-menu window is opened; becomes the TKondayOpening its constructor takes"},
    {"KaniMasFlag", "planning/editor/KEy.h",
     "how the day-menu window is opened; becomes the TKondayOpening its constructor takes"},
    {"KMojNewMakeF", "planning/editor/KMojNewMake.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"KOnajimiEdF", "planning/editor/KOnajimiEd.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"KonActionF", "planning/editor/KonAction.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"KondayKey", "planning/editor/Konday.h",
     "how the day-menu window is opened; becomes the TKondayOpening its constructor takes"},
    {"ImgSelOneF", "planning/pickers/ImgSelOne.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"kBunruiF", "planning/pickers/kBunrui.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"kSeShoKuF", "planning/pickers/kSeShoKu.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"kSnameHenkouF", "planning/pickers/kSnameHenkou.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"kSeKonF", "planning/search/kSeKon.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"kSeKonDayF", "planning/search/kSeKonDay.h", "a long-lived form start-up makes; goes into TResidentForms"},
    {"WeekKonF", "planning/week/WeekKon.h", "a long-lived form start-up makes; goes into TResidentForms"},
};

}  // namespace house
