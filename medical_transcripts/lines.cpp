#include "medical_transcripts/lines.h"

#include "grading/average.h"
#include "grading/dbvalues.h"
#include "medical/gradescale.h"

#include <QSet>
#include <tuple>
#include <algorithm>

namespace ogris::medical_transcripts {

using grading::detail::intOf;
using grading::detail::textOf;

TableSet TableSet::students()
{
    return {QStringLiteral("ogr.KIMLIK1"), QStringLiteral("ogr.KOMNOT1"), QStringLiteral("ogr.KOMDNOT1")};
}

TableSet TableSet::graduates()
{
    return {QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("ogr.MKOMNOT1"), QStringLiteral("ogr.MKOMDNOT1")};
}

namespace {

QString catalogueKey(const grading::CourseCode &c, int year, int phase)
{
    return QStringLiteral("%1|%2|%3").arg(c.packed()).arg(year).arg(phase);
}

// The student's condition with the working-year limit and the user's unit, bound.
QString conditions(const students::StudentNumber &n, int workingYear, int userUnit, QVariantList *binds)
{
    QString where = QStringLiteral(" WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");
    *binds = n.binds();
    if (workingYear != 0) {
        where += QStringLiteral(" AND AKTYIL <= ?");
        *binds << workingYear;
    }
    if (userUnit != 0) {
        where += QStringLiteral(" AND BIRKOD = ?");
        *binds << userUnit;
    }
    return where;
}

QChar firstChar(const QString &s) { return s.isEmpty() ? QLatin1Char(' ') : s.at(0); }

} // namespace

const CatalogueCourse *Catalogue::find(const grading::CourseCode &c, int year, int phase) const
{
    const auto it = rows.constFind(catalogueKey(c, year, phase));
    return it == rows.constEnd() ? nullptr : &*it;
}

QVector<CatalogueCourse> Catalogue::committeeCourses(int year, int phase) const
{
    QVector<CatalogueCourse> out;
    for (const CatalogueCourse &r : rows)
        if (r.AKTYIL == year && r.DONEM == phase && r.KOMFLAG == 1)
            out << r;
    std::sort(out.begin(), out.end(), [](const CatalogueCourse &a, const CatalogueCourse &b) { return a.ders < b.ders; });
    return out;
}

void Catalogue::add(const CatalogueCourse &c) { rows.insert(catalogueKey(c.ders, c.AKTYIL, c.DONEM), c); }

db::Status KURULYUKLE(Context &c, const TableSet &tables, const students::StudentNumber &n, int workingYear, int userUnit,
                      MedicalHistory *out)
{
    *out = {};
    QVariantList binds;
    const QString where = conditions(n, workingYear, userUnit, &binds);
    QSet<int> years;

    // Rows arrive oldest first within a phase and committee: the first gives the year,
    // every later one its grade.
    QHash<int, int> committeeAt; // phase * 1000 + committee -> index
    db::Status st = grading::detail::readAll(
        c, tables.committees,
        QStringLiteral("SELECT AKTYIL, DONEM, KOMNO, NUMBASNOT, CHABASNOT, SONUC FROM ") + tables.committees + where
            + QStringLiteral(" ORDER BY DONEM, KOMNO, AKTYIL"),
        binds, [&](const db::Cursor &cur) {
            const int year = intOf(cur.value(0)), phase = intOf(cur.value(1)), komno = intOf(cur.value(2));
            const QString grade = textOf(cur.value(3));
            years.insert(year);
            const int key = phase * 1000 + komno;
            auto it = committeeAt.constFind(key);
            if (it == committeeAt.constEnd()) {
                committeeAt.insert(key, int(out->committees.size()));
                out->committees.append({year, phase, komno, grade, textOf(cur.value(4)), textOf(cur.value(5)), {}});
                out->committees.last().tenths = medical::gradeInTenths(grade, year);
                return;
            }
            CommitteeEntry &e = out->committees[*it];
            e.NUMBASNOT = grade;
            e.CHABASNOT = textOf(cur.value(4));
            e.SONUC = textOf(cur.value(5));
            e.tenths = medical::gradeInTenths(grade, year);
        });
    if (!st.ok())
        return st;

    QHash<QString, int> courseAt;
    st = grading::detail::readAll(
        c, tables.courses,
        QStringLiteral("SELECT AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, NUMBASNOT, CHABASNOT, SONUC FROM ") + tables.courses + where
            + QStringLiteral(" ORDER BY DONEM, DBIRKOD, DBOLKOD, DKOD, AKTYIL"),
        binds, [&](const db::Cursor &cur) {
            const int year = intOf(cur.value(0)), phase = intOf(cur.value(1));
            const grading::CourseCode code{intOf(cur.value(2)), intOf(cur.value(3)), intOf(cur.value(4))};
            const QString grade = textOf(cur.value(5));
            years.insert(year);
            const QString key = QStringLiteral("%1|%2").arg(phase).arg(code.packed());
            auto it = courseAt.constFind(key);
            if (it == courseAt.constEnd()) {
                courseAt.insert(key, int(out->courses.size()));
                out->courses.append({year, phase, code, grade, textOf(cur.value(6)), textOf(cur.value(7)), {}});
                out->courses.last().tenths = medical::gradeInTenths(grade, year);
                return;
            }
            CourseEntry &e = out->courses[*it];
            e.NUMBASNOT = grade;
            e.CHABASNOT = textOf(cur.value(6));
            e.SONUC = textOf(cur.value(7));
            e.tenths = medical::gradeInTenths(grade, year);
        });
    if (!st.ok() || years.isEmpty())
        return st;

    // The catalogue rows of every year met, in one query: lines look rows up by a year
    // of the history (a course's own year or the year of its phase's last committee).
    QList<int> list(years.begin(), years.end());
    std::sort(list.begin(), list.end());
    QVariantList yearBinds;
    QStringList marks;
    for (int y : list) {
        yearBinds << y;
        marks << QStringLiteral("?");
    }
    return grading::detail::readAll(
        c, QStringLiteral("ogr.TIPDERS1"),
        QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSAD, INGDERSAD, DERSKRE, DEGSEK, TRANSFLAG, KOMFLAG"
                       " FROM ogr.TIPDERS1 WHERE AKTYIL IN (")
            + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
        yearBinds, [&](const db::Cursor &cur) {
            CatalogueCourse r;
            r.ders = {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
            r.AKTYIL = intOf(cur.value(3));
            r.DONEM = intOf(cur.value(4));
            r.DERSAD = textOf(cur.value(5));
            r.INGDERSAD = textOf(cur.value(6));
            r.DERSKRE = grading::detail::decimalOf(cur.value(7), 2);
            r.DEGSEK = intOf(cur.value(8));
            r.TRANSFLAG = intOf(cur.value(9));
            r.KOMFLAG = intOf(cur.value(10));
            out->catalogue.add(r);
        });
}

std::optional<QString> resultWord(const QString &numbasnot)
{
    switch (firstChar(numbasnot).unicode()) {
    case u'G': return QStringLiteral("GİRMEDİ");
    case u' ': return QString();
    case u'0': return QStringLiteral("SIFIR");
    case u'M': return QStringLiteral("MUAF");
    case u'D': return QStringLiteral("DEVAMSIZ");
    default: return std::nullopt;
    }
}

QString passFailWord(const QString &sonuc)
{
    switch (firstChar(sonuc).unicode()) {
    case u'G': return QStringLiteral("BAŞARILI");
    case u'K': return QStringLiteral("BAŞARISIZ");
    case u'M': return QStringLiteral("MUAF");
    default: return {};
    }
}

QString gradeColumn(const Decimal &tenths) { return (tenths / Decimal(10)).rounded(1).toString(); }

CountedLine committeeLine(const CommitteeEntry &e, const WordForm &form)
{
    CountedLine out;
    out.counts = true;
    TranscriptLine &l = out.line;
    l.DONEM = e.DONEM;
    l.AKTYIL = e.AKTYIL;
    l.BILGI = QString::number(e.KOMNO) + QStringLiteral(".DERS KURULU NOTU :");
    l.SONUC = e.SONUC;
    if (e.tenths) {
        l.NOTU = gradeColumn(*e.tenths);
        l.YAZI = gradeWords(*e.tenths, form);
        out.tenths = *e.tenths;
    } else {
        l.YAZI = resultWord(e.NUMBASNOT).value_or(QString());
    }
    return out;
}

CountedLine courseLine(const CourseEntry &e, const CatalogueCourse *row, const WordForm &form)
{
    CountedLine out;
    TranscriptLine &l = out.line;
    l.DONEM = e.DONEM;
    l.AKTYIL = e.AKTYIL;
    l.BILGI = e.DERSKOD() + QLatin1Char(' ') + (row ? row->DERSAD : QString());
    l.SONUC = e.SONUC;
    if (const auto word = resultWord(e.NUMBASNOT)) {
        l.YAZI = *word;
    } else if (row && !row->graded()) {
        l.YAZI = passFailWord(e.SONUC);
    } else if (e.tenths) {
        l.NOTU = gradeColumn(*e.tenths);
        l.YAZI = gradeWords(*e.tenths, form);
        if (!row || row->TRANSFLAG != 1) {
            out.counts = true;
            out.tenths = *e.tenths;
        }
    }
    return out;
}

Decimal phaseAverage(const Decimal &sumTenths, int count)
{
    if (count <= 0)
        return {};
    return grading::roundAverage(sumTenths / Decimal(count) / Decimal(10));
}

namespace {

constexpr int lastPhase = 6;

// One build: the running values of the current phase and the lines made so far.
class Build {
public:
    Build(const MedicalHistory &h, const WordForm &form, const std::function<void()> &step) : h(h), form(form), step(step)
    {
        // Courses in phase order, then year and code: a phase is met in one run.
        courses = h.courses;
        std::sort(courses.begin(), courses.end(), [](const CourseEntry &a, const CourseEntry &b) {
            return std::tie(a.DONEM, a.AKTYIL, a.ders) < std::tie(b.DONEM, b.AKTYIL, b.ders);
        });
    }

