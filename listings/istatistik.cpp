/*
 * Builds three statistics of one unit's students (by sex, by foreign nationality and by age) and
 * prints each from its own window. The windows share their fields and one check, and the chosen
 * population and year reach the builders through the run's values. populationRows turns a
 * population into the FROM and WHERE text with its binds, and the queries here all rest on it, so
 * a rule about who is counted is changed in one place. The builders take rows sorted by department
 * and print a heading whenever the department code changes.
 */
#include "listings/istatistik.h"

#include "report/listcommon.h"
#include "students/kimlik.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace ogris::listings {

using report::emptyFieldsMessage, report::isYear, report::nationalityWord, report::pageFoot, report::pageTop, report::setListMargins, report::unitField, report::yearField, report::yearMessage;

// The same text is the choice in the window and the population line of the page heading, so a
// change here shows in both. A value outside the enumeration gives an empty text.
QString populationName(Population p)
{
    switch (p) {
    case Population::New: return QStringLiteral("Yeni Kayıt");
    case Population::Current: return QStringLiteral("Okumakta Olan");
    case Population::Graduates: return QStringLiteral("Mezun Olan");
    case Population::Arrivals: return QStringLiteral("Gelenler");
    case Population::Leavers: return QStringLiteral("Gidenler");
    }
    return {};
}

// Runs from 1 November of the year before to 31 October of the year itself: 2024 gives 2023-11-01
// to 2024-10-31. Movements and graduations are picked by it, while new students go by their entry
// year alone.
CountingYear countingYear(int year) { return {QDate(year - 1, 11, 1), QDate(year, 10, 31)}; }

namespace {

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// The student's status counts as not left when it is none of M, A, S (a blank status too).
const QString notLeft = QStringLiteral(" AND COALESCE(s.OGRSTA, '') NOT IN ('M', 'A', 'S')");

} // namespace

namespace {

// FROM and WHERE of a population's rows of `unit`: the department row b, the identity row
// s (of the student table or the graduates' table) and, for arrivals and leavers, the
// operation row i. Every value is bound.
QString populationRows(Population p, int unit, int year, QVariantList *binds)
{
    const bool fromGraduates = p == Population::Graduates || p == Population::Leavers;
    const QString identity = fromGraduates ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1");
    QString sql;
    // These two populations start from operations, so a student with two matching operations in
    // the period gives two rows.
    if (p == Population::Arrivals || p == Population::Leavers) {
        const bool arrivals = p == Population::Arrivals;
        const CountingYear cy = countingYear(year);
        sql = QStringLiteral(" FROM ogr.BOLUM1 b JOIN ogr.KAYITISLEM1 i ON i.BIRKOD = b.BIRKOD AND i.BOLKOD = b.BOLKOD "
                             "JOIN %1 s ON s.KAYYIL = i.KAYYIL AND s.BIRKOD = i.BIRKOD AND s.BOLKOD = i.BOLKOD AND s.SIRNUM = i.SIRNUM "
                             "WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? AND SUBSTR(i.ISLNED, 1, 1) = ?")
                  .arg(identity);
        *binds << report::zeroPadded(unit, 2) << (arrivals ? QStringLiteral("K") : QStringLiteral("S"));
        // Arrivals are the operations whose code starts with K, less these two. Leavers take every
        // code starting with S.
        if (arrivals)
            sql += QStringLiteral(" AND i.ISLNED <> 'K01' AND i.ISLNED <> 'K02'");
        // Both end days are included. The dates are bound last because the binds must follow the
        // order of the question marks: unit, code letter, first day, last day.
        sql += QStringLiteral(" AND i.ISLTAR >= ? AND i.ISLTAR <= ?");
        *binds << iso(cy.from) << iso(cy.to);
        return sql;
    }
    sql = QStringLiteral(" FROM ogr.BOLUM1 b JOIN %1 s ON s.BIRKOD = b.BIRKOD AND s.BOLKOD = b.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ?")
              .arg(identity);
    *binds << report::zeroPadded(unit, 2);
    switch (p) {
    case Population::New:
        // A student who entered in this year but is already in class 2 is left out, as is one
        // whose status is M, A or S.
        sql += QStringLiteral(" AND s.KAYYIL = ? AND s.OGRSNF < 2") + notLeft;
        *binds << year;
        break;
    case Population::Current:
        // The year plays no part in choosing current students, though the age form still subtracts
        // the birth years from it.
        sql += notLeft;
        break;
    // Only graduates reach this case, since arrivals and leavers returned above. The status is
    // tested because the leavers' identity rows are looked up in the same table.
    default: {
        const CountingYear cy = countingYear(year);
        sql += QStringLiteral(" AND s.MEZTAR >= ? AND s.MEZTAR <= ? AND s.OGRSTA = 'M'");
        *binds << iso(cy.from) << iso(cy.to);
        break;
    }
    }
    return sql;
}

} // namespace

