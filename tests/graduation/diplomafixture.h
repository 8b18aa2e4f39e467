/*
 * Sets up the data of a diploma's back page with direct database rows, so a test can describe it
 * in a few calls. DiplomaFixture builds on GradFixture, and its helpers share one pattern: make a
 * record for a table, fill its columns and hand it to add. Person carries the identity values that
 * vary between graduates. Rows are tied together by the student number or by unit and department
 * codes, which the caller must keep consistent between calls. The free function diplomaOf reads a
 * diploma record back by number.
 */
#pragma once
// Graduates with everything a diploma prints, their diploma records and the reference rows
// of the back page, written in a few words each, for the diploma tests.

#include "gradfixture.h"

#include "db/database.h"

namespace diptest {

using namespace ogris;

// What differs between the graduates of a test.
struct Person {
    // Starts with a lower-case dotless ı, whose Turkish capital is I, while a dotted i becomes İ.
    QString ogradi = QStringLiteral("ışık");
    QString ogrsoy = QStringLiteral("Yılmaz");
    QString status = QStringLiteral("M");
    QString kayyer = QStringLiteral("0601");
    QString kayyerad = QStringLiteral("Çankaya");
    QString dipno = QStringLiteral("D-100");
    int okulno = 0;
};

class DiplomaFixture : public gradtest::GradFixture {
public:
    explicit DiplomaFixture(db::Database &db) : gradtest::GradFixture(db), m(db) {}

    using Person = diptest::Person;

    // A graduate with the identity columns of the back page.
    void person(const QString &ogrno, const QDate &meztar, const Person &p = Person())
    {
        // Parents, birthplace, birth date and identity number are the same for each graduate made
        // here, so a lookup by one of them cannot tell two graduates apart. GradFixture::graduate
        // writes to the same table, so use one or the other for a given number.
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.MEZUNKIM1"));
        number(r, ogrno);
        r.set(QStringLiteral("OGRSTA"), p.status).set(QStringLiteral("MEZTAR"), meztar)
            .set(QStringLiteral("OGRADI"), p.ogradi).set(QStringLiteral("OGRSOY"), p.ogrsoy)
            .set(QStringLiteral("BABAADI"), QStringLiteral("Ali")).set(QStringLiteral("ANAADI"), QStringLiteral("Ayşe"))
            .set(QStringLiteral("DOGYERAD"), QStringLiteral("Konya")).set(QStringLiteral("DOGTAR"), QDate(1985, 3, 4))
            .set(QStringLiteral("KAYYER"), p.kayyer).set(QStringLiteral("KAYYERAD"), p.kayyerad)
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")).set(QStringLiteral("DIPNO"), p.dipno)
            .set(QStringLiteral("OKULNO"), p.okulno);
        add(r);
    }

    // Here the student number is stored whole as text in OGRNO, not split into four columns as
    // number() does. A dflag of 0 stands for a diploma not yet printed, 1 for a printed one. When
    // meztar is left out, an invalid QDate is passed on.
    void diploma(const QString &ogrno, const QString &serino, int dflag, const QDate &meztar = {})
    {
        db::Record r(m.table(QStringLiteral("ogr.DIPLOMA1")));
        r.set(QStringLiteral("OGRNO"), ogrno).set(QStringLiteral("SERINO"), serino).set(QStringLiteral("DFLAG"), dflag)
            .set(QStringLiteral("MEZTAR"), meztar);
        add(r);
    }

