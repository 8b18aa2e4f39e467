/*
 * Fills the test database with the rows a transcript is built from, through one chainable builder.
 * A row method takes the few values a test cares about, puts them on a blank record of the target
 * table and passes it to a common insert step. That step keeps the message of a failed insert and
 * hands back the builder, so a long chain runs to its end whatever happens in the middle. A test
 * therefore asks for the outcome once, after its last row and before it builds anything from the
 * data.
 */
#pragma once
// Rows the medical transcript tests share: committee and course grades of a student or a
// graduate, catalogue rows, identity and unit rows.

#include "db/database.h"
#include "grading/gradetypes.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QDate>

namespace medtransfixture {

using namespace ogris;

class Rows {
public:
    explicit Rows(db::Database &db) : m_db(db) {}

    // The result column defaults to a pass whatever the grade says, so a failed or exempt row has
    // to name its sonuc; grade "0" without it is stored as passed.
    Rows &committee(const QString &table, const QString &no, int year, int phase, int komno, const QString &grade,
                    const QString &sonuc = QStringLiteral("GEÇTİ"))
    {
        db::Record r = grading::blankRecord(m_db, table);
        // The number must be one that parse accepts, since its result is used directly.
        StudentNumber::parse(no)->into(r);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), komno)
            .set(QStringLiteral("NUMBASNOT"), grade).set(QStringLiteral("SONUC"), sonuc);
        return insert(r);
    }
    Rows &course(const QString &table, const QString &no, int year, int phase, const QString &code, const QString &grade,
                 const QString &sonuc = QStringLiteral("GEÇTİ"))
    {
        db::Record r = grading::blankRecord(m_db, table);
        StudentNumber::parse(no)->into(r);
        // The code goes into three key columns, the same split that catalogue makes, which is what
        // lets a grade row and its catalogue row meet.
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("DBIRKOD"), c.DBIRKOD)
            .set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD).set(QStringLiteral("NUMBASNOT"), grade)
            .set(QStringLiteral("SONUC"), sonuc);
        return insert(r);
    }
    // A catalogue row: graded (DEGSEK 1) or pass/fail (2), counted or not, committee course or not.
    Rows &catalogue(const QString &code, int year, int phase, const QString &name, int degsek = 1, int transflag = 0, int komflag = 0,
                    const QString &english = {})
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.TIPDERS1"));
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("DERSAD"), name)
            .set(QStringLiteral("DEGSEK"), degsek).set(QStringLiteral("TRANSFLAG"), transflag).set(QStringLiteral("KOMFLAG"), komflag)
            .set(QStringLiteral("INGDERSAD"), english);
        return insert(r);
    }
    // `more`: further columns of the row (KAYTAR, KSTAR, OGRSNF, ...).
    Rows &identity(const QString &table, const QString &no, const QString &first, const QString &last, const QDate &graduated,
                   const QString &dipno, const QVariantMap &more = {})
    {
        db::Record r = grading::blankRecord(m_db, table);
        StudentNumber::parse(no)->into(r);
        // The state letter follows from the table name: ogr.MEZUNKIM1 contains MEZUN and gets M,
        // ogr.KIMLIK1 gets K.
        r.set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("MEZTAR"), graduated)
            .set(QStringLiteral("DIPNO"), dipno).set(QStringLiteral("OGRSTA"), table.contains(QLatin1String("MEZUN")) ? QStringLiteral("M") : QStringLiteral("K"));
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            r.set(it.key(), it.value());
        return insert(r);
    }
    Rows &unit(int code, const QString &number, const QString &dean, const QString &secretary, const QString &english = {})
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QStringLiteral("Tıp Fakültesi"))
            .set(QStringLiteral("SAYI"), number).set(QStringLiteral("DEKMUD"), dean).set(QStringLiteral("SEKRETER"), secretary)
            .set(QStringLiteral("INGDERSAD"), english);
        return insert(r);
    }
    Rows &department(int unit, int dept, const QString &name, const QString &english)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("INGDERSAD"), english);
        return insert(r);
    }

    bool ok() const { return m_errors.isEmpty(); }
    QString errors() const { return m_errors.join(QLatin1Char('\n')); }

private:
    // ok() goes by the length of the list, not by the text, so a failure with an empty message
    // still counts as one.
    Rows &insert(db::Record &r)
    {
        const db::Status st = m_db.insert(r);
        if (!st.ok())
            m_errors << st.text;
        return *this;
    }
    // Held by reference, so the database must outlive the builder.
    db::Database &m_db;
    QStringList m_errors;
};

} // namespace medtransfixture
