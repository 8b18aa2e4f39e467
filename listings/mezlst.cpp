/*
 * Lists graduates, or people on record with another status, for one department code or for all
 * units, prints the list and, in a second definition, also writes it to a text file. selectionOf
 * turns the window's values into a selection, which steers both the query conditions and the
 * headings. graduateList collects the rows and, for a department code, settles each grade from one
 * of three sources. build prints the entries and hands the same vector to graduateListFile; the
 * SQL texts gathered on the way go into a field of the window.
 */
#include "listings/mezlst.h"

#include "daynumber.h"
#include "db/text.h"
#include "graduation/diploma.h"
#include "graduation/dipdok.h"
#include "db/values.h"
#include "readall.h"
#include "grading/graduategpa.h"
#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "menurights.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <QHash>
#include <QSet>

namespace ogris::listings {

using report::pageFoot, report::pageTop;

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// Grades are taken by the older rule for dates before this one.
const QDate newRuleFrom(2005, 12, 26);

QString cut(const QVariant &v, int width) { return textOf(v).trimmed().left(width); }

// A computed grade with two decimals, blank when zero.
QString gradeText(const Decimal &d) { return d.isZero() ? QString() : d.toString(2); }

// readRows takes these columns by position, 0 to 17, so a change of order here must be matched
// there. The %1 is the date column, at position 7. The left joins keep a person whose department
// or province has no row.
const QString listColumns = QStringLiteral(
    "SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.OGRSTA, m.OGRADI, m.OGRSOY, m.%1, m.DIPNO, m.BABAADI, m.ANAADI, m.DOGYERAD,"
    " m.DOGTAR, m.KAYYERAD, m.TCKIMLIKNO, m.MNOT, b.BOLADI, i.ILADI FROM ogr.MEZUNKIM1 m"
    " LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD AND b.BOLKOD = m.BOLKOD"
    " LEFT JOIN ogr.ILLER1 i ON i.ILKODU = SUBSTR(m.KAYYER, 1, 2)");

// The years and the term numbers of ogr.gano, each found by a probe of the table's key
// (term first): a few look-ups however many rows the table holds.
db::Status ganoTerms(Context &c, QList<int> *years, QList<int> *donems)
{
    years->clear();
    donems->clear();
    QVariant year;
    // Steps from value to value by asking for the MIN above the last one found; a null means none
    // is left. For two years with the terms 1, 2 and 1, 2, 3 this takes 3 year probes and 3 + 4
    // term probes.
    db::Status st = c.db->scalar(QStringLiteral("SELECT MIN(AKTYIL) FROM ogr.gano"), {}, &year);
    while (st.ok() && !year.isNull()) {
        const int y = intOf(year);
        years->append(y);
        QVariant donem;
        // Starts below 0 so that a term numbered 0 is found too.
        int after = -1;
        while ((st = c.db->scalar(QStringLiteral("SELECT MIN(DONEM) FROM ogr.gano WHERE AKTYIL = ? AND DONEM > ?"), {y, after}, &donem)).ok()
               && !donem.isNull()) {
            after = intOf(donem);
            // The terms of all years go into one list without duplicates. The query later combines
            // each year with each term; a pair that does not occur matches no row.
            if (!donems->contains(after))
                donems->append(after);
        }
        // A failure in the inner loop must not be overwritten by the next year's probe; kept in
        // st, it ends the outer loop and is returned.
        if (st.ok())
            st = c.db->scalar(QStringLiteral("SELECT MIN(AKTYIL) FROM ogr.gano WHERE AKTYIL > ?"), {y}, &year);
    }
    std::sort(donems->begin(), donems->end());
    return st;
}

// A row still waiting for its grade. The entry is held as an index into *out, not as a pointer,
// because the vector grows while rows are read.
struct Pending {
    size_t at;        // the entry
    StudentNumber n;
    QString MNOT;
};

} // namespace

QString fileNameRefusal() { return QStringLiteral("Dosya ismi klasör ayıracı (/ veya \\) içeremez."); }
QString yearRequiredMessage() { return QStringLiteral("Lütfen Yılı Girin..."); }
QString doneMessage() { return QStringLiteral("İşlem Tamamlandı"); }

