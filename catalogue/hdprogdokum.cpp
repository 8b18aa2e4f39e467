// The weekly timetable printout HDPROGDOKUM: the grid of a department or of an instructor.

#include "catalogue/courserel.h"
#include "catalogue/hdprog.h"

#include "lookups.h"
#include "picklists.h"
#include "report/images.h"
#include "report/listcommon.h"

namespace ogris::catalogue {

namespace {

// The main-campus daytime units, whose grids carry the hours' clock times.
bool daytimeUnit(int unit)
{
    static const QList<int> daytime = {1, 2, 3, 4, 6, 9, 10, 11, 13, 15, 19, 20, 21};
    return daytime.contains(unit);
}

} // namespace

QStringList hourLabels(int unit, const QString &osymKodu)
{
    QStringList out;
    const bool shown = !osymKodu.startsWith(QLatin1Char('2')) && daytimeUnit(unit);
    for (int k = 1; k <= 18; ++k)
        out << (shown && k <= 10 ? QStringLiteral("%1:30").arg(k + 7, 2, 10, QLatin1Char('0')) : QString());
    return out;
}

TimetableGrid timetableGrid(Context &c, const TimetableSelection &s, db::Status *status)
{
    TimetableGrid g;
    g.cells = QVector<QStringList>(18, QStringList(7));
    const bool byInstructor = !rtrim(s.SICILNO).isEmpty();
    // The header of the department the chosen one counts as (its equivalence code): the
    // code with the unit's and the department's names and placement code, in one read
    // (codes compared as digit texts, so that a blank code finds nothing on every engine).
    // An instructor's grid shows no names: it reads the placement code alone, and only for
    // a unit whose hours carry clock times (for any other the labels are blank whatever
    // the code says).
    const QString same = QStringLiteral("LTRIM(CAST(%1 AS VARCHAR(7)), '0') = LTRIM(SUBSTR(B.ESDBLKD, %2, 2), '0')");
    const QString head = same.arg(QStringLiteral("H.BIRKOD")).arg(1) + QStringLiteral(" AND ") + same.arg(QStringLiteral("H.BOLKOD")).arg(3);
    const int unit = int(codeNumber(QStringView(s.BOLUM).left(2)));
    const QVariantList deptBinds{codeNumber(QStringView(s.BOLUM).left(2)), codeNumber(QStringView(s.BOLUM).mid(2, 2))};
    QString osym;
    if (!byInstructor) {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT B.ESDBLKD, F.BIRADI, H.BOLADI, H.OSYMKODU FROM ogr.BOLUM1 B "
                                                    "LEFT JOIN ogr.FAKULTE1 F ON %1 LEFT JOIN ogr.BOLUM1 H ON %2 "
                                                    "WHERE B.BIRKOD = ? AND B.BOLKOD = ?")
                                         .arg(same.arg(QStringLiteral("F.BIRKODU")).arg(1), head),
                                     deptBinds);
        const bool found = cur.next().ok();
        const QString esd = found ? rtrim(cur.value(0).toString()) : QString();
        const bool known = esd.size() >= 4;
        g.unitName = known && !cur.value(1).isNull() ? rtrim(cur.value(1).toString()).left(40) : QStringLiteral("????");
        g.deptName = known && !cur.value(2).isNull() ? rtrim(cur.value(2).toString()).left(40) : QStringLiteral("????");
        osym = known ? rtrim(cur.value(3).toString()) : QString();
    } else if (daytimeUnit(unit)) {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT B.ESDBLKD, H.OSYMKODU FROM ogr.BOLUM1 B LEFT JOIN ogr.BOLUM1 H ON %1 "
                                                    "WHERE B.BIRKOD = ? AND B.BOLKOD = ?")
                                         .arg(head),
                                     deptBinds);
        const bool found = cur.next().ok();
        const QString esd = found ? rtrim(cur.value(0).toString()) : QString();
        osym = esd.size() >= 4 ? rtrim(cur.value(1).toString()) : QString();
    }
    g.labels = hourLabels(unit, osym);
    // Only the columns the grid shows; the hours are read as the driver gives them. A
    // course of unit 01 is named from the medical courses, any other from the term offer:
    // a department's rows are all of its own unit, so its grid joins the one table that
    // names them; an instructor's grid joins both, and the department table for the name
    // printed under each entry.
    const bool medicalNames = byInstructor || unit == 1, offerNames = byInstructor || unit != 1;
    QStringList hourTerms;
    for (int k = 1; k <= 18; ++k)
        hourTerms << QStringLiteral("T.") + hourColumn(k);
    QString sql = QStringLiteral("SELECT T.DBIRKOD, T.GUN, ") + hourTerms.join(QStringLiteral(", "))
        + (medicalNames ? QStringLiteral(", TD.DERSAD") : QStringLiteral(", NULL"))
        + (offerNames ? QStringLiteral(", D.DERSAD, D.SOMESTR") : QStringLiteral(", NULL, NULL"))
        + QStringLiteral(", O.AD, O.SOYAD") + (byInstructor ? QStringLiteral(", B.BOLADI") : QString()) + QStringLiteral(" FROM ogr.HDPROG1 T ");
    // The timetable's codes are decimals, the course and department keys integers:
    // compared as integers, so the keys' indexes answer the joins.
    const QString codes = QStringLiteral("DBIRKOD = CAST(T.DBIRKOD AS INTEGER) AND %1.DBOLKOD = CAST(T.DBOLKOD AS INTEGER) AND %1.DKOD = CAST(T.DKOD AS INTEGER) ");
    if (medicalNames)
        sql += QStringLiteral("LEFT JOIN ogr.TIPDERS1 TD ON TD.") + codes.arg(QStringLiteral("TD")) + QStringLiteral("AND TD.AKTYIL = T.AKTYIL AND TD.DONEM = T.DONEM ");
    if (offerNames)
        sql += QStringLiteral("LEFT JOIN ogr.DONDERSLER1 D ON D.") + codes.arg(QStringLiteral("D")) + QStringLiteral("AND D.AKTYIL = T.AKTYIL AND D.DONEM = T.DONEM ");
    sql += QStringLiteral("LEFT JOIN ogr.OGRETIM1 O ON O.SICILNO = T.SICILNO ");
    if (byInstructor)
        sql += QStringLiteral("LEFT JOIN ogr.BOLUM1 B ON B.BIRKOD = CAST(T.DBIRKOD AS INTEGER) AND B.BOLKOD = CAST(T.DBOLKOD AS INTEGER) ");
    sql += QStringLiteral("WHERE T.AKTYIL = ? AND T.DONEM = ? ");
    QVariantList binds{s.AKTYIL, s.DONEM};
    if (byInstructor) {
        sql += QStringLiteral("AND T.SICILNO = ? ");
        binds << rtrim(s.SICILNO);
    } else {
        sql += QStringLiteral("AND T.DBIRKOD = ? AND T.DBOLKOD = ? ");
        binds << deptBinds;
    }
    sql += QStringLiteral("ORDER BY T.DBIRKOD, T.DBOLKOD, T.DKOD, T.SICILNO");
    db::Cursor cur = c.db->query(sql, binds);
    // Values by position: a lookup by name asks the PostgreSQL driver for the result's
    // description, and the first time for the name of every table it comes from.
    const int tipad = 2 + 18;
    db::Status st;
    while ((st = cur.next()).ok()) {
        QString name;
        if (wholeNumber(cur.value(0)) == 1) {
            const QVariant v = cur.value(tipad);
            if (v.isNull())
                continue;
            name = v.toString();
        } else {
            const QVariant v = cur.value(tipad + 1);
            // The semester compared by value ("01" and "1" alike).
            if (v.isNull() || rtrim(cur.value(tipad + 2).toString()).toInt() != s.SOMESTR)
                continue;
            name = v.toString();
        }
        const int day = cur.value(1).toString().trimmed().toInt();
        if (day < 1 || day > 7)
            continue;
        const QVariant ad = cur.value(tipad + 3);
        const QString instructor = ad.isNull() ? QString()
                                               : (rtrim(ad.toString()).left(1) + QLatin1Char('.') + rtrim(cur.value(tipad + 4).toString())).left(20);
        QString entry = rtrim(name.left(20)) + QLatin1Char('(') + rtrim(instructor) + QStringLiteral(")\r\n");
        if (byInstructor)
            entry += rtrim(cur.value(tipad + 5).toString().left(20));
        for (int k = 1; k <= 18; ++k) {
            if (!isLessonHour(cur.value(1 + k)))
                continue;
            QString &cell = g.cells[k - 1][day - 1];
            cell = (rtrim(cell) + entry).left(200);
        }
    }
    if (status)
        *status = st.code == db::NoMoreRows ? db::Status::success() : st;
    return g;
}

