#pragma once
// The reference rows and graduates of the front-page tests: units, departments with their
// diploma texts, titles, equivalences, divisions and graduate-school rows, a few words each.

#include "diplomafixture.h"
#include "graduation/dipdok.h"

#include <algorithm>

namespace fronttest {

using namespace ogris;

// The reference rows and graduates of the tests, a few words each.
class FrontFixture : public diptest::DiplomaFixture {
public:
    explicit FrontFixture(db::Database &db) : DiplomaFixture(db), m(db) {}

    struct UnitRow {
        int code;
        char type;
        const char *name, *english;
    };
    // Units, each but those in `withoutDepartment` with a department 1 ("BÖLÜM <code>").
    void units(std::initializer_list<UnitRow> rows, std::initializer_list<int> withoutDepartment = {})
    {
        for (const UnitRow &u : rows)
            unit(u.code, u.type, QString::fromUtf8(u.name), QString::fromUtf8(u.english));
        for (const UnitRow &u : rows)
            if (std::find(withoutDepartment.begin(), withoutDepartment.end(), u.code) == withoutDepartment.end())
                dept(u.code, 1, QStringLiteral("BÖLÜM %1").arg(u.code), QStringLiteral("DEPARTMENT %1").arg(u.code));
    }
    // A graduate's identity row as stored.
    static db::Record graduate(db::Database &db, const QString &ogrno)
    {
        db::Record g(db.table(QStringLiteral("ogr.MEZUNKIM1")));
        number(g, ogrno);
        db.get(g);
        return g;
    }
    // A department with its diploma texts (its own equivalence code).
    void dept(int unit, int dept, const QString &name, const QString &english, const QString &degree = QStringLiteral("LİSANS"))
    {
        const QString own = QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0'));
        namedDepartment(unit, dept, own, name, english);
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.DBOLUM1"));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("INGDERSAD"), english).set(QStringLiteral("OGRDER"), degree).set(QStringLiteral("ESDBLKD"), own);
        add(r);
    }
    void title(int unit, int dept, const QString &title, const QString &english)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.UNVAN1"));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("UNVAN"), title)
            .set(QStringLiteral("INGUNVAN"), english);
        add(r);
    }
    // Department (unit, dept) counts as `code` from `start` on.
    void equivalence(int unit, int dept, const QString &code, const QDate &start)
    {
        exec(QStringLiteral("UPDATE ogr.BOLUM1 SET ESDBLKD = ? WHERE BIRKOD = ? AND BOLKOD = ?"), {code, unit, dept});
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.ESDBOL2"));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("ESDBLKD"), code)
            .set(QStringLiteral("UYGTAR"), start);
        add(r);
    }
    void division(int unit, int dept, int abd, const QString &name, const QString &english)
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.ABD1"));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("ABDKOD"), abd)
            .set(QStringLiteral("ABDADI"), name).set(QStringLiteral("INGABDADI"), english);
        add(r);
    }
    void institute(const QString &ogrno, const QString &abd, const QString &ingabd, const QString &prog = {},
                   const QString &ingprog = {}, const QString &unv = {})
    {
        db::Record r = grading::blankRecord(m, QStringLiteral("ogr.ENSTITU1"));
        number(r, ogrno);
        r.set(QStringLiteral("ABD"), abd).set(QStringLiteral("INGABD"), ingabd).set(QStringLiteral("PROG"), prog)
            .set(QStringLiteral("INGPROG"), ingprog).set(QStringLiteral("UNV"), unv);
        add(r);
    }
    void grad(const QString &ogrno, const QDate &meztar, const QString &level = {}, const QDate &kaytar = {}, int okulno = 0)
    {
        Person p;
        p.okulno = okulno;
        p.ogradi = QStringLiteral("Işıl");
        p.ogrsoy = QStringLiteral("Çağlar");
        person(ogrno, meztar, p);
        exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET HAZIRLIK = ?, KAYTAR = ? WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ?"
                            " AND SIRNUM = ?"),
             {level, kaytar.isValid() ? QVariant(kaytar) : QVariant(QMetaType::fromType<QDate>()), ogrno.left(4).toInt(),
              ogrno.mid(4, 2).toInt(), ogrno.mid(6, 2).toInt(), ogrno.mid(8).toInt()});
    }

    // A graduate with his diploma not yet printed, serial "S" and the number's last five digits.
    void gradWithDiploma(const QString &ogrno, const QDate &meztar, const QString &level = {}, const QDate &kaytar = {},
                         int okulno = 0)
    {
        grad(ogrno, meztar, level, kaytar, okulno);
        diploma(ogrno, QStringLiteral("S") + ogrno.right(5), 0);
    }
    // The print loop's two cases of unit 2, graduated on `meztar`: 20000201003 whose diploma
    // is printed, 20000201004 of status 'S' whose diploma is not.
    void loopCases(const QDate &meztar)
    {
        grad(QStringLiteral("20000201003"), meztar);
        diploma(QStringLiteral("20000201003"), QStringLiteral("S00003"), 1);
        grad(QStringLiteral("20000201004"), meztar);
        diploma(QStringLiteral("20000201004"), QStringLiteral("S00004"), 0);
        exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET OGRSTA = 'S' WHERE SIRNUM = 4 AND BIRKOD = 2 AND KAYYIL = 2000"), {});
    }
    // The run of one graduate by number.
    static graduation::DiplomaSelection byNumber(const QString &ogrno)
    {
        graduation::DiplomaSelection s;
        s.OGRNO = ogrno;
        return s;
    }

private:
    db::Database &m;
};

} // namespace fronttest
