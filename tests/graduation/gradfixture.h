/*
 * Writes graduates, their course, committee and graduate-school rows, the matching course offers
 * and the grade chart into the database for tests that compute graduation grades. Each helper
 * fills the key columns first, through number for a student and course9 or CourseCode for a
 * course, then sets the values under test and passes the record to add. Grades and offers are
 * separate rows, so a test that needs a course's credit must write both with the same course, year
 * and term. DiplomaFixture extends this class and reuses number for its own rows.
 */
#pragma once
// Graduates, their course and committee rows and the grade chart, written in a few words
// each, for the graduation tests.

#include "../grading/gradefixture.h"

#include "db/database.h"
#include "grading/gradetypes.h"

namespace gradtest {

using namespace ogris;
using gradetest::d;

// The helpers check nothing about each other's rows: a grade can be written without its graduate
// or its offer, which lets a test leave one out on purpose.
class GradFixture : public gradetest::Fixture {
public:
    explicit GradFixture(db::Database &db) : gradetest::Fixture(db), m(db) {}

    // The chart from 0.0 to 100.0: 4-point = (3 x mark - 20) / 70, never below 0.
    void chart()
    {
        // All 1001 rows are written in one transaction and become permanent together at the
        // commit.
        db::Transaction tx(m);
        tx.begin();
        const db::TableDef *t = m.table(QStringLiteral("ogr.AYRNOTCIZ"));
        // Counting in whole tenths keeps each mark exact, with no binary fraction adding up
        // errors: 855 becomes 85.5.
        for (int tenth = 0; tenth <= 1000; ++tenth) {
            const Decimal mark = Decimal::fromUnits(tenth, 1);
            // Worked through, 85.5 gives 236.5 / 70 = 3.38 after rounding to two places, and 100.0
            // gives exactly 4.
            Decimal four = (Decimal(3) * mark - Decimal(20)).divided(Decimal(70)).rounded(2);
            // The formula goes below zero for the lowest marks: 0.0 gives -0.29, which is stored
            // as 0.
            if (four.isNegative())
                four = Decimal();
            db::Record r(t);
            r.set(QStringLiteral("YUZLUK"), QVariant::fromValue(mark)).set(QStringLiteral("DORTLUK"), QVariant::fromValue(four));
            add(r);
        }
        tx.commit();
    }

    // A graduate row (ogr.MEZUNKIM1) with status M.
    void graduate(const QString &ogrno, const QDate &meztar, const QString &mnot = {})
    {
        // The name is the same for each graduate, so tests must tell them apart by number. Without
        // mnot the grade text is a null QString.
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.MEZUNKIM1"));
        number(r, ogrno);
        r.set(QStringLiteral("OGRSTA"), QStringLiteral("M")).set(QStringLiteral("MEZTAR"), meztar).set(QStringLiteral("MNOT"), mnot)
            .set(QStringLiteral("OGRADI"), QStringLiteral("Ayşe")).set(QStringLiteral("OGRSOY"), QStringLiteral("Yılmaz"));
        add(r);
    }

    // A graduate's course row (ogr.MEZUNNOT1) with its 4-point grade and 100-point mark.
    void course(const QString &ogrno, const QString &code, int year, int term, const char *not4, int basnot)
    {
        // The letter grade stays CC whatever not4 and basnot are, and neither of those is derived
        // from the other, so a test can store values that disagree.
        gradetest::Marks mk;
        mk.basnot = basnot;
        row(ogrno, code, year, term, not4, QStringLiteral("CC"), QStringLiteral("I"), mk, QStringLiteral("ogr.MEZUNNOT1"));
    }

