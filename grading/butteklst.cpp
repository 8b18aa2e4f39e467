/*
 * Compares the marks held in a student's course rows with the summer school, make-up and
 * single-course rows stored for the same student, course and term, and deletes chosen marks from
 * both sides. checkComparison judges a request and supplies the name shown with it; comparisonList
 * does not repeat those checks and builds the lines in two passes, course rows first and then
 * result rows no course line covered. Both passes meet through LineKey, the packed student, course
 * and term. Each line carries a four-character flag text, ST, which deleteMarks later reads to
 * decide which result tables to touch. After a partial deletion the line is rebuilt from the rows
 * by the same courseLine the list uses.
 */
#include "grading/butteklst.h"

#include "db/rows.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradetabs.h"
#include "grading/marks.h"
#include "grading/termgpa.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <tuple>

namespace ogris::grading {

namespace {

const QString courseTable = QStringLiteral("ogr.DERSALMA1");
const QString summerTable = QStringLiteral("ogr.YAZ");
const QString makeUpTable = QStringLiteral("ogr.butnot");
const QString singleTable = QStringLiteral("ogr.teknot");

// The list reads of each table only a row's key and what its lines show, by position: the
// other columns (stamps, logs, dates) are never converted, and no value is looked up by its
// column's name. The readers below take the columns in the order these lists give them.
const QString rowKeyColumns = QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD");
// The prefix goes before each column name, so the same list serves a plain read (empty prefix) and
// the join of the second pass ("a."), where the key names exist in both tables and would be
// ambiguous without it. The nine key columns take positions 0 to 8, so CHAARANOT is at 9 and YAZ
// at 18. A column added here shifts the positions courseAt reads.
QString courseColumns(const QString &prefix)
{
    QStringList cols;
    for (const QString &c : (rowKeyColumns + QStringLiteral(", CHAARANOT, CHAYARIYIL, CHAYILSONU, NUMBASNOT, TNOT, NOT4, HARFNOT, "
                                                            "YHARFNOT, TEKNOT, YAZ"))
                                .split(QStringLiteral(", ")))
        cols << prefix + c;
    return cols.join(QStringLiteral(", "));
}
// The three tables differ in what follows the key: position 9 is VIZE for the summer school,
// TEKNOT for the single course and NUMBASNOT for the make-up. resultAt branches on the same table
// names and must change together with these lists.
QString resultColumns(const QString &table)
{
    if (table == summerTable)
        return rowKeyColumns + QStringLiteral(", VIZE, FINALL, BASNOT, NOT4, HARFNOT, YHARFNOT");
    if (table == singleTable)
        return rowKeyColumns + QStringLiteral(", TEKNOT, NUMBASNOT, ENOT4, EHARFNOT, YHARFNOT");
    return rowKeyColumns + QStringLiteral(", NUMBASNOT, ENOT4, EHARFNOT, YHARFNOT");
}
const QString gpaColumns = QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DGANO, AGANO, MGANO");

// The places a value is read to, as a record of its table reads it: a floating column to
// six, a decimal column to its own.
constexpr int realPlaces = 6;
constexpr int markPlaces = 2;  // PDECIMAL(7,2): the 4-point marks and the averages
constexpr int wholePlaces = 0; // PDECIMAL(3,0): a course row's success mark

// What the lines show of a course row.
struct CourseValues {
    // Tells an absent row from a row whose marks are blank or 0. A default-constructed value means
    // "no such row", which is what a failed hash lookup or an invalid record yields.
    bool found = false;
    GradeKey key;
    QString CHAARANOT, CHAYARIYIL, CHAYILSONU;
    Decimal NUMBASNOT, TNOT, NOT4;
    QString HARFNOT, YHARFNOT, TEKNOT;
    Decimal YAZ;
};

// What the lines show of a row of a result table (the columns its table has).
struct ResultValues {
    bool found = false;
    GradeKey key;
    Decimal VIZE, FINALL, BASNOT, NOT4; // the summer school's
    Decimal TEKNOT;                     // the single course's
    Decimal NUMBASNOT, ENOT4;           // the make-up's and the single course's
    QString HARFNOT, EHARFNOT, YHARFNOT;
};

// One row per student and term, not per course, so the lines of one student's term share the same
// averages.
struct GpaValues {
    bool found = false;
    Decimal DGANO, AGANO, MGANO;
};

// Works for each select list that starts with rowKeyColumns; the nested braces follow the order of
// student, year, term and course.
GradeKey keyAt(const db::Rows &r)
{
    return {{r.integer(0), r.integer(1), r.integer(2), r.integer(3)}, r.integer(4), r.integer(5), {r.integer(6), r.integer(7), r.integer(8)}};
}

GradeKey keyOf(const db::Record &r)
{
    return {StudentNumber::fromRecord(r), int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM"))),
            CourseCode::fromRecord(r)};
}

// A row of courseColumns().
CourseValues courseAt(const db::Rows &r)
{
    CourseValues v;
    v.found = true;
    v.key = keyAt(r);
    v.CHAARANOT = r.text(9);
    v.CHAYARIYIL = r.text(10);
    v.CHAYILSONU = r.text(11);
    v.NUMBASNOT = r.decimal(12, wholePlaces);
    v.TNOT = r.decimal(13, markPlaces);
    v.NOT4 = r.decimal(14, markPlaces);
    v.HARFNOT = r.text(15);
    v.YHARFNOT = r.text(16);
    v.TEKNOT = r.text(17);
    v.YAZ = r.decimal(18, realPlaces);
    return v;
}

// A row of resultColumns(table).
ResultValues resultAt(const db::Rows &r, const QString &table)
{
    ResultValues v;
    v.found = true;
    v.key = keyAt(r);
    if (table == summerTable) {
        v.VIZE = r.decimal(9, realPlaces);
        v.FINALL = r.decimal(10, realPlaces);
        v.BASNOT = r.decimal(11, realPlaces);
        v.NOT4 = r.decimal(12, markPlaces);
        v.HARFNOT = r.text(13);
        v.YHARFNOT = r.text(14);
    } else if (table == singleTable) {
        v.TEKNOT = r.decimal(9, realPlaces);
        v.NUMBASNOT = r.decimal(10, realPlaces);
        v.ENOT4 = r.decimal(11, markPlaces);
        v.EHARFNOT = r.text(12);
        v.YHARFNOT = r.text(13);
    } else {
        v.NUMBASNOT = r.decimal(9, realPlaces);
        v.ENOT4 = r.decimal(10, markPlaces);
        v.EHARFNOT = r.text(11);
        v.YHARFNOT = r.text(12);
    }
    return v;
}

// The same values of a whole row read by its key (invalid: none).
CourseValues courseOf(const db::Record &r)
{
    CourseValues v;
    if (!r.isValid())
        return v;
    v.found = true;
    v.key = keyOf(r);
    v.CHAARANOT = r.text(QStringLiteral("CHAARANOT"));
    v.CHAYARIYIL = r.text(QStringLiteral("CHAYARIYIL"));
    v.CHAYILSONU = r.text(QStringLiteral("CHAYILSONU"));
    v.NUMBASNOT = r.decimal(QStringLiteral("NUMBASNOT"));
    v.TNOT = r.decimal(QStringLiteral("TNOT"));
    v.NOT4 = r.decimal(QStringLiteral("NOT4"));
    v.HARFNOT = r.text(QStringLiteral("HARFNOT"));
    v.YHARFNOT = r.text(QStringLiteral("YHARFNOT"));
    v.TEKNOT = r.text(QStringLiteral("TEKNOT"));
    v.YAZ = r.decimal(QStringLiteral("YAZ"));
    return v;
}

// Here the columns are asked for by name, so the table must match the record: only the summer
// school's row is asked for HARFNOT, the other two for EHARFNOT, and TEKNOT only of the single
// course's row.
ResultValues resultOf(const db::Record &r, const QString &table)
{
    ResultValues v;
    if (!r.isValid())
        return v;
    v.found = true;
    v.key = keyOf(r);
    if (table == summerTable) {
        v.VIZE = r.decimal(QStringLiteral("VIZE"));
        v.FINALL = r.decimal(QStringLiteral("FINALL"));
        v.BASNOT = r.decimal(QStringLiteral("BASNOT"));
        v.NOT4 = r.decimal(QStringLiteral("NOT4"));
        v.HARFNOT = r.text(QStringLiteral("HARFNOT"));
    } else {
        if (table == singleTable)
            v.TEKNOT = r.decimal(QStringLiteral("TEKNOT"));
        v.NUMBASNOT = r.decimal(QStringLiteral("NUMBASNOT"));
        v.ENOT4 = r.decimal(QStringLiteral("ENOT4"));
        v.EHARFNOT = r.text(QStringLiteral("EHARFNOT"));
    }
    v.YHARFNOT = r.text(QStringLiteral("YHARFNOT"));
    return v;
}

// A number column shown as a mark: whole numbers without places, 0 blank.
QString markText(const Decimal &v) { return v.isZero() ? QString() : v.toString(0); }

// Identifies a line: one course of one student in one term. It is the hash key that ties course
// rows, result rows and listed lines together without a query per row.
struct LineKey {
    qint64 student;
    quint32 course;
    int term;
    bool operator==(const LineKey &o) const = default;
};
// Covers the same three fields as the defaulted equality, so equal keys hash alike; a field added
// to LineKey has to be added here too if it is to spread the keys.
size_t qHash(const LineKey &k, size_t seed = 0) { return qHashMulti(seed, k.student, k.course, k.term); }

LineKey lineKey(const GradeKey &k) { return {k.ogr.packed(), k.ders.packed(), termNumber(k.AKTYIL, k.DONEM)}; }

// Copies the key in parts, so that line.key() can later lead deleteMarks back to the rows, and
// adds the course code as text for display and messages.
void setKey(ComparisonLine &l, const GradeKey &k)
{
    l.KAYYIL = k.ogr.KAYYIL;
    l.BIRKOD = k.ogr.BIRKOD;
    l.BOLKOD = k.ogr.BOLKOD;
    l.SIRNUM = k.ogr.SIRNUM;
    l.AKTYIL = k.AKTYIL;
    l.DONEM = k.DONEM;
    l.DBIRKOD = k.ders.DBIRKOD;
    l.DBOLKOD = k.ders.DBOLKOD;
    l.DKOD = k.ders.DKOD;
    l.DERSKOD = k.ders.text();
}

// Positions count from 1: 1 is the course row, 2 the summer school, 3 the make-up, 4 the single
// course. The text is first padded to four characters so that the write lands inside it; a
// position outside 1 to 4 is not allowed for.
void setFlag(ComparisonLine &l, int position, QChar f)
{
    while (l.ST.size() < 4)
        l.ST += QLatin1Char(' ');
    l.ST[position - 1] = f;
}

// A numeric mark other than 0 (the make-up and single-course marks are texts).
bool nonZeroMark(const QString &text) { return isNumeric(text) && !numericValue(text).isZero(); }

// The line of a course row with its result rows (each may be absent) and GPA row.
ComparisonLine courseLine(const CourseValues &row, const ResultValues &summer, const ResultValues &single, const ResultValues &makeUp,
                          const GpaValues &gpa)
{
    ComparisonLine l;
    l.ST = QStringLiteral("d   ");
    setKey(l, row.key);
    l.CHAARANOT = SNVKODGOS(row.CHAARANOT);
    l.CHAYARIYIL = SNVKODGOS(row.CHAYARIYIL);
    l.CHAYILSONU = SNVKODGOS(row.CHAYILSONU);
    l.NUMBASNOT = row.NUMBASNOT;
    l.TNOT = row.TNOT;
    l.NOT4 = row.NOT4;
    l.HARFNOT = row.HARFNOT;
    l.SONUC = row.YHARFNOT;
    if (summer.found) {
        setFlag(l, 2, QLatin1Char('y'));
        l.YAZ1 = markText(summer.VIZE);
        l.YAZ2 = markText(summer.FINALL);
        l.YZBSNOT = markText(summer.BASNOT);
        l.YNOT4 = summer.NOT4;
        l.YHARF = summer.HARFNOT;
    } else {
        // Without a summer row the flag rests on the course row's own YAZ, and only a value above
        // 0 gives '+'.
        setFlag(l, 2, row.YAZ > Decimal() ? QLatin1Char('+') : QLatin1Char('-'));
    }
    if (single.found) {
        setFlag(l, 4, QLatin1Char('t'));
        l.TD = single.TEKNOT;
        l.TKNOT4 = single.ENOT4;
        l.THARF = single.EHARFNOT;
        l.TBASNOT = single.NUMBASNOT;
    } else {
        setFlag(l, 4, nonZeroMark(row.TEKNOT) ? QLatin1Char('+') : QLatin1Char('-'));
    }
    if (makeUp.found) {
        setFlag(l, 3, QLatin1Char('b'));
        l.BNOT4 = makeUp.ENOT4;
        l.BHARF = makeUp.EHARFNOT;
        l.BBASNOT = makeUp.NUMBASNOT;
    } else {
        setFlag(l, 3, nonZeroMark(row.CHAYILSONU) ? QLatin1Char('+') : QLatin1Char('-'));
    }
    if (gpa.found) {
        l.DG = gpa.DGANO;
        l.AG = gpa.AGANO;
        l.MG = gpa.MGANO;
    }
    return l;
}

// The line of a result row whose course row carries no such mark.
ComparisonLine resultLine(const ResultValues &result, int position, const CourseValues &row)
{
    ComparisonLine l;
    l.ST = QStringLiteral("----");
    setFlag(l, position, QLatin1Char('x'));
    setKey(l, result.key);
    // The result's marks go into the line's general columns, not into the y, b or t columns
    // courseLine fills. The summer school gives its 4-point mark and letter, the other two their
    // NUMBASNOT.
    if (position == 2) { // the summer school's row
        l.NOT4 = result.NOT4;
        l.HARFNOT = result.HARFNOT;
    } else {
        l.NUMBASNOT = result.NUMBASNOT;
    }
    l.SONUC = result.YHARFNOT;
    if (row.found) {
        setFlag(l, 1, QLatin1Char('d'));
        l.CHAARANOT = SNVKODGOS(row.CHAARANOT);
        l.CHAYARIYIL = SNVKODGOS(row.CHAYARIYIL);
        l.CHAYILSONU = SNVKODGOS(row.CHAYILSONU);
    }
    return l;
}

// Returns an invalid record for an absent row and for a failed read alike. Callers that must tell
// the two apart, or report the code, pass st; the others let courseOf and resultOf turn the
// invalid record into found = false.
db::Record keyed(Context &c, const QString &table, const GradeKey &k, db::Status *st = nullptr)
{
    db::Record r(c.db->table(table));
    k.setInto(r);
    const db::Status s = c.db->get(r);
    if (st)
        *st = s;
    return s.ok() ? r : db::Record();
}

} // namespace

// An empty return means the request may go on; otherwise the text is the message to show. bilgi is
// written only on success in modes 2 and 3, where it must not be null. Other modes pass without a
// check.
QString checkComparison(Context &c, const ComparisonRequest &r, QString *bilgi)
{
    const bool privileged = isPrivilegedLogin(c);
    // A login with BIRKODU 0 belongs to no single unit and is therefore not held to one.
    const bool reachesAll = privileged || c.kul.BIRKODU == 0;
    if (r.mode == 2) {
        const QString no = rtrim(r.ogrno);
        switch (studentNumberFault(no)) {
        case StudentNumberFault::None: break;
        case StudentNumberFault::Length: return QStringLiteral("Lütfen Öğrenci Nurmarasını Doğru Girin...");
        case StudentNumberFault::NotDigits: return QStringLiteral("Öğrenci No Sadece Sayısal Bir Değer Olmalıdır...");
        }
        // The four characters from offset 4 of the student number are looked up for their
        // equivalence code, whose first two digits are the unit compared with the login's. A code
        // that yields no number counts as 0 and so does not match a login bound to a unit.
        if (!reachesAll && esdblkdbul(c, no.mid(4, 4)).left(2).toInt() != c.kul.BIRKODU)
            return QStringLiteral("Bu Öğrenciye Erişim Hakkınız Yok");
        *bilgi = rtrim(ogradsoyadbul(c, no));
    } else if (r.mode == 3) {
        // Refused only when both codes are 0; one of them alone being 0 goes on to the equivalence
        // lookup.
        if (r.BIRKOD == 0 && r.BOLKOD == 0)
            return QStringLiteral("Lütfen Birim ve Bölüm Kodunu Girin...");
        const QString esd = esdblkdbul(c, r.BIRKOD, r.BOLKOD);
        if (!reachesAll && esd.left(2).toInt() != c.kul.BIRKODU)
            return QStringLiteral("Bu Bölüme Erişim Hakkınız Yok");
        *bilgi = rtrim(boladibul(c, r.BIRKOD, r.BOLKOD));
    }
    return {};
}

// On a failed read the status is set and the lines gathered so far stay in the result, so a caller
// has to look at the status before taking the list as complete. Modes other than 2 and 3 give an
// empty list.
ComparisonList comparisonList(Context &c, const ComparisonRequest &r, const RunProgress &progress)
{
    ComparisonList out;
    if (r.mode != 2 && r.mode != 3)
        return out;
    // The selection: the student, or the unit and department of the equivalence code.
    QStringList columns; // each compared with one bound value
    QVariantList binds;
    QString bilgi;
    if (r.mode == 2) {
        const StudentNumber s = StudentNumber::fromTextLenient(rtrim(r.ogrno));
        columns = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};
        binds = {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM};
        bilgi = rtrim(ogradsoyadbul(c, rtrim(r.ogrno)));
    } else {
        const QString esd = esdblkdbul(c, r.BIRKOD, r.BOLKOD);
        columns = {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")};
        // The equivalence code is cut into two pairs of digits: "0512" selects BIRKOD 5 and BOLKOD
        // 12.
        binds = {esd.left(2).toInt(), esd.mid(2, 2).toInt()};
        bilgi = rtrim(boladibul(c, esd.left(2).toInt(), esd.mid(2, 2).toInt()));
    }
    // Each column added needs its value added in the same order, since the condition is made of
    // bare question marks.
    if (r.onlyTerm) {
        columns << QStringLiteral("AKTYIL") << QStringLiteral("DONEM");
        binds << r.year << r.term;
    }
    // A second BIRKOD condition is joined to the first with AND, so a login bound to unit 5 gets
    // no rows when the selection names unit 7.
    if (c.kul.BIRKODU > 0) {
        columns << QStringLiteral("BIRKOD");
        binds << c.kul.BIRKODU;
    }
    // Built as a function because the second pass needs the same condition with "r." before each
    // column. The question marks keep their order, so the same binds serve both forms.
    auto condition = [&](const QString &prefix) {
        QStringList parts;
        for (const QString &col : columns)
            parts << prefix + col + QStringLiteral(" = ?");
        return parts.join(QStringLiteral(" AND "));
    };
    const QString where = condition(QString());
    const QString order = r.mode == 2 ? QStringLiteral(" ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD")
                                      : QStringLiteral(" ORDER BY AKTYIL, DONEM, BIRKOD, BOLKOD, KAYYIL, SIRNUM, DBIRKOD, DBOLKOD, DKOD");
    // A department's course rows are read in the course-row key's order, which the engines
    // walk by that key for the department (ordered by term first, SQLite walks every course
    // row of the university from 2005 on instead), and put in the term order here: both
    // orders are over the whole key, so the lines come out the same.
    const QString courseOrder =
        r.mode == 2 ? order : QStringLiteral(" ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM");

    // The result tables and the GPA rows of the selection, each in one read.
    struct Table {
        QString name;
        int position;
        QVector<ResultValues> rows;
        QHash<LineKey, int> index;
    };
    // The order counts twice: the first pass picks its tables by index (0 summer, 1 make-up, 2
    // single course), and the second pass gives a key found in several tables its one line from
    // the earliest of them.
    Table tables[] = {{summerTable, 2, {}, {}}, {makeUpTable, 3, {}, {}}, {singleTable, 4, {}, {}}};
    for (Table &t : tables) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(resultColumns(t.name), t.name, where, order);
        db::Rows rows(*c.db, sql, binds);
        db::Status st;
        while ((st = rows.next()).ok()) {
            t.rows.append(resultAt(rows, t.name));
            t.index.insert(lineKey(t.rows.last().key), int(t.rows.size() - 1));
        }
        // next() ends the loop both at the end of the rows and on an error; only the code tells
        // them apart. Without this test a broken read would pass for a short list.
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, t.name, sql, st);
            out.status = st;
            return out;
        }
    }
    // Keyed by student and term only, as the averages have no course.
    QHash<QPair<qint64, int>, GpaValues> gpa;
    {
        const QString sql = QStringLiteral("SELECT %1 FROM ogr.gano WHERE %2").arg(gpaColumns, where);
        db::Rows rows(*c.db, sql, binds);
        db::Status st;
        while ((st = rows.next()).ok())
            gpa.insert({StudentNumber{rows.integer(0), rows.integer(1), rows.integer(2), rows.integer(3)}.packed(),
                        termNumber(rows.integer(4), rows.integer(5))},
                       {true, rows.decimal(6, markPlaces), rows.decimal(7, markPlaces), rows.decimal(8, markPlaces)});
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.gano"), sql, st);
            out.status = st;
            return out;
        }
    }
    // Gives a value with found = false when the table has no row for the key, which courseLine
    // takes as "absent".
    auto resultFor = [](const Table &t, const LineKey &k) {
        const int i = t.index.value(k, -1);
        return i < 0 ? ResultValues() : t.rows.at(i);
    };

    // First pass: the course rows from 2005 on with a numeric make-up mark, a single-course
    // mark other than 0 or a summer mark other than 0. The query leaves out only rows that
    // can pass none of the three (no make-up mark, no single-course mark or "0", no summer
    // mark); the number test itself is made here, one SQL text for every engine.
    QHash<LineKey, int> listed;
    {
        const QString query = QStringLiteral("SELECT %1 FROM ogr.DERSALMA1 WHERE %2 AND AKTYIL >= 2005 "
                                             "AND (CHAYILSONU <> '' OR (TEKNOT <> '' AND TEKNOT <> '0') OR YAZ <> 0)%3");
        const QString sql = query.arg(courseColumns(QString()), where, courseOrder);
        // "Q" is shown the rows the list stands on, every column of them.
        QString shown = query.arg(QStringLiteral("*"), where, courseOrder);
        // Each turn fills the first question mark left, so the values fall in bind order; they are
        // whole numbers and bring in no new question mark. Only the text for display is filled in,
        // the query itself runs with bound values.
        for (const QVariant &b : binds)
            shown.replace(shown.indexOf(QLatin1Char('?')), 1, b.toString());
        out.queryText = shown;
        db::Rows rows(*c.db, sql, binds);
        db::Status st;
        int done = 0;
        while ((st = rows.next()).ok()) {
            const CourseValues row = courseAt(rows);
            // The make-up mark needs only to be a number, so a make-up of "0" is listed although
            // its flag becomes '-' when no make-up row exists. A make-up text that is not a number
            // passes the query but is dropped here unless one of the other two marks is set.
            if (!isNumeric(row.CHAYILSONU) && !nonZeroMark(row.TEKNOT) && row.YAZ.isZero())
                continue;
            const LineKey k = lineKey(row.key);
            // The arguments go summer, single course, make-up, which is not the order of the
            // tables array; hence the indexes 0, 2, 1.
            ComparisonLine l = courseLine(row, resultFor(tables[0], k), resultFor(tables[2], k), resultFor(tables[1], k),
                                          gpa.value({k.student, k.term}));
            l.BILGI = bilgi;
            // Only the presence of the key is used later. The stored position no longer holds once
            // the lines are sorted below.
            listed.insert(k, int(out.lines.size()));
            out.lines.append(l);
            if (progress)
                progress({QString(), ++done, 0});
        }
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, courseTable, sql, st);
            out.status = st;
            return out;
        }
        if (r.mode != 2) {
            const auto termOrder = [](const ComparisonLine &l) {
                return std::tuple(l.AKTYIL, l.DONEM, l.BIRKOD, l.BOLKOD, l.KAYYIL, l.SIRNUM, l.DBIRKOD, l.DBOLKOD, l.DKOD);
            };
            // Runs before the second pass, so result lines stay after the course lines. The
            // comparison covers the whole key and leaves no ties, so an unstable sort gives a
            // fixed order.
            std::sort(out.lines.begin(), out.lines.end(),
                      [&](const ComparisonLine &a, const ComparisonLine &b) { return termOrder(a) < termOrder(b); });
        }
    }
    // Second pass: result rows of course rows not listed, summer school, make-up, single
    // course. The course rows of a table's result rows, when one of them is not listed, in
    // one read joined by key.
    QHash<LineKey, CourseValues> courseRows;
    for (const Table &t : tables) {
        // Also true for an empty table, which then costs no query.
        if (std::all_of(t.rows.cbegin(), t.rows.cend(), [&](const ResultValues &res) { return listed.contains(lineKey(res.key)); }))
            continue;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 r JOIN ogr.DERSALMA1 a ON a.KAYYIL = r.KAYYIL AND a.BIRKOD = r.BIRKOD "
                                           "AND a.BOLKOD = r.BOLKOD AND a.SIRNUM = r.SIRNUM AND a.DBIRKOD = r.DBIRKOD AND a.DBOLKOD = r.DBOLKOD "
                                           "AND a.DKOD = r.DKOD AND a.AKTYIL = r.AKTYIL AND a.DONEM = r.DONEM WHERE %3")
                                .arg(courseColumns(QStringLiteral("a.")), t.name, condition(QStringLiteral("r.")));
        db::Rows rows(*c.db, sql, binds);
        db::Status st;
        while ((st = rows.next()).ok()) {
            const CourseValues row = courseAt(rows);
            courseRows.insert(lineKey(row.key), row);
        }
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, courseTable, sql, st);
            out.status = st;
            return out;
        }
    }
    for (const Table &t : tables) {
        for (const ResultValues &res : t.rows) {
            const LineKey k = lineKey(res.key);
            if (listed.contains(k))
                continue;
            // A result row without a course row gets the default value here, and its line keeps
            // '-' at position 1.
            const CourseValues row = courseRows.value(k);
            ComparisonLine l = resultLine(res, t.position, row);
            l.BILGI = bilgi;
            // Marks the key as taken, so the same course and term in a later table does not
            // produce a second line.
            listed.insert(k, int(out.lines.size()));
            out.lines.append(l);
        }
    }
    for (ComparisonLine &l : out.lines) {
        int x = 0;
        for (int p = 2; p <= 4; ++p)
            x += l.flag(p) == QLatin1Char('x') ? 1 : 0;
        // Of the lines built above, those from resultLine have exactly one 'x' and get FLG 1;
        // those from courseLine have none and keep their value.
        if (x > 0 && x < 3)
            l.FLG = 1;
    }
    return out;
}

