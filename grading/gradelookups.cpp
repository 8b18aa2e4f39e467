/*
 * Small lookups around grades: a student's latest registration operation, the term lock, summer
 * web marks, last attempts, equivalent courses and the course list with midterms. Apart from the
 * lock helpers, which work on the text that PRMKILIT returns, they stand alone and read what they
 * need on each call. Where several rows match, each lookup fixes its own order to pick the
 * deciding one, so the answer does not depend on the order the database happens to return.
 */
#include "grading/gradelookups.h"

#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/marks.h"
#include "lookups.h"

#include <algorithm>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

const QString studentWhere = StudentNumber::condition();

// Shared by DNOTSONDON and YANSONDON, which differ in the table alone. Attempts after `year` and
// those with ILKDUR "A" are skipped, and the highest termNumber of the rest is returned as text.
// With no attempt left the answer is "0", not blank.
QString lastAttempt(Context &c, const QString &table, const QString &ogrno, const CourseCode &ders, int year)
{
    QVariantList binds = StudentNumber::fromTextLenient(ogrno).binds();
    binds << ders.DBIRKOD << ders.DBOLKOD << ders.DKOD;
    int last = 0;
    readAll(c, table,
            QStringLiteral("SELECT AKTYIL, DONEM, ILKDUR FROM %1 WHERE %2 AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ?").arg(table, studentWhere),
            binds, [&](const db::Cursor &cur) {
                const int y = intOf(cur.value(0));
                if (y <= year && textOf(cur.value(2)) != QLatin1String("A"))
                    last = std::max(last, termNumber(y, intOf(cur.value(1))));
            });
    return QString::number(last);
}

} // namespace

// Gathers the student's operations of the term and returns the first character of the latest one's
// ISLNED. Blank means that there was no operation or that the read failed.
QString KISLHARF(Context &c, const QString &ogrno, int year, int term)
{
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.KAYITISLEM1"));
    struct Op {
        QDate day;
        QDateTime written;
        QString code;
    };
    QList<Op> ops;
    QVariantList binds = StudentNumber::fromTextLenient(ogrno).binds();
    binds << year << term;
    const QString sql = QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE %1 AND AKTYIL = ? AND DONEM = ?").arg(studentWhere);
    db::Cursor cur = c.db->query(sql, binds);
    db::Record r(t);
    db::Status st;
    while ((st = cur.next(r)).ok())
        ops.append({r.date(QStringLiteral("ISLTAR")), r.stamp(), r.text(QStringLiteral("ISLNED"))});
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.KAYITISLEM1"), sql, st);
        return QString();
    }
    if (ops.isEmpty())
        return QString();
    // By date, a row without a date counting as the latest,
    // then by the moment of writing.
    const Op &last = *std::max_element(ops.begin(), ops.end(), [](const Op &a, const Op &b) {
        if (a.day.isValid() != b.day.isValid())
            return a.day.isValid();
        if (a.day != b.day)
            return a.day < b.day;
        if (a.written != b.written)
            return a.written < b.written;
        // The code is the last tie-breaker, so operations with the same day and writing moment
        // still give a fixed answer.
        return a.code < b.code;
    });
    return last.code.left(1);
}

bool isRegisteredLetter(const QString &kislharf) { return kislharf == QLatin1String("K") || kislharf == QLatin1String("Y"); }

