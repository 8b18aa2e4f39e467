/*
 * Prints the registration control list of one department: a line per placed student with four tick
 * boxes for web registration, bank payment, loan wish and final registration. The window
 * definition supplies a department and a placement choice, and build turns them into a unit, a
 * department and a table set. readRegistrationControl then fetches the whole list with one joined
 * query, so no lookup is made per student. The rows are complete in memory before the first band
 * is printed, and a failed read therefore ends the run without a partial list.
 */
#include "listings/kayitlist.h"

#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::listings {

using report::DepartmentNames, report::departmentCode, report::departmentField, report::departmentLines, report::departmentNames, report::departmentYearMessage, report::pageTop, report::setListMargins;

namespace {

const QString kBolum = QStringLiteral("SCR:BOLUM");
// placementChoice stores the choice under this key and build reads it back under the same one, so
// both must keep using the constant.
const QString kTip = QStringLiteral("SCR:TIP");

// Columns in thousandths of an inch from the print area's left edge.
constexpr double xSn = 0, xNo = 500, xAd = 1350, xSoyad = 2700, xKayit = 4250, xBanka = 5100, xKredi = 5950, xKesin = 6800,
                 xEnd = 7750;
constexpr double headTop = 800;

// The placement choice is the working value SCR:TIP: '1' shows the first placement, any
// other value (blank included) the second; choosing the second keeps a value that already
// means it.
report::Field placementChoice()
{
    return report::Field::option(kTip, QStringLiteral("Kayıtlar"),
                                 {{QStringLiteral("1.Yerleştirme"), 1}, {QStringLiteral("2.Yerleştirme (Ek Kontenjan)"), 2}})
        .initially([](Context &c) { return QVariant(c.scr.TIP == u"1" ? 1 : 2); })
        .storing([](Context &c, const QVariant &v) {
            // Only a real change of meaning is written. With TIP at '3', choosing the second
            // placement leaves '3' in place; with TIP at '1' it becomes '2'.
            if (v.toInt() == 1)
                c.scr.TIP = QStringLiteral("1");
            else if (c.scr.TIP == u"1")
                c.scr.TIP = QStringLiteral("2");
        });
}

// A tick box: 'X' in a frame when `ticked`, blank otherwise, with its word beside it.
void tickBox(report::Band &line, double x, bool ticked, const QString &word, const QString &field)
{
    using report::Font;
    // The frame is drawn whether or not the box is ticked, so an empty box still shows on paper.
    // The word starts 200 from x, which leaves 60 after the 140 wide frame.
    line.frame(x, 25, 140, 140, 6);
    line.text(x, 20, ticked ? QStringLiteral("X") : QStringLiteral(" ")).font(Font::arial(9, true)).box(140).center().name(field);
    line.text(x + 200, 20, word).font(Font::arial(8));
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const QString code = departmentCode(run.values.value(kBolum).toString());
    // The code is two digits of unit followed by two of department: "0312" gives unit 3 and
    // department 12.
    const int birkod = code.left(2).toInt(), bolkod = code.mid(2, 2).toInt();
    // The department list holds the user's unit only; a value brought from another window
    // is held to the same rule.
    if (code.isEmpty() || !report::mayPrintOwnUnit(c, birkod)) {
        // A refusal is not a database error, so the run is marked as refused and the status stays
        // success.
        run.refuse();
        return db::Status::success();
    }
    const bool first = run.values.value(kTip).toInt() == 1;
    const DepartmentNames names = departmentNames(c, code);
    const double width = out.printArea().width();

    using report::Font;
    // The column titles hang below the department lines: top is 800 + 400 = 1200, the two rules
    // lie at 1200 and 1580, and the header band ends at 1620. Moving headTop shifts all of them
    // together.
    const double top = headTop + 400;
    out.setPageHeader([&c, width, names, top](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("Kayıt Kontrol"), width, top + 420);
        const Font label = Font::arial(9, true);
        departmentLines(b, headTop, 1500, 5000, names);
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 120, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 120, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 120, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xKayit, top + 120, QStringLiteral("Kayıt")).font(label);
        b.text(xBanka, top + 120, QStringLiteral("Banka")).font(label);
        b.text(xKredi, top + 120, QStringLiteral("Kredi")).font(label);
        b.text(xKesin, top + 120, QStringLiteral("Kesin Kayıt")).font(label);
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });

    std::vector<ControlRow> rows;
    const db::Status st = readRegistrationControl(c, first, birkod, bolkod, &rows);
    if (!st.ok())
        return st;
    // This thin band goes out before the loop, so something is printed even when the department
    // has no placed students.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const ControlRow &r : rows) {
        run.step();
        run.countPerson();
        report::Band line(200);
        line.text(xSn, 20, report::picture(run.line(), u"n04")).font(value).box(xNo - 100).name(QStringLiteral("RPT:I"));
        line.text(xNo, 20, r.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 20, r.KADI).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 20, r.KSOY).chars(16).font(value).box(xKayit - xSoyad - 50).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        tickBox(line, xKayit, r.KAYIT, QStringLiteral("Yaptı"), QStringLiteral("RPT:KAYIT"));
        tickBox(line, xBanka, r.BANKA, QStringLiteral("Yatırdı"), QStringLiteral("RPT:BANKA"));
        tickBox(line, xKredi, r.KREDI, QStringLiteral("İstiyor"), QStringLiteral("RPT:KREDI"));
        tickBox(line, xKesin, r.KESKAY, QStringLiteral("Yaptırdı"), QStringLiteral("RPT:KESKAY"));
        // The vertical rules span the full 200 of the band and the bottom rule closes it, so
        // consecutive lines join into one grid. Inner rules stand 50 left of their column's text.
        for (double x : {xSn, xNo - 50, xAd - 50, xKayit - 50, xBanka - 50, xKredi - 50, xKesin - 50, xEnd})
            line.vline(x, 0, 200, 5);
        line.hline(0, 200, xEnd, 5);
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