// An empty result means the name was refused, and the check of the file variant tests for that.
// Trailing blanks go before the extension is added, so "liste  " becomes "liste.txt".
QString graduateListFileName(const QString &typed)
{
    const QString name = rtrim(typed);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    return name + QStringLiteral(".txt");
}

// Works in two ways: for all units, one query and no grades; for a department code, one query for
// each department that shares the code's first four characters, followed by the grades. *out is
// cleared first and entries are then only appended, which keeps the indexes in Pending valid.
// queries may be null, in which case no SQL text is kept.
db::Status graduateList(Context &c, const GraduateListSelection &s, std::vector<GraduateListEntry> *out, QStringList *queries)
{
    out->clear();
    const QString dateColumn = s.deregistered ? QStringLiteral("KSTAR") : QStringLiteral("MEZTAR");
    QString cond = s.deregistered ? QStringLiteral("m.OGRSTA <> 'M'") : QStringLiteral("m.OGRSTA = 'M'");
    QVariantList condBinds;
    QString order = QStringLiteral(" ORDER BY m.BIRKOD, m.BOLKOD, m.KAYYIL, m.SIRNUM");
    // A year of 0 sets no date condition, so rows without a date can come in too. With a year, the
    // rows of each query run by diploma number instead of by student number.
    if (s.year > 0) {
        cond += QStringLiteral(" AND m.%1 >= ? AND m.%1 < ?").arg(dateColumn);
        condBinds << graduation::yearStart(s.year) << graduation::yearAfter(s.year);
        order = QStringLiteral(" ORDER BY COALESCE(m.DIPNO, ''), m.BIRKOD, m.BOLKOD, m.KAYYIL, m.SIRNUM");
    }
    const QString select = listColumns.arg(dateColumn);

    // The rows of one query, with the month looked at here (the same on both engines).
    auto readRows = [&](const QString &where, const QVariantList &binds, std::vector<Pending> *pending) -> db::Status {
        const QString sql = select + QStringLiteral(" WHERE ") + where + order;
        if (queries)
            *queries << sql;
        return readAll(c, QStringLiteral("ogr.MEZUNKIM1"), sql, binds, [&](const db::Cursor &cur) {
            const QDate date = cur.value(7).toDate();
            // A month of 0 lets undated rows pass; any other month turns them away, since they
            // have none to compare.
            if (s.month != 0 && (!date.isValid() || date.month() != s.month))
                return;
            GraduateListEntry e;
            // Numbered after the month test and from the shared vector, so the numbers run without
            // gaps across the departments.
            e.I = int(out->size()) + 1;
            const StudentNumber n{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
            e.OGRNO = n.text();
            e.STA = cut(cur.value(4), 1);
            e.AD = cut(cur.value(5), 14);
            e.SOYAD = cut(cur.value(6), 16);
            e.MEZTAR = date;
            e.DIPNO = cut(cur.value(8), 20);
            e.BABAADI = cut(cur.value(9), 15);
            e.ANAADI = cut(cur.value(10), 15);
            e.DOGYERAD = cut(cur.value(11), 15);
            e.DOGTAR = cur.value(12).toDate();
            e.KAYYERAD = cut(cur.value(13), 15);
            e.TCKIMLIKNO = cut(cur.value(14), 15);
            e.BOLADI1 = cut(cur.value(16), 40);
            e.IL = cut(cur.value(17), 15);
            // Read before the push_back below, the size is the index this entry is about to get.
            if (pending)
                pending->push_back({out->size(), n, textOf(cur.value(15)).trimmed()});
            out->push_back(e);
        });
    };

    // Without a pending list no grade is settled: MGANO stays blank in this mode, even for a row
    // with a stored MNOT.
    if (s.allUnits)
        return readRows(cond, condBinds, nullptr);

    QList<QPair<int, int>> departments;
    const QString deptSql = QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 4) = ? ORDER BY BIRKOD, BOLKOD");
    if (queries)
        *queries << deptSql;
    db::Status st = readAll(c, QStringLiteral("ogr.BOLUM1"), deptSql, {s.ESDBLKD.left(4)},
                                             [&](const db::Cursor &cur) { departments.append({intOf(cur.value(0)), intOf(cur.value(1))}); });
    if (!st.ok())
        return st;

    // Kept outside the loop so that the terms are read successfully at most once, and only if some
    // department needs them.
    bool termsRead = false;
    QList<int> ganoYears, ganoDonems;
    for (const auto &[birkod, bolkod] : departments) {
        // The department's rows and those whose sub-programme code begins with its digits.
        graduation::DiplomaSelection dept;
        dept.DT = QStringLiteral("2");
        dept.BOLUM = QStringLiteral("%1%2").arg(birkod, 2, 10, QLatin1Char('0')).arg(bolkod, 2, 10, QLatin1Char('0'));
        const graduation::GraduateQuery q = graduation::graduateQuery(dept, true, false);
        // The brackets make cond apply to the whole of q.where, whatever operators it holds. The
        // bind values are joined in the same order as the two parts.
        const QString where = QLatin1Char('(') + q.where + QStringLiteral(") AND ") + cond;
        QVariantList binds = q.binds;
        binds += condBinds;

        std::vector<Pending> pending;
        st = readRows(where, binds, &pending);
        if (!st.ok())
            return st;
        if (pending.empty())
            continue;

        // The last GPA row of those whose grade may come from it, in one query. The table
        // is keyed by term, not by student: it is read by the graduates' departments and
        // entry years and the rows of others are passed over here.
        QHash<qint64, Decimal> lastGano;
        QSet<qint64> wanted;
        QSet<int> depts;
        int firstYear = 0, lastYear = 0;
        for (const Pending &p : pending) {
            const QDate date = (*out)[p.at].MEZTAR;
            // Left out are people with a stored MNOT, which wins over a GPA, and those under the
            // older rule, whose grade is computed. The date test must agree with the one for older
            // further down, or that loop would look for a GPA that was not read.
            if (!p.MNOT.isEmpty() || !date.isValid() || date < newRuleFrom)
                continue;
            wanted.insert(p.n.packed());
            depts.insert(p.n.BOLKOD);
            // 0 means that no year has been seen yet; without this case qMin would keep the 0 and
            // the range would start there.
            firstYear = firstYear == 0 ? p.n.KAYYIL : qMin(firstYear, p.n.KAYYIL);
            lastYear = qMax(lastYear, p.n.KAYYIL);
        }
        if (!wanted.isEmpty()) {
            // The table is keyed by term first: its terms are found once by key probes and
            // the read names them, one index range per term, entry year and department
            // instead of a scan of the whole table.
            if (!termsRead) {
                if (!(st = ganoTerms(c, &ganoYears, &ganoDonems)).ok())
                    return st;
                termsRead = true;
            }
            // Takes the whole span, gaps included: entry years 2001 and 2004 give 2001 to 2004.
            // The surplus rows this brings in fall at the test against wanted.
            QList<int> years;
            for (int y = firstYear; y <= lastYear; ++y)
                years << y;
            QList<int> deptList(depts.begin(), depts.end());
            std::sort(deptList.begin(), deptList.end());
            QVariantList ganoBinds;
            QStringList parts;
            const std::pair<const char *, const QList<int> *> columns[] = {
                {"AKTYIL", &ganoYears}, {"DONEM", &ganoDonems}, {"KAYYIL", &years}, {"BOLKOD", &deptList}};
            // Marks and bind values grow in step, so the order of columns here fixes the order of
            // both. Three values for DONEM give g.DONEM IN (?, ?, ?) and three binds; the unit
            // comes last.
            for (const auto &[column, values] : columns) {
                QStringList marks;
                for (int v : *values) {
                    marks << QStringLiteral("?");
                    ganoBinds << v;
                }
                parts << QStringLiteral("g.%1 IN (%2)").arg(QString::fromLatin1(column), marks.join(QStringLiteral(", ")));
            }
            parts << QStringLiteral("g.BIRKOD = ?");
            ganoBinds << birkod;
            const QString ganoSql = QStringLiteral("SELECT g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM, g.MGANO FROM ogr.gano g WHERE ")
                                    + parts.join(QStringLiteral(" AND "))
                                    + QStringLiteral(" ORDER BY g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM, g.AKTYIL, g.DONEM");
            if (queries)
                *queries << ganoSql;
            // An empty table has no term to name.
            if (!ganoYears.isEmpty())
                st = readAll(c, QStringLiteral("ogr.gano"), ganoSql, ganoBinds, [&](const db::Cursor &cur) {
                    const qint64 key =
                        StudentNumber{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))}.packed();
                    // Rows come by student and then by year and term, so each insert replaces the
                    // earlier one and the last term's GPA remains. Without that ORDER BY an
                    // arbitrary term would win.
                    if (wanted.contains(key))
                        lastGano.insert(key, decimalOf(cur.value(4), 2));
                });
            if (!st.ok())
                return st;
        }

        QList<StudentNumber> computed;
        QHash<qint64, size_t> computedAt;
        // Settles the grade by precedence: the stored MNOT cut to 5 characters, then the last GPA
        // if it is not zero, then a computed average. Whoever is left after the first two goes
        // into computed.
        for (const Pending &p : pending) {
            GraduateListEntry &e = (*out)[p.at];
            if (!p.MNOT.isEmpty()) {
                e.MGANO = p.MNOT.left(5);
                continue;
            }
            // An entry without a date goes by the older rule, as does one dated before
            // newRuleFrom; that day itself belongs to the newer rule.
            const bool older = !e.MEZTAR.isValid() || e.MEZTAR < newRuleFrom;
            if (!older) {
                const Decimal g = lastGano.value(p.n.packed());
                if (!g.isZero()) {
                    e.MGANO = gradeText(g);
                    continue;
                }
            }
            computed << p.n;
            computedAt.insert(p.n.packed(), p.at);
        }
        if (computed.isEmpty())
            continue;
        st = grading::graduateGpas(c, grading::GraduateSelection::of(computed), [&](const grading::GraduateGpa &g) {
            const auto it = computedAt.constFind(g.ogr.packed());
            if (it == computedAt.constEnd())
                return;
            GraduateListEntry &e = (*out)[*it];
            // A person under the newer rule can arrive here for want of a GPA, so the rule is
            // tested again to choose between the two averages.
            const bool older = !e.MEZTAR.isValid() || e.MEZTAR < newRuleFrom;
            e.MGANO = gradeText(older ? g.MEZGANOHSP.average : g.MEZGANO.average);
        });
        if (!st.ok())
            return st;
    }
    return {};
}

