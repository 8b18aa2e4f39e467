/*
 * Lists the students of a department's equivalence group with the sum of the credits they take in
 * one term. The query does the adding, with one subquery per student, and creditTotals turns its
 * rows into CreditTotal entries. build calls it before setting up any page, so a failed read ends
 * the run without output, and then prints one numbered line per entry. The window's check makes
 * sure beforehand that department, year and term are filled.
 */
#include "listings/kretop.h"

#include "report/documents.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

namespace ogris::listings {

using report::departmentCode, report::departmentField, report::emptyFieldsMessage, report::loadTermField, report::pageFoot, report::pageTop, report::setListMargins, report::yearField;

using db::decimalOf;
using db::intOf;
using db::textOf;

// Returns one entry per student with OGRSTA 'K'. Results 'MUAF' and initial states T, A and Y are
// left out of the sum: courses of 3 and 4 credits plus a 2-credit one marked MUAF give 7. A
// student without counted courses stays in the list, because the subquery then yields NULL instead
// of removing the row. A course row with no match in DONDERSLER1 for that year and term adds
// nothing.
db::Status creditTotals(Context &c, const QString &code, int year, int term, std::vector<CreditTotal> *out)
{
    out->clear();
    // Each student's sum read by the student's key (the rows of the term only); a NULL
    // result or kind is a blank one: it counts (the running term's ungraded rows).
    const QString sql =
        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, "
                       "(SELECT SUM(o.DERSKRE) FROM ogr.DERSALMA1 r JOIN ogr.DONDERSLER1 o ON o.AKTYIL = r.AKTYIL AND o.DONEM = r.DONEM "
                       "AND o.DBIRKOD = r.DBIRKOD AND o.DBOLKOD = r.DBOLKOD AND o.DKOD = r.DKOD "
                       "WHERE r.KAYYIL = k.KAYYIL AND r.BIRKOD = k.BIRKOD AND r.BOLKOD = k.BOLKOD AND r.SIRNUM = k.SIRNUM "
                       "AND r.AKTYIL = ? AND r.DONEM = ? "
                       "AND (r.SONUC IS NULL OR r.SONUC <> 'MUAF') AND (r.ILKDUR IS NULL OR r.ILKDUR NOT IN ('T', 'A', 'Y'))) "
                       "FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD "
                       "WHERE k.OGRSTA = 'K' AND ")
        + report::equivalenceCondition(QStringLiteral("b")) + QStringLiteral(" ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
    // The subquery stands in the SELECT list, ahead of WHERE, so year and term are bound before
    // the equivalence values.
    QVariantList binds{year, term};
    binds << report::equivalenceBinds(code);
    return readAll(c, QStringLiteral("ogr.KIMLIK1"), sql, binds, [&](const db::Cursor &cur) {
        CreditTotal t;
        t.OGRNO = StudentNumber{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))}.text();
        // The cuts to 14 and 16 characters match the chars() limits of the two name columns in
        // build.
        t.AD = textOf(cur.value(4)).left(14);
        t.SOYAD = textOf(cur.value(5)).left(16);
        t.KRETOP = decimalOf(cur.value(6), 2);
        out->push_back(t);
    });
}

namespace {

using report::Band;
using report::Font;

QString check(Context &, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:BOLUM");
    // An unset or unreadable number converts to 0 and counts as empty. One message covers all
    // three fields, and the focus goes to the department whichever of them is missing.
    if (v.value(QStringLiteral("SCR:AKTYIL")).toInt() == 0 || v.value(QStringLiteral("SCR:YARIYIL")).toInt() == 0
        || departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()).isEmpty())
        return emptyFieldsMessage();
    return {};
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const QString code = departmentCode(run.values.value(QStringLiteral("SCR:BOLUM")).toString());
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    // The term is kept under SCR:YARIYIL here, not under SCR:DONEM as in the other lists; check
    // reads the same key, so both must change together.
    const int term = run.values.value(QStringLiteral("SCR:YARIYIL")).toInt();
    std::vector<CreditTotal> list;
    // The status lives only inside this if; a failure leaves before names are looked up or a
    // header is set.
    if (const db::Status st = creditTotals(c, code, year, term, &list); !st.ok())
        return st;
    const double width = out.printArea().width();
    const QString biradi = rtrim(biradibul(c, code.left(2))).left(40);
    const QString boladi = rtrim(boladibul(c, code.left(2), code.mid(2, 2))).left(40);
    // Copied so that the header lambda, which captures by value, holds its own settings and no
    // reference to the context.
    const Settings settings = c.settings;
    const QDate today = c.clock.today();
    // Left edges of the columns; the span from xKre to xEnd holds the credit heading, and the
    // figures end 300 units before its right edge.
    constexpr double xSn = 0, xNo = 500, xAd = 1600, xSoy = 3000, xKre = 4800, xEnd = 6200;
    out.setPageHeader([=](int) {
        Band b = pageTop(settings, QStringLiteral("Toplam Kredi Listesi"), width, 2000);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, 800, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(2000, 800, biradi).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, 980, QStringLiteral("Bölüm/Program")).font(label);
        b.text(2000, 980, boladi).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BOLADI"));
        b.text(0, 1160, QStringLiteral("Öğretim Yılı ve Dönemi")).font(label);
        b.text(2000, 1160, report::picture(year, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL"));
        b.text(2450, 1160, QStringLiteral("-")).font(value);
        // Writes the teaching year as a pair: 2024 is printed as "2024 - 2025" from this text and
        // the two before it.
        b.text(2550, 1160, report::picture(year + 1, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL1"));
        b.text(3100, 1160, report::termWord(term)).font(value).chars(5).name(QStringLiteral("RPT:DONEM"));
        const double top = 1420;
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xKre - xSn).center();
        b.text(xSn, top + 250, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 250, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 250, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xKre, top + 140, QStringLiteral("Kredi Toplamları")).font(label).box(xEnd - xKre).center();
        b.hline(0, top + 520, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    // Printed ahead of the loop, so a group without students still produces a band.
    out.print(Band(1));
    const Font value = Font::arial(9);
    for (const CreditTotal &t : list) {
        // Keep this ahead of the run.line() call below, which supplies the row number.
        run.step();
        run.countPerson();
        Band line(200);
        line.text(xSn, 20, report::picture(run.line(), u"n4")).font(value).box(420).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 20, t.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 20, t.AD).font(value).box(xSoy - xAd - 40).chars(14).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoy, 20, t.SOYAD).font(value).box(xKre - xSoy - 40).chars(16).name(QStringLiteral("RPT:SOYAD"));
        line.text(xKre, 20, report::picture(t.KRETOP, u"n4")).font(value).box(xEnd - xKre - 300).right().name(QStringLiteral("RPT:KRETOP"));
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

// Wires the fields to the hooks by key: the values these three fields produce are the ones check
// tests and build reads, so replacing a field means keeping its key.
report::ReportDef kretopDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KRETOP");
    def.title = QStringLiteral("TOPLAM KREDİ LİSTESİ");
    def.paper.choice = true;
    def.fields << departmentField([](Context &c) { bolsecqByUnit(c); }) << yearField(QStringLiteral("Aktif Yıl")) << loadTermField();
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void KRETOP(Context &c) { report::runReportWindow(c, kretopDef()); }

} // namespace ogris::listings