    // The grade is text. Another table can be named to store the same row elsewhere, provided it
    // has the student number, year, phase, committee and NUMBASNOT columns.
    void committee(const QString &ogrno, int year, int phase, int komno, const QString &grade, const QString &table = QStringLiteral("ogr.MKOMNOT1"))
    {
        db::Record r = grading::blankRecord(m, table);
        number(r, ogrno);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), komno)
            .set(QStringLiteral("NUMBASNOT"), grade);
        add(r);
    }

    // Works as committee does, but identifies the grade by a course code split into its three
    // columns.
    void medicalCourse(const QString &ogrno, int year, int phase, const QString &code, const QString &grade,
                       const QString &table = QStringLiteral("ogr.MKOMDNOT1"))
    {
        db::Record r = grading::blankRecord(m, table);
        number(r, ogrno);
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("DBIRKOD"), c.DBIRKOD)
            .set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD).set(QStringLiteral("NUMBASNOT"), grade);
        add(r);
    }

    // The credit belongs to a year, phase and committee, not to a student, so one row serves all
    // graduates with that combination. It is given as text and converted by d.
    void committeeCredit(int year, int phase, int komno, const char *credit)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.KOMITE1"));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), komno)
            .set(QStringLiteral("DERSKRE"), QVariant::fromValue(d(credit)));
        add(r);
    }

    // Uses the same course, year and phase columns as medicalCourse, so both calls need equal
    // values for the grade to find its credit.
    void medicalOffer(const QString &code, int year, int phase, const char *credit, int degsek = 1, int transflag = 0)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.TIPDERS1"));
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("DERSKRE"), QVariant::fromValue(d(credit)))
            .set(QStringLiteral("DEGSEK"), degsek).set(QStringLiteral("TRANSFLAG"), transflag);
        add(r);
    }

    // A graduate-school course row (code of 9 digits: unit, department, sub-division, number).
    void instituteRow(const QString &ogrno, const QString &code9, int year, int term, int grade, const QString &sonuc = {},
                      const QString &kayitdur = QStringLiteral("A"))
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.EMEZUNNOT1"));
        number(r, ogrno);
        // The sub-division has a column of its own here, which is why the code is split by course9
        // and not by CourseCode.
        course9(r, code9);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("NUMBASNOT"), grade)
            .set(QStringLiteral("SONUC"), sonuc).set(QStringLiteral("KAYITDUR"), kayitdur);
        add(r);
    }

    // The course name is made from the code, for example "Ders 510102501", so a listing shows
    // which offer it came from.
    void instituteOffer(const QString &code9, int year, int term, const char *credit, const char *ects, int degsek = 1, int transflag = 0)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.EDONDERSLER1"));
        course9(r, code9);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("DERSKRE"), QVariant::fromValue(d(credit)))
            .set(QStringLiteral("ECTS"), QVariant::fromValue(d(ects))).set(QStringLiteral("DEGSEK"), degsek)
            .set(QStringLiteral("TRANSFLAG"), transflag).set(QStringLiteral("DERSAD"), QStringLiteral("Ders ") + code9);
        add(r);
    }

    // Sets only the number and MNOT; the other columns stay as blankRecord leaves them.
    void instituteRecord(const QString &ogrno, const QString &mnot)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.ENSTITU1"));
        number(r, ogrno);
        r.set(QStringLiteral("MNOT"), mnot);
        add(r);
    }

    // Splits a number into entry year, unit, department and sequence: 20000201003 becomes 2000, 2,
    // 1 and 3. It touches only these four columns, so it can also prepare a record as the key for
    // a read.
    static void number(db::Record &r, const QString &ogrno)
    {
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    }
    // 510102501 becomes 51, 1, 2 and 501. A code that is too short or not numeric raises no error:
    // toInt gives 0 for the part concerned.
    static void course9(db::Record &r, const QString &code9)
    {
        r.set(QStringLiteral("DBIRKOD"), code9.mid(0, 2).toInt()).set(QStringLiteral("DBOLKOD"), code9.mid(2, 2).toInt())
            .set(QStringLiteral("DALTKOD"), code9.mid(4, 2).toInt()).set(QStringLiteral("DKOD"), code9.mid(6, 3).toInt());
    }

private:
    db::Database &m;
};

} // namespace gradtest
