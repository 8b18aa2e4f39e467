/*
 * Seeds a test database row by row and reads course rows back. The builders start from a blank
 * record, set the columns a test cares about and insert through add(). Database errors are not
 * returned but gathered in m_errors, so a test seeds first and then asks ok() and shows errors().
 * failUpdates() comes after that, when the write under test is meant to fail.
 */
#pragma once
// Rows of the exam-entry tests: departments, students, course rows and term parameters,
// and a trigger that makes the writes of the course rows fail on either engine.

#include "db/database.h"
#include "grading/gradetypes.h"

#include <QStringList>

namespace wsinavtest {

using namespace ogris;

// Text marks for row(): vize goes to CHAARANOT, final to CHAYARIYIL, but to CHAYILSONU. With the
// defaults, a test names just the marks it needs.
struct Marks {
    QString vize, final, but, sondur;
    QString ilkdur = QStringLiteral("I");
    QString sonuc = {};
};

// Keeps a reference to the database, which must therefore outlive the fixture.
class Fixture {
public:
    explicit Fixture(db::Database &db) : m_db(db) {}
    // Errors are never cleared, so one failure keeps this false for the rest of the fixture's
    // life.
    bool ok() const { return m_errors.isEmpty(); }
    QString errors() const { return m_errors.join(QLatin1Char('\n')); }

    void department(int bir, int bol, const QString &esdblkd)
    {
        // The name is made from both codes: unit 2, department 1 gives "Bölüm 21".
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), esdblkd)
            .set(QStringLiteral("BOLADI"), QStringLiteral("Bölüm %1%2").arg(bir).arg(bol));
        add(r);
    }
    void student(const QString &ogrno, const QString &first, const QString &last, const QString &ogrsta = QStringLiteral("K"))
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.KIMLIK1"));
        setStudent(r, ogrno);
        r.set(QStringLiteral("OGRSTA"), ogrsta).set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last);
        add(r);
    }
    void offer(const QString &code, int year, int term, const QString &name)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.DONDERSLER1"));
        setCourse(r, code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("DERSAD"), name);
        add(r);
    }
    // A course row; a null `sonuc` leaves the column NULL (rows written by other systems).
    void row(const QString &ogrno, const QString &code, int year, int term, const Marks &m = {}, bool nullSonuc = false)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.DERSALMA1"));
        setStudent(r, ogrno);
        setCourse(r, code);
        // The row starts with an old stamp (ESKI, E, 01/01/2011), so a test can tell a row that
        // was written again from one left alone. nullSonuc wins over m.sonuc and stores a real
        // NULL, which is not the same as an empty text.
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("ILKDUR"), m.ilkdur)
            .set(QStringLiteral("SONDUR"), m.sondur).set(QStringLiteral("CHAARANOT"), m.vize)
            .set(QStringLiteral("CHAYARIYIL"), m.final).set(QStringLiteral("CHAYILSONU"), m.but)
            .set(QStringLiteral("SONUC"), nullSonuc ? QVariant() : QVariant(m.sonuc)).set(QStringLiteral("KAYITDUR"), QStringLiteral("A"))
            .set(QStringLiteral("TEKNOT"), QStringLiteral("0")).set(QStringLiteral("USERNAME"), QStringLiteral("ESKI"))
            .set(QStringLiteral("ISLEM"), QStringLiteral("E")).set(QStringLiteral("LOG"), QStringLiteral("ESKI&01/01/2011&DERSNOT(DNOTUPD)"));
        add(r);
    }
    void parameter(int unit, int year, int term, int vflg)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.PARAMETRE1"));
        r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("VFLG"), vflg);
        add(r);
    }

    // Every later UPDATE of ogr.DERSALMA1 fails.
    void failUpdates()
    {
        db::Status st;
        // PostgreSQL triggers call a function, so that is created first, and the trigger only if
        // it succeeded; st then still holds the first error.
        if (m_db.engine() == db::Engine::PostgreSQL) {
            st = m_db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.inject() RETURNS trigger LANGUAGE plpgsql AS "
                                          "$$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
            if (st.ok())
                st = m_db.exec(QStringLiteral("CREATE TRIGGER inject BEFORE UPDATE ON ogr.DERSALMA1 FOR EACH ROW EXECUTE FUNCTION ogr.inject()"));
        } else {
            // SQLite takes the schema on the trigger's name and the table without it. Both
            // triggers fire per row, so an UPDATE that matches no row does not fail.
            st = m_db.exec(QStringLiteral("CREATE TRIGGER ogr.inject BEFORE UPDATE ON DERSALMA1 BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
        }
        // Without this a trigger that was not created would go unnoticed, and the write under test
        // would simply succeed.
        if (!st.ok())
            m_errors << st.text;
    }

    // The course row of a student, read back.
    db::Record read(const QString &ogrno, const QString &code, int year, int term)
    {
        db::Record r(m_db.table(QStringLiteral("ogr.DERSALMA1")));
        setStudent(r, ogrno);
        setCourse(r, code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        // The lookup goes by DNOTKEY, so the student, course, year and term must be set
        // beforehand. On failure the record is still returned and the error shows up through ok().
        const db::Status st = m_db.get(r, r.table()->key(QStringLiteral("DNOTKEY")));
        if (!st.ok())
            m_errors << QStringLiteral("read ") + ogrno + QStringLiteral(": ") + st.text;
        return r;
    }

    // Public, so a test can also insert a record it has built itself; the table's name is put
    // before the error text.
    void add(const db::Record &r)
    {
        const db::Status st = m_db.insert(r);
        if (!st.ok())
            m_errors << r.table()->qualifiedName() + QStringLiteral(": ") + st.text;
    }

private:
    // Student columns have no D prefix while those in setCourse() do, so both can fill the same
    // course row without overwriting each other.
    static void setStudent(db::Record &r, const QString &ogrno)
    {
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    }
    static void setCourse(db::Record &r, const QString &code)
    {
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD);
    }

    db::Database &m_db;
    QStringList m_errors;
};

} // namespace wsinavtest
