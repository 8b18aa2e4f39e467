/*
 * Seeds a test database for the grade engine and collects whatever goes wrong while doing so. The
 * row helpers fill a record, split student numbers and course codes into their key columns where
 * the table wants them, and hand it to add() for the insert. Raw statements go through exec().
 * Neither stops at a failure: both append to one error list, so a test seeds first and then checks
 * ok() once. failWrites() comes after the seeding, because its triggers also hit later inserts
 * with the chosen value.
 */
#pragma once
// Rows of the tables the grade engine reads, written in a few words each.

#include "db/database.h"
#include "grading/gradetypes.h"

#include <QDate>
#include <QStringList>

namespace gradetest {

using namespace ogris;

// Takes the number as text, so a value such as 2.50 reaches Decimal without passing through a
// binary double.
inline Decimal d(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Marks and history of a course row.
struct Marks {
    // Fields left out stay null texts, and row() writes them to the record all the same. vize goes
    // to CHAARANOT, final to CHAYARIYIL and but to CHAYILSONU. The word final is reserved only in
    // certain positions in C++, so it can name a member.
    QString vize = {}, final = {}, but = {}, sondur = {}, tusr = {};
    int basnot = 0;
};

// Keeps a reference to the database, which must outlive the fixture. Errors are never cleared, so
// a later ok() still reports an earlier failure.
class Fixture {
public:
    using Marks = gradetest::Marks;

    explicit Fixture(db::Database &db) : m_db(db) {}
    bool ok() const { return m_errors.isEmpty(); }
    QString errors() const { return m_errors.join(QLatin1Char('\n')); }

    // The esdblkd text is stored as given, not derived from the two numbers. The name joins them
    // unpadded: 5 and 2 give "Bölüm 52".
    void department(int bir, int bol, const QString &esdblkd)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), esdblkd)
            .set(QStringLiteral("BOLADI"), QStringLiteral("Bölüm %1%2").arg(bir).arg(bol));
        add(r);
    }

    // Status is K and the name Ayşe Yılmaz for every student; a test that needs another status
    // updates the row through exec() afterwards.
    void student(const QString &ogrno, const QString &kaysek, const QString &table = QStringLiteral("ogr.KIMLIK1"))
    {
        db::Record r = grading::blankRecord(m_db, table);
        setStudent(r, ogrno);
        r.set(QStringLiteral("KAYSEK"), kaysek).set(QStringLiteral("OGRSTA"), QStringLiteral("K"))
            .set(QStringLiteral("OGRADI"), QStringLiteral("Ayşe")).set(QStringLiteral("OGRSOY"), QStringLiteral("Yılmaz"));
        add(r);
    }

    // The course name is derived from the code, "Ders 0502101" for 0502101, and tests compare
    // against that text.
    void offer(const QString &code, int year, int term, const char *credit, int degsek = 1)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.DONDERSLER1"));
        setCourse(r, code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("DERSKRE"), QVariant::fromValue(d(credit))).set(QStringLiteral("DEGSEK"), degsek)
            .set(QStringLiteral("DERSAD"), QStringLiteral("Ders ") + code);
        add(r);
    }

    // The same columns serve the main rows and, with another table name, the minor rows in
    // ogr.YANDAL1. TEKNOT is "0" here, so a test that wants a stored single-course mark sets it
    // with an UPDATE.
    void row(const QString &ogrno, const QString &code, int year, int term, const char *not4, const QString &letter,
             const QString &ilkdur = QStringLiteral("I"), const Marks &m = {}, const QString &table = QStringLiteral("ogr.DERSALMA1"))
    {
        db::Record r = grading::blankRecord(m_db, table);
        setStudent(r, ogrno);
        setCourse(r, code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("NOT4"), QVariant::fromValue(d(not4))).set(QStringLiteral("HARFNOT"), letter)
            .set(QStringLiteral("ILKDUR"), ilkdur).set(QStringLiteral("SONDUR"), m.sondur)
            .set(QStringLiteral("CHAARANOT"), m.vize).set(QStringLiteral("CHAYARIYIL"), m.final).set(QStringLiteral("CHAYILSONU"), m.but)
            .set(QStringLiteral("NUMBASNOT"), m.basnot).set(QStringLiteral("TUSR"), m.tusr).set(QStringLiteral("TEKNOT"), QStringLiteral("0"));
        add(r);
    }

    // A make-up (butnot), single-course (teknot) or summer (YAZ) result of a course row.
    void result(const char *table, const QString &ogrno, const QString &code, int year, int term, const char *four, const QString &letter)
    {
        // Callers pass the bare table name; "teknot" becomes "ogr.teknot".
        const QString t = QStringLiteral("ogr.") + QString::fromLatin1(table);
        db::Record r = grading::blankRecord(m_db, t);
        setStudent(r, ogrno);
        setCourse(r, code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        // The comparison is case-sensitive, so the summer table has to be passed as "YAZ" to get
        // its own column names. For example, "teknot" with "2.50" and "CB" fills ENOT4 and
        // EHARFNOT, while "YAZ" fills NOT4 and HARFNOT.
        const bool summer = t == QLatin1String("ogr.YAZ");
        r.set(summer ? QStringLiteral("NOT4") : QStringLiteral("ENOT4"), QVariant::fromValue(d(four)));
        r.set(summer ? QStringLiteral("HARFNOT") : QStringLiteral("EHARFNOT"), letter);
        add(r);
    }

    void article44(const QString &ogrno, const QString &code, int year, int term, const char *four, const QString &letter)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.mad44"));
        // This table takes the student number and the course code whole, as text, so neither
        // setStudent() nor setCourse() is used.
        r.set(QStringLiteral("OGRNUM"), ogrno).set(QStringLiteral("DRSKOD"), code).set(QStringLiteral("AKTYIL"), year)
            .set(QStringLiteral("DONEM"), term).set(QStringLiteral("NOT444"), QVariant::fromValue(d(four)))
            .set(QStringLiteral("HNOT44"), letter);
        add(r);
    }

    // `code` is replaced by `equivalent`.
    void equivalence(const QString &code, const QString &equivalent, int year = 2008, int term = 1)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.ESDEGER1"));
        setCourse(r, code);
        // The replaced course fills the plain key columns; its substitute fills the same three
        // with an E in front.
        const CourseCode e = CourseCode::fromTextLenient(equivalent);
        r.set(QStringLiteral("EDBIRKOD"), e.DBIRKOD).set(QStringLiteral("EDBOLKOD"), e.DBOLKOD).set(QStringLiteral("EDKOD"), e.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        add(r);
    }

    // Sets the key and the lock code only. Weights have to be written to the row afterwards.
    void parameter(int unit, int year, int term, const QString &kilit)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.PARAMETRE1"));
        r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("KILIT"), kilit);
        add(r);
    }

    void operation(const QString &ogrno, int year, int term, const QString &code, const QDate &day)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.KAYITISLEM1"));
        setStudent(r, ogrno);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("ISLNED"), code)
            .set(QStringLiteral("ISLTAR"), day);
        add(r);
    }

    // Bounds and grades are stored as doubles here, unlike the Decimal values of the course rows.
    void letterRow(const char *alt, const char *ust, const char *not1, const char *not2, const QString &letter, const char *four)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.bdhn"));
        r.set(QStringLiteral("ALT"), d(alt).toDouble()).set(QStringLiteral("UST"), d(ust).toDouble())
            .set(QStringLiteral("NOT1"), d(not1).toDouble()).set(QStringLiteral("NOT2"), d(not2).toDouble())
            .set(QStringLiteral("HNOT"), letter).set(QStringLiteral("NNOT"), d(four).toDouble());
        add(r);
    }

    void pair(const char *hundred, const char *four)
    {
        db::Record r(m_db.table(QStringLiteral("ogr.AYRNOTCIZ")));
        r.set(QStringLiteral("YUZLUK"), QVariant::fromValue(d(hundred))).set(QStringLiteral("DORTLUK"), QVariant::fromValue(d(four)));
        add(r);
    }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        const db::Status st = m_db.exec(sql, binds);
        // The statement is kept with the error text, so one joined report shows which of several
        // failed.
        if (!st.ok())
            m_errors << sql + QStringLiteral(": ") + st.text;
    }

    void add(const db::Record &r)
    {
        const db::Status st = m_db.insert(r);
        if (!st.ok())
            m_errors << r.table()->qualifiedName() + QStringLiteral(": ") + st.text;
    }

    // Writes (updates and inserts) of `table` whose `column` holds `value` fail.
    void failWrites(const QString &table, const QString &column, int value)
    {
        // The name comes from the column alone: DKOD gives inject_dkod. Function and triggers
        // share it, so use a column for one table and one value per database.
        const QString name = QStringLiteral("inject_%1").arg(column.toLower());
        if (m_db.engine() == db::Engine::PostgreSQL) {
            // A PostgreSQL trigger needs a function, with the value written into its body. RETURN
            // NEW lets the other rows through; a BEFORE trigger returning NULL would silently skip
            // them.
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.%1() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN IF NEW.%2 = %3 THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$")
                     .arg(name, column).arg(value));
            for (const char *op : {"UPDATE", "INSERT"})
                exec(QStringLiteral("CREATE TRIGGER %1_%2 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION ogr.%1()")
                         .arg(name, QString::fromLatin1(op), table));
        } else {
            // SQLite puts the schema on the trigger's name and wants a bare table after ON, so the
            // four characters of "ogr." are cut off.
            const QString bare = table.mid(4);
            // ABORT undoes only the failing statement and leaves the transaction open, so undoing
            // earlier writes is left to the code under test.
            for (const char *op : {"UPDATE", "INSERT"})
                exec(QStringLiteral("CREATE TRIGGER ogr.%1_%2 BEFORE %2 ON %3 WHEN NEW.%4 = %5 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                         .arg(name, QString::fromLatin1(op), bare, column)
                         .arg(value));
        }
    }

private:
    // Splits the number into its key columns: 20070502001 gives year 2007, unit 5, department 2
    // and sequence 1.
    static void setStudent(db::Record &r, const QString &ogrno)
    {
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    }
    // Splits the code the same way: 0502101 gives 5, 2 and 101, which is why tests can find the
    // row by DKOD = 101.
    static void setCourse(db::Record &r, const QString &code)
    {
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD);
    }

    db::Database &m_db;
    QStringList m_errors;
};

} // namespace gradetest
