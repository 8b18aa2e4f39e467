#include "grading/yazokulu.h"

#include "db/faults.h"
#include "db/keylist.h"
#include "db/schema.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradelookups.h"
#include "grading/marks.h"
#include "grading/scales.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"
#include "settings.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

const QString summerListNote = QStringLiteral("Yanında (+) işareti olanlar dersalma tablosunda kayıtlı olmayan derslerdir. "
                                              "Ders kayıtları hesaplama sırasında program tarafından yapılacaktır..");

namespace summer {

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    return std::all_of(s.cbegin(), s.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

QString courseTable(bool minor) { return minor ? QStringLiteral("ogr.YANDAL1") : QStringLiteral("ogr.DERSALMA1"); }

QString login(const Context &c) { return rtrim(c.kul.GIRISADI); }

// The audit text of the rows the summer windows add: the login name as typed.
QString addLog(Context &c, const QString &path) { return login(c) + QLatin1Char('&') + todayText(c) + QLatin1Char('&') + path; }

QString markText(const Decimal &v) { return v.toString(); }

// Reads rows of `table` of a list of students, a bounded number of students per query, the
// students bound as one list (db/keylist.h): one text for any number of them, so the engine
// prepares and plans it once.
db::Status forStudents(Context &c, const QString &table, const QString &columns, const QList<StudentNumber> &students,
                       const std::function<void(const db::Cursor &)> &take)
{
    constexpr int group = 100;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 k CROSS JOIN %3 t WHERE t.KAYYIL = k.K_KAYYIL AND t.BIRKOD = k.K_BIRKOD "
                                       "AND t.BOLKOD = k.K_BOLKOD AND t.SIRNUM = k.K_SIRNUM")
                            .arg(columns,
                                 db::keyRows(c.db->dialect(), {QStringLiteral("K_KAYYIL"), QStringLiteral("K_BIRKOD"), QStringLiteral("K_BOLKOD"),
                                                          QStringLiteral("K_SIRNUM")}),
                                 table);
    db::KeyList keys;
    for (qsizetype from = 0; from < students.size(); from += group) {
        keys.clear();
        for (qsizetype i = from; i < std::min<qsizetype>(students.size(), from + group); ++i) {
            const StudentNumber &s = students.at(i);
            keys.add({s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM});
        }
        if (const db::Status st = readAll(c, table, sql, {keys.value()}, take); !st.ok())
            return st;
    }
    return {};
}

db::Status readIdentities(Context &c, const QList<StudentNumber> &students, QHash<qint64, Identity> *out)
{
    return forStudents(c, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, OGRSTA, KAYSEK"),
                       students, [&](const db::Cursor &cur) {
                           const StudentNumber s{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
                           out->insert(s.packed(), {textOf(cur.value(4)) + QLatin1Char(' ') + textOf(cur.value(5)),
                                                    textOf(cur.value(6)), textOf(cur.value(7))});
                       });
}

} // namespace summer

using namespace summer;

namespace {

// A course row of a student as the list needs it.
struct Attempt {
    quint32 course = 0;
    int year = 0, term = 0;
    QString ILKDUR, HARFNOT;
    Decimal NOT4, NUMBASNOT;
};

// The year and term of the student's last attempt at the course up to `year` (rows of
// enrolment status "A" left out), 0 when there is none: DNOTSONDON / YANSONDON.
int lastAttempt(const QList<Attempt> &rows, quint32 course, int year)
{
    int last = 0;
    for (const Attempt &a : rows)
        if (a.course == course && a.year <= year && a.ILKDUR != QLatin1String("A"))
            last = std::max(last, termNumber(a.year, a.term));
    return last;
}

// ESDILKDERS over the equivalences read once.
class FirstReplaced {
public:
    QString of(Context &c, const CourseCode &course)
    {
        if (!m_loaded) {
            m_loaded = true;
            struct Row {
                int dkod, year, term, eb, eo, ek, b, o;
            };
            QHash<quint32, Row> first;
            m_status = readAll(c, QStringLiteral("ogr.ESDEGER1"),
                    QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"), {},
                    [&](const db::Cursor &cur) {
                        const Row r{intOf(cur.value(2)), intOf(cur.value(3)), intOf(cur.value(4)), intOf(cur.value(5)),
                                    intOf(cur.value(6)), intOf(cur.value(7)), intOf(cur.value(0)), intOf(cur.value(1))};
                        const quint32 key = CourseCode{r.eb, r.eo, r.ek}.packed();
                        const auto tie = [](const Row &x) { return std::tie(x.dkod, x.year, x.term, x.eb, x.eo, x.ek, x.b, x.o); };
                        auto it = first.find(key);
                        if (it == first.end() || tie(r) < tie(*it))
                            first.insert(key, r);
                    });
            for (auto it = first.cbegin(); it != first.cend(); ++it)
                m_first.insert(it.key(), CourseCode{it->b, it->o, it->dkod}.text());
        }
        return m_first.value(course.packed(), QStringLiteral("y"));
    }
    // Whether the equivalences were read (a failed read is no "y" for every course).
    const db::Status &status() const { return m_status; }

private:
    bool m_loaded = false;
    db::Status m_status;
    QHash<quint32, QString> m_first;
};

std::optional<Decimal> markOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return decimalOf(v, 2);
}

struct WebRow {
    QString OGRNO;
    CourseCode ders;
    std::optional<Decimal> first, second;
};

// Why a web row (OGRNO, DBIRKOD, DBOLKOD, DKOD, SINAVI, SINAVII) cannot be evaluated as it
// stands, named by its number and course; empty when it can. An own student's number is
// 11 digits; a course part a whole number of its code; a mark a number up to 100 with at
// most two places (a negative one stands for an exam not taken). Nothing is rounded or cut.
QString webRowFault(const QVariant (&v)[6], bool own)
{
    const QString number = textOf(v[0]);
    const QString where = QStringLiteral("%1 numaralı öğrencinin yaz okulu kaydı (%2-%3-%4)")
                              .arg(intake::shown(number), intake::shown(v[1]), intake::shown(v[2]), intake::shown(v[3]));
    QString why = intake::textFault(number);
    if (why.isEmpty() && own && studentNumberFault(number) != StudentNumberFault::None)
        why = QStringLiteral("11 rakam olmalı");
    if (!why.isEmpty())
        return intake::refusal(where, QStringLiteral("OGRNO"), v[0], why);
    const char *parts[] = {"DBIRKOD", "DBOLKOD", "DKOD"};
    const int most[] = {99, 99, 999};
    for (int i = 0; i < 3; ++i)
        if (const QString fault = intake::wholeFault(v[1 + i], 0, most[i]); !fault.isEmpty())
            return intake::refusal(where, QString::fromLatin1(parts[i]), v[1 + i], fault);
    static const db::Column mark = [] {
        db::Column c;
        c.type = db::ColumnType::Decimal;
        c.precision = 5;
        c.scale = 2;
        return c;
    }();
    for (int i = 4; i < 6; ++i) {
        QString fault = intake::columnFault(mark, v[i]);
        if (fault.isEmpty() && !v[i].isNull() && decimalOf(v[i], 2) > Decimal(100))
            fault = QStringLiteral("100'den büyük olamaz");
        if (!fault.isEmpty())
            return intake::refusal(where, i == 4 ? QStringLiteral("SINAVI") : QStringLiteral("SINAVII"), v[i], fault);
    }
    return {};
}

// The web rows of the summer; a row that cannot be evaluated is refused in `account`.
db::Status readWebRows(Context &c, const QString &where, const QVariantList &binds, bool own, QList<WebRow> *rows, intake::Account &account)
{
    // The web's values as stored: each row is checked here and refused by its number.
    db::ValuesAsStored asStored;
    return readAll(c, QStringLiteral("ogr.yazwebders"),
                   QStringLiteral("SELECT OGRNO, DBIRKOD, DBOLKOD, DKOD, SINAVI, SINAVII FROM ogr.yazwebders WHERE SINAVII IS NOT NULL AND ")
                       + where + QStringLiteral(" ORDER BY OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD"),
                   binds, [&](const db::Cursor &cur) {
                       account.read();
                       QVariant v[6];
                       for (int i = 0; i < 6; ++i)
                           v[i] = cur.value(i);
                       if (const QString fault = webRowFault(v, own); !fault.isEmpty()) {
                           account.refuse(fault);
                           return;
                       }
                       rows->append({textOf(v[0]), {intOf(v[1]), intOf(v[2]), intOf(v[3])}, markOf(v[4]), markOf(v[5])});
                   });
}

// The course names of the summer year by course and term.
db::Status readCourseNames(Context &c, int year, QHash<QPair<quint32, int>, QString> *names)
{
    return readAll(c, QStringLiteral("ogr.DONDERSLER1"),
                   QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DONEM, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL = ?"), {year},
                   [&](const db::Cursor &cur) {
                       names->insert({CourseCode{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))}.packed(), intOf(cur.value(3))},
                                     textOf(cur.value(4)).left(50));
                   });
}