db::Status readRegistrationControl(Context &c, bool firstPlacement, int birkod, int bolkod, std::vector<ControlRow> *out)
{
    out->clear();
    // The placement and web tables must change together; mixing the first placement with the web
    // table of the second would tick KAYIT from the wrong rows.
    const QString placement = firstPlacement ? QStringLiteral("ogr.ORCLOSYM") : QStringLiteral("ogr.ORCLOSYM1");
    const QString web = firstPlacement ? QStringLiteral("ogr.WEBKIM") : QStringLiteral("ogr.WEBKIM1");
    // Every table joined by a unique key: one row per placement row.
    const QString same = QStringLiteral("%1.KAYYIL = o.KAYYIL AND %1.BIRKOD = o.BIRKOD AND %1.BOLKOD = o.BOLKOD AND %1.SIRNUM = o.SIRNUM");
    // Left joins keep a placed student who has no web, bank or identity row. The bank table is
    // matched on OGRNUM, the other two on the four number parts. The single arg call fills the
    // markers by number, so %1 is the web table although %2 comes first in the text.
    QString sql = QStringLiteral("SELECT o.KAYYIL, o.BIRKOD, o.BOLKOD, o.SIRNUM, o.KADI, o.KSOY, o.KATKREDUR, w.KAYYIL, b.OGRNO, k.KAYYIL "
                                 "FROM %2 o LEFT JOIN %1 w ON %3 LEFT JOIN ogr.WEBBANK b ON b.OGRNO = o.OGRNUM "
                                 "LEFT JOIN ogr.KIMLIK1 k ON %4 WHERE o.BIRKOD = ? AND o.BOLKOD = ?")
                      .arg(web, placement, same.arg(QLatin1Char('w')), same.arg(QLatin1Char('k')));
    QVariantList binds{birkod, bolkod};
    // This comes on top of the unit asked for. A user of unit 5 who asks for unit 3 gets both
    // conditions and so an empty list, not an error.
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND o.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY o.SIRNUM, o.KAYYIL");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        ControlRow r;
        r.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        r.KADI = rtrim(cur.value(4).toString());
        r.KSOY = rtrim(cur.value(5).toString());
        // Trimming lets a padded '1 ' count as a wish; a null or blank code leaves the box empty.
        r.KREDI = cur.value(6).toString().trimmed() == u"1";
        // The tested columns take part in the join conditions, so in a matched row they cannot be
        // null. Null here means exactly that no row matched.
        r.KAYIT = !cur.value(7).isNull();
        r.BANKA = !cur.value(8).isNull();
        r.KESKAY = !cur.value(9).isNull();
        out->push_back(r);
    }
    // Running out of rows is the normal end and becomes success. Any other status is passed on,
    // and the rows read before it stay in out, so the caller must check the status first.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

report::ReportDef kaykontDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KAYKONT");
    def.title = QStringLiteral("KAYIT KONTROL DURUMU");
    def.paper.choice = true;
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }), placementChoice()};
    def.hooks.check = [](Context &, const report::Values &v, QString *focus) { return departmentYearMessage(v, focus, false); };
    def.hooks.build = build;
    return def;
}

void KAYKONT(Context &c) { report::runReportWindow(c, kaykontDef()); }

} // namespace ogris::listings