// Gives one entry per student. Arrivals and leavers yield an empty list with success, as movements
// serves them. After a read error the entries gathered so far stay in *out, so the status has to
// be looked at first.
db::Status countedStudents(Context &c, Population p, int unit, int year, std::vector<CountedStudent> *out)
{
    out->clear();
    if (p == Population::Arrivals || p == Population::Leavers)
        return db::Status::success();
    const bool graduates = p == Population::Graduates;
    // populationRows fills the binds while the statement's text is being joined, so the query can
    // be run only after the whole text is built.
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, b.ESDBLKD, s.OGRSNF, s.OGRUYR, s.OGRCINS, s.UYRADI, "
                                       "s.DOGTAR, s.MEZTAR")
                        + populationRows(p, unit, year, &binds) + QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, s.KAYYIL, s.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        CountedStudent s;
        const int kayyil = cur.value(0).toInt();
        s.OGRNO = StudentNumber{kayyil, cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        s.BOLKOD = cur.value(4).toString().trimmed();
        // For a graduate SINIF is a duration and not a class: entry in 2019 and graduation in 2024
        // give 5. For the others it is the class number, with 0 or a null class written as H.
        if (graduates) {
            // The whole duration, however many digits it has.
            s.SINIF = QString::number(cur.value(10).toDate().year() - kayyil);
        } else {
            const int snf = cur.value(5).toInt();
            s.SINIF = snf == 0 ? QStringLiteral("H") : QString::number(snf);
        }
        s.UYRUK = cur.value(6).toString().trimmed();
        s.CINSIYET = cur.value(7).toString().trimmed();
        s.UYRADI = rtrim(cur.value(8).toString());
        s.DOGTAR = cur.value(9).toDate();
        out->push_back(s);
    }
    // Running out of rows is the normal end of the loop and becomes success; any other status is
    // handed back as it is.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The counterpart of countedStudents, answering only for arrivals and leavers. Sorting by ESDBLKD
// first keeps a department's rows together, which build needs to print one heading for each; the
// date and the code then order the operations of one student.
db::Status movements(Context &c, Population p, int unit, int year, std::vector<Movement> *out)
{
    out->clear();
    if (p != Population::Arrivals && p != Population::Leavers)
        return db::Status::success();
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT i.KAYYIL, i.BIRKOD, i.BOLKOD, i.SIRNUM, b.ESDBLKD, s.OGRADI, s.OGRSOY, s.OGRUYR, s.OGRCINS, "
                                       "i.ISLNED, i.ISLTAR, i.ACIKLAMA")
                        + populationRows(p, unit, year, &binds)
                        + QStringLiteral(" ORDER BY b.ESDBLKD, i.KAYYIL, i.BIRKOD, i.BOLKOD, i.SIRNUM, i.ISLTAR, i.ISLNED");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        Movement m;
        m.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        m.BOLKOD = cur.value(4).toString().trimmed();
        // The cuts to 14, 16 and 40 characters match the limits of the columns in build, so the
        // two places have to be changed together.
        m.OGRADI = rtrim(cur.value(5).toString()).left(14);
        m.OGRSOY = rtrim(cur.value(6).toString()).left(16);
        m.OGRUYR = cur.value(7).toString().trimmed();
        m.OGRCINS = cur.value(8).toString().trimmed();
        m.ISLNED = cur.value(9).toString().trimmed();
        m.ISLTAR = cur.value(10).toDate();
        m.ACIKLAMA = rtrim(cur.value(11).toString()).left(40);
        out->push_back(m);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// Counts in two steps: the database groups by the stored values, then the map adds up the groups