SummerEntry entryOf(const WebRow &w, int num)
{
    SummerEntry e;
    e.NUM = num;
    e.OGR_NUM = w.OGRNO;
    e.VIZE = w.first ? markText(*w.first) : QString();
    e.FINAL = w.second ? markText(*w.second) : QString();
    e.BAS_NOT = summerMark(w.first, w.second);
    e.DBIRKOD = w.ders.DBIRKOD;
    e.DBOLKOD = w.ders.DBOLKOD;
    e.DKOD = w.ders.DKOD;
    return e;
}

void giveLetter(SummerEntry &e, bool transition)
{
    e.HARF_NOT = transition ? HARFGECIS(e.BAS_NOT) : HARFYENI(e.BAS_NOT);
    e.NOT4 = e.HARF_NOT.left(4);
}

// A summer result is dropped when it is worse than the grade the student holds for the
// attempt it belongs to.
bool worseThanHeld(const SummerEntry &e, const Attempt &row)
{
    const QString L = e.letter();
    const Decimal F = e.four();
    const QString held = rtrim(row.HARFNOT);
    if (L != held)
        return !held.isEmpty() && L > held;
    if (F == row.NOT4)
        return row.NUMBASNOT > e.BAS_NOT;
    return row.NOT4 > F;
}

SummerList guestList(Context &c, const SummerSearch &s, const QString &no, const RunProgress &progress)
{
    SummerList out;
    out.guests = true;
    QString where = QStringLiteral("DISUNIVER = ? AND AKTYIL = ?");
    QVariantList binds{QStringLiteral("E"), s.year};
    if (!no.isEmpty()) {
        where += QStringLiteral(" AND RTRIM(OGRNO) = ?");
        binds << no;
    }
    QList<WebRow> rows;
    out.status = readWebRows(c, where, binds, false, &rows, out.account);
    QHash<QPair<quint32, int>, QString> names;
    if (out.status.ok())
        out.status = readCourseNames(c, s.year, &names);
    const QString loading = QStringLiteral("Öğrenciler ve dersleri yükleniyor lütfen bekleyin...");
    SummerEntries &entries = *out.entries;
    for (const WebRow &w : rows) {
        SummerEntry e = entryOf(w, int(entries.size()) + 1);
        e.DERSAD = names.value({w.ders.packed(), summerCourseTerm(w.ders.DKOD)}, QStringLiteral("?"));
        giveLetter(e, false);
        entries.append(std::move(e));
        if (progress)
            progress({loading, int(entries.size()), int(rows.size())});
    }
    if (progress)
        progress({QStringLiteral("Ders kodları kontrol ediliyor...."), int(entries.size()), int(entries.size())});
    out.account.written(int(entries.size()));
    return out;
}

