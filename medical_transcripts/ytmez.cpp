/*
 * Turns a student's stored committee and course grades into the ordered, grouped row list of a
 * transcript, and computes the grades that close its groups. prepareYt08 checks the number, fills
 * the letter from unit and identity, reads the source rows with readYtSource and hands them to
 * TIPYUKLE, which converts, merges, sorts and numbers them. The closing rules take no part in that
 * run: GroupSums collects the entries of a group, yearEndGrade derives the year-end value and its
 * weighted form, and phaseGrade combines both. They keep no state of their own, so the caller has
 * to carry sums and look-ahead values from group to group.
 */
#include "medical_transcripts/ytmez.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "db/values.h"
#include "readall.h"
#include "medical/gradescale.h"
#include "medical_transcripts/ttrans.h"

#include <QSet>
#include <algorithm>

namespace ogris::medical_transcripts {

using db::intOf;
using db::textOf;

namespace {

// From this year the phases end with the pseudo-committees 18-21; before it a final exam
// is committee 8 and a make-up exam committee 9.
constexpr int pseudoYear = 2009;
// Written into the information rows by TIPYUKLE and recognised by uncounted(), which keeps those
// rows out of the credits and counts.
const QString infoGrade = QStringLiteral("YY");
// Information rows carry committee number 1 like the real first committee, so the course code
// decides their order; this value puts the committee behind codes that compare lower as text.
const QString courseCommittee = QStringLiteral("9999999");

// The key under which readYtSource stores a committee's name and KURULKAYDI looks it up; both must
// build it here. The bars keep phase 1, committee 11 apart from phase 11, committee 1.
QString nameKey(int year, int phase, int komno) { return QStringLiteral("%1|%2|%3").arg(year).arg(phase).arg(komno); }

QString pseudoText(int komno)
{
    switch (komno) {
    case 18: return QStringLiteral("FİNAL ORTALAMASI");
    case 19: return QStringLiteral("FİNAL NOTU");
    case 20: return QStringLiteral("BÜTÜNLEME NOTU");
    case 21: return QStringLiteral("BÜTÜNLEME ORTALAMASI");
    default: return {};
    }
}

// The empty text is refused explicitly, whatever the conversion reports for it.
bool isNumber(const QString &t)
{
    bool ok = false;
    Decimal::fromString(t.trimmed(), &ok);
    return ok && !t.trimmed().isEmpty();
}

QString committeeWords(const QString &numbasnot)
{
    if (isNumber(numbasnot))
        return pointsWords(numbasnot, yt08Form());
    return resultWord(numbasnot).value_or(QString());
}

// The order of the tests matters: a result code wins over everything, and a course without grades
// shows its pass or fail word even if a number is stored. Only then is the text spelled as points.
QString courseWords(const QString &numbasnot, const QString &sonuc, bool graded)
{
    if (const auto w = resultWord(numbasnot))
        return *w;
    if (!graded)
        return passFailWord(sonuc);
    return pointsWords(numbasnot, yt08Form());
}

} // namespace

WordForm yt08Form() { return WordForm{true, true}; }

// A text that gradeInPoints does not convert, such as a letter code, passes through trimmed, so
// the later steps must expect grades that are not numbers.
QString yt08Grade(const QString &stored, int year)
{
    if (const auto p = medical::gradeInPoints(stored, year))
        return p->toString();
    return stored.trimmed();
}

TransRow KURULKAYDI(const CommitteeEntry &e, const YtSource &s, Yt08Kind kind)
{
    TransRow r;
    r.AKTYIL = e.AKTYIL;
    r.DONEM = e.DONEM;
    r.KOMNO = e.KOMNO;
    r.NUMBASNOT = yt08Grade(e.NUMBASNOT, e.AKTYIL);
    r.CHABASNOT = e.CHABASNOT;
    // The graduation transcript shows no result for ordinary committees, only for numbers from 18
    // up; the other transcript keeps every result.
    r.SONUC = kind == Yt08Kind::OtherPurpose || e.KOMNO >= 18 ? e.SONUC : QString();
    if (kind == Yt08Kind::Graduation && e.DONEM < 3)
        r.DERSKOD = courseCommittee;
    r.KOMITE = 1;
    // The pseudo-committees take fixed names and keep credit 0; the name table is not asked for
    // them.
    if (e.KOMNO >= 18 && e.KOMNO <= 21) {
        r.BILGI = pseudoText(e.KOMNO);
    } else if (const auto it = s.committeeNames.constFind(nameKey(e.AKTYIL, e.DONEM, e.KOMNO)); it != s.committeeNames.constEnd()) {
        r.BILGI = it->first;
        r.KREDI = it->second;
    }
    r.YAZI = committeeWords(r.NUMBASNOT);
    return r;
}

TransRow DERSKAYDI(const CourseEntry &e, const YtSource &s)
{
    TransRow r;
    r.AKTYIL = e.AKTYIL;
    r.DONEM = e.DONEM;
    // 999 lies above the committee numbers in use, so within a year and phase the courses sort
    // after the committees.
    r.KOMNO = 999;
    r.DERSKOD = e.DERSKOD();
    r.NUMBASNOT = yt08Grade(e.NUMBASNOT, e.AKTYIL);
    r.CHABASNOT = e.CHABASNOT;
    r.SONUC = e.SONUC;
    r.KOMITE = 2;
    const CatalogueCourse *row = s.catalogue.find(e.ders, e.AKTYIL, e.DONEM);
    r.BILGI = r.DERSKOD + QLatin1Char(' ') + (row ? row->DERSAD : QString());
    if (row) {
        r.KREDI = row->DERSKRE;
        r.ETKI = row->TRANSFLAG;
    }
    // A course missing from the catalogue is treated as graded, so its number is still spelled.
    r.YAZI = courseWords(r.NUMBASNOT, r.SONUC, !row || row->graded());
    return r;
}

// Works in stages that depend on each other: committees, then courses, then the information rows,
// then the final sort, and last the group numbers. The merge maps hold positions in the row list,
// so no sort of that list may come before both merges are done.
TransList TIPYUKLE(const YtSource &s, Yt08Kind kind, const std::function<void()> &step)
{
    const bool merge = kind == Yt08Kind::Graduation;
    TransList out;
    QVector<TransRow> &q = out.rows;

    // Committee rows, oldest first within a phase: a later attempt replaces the grade, words
    // and result of the first, which keeps its year, name and credit.
    QVector<CommitteeEntry> committees = s.committees;
    // The course sorts are stable, so attempts with the same phase and year keep their source
    // order, and in a merge the last one read wins.
    auto byPhaseYear = [](const auto &a, const auto &b) { return std::tie(a.DONEM, a.AKTYIL) < std::tie(b.DONEM, b.AKTYIL); };
    auto byYearPhase = [](const auto &a, const auto &b) { return std::tie(a.AKTYIL, a.DONEM) < std::tie(b.AKTYIL, b.DONEM); };
    if (merge)
        std::stable_sort(committees.begin(), committees.end(), [&](const CommitteeEntry &a, const CommitteeEntry &b) {
            return std::tie(a.DONEM, a.AKTYIL, a.KOMNO) < std::tie(b.DONEM, b.AKTYIL, b.KOMNO);
        });
    else
        std::stable_sort(committees.begin(), committees.end(), [&](const CommitteeEntry &a, const CommitteeEntry &b) {
            return std::tie(a.AKTYIL, a.DONEM, a.KOMNO) < std::tie(b.AKTYIL, b.DONEM, b.KOMNO);
        });
    // Holds the row's index rather than a pointer, since appending to the list may move its rows.
    QHash<int, int> committeeAt;
    for (const CommitteeEntry &e : committees) {
        TransRow r = KURULKAYDI(e, s, kind);
        if (!merge) {
            q.append(r);
            continue;
        }
        // A final exam of the years before the pseudo-committees is committee 8.
        if (r.KOMNO == 8 && r.AKTYIL < pseudoYear)
            r.KOMNO = 19;
        // Phase and committee in one number: phase 2, committee 19 is 2019. Distinct as long as
        // committee numbers stay below 1000.
        const int key = r.DONEM * 1000 + r.KOMNO;
        const auto it = committeeAt.constFind(key);
        if (it == committeeAt.constEnd()) {
            committeeAt.insert(key, int(q.size()));
            q.append(r);
            continue;
        }
        TransRow &found = q[*it];
        found.NUMBASNOT = r.NUMBASNOT;
        found.CHABASNOT = r.CHABASNOT;
        found.SONUC = found.KOMNO < 18 ? QString() : e.SONUC;
        found.YAZI = r.YAZI;
    }

    QVector<CourseEntry> courses = s.courses;
    if (merge)
        std::stable_sort(courses.begin(), courses.end(), byPhaseYear);
    else
        std::stable_sort(courses.begin(), courses.end(), byYearPhase);
    QHash<QString, int> courseAt;
    for (const CourseEntry &e : courses) {
        const TransRow r = DERSKAYDI(e, s);
        // Called before the merge, so an attempt that only updates an existing row advances the
        // progress too.
        if (step)
            step();
        if (!merge) {
            q.append(r);
            continue;
        }
        // The year is left out of the key on purpose of merging: attempts of a course in 2010 and
        // 2011 within one phase become one row, dated 2010 with the grade of 2011.
        const QString key = QString::number(r.DONEM) + QLatin1Char('|') + r.DERSKOD;
        const auto it = courseAt.constFind(key);
        if (it == courseAt.constEnd()) {
            courseAt.insert(key, int(q.size()));
            q.append(r);
            continue;
        }
        TransRow &found = q[*it];
        found.NUMBASNOT = r.NUMBASNOT;
        found.CHABASNOT = r.CHABASNOT;
        found.SONUC = r.SONUC;
        found.YAZI = r.YAZI;
    }

    // The committee courses of phases 1 and 2, named before the phase's committees with
    // no grade of their own, from the catalogue of the phase's earliest year.
    if (merge) {
        // Brings the earliest year of each phase to its first row, which the loop below takes as
        // the catalogue year.
        std::stable_sort(q.begin(), q.end(), [](const TransRow &a, const TransRow &b) {
            return std::tie(a.DONEM, a.AKTYIL, a.KOMNO) < std::tie(b.DONEM, b.AKTYIL, b.KOMNO);
        });
        // Collected apart, because appending to the list while the loop walks over it would
        // invalidate the loop.
        QVector<TransRow> info;
        // Starting from 0 also skips the preparatory phase: its rows equal this value, so only
        // phases 1 and 2 get information rows.
        int previous = 0;
        for (const TransRow &e : q) {
            if (e.DONEM != previous && e.DONEM < 3)
                for (const CatalogueCourse &c : s.catalogue.committeeCourses(e.AKTYIL, e.DONEM)) {
                    // Year, phase, credit and kind stay those of the phase's first row. The copied
                    // credit does no harm in the sums, since the "YY" grade counts as 0 and as
                    // uncounted.
                    TransRow copy = e;
                    copy.DERSKOD = c.ders.text();
                    copy.BILGI = copy.DERSKOD + QLatin1Char(' ') + c.DERSAD;
                    copy.KOMNO = 1;
                    copy.NUMBASNOT = infoGrade;
                    copy.CHABASNOT.clear();
                    copy.YAZI.clear();
                    copy.SONUC.clear();
                    info.append(copy);
                }
            previous = e.DONEM;
        }
        q += info;
    }

    // Groups: a phase (graduation), a year and phase (other purposes).
    std::stable_sort(q.begin(), q.end(), [merge](const TransRow &a, const TransRow &b) {
        if (merge)
            return std::tie(a.DONEM, a.AKTYIL, a.KOMNO, a.DERSKOD) < std::tie(b.DONEM, b.AKTYIL, b.KOMNO, b.DERSKOD);
        return std::tie(a.AKTYIL, a.DONEM, a.KOMNO, a.DERSKOD) < std::tie(b.AKTYIL, b.DONEM, b.KOMNO, b.DERSKOD);
    });
    int sira = 0, count = 0;
    for (int i = 0; i < q.size(); ++i) {
        // Attempts of phase 1 in 2009 and 2010 form one group on the graduation transcript but two
        // on the other one.
        const bool starts = i == 0 || q[i].DONEM != q[i - 1].DONEM || (!merge && q[i].AKTYIL != q[i - 1].AKTYIL);
        if (starts) {
            if (sira > 0)
                out.lineEstimate.insert(q[i].AKTYIL, count + (sira == 1 ? 1 : 0));
            ++sira;
            count = 0;
        }
        ++count;
        q[i].SIRA = sira;
    }
    return out;
}

db::Status readYtSource(Context &c, const StudentNumber &n, int workingYear, int userUnit, YtSource *out)
{
    *out = {};
    MedicalHistory h;
    db::Status st = KURULYUKLE(c, TableSet::students(), n, workingYear, userUnit, &h, LoadOptions{true});
    if (!st.ok())
        return st;
    out->committees = h.committees;
    out->courses = h.courses;
    out->catalogue = h.catalogue;
    QSet<int> years;
    for (const CommitteeEntry &e : h.committees)
        years.insert(e.AKTYIL);
    // Without committees there are no names to read, and an empty IN list would not be valid SQL.
    if (years.isEmpty())
        return st;
    QList<int> list(years.begin(), years.end());
    std::sort(list.begin(), list.end());
    QVariantList binds;
    QStringList marks;
    // One mark and one bound value per distinct year, so a single query fetches the names of all
    // years.
    for (int y : list) {
        binds << y;
        marks << QStringLiteral("?");
    }
    return readAll(
        c, QStringLiteral("ogr.KOMITE1"),
        QStringLiteral("SELECT AKTYIL, DONEM, KOMNO, KOMAD, DERSKRE FROM ogr.KOMITE1 WHERE AKTYIL IN (") + marks.join(QStringLiteral(", "))
            + QLatin1Char(')'),
        binds, [&](const db::Cursor &cur) {
            out->committeeNames.insert(nameKey(intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))),
                                       {textOf(cur.value(3)), db::decimalOf(cur.value(4), 2)});
        });
}