// whose trimmed keys are equal. *out is filled only after the last row was read, so a failed read
// leaves it empty.
db::Status groupCounts(Context &c, StatForm form, Population p, int unit, int year, std::vector<GroupCount> *out)
{
    out->clear();
    if (form == StatForm::Age && (p == Population::Arrivals || p == Population::Leavers))
        return db::Status::success();
    QVariantList binds;
    const QString birthYear = c.db->dialect().yearOf(QStringLiteral("s.DOGTAR"));
    // The same key text goes into SELECT and GROUP BY, and the columns are read by position below:
    // the count is column 3 by age and column 4 by nationality. A key added here shifts them.
    const QString keys = form == StatForm::Age ? QStringLiteral("b.ESDBLKD, %1, s.OGRCINS").arg(birthYear)
                                               : QStringLiteral("b.ESDBLKD, s.OGRUYR, s.UYRADI, s.OGRCINS");
    QString sql = QStringLiteral("SELECT ") + keys + QStringLiteral(", COUNT(*)") + populationRows(p, unit, year, &binds);
    // The condition can start with AND because the text from populationRows ends inside a WHERE,
    // and it has to be added before GROUP BY.
    if (form == StatForm::Nationality)
        sql += QStringLiteral(" AND s.OGRUYR IN ('2', '3')");
    sql += QStringLiteral(" GROUP BY ") + keys;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    // Names are cut to their printed width, so names alike in it fall into one group.
    std::map<std::tuple<QString, QString, QString, int, QString>, int> groups;
    while ((st = cur.next()).ok()) {
        const QString dept = cur.value(0).toString().trimmed();
        // The key parts a form does not use get fixed values, empty texts by age and a birth year
        // of 0 by nationality, so one map type serves both forms and those parts never split a
        // group.
        if (form == StatForm::Age)
            groups[{dept, QString(), QString(), cur.value(1).toInt(), cur.value(2).toString().trimmed()}] += cur.value(3).toInt();
        else
            groups[{dept, cur.value(1).toString().trimmed(), rtrim(cur.value(2).toString()).left(20), 0, cur.value(3).toString().trimmed()}]
                += cur.value(4).toInt();
    }
    if (st.code != db::NoMoreRows)
        return st;
    // The map hands out its groups in key order, so each department's groups come together. The
    // age is a difference of years without regard to the day: in 2024 a birth year of 2003 gives
    // 21. By nationality the birth year is 0 and the age has no meaning; buildGrouped prints
    // neither there.
    for (const auto &[k, n] : groups)
        out->push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), year - std::get<3>(k), std::get<4>(k), n});
    return db::Status::success();
}

namespace {

// Classes by value with "H" after the digits; durations of graduates by value.
int classOrder(const QString &sinif)
{
    // H gets 1048576, far above real class numbers, and a text that is no number gets twice that
    // and comes last. Comparing numbers puts 10 after 9, where comparing texts would put it before
    // 2.
    if (sinif == QLatin1String("H"))
        return 1 << 20;
    bool ok = false;
    const int v = sinif.toInt(&ok);
    return ok ? v : (1 << 21);
}

} // namespace