// The sort is stable: lines equal under the chosen order keep the order they came in. By student
// (the default) each student's lines stay as they were among themselves, and sort 2 goes by course
// and then term, sort 3 by term and then course.
void sortComparison(QVector<ComparisonLine> &lines, int sort)
{
    // Results are compared by Turkish alphabet rules, not by character code, so Ç falls between C
    // and D. The collator is built once and reused.
    static const QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto course = [](const ComparisonLine &l) { return CourseCode{l.DBIRKOD, l.DBOLKOD, l.DKOD}.packed(); };
    std::stable_sort(lines.begin(), lines.end(), [&](const ComparisonLine &a, const ComparisonLine &b) {
        switch (sort) {
        case 2:
            return std::tuple(course(a), a.AKTYIL, a.DONEM) < std::tuple(course(b), b.AKTYIL, b.DONEM);
        case 3:
            return std::tuple(a.AKTYIL, a.DONEM, course(a)) < std::tuple(b.AKTYIL, b.DONEM, course(b));
        case 4:
            return a.NUMBASNOT < b.NUMBASNOT;
        case 5:
            return collator.compare(a.SONUC, b.SONUC) < 0;
        default:
            return a.student().packed() < b.student().packed();
        }
    });
}

// The checks, the lookups and the question come before the transaction, so a refusal there changes
// nothing. out.changed becomes true only after the commit; on each earlier return the caller gets
// its own line back unchanged.
DeletionResult deleteMarks(Context &c, const ComparisonLine &line, const MarkDeletion &what)
{
    DeletionResult out;
    out.line = line;
    // The window shows the tab only to these users; the routine checks again.
    const bool reaches = c.kul.BIRKODU == 0 || esdblkdbul(c, line.BIRKOD, line.BOLKOD).left(2).toInt() == c.kul.BIRKODU;
    if (!isPrivilegedLogin(c) || !usesGradeTabs(c) || !reaches) {
        ui().message(QStringLiteral("Bu Öğrenciye Erişim Hakkınız Yok"));
        return out;
    }
    if (!what.makeUp && !what.single && !what.summer) {
        ui().message(QStringLiteral("Bütünleme-Tekders-Yazokulu notlarından hangisi yada hangileri silinecekse işaretleyin..."));
        return out;
    }
    const GradeKey k = line.key();
    const QString ogrno = k.ogr.text();
    db::Record identity(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    identity.set(QStringLiteral("KAYYIL"), k.ogr.KAYYIL).set(QStringLiteral("BIRKOD"), k.ogr.BIRKOD).set(QStringLiteral("BOLKOD"), k.ogr.BOLKOD)
        .set(QStringLiteral("SIRNUM"), k.ogr.SIRNUM);
    db::Status st = c.db->get(identity);
    // Marks are deleted only for a student with a row in ogr.KIMLIK1. The second lookup changes
    // nothing in that outcome; it only chooses between the message for a graduate or leaver and
    // the one for a record not reached.
    if (!st.ok()) {
        db::Record graduate(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
        graduate.set(QStringLiteral("KAYYIL"), k.ogr.KAYYIL).set(QStringLiteral("BIRKOD"), k.ogr.BIRKOD).set(QStringLiteral("BOLKOD"), k.ogr.BOLKOD)
            .set(QStringLiteral("SIRNUM"), k.ogr.SIRNUM);
        if (c.db->get(graduate).ok())
            ui().message(line.DERSKOD + QStringLiteral(" kodlu dersi alan öğrenci mezun/ayrılan tablosuna aktarılmış..."));
        else
            ui().message(line.DERSKOD + QStringLiteral(" kodlu dersi alan öğrenci kaydına ulaşılamadı...err:") + QString::number(st.code));
        return out;
    }
    db::Record row = keyed(c, courseTable, k, &st);
    if (!st.ok()) {
        ui().message(line.DERSKOD + QStringLiteral(" kodlu derse ulaşılamadı...err:") + QString::number(st.code));
        return out;
    }
    if (!ui().questionNoDefault(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz?"), QStringLiteral("Bağıl Değerlendirme")))
        return out;

    const QString login = rtrim(c.kul.GIRISADI);
    const QString date = todayText(c);
    db::Transaction tx(*c.db);
    if (!(st = tx.begin()).ok()) {
        showFailure(line.DERSKOD + QStringLiteral(" kodlu derse ait işlem yapılamadı...err:") + QString::number(st.code), st);
        return out;
    }
    // Each cleared value is one the list's query leaves out: an empty make-up mark, "0" for the
    // single course and 0 for the summer. With all three cleared the course row no longer
    // qualifies for the first pass.
    if (what.makeUp)
        row.set(QStringLiteral("CHAYILSONU"), QString());
    if (what.single)
        row.set(QStringLiteral("TEKNOT"), QStringLiteral("0"));
    if (what.summer)
        row.set(QStringLiteral("YAZ"), 0);
    row.set(QStringLiteral("LOG"), fitColumn(row, QStringLiteral("LOG"), login + QLatin1Char('&') + date + QStringLiteral("&DERSNOT(buteksil)")));
    if (!(st = c.db->update(row)).ok()) {
        showFailure(line.DERSKOD + QStringLiteral(" kodlu derse ait işlem yapılamadı...err:") + QString::number(st.code), st);
        return out;
    }
    struct Kind {
        bool chosen;
        int position;
        QChar letter;
        QString table, missing, failed;
    };
    const Kind kinds[] = {
        {what.makeUp, 3, QLatin1Char('b'), makeUpTable, QStringLiteral(" kodlu dersin bütünleme tablosundaki kaydına ulaşılamadı...(buteksil)"),
         QStringLiteral("Bütünleme notu silinirken hata oluştu(buteksil)...")},
        {what.single, 4, QLatin1Char('t'), singleTable, QStringLiteral(" kodlu dersin teknot tablosundaki kaydına ulaşılamadı...(buteksil)"),
         QStringLiteral("Tekders notu silinirken hata oluştu(buteksil)...")},
        {what.summer, 2, QLatin1Char('y'), summerTable, QStringLiteral(" kodlu dersin yaz tablosundaki kaydına ulaşılamadı...(buteksil)"),
         QStringLiteral("Yazokulu notu silinirken hata oluştu(buteksil)...")},
    };
    for (const Kind &kind : kinds) {
        const QChar f = line.flag(kind.position);
        // A result row is looked for only where the line showed one, by 'x' or by the table's own
        // letter. With '+' at position 3 and the make-up chosen, CHAYILSONU is emptied above and
        // ogr.butnot is left alone.
        if (!kind.chosen || (f != QLatin1Char('x') && f != kind.letter))
            continue;
        db::Record res = keyed(c, kind.table, k, &st);
        if (!st.ok()) {
            // Nothing left to delete: said, and the rest goes on.
            ui().message(line.DERSKOD + kind.missing);
            continue;
        }
        // The stamped put before the delete stays inside the transaction.
        res.set(QStringLiteral("SILEN"), fitColumn(res, QStringLiteral("SILEN"), login));
        res.set(QStringLiteral("LOG"), fitColumn(res, QStringLiteral("LOG"), login + QLatin1Char('&') + date + QStringLiteral("&dersnot(buteksil)")));
        if (!(st = c.db->update(res)).ok() || !(st = c.db->remove(res)).ok()) {
            showFailure(kind.failed, st);
            return out; // the course row's change is rolled back with it
        }
    }
    if (!(st = tx.commit()).ok()) {
        showFailure(line.DERSKOD + QStringLiteral(" kodlu derse ait işlem yapılamadı...err:") + QString::number(st.code), st);
        return out;
    }
    out.changed = true;
    // With all three kinds chosen the caller is told to drop the line, and nothing is read again;
    // out.line is still the old one.
    if (what.makeUp && what.single && what.summer) {
        out.removed = true;
        return out;
    }
    // The line as the rows now stand.
    const db::Record now = keyed(c, courseTable, k);
    db::Record gpaRow(c.db->table(QStringLiteral("ogr.gano")));
    gpaRow.set(QStringLiteral("AKTYIL"), k.AKTYIL).set(QStringLiteral("DONEM"), k.DONEM).set(QStringLiteral("KAYYIL"), k.ogr.KAYYIL)
        .set(QStringLiteral("BIRKOD"), k.ogr.BIRKOD).set(QStringLiteral("BOLKOD"), k.ogr.BOLKOD).set(QStringLiteral("SIRNUM"), k.ogr.SIRNUM);
    GpaValues gpa;
    if (c.db->get(gpaRow).ok())
        gpa = {true, gpaRow.decimal(QStringLiteral("DGANO")), gpaRow.decimal(QStringLiteral("AGANO")), gpaRow.decimal(QStringLiteral("MGANO"))};
    if (now.isValid()) {
        // The rebuilt line is always a course line, even if the old one came from a result row:
        // "d-x-" with its make-up deleted and no other marks or rows left becomes "d---".
        out.line = courseLine(courseOf(now), resultOf(keyed(c, summerTable, k), summerTable), resultOf(keyed(c, singleTable, k), singleTable),
                              resultOf(keyed(c, makeUpTable, k), makeUpTable), gpa);
        // courseLine does not fill the name, so it is carried over from the old line.
        out.line.BILGI = line.BILGI;
        int x = 0;
        for (int p = 2; p <= 4; ++p)
            x += out.line.flag(p) == QLatin1Char('x') ? 1 : 0;
        // courseLine sets no 'x', so the count is 0 and FLG ends as 0, clearing the 1 a former
        // result line had.
        out.line.FLG = x > 0 && x < 3 ? 1 : 0;
    }
    return out;
}

} // namespace ogris::grading