// Answers through two channels: a returned message means the number was refused, while a failed
// read returns an empty text and leaves its status in `st`. Callers must look at both, and at
// identityFound, before using the list.
QString prepareYt08(Context &c, Yt08Kind kind, const YtRequest &req, YtPrepared *out, db::Status *st,
                    const std::function<void()> &step)
{
    *st = db::Status::success();
    out->list = {};
    out->failureShown = false;
    if (const QString msg = ogris::studentNumberMessage(req.number); !msg.isEmpty())
        return msg;
    // Dereferenced without a test; this relies on the number check above having returned for
    // anything that does not parse.
    const StudentNumber n = *StudentNumber::parse(req.number.trimmed());

    report::UnitRow unit;
    if (!(*st = report::readUnit(c, n.BIRKOD, &unit)).ok())
        return {};
    QVector<LetterIdentity> ids;
    if (!(*st = readLetterIdentities(c, QStringLiteral("ogr.KIMLIK1"), n, &ids)).ok())
        return {};
    // The texts are kept from the last identity read when none is found.
    if (!ids.isEmpty()) {
        // Only the first identity row is used. The letter is emptied before it is filled, so a
        // purpose outside 1-3 leaves sentence, addressee and closing blank.
        const LetterIdentity &id = ids.first();
        YtLetter &l = out->letter;
        l = {};
        l.name = unit.found ? (req.dean ? unit.head : unit.secretary) : QString();
        l.title = req.dean ? QStringLiteral("DEKAN") : QStringLiteral("Fakülte Sekreteri");
        l.SAYI = unit.found ? unit.number : QString();
        l.purpose = kind == Yt08Kind::Graduation ? 0 : req.purpose;
        if (kind == Yt08Kind::Graduation) {
            l.text = certifyingSentence(id.MEZTAR, id.DIPNO, id.OGRADI, id.OGRSOY);
            l.closing = QStringLiteral("          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur.");
        } else if (req.purpose >= 1 && req.purpose <= 3) {
            l.text = purposeSentence(Purpose(req.purpose), id);
            l.KURUM = req.purpose == 1 ? req.KURUM : QStringLiteral("İLGİLİ MAKAMA");
            l.IL = req.IL;
            l.closing = req.purpose == 1 ? QStringLiteral("          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur.")
                      : req.purpose == 2 ? QStringLiteral("          Bilgilerinize arz ve rica ederim.")
                                         : QStringLiteral("          Bilgilerinize arz ve rica olunur.");
        }
        out->identityFound = true;
    } else {
        out->identityFound = false;
        return {};
    }

    YtSource src;
    // 0 reads every year; the graduation transcript ignores the working year of the request.
    const int workingYear = kind == Yt08Kind::Graduation ? 0 : req.workingYear;
    if (!(*st = readYtSource(c, n, workingYear, c.kul.BIRKODU, &src)).ok()) {
        out->failureShown = true; // the rows' reads report their own failure
        return {};
    }
    out->list = TIPYUKLE(src, kind, step);
    return {};
}

