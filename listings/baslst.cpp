/*
 * Selects the students of one equivalence group whose average lies in an honours band and prints
 * them as a numbered list, highest average first. The window definition ties the input fields to a
 * check and a build step; the build step turns the field values into a query, starts the page
 * heading, fetches the list and prints one band per student. The fetch takes averages from stored
 * rows where they exist and has the others computed department by department, then asks for
 * honours eligibility only for those inside the band. During that work it borrows the working year
 * and term of the shared screen state and puts them back before returning.
 */
#include "listings/baslst.h"

#include "grading/honours.h"
#include "db/values.h"
#include "grading/termgpa.h"
#include "listings/grouplist.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace ogris::listings {

using report::departmentCode, report::departmentField, report::termField, report::yearField;

QString honourTitle(HonourBand band)
{
    return band == HonourBand::Honour ? QStringLiteral("ONUR LİSTESİ") : QStringLiteral("YÜKSEK ONUR LİSTESİ");
}

// Both bounds are exclusive, so for averages of two decimals the bands meet without overlapping:
// 3.00 to 3.49 is the honour list, 3.50 to 4.00 the high-honour list. An average of 3.49 passes
// the first test and fails the second; 3.50 does the reverse.
bool inHonourBand(HonourBand band, const Decimal &a)
{
    if (band == HonourBand::Honour)
        return Decimal::fromString(QStringLiteral("2.99")) < a && a < Decimal::fromString(QStringLiteral("3.5"));
    return Decimal::fromString(QStringLiteral("3.49")) < a && a < Decimal::fromString(QStringLiteral("4.01"));
}