std::vector<CountRow> countBySex(std::vector<CountedStudent> students)
{
    // The sort works on the function's own copy. It brings students with equal keys next to each
    // other, which the loop below depends on, as it compares only with the last row.
    std::stable_sort(students.begin(), students.end(), [](const CountedStudent &a, const CountedStudent &b) {
        return std::make_tuple(a.BOLKOD, classOrder(a.SINIF), a.UYRUK, a.CINSIYET)
               < std::make_tuple(b.BOLKOD, classOrder(b.SINIF), b.UYRUK, b.CINSIYET);
    });
    std::vector<CountRow> rows;
    for (const CountedStudent &s : students) {
        // A new row starts when one of the four keys changes. Three students in classes 1, 1 and
        // 2, alike in the rest, give rows with counts 2 and 1. The test for an empty list has to
        // come first, because back() needs an element.
        if (rows.empty() || rows.back().BOLKOD != s.BOLKOD || rows.back().SINIF != s.SINIF || rows.back().UYRUK != s.UYRUK
            || rows.back().CINSIYET != s.CINSIYET)
            rows.push_back({s.BOLKOD, s.SINIF, s.UYRUK, s.CINSIYET, 0});
        ++rows.back().count;
    }
    return rows;
}

// Gives the same kind of rows in the same order as countBySex, but lets the database count, so
// single students are not fetched. Arrivals and leavers give an empty list; build prints them from
// movements.
db::Status sexCounts(Context &c, Population p, int unit, int year, std::vector<CountRow> *out)
{
    out->clear();
    if (p == Population::Arrivals || p == Population::Leavers)
        return db::Status::success();
    const bool graduates = p == Population::Graduates;
    // Graduates by their whole duration, the others by class; values that differ only in
    // trailing blanks or in their stored type are merged below, as the rows' texts are.
    const QString klass = graduates ? c.db->dialect().yearOf(QStringLiteral("s.MEZTAR")) + QStringLiteral(" - s.KAYYIL") : QStringLiteral("s.OGRSNF");
    const QString keys = QStringLiteral("b.ESDBLKD, ") + klass + QStringLiteral(", s.OGRUYR, s.OGRCINS");
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT ") + keys + QStringLiteral(", COUNT(*)") + populationRows(p, unit, year, &binds)
                        + QStringLiteral(" GROUP BY ") + keys;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    // The number from classOrder stands before the class text so that the map sorts classes by
    // value with H after them; the text is kept for printing.
    std::map<std::tuple<QString, int, QString, QString, QString>, int> groups;
    while ((st = cur.next()).ok()) {
        const int snf = cur.value(1).toInt();
        // Only a class of 0 becomes H. A graduate whose entry and graduation years are the same
        // keeps the duration 0.
        const QString sinif = graduates || snf != 0 ? QString::number(snf) : QStringLiteral("H");
        groups[{cur.value(0).toString().trimmed(), classOrder(sinif), sinif, cur.value(2).toString().trimmed(), cur.value(3).toString().trimmed()}]
            += cur.value(4).toInt();
    }
    if (st.code != db::NoMoreRows)
        return st;
    for (const auto &[k, n] : groups)
        out->push_back({std::get<0>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k), n});
    return db::Status::success();
}