// ---------------------------------------------------------------------------------------

Decimal gradeValue(const QString &numbasnot)
{
    bool ok = false;
    const Decimal v = Decimal::fromString(numbasnot.trimmed(), &ok);
    return ok ? v : Decimal();
}

// These texts add 0 to a sum, so they must also stay out of its count: courses with 80, 60 and
// "MUAF" give 140 / 2 = 70, not 140 / 3.
bool uncounted(const QString &numbasnot)
{
    const QString t = numbasnot.trimmed();
    return t == infoGrade || t == QLatin1String("MUAF") || t == QLatin1String("M");
}

// Sorts each entry into one of three pots: early committees into the credit and plain sums,
// courses above phase 3 into the plain sum alone, and the remaining courses into the course sums.
// Committees from 2009 on add nothing here, their part comes through the year-end value.
void GroupSums::add(const TransRow &e)
{
    const Decimal g = gradeValue(e.NUMBASNOT);
    if (e.KOMITE == 1) {
        // Committees weigh into the year-end grade only before the pseudo-committees, in
        // the phases of committees alone.
        if (e.DONEM < 3 && e.AKTYIL < pseudoYear) {
            plainSum += g;
            if (!uncounted(e.NUMBASNOT)) {
                komKredi += e.KREDI;
                komWeighted += e.KREDI * g;
                ++plainCount;
            }
        }
        return;
    }
    // Credit and ETKI play no role in these phases; each course weighs the same.
    if (e.DONEM > 3) {
        plainSum += g;
        ++plainCount;
        return;
    }
    if (e.ETKI != 0)
        return;
    courseWeighted += e.KREDI * g;
    courseGradeSum += g;
    if (!uncounted(e.NUMBASNOT))
        ++courseCount;
}