// Returns the writer with its lines; the caller has to call write on it, as build does.
textfile::FixedWidthWriter graduateListFile(const QString &folder, const QString &name, const std::vector<GraduateListEntry> &entries)
{
    textfile::FixedWidthWriter w(folder, name);
    // The line before the entries is always empty.
    w.endLine();
    const QString bar = QStringLiteral("|");
    for (const GraduateListEntry &e : entries) {
        // Each field ends with the bar, the last one too, so a line closes with |. Dates go out as
        // day numbers, and the date of birth shares a field with the place, a blank between them.
        w.raw(QString::number(e.I) + bar)
            .raw(e.OGRNO + bar)
            .raw(rtrim(e.TCKIMLIKNO) + bar)
            .raw(rtrim(e.AD) + QLatin1Char(' ') + rtrim(e.SOYAD) + bar)
            .raw(rtrim(e.KAYYERAD) + QLatin1Char(' ') + rtrim(e.IL) + bar)
            .raw(rtrim(e.BABAADI) + bar)
            .raw(rtrim(e.ANAADI) + bar)
            .raw(rtrim(e.DOGYERAD) + QLatin1Char(' ') + QString::number(dayNumber(e.DOGTAR)) + bar)
            .raw(QString::number(dayNumber(e.MEZTAR)) + bar)
            .raw(rtrim(e.DIPNO) + bar)
            .raw(rtrim(e.BOLADI1) + bar)
            .endLine();
    }
    return w;
}

