#pragma once
// The vertical 100-point transcript's page pieces, shared by the transcripts of current
// students and of graduates: the identity of the page header, the header and footer
// bands, and the printing of one student's terms, totals and closing band.

#include "report/reportwindow.h"
#include "transcripts/courselist.h"

#include <QDate>
#include <QImage>

namespace ogris::transcripts {

// What the page header shows of the student on the page.
struct TranscriptIdentity {
    QString OGRADI, OGRSOY, BIRADI, OGRNO, BOLADI, DOGYERAD, DOGYIL, YABDIL, BABAADI;
    QDate MEZTAR, KAYTAR, KSTAR;
};

// The identity of a student or graduate row, with the names of the key's unit and department.
TranscriptIdentity transcriptIdentity(const db::Record &s, const QString &unitName, const QString &deptName);
// "Staj Durumu: " and the row's ABDADI; blank without a text and above unit 29, where the
// column holds the academic division.
QString internshipLine(const db::Record &s);

report::Band transcriptHeader(const QImage &emblem, const TranscriptIdentity &id);
// "Sayfa", "Tarih" and, with `signatures`, "Hazırlayan :" and "Onaylayan : ".
report::Band transcriptFooter(int page, const QDate &today, bool signatures = true);
// The terms with their totals (one band of zeros without terms) and the closing band; the
// page is ended.
void printTranscript(report::ReportRun &run, const Transcript100 &t, const QString &internship);

} // namespace ogris::transcripts
