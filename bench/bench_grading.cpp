// The grade engine's runs on the generated university, each in a fresh process, against a
// bare SQL statement over the same rows:
//   - the cumulative GPA of every student (a set-wise run), against the bare program of the
//     term rows below run over every term of every student: the GPA of each student's last
//     attempts, a course left out when an equivalent was taken, a result or article-44
//     grade in place of the row's (which one SUM over the course rows cannot give); both
//     print the same count and checksum;
//   - the GPA rows of the newest graded term for every student (term values, AGANO over
//     the term totals, MGANO over the course rows), against a bare program that reads the
//     same rows through the engine's own client library on the same connection (SQLite's
//     statements, libpq a row at a time): the course rows in their key's order, the offers,
//     results, registration types, equivalences and article-44 results read whole, and
//     computes the same groups (every term of every student, the last attempt of every
//     course) in the same pass in exact hundredths, one row for every student with a course
//     row in the term, as the program gives; both print the same count and checksum;
//   - the GPA of one student, over a sample of students, against bare indexed reads of
//     the rows the GPA reads: each student's course rows with their offers, results and
//     registration type, the equivalences of the courses taken and the article-44
//     results, through three prepared statements.
// The notes carry checksums of the computed values, which no change of speed may move;
// with OGRIS_BENCH_DIGEST set, the runs over every student add a SHA-1 of every value they
// compute with its student, in the order they come (the time it takes is then no
// measurement).

#include "benchkit.h"
#include "grading/gpa.h"
#include "grading/history.h"
#include "grading/termgpa.h"

#include <QSet>
#include <QSqlDriver>
#include <QVarLengthArray>


#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace ogris;
using namespace ogris::grading;
using bench::Sample;
using bench::Side;

namespace {

QStringList lastTerm(db::Database &database)
{
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1 WHERE NOT4 > 0"), {}, &last);
    return {last.toString()};
}

// The course rows a GPA reads, as a hand-written query gets them: each with its offer's
// credit, its single-course, summer-school and make-up results and the student's
// registration type, in the course-row key's order.
QString courseRowsSql(const QString &where)
{
    const QString result = QStringLiteral(" ON %1.AKTYIL = a.AKTYIL AND %1.DONEM = a.DONEM AND %1.DBIRKOD = a.DBIRKOD AND %1.DBOLKOD = a.DBOLKOD "
                                          "AND %1.DKOD = a.DKOD AND %1.KAYYIL = a.KAYYIL AND %1.BIRKOD = a.BIRKOD AND %1.BOLKOD = a.BOLKOD "
                                          "AND %1.SIRNUM = a.SIRNUM");
    return QStringLiteral("SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.AKTYIL, a.DONEM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.ILKDUR, a.NOT4, "
                          "o.DERSKRE, t.ENOT4, y.NOT4, b.ENOT4, k.KAYSEK FROM ogr.DERSALMA1 a "
                          "LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = a.DBIRKOD AND o.DBOLKOD = a.DBOLKOD AND o.DKOD = a.DKOD "
                          "AND o.AKTYIL = a.AKTYIL AND o.DONEM = a.DONEM "
                          "LEFT JOIN ogr.teknot t")
        + result.arg(QLatin1Char('t')) + QStringLiteral(" LEFT JOIN ogr.YAZ y") + result.arg(QLatin1Char('y'))
        + QStringLiteral(" LEFT JOIN ogr.butnot b") + result.arg(QLatin1Char('b'))
        + QStringLiteral(" LEFT JOIN ogr.KIMLIK1 k ON k.KAYYIL = a.KAYYIL AND k.BIRKOD = a.BIRKOD AND k.BOLKOD = a.BOLKOD AND k.SIRNUM = a.SIRNUM "
                         "WHERE ")
        + where + QStringLiteral(" ORDER BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM");
}

// n / d rounded half away from zero (d > 0).
qint64 roundedQuotient(qint64 n, qint64 d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)); }