namespace {

using report::Band;
using report::Font;

// Columns of the list in thousandths of an inch from the print area's left edge, each as
// wide as its fields' characters need at the rows' Arial 7: a name and surname (14 + 1 + 16),
// a parent's name (15), a place of birth (15) with its date.
constexpr double xLeft = 188, xNo = 520, xAd = 1180, xBaba = 3480, xDog = 4620, xProg = 6320, xNot = 7297, xRight = 7917;
// The date of birth after the place, and the diploma number after the graduation date.
constexpr double xDogTar = xDog + 1140;

// Just the first four characters of the chosen department text are kept, as its code. A blank
// month or year converts to 0, which graduateList takes as no limit.
GraduateListSelection selectionOf(const report::Values &v)
{
    GraduateListSelection s;
    s.ESDBLKD = v.value(QStringLiteral("SCR:BOLUM")).toString().left(4);
    s.deregistered = v.value(QStringLiteral("SEC:SECIM")).toString() == u"Kaydı Silinenler";
    s.month = v.value(QStringLiteral("SCR:MEZAY")).toInt();
    s.year = v.value(QStringLiteral("SCR:MEZYIL")).toInt();
    s.allUnits = v.value(QStringLiteral("BTN")).toBool();
    return s;
}

bool reservedLogin(Context &c) { return MenuRights(FrameLogin::of(c)).privileged(); }

// Shared by the header and the rows, so the vertical rules of one meet those of the other.
void columnRules(Band &b, double top, double height)
{
    for (double x : {xLeft, xNo, xAd, xBaba, xDog, xProg, xNot, xRight})
        b.vline(x, top, height);
}

// Does the printing for both definitions; toFile adds the text file at the end, from the same
// entries.
db::Status build(report::ReportRun &run, bool toFile)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    out.setMargins(0, 300, 0, 300);
    const double width = out.paper().sizeThou().width();
    const GraduateListSelection s = selectionOf(run.values);
    const QDate today = c.clock.today();
    const QString unitName = s.allUnits ? QString() : biradibul(c, s.ESDBLKD.left(2)).left(40);
    // For "0215" the unit's name is looked up with "02", and the department's with "02" and "15".
    const QString deptName = s.allUnits ? QString() : boladibul(c, s.ESDBLKD.left(2), s.ESDBLKD.mid(2, 2)).left(40);
    const QString title = s.deregistered ? QStringLiteral("KAYDI SİLİNENLER LİSTESİ") : QStringLiteral("MEZUNLAR LİSTESİ");
    const QString title1 = s.deregistered ? QStringLiteral("Tarihi") : QStringLiteral("Tarihi-Diploma No");
    const Settings settings = c.settings;
    out.setPageHeader([=](int) {
        Band h = pageTop(settings, title, width, 750);
        // 2250 is the 1650 of top plus the 600 of the column heads, so the band ends on the heads'
        // lower rule.
        h.setHeight(2250);
        const Font f = Font::arial(9), bold = Font::arial(8, true);
        h.text(xLeft, 1000, QStringLiteral("Fakülte/Y.Okul")).font(f);
        h.text(1700, 1000, unitName).font(f).chars(40).name(QStringLiteral("RPT:BIRADI"));
        h.text(xLeft, 1200, QStringLiteral("Bölüm/Program")).font(f);
        h.text(1700, 1200, deptName).font(f).chars(40).name(QStringLiteral("RPT:BOLADI"));
        const double top = 1650;
        h.hline(xLeft, top, xRight - xLeft);
        // Writes the two lines of a column head, 30 in from the rule on each side, hence the 60
        // taken off the width.
        const auto head = [&](double x, double to, const QString &a, const QString &b) {
            h.text(x + 30, top + 40, a).font(bold).box(to - x - 60);
            h.text(x + 30, top + 300, b).font(bold).box(to - x - 60);
        };
        head(xLeft, xNo, QStringLiteral("S.N"), QString());
        head(xNo, xAd, QStringLiteral("Numarası"), QStringLiteral("Kimlik No"));
        head(xAd, xBaba, QStringLiteral("Adı ve Soyadı"), QStringLiteral("Nüf.Kay.Old.İlçe/İl"));
        head(xBaba, xDog, QStringLiteral("Baba Adı"), QStringLiteral("Ana Adı"));
        // The second head of the column is the list's own (the date, and the diploma number
        // of graduates).
        head(xDog, xProg, QStringLiteral("Doğum Yeri ve Tarihi"), QString());
        h.text(xDog + 30, top + 300, title1).font(bold).box(xProg - xDog - 60).name(QStringLiteral("RPT:BASLIK1"));
        // The program's head takes both rows of its column.
        h.text(xProg + 30, top + 40, QStringLiteral("Geldiği  Program")).font(bold).box(xNot - xProg - 60, 520).wrap();
        head(xNot, xRight, QStringLiteral("Mezuniyet"), QStringLiteral("Notu"));
        columnRules(h, top, 600);
        h.hline(xLeft, top + 600, xRight - xLeft);
        return h;
    });
    out.setPageFooter([width, today](int page) { return pageFoot(page, today, width); });

