// The three openers of the main window: show Form4 and one picker, and move to the next endpoint.
#pragma once

namespace sorvela {

struct Program;
struct Forms;

// Click of Command1 "路線・駅": the line picker.
void OpenLinePicker(Program& program, Forms& forms);
// Click of Command2 "ﾗﾝﾄﾞﾏｰｸ": the landmark picker.
void OpenLandmarkPicker(Program& program, Forms& forms);
// Click of Command4 "地名検索": the place-name search.
void OpenPlaceSearch(Program& program, Forms& forms);

}  // namespace sorvela
