/*
 * Sums the weekly teaching hours of a unit's instructors for one year and term, and prints them as
 * a list with one line per instructor. The report window takes its fields and hooks from
 * dersyuk1Def: check looks at the entered values, and build calls teachingLoads and lays out the
 * result. teachingLoads collects undergraduate and then graduate assignments in one map keyed by
 * registry number, with loadCategory choosing the hour column for each row. Salary hours are
 * joined last and decide who stays on the list.
 */
#include "listings/dersyuk.h"

#include "report/documents.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <QHash>
#include <QMap>

namespace ogris::listings {

using report::emptyFieldsMessage, report::loadTermField, report::pageTop, report::setListMargins, report::yearField;

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// The unit's instructors: users of status "44" (the status is text) of the unit. Only the
// registry number of a user row is ever read.
const QString instructorsOfUnit = QStringLiteral("SELECT u.SICILNO FROM ogr.KULLANICI12 u WHERE u.BIRKODU = ? AND u.STATU = ?");
// Bound as a string because STATU is a text column. Each query that embeds instructorsOfUnit must
// bind the unit and then this value, in that order.
const QString instructorStatus = QStringLiteral("44");

// Category 0 matches no branch, so such hours are dropped from the three columns. The instructor's
// entry already exists by then, because take creates it before calling this.
void addHours(TeachingLoad *l, int category, const Decimal &hours)
{
    if (category == 1)
        l->OEO = l->OEO + hours;
    else if (category == 2)
        l->IEO = l->IEO + hours;
    else if (category == 3)
        l->YEO = l->YEO + hours;
}

} // namespace

// Maps the first character of a department's OSYMKODU to an hour column: 1 gives OEO (normal
// teaching), 2 gives IEO (second teaching), 3 or 4 gives YEO (graduate). A code starting "203"
// therefore counts as 2, while an empty code or another first character gives 0.
int loadCategory(const QString &osymkodu)
{
    // at(0) must not be called on an empty string; the null QChar used instead equals none of the
    // digits below.
    const QChar first = osymkodu.isEmpty() ? QChar() : osymkodu.at(0);
    if (first == u'1')
        return 1;
    if (first == u'2')
        return 2;
    if (first == u'3' || first == u'4')
        return 3;
    return 0;
}