    std::vector<GraduateListEntry> entries;
    QStringList queries;
    const db::Status st = graduateList(c, s, &entries, &queries);
    // Set before the status is tested, so the statements reach the field even after a failed
    // query.
    run.setField(QStringLiteral("SQP"), queries.join(QStringLiteral(";\n")));
    if (!st.ok())
        return st;
    out.print(Band(1));
    const Font f = Font::arial(7);
    for (const GraduateListEntry &e : entries) {
        run.step();
        run.countPerson();
        // Two rows of text, at 30 and 270, share the band; the grade, at 150, sits between them.
        Band line(500);
        line.text(xLeft + 30, 30, QString::number(e.I)).font(f).box(xNo - xLeft - 60).right().name(QStringLiteral("RPT:I"));
        line.text(xNo + 30, 30, e.OGRNO).font(f).box(xAd - xNo - 60).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd + 30, 30, e.AD + QLatin1Char(' ') + e.SOYAD).font(f).box(xBaba - xAd - 60).chars(31).shrinkTo(6).name(QStringLiteral("RPT:AD"));
        line.text(xBaba + 30, 30, e.BABAADI).font(f).box(xDog - xBaba - 60).chars(15).shrinkTo(6).name(QStringLiteral("RPT:BABAADI"));
        line.text(xDog + 30, 30, e.DOGYERAD).font(f).box(xDogTar - xDog - 40).chars(15).shrinkTo(6).name(QStringLiteral("RPT:DOGYERAD"));
        line.text(xDogTar, 30, report::picture(e.DOGTAR, u"d6")).font(f).box(xProg - xDogTar - 30).name(QStringLiteral("RPT:DOGTAR"));
        line.text(xLeft + 30, 270, QStringLiteral("(") + e.STA + QLatin1Char(')')).font(f).name(QStringLiteral("RPT:OGRSTA"));
        line.text(xNo + 30, 270, e.TCKIMLIKNO).font(f).box(xAd - xNo - 60).name(QStringLiteral("RPT:TCKIMLIKNO"));
        line.text(xAd + 30, 270, e.KAYYERAD + QLatin1Char(' ') + e.IL).font(f).box(xBaba - xAd - 60).chars(31).shrinkTo(6).name(QStringLiteral("RPT:KAYYERAD"));
        line.text(xBaba + 30, 270, e.ANAADI).font(f).box(xDog - xBaba - 60).chars(15).shrinkTo(6).name(QStringLiteral("RPT:ANAADI"));
        // The print takes 10 characters of the diploma number; the text file carries up to 20.
        line.text(xDog + 30, 270, report::picture(e.MEZTAR, u"d6") + QLatin1Char(' ') + e.DIPNO.left(10)).font(f).box(xProg - xDog - 60)
            .name(QStringLiteral("RPT:MEZTAR"));
        // The department (40 characters) on the lines of both rows, broken between words.
        line.text(xProg + 30, 30, e.BOLADI1).font(f).box(xNot - xProg - 60, 460).wrap().shrinkTo(6).chars(40).name(QStringLiteral("RPT:BOLADI1"));
        line.text(xNot + 30, 150, e.MGANO).font(f).box(xRight - xNot - 60).right().name(QStringLiteral("RPT:MGANO"));
        columnRules(line, 0, 500);
        line.hline(xLeft, 500, xRight - xLeft);
        out.print(line);
    }
    // The file variant has printed the whole list by now; the file comes in addition to the print
    // and does not replace it.
    if (!toFile)
        return db::Status::success();

    // "Diske Kaydet": the same list as a text file in the export folder (the name was
    // checked before the build).
    const QString name = graduateListFileName(run.values.value(QStringLiteral("DOS_ADI")).toString());
    const textfile::WriteResult r = graduateListFile(c.settings.exportFolder, name, entries).write(1); // the empty first line is no record
    textfile::report(r); // the failure, or the note on characters the code page lacks
    // The closing message follows a successful write alone; build reports success either way,
    // since the list itself is done.
    if (r.ok)
        ui().message(doneMessage());
    return db::Status::success();
}