// phaseGrade divides by 60, so the factor and the course credits should make up 60 together: 48
// leaves 12 for the courses, 58 leaves 2.
Decimal yearEndFactor(Yt08Kind kind, int year, int phase)
{
    if (phase != 1)
        return Decimal(58);
    if (kind == Yt08Kind::Graduation || year < 2015)
        return Decimal(48);
    return year < 2018 ? Decimal(51) : Decimal(52);
}

// Grades 60 and 90 with credits 10 and 20 give 2400 / 30 = 80, times 60 is 4800. The rounding
// comes after the multiplication.
std::optional<Decimal> committeeM60(const GroupSums &s)
{
    if (s.komKredi.isZero())
        return std::nullopt;
    return (s.komWeighted / s.komKredi * Decimal(60)).rounded(2);
}

YearEnd yearEndGrade(Yt08Kind kind, bool makeUp, int year, int phase, const Decimal &grade, const std::optional<Decimal> &pseudo,
                     const GroupSums &s)
{
    YearEnd y;
    // Before 2009 committees weigh 60 and the exam 40: with 4800 from the committees and an exam
    // of 70, Y is (4800 + 2800) / 100 = 76, and with 30 credits YW is 2280. Without committee
    // credits Y stays empty.
    if (year < pseudoYear) {
        const auto m60 = committeeM60(s);
        if (m60) {
            y.Y = (*m60 + grade * Decimal(40)) / Decimal(100);
            y.YW = *y.Y * s.komKredi;
        }
        return y;
    }
    const Decimal v = pseudo.value_or(grade);
    y.Y = v;
    // Phase 3 stays unweighted because phaseGrade can take its YW directly as the grade. The 2009
    // make-up branch gives phases 1 to 3 the same weights as the other branches; it differs in the
    // remaining phases, which it leaves unweighted instead of times 58.
    if (phase == 3 && !(makeUp && year == pseudoYear)) {
        y.YW = v;
    } else if (makeUp && year == pseudoYear) {
        y.YW = phase == 1 ? v * yearEndFactor(kind, year, 1) : phase == 2 ? v * Decimal(58) : v;
    } else {
        y.YW = v * yearEndFactor(kind, year, phase);
    }
    return y;
}