    Transcript run()
    {
        // Committees in phase order, then year and committee: every phase is opened and
        // closed once, also when a committee of a phase was first taken after the next
        // phase began.
        QVector<CommitteeEntry> committees = h.committees;
        std::sort(committees.begin(), committees.end(), [](const CommitteeEntry &a, const CommitteeEntry &b) {
            return std::tie(a.DONEM, a.AKTYIL, a.KOMNO) < std::tie(b.DONEM, b.AKTYIL, b.KOMNO);
        });
        bool open = false;
        for (const CommitteeEntry &e : committees) {
            if (!open || e.DONEM != phase) {
                if (open)
                    closeCommitteePhase();
                sum = Decimal();
                count = 0;
                for (const CatalogueCourse &r : h.catalogue.committeeCourses(e.AKTYIL, e.DONEM))
                    append({e.DONEM, e.AKTYIL, r.ders.text() + QLatin1Char(' ') + r.DERSAD, {}, {}, {}, 0});
            }
            add(committeeLine(e, form));
            phase = e.DONEM;
            year = e.AKTYIL;
            open = true;
        }
        closeCommitteePhase();
        courseOnlyPhases();
        generalAverage();
        preparatoryYear();
        std::stable_sort(t.lines.begin(), t.lines.end(),
                         [](const TranscriptLine &a, const TranscriptLine &b) { return std::tie(a.DONEM, a.SAY) < std::tie(b.DONEM, b.SAY); });
        return t;
    }

private:
    void append(TranscriptLine l)
    {
        l.SAY = ++say;
        t.lines << l;
    }
    void add(const CountedLine &c)
    {
        if (c.counts) {
            sum += c.tenths;
            ++count;
        }
        append(c.line);
    }
    void courseLineOf(const CourseEntry &e, int lookupYear, int lookupPhase)
    {
        add(courseLine(e, h.catalogue.find(e.ders, lookupYear, lookupPhase), form));
        if (step)
            step();
    }
    Decimal close(int p)
    {
        const Decimal avg = phaseAverage(sum, count);
        t.phaseAverages.insert(p, avg);
        return avg;
    }