// Listing all students needs a year, because with neither a department nor a year the status alone
// would narrow the query.
QString check(Context &, const report::Values &v, QString *focus)
{
    if (v.value(QStringLiteral("BTN")).toBool() && v.value(QStringLiteral("SCR:MEZYIL")).toInt() == 0) {
        *focus = QStringLiteral("SCR:MEZYIL");
        return yearRequiredMessage();
    }
    return {};
}

} // namespace

report::ReportDef mezlstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("MEZLST");
    def.caption = QStringLiteral("DOKUM EKRANI (mezlst)");
    def.title = QStringLiteral("KAYDI SİLİNENLER VE MEZUNLAR LİSTESİ");
    def.paper.choice = true;
    def.fields = {Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu"))
                      .filling([](Context &c) {
                          bolsecqByEquivalence(c);
                          report::Choices items;
                          for (const QString &t : bolsecqTexts(c))
                              items.append({t, t});
                          return items;
                      })
                      .initially([](Context &c) { return QVariant(c.scr.BOLUM); })
                      .storing([](Context &c, const QVariant &v) {
                          // An empty choice leaves the department remembered in c.scr.BOLUM as it
                          // was.
                          if (!v.toString().isEmpty())
                              c.scr.BOLUM = v.toString();
                      }),
                  Field::memo(QStringLiteral("SQP"), QString(), 1000).readOnlyBox().showingIf(reservedLogin),
                  Field::choice(QStringLiteral("SEC:SECIM"), QString(),
                                {{QStringLiteral("Mezunlar"), QStringLiteral("Mezunlar")},
                                 {QStringLiteral("Kaydı Silinenler"), QStringLiteral("Kaydı Silinenler")}})
                      .initially([](Context &) { return QVariant(QStringLiteral("Mezunlar")); }),
                  Field::number(QStringLiteral("SCR:MEZAY"), QStringLiteral("Ay / Yıl"), 2).initially([](Context &) { return QVariant(0); }),
                  Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Yıl"), 4).initially([](Context &) { return QVariant(0); }),
                  Field::text(QStringLiteral("DOS_ADI"), QStringLiteral("Dosya İsmi:"), 8),
                  Field::check(QStringLiteral("BTN"), QStringLiteral("Bütün Öğrencileri Listele")).showingIf(reservedLogin)};
    def.notes = {QStringLiteral("Not: Ay ve Yılı boş geçebilirsiniz.")};
    def.hooks.check = check;
    def.hooks.build = [](report::ReportRun &run) { return build(run, false); };
    // Copied after the fields, notes and check are set and before the button is added, so the file
    // variant has the same fields but no button of its own.
    report::ReportDef toFile = def;
    toFile.hooks.build = [](report::ReportRun &run) { return build(run, true); };
    toFile.hooks.check = [](Context &c, const report::Values &v, QString *focus) {
        const QString msg = check(c, v, focus);
        if (!msg.isEmpty())
            return msg;
        if (graduateListFileName(v.value(QStringLiteral("DOS_ADI")).toString()).isEmpty()) {
            *focus = QStringLiteral("DOS_ADI");
            return fileNameRefusal();
        }
        return QString();
    };
    report::Button disk;
    disk.name = QStringLiteral("BDISKET");
    disk.text = QStringLiteral("Diske Kaydet");
    disk.builds = std::make_shared<const report::ReportDef>(toFile);
    def.buttons = {disk};
    return def;
}

} // namespace ogris::listings
