#pragma once
// The four-point grade sheet of one student (ITRANS2Y), in Turkish or English: courses by
// curriculum semester in pairs of columns, the cumulative 4-point average and the honours
// line; the course list beside the preview for inspection.

#include "report/reportwindow.h"

namespace ogris::transcripts {

inline constexpr const char16_t *noAccessMessage = u"BU ÖĞRENCİYE ERİŞİM HAKKINIZ YOKTUR...";
inline constexpr const char16_t *missingLockMessage = u"prm:kilit eksik";

// The checks of the typed number: the message to show, empty when it is good.
QString itrans2yCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef itrans2yDef();
// The foreign language of YABDIL1 ("1", "2", "3"): "German", "French Language", "English",
// or the Turkish names; blank for any other code.
QString languageWord(const QString &code, bool english);
void ITRANS2Y(Context &c);

} // namespace ogris::transcripts
