/*
 * Finds the students a grade screen works on, computes their GPA entries and final letters term by
 * term, and stores them. checkStudentSearch yields the lock code that findStudents puts on the
 * students, and the runs take that list a slice at a time. loadRunData reads a slice into RunData,
 * from which gpaListFrom and reevaluateLettersFrom decide in memory. Letters depend on the GPAs in
 * ogr.gano, so storeGpaAndLetters stores a slice's GPA rows first. A GPA entry carries a basis of
 * its course rows, and storing passes it over once those rows have changed. The bulk rows are a
 * separate path into ogr.DERSALMA1.
 */
#include "grading/gradetabs.h"

#include "db/freequery.h"
#include "grading/average.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gpa.h"
#include "grading/gradelookups.h"
#include "grading/groupstore.h"
#include "grading/marks.h"
#include "grading/scales.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"
#include "settings.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <optional>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

// The free-query functions findStudentsByQuery, bulkRows and storeBulkRows refuse every login but
// this one, the other privileged logins included.
bool isQLogin(const Context &c) { return rtrim(c.kul.GIRISADI) == QLatin1String("Q"); }

bool isPrivilegedLogin(const Context &c)
{
    const QString n = rtrim(c.kul.GIRISADI);
    // A blank login name is turned away before the comparisons, because it would equal a special
    // login that is left blank in the settings.
    if (n.isEmpty())
        return false;
    return n == QLatin1String("Q") || n == rtrim(c.settings.specialLoginN1) || n == rtrim(c.settings.specialLoginN2);
}

bool usesGradeTabs(const Context &c) { return c.kul.STATU == u"00" || c.kul.STATU == u"01"; }

namespace {

// Takes the characters 0 to 9 and nothing else, so a sign, an inner blank or a digit of another
// script fails. An empty text fails too, which lets callers use the answer as "there is a number
// here" before they call toInt.
bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Whether the user reaches what an equivalence code belongs to: the privileged logins and
// users of unit 0 always, others when its first two digits are their unit.
bool reaches(const Context &c, const QString &esd)
{
    // toInt gives 0 for a code that does not start with a number, and BIRKODU is not 0 by the time
    // the two are compared, so a student or department without a usable code stays out of reach
    // for a user bound to a unit.
    return isPrivilegedLogin(c) || c.kul.BIRKODU == 0 || esd.left(2).toInt() == c.kul.BIRKODU;
}

QString nameOf(const db::Record &r)
{
    // The cut comes after joining, so the blank counts as well: a first name of 15 characters
    // leaves 14 for the surname.
    return (rtrim(r.text(QStringLiteral("OGRADI"))) + QLatin1Char(' ') + rtrim(r.text(QStringLiteral("OGRSOY")))).left(30);
}

QString nameOf(const QVariant &first, const QVariant &last) { return (textOf(first) + QLatin1Char(' ') + textOf(last)).left(30); }

const QString noRight = QStringLiteral("Bu işlem için yetkiniz yok...");

} // namespace

// ------------------------------------------------------------------ the searches

QString checkStudentSearch(Context &c, GradeTab tab, const StudentSearch &s, QString *unitCode, QString *lock)
{
    // The answer is an empty text when the search may run, else the message to show. The letters
    // tab takes its lock code as soon as a student or a unit fixes it and leaves unitCode alone;
    // the other tabs first settle unitCode and read the lock from it at the end.
    const bool letters = tab == GradeTab::Letters;
    const QString missingLock = QStringLiteral("prm:kilit eksik");
    if (s.oneStudent) {
        const QString no = rtrim(s.ogrno);
        if (const QString msg = studentNumberDigitsMessageShort(no); !msg.isEmpty())
            return msg;
        // Characters 5 to 8 of the student number are unit and department, "1203" in a number that
        // begins "20091203". The equivalence code found for them decides, not these digits
        // themselves, so a department mapped to another unit is judged as part of that unit.
        const QString esd = esdblkdbul(c, no.mid(4, 4));
        if (!reaches(c, esd))
            return rtrim(c.kul.GIRISADI) + QStringLiteral(" Bu Öğrenciye Erişim Hakkınız Yok...");
        // With one student the letters check ends here, so the year and unit filters are not
        // looked at. On the other tabs the checks below still run, and a chosen unit replaces the
        // unitCode set from the student.
        if (letters) {
            *lock = PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, esd.left(2).toInt());
            return *lock == QLatin1String("99") ? missingLock : QString();
        }
        *unitCode = esd.left(2);
    }
    if (s.yearFilter) {
        const QString y = s.yearText.trimmed();
        // Four digits are the least that is accepted. Passing this test is also what makes
        // findStudents apply the year, since it drops a year text that is not all digits.
        if (y.size() < 4 || !allDigits(y))
            return QStringLiteral("LÜTFEN KAYIT YILI GİRİNİZ..");
        if (!s.byUnit)
            return QStringLiteral("LÜTFEN BÖLÜM SEÇİNİZ..");
    }
    if (s.byUnit) {
        if (s.BIRKOD == 0)
            return QStringLiteral("LÜTFEN BÖLÜM SEÇİNİZ..");
        const QString esd = esdblkdbul(c, s.BIRKOD, s.BOLKOD);
        // Privileged logins skip both tests. For the rest, a chosen department is judged by the
        // unit in its equivalence code and a whole unit by its own number. A user of unit 0 passes
        // both, the first through reaches and the second through the BIRKODU > 0 condition.
        if (!isPrivilegedLogin(c)) {
            if (s.BOLKOD > 0 && !reaches(c, esd))
                return QStringLiteral("Sadece Kendi Biriminize Ait Bölümleri Seçebilirsiniz...");
            if (s.BOLKOD == 0 && c.kul.BIRKODU > 0 && s.BIRKOD != c.kul.BIRKODU)
                return letters ? QStringLiteral("Sadece Kendi Biriminize Ait Bölümleri Seçebilirsiniz...")
                               : QStringLiteral("Sadece Kendi Biriminizi Seçebilirsiniz...");
        }
        // A whole unit has no department row of its own: its code is the unit's.
        const QString code = s.BOLKOD == 0 ? report::zeroPadded(s.BIRKOD, 2) : esd.left(2);
        // A free query may go on without a lock code for the chosen unit, because
        // findStudentsByQuery looks the code up again for the unit of each student it finds.
        if (letters) {
            *lock = PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, code.toInt());
            if (!s.freeQuery && *lock == QLatin1String("99"))
                return missingLock;
            return {};
        }
        *unitCode = code;
    }
    // Letters without a chosen student or unit get here with *lock still as the caller passed it.
    if (letters)
        return {};
    // When neither a student nor a unit was chosen, unitCode still holds what the caller put in. A
    // text that is not a number is treated like a unit without parameters and ends in the same
    // message.
    const QString unit = unitCode->trimmed();
    *lock = allDigits(unit) ? PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, unit.toInt()) : QStringLiteral("99");
    if (*lock == QLatin1String("99"))
        return missingLock;
    return {};
}