namespace {

constexpr double headTop = 800;

QString check(Context &, const report::Values &v, QString *focus)
{
    // toInt gives 0 for a missing, blank or non-numeric year, so these get the message about empty
    // fields, and isYear judges only the other numbers. When neither test fails the text is empty
    // and *focus is left as it was.
    const QVariant year = v.value(QStringLiteral("SCR:AKTYIL"));
    if (year.toInt() == 0) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return emptyFieldsMessage();
    }
    if (!isYear(year, false)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    return {};
}

report::Band departmentHeading(const QString &name, const QStringList &titles, const QList<double> &xs, double width,
                               const QString &field)
{
    using report::Font;
    // Titles and positions are matched by index, so xs needs at least as many entries as titles.
    // An empty title keeps the place of a column without a heading, such as the surname's.
    report::Band b(520);
    b.text(0, 40, QStringLiteral("Bölüm/Program")).font(Font::arial(9, true));
    b.text(1600, 40, name).font(Font::arial(9)).box(width - 1600).chars(40).name(field);
    b.hline(0, 260, width, 8);
    for (int i = 0; i < titles.size(); ++i)
        b.text(xs[i], 290, titles[i]).font(Font::arial(8, true));
    b.hline(0, 490, width, 8);
    return b.keepWithNext();
}

// The frame of every form: paper margins, the page heading with the form's title line,
// the population and the unit, and the page foot.
void statisticsPages(report::ReportRun &run, const QString &titleLine)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // The margins are set before the width of the print area is read, since they determine it. For
    // the same reason build reads its own width only after calling this function.
    setListMargins(out);
    const double width = out.printArea().width();
    const Population p = Population(run.values.value(QStringLiteral("SEC:SECIM")).toInt());
    const QString unitName = rtrim(biradibul(c, run.values.value(QStringLiteral("SCR:BIRKOD")).toInt())).left(40);
    const QString population = populationName(p);
    using report::Font;
    // The heading may be drawn after this function has returned, so the width and the texts are
    // captured by value. Only the context, which is reached through the run, is held by reference.
    out.setPageHeader([&c, width, unitName, population, titleLine](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("BİLGİ DERLEME FORMU"), width, headTop + 760);
        b.text(0, 660, titleLine).font(Font::times(11, true)).box(width).center();
        b.text(0, 880, population).font(Font::arial(10, true)).box(width).center().chars(23).name(QStringLiteral("RPT:SECIM"));
        b.text(0, 1160, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(9, true));
        b.text(1600, 1160, unitName).font(Font::arial(9)).box(width - 1600).chars(40).name(QStringLiteral("RPT:BIRADI"));
        return b;
    });
    out.setPageFooter([width](int page) { return pageFoot(page, {}, width); });
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    statisticsPages(run, QStringLiteral("CİNSİYETE GÖRE"));
    const double width = out.printArea().width();
    const Population p = Population(run.values.value(QStringLiteral("SEC:SECIM")).toInt());
    const int unit = run.values.value(QStringLiteral("SCR:BIRKOD")).toInt();
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    using report::Font;
    const Font value = Font::arial(9);

    if (p == Population::Arrivals || p == Population::Leavers) {
        std::vector<Movement> list;
        const db::Status st = movements(c, p, unit, year, &list);
        if (!st.ok())
            return st;
        // The name's and the surname's columns hold their 14 and 16 characters in the widest
        // capitals at Arial 9.
        const QList<double> xs = {0, 900, 2420, 4300, 5200, 5900, 6700, 7900};
        QString previous;
        for (const Movement &m : list) {
            // Counted per operation, so a student with two operations in the period counts twice.
            run.step();
            run.countPerson();
            if (m.BOLKOD != previous) {
                out.print(report::Band(200));
                out.print(departmentHeading(rtrim(boladibul(c, m.BOLKOD.left(2), m.BOLKOD.mid(2, 2))).left(40),
                                            {QStringLiteral("Öğrenci No"), QStringLiteral("Adı,Soyadı"), QString(), QStringLiteral("Uyruğu"),
                                             QStringLiteral("Cins."), QStringLiteral("İşl.Kod"), QStringLiteral("Tarihi"), QStringLiteral("Nedeni")},
                                            xs, width, QStringLiteral("RPT:BOLADI2")));
                previous = m.BOLKOD;
            }
            // A reason (40 characters) its box cannot hold on one line takes a second one,
            // broken between words, in a taller row.
            const double reasonWidth = width - xs[7];
            // The text is measured in the font it is printed in. The reason's box starts at 10 and
            // is 300 high, so it ends at 310, inside the taller row of 330.
            const bool twoLines = report::Builder::textWidth(value, m.ACIKLAMA.left(40)) > reasonWidth;
            report::Band line(twoLines ? 330 : 190);
            line.text(xs[0], 10, m.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
            line.text(xs[1], 10, m.OGRADI).font(value).box(xs[2] - xs[1] - 50).chars(14).name(QStringLiteral("RPT:OGRADI"));
            line.text(xs[2], 10, m.OGRSOY).font(value).box(xs[3] - xs[2] - 50).chars(16).name(QStringLiteral("RPT:OGRSOY"));
            line.text(xs[3], 10, nationalityWord(m.OGRUYR)).font(value).chars(7).name(QStringLiteral("RPT:OGRUYR"));
            line.text(xs[4], 10, m.OGRCINS).font(value).name(QStringLiteral("RPT:OGRCINS"));
            line.text(xs[5], 10, m.ISLNED).font(value).name(QStringLiteral("RPT:ISLNED"));
            line.text(xs[6], 10, report::dateText(m.ISLTAR)).font(value).name(QStringLiteral("RPT:ISLTAR"));
            line.text(xs[7], 10, m.ACIKLAMA).font(value).box(reasonWidth, 300).wrap().shrinkTo(6).chars(40).name(QStringLiteral("RPT:ACIKLAMA"));
            out.print(line);
        }
        return db::Status::success();
    }

    std::vector<CountRow> rows;
    const db::Status st = sexCounts(c, p, unit, year, &rows);
    if (!st.ok())
        return st;
    const bool graduates = p == Population::Graduates;
    const QList<double> xs = {300, 1800, 3300, 4800};
    QString previous;
    for (const CountRow &r : rows) {
        // One row stands for many students, so both calls are made once per student: a count of 12
        // makes 12 calls, and the run's total is of persons and not of rows.
        for (int i = 0; i < r.count; ++i) {
            run.step();
            run.countPerson();
        }
        if (r.BOLKOD != previous) {
            out.print(departmentHeading(rtrim(boladibul(c, r.BOLKOD.left(2), r.BOLKOD.mid(2, 2))).left(40),
                                        {graduates ? QStringLiteral("Okul Süre") : QStringLiteral("Sınıf"), QStringLiteral("Uyruk"),
                                         QStringLiteral("Cinsiyet"), QStringLiteral("Sayı")},
                                        xs, 6000, graduates ? QStringLiteral("RPT:BOLADI1") : QStringLiteral("RPT:BOLADI")));
            previous = r.BOLKOD;
        }
        report::Band line(190);
        line.text(xs[0], 10, r.SINIF).font(value).name(QStringLiteral("RPT:SINIF"));
        line.text(xs[1], 10, nationalityWord(r.UYRUK)).font(value).chars(7).name(QStringLiteral("RPT:UYRUK"));
        line.text(xs[2], 10, r.CINSIYET).font(value).name(QStringLiteral("RPT:CINSIYET"));
        line.text(xs[3], 10, report::picture(r.count, u"n4")).font(value).box(500).right().name(QStringLiteral("RPT:OGRSAY"));
        out.print(line);
    }
    return db::Status::success();
}