int closingPhase(Yt08Kind kind, int lookAheadPhase, bool last)
{
    // With phase 4 phaseGrade would read the year-end value; 5 leads it to the plain mean of the
    // courses.
    if (last && kind == Yt08Kind::Graduation && lookAheadPhase == 4)
        return 5;
    return lookAheadPhase;
}

namespace {

std::optional<Decimal> quotient(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    return a / b;
}

} // namespace

// Chooses among three rules: the year-end value alone, a plain mean, or courses and year-end value
// weighted over 60. For example 12 course credits at 70 and a year-end grade of 80 times 48 give
// (840 + 3840) / 60 = 78.
std::optional<Decimal> phaseGrade(const ClosingInput &in)
{
    const GroupSums &s = in.sums;
    const Decimal courseWeighted = s.courseWeighted.isZero() ? in.lastCourseWeighted : s.courseWeighted;
    Decimal YW = in.YW;
    // Without a year-end value the committees still count, as if the exam grade were 0: 4800 / 100
    // * 30 = 1440.
    if (YW.isZero())
        if (const auto m60 = committeeM60(s))
            YW = *m60 / Decimal(100) * s.komKredi;
    std::optional<Decimal> G;
    // The order decides: the phase rules from 2009 on come before the test of the group's own
    // year, which is a different field from the year tested here.
    if (in.last && in.phase == 3 && in.year > 2008)
        G = YW.rounded(2);
    else if (in.phase == 4 && in.year > 2008)
        G = YW.rounded(2);
    else if (in.groupYear < 2008) {
        if (auto q = quotient(s.plainSum + s.courseGradeSum, Decimal(s.plainCount + s.courseCount)))
            G = q->rounded(2);
    } else
        G = ((courseWeighted + YW) / Decimal(60)).rounded(2);
    // Applied last, so above this phase the plain mean replaces whatever was chosen before, even
    // by nothing when no entry was counted.
    const int plainAbove = in.kind == Yt08Kind::OtherPurpose && !in.prepMark ? 3 : 4;
    if (in.phase > plainAbove)
        G = quotient(s.plainSum, Decimal(s.plainCount));
    return G;
}