// The list is filled only after every query and computation has succeeded, so a failure returns
// its status with an empty list.
db::Status honourList(Context &c, const HonourQuery &q, std::vector<HonourEntry> *out)
{
    out->clear();
    db::Status st;
    // The students of every department of the group, by department, entry year and sequence.
    QString sql = QStringLiteral(
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, g.%1, "
        "CASE WHEN g.AKTYIL IS NULL AND EXISTS (SELECT 1 FROM ogr.DERSALMA1 a WHERE a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD "
        "AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM AND a.AKTYIL <= ?) THEN 1 ELSE 0 END FROM ogr.KIMLIK1 k "
        "JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
        "LEFT JOIN ogr.gano g ON g.AKTYIL = ? AND g.DONEM = ? AND g.KAYYIL = k.KAYYIL AND g.BIRKOD = k.BIRKOD "
        "AND g.BOLKOD = k.BOLKOD AND g.SIRNUM = k.SIRNUM WHERE ")
                      .arg(q.termOnly ? QLatin1String("DGANO") : QLatin1String("MGANO"))
        + report::equivalenceCondition(QStringLiteral("b"));
    // The order follows the placeholders in the SQL text: the year limit of the course-row test,
    // then year and term of the average join, then the group condition. The optional entry year
    // must come last.
    QVariantList binds = QVariantList{q.year, q.year, q.term} + report::equivalenceBinds(q.esd);
    if (q.kayyil != 0) {
        sql += QStringLiteral(" AND k.KAYYIL = ?");
        binds << q.kayyil;
    }
    sql += QStringLiteral(" ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
    struct Row {
        StudentNumber no;
        QString AD, SOYAD;
    };
    // Only the candidates are kept: a student whose stored average of the term lies in the
    // band, and one without a stored row who has course rows up to the term's year (his
    // average is computed below, by department). The others cannot be listed.
    std::vector<Row> students;
    // Keyed by packed student number; stored averages go in while reading, computed ones are added
    // per department, and both later passes read from here.
    QHash<qint64, Decimal> averages;
    QMap<QPair<int, int>, QList<StudentNumber>> missing;
    {
        db::Cursor cur = c.db->query(sql, binds);
        while ((st = cur.next()).ok()) {
            const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            // Flagged students are kept before their average is known, which is why the band is
            // tested again further down.
            if (db::intOf(cur.value(7)) == 1) {
                missing[{no.BIRKOD, no.BOLKOD}] << no;
            } else {
                // Null means a stored row without this average, or neither a stored row nor course
                // rows up to the year.
                if (cur.value(6).isNull())
                    continue;
                const Decimal a = db::decimalOf(cur.value(6), 2);
                if (!inHonourBand(q.band, a))
                    continue;
                averages.insert(no.packed(), a);
            }
            students.push_back({no, rtrim(cur.value(4).toString()), rtrim(cur.value(5).toString())});
        }
        if (st.code != db::NoMoreRows)
            return st;
        // The normal end of the cursor is itself a status that is not ok; without this reset the
        // steps below would be skipped.
        st = db::Status::success();
    }
    QSet<qint64> ineligible;
    // Saved because the screen state is shared with the rest of the program. No return may be
    // placed between here and the restore, so errors are carried in st until then.
    const int oldYear = c.scr.AKTYIL, oldTerm = c.scr.DONEM;
    c.scr.AKTYIL = q.year; // the eligibility counts the rows up to this term
    c.scr.DONEM = q.term;
    for (auto it = missing.cbegin(); it != missing.cend() && st.ok(); ++it) {
        // Entry year 0 in the query is passed on as -1. The mode argument 1 or 0 below must agree
        // with the DGANO or MGANO column chosen in the SQL, or stored and computed averages would
        // mix.
        const grading::StudentSelection sel{q.kayyil != 0 ? q.kayyil : -1, it.key().first, it.key().second};
        st = grading::computedTermAverages(c, q.year, q.term, sel, it.value(), q.termOnly ? 1 : 0, &averages);
    }
    if (st.ok()) {
        // The eligibility of those whose average lies in the band.
        QList<StudentNumber> numbers;
        // Narrowing to the band first keeps the eligibility lookup to students who could be
        // listed.
        for (const Row &s : students)
            if (inHonourBand(q.band, averages.value(s.no.packed())))
                numbers << s.no;
        const grading::HonoursEligibility e = grading::honoursEligibilityOf(c, grading::CourseRows::Main, numbers);
        if ((st = e.status()).ok())
            for (const StudentNumber &no : std::as_const(numbers))
                if (!e.eligible(no))
                    ineligible.insert(no.packed());
    }
    c.scr.AKTYIL = oldYear;
    c.scr.DONEM = oldTerm;
    if (!st.ok())
        return st;
    // Walks the students in query order, which the stable sort relies on for equal averages.
    for (const Row &s : students) {
        const Decimal a = averages.value(s.no.packed());
        if (!inHonourBand(q.band, a) || ineligible.contains(s.no.packed()))
            continue;
        out->push_back({s.no.text(), s.AD.left(14), s.SOYAD.left(16), a});
    }
    // The operands are swapped to sort descending. Averages 3.20, 3.45, 3.20 become 3.45, 3.20,
    // 3.20, with the two equal ones still in query order.
    std::stable_sort(out->begin(), out->end(), [](const HonourEntry &a, const HonourEntry &b) { return b.MEZNOTU < a.MEZNOTU; });
    return db::Status::success();
}

namespace {

// Left edges of the columns, shared by heading and rows so that they stay aligned; xEnd is the
// right edge of the table.
constexpr double xSn = 0, xNo = 500, xAd = 1850, xSoyad = 3500, xNot = 5200, xEnd = 6800;

// Only choice 1 gives the honour band; any other value, a missing one included, gives high honour.
HonourQuery queryOf(const report::Values &v)
{
    HonourQuery q;
    q.esd = departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString());
    q.year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    q.term = v.value(QStringLiteral("SCR:DONEM")).toInt();
    q.kayyil = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
    q.band = v.value(QStringLiteral("SCR:BASSEC")).toInt() == 1 ? HonourBand::Honour : HonourBand::HighHonour;
    q.termOnly = v.value(QStringLiteral("SCR:YILSEC")).toBool();
    return q;
}

QString check(Context &, const report::Values &v, QString *focus) { return checkGroupFields(v, focus); }

// When the heading step returns false the run ends as a success without querying the students.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    const HonourQuery q = queryOf(run.values);
    // The title follows the choice of this run, also when nobody falls into the band.
    if (!startGroupList(run, q.esd, honourTitle(q.band), QStringLiteral("Aktif Yıl/Dönem"), q.year, q.term, [](report::Band &b) {
            const report::Font label = report::Font::arial(9, true);
            const double top = groupColumnsTop;
            b.hline(0, top, xEnd, 10);
            b.text(xSn, top + 110, QStringLiteral("S.N")).font(label);
            b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xNot - xNo).center();
            b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
            b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
            b.text(xNot, top + 110, QStringLiteral("Genel Başarı Notu")).font(label).box(xEnd - xNot).center();
            b.hline(0, top + 380, xEnd, 10);
        }))
        return db::Status::success();

    using report::Font;
    std::vector<HonourEntry> list;
    if (const db::Status st = honourList(c, q, &list); !st.ok())
        return st;
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const HonourEntry &e : list) {
        run.step();
        run.countPerson();
        const int sn = run.line();
        report::Band line(190);
        line.text(xSn, 10, report::picture(sn, u"n3")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, e.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, e.AD).font(value).box(xSoyad - xAd).chars(14).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, e.SOYAD).font(value).box(xNot - xSoyad).chars(16).name(QStringLiteral("RPT:SOYAD"));
        // The box is 1300 wide, so the right-aligned average ends at 6500, 300 short of the table
        // edge.
        line.text(xNot, 10, report::picture(e.MEZNOTU, u"n10.2")).font(value).box(xEnd - xNot - 300).right()
            .name(QStringLiteral("RPT:MEZNOTU"));
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

// The SCR names given here must match the keys read by queryOf, and the option values 1 and 2 its
// band choice.
report::ReportDef baslstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("BASLST");
    def.caption = QStringLiteral("DOKUM EKRANI (baslst)");
    def.title = QStringLiteral("Başarı Listesi");
    def.paper.choice = true;
    def.fields << departmentField(&bolsecqByEquivalence) << yearField(QStringLiteral("Aktif Yıl")) << termField(true)
               << Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) {
                      return QVariant(0);
                  })
               << Field::option(QStringLiteral("SCR:BASSEC"), QStringLiteral("Başarı Listesi"),
                                {{QStringLiteral(" Onur Lst."), 1}, {QStringLiteral(" Yüksek Onur Lst."), 2}})
               << Field::check(QStringLiteral("SCR:YILSEC"), QStringLiteral("Sadece İstenen Aktif Yıl ve Dönem"));
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void BASLST(Context &c) { report::runReportWindow(c, baslstDef()); }

} // namespace ogris::listings