// The forms by nationality and by age: one count row per group, a department heading at
// each change of department (by nationality after a gap).
db::Status buildGrouped(report::ReportRun &run, StatForm form)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    const bool byNationality = form == StatForm::Nationality;
    statisticsPages(run, byNationality ? QStringLiteral("YABANCI UYRUKLULARA GÖRE") : QStringLiteral("YAŞ GRUPLARINA GÖRE"));
    const Population p = Population(run.values.value(QStringLiteral("SEC:SECIM")).toInt());
    const int unit = run.values.value(QStringLiteral("SCR:BIRKOD")).toInt();
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    std::vector<GroupCount> groups;
    const db::Status st = groupCounts(c, form, p, unit, year, &groups);
    if (!st.ok())
        return st;
    const QList<double> xs = byNationality ? QList<double>{300, 1500, 3800, 4800} : QList<double>{300, 1800, 3300, 4800};
    const QStringList titles = byNationality
                                   ? QStringList{QStringLiteral("Uyruk"), QStringLiteral("Uyruk Adı"), QStringLiteral("Cinsiyet"), QStringLiteral("Sayı")}
                                   : QStringList{QStringLiteral("Doğum Yılı"), QStringLiteral("Yaş"), QStringLiteral("Cinsiyet"), QStringLiteral("Sayı")};
    const report::Font value = report::Font::arial(9);
    QString previous;
    bool started = false;
    for (const GroupCount &g : groups) {
        for (int i = 0; i < g.count; ++i) {
            run.step();
            run.countPerson();
        }
        // The flag gives the first group its heading even when its department code is empty and so
        // equals the initial value of previous.
        if (!started || g.BOLKOD != previous) {
            if (byNationality)
                out.print(report::Band(200));
            out.print(departmentHeading(rtrim(boladibul(c, g.BOLKOD.left(2), g.BOLKOD.mid(2, 2))).left(40), titles, xs, 6000,
                                        QStringLiteral("RPT:BOLADI")));
            previous = g.BOLKOD;
            started = true;
        }
        report::Band line(190);
        if (byNationality) {
            line.text(xs[0], 10, nationalityWord(g.UYRUK)).font(value).chars(7).name(QStringLiteral("RPT:UYRUK"));
            line.text(xs[1], 10, g.UYRADI).font(value).box(xs[2] - xs[1] - 50).chars(20).name(QStringLiteral("RPT:UYRADI"));
        } else {
            line.text(xs[0], 10, report::picture(g.DOGYIL, u"n4")).font(value).box(500).right().name(QStringLiteral("RPT:DOGYIL"));
            line.text(xs[1], 10, report::picture(g.YAS, u"n4")).font(value).box(500).right().name(QStringLiteral("RPT:YAS"));
        }
        line.text(xs[2], 10, g.CINSIYET).font(value).name(QStringLiteral("RPT:CINSIYET"));
        line.text(xs[3], 10, report::picture(g.count, u"n4")).font(value).box(500).right().name(QStringLiteral("RPT:OGRSAY"));
        out.print(line);
    }
    return db::Status::success();
}

