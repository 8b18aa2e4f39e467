#pragma once
// What the lists of one equivalence group share (the honour list and the class list with
// GPAs): the check of the group's fields and the start of a run, with the page head that
// names the unit, the department and the working term above the list's own columns.

#include "report/reportwindow.h"

#include <QString>
#include <functional>

namespace ogris::listings {

// The department drop list (SCR:BOLUM), the working year (SCR:AKTYIL) and the entry year
// (SCR:KAYYIL, blank or 0 for every year): the first refused one's message, the cursor
// sent to its field; empty when all are sound.
QString checkGroupFields(const report::Values &v, QString *focus);

// The start of a group list's run: refuses the run when the user may not print the group
// `esd` (false); else sets the margins, the page foot (today's date) and the page head:
// the list's page top titled `title`, then "Fakülte/Y.Okul", "Bölüm/Program" and the
// working year and term under `yearLabel`; `columns` adds the list's own heading lines,
// which begin at groupColumnsTop.
constexpr double groupHeadTop = 800;
constexpr double groupColumnsTop = groupHeadTop + 580;
bool startGroupList(report::ReportRun &run, const QString &esd, const QString &title, const QString &yearLabel, int year,
                    int term, const std::function<void(report::Band &)> &columns);

} // namespace ogris::listings