// Fills *out after four reads, whatever the number of instructors. Any failed read returns its
// status at once, and since rows are appended only in the final loop, *out is then empty rather
// than half filled.
db::Status teachingLoads(Context &c, int unit, int year, int term, std::vector<TeachingLoad> *out)
{
    out->clear();
    // Shared by both assignment queries, so their placeholders must stay in this order: year,
    // term, unit, status.
    const QVariantList binds{year, term, unit, instructorStatus};
    // The queue: one entry per registry number, made by the first assignment that passes
    // the term-course and department lookups; its names are that row's.
    QMap<QString, TeachingLoad> queue;
    auto take = [&](const QString &sicil, const QString &ad, const QString &soyad, const QString &unvan, const Decimal &hours,
                    const QString &osymkodu) {
        // Undergraduate and graduate rows with the same registry number meet in one entry. The
        // names are taken on insertion and not touched again, so the ORDER BY of the queries
        // settles which row supplies them.
        auto it = queue.find(sicil);
        if (it == queue.end()) {
            TeachingLoad l;
            l.SICILNO = sicil;
            l.AD = ad.left(14);
            l.SOYAD = soyad.left(14);
            l.UNVAN = unvan.left(15);
            it = queue.insert(sicil, l);
        }
        addHours(&*it, loadCategory(osymkodu), hours);
    };
    // Both joins are inner, so an assignment without its term course or its department yields no
    // row. Hours are added per assignment row: a course of 3 + 2 hours assigned to the same
    // instructor in two sections comes back twice and adds 10.
    db::Status st = readAll(
        c, QStringLiteral("ogr.DERSOGRETIM1"),
        QStringLiteral("SELECT a.SICILNO, a.AD, a.SOYAD, a.UNVAN, o.DERSTEO, o.DERSUYG, b.OSYMKODU FROM ogr.DERSOGRETIM1 a "
                       "JOIN ogr.DONDERSLER1 o ON o.AKTYIL = a.AKTYIL AND o.DONEM = a.DONEM AND o.DBIRKOD = a.DBIRKOD "
                       "AND o.DBOLKOD = a.DBOLKOD AND o.DKOD = a.DKOD "
                       "JOIN ogr.BOLUM1 b ON b.BIRKOD = a.DBIRKOD AND b.BOLKOD = a.DBOLKOD "
                       "WHERE a.AKTYIL = ? AND a.DONEM = ? AND a.SICILNO IN (")
            + instructorsOfUnit + QStringLiteral(") ORDER BY a.SICILNO, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.SUBE"),
        binds, [&](const db::Cursor &cur) {
            // Theory and practice hours are summed here; laboratory hours are not read.
            take(textOf(cur.value(0)), textOf(cur.value(1)), textOf(cur.value(2)), textOf(cur.value(3)),
                 decimalOf(cur.value(4), 2) + decimalOf(cur.value(5), 2), textOf(cur.value(6)));
        });
    if (!st.ok())
        return st;

    // Graduate-school assignments add to the same lines. Their term courses are read once
    // (the first row of a key counts, as a read by key gives it).
    QHash<QString, Decimal> graduateHours;
    st = readAll(c, QStringLiteral("ogr.EDONDERSLER1"),
                                  QStringLiteral("SELECT DBIRKOD, DBOLKOD, DALTKOD, DKOD, DERSTEO, DERSUYG FROM ogr.EDONDERSLER1 "
                                                 "WHERE AKTYIL = ? AND DONEM = ?"),
                                  {year, term}, [&](const db::Cursor &cur) {
                                      // The separators keep keys apart that would otherwise run
                                      // together, such as 1/12 and 11/2. The assignment reader
                                      // below must build its key in the same format and column
                                      // order.
                                      const QString key = QStringLiteral("%1/%2/%3/%4").arg(intOf(cur.value(0))).arg(intOf(cur.value(1)))
                                                              .arg(intOf(cur.value(2))).arg(intOf(cur.value(3)));
                                      // Without this test a later row would replace the first,
                                      // because QHash::insert overwrites.
                                      if (!graduateHours.contains(key))
                                          graduateHours.insert(key, decimalOf(cur.value(4), 2) + decimalOf(cur.value(5), 2));
                                  });
    if (!st.ok())
        return st;
    // Runs after graduateHours is filled, since each assignment finds its hours there instead of
    // through a join.
    st = readAll(
        c, QStringLiteral("ogr.EDERSOGRETIM1"),
        QStringLiteral("SELECT a.SICILNO, a.AD, a.SOYAD, a.UNVAN, a.DBIRKOD, a.DBOLKOD, a.DALTKOD, a.DKOD, b.OSYMKODU FROM ogr.EDERSOGRETIM1 a "
                       "JOIN ogr.BOLUM1 b ON b.BIRKOD = a.DBIRKOD AND b.BOLKOD = a.DBOLKOD "
                       "WHERE a.AKTYIL = ? AND a.DONEM = ? AND a.SICILNO IN (")
            + instructorsOfUnit + QStringLiteral(") ORDER BY a.SICILNO, a.DBIRKOD, a.DBOLKOD, a.DALTKOD, a.DKOD"),
        binds, [&](const db::Cursor &cur) {
            const QString key = QStringLiteral("%1/%2/%3/%4").arg(intOf(cur.value(4))).arg(intOf(cur.value(5))).arg(intOf(cur.value(6)))
                                    .arg(intOf(cur.value(7)));
            const auto it = graduateHours.constFind(key);
            // Leaving before take means that an assignment without a term course neither adds
            // hours nor creates a line for the instructor.
            if (it == graduateHours.constEnd())
                return;
            take(textOf(cur.value(0)), textOf(cur.value(1)), textOf(cur.value(2)), textOf(cur.value(3)), *it, textOf(cur.value(8)));
        });
    if (!st.ok())
        return st;

    // The salary hours; an instructor without a load record is not printed.
    QHash<QString, Decimal> salary;
    // Has its own two binds, because neither year nor term takes part in this query.
    st = readAll(c, QStringLiteral("ogr.OGRETIM1"),
                                  QStringLiteral("SELECT SICILNO, MKGDS FROM ogr.OGRETIM1 WHERE SICILNO IN (") + instructorsOfUnit
                                      + QStringLiteral(")"),
                                  {unit, instructorStatus}, [&](const db::Cursor &cur) {
                                      bool ok = false;
                                      const Decimal d = Decimal::fromString(textOf(cur.value(1)).trimmed(), &ok);
                                      // Text that is not a number becomes zero but is still
                                      // stored. Presence in this map is what keeps an instructor
                                      // on the list, so a load record with an unreadable value
                                      // must not look like a missing one.
                                      salary.insert(textOf(cur.value(0)), ok ? d : Decimal());
                                  });
    if (!st.ok())
        return st;
    // QMap iterates in key order, so the lines come out by registry number compared as text: "10"
    // stands before "9".
    for (TeachingLoad &l : queue) {
        const auto it = salary.constFind(l.SICILNO);
        if (it == salary.constEnd())
            continue;
        l.MKGDS = *it;
        out->push_back(l);
    }
    return {};
}