// Sets up what the three windows share and leaves the build hook to the caller, who assigns it on
// the returned definition. The choice carries the enumeration's number, which the builders cast
// back to Population. New is preselected, so pops has to contain it.
report::ReportDef statisticsDef(const QString &name, const QString &title, const QList<Population> &pops)
{
    using report::Field;
    report::ReportDef def;
    def.name = name;
    def.title = title;
    def.paper.main = report::Paper::continuousForm();
    report::Choices populations;
    for (Population p : pops)
        populations.append({populationName(p), int(p)});
    def.fields = {Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"), populations).initially([](Context &) {
                      return QVariant(int(Population::New));
                  }),
                  unitField(), yearField(QStringLiteral("Aktif Yıl"))};
    def.hooks.check = check;
    return def;
}

} // namespace

// Arrivals and leavers are offered here too; their counts are of operations, so a student with two
// in the period adds 2.
report::ReportDef istyabDef()
{
    report::ReportDef def = statisticsDef(QStringLiteral("ISTYAB"), QStringLiteral("YABANCI UYRUKLULAR İSTATİSTİKLER"),
                                          {Population::New, Population::Current, Population::Graduates, Population::Arrivals,
                                           Population::Leavers});
    def.hooks.build = [](report::ReportRun &run) { return buildGrouped(run, StatForm::Nationality); };
    return def;
}

// Arrivals and leavers are not offered, in step with groupCounts, which gives an empty list for
// them by age.
report::ReportDef istyasDef()
{
    report::ReportDef def = statisticsDef(QStringLiteral("ISTYAS"), QStringLiteral("YAŞ GRUPLARINA GÖRE İSTATİSTİKLER"),
                                          {Population::New, Population::Current, Population::Graduates});
    def.hooks.build = [](report::ReportRun &run) { return buildGrouped(run, StatForm::Age); };
    return def;
}

void ISTYAB(Context &c) { report::runReportWindow(c, istyabDef()); }
void ISTYAS(Context &c) { report::runReportWindow(c, istyasDef()); }

// One window yields two layouts: build prints arrivals and leavers as a list of operations and the
// other populations as counts.
report::ReportDef istcinsDef()
{
    report::ReportDef def = statisticsDef(QStringLiteral("ISTCINS"), QStringLiteral("CİNSİYETE GÖRE İSTATİSTİKLER"),
                                          {Population::New, Population::Current, Population::Graduates, Population::Arrivals,
                                           Population::Leavers});
    def.hooks.build = build;
    return def;
}

void ISTCINS(Context &c) { report::runReportWindow(c, istcinsDef()); }

} // namespace ogris::listings