QString PRMKILIT(Context &c, int year, int term, int unit)
{
    db::Record r(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    const db::Status st = c.db->get(r);
    if (!st.ok()) {
        if (st.code != db::RecordNotFound)
            reportReadFailure(c, QStringLiteral("ogr.PARAMETRE1"), QStringLiteral("PARKEY"), st);
        // A missing parameter row and a failed read both answer "99", but only the failure is
        // reported. lockAllowsTerm does not match "99" and so lets every term through.
        return QStringLiteral("99");
    }
    return r.text(QStringLiteral("KILIT"));
}

// With working year 2012, lock "12" admits 2011 and earlier and holds back both terms of 2012.
// Lock "02" holds back only term 2 of 2012, so term 1 of that year passes. Any other lock text
// admits every term.
bool lockAllowsTerm(const QString &lock, int year, int term, int workingYear)
{
    if (lock == QLatin1String("12"))
        return year < workingYear;
    if (lock == QLatin1String("02"))
        return !(year == workingYear && term == 2);
    return true;
}

QString termLockNotice(const QString &lock, int workingYear)
{
    // Any lock other than "02" is worded as covering the whole year, so call this only for a lock
    // that really holds terms back.
    const QString terms = lock == QLatin1String("02") ? QStringLiteral("%1 bahar döneminin").arg(workingYear)
                                                     : QStringLiteral("%1 yılının").arg(workingYear);
    return QStringLiteral("Öğrencinin bütün notları kilitli dönemdedir: %1 notları kilitli (kilit \"%2\"). Bu notlar, "
                          "dönemin bağıl değerlendirmesi yapılıp kilit kaldırılınca belgelere ve harf notu dönüştürmesine alınır.")
        .arg(terms, lock);
}

// Answers 1 when the deciding row has a mark above 0 and below 101, else 0. Marks 1 and 100 give
// 1; marks 0 and 101 give 0, as does a course without a row.
int YAZWEBNOTVAR(Context &c, const QString &ogrno, const CourseCode &ders, int year)
{
    struct Row {
        int term, sub;
        QString other;
        Decimal mark;
    };
    QList<Row> rows;
    readAll(c, QStringLiteral("ogr.yazwebders"),
            QStringLiteral("SELECT DONEM, DALTKOD, DISUNIVER, SINAVI FROM ogr.yazwebders "
                           "WHERE OGRNO = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ?"),
            {rtrim(ogrno), ders.DBIRKOD, ders.DBOLKOD, ders.DKOD, year},
            [&](const db::Cursor &cur) {
                rows.append({intOf(cur.value(0)), intOf(cur.value(1)), textOf(cur.value(2)), decimalOf(cur.value(3))});
            });
    if (rows.isEmpty())
        return 0;
    // Every row is of the same course: the last in the order of the rest of the key decides.
    const Row &last = *std::max_element(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return std::tie(a.term, a.sub, a.other) < std::tie(b.term, b.sub, b.other);
    });
    return last.mark > Decimal(0) && last.mark < Decimal(101) ? 1 : 0;
}

QString DNOTSONDON(Context &c, const QString &ogrno, const CourseCode &ders, int year)
{
    return lastAttempt(c, QStringLiteral("ogr.DERSALMA1"), ogrno, ders, year);
}

QString YANSONDON(Context &c, const QString &ogrno, const CourseCode &ders, int year)
{
    return lastAttempt(c, QStringLiteral("ogr.YANDAL1"), ogrno, ders, year);
}

// Searches from the equivalent side: the given code is matched against the ED columns and the
// answer is the course on the other side of the pair. DKOD leads the sort, so the lowest course
// number wins even over an older equivalence. Without a match the answer is the letter "y", which
// callers must not take for a course code.
QString ESDILKDERS(Context &c, const QString &derskod)
{
    const CourseCode ed = CourseCode::fromTextLenient(derskod);
    QString first;
    readAll(c, QStringLiteral("ogr.ESDEGER1"),
            QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM ogr.ESDEGER1 WHERE EDBIRKOD = ? AND EDBOLKOD = ? AND EDKOD = ? "
                           "ORDER BY DKOD, AKTYIL, DONEM, EDBIRKOD, EDBOLKOD, EDKOD, DBIRKOD, DBOLKOD"),
            {ed.DBIRKOD, ed.DBOLKOD, ed.DKOD}, [&](const db::Cursor &cur) {
                if (first.isEmpty())
                    first = CourseCode{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))}.text();
            });
    return first.isEmpty() ? QStringLiteral("y") : first;
}