namespace {

const QStringList dayHeads = {QStringLiteral("PAZARTESİ"), QStringLiteral("SALI"), QStringLiteral("ÇARŞAMBA"), QStringLiteral("PERŞEMBE"),
                              QStringLiteral("CUMA"), QStringLiteral("CUMARTESİ"), QStringLiteral("PAZAR")};
const QString footNote = QStringLiteral("NOT: II. Öğretim veren birimler ile Yerleşke dışı birimler ders saatlerini kendileri belirleyeceklerdir.");

db::Status buildGrid(report::ReportRun &run)
{
    using report::Font;
    Context &c = run.ctx;
    TimetableSelection s;
    s.BOLUM = run.values.value(QStringLiteral("SCR:BOLUM")).toString();
    s.SOMESTR = run.values.value(QStringLiteral("SCR:SOMESTR")).toInt();
    s.AKTYIL = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    s.DONEM = run.values.value(QStringLiteral("SCR:DONEM")).toInt();
    s.SICILNO = run.values.value(QStringLiteral("SCR:SICILNO")).toString();
    db::Status st;
    const TimetableGrid g = timetableGrid(c, s, &st);
    if (!st.ok())
        return st;
    report::Builder &out = run.out;
    out.setMargins(400, 400, 400, 400);
    const double width = out.printArea().width();
    const double labelWidth = 800, dayWidth = (width - labelWidth) / 7;
    const Settings &settings = c.settings;
    const QString years = QStringLiteral("%1 - %2 %3").arg(s.AKTYIL).arg(s.AKTYIL + 1).arg(s.DONEM == 1 ? QStringLiteral("GUZ") : QStringLiteral("BAHAR"));
    const QString semester = QStringLiteral("%1.YARIYIL").arg(s.SOMESTR);
    out.setPageHeader([=, &settings](int) {
        report::Band b(1700);
        b.image(0, 0, 700, 700, report::emblem(settings));
        b.text(0, 0, QStringLiteral("T.C.")).font(Font::times(11, true)).box(width).center();
        b.text(0, 200, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(width).center();
        b.text(0, 440, QStringLiteral("HAFTALIK DERS PROGRAMI")).font(Font::times(12, true)).box(width).center();
        b.text(900, 760, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(9, true));
        b.text(2600, 760, g.unitName).font(Font::arial(9)).box(width - 2600).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(900, 940, QStringLiteral("Bölüm/Program")).font(Font::arial(9, true));
        b.text(2600, 940, g.deptName).font(Font::arial(9)).box(width - 2600).chars(40).name(QStringLiteral("RPT:BOLADI"));
        b.text(900, 1120, QStringLiteral("Öğretim Yılı ve Dönemi")).font(Font::arial(9, true));
        b.text(2600, 1120, years).font(Font::arial(9)).name(QStringLiteral("RPT:AKTYIL"));
        b.text(5000, 1120, semester).font(Font::arial(9, true)).name(QStringLiteral("SCR:SOMESTR"));
        b.hline(0, 1340, width, 10);
        b.text(0, 1400, QStringLiteral("Ders Saatleri")).font(Font::arial(8, true)).box(labelWidth);
        for (int d = 0; d < 7; ++d)
            b.text(labelWidth + d * dayWidth, 1400, dayHeads[d]).font(Font::arial(8, true)).box(dayWidth).center();
        b.hline(0, 1640, width, 10);
        return b;
    });
    const QString today = c.clock.today().toString(QStringLiteral("dd/MM/yyyy"));
    out.setPageFooter([=](int page) {
        report::Band f(450);
        f.text(0, 0, QStringLiteral("Sayfa")).font(Font::arial(8));
        f.text(500, 0, QString::number(page)).font(Font::arial(8));
        f.text(width - 2000, 0, QStringLiteral("Tarih")).font(Font::arial(8));
        f.text(width - 1400, 0, today).font(Font::arial(8)).name(QStringLiteral("RPT:KAYTAR"));
        f.text(0, 220, footNote).font(Font::arial(7)).box(width).name(QStringLiteral("NOT"));
        return f;
    });
    const Font cellFont = Font::arial(7);
    for (int k = 0; k < 18; ++k) {
        run.step();
        double height = 220;
        QStringList shown;
        for (int d = 0; d < 7; ++d) {
            shown << QString(g.cells[k][d]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
            height = std::max(height, report::Builder::textHeight(cellFont, shown[d], dayWidth - 40) + 60);
        }
        report::Band line(height + 20);
        line.text(0, 30, g.labels[k]).font(Font::arial(8)).box(labelWidth).name(QStringLiteral("RPT:DS"));
        for (int d = 0; d < 7; ++d)
            // A cell holds 200 characters on as many lines as the row's height gives them; a
            // word longer than the cell's width (a course name joined to its teacher) prints
            // smaller rather than broken.
            line.text(labelWidth + d * dayWidth + 20, 30, shown[d]).font(cellFont).box(dayWidth - 40).wrap().shrinkTo(5).chars(200)
                .name(QStringLiteral("RPT:GUN%1").arg(d + 1));
        line.hline(0, height + 10, width, 6);
        out.print(line);
    }
    out.endPage();
    return db::Status::success();
}

} // namespace

report::ReportDef hdprogDokumDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("HDPROGDOKUM");
    def.title = QStringLiteral("HAFTALIK DERS PROGRAMI");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.window.counter = false;
    def.fields = {
        report::Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu"))
            .filling([](Context &c) {
                bolsecqByEquivalenceUnit(c);
                report::Choices out;
                for (const QString &t : bolsecqTexts(c))
                    out << qMakePair(t, QVariant(t));
                return out;
            })
            .initially([](Context &c) { return QVariant(c.scr.BOLUM); })
            .storing([](Context &c, const QVariant &v) {
                if (!v.toString().isEmpty())
                    c.scr.BOLUM = v.toString();
            }),
        report::Field::number(QStringLiteral("SCR:SOMESTR"), QStringLiteral("Yarıyıl"), 2).initially([](Context &) { return QVariant(1); }),
        report::yearField(QStringLiteral("Aktif Yıl")).require(false),
        report::Field::option(QStringLiteral("SCR:DONEM"), QStringLiteral("Dönem"),
                              {{QStringLiteral("1: Güz"), 1}, {QStringLiteral("2: Bahar"), 2}})
            .initially([](Context &c) { return QVariant(c.scr.DONEM); })
            .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); }),
        report::Field::text(QStringLiteral("SCR:SICILNO"), QStringLiteral("Sicil No"), 10),
    };
    def.hooks.build = buildGrid;
    return def;
}

} // namespace ogris::catalogue