// Three ways to a list: one student by key, one department by a join on its equivalence code, or a
// scan of a unit or everyone in key order. The lock code is not looked up here; the one passed in
// goes on each student, so it has to come from checkStudentSearch for the same search.
StudentList findStudents(Context &c, GradeTab tab, const StudentSearch &s, const QString &lock, const RunProgress &progress)
{
    StudentList out;
    const QString table = QStringLiteral("ogr.KIMLIK1");
    // Numbers run from 1 in the order of appending, so filters have to be applied before the call
    // or the numbering would show gaps. Progress is told a total of 0 because the length of the
    // list is not known while it is being read.
    auto append = [&](const StudentNumber &no, const QString &name, const QString &kaysek) {
        TabStudent t;
        t.NUM = int(out.students.size()) + 1;
        t.ogr = no;
        t.AD_SOY = name;
        t.KAYSEK = kaysek;
        t.KILIT = lock;
        out.students << t;
        if (progress)
            progress({QString(), int(out.students.size()), 0});
    };

    if (s.oneStudent) {
        const QString no = rtrim(s.ogrno);
        const StudentNumber n = StudentNumber::fromTextLenient(no);
        db::Record r(c.db->table(table));
        r.set(QStringLiteral("KAYYIL"), n.KAYYIL).set(QStringLiteral("BIRKOD"), n.BIRKOD).set(QStringLiteral("BOLKOD"), n.BOLKOD)
            .set(QStringLiteral("SIRNUM"), n.SIRNUM);
        const db::Status st = c.db->get(r);
        // A student who does not exist is an answer, not a failure: the message is set and the
        // status stays ok. Any other code is passed on in the status as well.
        if (!st.ok()) {
            out.message = s.ogrno + QStringLiteral(" nolu öğrencinin kimlik bilgisi bulunamadı...(dersnot_ogrbul)");
            if (st.code != db::RecordNotFound)
                out.status = st;
            return out;
        }
        // KAYSEK is not tested here, while both list branches below leave out students with KAYSEK
        // "4". A student asked for by number is returned whatever the value.
        append(n, nameOf(r), r.text(QStringLiteral("KAYSEK")));
        return out;
    }

    // A year text that is not all digits drops the filter silently instead of stopping the search,
    // so the check in checkStudentSearch has to run before this.
    const bool years = s.yearFilter && allDigits(s.yearText.trimmed());
    const int year = years ? s.yearText.trimmed().toInt() : 0;
    // The leading " AND" fits the department query, which already has a condition. The scan
    // further down cuts it off and puts WHERE in its place, so the clause has to keep beginning
    // with exactly these four characters.
    const QString yearClause = !years ? QString() : s.yearBelow ? QStringLiteral(" AND k.KAYYIL < ?") : QStringLiteral(" AND k.KAYYIL = ?");
    // The lambda below reads these columns by position, 0 to 3 for the student number, 4 and 5 for
    // the name and 6 for KAYSEK. Both have to change together.
    const QString cols = QStringLiteral("k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.KAYSEK");
    auto take = [&](const db::Cursor &cur) {
        return std::tuple(StudentNumber{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))},
                          nameOf(cur.value(4), cur.value(5)), textOf(cur.value(6)));
    };

    if (s.byUnit && s.BOLKOD > 0) {
        // Every department mapped to the chosen equivalence code; a department of a graduate
        // school (unit 50-98) lists nobody.
        QVariantList binds{report::zeroPadded(s.BIRKOD, 2) + report::zeroPadded(s.BOLKOD, 2)};
        // Placeholders are filled in order, so the year has to follow the equivalence code. That
        // code is two digits each for unit and department: unit 3, department 7 is looked up as
        // "0307".
        if (years)
            binds << year;
        const QString sql = QStringLiteral("SELECT %1 FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                           "WHERE b.ESDBLKD = ?%2 ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM")
                                .arg(cols, yearClause);
        out.status = readAll(c, table, sql, binds, [&](const db::Cursor &cur) {
            const auto [no, name, kaysek] = take(cur);
            // The rows come ordered by the department's own unit, and several units can share one
            // equivalence code, so a graduate row is passed over singly here instead of ending the
            // read.
            if (no.BIRKOD >= 50 && no.BIRKOD <= 98)
                return;
            if (kaysek == QLatin1String("4"))
                return;
            append(no, name, kaysek);
        });
        return out;
    }

    // A unit or everyone: the equivalence codes of every department, then the students in
    // the order of unit, department, entry year and number; the first student of a graduate
    // school (unit 50 and above in this order) ends the scan.
    QHash<int, int> esdUnit; // unit*100+department -> first two digits of its equivalence code
    {
        // Read to its end before the scan starts, since no other query can be sent while the
        // streamed one is open. The key 307 stands for unit 3, department 7. A code that does not
        // start with digits becomes -1, which equals no unit.
        const db::Status st = readAll(c, QStringLiteral("ogr.BOLUM1"), QStringLiteral("SELECT BIRKOD, BOLKOD, ESDBLKD FROM ogr.BOLUM1"), {},
                                              [&](const db::Cursor &cur) {
                                                  const QString esd = textOf(cur.value(2));
                                                  esdUnit.insert(intOf(cur.value(0)) * 100 + intOf(cur.value(1)),
                                                                 allDigits(esd.left(2)) ? esd.left(2).toInt() : -1);
                                              });
        if (!st.ok()) {
            out.status = st;
            return out;
        }
    }
    QVariantList binds;
    if (years)
        binds << year;
    // mid(4) takes off " AND", so " AND k.KAYYIL = ?" turns into " WHERE k.KAYYIL = ?". Without a
    // year filter there is no condition at all and the whole table is scanned.
    const QString sql = QStringLiteral("SELECT %1 FROM ogr.KIMLIK1 k%2 ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM")
                            .arg(cols, years ? QStringLiteral(" WHERE") + yearClause.mid(4) : QString());
    const int userUnit = c.kul.BIRKODU;
    {
        // Every student of the university passes by: streamed, so that PostgreSQL does not
        // hand the whole table over at once (nothing else is sent until the last row).
        db::Cursor cur = c.db->query(sql, binds, db::Database::Read::Streamed);
        db::Status st;
        while ((st = cur.next()).ok()) {
            const auto [no, name, kaysek] = take(cur);
            // Stopping is right only because the query sorts by k.BIRKOD first. With another
            // order, students after the first graduate row would be lost.
            if (no.BIRKOD >= 50 && no.BIRKOD <= 98)
                break;
            // A department missing from the map counts as -1 as well, so its students appear only
            // when neither the user nor the search is bound to a unit.
            const int esd = esdUnit.value(no.BIRKOD * 100 + no.BOLKOD, -1);
            // A user with a unit is held to that unit by this test alone. The unit chosen in the
            // search is compared only for users without one, in the next condition.
            if (userUnit > 0 && esd != userUnit)
                continue;
            if (s.byUnit && userUnit <= 0 && esd != s.BIRKOD)
                continue;
            if (kaysek == QLatin1String("4"))
                continue;
            append(no, name, kaysek);
        }
        // Leaving the loop by break keeps st ok, and reading to the end gives NoMoreRows. Both are
        // normal ends; any other code means the list is cut short, and it is returned with that
        // status.
        if (!st.ok() && st.code != db::NoMoreRows) {
            reportReadFailure(c, table, sql, st);
            out.status = st;
        }
    }
    if (out.status.ok())
        out.message = tab == GradeTab::Gpa ? QStringLiteral("Ganosu hesaplanacak öğrenciler tespit edildi...")
                                           : QStringLiteral("Harfnotu değerlendirilecek öğrenciler tespit edildi...");
    return out;
}

// Runs a typed query and turns its rows into students. Rows of ogr.KIMLIK1 carry name and KAYSEK
// themselves; rows of ogr.DERSALMA1 carry just the student number, so the identities are read
// afterwards. The lock code is then looked up for each student's own unit, not taken from the
// search.
StudentList findStudentsByQuery(Context &c, FreeSearch kind, const QString &text, const RunProgress &progress)
{
    StudentList out;
    if (!isQLogin(c)) {
        out.status = db::Status::error(db::DriverError, noRight);
        ui().message(noRight);
        return out;
    }
    const bool students = kind == FreeSearch::Students;
    const db::TableDef *table = c.db->table(students ? QStringLiteral("ogr.KIMLIK1") : QStringLiteral("ogr.DERSALMA1"));

    // The rows of the typed text: the students in the order met.
    struct Met {
        StudentNumber no;
        QString name, kaysek;
    };
    QList<Met> met;
    const db::Status st = db::runFreeQuery(*c.db, c.settings.freeQuery, rtrim(text), table, [&](const db::Record &r) {
        const StudentNumber no = StudentNumber::fromRecord(r);
        if (students) {
            met.append({no, nameOf(r), r.text(QStringLiteral("KAYSEK"))});
            return true;
        }
        // For the GPA kind a row with a number in either of these two mark columns does not bring
        // its student into the list. The student still gets in through another row that has none.
        if (kind == FreeSearch::CourseRowsGpa
            && (isNumeric(r.text(QStringLiteral("CHAARANOT"))) || isNumeric(r.text(QStringLiteral("CHAYARIYIL")))))
            return true;
        // Merges neighbouring rows only: rows of students A, A, B, A leave A, B, A. A query not
        // ordered by student therefore lists a student several times, and the runs compute him
        // each time.
        if (!met.isEmpty() && met.last().no == no)
            return true;
        met.append({no, {}, {}});
        return true;
    });
    if (!st.ok()) {
        showFailure(QStringLiteral("SQL komutu çalıştırılamadı..."), st);
        out.status = st;
        return out;
    }

    // Course rows: the students' identities in one read per unit set.
    QHash<qint64, QPair<QString, QString>> identity;
    // Whole units are read instead of single students, so the statement has one placeholder per
    // unit, however many students were met. Rows of students nobody asked for end up in the map
    // and are simply not looked up.
    if (!students && !met.isEmpty()) {
        QSet<int> unitSet;
        for (const Met &m : met)
            unitSet.insert(m.no.BIRKOD);
        QList<int> units(unitSet.begin(), unitSet.end());
        // QSet hands out its values in no fixed order; sorting binds the units in the same order
        // for the same set.
        std::sort(units.begin(), units.end());
        QStringList marks;
        QVariantList binds;
        for (int u : units) {
            marks << QStringLiteral("?");
            binds << u;
        }
        out.status = readAll(c, QStringLiteral("ogr.KIMLIK1"),
                                     QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, KAYSEK FROM ogr.KIMLIK1 WHERE BIRKOD IN (%1)")
                                         .arg(marks.join(QLatin1Char(','))),
                                     binds, [&](const db::Cursor &cur) {
                                         const StudentNumber no{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
                                         identity.insert(no.packed(), {nameOf(cur.value(4), cur.value(5)), textOf(cur.value(6))});
                                     });
        if (!out.status.ok())
            return out;
    }

    QHash<int, QString> locks;
    // Starts with a number no student has. It is needed besides the merging above because students
    // can drop out in between: from A, B, A with B lacking an identity row, the second A follows
    // the first directly and is passed over.
    StudentNumber lastAppended{-1, -1, -1, -1};
    // Each unit's code is asked for once and kept, so a list of thousands of students costs one
    // PRMKILIT call per unit met.
    auto lockOf = [&](int unit) {
        auto it = locks.constFind(unit);
        if (it == locks.cend())
            it = locks.insert(unit, PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, unit));
        return *it;
    };
    for (const Met &m : met) {
        TabStudent t;
        t.ogr = m.no;
        if (students) {
            t.AD_SOY = m.name;
            t.KAYSEK = m.kaysek;
        } else {
            const auto it = identity.constFind(m.no.packed());
            // A course row whose student has no row in ogr.KIMLIK1 is left out without a message.
            if (it == identity.cend())
                continue;
            // KAYSEK "4" is filtered for this kind alone. The other kinds keep such students,
            // unlike the list branches of findStudents.
            if (kind == FreeSearch::CourseRowsGpa && it->second == QLatin1String("4"))
                continue;
            // Rows of the student appended last are passed over.
            if (m.no == lastAppended)
                continue;
            t.AD_SOY = it->first;
            t.KAYSEK = it->second;
        }
        lastAppended = m.no;
        t.NUM = int(out.students.size()) + 1;
        t.KILIT = lockOf(m.no.BIRKOD);
        out.students << t;
        if (progress)
            progress({QString(), int(out.students.size()), 0});
    }
    if (kind != FreeSearch::CourseRowsBulk)
        out.message = QStringLiteral("döngü bitmiştir....");
    return out;
}