namespace {

using report::Band;
using report::Font;

// Returns the message for a missing value, or an empty string when year, term and unit are all
// filled. Focus is set to the year first, so it goes there for a missing term as well; only a
// missing unit moves it.
QString check(Context &, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:AKTYIL");
    if (v.value(QStringLiteral("SCR:AKTYIL")).toInt() == 0 || v.value(QStringLiteral("SCR:YARIYIL")).toInt() == 0)
        return emptyFieldsMessage();
    // The blank first entry of the unit list carries a null value, which is caught here.
    if (v.value(QStringLiteral("SCR:BIRIM")).isNull() || v.value(QStringLiteral("SCR:BIRIM")).toString().trimmed().isEmpty()) {
        *focus = QStringLiteral("SCR:BIRIM");
        return emptyFieldsMessage();
    }
    return {};
}

// Reads all loads before printing anything, so a failed query ends the run without a partial list.
// The values are converted without further tests, relying on check for a filled year, term and
// unit.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const int unit = run.values.value(QStringLiteral("SCR:BIRIM")).toInt();
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = run.values.value(QStringLiteral("SCR:YARIYIL")).toInt();
    std::vector<TeachingLoad> loads;
    if (const db::Status st = teachingLoads(c, unit, year, term, &loads); !st.ok())
        return st;
    // Read after setListMargins; the rules and the last column stretch to this width, so they
    // follow the chosen paper.
    const double width = out.printArea().width();
    const QString biradi = rtrim(biradibul(c, unit));
    const Settings settings = c.settings;
    // Columns for the narrower A4 sheet; the continuous form has room to spare.
    constexpr double xSic = 0, xAd = 800, xSoy = 1840, xUnv = 3200, xMk = 4240, xOeo = 4840, xIeo = 5440, xYeo = 6040, xTop = 6640;
    const double xEnd = width;
    // Captures by value, so the callback does not depend on build's locals still being alive when
    // a page header is drawn. The column positions need no capture because they are constexpr.
    out.setPageHeader([settings, width, biradi, year, term, xEnd](int) {
        Band b = pageTop(settings, QStringLiteral("ÖĞRETİM ELEMANLARININ HAFTALIK DERS YÜKÜ ÇİZELGESİ"), width, 2000);
        const Font label = Font::arial(9, true), value = Font::arial(9), small = Font::arial(7, true);
        b.text(0, 800, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(2000, 800, biradi).chars(40).font(value).box(5000).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, 980, QStringLiteral("Öğretim Yılı ve Dönemi")).font(label);
        b.text(2000, 980, report::picture(year, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL"));
        b.text(2450, 980, QStringLiteral("-")).font(value);
        // A teaching year spans two calendar years: 2023 prints as 2023 - 2024.
        b.text(2550, 980, report::picture(year + 1, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL1"));
        b.text(3100, 980, report::termWord(term)).font(value).name(QStringLiteral("RPT:DONEM"));
        const double top = 1250;
        b.hline(0, top, xEnd, 10);
        b.text(xSic, top + 150, QStringLiteral("Sicil No")).font(small);
        b.text(xAd, top + 150, QStringLiteral("Adı ve Soyadı")).font(small);
        b.text(xUnv, top + 150, QStringLiteral("Ünvanı")).font(small);
        // The two boxes end at top + 370 and top + 650, above the closing rule at top + 680. With
        // top at 1250 that rule lies at 1930, within the 2000 given to pageTop, so moving any of
        // these means checking the others.
        auto head = [&](double x, double w, const QString &a, const QString &c2) {
            // Up to three lines above, two below, in the narrow hour columns.
            b.text(x, top + 30, a).font(small).box(w, 340).wrap().center();
            b.text(x, top + 420, c2).font(small).box(w, 230).wrap().center();
        };
        head(xMk, xOeo - xMk, QStringLiteral("Maaş Karşılığ"), QStringLiteral("Girdiği Ders Saati"));
        head(xOeo, xIeo - xOeo, QStringLiteral("Normal Öğretimde Ücretli"), QStringLiteral("Girdiği Ders Saati"));
        head(xIeo, xYeo - xIeo, QStringLiteral("II. Öğretimde Ücretli"), QStringLiteral("Girdiği Ders Saati"));
        head(xYeo, xTop - xYeo, QStringLiteral("Lisans Üstünde Ücretli"), QStringLiteral("Girdiği Ders Saati"));
        b.text(xTop, top + 30, QStringLiteral("Toplam Girdiği Ders Saati")).font(small).box(xEnd - xTop, 500).wrap().center();
        b.hline(0, top + 680, xEnd, 10);
        return b;
    });
    out.setPageFooter([width](int page) {
        Band f(260);
        f.hline(0, 10, width, 8);
        f.text(0, 60, QStringLiteral("Sayfa")).font(Font::arial(8));
        f.text(500, 60, report::picture(page, u"n3")).font(Font::arial(8));
        return f;
    });
    // Printed ahead of the loop, so the report has a band in its body even when no instructor
    // qualifies.
    out.print(Band(1));
    const Font value = Font::arial(8);
    for (const TeachingLoad &l : loads) {
        run.step();
        run.countPerson();
        // Box widths come from the distance to the next column, less a gap of 40 for text and 100
        // for right-aligned numbers. The salary column, for example, is 4840 - 4240 - 100 = 500
        // wide. Moving a column constant therefore resizes its neighbour too.
        Band line(200);
        line.text(xSic, 20, l.SICILNO).chars(9).font(value).box(xAd - xSic - 40).shrinkTo(7).name(QStringLiteral("RPT:SICILNO"));
        line.text(xAd, 20, l.AD).chars(12).font(value).box(xSoy - xAd - 40).shrinkTo(7).name(QStringLiteral("RPT:AD"));
        line.text(xSoy, 20, l.SOYAD).chars(16).font(value).box(xUnv - xSoy - 40).shrinkTo(7).name(QStringLiteral("RPT:SOYAD"));
        line.text(xUnv, 20, l.UNVAN).chars(12).font(value).box(xMk - xUnv - 40).shrinkTo(7).name(QStringLiteral("RPT:UNVAN"));
        line.text(xMk, 20, report::picture(l.MKGDS, u"n5b")).font(value).box(xOeo - xMk - 100).right().name(QStringLiteral("RPT:MKGDS"));
        line.text(xOeo, 20, report::picture(l.OEO, u"n5")).font(value).box(xIeo - xOeo - 100).right().name(QStringLiteral("RPT:OEO"));
        line.text(xIeo, 20, report::picture(l.IEO, u"n5")).font(value).box(xYeo - xIeo - 100).right().name(QStringLiteral("RPT:IEO"));
        line.text(xYeo, 20, report::picture(l.YEO, u"n5")).font(value).box(xTop - xYeo - 100).right().name(QStringLiteral("RPT:YEO"));
        line.text(xTop, 20, report::picture(l.total(), u"n8")).font(value).box(xEnd - xTop - 100).right().name(QStringLiteral("RPT:TOPLAM"));
        // Lies on the bottom edge of the 200-high band, separating this instructor from the next.
        line.hline(0, 200, xEnd, 4);
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

// Ties the input fields to the hooks through their SCR: names. check and build look the values up
// by the same strings, so renaming a field means changing it in all three places.
report::ReportDef dersyuk1Def()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DERSYUK1");
    def.title = QStringLiteral("HAFTALIK DERS YÜKÜ");
    def.paper.choice = true;
    def.fields = {Field::choice(QStringLiteral("SCR:BIRIM"), QStringLiteral("Birim Kodu"))
                      .filling([](Context &c) {
                          // Must come first: the loop below reads the BIRIMQUE list that this call
                          // fills.
                          birimquedoldur(c);
                          report::Choices units{{QString(), QVariant()}};
                          // The label pads the code to two digits, so unit 5 shows as "05" before
                          // its name, while the stored value remains the plain number that build
                          // converts.
                          for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
                              units.append({QStringLiteral("%1 %2").arg(e.BIRKODU, 2, 10, QLatin1Char('0')).arg(e.BIRADI.left(40)), e.BIRKODU});
                          return units;
                      }),
                  yearField(QStringLiteral("Aktif Yıl")), loadTermField()};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void DERSYUK1(Context &c) { report::runReportWindow(c, dersyuk1Def()); }

} // namespace ogris::listings