SummerList ownList(Context &c, const SummerSearch &s, const QString &one, const RunProgress &progress)
{
    SummerList out;
    QString where = QStringLiteral("COALESCE(RTRIM(DISUNIVER), '') = '' AND AKTYIL = ?");
    QVariantList binds{s.year};
    if (!one.isEmpty()) {
        where += QStringLiteral(" AND SUBSTR(OGRNO, 1, 4) = ? AND SUBSTR(OGRNO, 5, 2) = ? AND SUBSTR(OGRNO, 7, 2) = ? AND SUBSTR(OGRNO, 9, 3) = ?");
        binds << one.mid(0, 4) << one.mid(4, 2) << one.mid(6, 2) << one.mid(8, 3);
    }
    QList<WebRow> rows;
    if (!(out.status = readWebRows(c, where, binds, true, &rows, out.account)).ok())
        return out;

    // The students of the rows, their identities and course rows.
    QList<StudentNumber> students;
    {
        QSet<qint64> seen;
        for (const WebRow &w : rows) {
            const StudentNumber no = *StudentNumber::parse(w.OGRNO); // checked as the rows were read
            if (!seen.contains(no.packed())) {
                seen.insert(no.packed());
                students << no;
            }
        }
    }
    QHash<qint64, Identity> identities;
    if (!(out.status = readIdentities(c, students, &identities)).ok())
        return out;
    QHash<int, QString> esd; // department -> the first two digits of its equivalence code
    const auto unitOf = [&](const StudentNumber &no) {
        const int key = no.BIRKOD * 100 + no.BOLKOD;
        auto it = esd.find(key);
        if (it == esd.end())
            it = esd.insert(key, esdblkdbul(c, no.BIRKOD, no.BOLKOD).left(2));
        return *it;
    };
    QList<StudentNumber> kept; // the students listed, in their order
    QSet<qint64> reachable;
    QHash<qint64, QString> left; // the students passed over, and why (empty: another unit's, not named)
    for (const StudentNumber &no : students) {
        const auto it = identities.constFind(no.packed());
        if (c.kul.BIRKODU > 0 && unitOf(no).toInt() != c.kul.BIRKODU)
            left.insert(no.packed(), QString());
        else if (it == identities.cend())
            left.insert(no.packed(), QStringLiteral("%1 numaralı öğrencinin kimlik kaydı yok").arg(no.text()));
        else if (it->OGRSTA != QLatin1String("K"))
            left.insert(no.packed(), QStringLiteral("%1 numaralı öğrenci kayıtlı değil (durumu \"%2\")").arg(no.text(), it->OGRSTA));
        else {
            kept << no;
            reachable.insert(no.packed());
        }
    }
    QHash<QPair<quint32, int>, QString> names;
    if (!(out.status = readCourseNames(c, s.year, &names)).ok())
        return out;
    QHash<int, QString> locks;
    if (!(out.status = readAll(c, QStringLiteral("ogr.PARAMETRE1"),
                               QStringLiteral("SELECT BIRKODU, KILIT FROM ogr.PARAMETRE1 WHERE AKTYIL = ? AND DONEM = ?"), {s.year, s.term},
                               [&](const db::Cursor &cur) { locks.insert(intOf(cur.value(0)), textOf(cur.value(1))); }))
             .ok())
        return out;

    // The rows of the students passed over are named; of the rest, the course rows of their
    // students are read, only those of the courses their entries may be set against (the
    // entry's course, the course it replaces, the target typed): every later look at a
    // student's rows asks for one of these, so the rest of his history is not kept.
    const QString loading = QStringLiteral("Öğrenciler ve dersleri yükleniyor lütfen bekleyin...");
    FirstReplaced replaced;
    const QString fixedTarget = rtrim(s.target);
    QSet<QPair<qint64, quint32>> wanted; // (student, course)
    int done = 0, listed = 0;
    for (const WebRow &w : rows) {
        ++done;
        const StudentNumber no = *StudentNumber::parse(w.OGRNO);
        if (!reachable.contains(no.packed())) {
            const QString why = left.value(no.packed());
            out.account.passOver(why.isEmpty() ? QString() : why + QStringLiteral(": ") + w.ders.text() + QStringLiteral(" listeye alınmadı"));
            continue;
        }
        ++listed;
        const CourseCode &course = w.ders;
        wanted.insert({no.packed(), course.packed()});
        if ((course.DBIRKOD != no.BIRKOD || course.DBOLKOD != no.BOLKOD) && course.DBIRKOD != 0 && course.DBIRKOD != no.BIRKOD)
            wanted.insert({no.packed(), CourseCode::fromTextLenient(replaced.of(c, course)).packed()});
        if (fixedTarget.size() == 7)
            wanted.insert({no.packed(), CourseCode::fromTextLenient(fixedTarget).packed()});
        if (progress)
            progress({loading, done, int(rows.size())});
    }
    // The equivalences are read by the first course asked for above, before any later look.
    if (!(out.status = replaced.status()).ok())
        return out;
    QHash<qint64, QList<Attempt>> attempts;
    if (!(out.status = forStudents(c, courseTable(s.minor),
                                   QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, ILKDUR, HARFNOT, "
                                                  "NOT4, NUMBASNOT"),
                                   kept, [&](const db::Cursor &cur) {
                                       const StudentNumber no{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
                                       const quint32 course = CourseCode{intOf(cur.value(4)), intOf(cur.value(5)), intOf(cur.value(6))}.packed();
                                       if (!wanted.contains({no.packed(), course}))
                                           return;
                                       attempts[no.packed()].append(
                                           {course,
                                            intOf(cur.value(7)), intOf(cur.value(8)), textOf(cur.value(9)), textOf(cur.value(10)),
                                            decimalOf(cur.value(11), 2), decimalOf(cur.value(12), 0)});
                                   }))
             .ok())
        return out; // a list without its course rows is not shown half made
    wanted.clear();

    // Each entry whole, its target and status, its letter, unless the result would not
    // improve the grade held for the attempt it belongs to: only then is it listed. An entry
    // keeps the number it was given among the rows listed.
    const QString checking = QStringLiteral("Ders kodları kontrol ediliyor....");
    const auto status = [&](SummerEntry &e, const QList<Attempt> &held) {
        const CourseCode target = CourseCode::fromTextLenient(e.DERKOD);
        const int last = e.hasTarget() ? lastAttempt(held, target.packed(), s.year) : 0;
        e.ST = last == 0 ? QStringLiteral("+") : QStringLiteral("X");
        e.YIL = last / 10;
        e.DONEM = last % 10;
    };
    SummerEntries &entries = *out.entries;
    int num = 0;
    done = 0;
    for (const WebRow &w : rows) {
        const StudentNumber no = *StudentNumber::parse(w.OGRNO);
        if (!reachable.contains(no.packed()))
            continue;
        SummerEntry e = entryOf(w, ++num);
        e.AD_SOY = identities.value(no.packed()).AD_SOY.left(30);
        e.DERSAD = names.value({w.ders.packed(), summerCourseTerm(w.ders.DKOD)}, QStringLiteral("?"));
        e.KILIT = locks.value(no.BIRKOD, QStringLiteral("99"));
        const QList<Attempt> held = attempts.value(no.packed());
        const CourseCode &course = w.ders;
        e.DERKOD = course.text();
        if ((e.DBIRKOD != no.BIRKOD || e.DBOLKOD != no.BOLKOD) && e.DBIRKOD != 0 && e.DBIRKOD != no.BIRKOD
            && lastAttempt(held, course.packed(), s.year) == 0)
            e.DERKOD = replaced.of(c, course);
        status(e, held);
        if (fixedTarget.size() == 7) {
            e.DERKOD = fixedTarget;
            status(e, held);
        }
        e.FLG = 1;
        if (progress)
            progress({checking, ++done, listed});
        e.STIL1 = HNSTIL(e.ST).toInt();
        giveLetter(e, no.KAYYIL < 2005);
        if (e.YIL != 0) {
            const quint32 target = CourseCode::fromTextLenient(e.DERKOD).packed();
            const auto attempt = std::find_if(held.cbegin(), held.cend(),
                                              [&](const Attempt &a) { return a.course == target && a.year == e.YIL && a.term == e.DONEM; });
            if (attempt != held.cend() && worseThanHeld(e, *attempt)) {
                out.account.passOver(); // it would not improve the grade held
                continue;
            }
        }
        entries.append(std::move(e));
    }
    out.account.written(int(entries.size()));
    return out;
}

} // namespace