// ------------------------------------------------------------------ what the runs read

namespace {

// Identifies one course row: the student, the course and the term as one number, for example 20092
// for term 2 of 2009. Equality and qHash have to cover the same fields, or QHash would miss rows
// that are there.
struct RowKey {
    qint64 student;
    quint32 course;
    int term;
    bool operator==(const RowKey &o) const = default;
};
size_t qHash(const RowKey &k, size_t seed = 0) { return qHashMulti(seed, k.student, k.course, k.term); }

using RowExtra = LetterColumns;

using GanoRows = QHash<qint64, QMap<int, db::Record>>; // student -> term number -> stored row

// The students' rows, read set-wise: a short list by its students' keys in batches, a
// longer one by its department or units (rows of other students are passed over).
struct RunData {
    RegistrationLetters reg;
    // By packed student number. A student without course rows may have no entry, and the runs then
    // work on an empty history.
    QHash<qint64, StudentHistory> histories;
    GanoRows gano;
    // Filled only when loadRunData is called with letters, from the same rows as the histories.
    // The GPA list does without it.
    QHash<RowKey, RowExtra> extras;
    // Also for letters only. A unit with no row here is read as "99" by the letter run, the answer
    // PRMKILIT gives for it.
    QHash<int, QString> workingLocks; // unit -> lock code of the working term
};

QList<StudentNumber> studentsOf(const QList<TabStudent> &students)
{
    QList<StudentNumber> list;
    for (const TabStudent &s : students)
        list << s.ogr;
    return list;
}

// The ranges a slice of students is read by: those of more than studentKeyBatch students
// close together (studentRanges); none for another slice, which is read by its keys.
QList<StudentRange> sliceRanges(const QList<StudentNumber> &students)
{
    // The size is measured on the list as given, while the ranges are built from its distinct
    // students, so a student listed twice is not read twice.
    return students.size() > studentKeyBatch ? studentRanges(distinctStudents(students)) : QList<StudentRange>();
}

// The conditions that read the rows of a slice of students: its ranges, else its keys in
// batches (or its department or units).
QList<StudentRows> sliceRows(const QList<StudentNumber> &students)
{
    if (const QList<StudentRange> ranges = sliceRanges(students); !ranges.isEmpty())
        return {studentRangeRows(ranges)};
    return studentRowBatches(students);
}

// The stored GPA rows of the students.
db::Status readGano(Context &c, const QList<StudentNumber> &students, GanoRows *out)
{
    // The conditions used below may cover neighbours of the wanted students, as ranges and whole
    // units do. Rows of anyone not in this set are dropped.
    QSet<qint64> wanted;
    for (const StudentNumber &s : students)
        wanted.insert(s.packed());
    const db::TableDef *gt = c.db->table(QStringLiteral("ogr.gano"));
    for (const StudentRows &b : sliceRows(students)) {
        const QString sql = QStringLiteral("SELECT * FROM ogr.gano WHERE ") + b.where;
        db::Cursor cur = c.db->query(sql, b.binds);
        db::Record r(gt);
        db::Status st;
        while ((st = cur.next(r)).ok()) {
            const StudentNumber no = StudentNumber::fromRecord(r);
            // Adds to what *out already holds and replaces a term already there, but does not
            // remove terms missing from the table. A caller refreshing a student has to remove his
            // old rows first. The inner map sorts by term number, so last() is the latest term,
            // which the letter run relies on.
            if (wanted.contains(no.packed()))
                (*out)[no.packed()].insert(termNumber(int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM")))), r);
        }
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.gano"), sql, st);
            return st;
        }
    }
    return {};
}

// The working term's lock codes by unit.
db::Status readWorkingLocks(Context &c, RunData *d)
{
    // One read for all units of the working term, so deciding a course row needs no query of its
    // own.
    return readAll(c, QStringLiteral("ogr.PARAMETRE1"), QStringLiteral("SELECT BIRKODU, KILIT FROM ogr.PARAMETRE1 WHERE AKTYIL = ? AND DONEM = ?"),
                   {c.scr.AKTYIL, c.scr.DONEM},
                   [&](const db::Cursor &cur) { d->workingLocks.insert(intOf(cur.value(0)), textOf(cur.value(1))); });
}

// What the runs decide by, for a slice of their students. A slice of students close
// together is read as ranges: each table in one read, the course rows with their offers
// and results by forEachHistory (the final letters' columns with them), its equivalences
// and offers read once for the run into `shared`. Another list is read by its students'
// keys in batches.
db::Status loadRunData(Context &c, const QList<TabStudent> &students, bool letters, RunData *d,
                       const std::shared_ptr<SharedHistoryTables> &shared = nullptr)
{
    // An empty list leaves *d untouched and counts as success.
    if (students.isEmpty())
        return {};
    const QList<StudentNumber> list = studentsOf(students);
    QSet<qint64> wanted;
    for (const TabStudent &s : students)
        wanted.insert(s.ogr.packed());

    db::Status st;
    if (const QList<StudentRange> ranges = sliceRanges(list); !ranges.isEmpty()) {
        const StudentRows rows = studentRangeRows(ranges);
        // The second read runs only when the first succeeded, and st keeps the code of whichever
        // failed. The same form is used for the reads further down.
        if (!(st = RegistrationLetters::load(c, rows.where, rows.binds, &d->reg)).ok() || !(st = readGano(c, list, &d->gano)).ok())
            return st;
        StudentSelection sel;
        sel.ranges = ranges;
        HistoryOptions opt;
        opt.letterColumns = letters;
        opt.shared = shared;
        st = forEachHistory(c, sel, opt, [&](const StudentHistory &h) {
            const qint64 s = h.ogr.packed();
            // Ranges span the numbers between the wanted students as well, so histories of others
            // arrive here and are passed over.
            if (!wanted.contains(s))
                return;
            StudentHistory &kept = *d->histories.insert(s, h);
            if (!letters)
                return;
            // letterColumns runs parallel to rows: index i belongs to the same course row in both.
            // The letter run looks the columns up by key, so they are moved into extras, and the
            // kept copy is emptied to avoid holding them twice.
            for (qsizetype i = 0; i < h.rows.size(); ++i)
                d->extras.insert({s, h.rows.at(i).ders.packed(), h.rows.at(i).term()}, h.letterColumns.at(i));
            kept.letterColumns.clear();
        });
        if (!st.ok() || !letters)
            return st;
        return readWorkingLocks(c, d);
    }

    const QList<StudentRows> batches = studentRowBatches(list);
    // One batch is loaded straight into d->reg. Several are loaded into separate objects and
    // merged, so that the letters of all batches end up together.
    if (batches.size() == 1) {
        if (!(st = RegistrationLetters::load(c, batches.first().where, batches.first().binds, &d->reg)).ok())
            return st;
    } else {
        for (const StudentRows &b : batches) {
            RegistrationLetters part;
            if (!(st = RegistrationLetters::load(c, b.where, b.binds, &part)).ok())
                return st;
            d->reg.merge(part);
        }
    }
    if (!(st = readGano(c, list, &d->gano)).ok())
        return st;
    // The histories: one student's in one query, a short list by its keys, else the
    // selection's units set-wise.
    if (!(st = loadHistories(c, list, HistoryOptions(), &d->histories)).ok())
        return st;
    if (!letters)
        return {};
    // On this path the histories come without the final-letter columns being taken from them; a
    // query of its own fills extras under the same keys as the range path, so the letter run sees
    // no difference.
    for (const StudentRows &b : batches) {
        // The values are read by position: 0 to 3 student, 4 to 6 course, 7 and 8 term, 9 to 16
        // the letter columns in the order LetterColumns is filled. A column put in the middle
        // shifts everything after it.
        const QString sql = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, CHAARANOT, "
                                           "CHAYARIYIL, CHAYILSONU, TEKNOT, SONDUR, YHARFNOT, TNOT, YAZ FROM ogr.DERSALMA1 WHERE ")
                            + b.where;
        st = readAll(c, QStringLiteral("ogr.DERSALMA1"), sql, b.binds, [&](const db::Cursor &cur) {
            const StudentNumber s{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
            if (!wanted.contains(s.packed()))
                return;
            const RowKey k{s.packed(), CourseCode{intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6))}.packed(),
                           termNumber(intOf(cur.value(7)), intOf(cur.value(8)))};
            d->extras.insert(k, {textOf(cur.value(9)), textOf(cur.value(10)), textOf(cur.value(11)), textOf(cur.value(12)),
                                 textOf(cur.value(13)), textOf(cur.value(14)), decimalOf(cur.value(15), 2), decimalOf(cur.value(16), 2)});
        });
        if (!st.ok())
            return st;
    }
    return readWorkingLocks(c, d);
}

void setDecimal(db::Record &r, const char *column, const Decimal &v) { r.set(QString::fromLatin1(column), QVariant::fromValue(v)); }

} // namespace

// ------------------------------------------------------------------ GPA lists

