/*
 * Builds summer-school results for up to twelve students and a few guests. For each student it
 * reads the course history, then plans up to three rows: a retake, a course of the own department
 * not yet taken, and a course of another unit, which may also get an equivalence record. Planned
 * rows collect in a list, the guests borrow their courses from it, and the list is written at the
 * end. Equivalence records are inserted during planning, before the result rows.
 */
#include "grading/demo_summer.h"

#include "grading/gradetypes.h"
#include "keys/keys.h"

#include <QHash>
#include <optional>

namespace ogris::grading {

namespace {
constexpr int Summer = 2011;

// One planned result row, held in memory until the final loop writes it.
struct Web {
    QString ogrno;
    CourseCode ders;
    int first;
    int second; // -1: no second exam yet
    bool guest;
};
} // namespace

db::Status addDemoSummerSchool(db::Database &db)
{
    QVariant any;
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.yazwebders"), {}, &any);
    // Returns an ok status when rows already exist, so a repeated call adds nothing.
    if (!st.ok() || any.toInt() > 0)
        return st;

    QList<StudentNumber> students;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE OGRSTA = ? AND BIRKOD <> 1 "
                                                 "AND KAYYIL <= ? ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"),
                                  {QStringLiteral("K"), Summer});
        int n = 0;
        // Takes rows 0, 25, 50 and so on of the ordered list, up to row 275, which spreads the
        // choice over units and makes it repeatable.
        while (cur.next().ok())
            if (n++ % 25 == 0 && students.size() < 12)
                students << StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
    }
    QList<Web> rows;
    bool withEquivalent = true;
    for (int i = 0; i < students.size(); ++i) {
        const StudentNumber &s = students.at(i);
        const QVariantList key{s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM};
        QList<CourseCode> taken;
        QHash<QString, CourseCode> takenByName;
        CourseCode weak;
        {
            // Oldest year first, so both the name map and the weak course keep the earliest match.
            // The left join keeps courses without a catalogue row: they count as taken but have no
            // name to match.
            db::Cursor cur = db.query(QStringLiteral("SELECT a.DBIRKOD, a.DBOLKOD, a.DKOD, a.HARFNOT, a.AKTYIL, k.DERSAD FROM ogr.DERSALMA1 a "
                                                     "LEFT JOIN ogr.DERSLER1 k ON k.DBIRKOD = a.DBIRKOD AND k.DBOLKOD = a.DBOLKOD AND k.DKOD = a.DKOD WHERE ")
                                          + StudentNumber::condition(u"a") + QStringLiteral(" ORDER BY a.AKTYIL, a.DONEM, a.DBIRKOD, a.DBOLKOD, a.DKOD"),
                                      key);
            while (cur.next().ok()) {
                const CourseCode c{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()};
                taken << c;
                const QString name = cur.value(5).toString().trimmed();
                // A departmental elective's name stands for no one course.
                if (!name.isEmpty() && !name.startsWith(u"Mesleki Seçmeli") && !takenByName.contains(name))
                    takenByName.insert(name, c);
                const QString letter = cur.value(3).toString().trimmed();
                // DKOD 0 means that no weak course has been found yet. CC, DC and DD count here as
                // well as FF and FE.
                if (weak.DKOD == 0 && cur.value(4).toInt() <= Summer
                    && (letter == u"FF" || letter == u"FE" || letter == u"DD" || letter == u"DC" || letter == u"CC"))
                    weak = c;
            }
        }
        if (weak.DKOD != 0) // a retake: the course row exists
            rows << Web{s.text(), weak, 70 + i, 80 + i, false};
        // A course of the department never taken; every third without its second exam yet.
        db::Cursor offers = db.query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DBIRKOD = ? "
                                                    "AND DBOLKOD = ? ORDER BY DKOD"),
                                     {Summer, s.BIRKOD, s.BOLKOD});
        // Adds the lowest-numbered offer the student has not taken, then stops; if all were taken,
        // no row is added.
        while (offers.next().ok()) {
            const CourseCode c{offers.value(0).toInt(), offers.value(1).toInt(), offers.value(2).toInt()};
            if (!taken.contains(c)) {
                rows << Web{s.text(), c, 55 + i, i % 3 == 2 ? -1 : 65 + i, false};
                break;
            }
        }
        // A course of another unit; every other one is the same course as one the student
        // took (a course of the same name), recorded as its equivalent.
        db::Cursor other = db.query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DBIRKOD <> ? "
                                                   "AND DBIRKOD <> 0 AND DBIRKOD <> 1 ORDER BY DBIRKOD, DBOLKOD, DKOD"),
                                    {Summer, s.BIRKOD});
        // Student i passes over the first i offers, so that students do not all start from the
        // same course.
        int skip = i;
        std::optional<CourseCode> plain;
        while (other.next().ok()) {
            if (skip-- > 0)
                continue;
            const CourseCode c{other.value(0).toInt(), other.value(1).toInt(), other.value(2).toInt()};
            if (taken.contains(c))
                continue;
            const auto same = takenByName.constFind(other.value(3).toString().trimmed());
            // While an equivalent is wanted, offers without a matching name are passed over, but
            // the first of them is kept as a fallback.
            if (withEquivalent && same == takenByName.cend()) {
                if (!plain)
                    plain = c;
                continue;
            }
            // Here same points at a real entry, because the check above has already sent a missing
            // match on to the next offer. With the flag off it may be the end iterator and must
            // not be read.
            if (withEquivalent) {
                db::Record e = blankRecord(db, QStringLiteral("ogr.ESDEGER1"));
                e.set(QStringLiteral("DBIRKOD"), same->DBIRKOD).set(QStringLiteral("DBOLKOD"), same->DBOLKOD)
                    .set(QStringLiteral("DKOD"), same->DKOD).set(QStringLiteral("EDBIRKOD"), c.DBIRKOD)
                    .set(QStringLiteral("EDBOLKOD"), c.DBOLKOD).set(QStringLiteral("EDKOD"), c.DKOD).set(QStringLiteral("AKTYIL"), Summer)
                    .set(QStringLiteral("DONEM"), 1);
                if (!(st = db.insert(e)).ok())
                    return st;
            }
            // The flag lives across students and flips only when a row is added here. Clearing
            // plain keeps the fallback below from adding a second row.
            withEquivalent = !withEquivalent;
            plain.reset();
            rows << Web{s.text(), c, 60, 90, false};
            break;
        }
        // Reached with a value when an equivalent was wanted and none turned up. The flag stays
        // set, so the next student tries again.
        if (plain)
            rows << Web{s.text(), *plain, 60, 90, false};
    }
    // Guests of other universities, numbered by the web side.
    if (!rows.isEmpty())
        for (int g = 1; g <= 3; ++g)
            rows << Web{QStringLiteral("9000000%1").arg(g), rows.at(g % rows.size()).ders, 50 + 10 * g, 55 + 10 * g, true};

    // The index also alternates the two empty forms of DISUNIVER among own students: NULL on even
    // rows, blank on odd ones.
    for (int i = 0; i < rows.size(); ++i) {
        const Web &w = rows.at(i);
        db::Record r = blankRecord(db, QStringLiteral("ogr.yazwebders"));
        // Codes and marks are bound as doubles, and a second mark of -1 is written as NULL, not as
        // a number.
        r.set(QStringLiteral("OGRNO"), w.ogrno).set(QStringLiteral("DBIRKOD"), double(w.ders.DBIRKOD))
            .set(QStringLiteral("DBOLKOD"), double(w.ders.DBOLKOD)).set(QStringLiteral("DALTKOD"), 0.0).set(QStringLiteral("DKOD"), double(w.ders.DKOD))
            .set(QStringLiteral("AKTYIL"), double(Summer)).set(QStringLiteral("DONEM"), 3.0).set(QStringLiteral("SINAVI"), double(w.first))
            .set(QStringLiteral("SINAVII"), w.second < 0 ? QVariant() : QVariant(double(w.second)));
        // The web side leaves DISUNIVER of own students NULL or blank.
        r.set(QStringLiteral("DISUNIVER"), w.guest ? QVariant(QStringLiteral("E")) : i % 2 == 0 ? QVariant() : QVariant(QStringLiteral("")));
        if (!(st = db.insert(r)).ok())
            return st;
    }
    return {};
}

} // namespace ogris::grading