// ------------------------------------------------------------------ the list

Decimal summerMark(const std::optional<Decimal> &first, const std::optional<Decimal> &second)
{
    const bool m = first && !first->isNegative();
    const bool f = second && !second->isNegative();
    Decimal sum;
    if (m)
        sum += Decimal::fromString(u"0.3") * *first;
    if (f)
        sum += Decimal::fromString(u"0.7") * *second;
    return sum.rounded(0);
}

int summerCourseTerm(int dkod) { return dkod % 2 != 0 ? 1 : 2; }

QString SummerEntry::letter() const { return HARF_NOT.mid(6, 2).trimmed(); }
Decimal SummerEntry::four() const { return numericValue(HARF_NOT.left(4)); }
bool SummerEntry::hasTarget() const { return DERKOD.size() == 7 && allDigits(DERKOD); }

SummerList findSummerEntries(Context &c, const SummerSearch &s, const RunProgress &progress)
{
    const QString no = rtrim(s.ogrno);
    if (studentNumberFault(no) == StudentNumberFault::None) {
        if (c.kul.BIRKODU > 0 && esdblkdbul(c, no.mid(4, 4)).left(2).toInt() != c.kul.BIRKODU) {
            SummerList out;
            out.message = QStringLiteral("Bu öğrenciye erişemezsiniz...");
            return out;
        }
        return ownList(c, s, no, progress);
    }
    if (s.guests)
        return guestList(c, s, no, progress);
    return ownList(c, s, {}, progress);
}

