// The grade engine's runs on the generated university, each in a fresh process, against a
// bare SQL statement over the same rows:
//   - the cumulative GPA of every student (a set-wise run), against one aggregate over the
//     course rows joined with their term offers, grouped by student;
//   - the GPA rows of the newest graded term for every student (term values, AGANO over
//     the term totals, MGANO over the course rows), against a bare program that reads the
//     same course rows with their offers, results, registration types, equivalences and
//     article-44 results and computes the same groups (every term of every student, the
//     last attempt of every course) in the same pass, one row for every student with a
//     course row in the term, as the program gives;
//   - the GPA of one student, over a sample of students, against bare indexed reads of
//     the rows the GPA reads: each student's course rows with their offers, results and
//     registration type, the equivalences of the courses taken and the article-44
//     results, through three prepared statements.
// The bare aggregate may use as many parallel workers on the server as the run uses
// connections. The notes carry checksums of the computed values, which no change of speed
// may move.

#include "benchkit.h"
#include "grading/gpa.h"
#include "grading/history.h"
#include "grading/termgpa.h"

#include <QVarLengthArray>

using namespace ogris;
using namespace ogris::grading;
using bench::Sample;
using bench::Side;

namespace {

const char *aggregateSql = "SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, SUM(d.DERSKRE * a.NOT4), SUM(d.DERSKRE) "
                           "FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD "
                           "AND d.DKOD = a.DKOD AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM %1 "
                           "GROUP BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM";

QStringList lastTerm(db::Database &database)
{
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1 WHERE NOT4 > 0"), {}, &last);
    return {last.toString()};
}

// The bare aggregate, allowed the parallelism of the run it is compared with.
Sample aggregate(db::Database &database, const QString &where, const QVariantList &binds, QString *note)
{
    const bench::ServerCpu server(database);
    if (database.engine() == db::Engine::PostgreSQL)
        QSqlQuery(database.connection()).exec(QStringLiteral("SET max_parallel_workers_per_gather = %1").arg(runConnections(database)));
    long long groups = 0;
    const Sample s = bench::measure(server, [&] {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.prepare(QString::fromLatin1(aggregateSql).arg(where));
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        groups = bench::drain(q);
    });
    *note = QStringLiteral("%1 groups, server workers up to %2").arg(groups).arg(runConnections(database));
    return s;
}

Sample allGpas(db::Database &database, Side side, const QStringList &, QString *note)
{
    if (side == Side::Bare)
        return aggregate(database, QString(), {}, note);
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    long long n = 0;
    Decimal checksum;
    const Sample s = bench::measure(server, [&] {
        cumulativeGpas(c, {}, GpaMode::All, 0, 0, [&](const StudentNumber &, const GpaResult &r) {
            ++n;
            checksum += r.average;
        });
    });
    *note = QStringLiteral("%1 students, checksum %2").arg(n).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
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

// The bare side of the term rows: the course rows up to the term with their offers' credits,
// read in one query in the course-row key's order, each with its single-course,
// summer-school and make-up result, the student's registration type and, for type 8, its
// article-44 result from those small tables read whole before; in the same pass the same
// groups as the program: the credit and points of every term of every student (its term
// GPA, the cumulative one over the term totals), and the last attempt of every course for
// the cumulative GPA over the course rows, a course left out when the student took one of
// its equivalents (the equivalences read whole). A row for every student with a course row
// in the term, whether it counts or not; students without one are passed over.
Sample termBare(db::Database &database, int last, QString *note)
{
    const bench::ServerCpu server(database);
    long long students = 0;
    double checksum = 0;
    const Sample s = bench::measure(server, [&] {
        // The three result tables and the registration types are small: each read whole
        // into memory, the course rows then looked up there.
        using Attempt = QPair<qint64, qint64>; // the student, the term and course
        QHash<Attempt, double> results[3];
        const char *tables[3][2] = {{"ogr.teknot", "ENOT4"}, {"ogr.YAZ", "NOT4"}, {"ogr.butnot", "ENOT4"}};
        auto attempt = [](const QSqlQuery &r, const int (&at)[9]) {
            const auto v = [&](int i) { return qint64(r.value(at[i]).toInt()); };
            return Attempt{v(0) << 32 | v(1) << 24 | v(2) << 16 | v(3), (v(7) * 10 + v(8)) << 32 | v(4) << 24 | v(5) << 12 | v(6)};
        };
        const int resultColumns[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8}, rowColumns[9] = {0, 1, 2, 3, 6, 7, 8, 4, 5};
        for (int t = 0; t < 3; ++t) {
            QSqlQuery r(database.connection());
            bench::bareMode(r, database);
            r.exec(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, %1 FROM %2")
                       .arg(QLatin1String(tables[t][1]), QLatin1String(tables[t][0])));
            while (r.next())
                if (!r.value(9).isNull())
                    results[t].insert(attempt(r, resultColumns), r.value(9).toDouble());
        }
        QSqlQuery types(database.connection());
        bench::bareMode(types, database);
        types.exec(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KAYSEK FROM ogr.KIMLIK1"));
        QHash<qint64, QString> kaysek;
        while (types.next())
            kaysek.insert(qint64(types.value(0).toInt()) << 32 | types.value(1).toInt() << 24 | types.value(2).toInt() << 16 | types.value(3).toInt(),
                          types.value(4).toString());
        // The equivalences (course -> equivalent course) and the article-44 results, small
        // tables read whole as well.
        auto code = [](int unit, int dept, int number) { return qint64(unit) << 32 | qint64(dept) << 16 | number; };
        QMultiHash<qint64, qint64> equivalents;
        {
            QSqlQuery e(database.connection());
            bench::bareMode(e, database);
            e.exec(QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"));
            while (e.next())
                equivalents.insert(code(e.value(0).toInt(), e.value(1).toInt(), e.value(2).toInt()),
                                   code(e.value(3).toInt(), e.value(4).toInt(), e.value(5).toInt()));
        }
        QHash<Attempt, double> article44;
        {
            QSqlQuery m(database.connection());
            bench::bareMode(m, database);
            m.exec(QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, NOT444 FROM ogr.mad44"));
            while (m.next()) {
                const QString no = m.value(0).toString(), code = m.value(1).toString();
                const qint64 s = qint64(no.left(4).toInt()) << 32 | no.mid(4, 2).toInt() << 24 | no.mid(6, 2).toInt() << 16 | no.mid(8, 3).toInt();
                const qint64 t = m.value(2).toInt() * 10 + m.value(3).toInt();
                article44.insert({s, t << 32 | qint64(code.left(2).toInt()) << 24 | code.mid(2, 2).toInt() << 12 | code.mid(4).toInt()},
                                 m.value(4).toDouble());
            }
        }
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.prepare(QStringLiteral("SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.AKTYIL, a.DONEM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.ILKDUR, a.NOT4, "
                                 "o.DERSKRE FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = a.DBIRKOD AND o.DBOLKOD = a.DBOLKOD "
                                 "AND o.DKOD = a.DKOD AND o.AKTYIL = a.AKTYIL AND o.DONEM = a.DONEM WHERE a.AKTYIL <= ? "
                                 "ORDER BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM"));
        q.addBindValue(last / 10);
        q.exec();
        struct Term {
            int term;
            double credits, points;
        };
        QVarLengthArray<Term, 24> terms;
        struct Latest {
            qint64 course;
            double credit, grade;
        };
        QVarLengthArray<Latest, 96> latest; // the last attempt of every course of the student
        double lastCredit = 0, lastGrade = 0;
        qint64 student = -1, course = -1;
        bool inLast = false, article44Type = false;
        auto endCourse = [&] {
            if (course >= 0)
                latest.append({course, lastCredit, lastGrade});
        };
        auto endStudent = [&] {
            endCourse();
            double credits = 0, points = 0;
            const Term *target = nullptr;
            for (const Term &t : terms) {
                credits += t.credits;
                points += t.points;
                if (t.term == last)
                    target = &t;
            }
            // Over the course rows: the last attempts, a course left out when the student
            // also took one of its equivalents.
            double courseCredits = 0, coursePoints = 0;
            for (const Latest &l : latest) {
                bool replaced = false;
                for (auto e = equivalents.constFind(l.course); e != equivalents.cend() && e.key() == l.course && !replaced; ++e)
                    replaced = *e != l.course
                               && std::any_of(latest.cbegin(), latest.cend(), [&](const Latest &o) { return o.course == *e; });
                if (!replaced && l.credit > 0) {
                    courseCredits += l.credit;
                    coursePoints += l.credit * l.grade;
                }
            }
            // Every student with a course row in the term has its row, counted or not.
            if (inLast) {
                ++students;
                const double termCredits = target ? target->credits : 0, termPoints = target ? target->points : 0;
                checksum += termCredits + termPoints + (termCredits > 0 ? termPoints / termCredits : 0) + (credits > 0 ? points / credits : 0)
                            + (courseCredits > 0 ? coursePoints / courseCredits : 0);
            }
            terms.clear();
            latest.clear();
            course = -1;
            inLast = false;
        };
        while (q.next()) {
            const qint64 no = qint64(q.value(0).toInt()) << 32 | q.value(1).toInt() << 24 | q.value(2).toInt() << 16 | q.value(3).toInt();
            const int term = q.value(4).toInt() * 10 + q.value(5).toInt();
            if (term > last)
                continue;
            if (no != student) {
                if (student >= 0)
                    endStudent();
                student = no;
                article44Type = kaysek.value(no) == u"8";
            }
            inLast = inLast || term == last;
            const int dbirkod = q.value(6).toInt(), dkod = q.value(8).toInt();
            const qint64 c = code(dbirkod, q.value(7).toInt(), dkod);
            if (c != course) {
                endCourse();
                course = c;
            }
            const double credit = q.value(11).isNull() ? 0 : q.value(11).toDouble();
            double grade = q.value(10).toDouble();
            const Attempt k = attempt(q, rowColumns);
            for (const QHash<Attempt, double> &r : results)
                if (const auto it = r.constFind(k); it != r.cend()) {
                    grade = *it;
                    break;
                }
            if (article44Type)
                if (const auto it = article44.constFind(k); it != article44.cend())
                    grade = *it;
            lastCredit = credit;
            lastGrade = grade;
            if (q.value(9).toString() == u"A" || dbirkod == 99 || (dbirkod != 15 && dkod >= 800 && dkod < 900))
                continue;
            auto it = std::find_if(terms.begin(), terms.end(), [term](const Term &t) { return t.term == term; });
            if (it == terms.end()) {
                terms.append({term, 0, 0});
                it = terms.end() - 1;
            }
            it->credits += credit;
            it->points += credit * grade;
        }
        if (student >= 0)
            endStudent();
    });
    *note = QStringLiteral("%1 rows of term %2, checksum %3").arg(students).arg(last).arg(checksum, 0, 'f', 2);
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
    const Sample s = bench::measure(server, [&] {
        termRows(c, {}, last / 10, last % 10, [&](const TermRow &t) {
            ++n;
            checksum += t.values.KRETOP + t.values.AOTOP + t.values.DGANO + t.values.AGANO + t.values.MGANO;
        });
    });
    *note = QStringLiteral("%1 rows of term %2, checksum %3").arg(n).arg(last).arg(checksum.toString(2));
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
         QStringLiteral("one aggregate of credit x grade over course rows and offers, grouped by student")},
        {QStringLiteral("term"), QStringLiteral("GPA rows of one term, every student"), 2, lastTerm, termGpas,
         QStringLiteral("course rows with offers in one query; 3 result tables, types, equivalences, art. 44 read whole; groups in C++")},
        {QStringLiteral("one"), QStringLiteral("one student's GPA, 300 students"), 2, sampleStudents, oneStudent,
         QStringLiteral("each student's course rows with offers, 3 result tables, identity; equivalences; art. 44; 3 prepared statements")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