std::optional<Decimal> closingLineGrade(const ClosingInput &in, const std::optional<Decimal> &G)
{
    // Tests the year of the row the closing reads, not the group's own year. Only the printed
    // value changes; G itself is left as it was.
    if (in.year >= pseudoYear)
        return G;
    const GroupSums &s = in.sums;
    const auto q = quotient(s.plainSum + s.courseGradeSum, Decimal(s.plainCount + s.courseCount));
    return q ? std::optional<Decimal>(q->rounded(2)) : std::nullopt;
}

// The divisor is fixed, so a phase without a grade pulls the result down: four grades of 80 give
// 320 / 5 = 64.
Decimal generalAverage(const Decimal &sum) { return (sum / Decimal(5)).rounded(2); }

QString gradeCell(const std::optional<Decimal> &v)
{
    if (!v)
        return QStringLiteral(" ");
    return v->toString(2, QLatin1Char(',')).rightJustified(6, QLatin1Char(' '));
}

QString yearEndWords(const std::optional<Decimal> &v)
{
    if (!v)
        return {};
    // Cut before scaling because gradeWords rounds: 78.59 times 10 would become 786 and read
    // ".ALTI" instead of ".BEŞ".
    return gradeWords(v->truncated(1) * Decimal(10), yt08Form());
}

// No value and 0 differ: the first gives an empty text, the second ".", since this form always
// writes the dot.
QString averageText(const std::optional<Decimal> &v) { return v ? averageWords(*v, yt08Form()) : QString(); }

} // namespace ogris::medical_transcripts