    // The department gets its own code as its equivalence code: unit and department, each padded
    // to two digits, so unit 2 and department 1 give "0201".
    void diplomaDepartment(int bir, int bol, const QString &name)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.DBOLUM1"));
        r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("ESDBLKD"), QStringLiteral("%1%2").arg(bir, 2, 10, QLatin1Char('0')).arg(bol, 2, 10, QLatin1Char('0')));
        add(r);
    }

    // A unit (faculty, school) with its names and its dean.
    void unit(int code, char type, const QString &name, const QString &english)
    {
        // The type passes through QLatin1Char, so it must be a single Latin-1 character. The
        // dean's name is derived from the code, for example "Prof. Dr. Dekan 2" for unit 2, which
        // lets a test tell whose dean was printed.
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("OTIP"), QString(QLatin1Char(type)))
            .set(QStringLiteral("BIRADI"), name).set(QStringLiteral("INGDERSAD"), english)
            .set(QStringLiteral("DEKMUD"), QStringLiteral("Prof. Dr. Dekan %1").arg(code));
        add(r);
    }

    // Unlike diplomaDepartment, this fills ogr.BOLUM1 and takes the equivalence code from the
    // caller, so a department can be made to count as another one.
    void namedDepartment(int bir, int bol, const QString &esdblkd, const QString &name, const QString &english)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), esdblkd)
            .set(QStringLiteral("BOLADI"), name).set(QStringLiteral("INGDERSAD"), english);
        add(r);
    }

    // The code is text, so a leading zero is kept and must be written the same way wherever the
    // province is referred to.
    void province(const QString &code, const QString &name)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.ILLER1"));
        r.set(QStringLiteral("ILKODU"), code).set(QStringLiteral("ILADI"), name);
        add(r);
    }

    // A minor-programme course row of a graduate (ogr.YANDAL1).
    void minor(const QString &ogrno, int dbirkod, int dbolkod, int dkod)
    {
        // Year 2008 and term 1 are fixed, so several rows of one graduate can differ only in their
        // course code.
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.YANDAL1"));
        number(r, ogrno);
        r.set(QStringLiteral("DBIRKOD"), dbirkod).set(QStringLiteral("DBOLKOD"), dbolkod).set(QStringLiteral("DKOD"), dkod)
            .set(QStringLiteral("AKTYIL"), 2008).set(QStringLiteral("DONEM"), 1);
        add(r);
    }

    // A preparatory-class row (course number above 800) of a graduate outside medicine,
    // with its course offer.
    void preparatory(const QString &ogrno, int year, int grade, const QString &name = QStringLiteral("İngilizce Hazırlık"))
    {
        // The course is always 99/01/801, so the graduate's row and the offer below agree on
        // course, year and term.
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.MEZUNNOT1"));
        number(r, ogrno);
        r.set(QStringLiteral("DBIRKOD"), 99).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 801)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("NUMBASNOT"), grade);
        add(r);
        db::Record o = grading::blankRecord(m, QStringLiteral("ogr.DONDERSLER1"));
        o.set(QStringLiteral("DBIRKOD"), 99).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 801)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DERSAD"), name)
            .set(QStringLiteral("INGDERSAD"), QStringLiteral("English Preparatory"));
        // Several graduates may share one year's offer, so it is added only when the lookup does
        // not find it. The lookup runs on a copy because get fills the record it is given, which
        // would overwrite the values prepared in o. The name given in the first call for a year
        // therefore stays, and a different name in a later call has no effect.
        db::Record probe = o;
        if (!m.get(probe).ok())
            add(o);
    }

    // A medical preparatory row (ogr.MKOMDNOT1, course number above 800) with its course.
    void medicalPreparatory(const QString &ogrno, int year, const QString &grade)
    {
        // The grade is text here, while preparatory takes a number. The offer is added without
        // looking for an existing one, so a second call with the same year tries to add the same
        // ogr.TIPDERS1 row again.
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.MKOMDNOT1"));
        number(r, ogrno);
        r.set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 801)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("NUMBASNOT"), grade);
        add(r);
        db::Record o = grading::blankRecord(m, QStringLiteral("ogr.TIPDERS1"));
        o.set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 801)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DERSAD"), QStringLiteral("Tıp İngilizcesi"))
            .set(QStringLiteral("INGDERSAD"), QStringLiteral("Medical English"));
        add(o);
    }

private:
    // GradFixture keeps its reference private, so this class holds its own to the same database,
    // which must outlive the fixture.
    db::Database &m;
};

// The diploma record of a number, or an empty record.
inline db::Record diplomaOf(db::Database &db, const QString &ogrno)
{
    db::Record r(db.table(QStringLiteral("ogr.DIPLOMA1")));
    r.set(QStringLiteral("OGRNO"), ogrno);
    // After a failed read r still holds the number searched for, so a fresh record is returned
    // instead. A caller can then recognise a missing diploma by its empty OGRNO.
    if (!db.get(r).ok())
        return db::Record(db.table(QStringLiteral("ogr.DIPLOMA1")));
    return r;
}

} // namespace diptest
