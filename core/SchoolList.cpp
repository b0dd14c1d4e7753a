/*
 * Fills the school list and a combo box from the database, with an empty name as the filter. It
 * keeps at most as many rows as the vector holds, and returns the count read or the negative
 * failure code.
 */
#include "core/SchoolList.h"

#include "platform/rtl/IntText.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/MessageForms.h"

int LoadSchoolList(std::vector<stSchoolRecord>& schools, widgets::ComboBox* combo)
{
    const int max = int(schools.size());
    schools[0].asName.clear();
    const TDbResult searched = SearchSchool(schools[0]);
    if (searched < 0) {
        widgets::ShowError(FailureText("学校テーブルを検索できません。", searched));
        return searched;
    }
    int found = searched;
    // With 120 found and 100 slots, a warning is shown and only 100 are read.
    if (found > max) {
        widgets::ShowWarning("学校数が " + IntToStr(found) + " あります。\n" + "上限 " + IntToStr(max) +
                             " を越えた分は無視されます。");
        found = max;
    }
    const TDbResult read = GetSchools(schools.data(), found);
    if (read < 0) {
        widgets::ShowError(FailureText("学校テーブルを読み出せません。", read));
        return read;
    }
    combo->clear();
    for (int i = 0; i < read; ++i)
        combo->addItem(schools[size_t(i)].asName);
    combo->SetItemIndex(-1);
    return read;
}
