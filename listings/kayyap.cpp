/*
 * Lists the people found in a web registration table for one unit, with the department name looked
 * up from digits of each number. The window supplies the unit and the placement, and the placement
 * chooses which of two tables is read. c.scr.TIP carries that choice: it is set to "1" on opening,
 * read for the field's initial value and written back when the field is stored. Lines are printed
 * while the cursor is read, so a query that fails midway returns its status after some lines have
 * already gone out.
 */
#include "listings/kayitlist.h"

#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

namespace ogris::listings {

using report::pageTop, report::setListMargins;

namespace {

const QString kBirkod = QStringLiteral("SCR:BIRKOD");
const QString kTip = QStringLiteral("SCR:TIP");

// Left edges of the columns; xEnd closes the table, and the gaps between edges give the box
// widths.
constexpr double xSn = 0, xNo = 500, xAd = 1350, xSoyad = 2700, xBolum = 4250, xEnd = 7600;
constexpr double headTop = 800;

// A unit code typed or picked: its number, -1 when it is not two digits at most.
int unitCode(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t.size() > 2)
        return -1;
    // toInt alone would accept a sign, so "+5" would pass as 5. With this loop only plain digits
    // remain: "7" and "07" both give 7.
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
    return t.toInt();
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const int unit = unitCode(run.values.value(kBirkod));
    // The unit list holds the user's unit only: a code typed for another unit lists nothing.
    if (unit < 0 || !report::mayPrintOwnUnit(c, unit)) {
        run.refuse(unitWarning());
        return db::Status::success();
    }
    // Only the value 1 selects the first placement; anything else reads the second table.
    const bool first = run.values.value(kTip).toInt() == 1;
    const QString unitName = rtrim(biradibul(c, unit));
    const double width = out.printArea().width();

    using report::Font;
    const double top = headTop + 250;
    // unitName is looked up once and copied in, while c is a reference that must outlive the
    // builder's use of this header.
    out.setPageHeader([&c, width, unitName, top](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("KAYIT YAPTIRANLAR"), width, top + 420);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, headTop, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(1500, headTop, unitName).chars(40).font(value).box(5000).name(QStringLiteral("RPT:BIRADI"));
        b.hline(0, top, xEnd, 10);
        b.text(xSn, top + 120, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 120, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 120, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xBolum, top + 120, QStringLiteral("Bölüm Adı")).font(label);
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });

    // The web table of the placement, by the number text; the department is the one the
    // number's digits name.
    const QString table = first ? QStringLiteral("ogr.WEBKIM") : QStringLiteral("ogr.WEBKIM1");
    // A table name cannot be a bind value, so it is inserted from the two fixed names above; the
    // unit itself is bound.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT OGRNUM, OGRADI, OGRSOY FROM %1 WHERE BIRKOD = ? ORDER BY OGRNUM, SIRNUM").arg(table),
                                 {unit});
    // Goes out before the loop, so a unit without rows still prints something.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    db::Status st;
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        const QString ogrnum = rtrim(cur.value(0).toString());
        report::Band line(190);
        line.text(xSn, 10, report::picture(run.line(), u"n3")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, ogrnum.left(11)).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, rtrim(cur.value(1).toString())).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, rtrim(cur.value(2).toString())).chars(16).font(value).box(xBolum - xSoyad - 50).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        // Positions 4-5 of the number are taken as the unit and 6-7 as the department:
        // "20240512007" gives "05" and "12". The unit therefore comes from the number here, not
        // from the chosen code, and a shorter number yields shorter or empty parts.
        line.text(xBolum, 10, rtrim(boladibul(c, ogrnum.mid(4, 2), ogrnum.mid(6, 2))).left(40)).font(value).box(xEnd - xBolum).chars(40).shrinkTo(7)
            .name(QStringLiteral("RPT:BOLADI"));
        for (double x : {xSn, xNo - 50, xAd - 50, xBolum - 50, xEnd})
            line.vline(x, 0, 190, 5);
        line.hline(0, 190, xEnd, 5);
        out.print(line);
    }
    // NoMoreRows is the regular end of the loop; any other status is a failure handed to the
    // caller.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Shared by the field's own message and the refusal in build, so both give the same wording.
QString unitWarning() { return QStringLiteral("**** LÜTFEN BİRİM KODUNA DİKKAT EDİNİZ..."); }

report::ReportDef kayyapDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KAYYAP");
    def.title = QStringLiteral("KAYIT YAPTIRANLAR");
    def.paper.choice = true;
    // The window starts on the first placement, which becomes the working choice.
    def.hooks.onOpen = [](Context &c) { c.scr.TIP = QStringLiteral("1"); };
    // The option field works with the numbers 1 and 2 while c.scr.TIP holds text, so it converts
    // both ways; any text other than "2" starts on 1.
    def.fields = {
        Field::combination(kBirkod, QStringLiteral("Birim Kodu"), 2, unitWarning())
            .filling([](Context &c) {
                // Has to run before the loop, which only copies BIRIMQUE. Each item pairs the
                // unit's name with its code as two digits, 5 becoming "05", a form that unitCode
                // accepts.
                birimquedoldur(c);
                report::Choices items;
                for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
                    items.append({e.BIRADI, QStringLiteral("%1").arg(e.BIRKODU, 2, 10, QLatin1Char('0'))});
                return items;
            })
            .require(),
        Field::option(kTip, QStringLiteral("Kayıtlar"),
                      {{QStringLiteral("1.Yerleştirme"), 1}, {QStringLiteral("2.Yerleştirme (Ek Kontenjan)"), 2}})
            .initially([](Context &c) { return QVariant(c.scr.TIP == u"2" ? 2 : 1); })
            .storing([](Context &c, const QVariant &v) { c.scr.TIP = QString::number(v.toInt()); }),
    };
    def.hooks.build = build;
    return def;
}

void KAYYAP(Context &c) { report::runReportWindow(c, kayyapDef()); }

} // namespace ogris::listings
