#pragma once
// A small university for the summer-school tests: unit 05 with two departments, unit 07,
// students who entered before and after 2005, and web rows written in a few words each.

#include "gradefixture.h"
#include "grading/yazokulu.h"
#include "testkit.h"

#include <memory>
#include <optional>

namespace summertest {

using namespace ogris;
using gradetest::Fixture;

const QString A = QStringLiteral("20060502001"); // entered 2006, department 05/02
const QString B = QStringLiteral("20040502002"); // entered 2004
const QString O = QStringLiteral("20090701005"); // unit 07
const QString S = QStringLiteral("20080502009"); // deregistered

inline void login(testkit::Harness &h, const QString &name, int unit)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = QStringLiteral("00");
    h.ctx.scr.AKTYIL = 2011;
    h.ctx.scr.DONEM = 2;
}

inline void university(Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.department(5, 3, QStringLiteral("0502"));
    f.department(7, 1, QStringLiteral("0701"));
    f.student(A, QStringLiteral("1"));
    f.student(B, QStringLiteral("1"));
    f.student(O, QStringLiteral("1"));
    f.student(S, QStringLiteral("1"));
    f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'S' WHERE KAYYIL = 2008 AND SIRNUM = 9"));
    f.parameter(5, 2011, 2, QStringLiteral("00"));
    f.parameter(7, 2011, 2, QStringLiteral("12"));
}

// A web row of a summer; `other` is DISUNIVER (a null text: NULL).
inline void web(Fixture &f, const QString &ogrno, const QString &course, int year, std::optional<int> first, std::optional<int> second,
                const QString &other = QString())
{
    const CourseCode c = CourseCode::fromTextLenient(course);
    f.exec(QStringLiteral("INSERT INTO ogr.yazwebders (OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD, AKTYIL, DONEM, SINAVI, SINAVII, DISUNIVER) "
                          "VALUES (?, ?, ?, 0, ?, ?, 3, ?, ?, ?)"),
           {ogrno, c.DBIRKOD, c.DBOLKOD, c.DKOD, year, first ? QVariant(double(*first)) : QVariant(QMetaType(QMetaType::Double)),
            second ? QVariant(double(*second)) : QVariant(QMetaType(QMetaType::Double)),
            other.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(other)});
}

// A list of entries kept as the program keeps it, and back as a plain list.
inline std::unique_ptr<grading::SummerEntries> spooled(const QList<grading::SummerEntry> &entries)
{
    auto out = std::make_unique<grading::SummerEntries>();
    for (const grading::SummerEntry &e : entries)
        out->append(e);
    return out;
}
inline QList<grading::SummerEntry> listOf(const grading::SummerEntries &entries)
{
    QList<grading::SummerEntry> out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        out << entries.at(i);
    return out;
}

} // namespace summertest