// The bare side of the term rows, read by DirectRows with every value a whole number in
// hundredths: the course rows up to the term's year in the course-row key's order; the
// term offers' credits, the single-course, summer-school and make-up results, the
// registration types, the equivalences and the article-44 results read whole before. In the same pass the same groups as the program, in exact hundredths and rounded
// as it rounds: the credits and points of every term of every student (the term's KRETOP,
// AOTOP and DGANO; AGANO over the rounded term totals) and the last attempt of every
// course (MGANO), a course left out when the student took one of its equivalents. A row
// for every student with a course row in the term, whether it counts or not.
// `everyStudent`: the cumulative GPA instead, every course row of every student read
// (last is then past every term) and only the last attempts' GPA summed, one per student.
Sample termBare(db::Database &database, int last, QString *note, bool everyStudent = false)
{
    const bench::ServerCpu server(database);
    long long students = 0;
    qint64 checksum = 0; // hundredths
    const Sample s = bench::measure(server, [&] {
        auto studentOf = [](qint64 kayyil, qint64 birkod, qint64 bolkod, qint64 sirnum) {
            return kayyil << 32 | birkod << 24 | bolkod << 16 | sirnum;
        };
        auto courseOf = [](qint64 unit, qint64 dept, qint64 number) { return unit << 32 | dept << 16 | number; };
        using Attempt = QPair<qint64, qint64>; // the student; the term and course
        auto attemptOf = [&](qint64 student, qint64 term, qint64 course) { return Attempt{student, term << 48 | course}; };
        // The results of the terms up to the term's year, present even without a value.
        QHash<Attempt, qint64> results[3];
        const char *tables[3][2] = {{"ogr.teknot", "ENOT4"}, {"ogr.YAZ", "NOT4"}, {"ogr.butnot", "ENOT4"}};
        for (int t = 0; t < 3; ++t) {
            bench::DirectRows r(database,
                         QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL * 10 + DONEM, "
                                        "CAST(ROUND(%1 * 100) AS INTEGER) FROM %2 WHERE AKTYIL <= ?")
                             .arg(QLatin1String(tables[t][1]), QLatin1String(tables[t][0])),
                         {last / 10});
            while (r.next())
                results[t].insert(attemptOf(studentOf(r.whole(0), r.whole(1), r.whole(2), r.whole(3)), r.whole(7),
                                            courseOf(r.whole(4), r.whole(5), r.whole(6))),
                                  r.whole(8));
        }
        QSet<qint64> article44Type; // students of registration type 8
        {
            bench::DirectRows r(database, QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE KAYSEK = '8'"), {});
            while (r.next())
                article44Type.insert(studentOf(r.whole(0), r.whole(1), r.whole(2), r.whole(3)));
        }
        QMultiHash<qint64, qint64> equivalents;
        {
            bench::DirectRows e(database, QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"), {});
            while (e.next())
                equivalents.insert(courseOf(e.whole(0), e.whole(1), e.whole(2)), courseOf(e.whole(3), e.whole(4), e.whole(5)));
        }
        QHash<Attempt, qint64> article44;
        {
            bench::DirectRows m(database, QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL * 10 + DONEM, CAST(ROUND(NOT444 * 100) AS INTEGER) FROM ogr.mad44"), {});
            while (m.next()) {
                const QByteArray no = m.text(0).toByteArray(), code = m.text(1).toByteArray();
                auto part = [](const QByteArray &t, int from, int width) { return t.mid(from, width).toLongLong(); };
                article44.insert(attemptOf(studentOf(part(no, 0, 4), part(no, 4, 2), part(no, 6, 2), part(no, 8, 3)), m.whole(2),
                                           courseOf(part(code, 0, 2), part(code, 2, 2), code.size() > 4 ? code.mid(4).trimmed().toLongLong() : 0)),
                                 m.whole(3));
            }
        }
        // The term offers' credits, a small table read whole; the course rows then in the
        // order of their key (the key's index gives it).
        QHash<qint64, qint64> credits; // term and course -> credit in hundredths
        {
            bench::DirectRows o(database,
                         QStringLiteral("SELECT AKTYIL * 10 + DONEM, DBIRKOD, DBOLKOD, DKOD, CAST(ROUND(DERSKRE * 100) AS INTEGER) "
                                        "FROM ogr.DONDERSLER1 WHERE AKTYIL <= ?"),
                         {last / 10});
            while (o.next())
                credits.insert(o.whole(0) << 48 | courseOf(o.whole(1), o.whole(2), o.whole(3)), o.whole(4));
        }
        bench::DirectRows q(database,
                     QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL * 10 + DONEM, DBIRKOD, DBOLKOD, DKOD, ILKDUR, "
                                    "CAST(ROUND(NOT4 * 100) AS INTEGER) FROM ogr.DERSALMA1 WHERE AKTYIL <= ? "
                                    "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM"),
                     {last / 10});
        struct Term {
            qint64 term, credits, points; // hundredths; ten-thousandths
        };
        QVarLengthArray<Term, 24> terms;
        struct Latest {
            qint64 course, credit, grade; // hundredths
        };
        QVarLengthArray<Latest, 96> latest; // the last attempt of every course that counts for MGANO
        qint64 student = -1;
        bool inLast = false, type8 = false;
        auto endStudent = [&] {
            if (!inLast && !everyStudent)
                return;
            ++students;
            qint64 credits = 0, rounded = 0;
            const Term *target = nullptr;
            for (const Term &t : terms) {
                credits += t.credits;
                rounded += roundedQuotient(t.points, 100);
                if (t.term == last)
                    target = &t;
            }
            qint64 courseCredits = 0, coursePoints = 0;
            for (const Latest &l : latest) {
                bool replaced = false;
                for (auto e = equivalents.constFind(l.course); e != equivalents.cend() && e.key() == l.course && !replaced; ++e)
                    replaced = *e != l.course
                               && std::any_of(latest.cbegin(), latest.cend(), [&](const Latest &o) { return o.course == *e; });
                if (!replaced) {
                    courseCredits += l.credit;
                    coursePoints += l.credit * l.grade;
                }
            }
            const qint64 mgano = courseCredits ? roundedQuotient(coursePoints, courseCredits) : 0;
            if (everyStudent) {
                checksum += mgano;
                return;
            }
            checksum += target->credits + roundedQuotient(target->points, 100) + (target->credits ? roundedQuotient(target->points, target->credits) : 0)
                        + (credits ? roundedQuotient(rounded * 100, credits) : 0) + mgano;
        };
        while (q.next()) {
            const qint64 term = q.whole(4);
            if (term > last)
                continue;
            const qint64 no = studentOf(q.whole(0), q.whole(1), q.whole(2), q.whole(3));
            if (no != student) {
                if (student >= 0)
                    endStudent();
                student = no;
                terms.clear();
                latest.clear();
                inLast = false;
                type8 = article44Type.contains(no);
            }
            inLast = inLast || term == last;
            const qint64 dbirkod = q.whole(5), dkod = q.whole(7);
            const qint64 course = courseOf(dbirkod, q.whole(6), dkod);
            const qint64 credit = credits.value(term << 48 | course);
            qint64 grade = q.whole(9);
            const Attempt k = attemptOf(no, term, course);
            for (const QHash<Attempt, qint64> &r : results)
                if (const auto it = r.constFind(k); it != r.cend()) {
                    grade = *it;
                    break;
                }
            if (type8)
                if (const auto it = article44.constFind(k); it != article44.cend())
                    grade = *it;
            auto t = std::find_if(terms.begin(), terms.end(), [term](const Term &x) { return x.term == term; });
            if (t == terms.end()) {
                terms.append({term, 0, 0});
                t = terms.end() - 1;
            }
            const bool eightHundred = dbirkod != 15 && dkod / 100 == 8;
            // Rows in the course-row key's order: a course's later attempt replaces the earlier.
            if (!eightHundred) {
                if (!latest.isEmpty() && latest.back().course == course)
                    latest.back() = {course, credit, grade};
                else
                    latest.append({course, credit, grade});
            }
            const QByteArrayView status = q.text(8);
            if (eightHundred || dbirkod == 99 || (!status.isEmpty() && status.front() == 'A' && status.sliced(1).trimmed().isEmpty()))
                continue;
            t->credits += credit;
            t->points += credit * grade;
        }
        if (student >= 0)
            endStudent();
    });
    const QString sum = QStringLiteral("%1.%2").arg(checksum / 100).arg(checksum % 100, 2, 10, QLatin1Char('0'));
    *note = everyStudent ? QStringLiteral("%1 students, checksum %2").arg(students).arg(sum)
                         : QStringLiteral("%1 rows of term %2, checksum %3").arg(students).arg(last).arg(sum);
    return s;
}

Sample allGpas(db::Database &database, Side side, const QStringList &, QString *note)
{
    if (side == Side::Bare)
        return termBare(database, 99999, note, true);
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    long long n = 0;
    Decimal checksum;
    bench::ValueDigest digest;
    const Sample s = bench::measure(server, [&] {
        cumulativeGpas(c, {}, GpaMode::All, 0, 0, [&](const StudentNumber &ogr, const GpaResult &r) {
            ++n;
            checksum += r.average;
            digest.add({ogr.text(), r.average.toString(), r.GANOSONUC, QString::number(r.KALANSAY), r.credits.toString(),
                        r.points.toString(), QString::number(r.courses)});
        });
    });
    *note = QStringLiteral("%1 students, checksum %2").arg(n).arg(checksum.toString(2)) + digest.note();
    Context::install(nullptr);
    return s;
}

Sample termGpas(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const int last = params.value(0).toInt();
    if (side == Side::Bare)
        return termBare(database, last, note);
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    long long n = 0;
    Decimal checksum;
    bench::ValueDigest digest;
    const Sample s = bench::measure(server, [&] {
        termRows(c, {}, last / 10, last % 10, [&](const TermRow &t) {
            ++n;
            checksum += t.values.KRETOP + t.values.AOTOP + t.values.DGANO + t.values.AGANO + t.values.MGANO;
            digest.add({t.ogr.text(), QString::number(t.AKTYIL), QString::number(t.DONEM), t.values.KRETOP.toString(),
                        t.values.AOTOP.toString(), t.values.DGANO.toString(), t.values.AGANO.toString(), t.values.MGANO.toString()});
        });
    });
    *note = QStringLiteral("%1 rows of term %2, checksum %3").arg(n).arg(last).arg(checksum.toString(2)) + digest.note();
    Context::install(nullptr);
    return s;
}

QStringList sampleStudents(db::Database &database)
{
    QStringList out;
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 ORDER BY SIRNUM, BOLKOD, KAYYIL, BIRKOD"));
    while (cur.next().ok() && out.size() < 300)
        out << StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
    return out;
}

Sample oneStudent(db::Database &database, Side side, const QStringList &students, QString *note)
{
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection()), e(database.connection()), m(database.connection());
            for (QSqlQuery *x : {&q, &e, &m})
                bench::bareMode(*x, database);
            q.prepare(courseRowsSql(QStringLiteral("a.KAYYIL = ? AND a.BIRKOD = ? AND a.BOLKOD = ? AND a.SIRNUM = ?")));
            e.prepare(QStringLiteral("SELECT e.DBIRKOD, e.DBOLKOD, e.DKOD, e.EDBIRKOD, e.EDBOLKOD, e.EDKOD FROM (SELECT DISTINCT s.DBIRKOD, "
                                     "s.DBOLKOD, s.DKOD FROM ogr.DERSALMA1 s WHERE s.KAYYIL = ? AND s.BIRKOD = ? AND s.BOLKOD = ? "
                                     "AND s.SIRNUM = ?) x JOIN ogr.ESDEGER1 e ON e.DBIRKOD = x.DBIRKOD AND e.DBOLKOD = x.DBOLKOD "
                                     "AND e.DKOD = x.DKOD"));
            m.prepare(QStringLiteral("SELECT AKTYIL, DONEM, NOT444, HNOT44, DRSKOD FROM ogr.mad44 WHERE OGRNUM = ?"));
            for (const QString &t : students) {
                const StudentNumber st = StudentNumber::fromTextLenient(t);
                for (QSqlQuery *x : {&q, &e}) {
                    x->addBindValue(st.KAYYIL);
                    x->addBindValue(st.BIRKOD);
                    x->addBindValue(st.BOLKOD);
                    x->addBindValue(st.SIRNUM);
                    x->exec();
                    rows += bench::drain(*x);
                }
                m.addBindValue(t);
                m.exec();
                rows += bench::drain(m);
            }
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    Decimal checksum;
    const Sample s = bench::measure(server, [&] {
        for (const QString &t : students)
            checksum += OGRGANO(c, t).average;
    });
    *note = QStringLiteral("%1 students, checksum %2").arg(students.size()).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("all"), QStringLiteral("cumulative GPA of every student"), 2, {}, allGpas,
         QStringLiteral("every course row with offers, 3 result tables, equivalences, art. 44; the same GPAs in one pass")},
        {QStringLiteral("term"), QStringLiteral("GPA rows of one term, every student"), 2, lastTerm, termGpas,
         QStringLiteral("the engine's own client on the same connection: course rows in key order; offers, 3 result tables, "
                        "types, equivalences, art. 44 read whole; the same groups in exact hundredths")},
        {QStringLiteral("one"), QStringLiteral("one student's GPA, 300 students"), 2, sampleStudents, oneStudent,
         QStringLiteral("each student's course rows with offers, 3 result tables, identity; equivalences; art. 44; 3 prepared statements")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