std::unique_ptr<SummerEntries> entriesWithoutCourseRow(const SummerEntries &entries)
{
    auto out = std::make_unique<SummerEntries>();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (const SummerEntry &e = entries.at(i); e.ST.trimmed() == QLatin1String("+"))
            out->append(e);
    return out;
}

QDataStream &operator<<(QDataStream &s, const SummerEntry &e)
{
    return s << e.ST << qint32(e.STIL1) << qint32(e.NUM) << e.OGR_NUM << e.AD_SOY << e.VIZE << e.FINAL << e.BAS_NOT << e.NOT4 << e.HARF_NOT
             << qint32(e.YIL) << qint32(e.DONEM) << qint32(e.DBIRKOD) << qint32(e.DBOLKOD) << qint32(e.DKOD) << e.DERSAD << e.KILIT
             << e.DERKOD << qint32(e.FLG);
}

QDataStream &operator>>(QDataStream &s, SummerEntry &e)
{
    qint32 stil = 0, num = 0, yil = 0, donem = 0, bir = 0, bol = 0, kod = 0, flg = 0;
    s >> e.ST >> stil >> num >> e.OGR_NUM >> e.AD_SOY >> e.VIZE >> e.FINAL >> e.BAS_NOT >> e.NOT4 >> e.HARF_NOT >> yil >> donem >> bir >> bol >> kod
        >> e.DERSAD >> e.KILIT >> e.DERKOD >> flg;
    e.STIL1 = stil;
    e.NUM = num;
    e.YIL = yil;
    e.DONEM = donem;
    e.DBIRKOD = bir;
    e.DBOLKOD = bol;
    e.DKOD = kod;
    e.FLG = flg;
    return s;
}

} // namespace ogris::grading
