/*
 * Lists the courses of one graduate together with their catalogue contents. The typed number is
 * resolved to unit and department names, then the courses come either straight from the catalogue
 * or from the student's history matched to it. The list is complete before the first band is
 * printed, so a refusal or a database error leaves no partial report. The page heading and the
 * bands are both drawn from that one result.
 */
#include "certificates/derslst1.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "grading/gradetypes.h"
#include "grading/history.h"
#include "lookups.h"
#include "report/pictures.h"

#include <QHash>
#include <QMap>

namespace ogris::certificates {

using report::mayPrintEquivalence;

namespace {

db::Status catalogueOfRows(Context &c, const QString &table, const StudentNumber &n, QMap<QString, ContentsEntry> *out)
{
    return rowCatalogue(c, table, n, out);
}

} // namespace

db::Status graduateContents(Context &c, const QString &typed, GraduateContents *out, QString *refusal)
{
    *out = {};
    // Cleared first, because the caller takes an empty refusal as acceptance.
    refusal->clear();
    if (const QString m = studentNumberMessage(typed); !m.isEmpty()) {
        *refusal = m;
        return {};
    }
    const QString number = typed.trimmed();
    const StudentNumber n = StudentNumber::fromTextLenient(number);
    // The check above leaves 11 digits, of which the fifth to eighth are unit and department:
    // 20150203017 gives 0203.
    const QString esd = esdblkdbul(c, number.mid(4, 4));
    // Without an equivalence the number's own digits supply the names, here unit 02 and department
    // 03.
    out->BIRADI = rtrim(biradibul(c, esd.left(2).trimmed().isEmpty() ? number.mid(4, 2) : esd.left(2))).left(40);
    out->BOLADI = rtrim(esd.trimmed().isEmpty() ? boladibul(c, number.mid(4, 2), number.mid(6, 2)) : boladibul(c, esd.left(2), esd.mid(2, 2))).left(40);
    out->medical = n.BIRKOD == 1;
    // Both names are already filled at this point, so the heading can still be printed above an
    // empty list.
    if (!mayPrintEquivalence(c, esd))
        return {};

    if (out->medical) {
        // The committee-course codes with the catalogue's names; no equivalences.
        QMap<QString, ContentsEntry> catalogue;
        if (const db::Status st = catalogueOfRows(c, QStringLiteral("ogr.MKOMDNOT1"), n, &catalogue); !st.ok())
            return st;
        // A QMap is walked in key order, which puts the courses in code order without a sort.
        for (const ContentsEntry &e : std::as_const(catalogue))
            out->courses.push_back(e);
        return {};
    }

    grading::StudentHistory h;
    if (const db::Status st = grading::loadHistory(c, n, grading::HistoryOptions::forDocuments(grading::CourseRows::Graduate), &h); !st.ok())
        return st;
    QMap<QString, ContentsEntry> catalogue;
    if (const db::Status st = catalogueOfRows(c, QStringLiteral("ogr.MEZUNNOT1"), n, &catalogue); !st.ok())
        return st;
    // One entry comes back per course, and its row is an index into both h.rows and h.printed.
    for (const grading::LatestAttempt &l : grading::latestAttempts(h, grading::AttemptPick::Earliest)) {
        if (l.replaced)
            continue;
        const grading::CourseAttempt &a = h.rows[l.row];
        const auto it = catalogue.constFind(a.ders.text());
        if (it == catalogue.constEnd())
            continue;
        // A copy, so the names can be replaced while the contents stay the catalogue's.
        ContentsEntry e = *it;
        // The names of the earliest term offer; the catalogue's when that offer is missing.
        if (a.offered && l.row < h.printed.size()) {
            e.DERSAD = h.printed[l.row].DERSAD;
            e.INGDERSAD = h.printed[l.row].INGDERSAD;
        }
        out->courses.push_back(e);
    }
    return {};
}

using report::Band;

namespace {

// Writes through focus without a test, so the caller must pass a valid pointer.
QString check(Context &, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:BILGI");
    return studentNumberMessage(v.value(QStringLiteral("SCR:BILGI")).toString());
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    GraduateContents list;
    QString refusal;
    // Two outcomes are kept apart: a failed status is returned as an error, while a refusal is
    // shown as a message and the run ends normally.
    if (const db::Status st = graduateContents(c, run.values.value(QStringLiteral("SCR:BILGI")).toString(), &list, &refusal); !st.ok())
        return st;
    if (!refusal.isEmpty()) {
        run.refuse(refusal);
        return db::Status::success();
    }
    report::Builder &out = run.out;
    out.setMargins(500, 400, 500, 400);
    const double width = out.printArea().width();
    const Settings settings = c.settings;
    // The lambda holds its own copies of the settings, the list and the width, so it does not
    // depend on the locals of this function.
    out.setPageHeader([settings, list, width](int) {
        return contentsHeading(settings, QStringLiteral("DERS İÇERİKLERİ DÖKÜMÜ"), list.BIRADI, list.BOLADI, width);
    });
    // With no courses this is the only band printed, which gives the heading a page to stand on.
    out.print(Band(1));
    for (const ContentsEntry &e : list.courses) {
        run.step();
        run.countPerson();
        out.print(contentsBand(e, 999));
    }
    return db::Status::success();
}

} // namespace

report::ReportDef derslst1Def()
{
    report::ReportDef def;
    def.name = QStringLiteral("DERSLST1");
    def.title = QStringLiteral("DERS İÇERİKLERİ DÖKÜMÜ");
    def.paper.choice = true;
    def.fields = {report::Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Öğrenci Numarası"), 11)};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void DERSLST1(Context &c) { report::runReportWindow(c, derslst1Def()); }

} // namespace ogris::certificates
