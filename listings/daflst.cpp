/*
 * Prints the forms of ogr.DAFFORM1 for one department, year and term as a numbered list of
 * students, with names joined from ogr.KIMLIK1. DAFLST takes the definition from daflstDef, wraps
 * its check hook so that a unit refusal also closes the window, and runs the window modally. check
 * and build both read the window's values, and both apply foreignDepartment. The running number
 * and the person count live in the ReportRun and advance separately.
 */
#include "listings/kayitlist.h"

#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <QPointer>

namespace ogris::listings {

using report::DepartmentNames, report::departmentCode, report::departmentField, report::departmentNames, report::departmentYearMessage, report::pageFoot, report::pageTop, report::setListMargins, report::termField, report::yearField, report::yearTermLines;

namespace {

const QString kBolum = QStringLiteral("SCR:BOLUM");
const QString kYil = QStringLiteral("SCR:AKTYIL");
const QString kDonem = QStringLiteral("SCR:DONEM");

// Left edges of the columns, shared by the page header and the rows so that titles stand over
// their values. Box widths are differences of neighbours: the first name gets xSoyad - xAd = 1350.
constexpr double xSn = 0, xNo = 500, xAd = 1350, xSoyad = 2700, xEnd = 4250;
constexpr double headTop = 800;

// A user of a unit lists only departments of his unit.
bool foreignDepartment(const Context &c, const QString &code)
{
    // The first two digits of the code are the unit, and BIRKODU 0 lifts the restriction. For a
    // user of unit 8, "0803" gives 8 and passes, while "1203" gives 12 and is foreign.
    return c.kul.BIRKODU > 0 && code.left(2).toInt() != c.kul.BIRKODU;
}

QString check(Context &c, const report::Values &v, QString *focus)
{
    // A message about the fields comes first; the unit is compared only once department and year
    // have passed.
    if (QString msg = departmentYearMessage(v, focus); !msg.isEmpty())
        return msg;
    if (foreignDepartment(c, departmentCode(v.value(kBolum).toString())))
        return unitWarning();
    return {};
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const QString code = departmentCode(run.values.value(kBolum).toString());
    // A refusal is not a database failure, so it goes through run.refuse and the status stays a
    // success.
    if (code.isEmpty() || foreignDepartment(c, code)) {
        run.refuse(unitWarning());
        return db::Status::success();
    }
    const int birkod = code.left(2).toInt(), bolkod = code.mid(2, 2).toInt();
    const int year = run.values.value(kYil).toInt();
    const int term = run.values.value(kDonem).toInt();
    const DepartmentNames names = departmentNames(c, code);
    const double width = out.printArea().width();
    const QDate today = c.clock.today();

    using report::Font;
    const double top = headTop + 560;
    // The callback holds c by reference and the rest by copy, so the context must outlive every
    // page the builder begins.
    out.setPageHeader([&c, width, names, year, term, top](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("Ders Alma Formu Verenler Listesi"), width, top + 420);
        const Font label = Font::arial(9, true);
        yearTermLines(b, headTop, names, year, term);
        b.hline(0, top, xEnd, 10);
        b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xEnd - xNo).center();
        b.text(xSn, top + 200, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    // The forms of the department code itself; a form whose student has no identity row
    // uses up its running number (the printed numbers show the gap).
    QString sql = QStringLiteral("SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, k.OGRADI, k.OGRSOY, k.KAYYIL FROM ogr.DAFFORM1 d "
                                 "LEFT JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD "
                                 "AND k.SIRNUM = d.SIRNUM WHERE d.BIRKOD = ? AND d.BOLKOD = ? AND d.AKTYIL = ? AND d.DONEM = ?");
    QVariantList binds{birkod, bolkod, year, term};
    // The extra condition has the last question mark in the text, so its bind must be appended
    // after the first four.
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND d.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY d.KAYYIL, d.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    db::Status st;
    while ((st = cur.next()).ok()) {
        run.step();
        // Column 6 is the join key k.KAYYIL, which is NULL only when no identity row matched.
        // Testing a name instead would also drop students whose row exists with a NULL name.
        if (cur.value(6).isNull()) {
            run.nextLine();
            continue;
        }
        run.countPerson();
        report::Band line(190);
        line.text(xSn, 10, report::picture(run.line(), u"n3")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10,
                  StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text())
            .font(value)
            .name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, rtrim(cur.value(4).toString())).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, rtrim(cur.value(5).toString())).chars(16).font(value).box(xEnd - xSoyad).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        // The rules are as tall as the band, 190, so they meet from row to row. None stands
        // between name and surname, which share one title.
        for (double x : {xSn, xNo - 50, xAd - 50, xEnd})
            line.vline(x, 0, 190, 5);
        out.print(line);
    }
    // The loop ends on any status that is not ok; running out of rows is the normal end, anything
    // else is passed on as a failure.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

report::ReportDef daflstDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("DAFLST");
    def.title = QStringLiteral("Ders Alma Formu Verenler");
    def.paper.main = report::Paper::continuousForm();
    // The window starts on the autumn term, which becomes the working term.
    def.hooks.onOpen = [](Context &c) { c.scr.DONEM = 1; };
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }), yearField(QStringLiteral("Aktif Yılı")), termField()};
    // Index 2 is the term field, so the order of the list above matters here.
    def.fields[2].label = QStringLiteral("Dönem");
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void DAFLST(Context &c)
{
    report::ReportDef def = daflstDef();
    // The unit warning closes the list.
    QPointer<QDialog> window;
    // The init capture copies the present hook before the assignment replaces it; calling
    // def.hooks.check inside would make the hook call itself. The window pointer is taken by
    // reference because it is set only after the window has been built from def.
    def.hooks.check = [&window, inner = def.hooks.check](Context &ctx, const report::Values &v, QString *focus) {
        const QString message = inner(ctx, v, focus);
        // The rejection is queued, so the window closes only after this hook has returned its
        // message.
        if (message == unitWarning() && window)
            QMetaObject::invokeMethod(window.data(), &QDialog::reject, Qt::QueuedConnection);
        return message;
    };
    report::ReportWindow w(c, def);
    window = &w;
    ui().runModal(&w);
}

} // namespace ogris::listings