namespace {

// The GPA list over rows already read. With `keepGano`, the rows the term-value store
// adds are added to d.gano as stored (for the students whose store held).
GpaListResult gpaListFrom(Context &c, const QList<TabStudent> &students, const GpaListOptions &opt, int *say, const RunProgress &progress,
                          RunData &d, bool keepGano, RunWarnings &warnings)
{
    // Walks each student's terms from the entry year on, makes one entry per counted term, and
    // afterwards, if asked, writes the term values. No query is sent while computing; everything
    // comes from d.
    GpaListResult out;
    const int workingYear = c.scr.AKTYIL;
    const QString computing = QStringLiteral("Öğrencilerin Ganoları Hesaplanıyor...");
    // Per student of the list, the entries of this run (a student listed twice is computed twice).
    QList<QPair<int, int>> spans; // first entry, entry count
    int done = 0;
    for (const TabStudent &s : students) {
        const StudentHistory h = d.histories.value(s.ogr.packed());
        // KAYSEK "8" changes how termValues works through its second argument; the cumulative sums
        // below are formed the same way for everyone.
        const bool article44 = rtrim(s.KAYSEK) == QLatin1String("8");
        const QMap<int, db::Record> stored = d.gano.value(s.ogr.packed());
        // Built from all of the student's course rows. Each entry then keeps just the part up to
        // its own term, and storing compares that part with the rows as they are at that moment.
        CourseRowsBasis basis; // what the values are decided from
        for (const CourseAttempt &a : h.rows)
            basis.add(a);
        Decimal credits, points;
        const int first = int(out.entries.size());
        // A limit of 0 or less means none, and the working year is the upper bound in any case:
        // with working year 2009, a limit of 2007 ends at 2007 and a limit of 2012 ends at 2009.
        const int lastYear = opt.lastYear > 0 ? std::min(opt.lastYear, workingYear) : workingYear;
        for (int y = s.ogr.KAYYIL; y <= lastYear; ++y)
            for (int t = 1; t <= 2; ++t) {
                // A term that is not registered or is locked gets no entry and adds nothing to the
                // running sums, so it is missing from the AGANO of later terms too. Only terms 1
                // and 2 are visited.
                if (!isRegisteredLetter(d.reg.letter(s.ogr, y, t)) || !lockAllowsTerm(s.KILIT, y, t, workingYear))
                    continue;
                // Can stay empty. A registered term without course rows still gets its entry, with
                // the cumulative values carried on.
                QVector<CourseAttempt> rows;
                for (const CourseAttempt &a : h.rows)
                    if (a.AKTYIL == y && a.DONEM == t)
                        rows.append(a);
                const GanoValues v = termValues(rows, article44);
                GpaListEntry e;
                // The counter belongs to the caller, so numbering continues over students, slices
                // and repeated calls.
                e.SAY = Decimal(++*say);
                e.AKTYIL = y;
                e.DONEM = t;
                e.OGR_NUM = s.ogr.text();
                e.KAYYIL = s.ogr.KAYYIL;
                e.BIRKOD = s.ogr.BIRKOD;
                e.BOLKOD = s.ogr.BOLKOD;
                e.SIRNUM = s.ogr.SIRNUM;
                e.KRETOP = v.KRETOP;
                e.AOTOP = v.AOTOP;
                e.DGANO = v.DGANO;
                // AGANO comes from sums, not from an average of term averages. Terms with 20
                // credits and 60 points, then 10 credits and 20 points, give average() 80 points
                // and 30 credits for the second term.
                credits += v.KRETOP;
                points += v.AOTOP;
                e.AGANO = average(points, credits);
                const int tn = termNumber(y, t);
                // MGANO is taken from the history itself. The filter passed here looks at the term
                // number alone, so the lock and registration tests above do not thin out its rows
                // as they do for AGANO.
                e.MGANO = computeGpa(h, GpaRule::Enrolled, [tn](const CourseAttempt &a) { return a.term() <= tn; }).average;
                // The stored value is needed for the bulk tab's comparison of old and new and is
                // left at its default elsewhere, or when the term has no stored row.
                if (opt.bulk && stored.contains(tn))
                    e.VAGANO = stored.value(tn).decimal(QStringLiteral("AGANO"));
                // Limited to the entry's term, so a later change in a newer term does not
                // invalidate the entries of older ones.
                e.basis = basis.upTo(tn);
                out.entries << e;
            }
        spans.append({first, int(out.entries.size()) - first});
        if (progress)
            progress({computing, ++done, int(students.size())});
    }

    if (opt.storeTermValues) {
        // GANODNM's write of the term values: each student's rows in one transaction.
        const db::TableDef *gt = c.db->table(QStringLiteral("ogr.gano"));
        // Only KRETOP, AOTOP and DGANO are written in this step. AGANO and MGANO stay as they are
        // in the table until storeGpaList writes the entries.
        const QString log = fitColumn(db::Record(gt), QStringLiteral("LOG"), logText(c, QStringLiteral("GANO(GANODNM)")));
        QHash<int, QList<db::Record>> added; // group -> rows added by its last write
        const GroupStore g = storeGroups(
            c, int(spans.size()),
            [&](int i, QStringList &) -> QString {
                const auto [first, count] = spans.at(i);
                // A group can be run again after a failed batch. Rows noted by the earlier attempt
                // were not kept by the database, so the list has to start empty each time.
                added.remove(i);
                for (int k = first; k < first + count; ++k) {
                    const GpaListEntry &e = out.entries.at(k);
                    const QString tail = QStringLiteral("%1-%2").arg(e.AKTYIL).arg(e.DONEM);
                    // A row stored before is changed; a row this run added (in a batch
                    // written again after a failure, or a term met twice) is found the same way.
                    {
                        // The change is tried first and a row is added only when nothing matched.
                        // An insert that hits an existing key would fail, and in PostgreSQL a
                        // failed statement makes the rest of the transaction unusable.
                        int affected = 0;
                        const db::Status st = c.db->execRepeated(
                            QStringLiteral("UPDATE ogr.gano SET KRETOP = ?, AOTOP = ?, DGANO = ?, LOG = ? WHERE AKTYIL = ? AND DONEM = ? "
                                           "AND ")
                                + StudentNumber::condition(),
                            {e.KRETOP.toString(2), e.AOTOP.toString(2), e.DGANO.toString(2), log, e.AKTYIL, e.DONEM, e.KAYYIL,
                             e.BIRKOD, e.BOLKOD, e.SIRNUM},
                            &affected);
                        if (!st.ok())
                            return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..****") + tail;
                        if (affected > 0)
                            continue;
                    }
                    db::Record r = blankRecord(*c.db, gt->qualifiedName());
                    r.set(QStringLiteral("AKTYIL"), e.AKTYIL).set(QStringLiteral("DONEM"), e.DONEM).set(QStringLiteral("KAYYIL"), e.KAYYIL)
                        .set(QStringLiteral("BIRKOD"), e.BIRKOD).set(QStringLiteral("BOLKOD"), e.BOLKOD).set(QStringLiteral("SIRNUM"), e.SIRNUM);
                    setDecimal(r, "KRETOP", e.KRETOP);
                    setDecimal(r, "AOTOP", e.AOTOP);
                    setDecimal(r, "DGANO", e.DGANO);
                    r.set(QStringLiteral("LOG"), log);
                    // Any text returned makes the whole student fail, so his earlier terms in this
                    // transaction are not kept either.
                    if (!c.db->insert(r).ok())
                        return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI YAPILAMADI../////") + tail;
                    if (keepGano)
                        added[i] << r;
                }
                return {};
            },
            {}, warnings);
        out.failures = g.failures;
        // Rows of failed students are left out, so d.gano does not claim rows the table does not
        // have. The following GPA store would otherwise try to change them.
        for (auto it = added.cbegin(); it != added.cend(); ++it) {
            if (g.failed.contains(it.key()))
                continue;
            for (const db::Record &r : *it)
                d.gano[StudentNumber::fromRecord(r).packed()].insert(
                    termNumber(int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM")))), r);
        }
    }
    return out;
}

// The bulk tab's 2007 marks and counters, entry after entry of a list in its order.
struct Marks2007 {
    // The bound for GKS: a counted student whose new AGANO is below 1.80 is also counted there.
    // Exactly 1.80 is not.
    const Decimal limit = Decimal::fromString(QStringLiteral("1.80"));
    QString previous;
    int GDEG = 0, GKS = 0;
    // Marks every changed 2007 entry but counts a student once, at his first marked one. If both
    // terms of 2007 changed, GDEG grows by 1 and GKS is decided by term 1. Since only the last
    // student is remembered, a student's entries have to stand together in the list.
    void mark(GpaListEntry &e)
    {
        if (e.AKTYIL == 2007 && e.AGANO != e.VAGANO)
            e.ISRT = QStringLiteral("X");
        // An entry that came in with "X" passes as well, because the mark is set here but not
        // taken away.
        if (e.AKTYIL != 2007 || e.ISRT != QLatin1String("X"))
            return;
        if (e.OGR_NUM == previous)
            return;
        previous = e.OGR_NUM;
        ++GDEG;
        if (e.AGANO < limit)
            ++GKS;
    }
};

// The slices of a list of students a run reads, decides and stores by, so that what it
// holds besides its results does not grow with the list: studentSlice students at a time,
// each slice read set-wise (loadRunData). `f` is told each
// slice [from, to) in order and answers whether to go on.
void forEachSlice(const QList<TabStudent> &students, const std::function<bool(qsizetype from, qsizetype to)> &f,
                  qsizetype size = studentSlice)
{
    // A size of 0 would leave from where it is and loop forever. With size 10, 25 students give
    // [0,10), [10,20) and [20,25).
    size = std::max<qsizetype>(1, size);
    for (qsizetype from = 0; from < students.size(); from += size)
        if (!f(from, std::min(students.size(), from + size)))
            return;
}

// The GPA list a slice of students at a time (each slice's term values stored before the
// next is read), every entry handed to `put` in list order.
GpaListResult gpaListSliced(Context &c, const QList<TabStudent> &students, const GpaListOptions &opt, int *say, const RunProgress &progress,
                            const std::function<void(GpaListEntry &&)> &put, RunWarnings &warnings)
{
    GpaListResult out;
    Marks2007 marks;
    const int total = int(students.size());
    // Created once outside the slices, so the equivalences and offers read for the first slice
    // serve the later ones.
    const std::shared_ptr<SharedHistoryTables> shared = sharedHistoryTables();
    forEachSlice(students, [&](qsizetype from, qsizetype to) {
        const QList<TabStudent> slice = students.mid(from, to - from);
        RunData d;
        // Stops at the first slice that cannot be read. Entries of earlier slices have already
        // gone to put, and it is for the caller to drop them; term values already stored stay
        // stored.
        if (const db::Status st = loadRunData(c, slice, false, &d, shared); !st.ok()) {
            out.status = st;
            return false;
        }
        RunProgress placed;
        // Shifts a slice's own count to its place in the whole list: the third student of a slice
        // starting at 500 is shown as 503 of the total.
        if (progress)
            placed = [&](const RunStep &s) { progress({s.text, s.done + int(from), total}); };
        GpaListResult part = gpaListFrom(c, slice, opt, say, placed, d, false, warnings);
        out.failures << part.failures;
        for (GpaListEntry &e : part.entries) {
            // Has to come before the move below. The counters live outside the slices, so a count
            // goes on across their borders.
            if (opt.bulk)
                marks.mark(e);
            put(std::move(e));
        }
        return true;
    });
    out.GDEG = marks.GDEG;
    out.GKS = marks.GKS;
    return out;
}

} // namespace

GpaListResult gpaList(Context &c, const QList<TabStudent> &students, const GpaListOptions &opt, int *say, const RunProgress &progress)
{
    RunWarnings warnings;
    QList<GpaListEntry> entries;
    // The entries are collected apart and handed over only after a complete run, so a failed read
    // returns a status with an empty list and not a partial one.
    GpaListResult out = gpaListSliced(c, students, opt, say, progress, [&](GpaListEntry &&e) { entries << std::move(e); }, warnings);
    if (out.status.ok())
        out.entries = std::move(entries);
    warnings.show(gpaTermValuesTitle);
    return out;
}

GpaListResult gpaList(Context &c, const QList<TabStudent> &students, const GpaListOptions &opt, int *say, GpaEntries &into,
                      const RunProgress &progress)
{
    RunWarnings warnings;
    GpaListResult out = gpaListSliced(c, students, opt, say, progress, [&](GpaListEntry &&e) { into.append(std::move(e)); }, warnings);
    // The container may already hold the entries of earlier slices. It is emptied completely,
    // including anything in it before the call.
    if (!out.status.ok())
        into.clear();
    warnings.show(gpaTermValuesTitle);
    return out;
}

// Counts again from zero over a list already computed. Marks set earlier are kept and counted, so
// calling it twice gives the same figures.
void markChanged2007(GpaListResult *r)
{
    Marks2007 marks;
    for (GpaListEntry &e : r->entries)
        marks.mark(e);
    r->GDEG = marks.GDEG;
    r->GKS = marks.GKS;
}

namespace {

// An entry whose course rows another desk changed since its values were decided from them:
// passed over, to be stored again.
QString gpaChangedMeanwhile(const GpaListEntry &e)
{
    return QStringLiteral("err:%1 %2 NOLU ÖĞRENCİNİN DERS KAYITLARI BU ARADA BAŞKA BİR KULLANICI TARAFINDAN DEĞİŞTİRİLDİ; YENİDEN "
                          "ÇALIŞTIRINIZ..(GANOKYDT) %3-%4")
        .arg(int(db::RowChanged))
        .arg(e.OGR_NUM)
        .arg(e.AKTYIL)
        .arg(e.DONEM);
}

// storeGpaList over the stored rows when they are known (`known`, as they stand now),
// else read here; `failedStudents` gets the students not stored or with an entry passed
// over (their stored rows are not what this run wrote).
GpaStoreReport storeGpaListWith(Context &c, const QList<GpaListEntry> &entries, const QString &callerLabel, bool bulk,
                                const RunProgress &progress, const GanoRows *known, QSet<qint64> *failedStudents, RunWarnings &warnings)
{
    GpaStoreReport out;
    if (entries.isEmpty())
        return out;
    // The entries by student in the order met, and the stored rows read set-wise.
    QList<qint64> order;
    QHash<qint64, QList<int>> byStudent;
    QList<TabStudent> students;
    for (int i = 0; i < entries.size(); ++i) {
        const GpaListEntry &e = entries.at(i);
        const StudentNumber no{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM};
        // Students are kept in the order first met, and their position in `order` is the group
        // number used by storeGroups and by every loop below. Entries of one student need not
        // stand together.
        if (!byStudent.contains(no.packed())) {
            order << no.packed();
            TabStudent t;
            t.ogr = no;
            students << t;
        }
        byStudent[no.packed()] << i;
    }
    QHash<QPair<qint64, int>, db::Record> stored;
    {
        GanoRows read;
        if (!known) {
            if (const db::Status st = readGano(c, studentsOf(students), &read); !st.ok()) {
                out.failures << st.text;
                warnings.add(storeFailedKind, st.text);
                return out;
            }
            known = &read;
        }
        // `known` may point at `read`, which ends with this block. The rows are therefore copied
        // into `stored`, and `known` must not be used after it.
        for (qint64 s : order) {
            const auto rows = known->constFind(s);
            if (rows == known->cend())
                continue;
            for (auto it = rows->cbegin(); it != rows->cend(); ++it)
                stored.insert({s, it.key()}, *it);
        }
    }
    const QString path = bulk ? QStringLiteral("dersnot(GANOKYDT2)") : QStringLiteral("dersnot(GANOKYDT)");
    const QString storing = QStringLiteral("Ganolar Kaydedildi...");
    int done = 0;
    // The course rows of the students a transaction writes, read again under its write lock:
    // an entry is written only while they hold what its values were decided from.
    QHash<qint64, CourseRowsBasis> now;
    // Works on positions [from, to) of `order`, one transaction's students, and starts `now`
    // afresh so that nothing from an earlier transaction is compared.
    const auto readBasis = [&](int from, int to) -> QString {
        now.clear();
        QList<StudentNumber> list;
        for (int i = from; i < to; ++i) {
            const QList<int> mine = byStudent.value(order.at(i));
            // Basis 0 stands for an entry without a recorded basis. It is written without
            // comparison, so a student who has only such entries needs no read.
            if (std::any_of(mine.cbegin(), mine.cend(), [&](int k) { return entries.at(k).basis != 0; }))
                list << StudentNumber::fromPacked(order.at(i));
        }
        for (const StudentRows &rows : list.isEmpty() ? QList<StudentRows>() : studentRowBatches(list)) {
            // The dialect's locking clause is added so that the rows just compared cannot be
            // changed by someone else between this check and the write.
            const QString sql = QStringLiteral("SELECT %1 FROM ogr.DERSALMA1 WHERE ").arg(courseRowsBasisColumns) + rows.where
                                + c.db->dialect().forUpdate();
            const db::Status st = readAll(c, QStringLiteral("ogr.DERSALMA1"), sql, rows.binds, [&](const db::Cursor &cur) {
                const StudentNumber s{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
                // These values have to match, in kind and scale, what add(CourseAttempt) takes
                // from a history. A difference would make unchanged rows look changed, and their
                // entries would be passed over.
                now[s.packed()].add(quint32(intOf(cur.value(4))), intOf(cur.value(5)), Decimal::fromUnits(db::wholeOf(cur.value(6)), 2),
                                    textOf(cur.value(7)), textOf(cur.value(8)), decimalOf(cur.value(9), 2));
            });
            if (!st.ok())
                return st.text;
        }
        return {};
    };
    GpaRowWriter writer(*c.db);
    // Where the engine writes many rows in one statement, a transaction of several students
    // first adds and writes at once the rows of every entry whose course rows still hold what
    // it was decided from (a term's first entry); the entries below then write what that left.
    QSet<int> sentTogether; // entries written so
    const auto readBasisAndWrite = [&](int from, int to) -> QString {
        // Cleared for every transaction. After a batch is rolled back and tried again, an entry
        // still listed here would be skipped although its row was not written.
        sentTogether.clear();
        // A single student, or an engine without multi-row writes, is left to the entry-by-entry
        // path, once the course rows have been read. A read failure goes back as the message.
        if (const QString m = readBasis(from, to); !m.isEmpty() || to - from < 2 || !writer.change.writesMany())
            return m;
        // Indexed by the bool `add`, so rows[0] holds changes and rows[1] additions. `of` runs
        // parallel and tells which entry each row came from.
        std::vector<QVariantList> rows[2]; // rows to change, rows to add
        std::vector<int> of[2];
        for (int i = from; i < to; ++i) {
            QSet<int> seen;
            for (int k : byStudent.value(order.at(i))) {
                const GpaListEntry &e = entries.at(k);
                const int tn = termNumber(e.AKTYIL, e.DONEM);
                // Changed entries and the second entry of a term are held back here. The
                // entry-by-entry path then reports the first kind and writes the second on top of
                // the first write.
                if ((e.basis != 0 && now.value(order.at(i)).upTo(tn) != e.basis) || seen.contains(tn))
                    continue;
                seen.insert(tn);
                bool add = false;
                const db::Record row = gpaRowOf(c, e, callerLabel, path, stored.value({order.at(i), tn}), &add);
                rows[add].push_back((add ? writer.add : writer.change).valuesOf(row));
                of[add].push_back(k);
            }
        }
        for (const bool add : {false, true}) {
            std::vector<bool> written;
            if (const db::Status st = (add ? writer.add : writer.change).writeMany(rows[add], &written); !st.ok())
                return st.text;
            // A row not written is not an error at this point. It stays out of sentTogether, and
            // the single write below tries it again and finds the message for it.
            for (size_t j = 0; j < written.size(); ++j)
                if (written[j])
                    sentTogether.insert(of[add][j]);
        }
        return {};
    };
    watchStore(order, false);
    const GroupStore g = storeGroups(
        c, int(order.size()),
        [&](int i, QStringList &skipped) -> QString {
            // Each entry on its own: a stored row gone or changed since the run read it, or
            // an entry whose course rows no longer hold what it was decided from, is passed
            // over, and the student's other terms are stored.
            QSet<int> seen; // a term met twice is read again as stored by the first write
            for (int k : byStudent.value(order.at(i))) {
                const GpaListEntry &e = entries.at(k);
                const int tn = termNumber(e.AKTYIL, e.DONEM);
                if (e.basis != 0 && now.value(order.at(i)).upTo(tn) != e.basis) {
                    skipped << gpaChangedMeanwhile(e);
                    continue;
                }
                const bool again = seen.contains(tn);
                // Noted before the sentTogether test on purpose: an entry already written in the
                // batch also counts as the term's first write, so a later entry of the same term
                // does not rely on the outdated row in `stored`.
                seen.insert(tn);
                if (sentTogether.contains(k))
                    continue;
                // For a repeated term the stored row is from before this transaction, so a null
                // pointer is passed on instead.
                const db::Record existing = again ? db::Record() : stored.value({order.at(i), tn});
                bool gone = false;
                if (const QString m = writeGpaEntry(c, e, callerLabel, path, again ? nullptr : &existing, &gone, &writer); !m.isEmpty()) {
                    // `gone` separates the two outcomes. A row gone or changed costs that one
                    // entry and the other terms go on; any other message makes the whole student
                    // fail.
                    if (!gone)
                        return m;
                    skipped << m;
                }
            }
            return {};
        },
        [&](int) {
            if (progress)
                progress({storing, ++done, int(order.size())});
        },
        warnings, {}, readBasisAndWrite);
    watchStore(order, true);
    out.failures = g.failures;
    // A student with four entries, one passed over, adds 3 to stored and one line to skipped. He
    // is also put in failedStudents, since the table no longer matches the run in full. A failed
    // student adds nothing to stored.
    for (int i = 0; i < order.size(); ++i) {
        const QStringList passed = g.skipped.value(i);
        if (!g.failed.contains(i)) {
            out.stored += int(byStudent.value(order.at(i)).size() - passed.size());
            out.skipped << passed;
        }
        if (failedStudents && (g.failed.contains(i) || !passed.isEmpty()))
            failedStudents->insert(order.at(i));
    }
    return out;
}

} // namespace

GpaStoreReport storeGpaList(Context &c, const QList<GpaListEntry> &entries, const QString &callerLabel, bool bulk,
                            const RunProgress &progress)
{
    RunWarnings warnings;
    GpaStoreReport out = storeGpaListWith(c, entries, callerLabel, bulk, progress, nullptr, nullptr, warnings);
    warnings.show(gpaStoreTitle(bulk));
    return out;
}

GpaStoreReport storeGpaList(Context &c, const GpaEntries &entries, const QString &callerLabel, bool bulk, const RunProgress &progress)
{
    // The entries in their order, studentSlice students at a time (cut before the first
    // entry of a student past them), each slice's stored rows read as it is stored.
    RunWarnings warnings;
    GpaStoreReport out;
    int students = 0;
    QList<GpaListEntry> slice;
    // `at` is moved on by the inner loop alone. It stops at the entry that opens a new slice
    // without consuming it, and the next round starts there.
    for (qsizetype at = 0; at < entries.size();) {
        slice.clear();
        QSet<qint64> met;
        for (; at < entries.size(); ++at) {
            const GpaListEntry &e = entries.at(at);
            const qint64 s = StudentNumber{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM}.packed();
            // Only a new student can end a slice, so consecutive entries of one student are stored
            // together, in the same transaction.
            if (!met.contains(s)) {
                if (met.size() == studentSlice)
                    break;
                met.insert(s);
            }
            slice << e;
        }
        // Asked after the slice is collected and before it is stored, so a slice read in part is
        // not written. Slices before it stay stored.
        if (entries.failed()) {
            const QString message = engine::spoolReadFailure(entries.error());
            out.failures << message;
            warnings.add(storeFailedKind, message);
            break;
        }
        RunProgress placed;
        // The number of students still to come is unknown, so the total grows with the run: with
        // 500 behind and 200 in this slice, the first step shows 501 of 700.
        if (progress)
            placed = [&](const RunStep &s) { progress({s.text, s.done + students, s.total + students}); };
        const GpaStoreReport part = storeGpaListWith(c, slice, callerLabel, bulk, placed, nullptr, nullptr, warnings);
        out.stored += part.stored;
        out.failures << part.failures;
        out.skipped << part.skipped;
        students += int(met.size());
    }
    warnings.show(gpaStoreTitle(bulk));
    return out;
}

// ------------------------------------------------------------------ the letter re-evaluation

namespace {

// `done` and `total` place these students in a longer run for the progress shown.
// `put` (when given) takes each entry in place of the result's list.
LetterRunResult reevaluateLettersFrom(Context &c, const QList<TabStudent> &students, const LetterRunOptions &opt, int *counter,
                                      const RunProgress &progress, const RunData &d, int done = 0, int total = -1,
                                      const std::function<void(LetterEntry &&)> &put = {})
{
    // Decides the final letter of every course row in the counted terms, using cumulative GPAs
    // from d.gano. Nothing is written here, so those rows have to be up to date before the call.
    LetterRunResult out;
    const int workingYear = c.scr.AKTYIL;
    const int workingTerm = c.scr.DONEM;
    const QString computing = QStringLiteral("Harf Notları Değerlendiriliyor...");
    if (total < 0)
        total = int(students.size());
    // The student and term of the last course-row read, as its query text (written once at the end).
    struct LastRead {
        StudentNumber ogr;
        int year = 0, term = 0;
    };
    std::optional<LastRead> last;
    for (const TabStudent &s : students) {
        // Counts every student of the list, also one who ends up without entries, so NUM can have
        // gaps. S below starts again at 1 for each student.
        ++*counter;
        long long S = 0;
        const QString lock = s.KILIT;
        const QString type = rtrim(s.KAYSEK);
        const bool type8 = opt.typeExceptions && type == QLatin1String("8");
        const bool type5 = opt.typeExceptions && type == QLatin1String("5");

        // The cumulative GPAs of the decisions from the stored rows by the lock code.
        Decimal GT, GC;
        const QMap<int, db::Record> rows = d.gano.value(s.ogr.packed());
        auto take = [&](const db::Record &r) {
            GT = r.decimal(QStringLiteral("AGANO"));
            GC = r.decimal(QStringLiteral("MGANO"));
        };
        // Under "00" the working term's row is taken, else the latest stored one. With rows 20081
        // and 20082 and working term 20091, the values come from 20082.
        if (lock == QLatin1String("00")) {
            const int working = termNumber(workingYear, workingTerm);
            if (rows.contains(working))
                take(rows.value(working));
            else if (!rows.isEmpty())
                take(rows.last());
        } else {
            for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
                const int y = it.key() / 10;
                const int t = it.key() % 10;
                // The rows run in term order and each allowed one overwrites the last, so the
                // newest allowed row remains. In working year 2009, "12" stops at 20082 while "02"
                // still takes 20091 but not 20092. With no allowed row both GPAs keep their
                // default.
                if (!type8 && ((lock == QLatin1String("12") && y >= workingYear)
                               || (lock == QLatin1String("02") && y == workingYear && t == 2)))
                    continue;
                take(*it);
            }
        }

        const StudentHistory h = d.histories.value(s.ogr.packed());
        for (int y = s.ogr.KAYYIL; y <= workingYear; ++y)
            for (int t = 1; t <= 2; ++t) {
                QString letter = d.reg.letter(s.ogr, y, t);
                // Type 5 counts all terms before the working year as registered, whatever the
                // records say. In the working year his real letter decides.
                if (type5 && y < workingYear)
                    letter = QStringLiteral("Y");
                if (!isRegisteredLetter(letter))
                    continue;
                if (!type8 && !lockAllowsTerm(lock, y, t, workingYear)) {
                    // Locked terms are counted only if they have course rows, because the caller
                    // uses the count to explain an empty result. lockedBy keeps the code of the
                    // last student concerned.
                    const auto locked = std::count_if(h.rows.cbegin(), h.rows.cend(), [&](const CourseAttempt &a) { return a.AKTYIL == y && a.DONEM == t; });
                    if (locked > 0) {
                        out.lockedRows += int(locked);
                        out.lockedBy = lock;
                    }
                    continue;
                }
                last = {s.ogr, y, t};
                QVector<const CourseAttempt *> termRows;
                for (const CourseAttempt &a : h.rows)
                    if (a.AKTYIL == y && a.DONEM == t)
                        termRows.append(&a);
                // Course order gives the same S to the same row on every run and matches the order
                // of the query text at the end. The pointers stay valid because h is not changed
                // in this loop.
                std::sort(termRows.begin(), termRows.end(), [](const CourseAttempt *a, const CourseAttempt *b) { return a->ders < b->ders; });
                for (const CourseAttempt *a : termRows) {
                    const LetterColumns x = d.extras.value({s.ogr.packed(), a->ders.packed(), a->term()});
                    // A refused row leaves before S is raised, so the numbering of the entries has
                    // no gaps.
                    if (QString refusal = letterRowRefusal(s.ogr, *a, x); !refusal.isEmpty()) {
                        out.refused << std::move(refusal);
                        continue;
                    }
                    // Two lock codes are in play: s.KILIT chose the terms above, while this one is
                    // the code of the student's own unit for the working term, as read with the
                    // slice.
                    LetterEntry e = decideCourseRow(s.ogr, s.AD_SOY, s.KAYSEK, *a, x, GT, GC, workingYear,
                                                    d.workingLocks.value(s.ogr.BIRKOD, QStringLiteral("99")));
                    e.S = ++S;
                    e.NUM = Decimal(*counter);
                    if (put)
                        put(std::move(e));
                    else
                        out.entries << std::move(e);
                }
            }
        if (progress)
            progress({computing, ++done, total});
    }
    if (last)
        out.lastQuery = QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL= %1 AND BIRKOD= %2 AND BOLKOD= %3 AND SIRNUM= %4 "
                                       "AND     AKTYIL  = %5 AND DONEM= %6 ORDER BY AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD")
                            .arg(last->ogr.KAYYIL)
                            .arg(last->ogr.BIRKOD)
                            .arg(last->ogr.BOLKOD)
                            .arg(last->ogr.SIRNUM)
                            .arg(last->year)
                            .arg(last->term);
    return out;
}

} // namespace

namespace {

// The letter run a slice of students at a time, every entry handed to `put` in list order.
LetterRunResult reevaluateLettersSliced(Context &c, const QList<TabStudent> &students, const LetterRunOptions &opt, int *counter,
                                        const RunProgress &progress, const std::function<void(LetterEntry &&)> &put)
{
    LetterRunResult out;
    const std::shared_ptr<SharedHistoryTables> shared = sharedHistoryTables();
    forEachSlice(students, [&](qsizetype from, qsizetype to) {
        const QList<TabStudent> slice = students.mid(from, to - from);
        RunData d;
        if (const db::Status st = loadRunData(c, slice, true, &d, shared); !st.ok()) {
            // On a failed read everything gathered from earlier slices is dropped, refused rows
            // and locked counts too, so the caller gets the status alone.
            out = {};
            out.status = st;
            return false;
        }
        LetterRunResult part = reevaluateLettersFrom(c, slice, opt, counter, progress, d, int(from), int(students.size()), put);
        out.refused.append(std::move(part.refused));
        // A slice without any counted term has no query text and must not blank the one from
        // before.
        if (!part.lastQuery.isEmpty())
            out.lastQuery = part.lastQuery;
        if (part.lockedRows > 0) {
            out.lockedRows += part.lockedRows;
            out.lockedBy = part.lockedBy;
        }
        return true;
    });
    return out;
}

} // namespace

LetterRunResult reevaluateLetters(Context &c, const QList<TabStudent> &students, const LetterRunOptions &opt, int *counter,
                                  const RunProgress &progress)
{
    QList<LetterEntry> entries;
    // As with the GPA list, entries reach the result only when every slice could be read.
    LetterRunResult out = reevaluateLettersSliced(c, students, opt, counter, progress, [&](LetterEntry &&e) { entries << std::move(e); });
    if (out.status.ok())
        out.entries = std::move(entries);
    return out;
}

LetterRunResult reevaluateLetters(Context &c, const QList<TabStudent> &students, const LetterRunOptions &opt, int *counter,
                                  LetterEntries &into, const RunProgress &progress)
{
    LetterRunResult out = reevaluateLettersSliced(c, students, opt, counter, progress, [&](LetterEntry &&e) { into.append(std::move(e)); });
    if (!out.status.ok())
        into.clear();
    return out;
}

// Per slice: read, compute GPA entries and store their term values, store the GPA rows, bring
// d.gano up to date, decide the letters from it, store the letters. The order matters because the
// letters are decided by the GPAs just computed. Work done by earlier slices stays stored when a
// later one stops the run.
GpaAndLetters storeGpaAndLetters(Context &c, const QList<TabStudent> &students, const GpaAndLetterOptions &opt, int *say, int *counter,
                                 const RunProgress &progress, GpaEntries *gpaInto, LetterEntries *lettersInto)
{
    GpaAndLetters out;
    // The warnings of each step apart, shown in one summary when the run ends, step by
    // step: the term values' store, the GPA store, the refused rows, the letter store.
    RunWarnings termValueWarnings, gpaWarnings, refusedWarnings, letterWarnings;
    Marks2007 marks;
    const int total = int(students.size());
    const std::shared_ptr<SharedHistoryTables> shared = sharedHistoryTables();
    const db::TableDef *gt = c.db->table(QStringLiteral("ogr.gano"));
    // A read of the run's rows that fails stops the run: said in the summary, not in a box
    // of its own.
    QStringList readFailures;
    qsizetype stoppedAt = -1;   // the first student of the slice whose read failed
    qsizetype gpaStoredTo = -1; // past the last student whose GPA rows were stored then
    forEachSlice(students, [&](qsizetype from, qsizetype to) {
        const QList<TabStudent> slice = students.mid(from, to - from);
        RunData d;
        {
            HeldReadFailures held(c);
            // Loaded with the letter columns from the start, since the same data serves both
            // halves of the slice.
            if (!(out.gpa.status = loadRunData(c, slice, true, &d, shared)).ok()) {
                readFailures = held.texts();
                stoppedAt = from;
                return false;
            }
        }
        RunProgress placed;
        if (progress)
            placed = [&](const RunStep &s) { progress({s.text, s.done + int(from), total}); };
        // keepGano is on because the GPA store below gets d.gano as the known rows. Without the
        // rows just added it would take them for missing and try to add them again.
        GpaListResult gpa = gpaListFrom(c, slice, opt.gpa, say, placed, d, true, termValueWarnings);
        out.gpa.failures << gpa.failures;
        for (GpaListEntry &e : gpa.entries) {
            if (opt.gpa.bulk)
                marks.mark(e);
            if (gpaInto)
                gpaInto->append(e);
        }
        out.gpaEntries += gpa.entries.size();
        // Assigned, not added: `marks` runs through all slices and already holds the totals.
        out.gpa.GDEG = marks.GDEG;
        out.gpa.GKS = marks.GKS;
        // Ends the run without setting stoppedAt, so the summary shows the failures themselves and
        // no sentence about unreadable records.
        if (opt.stopAtFailure && !gpa.failures.isEmpty())
            return false;
        QSet<qint64> failed;
        const GpaStoreReport stored = storeGpaListWith(c, gpa.entries, opt.gpaLabel, false, placed, &d.gano, &failed, gpaWarnings);
        out.gpaStore.stored += stored.stored;
        out.gpaStore.failures << stored.failures;
        out.gpaStore.skipped << stored.skipped;
        if (opt.stopAtFailure && !stored.failures.isEmpty())
            return false;
        // The letters take the GPA rows as stored now: the values just written for the
        // students stored, the rows as they stand for the others.
        for (const GpaListEntry &e : std::as_const(gpa.entries)) {
            const StudentNumber s{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM};
            // Students with a failed or passed-over entry are left out, because for them the
            // computed values are not what the table holds. They are read again below.
            if (failed.contains(s.packed()))
                continue;
            QMap<int, db::Record> &rows = d.gano[s.packed()];
            const int tn = termNumber(e.AKTYIL, e.DONEM);
            auto it = rows.find(tn);
            // A term new to the table has no row in memory yet, so one is made with its key. Only
            // the columns the GPA run writes are filled in, which spares a second read of the
            // whole slice.
            if (it == rows.end()) {
                db::Record r(gt);
                r.set(QStringLiteral("AKTYIL"), e.AKTYIL).set(QStringLiteral("DONEM"), e.DONEM).set(QStringLiteral("KAYYIL"), e.KAYYIL)
                    .set(QStringLiteral("BIRKOD"), e.BIRKOD).set(QStringLiteral("BOLKOD"), e.BOLKOD).set(QStringLiteral("SIRNUM"), e.SIRNUM);
                it = rows.insert(tn, r);
            }
            setDecimal(*it, "KRETOP", e.KRETOP);
            setDecimal(*it, "AOTOP", e.AOTOP);
            setDecimal(*it, "DGANO", e.DGANO);
            setDecimal(*it, "AGANO", e.AGANO);
            setDecimal(*it, "MGANO", e.MGANO);
        }
        gpa = {};
        if (!failed.isEmpty()) {
            QList<StudentNumber> again;
            for (qint64 s : failed) {
                // readGano adds to the map without clearing it, so the old rows go first; a row
                // deleted in the meantime would otherwise still be used for the letters.
                d.gano.remove(s);
                again << StudentNumber::fromPacked(s);
            }
            HeldReadFailures held(c);
            if (!(out.letters.status = readGano(c, again, &d.gano)).ok()) {
                // The slice's GPA rows are stored; its letters are not.
                readFailures = held.texts();
                // This slice is then half done, which the two positions express: letters are
                // missing from `from` on, GPA rows from `to` on.
                stoppedAt = from;
                gpaStoredTo = to;
                return false;
            }
        }
        LetterRunResult letters = reevaluateLettersFrom(c, slice, opt.letters, counter, progress, d, int(from), total);
        d = {}; // the slice's histories are not needed for the store
        // Refused rows go into their own warning list, so the summary names them between the GPA
        // store and the letter store.
        for (const QString &line : std::as_const(letters.refused))
            refusedWarnings.add(markRefusedKind, line);
        out.letters.refused << letters.refused;
        if (!letters.lastQuery.isEmpty())
            out.letters.lastQuery = letters.lastQuery;
        if (letters.lockedRows > 0) {
            out.letters.lockedRows += letters.lockedRows;
            out.letters.lockedBy = letters.lockedBy;
        }
        out.letterEntries += letters.entries.size();
        if (lettersInto)
            for (const LetterEntry &e : std::as_const(letters.entries))
                lettersInto->append(e);
        const StoreReport written = storeLetters(c, letters.entries, opt.letterLabel, &letterWarnings);
        out.letterStore.stored += written.stored;
        out.letterStore.failures << written.failures;
        out.letterStore.skipped << written.skipped;
        return true;
    }, opt.slice);
    RunWarnings all;
    if (stoppedAt >= 0) {
        out.stoppedAt = stoppedAt;
        // At most one of the two statuses is a failure, as either ends the run. An ok GPA status
        // therefore means that the second read before the letters failed.
        const db::Status &st = out.gpa.status.ok() ? out.letters.status : out.gpa.status;
        const QString reason = readFailures.isEmpty() ? failureText(QString(), st) : readFailures.join(QLatin1Char('\n'));
        const bool othersNamed = !termValueWarnings.isEmpty() || !gpaWarnings.isEmpty() || !refusedWarnings.isEmpty() || !letterWarnings.isEmpty();
        // gpaStoredTo is -1 when the slice itself could not be read. Raising it to stoppedAt makes
        // the stretch between the two empty, and the sentence about it is left out.
        const QString text = gpaAndLettersStopText(stoppedAt, students.at(stoppedAt).OGR_NUM(), std::max(stoppedAt, gpaStoredTo), total, othersNamed);
        // Two forms are given, one with line breaks and one on a single line. The reason is copied
        // first because replace changes the string it is called on.
        all.add(gpaAndLettersStoppedKind, text + QLatin1Char('\n') + reason, text + QLatin1Char(' ') + QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    all.append(termValueWarnings);
    all.append(gpaWarnings);
    all.append(refusedWarnings);
    all.append(letterWarnings);
    all.show(gpaAndLettersTitle);
    return out;
}

// Takes positions from 0 and writes them from 1. With at 20, gpaStoredTo 30 and total 50 it names
// student 21 as the stop, says the first 20 are fully stored, 21 to 30 have GPAs but no letters,
// and 31 to 50, 20 students, have neither.
QString gpaAndLettersStopText(qsizetype at, const QString &number, qsizetype gpaStoredTo, qsizetype total, bool othersNamed)
{
    QString text = QStringLiteral("İşlem %1. öğrencide (%2) okunamayan kayıtlar yüzünden durdu.").arg(at + 1).arg(number);
    if (at > 0)
        text += othersNamed ? QStringLiteral(" İlk %1 öğrencinin ganoları ve harf notları, aşağıda adı geçenler dışında, kaydedildi.").arg(at)
                            : QStringLiteral(" İlk %1 öğrencinin ganoları ve harf notları kaydedildi.").arg(at);
    if (gpaStoredTo > at)
        text += QStringLiteral(" %1.-%2. öğrencilerin ganoları kaydedildi, harf notları kaydedilmedi.").arg(at + 1).arg(gpaStoredTo);
    // The later of the two positions, so that students whose GPA rows were stored are not also
    // listed among those with nothing stored.
    const qsizetype rest = std::max(at, gpaStoredTo);
    if (total > rest)
        text += QStringLiteral(" %1.-%2. öğrencilerin (%3 öğrenci) ganoları ve harf notları kaydedilmedi.").arg(rest + 1).arg(total).arg(total - rest);
    return text;
}

// ------------------------------------------------------------------ the bulk tab's course rows

QList<BulkRow> bulkRows(Context &c, const QString &text, db::Status *status)
{
    QList<BulkRow> out;
    if (!isQLogin(c)) {
        *status = db::Status::error(db::DriverError, noRight);
        ui().message(noRight);
        return out;
    }
    *status = db::runFreeQuery(*c.db, c.settings.freeQuery, rtrim(text), c.db->table(QStringLiteral("ogr.DERSALMA1")),
                               [&](const db::Record &r) {
                                   BulkRow b;
                                   b.NUM = out.isEmpty() ? 1 : out.last().NUM + 1;
                                   b.OGR_NUM = StudentNumber::fromRecord(r).text();
                                   // The whole record is kept because storeBulkRows takes the key
                                   // columns of the course row from it.
                                   b.row = r;
                                   out << b;
                                   return true;
                               });
    if (!status->ok()) {
        showFailure(QStringLiteral("SQL komutu çalıştırılamadı..."), *status);
        // Rows met before the failure are thrown away, so a list on the screen is complete or
        // empty.
        out.clear();
    }
    return out;
}

// Gives every row the mark 0 and the letter and four-point value absoluteGrade finds for it. This
// changes the list in memory; storeBulkRows writes it.
void fillZeroMarks(QList<BulkRow> &rows)
{
    const Decimal zero;
    for (BulkRow &b : rows) {
        b.YBASNOT = zero;
        const int year = int(b.row.integer(QStringLiteral("AKTYIL")));
        // The first four digits of the student number are the entry year, so the grade depends on
        // both the year of the course and the year the student entered.
        const int entry = b.OGR_NUM.left(4).toInt();
        const Grade g = absoluteGrade(year, entry, zero);
        b.YHN = g.letter;
        b.YN4 = g.four;
    }
}

// Keeps what stands before the first "&" and writes a new trail after it. An old "ABC&X&Y" becomes
// "ABC&", the login, "&", the date and the fixed ending, so repeated stores replace the trail and
// do not lengthen it.
QString bulkTrail(Context &c, const QString &oldTusr)
{
    const qsizetype amp = oldTusr.indexOf(QLatin1Char('&'));
    const QString kept = amp >= 0 ? oldTusr.left(amp) : oldTusr;
    return kept + QLatin1Char('&') + rtrim(c.kul.GIRISADI) + QLatin1Char('&') + todayText(c) + QStringLiteral("&*") + QStringLiteral("?B4kydsql")
           + QStringLiteral("$D");
}

GpaStoreReport storeBulkRows(Context &c, const QList<BulkRow> &rows, const RunProgress &progress)
{
    GpaStoreReport out;
    if (!isQLogin(c)) {
        ui().message(noRight);
        out.failures << noRight;
        return out;
    }
    QList<qint64> order;
    QHash<qint64, QList<int>> byStudent;
    for (int i = 0; i < rows.size(); ++i) {
        // The grouping goes by the number shown in the row, while the write below uses the key
        // columns of its record; bulkRows derives the first from the second.
        const qint64 s = StudentNumber::fromTextLenient(rows.at(i).OGR_NUM).packed();
        if (!byStudent.contains(s))
            order << s;
        byStudent[s] << i;
    }
    const QString log = logText(c, QStringLiteral("DERSNOT(?B4kydsql)"));
    int done = 0;
    RunWarnings warnings;
    const GroupStore g = storeGroups(
        c, int(order.size()),
        [&](int i, QStringList &) -> QString {
            for (int k : byStudent.value(order.at(i))) {
                const BulkRow &b = rows.at(k);
                db::Record r(c.db->table(QStringLiteral("ogr.DERSALMA1")));
                // These nine columns identify one course row. The row is then read again, so that
                // columns changed since the query keep their present value and just the five set
                // below are overwritten.
                for (const char *col : {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM", "DBIRKOD", "DBOLKOD", "DKOD", "AKTYIL", "DONEM"})
                    r.set(QString::fromLatin1(col), b.row.value(QString::fromLatin1(col)));
                const db::Status st = c.db->get(r);
                if (st.code == db::RecordNotFound)
                    continue; // no longer there
                if (!st.ok())
                    return QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)");
                setDecimal(r, "NOT4", b.YN4);
                r.set(QStringLiteral("HARFNOT"), fitColumn(r, QStringLiteral("HARFNOT"), b.YHN));
                setDecimal(r, "NUMBASNOT", b.YBASNOT);
                // The trail is built on TUSR as read a moment ago, not on the text the query
                // returned.
                r.set(QStringLiteral("TUSR"), fitColumn(r, QStringLiteral("TUSR"), bulkTrail(c, r.text(QStringLiteral("TUSR")))));
                r.set(QStringLiteral("LOG"), fitColumn(r, QStringLiteral("LOG"), log));
                // A row that cannot be written fails the student's whole group, and his other rows
                // are not kept either. Other students are not affected by the message.
                if (!c.db->update(r).ok())
                    return QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)");
            }
            return {};
        },
        [&](int i) {
            Q_UNUSED(i);
            if (progress)
                progress({QString(), ++done, int(order.size())});
        },
        warnings);
    warnings.show(QStringLiteral("Ders Düzeltme (hnkaydet23)"));
    out.failures = g.failures;
    for (int i = 0; i < order.size(); ++i)
        if (!g.failed.contains(i))
            out.stored += int(byStudent.value(order.at(i)).size());
    return out;
}

} // namespace ogris::grading