// Builds the list in numbered steps whose order matters: repeated attempts are merged under their
// own code first, and only then are codes swapped for equivalent ones. ORTDERKOD keeps the
// original code, while DERSKOD may change.
QList<CourseListEntry> OGRDERSLST(Context &c, const QString &ogrno, const QString &derskod)
{
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    QList<CourseListEntry> list;
    // 1-2. One entry per course code: the first attempt, its midterm replaced by every later
    // numeric midterm of the same code.
    readAll(c, QStringLiteral("ogr.DERSALMA1"),
            QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, CHAARANOT, AKTYIL, DONEM FROM ogr.DERSALMA1 WHERE %1 "
                           "ORDER BY AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD")
                .arg(studentWhere),
            s.binds(), [&](const db::Cursor &cur) {
                CourseListEntry e;
                e.DBIRKOD = intOf(cur.value(0));
                e.DBOLKOD = intOf(cur.value(1));
                e.DKOD = intOf(cur.value(2));
                e.CHAARANOT = textOf(cur.value(3));
                e.VIZENOTU = numericValue(e.CHAARANOT);
                e.AKTYIL = intOf(cur.value(4));
                e.DONEM = intOf(cur.value(5));
                e.DERSKOD = e.ORTDERKOD = CourseCode{e.DBIRKOD, e.DBOLKOD, e.DKOD}.text();
                // Rows arrive oldest first, so the entry found is the first attempt. A later
                // attempt changes its VIZENOTU alone: midterms 40 and then 65 leave CHAARANOT "40"
                // with VIZENOTU 65, and a later non-numeric midterm changes nothing.
                auto it = std::find_if(list.begin(), list.end(), [&](const CourseListEntry &x) { return x.DERSKOD == e.DERSKOD; });
                if (it == list.end())
                    list.append(e);
                else if (isNumeric(e.CHAARANOT))
                    it->VIZENOTU = e.VIZENOTU;
            });
    // Compares the entry's own course fields, not DERSKOD, so the swaps of step 4 do not move
    // entries.
    auto byTerm = [](const CourseListEntry &a, const CourseListEntry &b) {
        return std::tie(a.AKTYIL, a.DONEM, a.DBIRKOD, a.DBOLKOD, a.DKOD) < std::tie(b.AKTYIL, b.DONEM, b.DBIRKOD, b.DBOLKOD, b.DKOD);
    };
    // 3.
    std::stable_sort(list.begin(), list.end(), byTerm);

    // 4. Equivalences of the student's courses, per course in the order of their term.
    struct Eq {
        int year, term;
        CourseCode other;
    };
    // Keyed by the student's own course. The query uses DISTINCT because a course taken twice
    // would otherwise bring each of its equivalences twice.
    QHash<quint32, QList<Eq>> eqs;
    readAll(c, QStringLiteral("ogr.ESDEGER1"),
            QStringLiteral("SELECT DISTINCT e.DBIRKOD, e.DBOLKOD, e.DKOD, e.AKTYIL, e.DONEM, e.EDBIRKOD, e.EDBOLKOD, e.EDKOD "
                           "FROM ogr.DERSALMA1 a JOIN ogr.ESDEGER1 e ON e.DBIRKOD = a.DBIRKOD AND e.DBOLKOD = a.DBOLKOD AND e.DKOD = a.DKOD "
                           "WHERE ")
                + StudentNumber::condition(u"a"),
            s.binds(), [&](const db::Cursor &cur) {
                const CourseCode course{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
                eqs[course.packed()].append({intOf(cur.value(3)), intOf(cur.value(4)),
                                             {intOf(cur.value(5)), intOf(cur.value(6)), intOf(cur.value(7))}});
            });
    // The loop has no break, so the last listed equivalent in term order gives the code. Swaps
    // take effect at once: if A and B are equivalent both ways and A comes first, A takes code B;
    // when B's turn comes no entry carries code A any more, so B keeps its own code and the two
    // now share it.
    for (CourseListEntry &e : list) {
        QList<Eq> rows = eqs.value(CourseCode{e.DBIRKOD, e.DBOLKOD, e.DKOD}.packed());
        std::sort(rows.begin(), rows.end(), [](const Eq &a, const Eq &b) {
            return std::tie(a.year, a.term, a.other) < std::tie(b.year, b.term, b.other);
        });
        for (const Eq &q : rows) {
            const QString other = q.other.text();
            if (std::any_of(list.begin(), list.end(), [&](const CourseListEntry &x) { return x.DERSKOD == other; })) {
                e.DERSKOD = other;
                e.YILDIZ = QStringLiteral("*");
            }
        }
    }

    // 5. The first entry of the asked code takes the midterm of each later entry of that code.
    std::stable_sort(list.begin(), list.end(), byTerm);
    // The asked code is put through CourseCode so that it has the same text form as DERSKOD.
    const QString asked = CourseCode::fromTextLenient(derskod).text();
    CourseListEntry *first = nullptr;
    for (CourseListEntry &e : list) {
        if (e.DERSKOD != asked)
            continue;
        if (!first)
            first = &e;
        // Each match overwrites the mark, so the last one stays: entries sharing the asked code
        // with 50 and then 70 leave the first with 70. `first` points into the list, which must
        // not grow or be reordered during this loop.
        first->VIZENOTU = e.VIZENOTU;
    }
    return list;
}

} // namespace ogris::grading