    // The courses of the phase, looked up in the year of its last committee, then its
    // average line.
    void closeCommitteePhase()
    {
        for (const CourseEntry &e : courses)
            if (e.DONEM != 0 && e.DONEM == phase)
                courseLineOf(e, year, phase);
        const Decimal avg = close(phase);
        append({phase, year, QStringLiteral("DÖNEM BAŞARI NOTU : "), avg.toString(), averageWords(avg, form), {}, 0});
    }

    // Phases above the last committee phase that hold courses only.
    void courseOnlyPhases()
    {
        const int lastCommittee = phase;
        lastClosed = phase;
        lastClosedYear = year;
        sum = Decimal();
        count = 0;
        bool open = false;
        auto closeOpen = [&] {
            const Decimal avg = close(lastClosed);
            if (lastClosed == lastPhase)
                append({lastClosed, lastClosedYear, QStringLiteral("DÖNEM BAŞARI NOTU : "), {}, QStringLiteral("BAŞARILI"), {}, 0});
            else
                append({lastClosed, lastClosedYear, QStringLiteral("DÖNEM BAŞARI NOTU : "), avg.toString(), averageWords(avg, form), {}, 0});
            sum = Decimal();
            count = 0;
        };
        for (const CourseEntry &e : courses) {
            if (e.DONEM == 0 || e.DONEM <= lastCommittee)
                continue;
            if (open && lastClosed != e.DONEM)
                closeOpen();
            courseLineOf(e, e.AKTYIL, e.DONEM);
            lastClosed = e.DONEM;
            lastClosedYear = e.AKTYIL;
            open = true;
        }
        if (open)
            closeOpen();
    }

