/*
 * Writes the rows a list test reads, one method call per row, each starting from a blank record on
 * which only the named columns are set. Codes tie the rows together: the unit and department codes
 * inside a student number should be those given to unit() and dept(), and nothing here checks it.
 */
#pragma once
// Units, departments and students of the list tests, each in a few words.

#include "gradefixture.h"

namespace listtest {

using namespace ogris;

class ListFixture : public gradetest::Fixture {
public:

    // Keeps a reference, so the database must outlive the fixture.
    explicit ListFixture(db::Database &db) : gradetest::Fixture(db), m_db(db) {}

    void unit(int code, const QString &name)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name);
        add(r);
    }
    void dept(int bir, int bol, const QString &esdblkd, const QString &name)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), esdblkd)
            .set(QStringLiteral("BOLADI"), name);
        add(r);
    }
    // The defaults let a test state only the fields it is about; ogrno has none and must be given.
    struct Person {
        QString ogrno;
        QString ad = QStringLiteral("Ali");
        QString soyad = QStringLiteral("Kaya");
        int snf = 1;
        QString sta = QStringLiteral("K");
        QString yabdil = {};
        QString hazirlik = {};
        QString cins = QStringLiteral("E");
        QString uyr = QStringLiteral("1");
        QDate meztar = {};
    };
    // Another table can be named if it has these same columns.
    void person(const Person &p, const QString &table = QStringLiteral("ogr.KIMLIK1"))
    {
        db::Record r = grading::blankRecord(m_db, table);
        // The number is stored as four key columns, not as text. gano() splits it the same way, so
        // the same ogrno in both calls gives matching keys.
        const StudentNumber s = StudentNumber::fromTextLenient(p.ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), p.ad).set(QStringLiteral("OGRSOY"), p.soyad)
            .set(QStringLiteral("OGRSNF"), p.snf).set(QStringLiteral("OGRSTA"), p.sta).set(QStringLiteral("YABDIL1"), p.yabdil)
            .set(QStringLiteral("HAZIRLIK"), p.hazirlik).set(QStringLiteral("OGRCINS"), p.cins).set(QStringLiteral("OGRUYR"), p.uyr);
        // Without a valid date MEZTAR stays as blankRecord() left it.
        if (p.meztar.isValid())
            r.set(QStringLiteral("MEZTAR"), p.meztar);
        add(r);
    }
    // One row per student, year and term; mgano comes as text and is converted by gradetest::d().
    void gano(const QString &ogrno, int year, int term, const char *mgano)
    {
        db::Record r = grading::blankRecord(m_db, QStringLiteral("ogr.gano"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("MGANO"), QVariant::fromValue(gradetest::d(mgano)));
        add(r);
    }

private:
    db::Database &m_db;
};

} // namespace listtest