    // The mean of the phase success grades over the number of the last phase. A student
    // who reached phase 6 is graded by phases 1-5: the sixth phase's line still prints but
    // does not enter the mean, whether its courses were graded or pass/fail.
    void generalAverage()
    {
        Decimal total;
        int divisor = lastClosed;
        for (auto it = t.phaseAverages.cbegin(); it != t.phaseAverages.cend(); ++it)
            if (lastClosed != lastPhase || (it.key() >= 1 && it.key() <= 5))
                total += it.value();
        if (lastClosed == lastPhase)
            divisor = 5;
        t.lastPhase = lastClosed;
        t.generalAverage = divisor > 0 ? grading::roundAverage(total / Decimal(divisor)) : Decimal();
        append({lastClosed, lastClosedYear, QStringLiteral("GENEL BAŞARI NOTU :"), t.generalAverage.toString(2).rightJustified(6),
                averageWords(t.generalAverage, form), {}, 0});
    }

    // The preparatory year's courses, without an average line.
    void preparatoryYear()
    {
        for (const CourseEntry &e : courses)
            if (e.DONEM == 0)
                courseLineOf(e, e.AKTYIL, 0);
    }

    const MedicalHistory &h;
    const WordForm &form;
    const std::function<void()> &step;
    QVector<CourseEntry> courses;
    Transcript t;
    int say = 0;
    int phase = 0, year = 0;
    int lastClosed = 0, lastClosedYear = 0;
    Decimal sum;
    int count = 0;
};

} // namespace

Transcript TRANSHAZIRLA(const MedicalHistory &h, const WordForm &form, const std::function<void()> &step)
{
    return Build(h, form, step).run();
}

} // namespace ogris::medical_transcripts
