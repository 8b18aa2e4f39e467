#include "grading/letters.h"

#include "db/rowupdate.h"
#include "db/rows.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/gradelookups.h"
#include "grading/groupstore.h"
#include "grading/marks.h"
#include "grading/scales.h"
#include "interaction.h"
#include "lookups.h"

#include <QSet>

#include <algorithm>

namespace ogris::grading {

namespace {

const Decimal zero;
const Decimal one(1);
const Decimal twenty(20);
const Decimal two = Decimal::fromString(u"2.0");
const Decimal twoFifty = Decimal::fromString(u"2.5");
const Decimal twoFortyNine = Decimal::fromString(u"2.49");
const Decimal three = Decimal::fromString(u"3.0");
const Decimal twoNinetyNine = Decimal::fromString(u"2.99");

bool isOneOf(const QString &s, std::initializer_list<const char *> list)
{
    for (const char *x : list)
        if (s == QLatin1String(x))
            return true;
    return false;
}

// The minimum-mark test: a final below 20 or a success mark below 20 fails.
void minimumMarks(const LetterEntry &E, QString *D)
{
    if (isNumeric(E.FINAL) && numericValue(E.FINAL) < twenty)
        *D = QStringLiteral("FF");
    if (numericValue(E.BASNOT) < twenty)
        *D = QStringLiteral("FF");
}

StudentNumber studentOf(const LetterEntry &e)
{
    return rtrim(e.OGR_NUM).isEmpty() ? StudentNumber{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM} : StudentNumber::fromTextLenient(e.OGR_NUM);
}

} // namespace

NotPrm NOTPRMKUR(const QString &ogrno, const QString &derskod, int year, int term)
{
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    const CourseCode d = CourseCode::fromTextLenient(derskod);
    NotPrm p;
    p.KAYYIL = s.KAYYIL;
    p.BIRKOD = s.BIRKOD;
    p.BOLKOD = s.BOLKOD;
    p.SIRNUM = s.SIRNUM;
    p.AKTYIL = year;
    p.DONEM = term;
    p.DBIRKOD = d.DBIRKOD;
    p.DBOLKOD = d.DBOLKOD;
    p.DKOD = d.DKOD;
    return p;
}

GradeKey LetterEntry::key() const { return {studentOf(*this), AKTYIL, DONEM, {DBIRKOD, DBOLKOD, DKOD}}; }

LetterEntry decideLetter(const LetterEntry &E, const LetterFacts &facts, const Decimal &AGANO, const Decimal &MGANO,
                         const QString &SONDUR, const QString &ILKDUR, const QString &KAYSEK)
{
    LetterEntry Q = E;
    QString D = Q.YHARFNOT;
    const int year = E.AKTYIL;
    const int term = termNumber(E.AKTYIL, E.DONEM);
    const bool article44 = rtrim(KAYSEK) == QLatin1String("8");
    const QString effective = facts.results.effective().GECHARF;
    const QString sondur = rtrim(SONDUR);
    const QString vize = rtrim(E.VIZE);
    const QString final = rtrim(E.FINAL);
    Decimal agano = AGANO;
    Decimal mgano = MGANO;

    // 1. First letter.
    if (year < 2005) {
        D = Q.HARFNOT;
    } else if (!article44) {
        D = effective;
        if (E.BIRKOD == 99) {
            D = Q.HARFNOT;
            agano = mgano = Decimal();
        }
    } else if (facts.results.article44.present) {
        D = facts.results.article44.letter;
    } else if (facts.lock == QLatin1String("00")) {
        D = effective;
    } else if (facts.lock == QLatin1String("12")) {
        D = facts.workingYear > year ? effective : QString();
    } else if (facts.lock == QLatin1String("02")) {
        D = facts.workingYear > year || E.DONEM != 2 ? effective : QString();
    }

    // 2. Conditional letters by the cumulative GPAs.
    Q.AGANO = agano;
    Q.MGANO = mgano;
    if ((agano >= two || mgano >= twoFifty) && isOneOf(D, {"DC", "DD"}))
        D = QStringLiteral("CC");
    if ((agano > twoFortyNine || mgano > twoNinetyNine) && isOneOf(D, {"DC", "DD", "ED", "EE"}))
        D = QStringLiteral("CC");
    if (agano < two && mgano < twoFifty && isOneOf(D, {"ED", "EE"}))
        D = QStringLiteral("FF");
    if (agano < twoFifty && mgano < three && isOneOf(D, {"DC", "DD"}))
        D = QStringLiteral("FF");

    // 3. No exam taken.
    if (!article44 || term >= 20112) {
        if (!isNumeric(E.TD) && !isNumeric(E.BUT) && !isNumeric(E.FINAL) && E.YAZ.isZero())
            D = isOneOf(sondur, {"D", "U"}) ? QStringLiteral("FE") : QStringLiteral("FF");
    }

    // 4. Enrolment status M: the letter of the success mark on the fixed scale of the row.
    if (rtrim(ILKDUR) == QLatin1String("M")) {
        const Grade g = absoluteGrade(year, E.KAYYIL, numericValue(E.BASNOT));
        Q.HARFNOT = g.letter;
        Q.NOT4 = g.four;
        D = g.letter;
    }

    // 5. Registration types 4 and 0 (blank or not a number): summer and make-up results.
    const Decimal kaysek = numericValue(KAYSEK);
    if (kaysek == Decimal(4) || kaysek.isZero()) {
        D = Q.HARFNOT;
        if (E.YAZ > zero && year >= 2005) {
            if (facts.results.summer.present) {
                D = facts.results.summer.letter;
            } else {
                D = Q.HARFNOT;
                if (year >= 2009 && !isNumeric(E.BUT) && numericValue(E.TD) < one)
                    minimumMarks(E, &D);
            }
        }
        if (isNumeric(E.BUT) && numericValue(E.BUT) > zero && year >= 2005) {
            if (facts.results.makeUp.present) {
                D = facts.results.makeUp.letter;
            } else {
                D = Q.HARFNOT;
                if (year >= 2009 && E.YAZ < one && numericValue(E.TD) < one)
                    minimumMarks(E, &D);
            }
        }
    }

    // 6. Absence, failed coursework, no right to the exam.
    if (year >= 2005 && E.YAZ < one) {
        if (sondur == QLatin1String("D") || vize == QLatin1String("D") || final == QLatin1String("D"))
            D = QStringLiteral("FE");
        if (sondur == QLatin1String("U") || vize == QLatin1String("BC") || final == QLatin1String("BC"))
            D = QStringLiteral("FE");
        if (sondur == QLatin1String("X") || vize == QLatin1String("UB") || final == QLatin1String("UB"))
            D = QStringLiteral("FF");
    }

    // 7. Courses 8xx outside unit 15 keep the row's letter.
    if (E.DBIRKOD != 15 && CourseCode{E.DBIRKOD, E.DBOLKOD, E.DKOD}.isEightHundred() && E.YAZ < one)
        D = E.HARFNOT;

    // 8. Minimum marks.
    const bool minimumApplies = article44 ? term >= 20112 : year >= 2009;
    if (minimumApplies && !isNumeric(E.BUT) && E.YAZ < one && numericValue(E.TD) < one)
        minimumMarks(E, &D);

    // 9. No right to either exam.
    if (vize == QLatin1String("K") && final == QLatin1String("K"))
        D = QStringLiteral("FF");

    // 10.
    Q.YHARFNOT = D;
    Q.ST = Q.HARFNOT != D ? QStringLiteral("X") : QString();
    return Q;
}

LetterEntry decideCourseRow(const StudentNumber &ogr, const QString &name, const QString &KAYSEK, const CourseAttempt &a,
                            const LetterColumns &x, const Decimal &AGANO, const Decimal &MGANO, int workingYear, const QString &lock)
{
    LetterEntry E;
    E.OGR_NUM = ogr.text();
    E.AD_SOY = name;
    E.KAYYIL = ogr.KAYYIL;
    E.BIRKOD = ogr.BIRKOD;
    E.BOLKOD = ogr.BOLKOD;
    E.SIRNUM = ogr.SIRNUM;
    E.AKTYIL = a.AKTYIL;
    E.DONEM = a.DONEM;
    E.DBIRKOD = a.ders.DBIRKOD;
    E.DBOLKOD = a.ders.DBOLKOD;
    E.DKOD = a.ders.DKOD;
    E.VIZE = SNVKODGOS(x.CHAARANOT);
    E.FINAL = SNVKODGOS(x.CHAYARIYIL);
    E.BUT = SNVKODGOS(x.CHAYILSONU);
    E.TD = SNVKODGOS(x.TEKNOT);
    E.YAZ = x.YAZ;
    E.BASNOT = a.NUMBASNOT.toString();
    E.TNOT = x.TNOT;
    E.NOT4 = a.NOT4;
    E.HARFNOT = a.HARFNOT;
    E.VHARFNOT = x.YHARFNOT;
    E.DER_KOD = a.ders.text();
    LetterFacts facts;
    facts.results.single = a.single;
    facts.results.summer = a.summer;
    facts.results.makeUp = a.makeUp;
    facts.results.own = a.own();
    facts.results.article44 = a.article44;
    facts.workingYear = workingYear;
    facts.lock = lock;
    LetterEntry out = decideLetter(E, facts, AGANO, MGANO, x.SONDUR, a.ILKDUR, KAYSEK);
    out.basis = {true, a.ILKDUR, a.HARFNOT, a.NOT4, a.NUMBASNOT, x};
    return out;
}

QString letterRowRefusal(const StudentNumber &ogr, const CourseAttempt &a, const LetterColumns &x)
{
    return markRefusal(GradeKey{ogr, a.AKTYIL, a.DONEM, a.ders},
                       {{"CHAARANOT", x.CHAARANOT},
                        {"CHAYARIYIL", x.CHAYARIYIL},
                        {"CHAYILSONU", x.CHAYILSONU},
                        {"TEKNOT", x.TEKNOT},
                        {"NUMBASNOT", QVariant::fromValue(a.NUMBASNOT)},
                        {"YAZ", QVariant::fromValue(x.YAZ)}});
}

LetterEntry HARFNOTBUL(Context &c, const LetterEntry &E, const Decimal &AGANO, const Decimal &MGANO, const QString &SONDUR,
                       const QString &ILKDUR, const QString &KAYSEK)
{
    const bool article44 = rtrim(KAYSEK) == QLatin1String("8");
    LetterFacts facts;
    facts.results = readCourseResults(c, E.key(), CourseRows::Main, article44 && E.AKTYIL >= 2005);
    facts.workingYear = c.scr.AKTYIL;
    if (article44 && E.AKTYIL >= 2005 && !facts.results.article44.present)
        facts.lock = PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, studentOf(E).BIRKOD);
    return decideLetter(E, facts, AGANO, MGANO, SONDUR, ILKDUR, KAYSEK);
}

namespace {

// The new TUSR after the old one, by the login name and the day (dd/mm/yyyy) of the store.
QString historyText(const QString &oldTusr, const QString &login, const QString &day, const QString &callerLabel)
{
    QString kept = oldTusr.left(60);
    const qsizetype amp = kept.indexOf(QLatin1Char('&'));
    kept = amp >= 0 ? kept.left(amp) : rtrim(kept);
    return kept + QLatin1Char('&') + login + QLatin1Char('&') + day + QStringLiteral("&*") + rtrim(callerLabel);
}

} // namespace

QString letterHistory(Context &c, const QString &oldTusr, const QString &callerLabel)
{
    return historyText(oldTusr, rtrim(c.kul.GIRISADI), todayText(c), callerLabel);
}

namespace {

QString notFound(const GradeKey &k, const db::Status &st)
{
    return QStringLiteral("err:%1 %2nolu öğrencinin kaydına ulaşılamadı...(YHNKYDT) derkod:%3").arg(st.code).arg(k.ogr.text(), k.ders.text());
}

// A row another desk changed since the store read it: passed over, to be stored again.
QString changedMeanwhile(const GradeKey &k)
{
    return QStringLiteral("err:%1 %2nolu öğrencinin kaydı bu arada başka bir kullanıcı tarafından değiştirildi; yeniden "
                          "çalıştırınız...(YHNKYDT) derkod:%3")
        .arg(int(db::RowChanged))
        .arg(k.ogr.text(), k.ders.text());
}

QString notStored(const GradeKey &k, const db::Status &st)
{
    return QStringLiteral("err:%1 %2 NOLU ÖĞRENCİNİN KAYDI YAPILAMADI...(YHNKYDT) derkod:%3").arg(st.code).arg(k.ogr.text(), k.ders.text());
}

// What every letter of one store writes besides the letter: the login name and the day of
// its history line (taken once: the clock is not read for every row), the label and LOG.
struct LetterStamp {
    QString login, day, callerLabel, log;
};

// Writes one decided letter into the course row as it was read (`row`, read whole), inside
// the caller's transaction, with the row's history (TUSR) continued. The row is written only
// while it still holds every value it was read with, as any change of a row read whole. The
// message to show on failure. `written` (when given) is told whether the row was written:
// not when another desk changed or deleted it since it was read.
bool writeLetter(Context &c, const LetterEntry &e, db::Record row, const LetterStamp &stamp, QString *message, bool *written = nullptr)
{
    const GradeKey k = e.key();
    row.set(QStringLiteral("YHARFNOT"), fitColumn(row, QStringLiteral("YHARFNOT"), rtrim(e.YHARFNOT)))
        .set(QStringLiteral("TUSR"), fitColumn(row, QStringLiteral("TUSR"),
                                               historyText(row.text(QStringLiteral("TUSR")), stamp.login, stamp.day, stamp.callerLabel)))
        .set(QStringLiteral("LOG"), stamp.log);
    const db::Status st = c.db->update(row);
    if (written)
        *written = st.ok();
    if (st.ok() || (written && (st.code == db::RowChanged || st.code == db::RecordNotFound)))
        return true;
    *message = notStored(k, st);
    return false;
}

// The columns of a course row a letter is decided from, in the order of LetterBasis (its
// letter YHARFNOT, which the decision does not read, left out), and the row's history line
// as the store read it: the store's write checks them.
const QStringList letterBasisColumns{QStringLiteral("ILKDUR"),     QStringLiteral("HARFNOT"),   QStringLiteral("NOT4"),
                                     QStringLiteral("NUMBASNOT"),  QStringLiteral("CHAARANOT"), QStringLiteral("CHAYARIYIL"),
                                     QStringLiteral("CHAYILSONU"), QStringLiteral("TEKNOT"),    QStringLiteral("SONDUR"),
                                     QStringLiteral("TNOT"),       QStringLiteral("YAZ"),       QStringLiteral("TUSR")};
const QStringList courseRowKey{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"),  QStringLiteral("BOLKOD"),
                               QStringLiteral("SIRNUM"), QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"),
                               QStringLiteral("DKOD"),   QStringLiteral("AKTYIL"),  QStringLiteral("DONEM")};

// Writes a letter decided from its course row as the decision read it (`e.basis`) inside
// the caller's transaction, the row's history line `tusr` (as the store read it) continued:
// only while the row still holds every column the letter was decided from and that history
// line. The message to show on failure; `written` tells whether the row was written, and
// `tusr` becomes the history line written (a second entry of the same row finds it as this
// store's own).
// The values of the run's statement (`put`) that write a decided letter over the history
// line `tusr` as the store read it; `history` becomes the history line written.
QVariantList decidedValues(const db::Record &shape, const LetterEntry &e, const LetterStamp &stamp, const QString &tusr, QString *history)
{
    const GradeKey k = e.key();
    const LetterBasis &b = e.basis;
    *history = fitColumn(shape, QStringLiteral("TUSR"), historyText(tusr, stamp.login, stamp.day, stamp.callerLabel));
    const auto decimal = [](const Decimal &d) { return QVariant::fromValue(d); };
    return {fitColumn(shape, QStringLiteral("YHARFNOT"), rtrim(e.YHARFNOT)), *history, stamp.log, k.ogr.KAYYIL,
            k.ogr.BIRKOD, k.ogr.BOLKOD, k.ogr.SIRNUM, k.ders.DBIRKOD, k.ders.DBOLKOD, k.ders.DKOD, k.AKTYIL,
            k.DONEM, b.ILKDUR, b.HARFNOT, decimal(b.NOT4), decimal(b.NUMBASNOT), b.row.CHAARANOT,
            b.row.CHAYARIYIL, b.row.CHAYILSONU, b.row.TEKNOT, b.row.SONDUR, decimal(b.row.TNOT),
            decimal(b.row.YAZ), tusr};
}

bool writeDecided(db::RowUpdate &put, const db::Record &shape, const LetterEntry &e, const LetterStamp &stamp, QString *tusr,
                  QString *message, bool *written)
{
    const GradeKey k = e.key();
    QString history;
    const db::Status st = put.write(decidedValues(shape, e, stamp, *tusr, &history), written);
    if (!st.ok()) {
        *message = notStored(k, st);
        return false;
    }
    if (*written)
        *tusr = history;
    return true;
}

std::function<void()> &letterStoreSeam()
{
    static std::function<void()> seam;
    return seam;
}

struct RowKey {
    qint64 student;
    quint32 course;
    int term;
    bool operator==(const RowKey &o) const = default;
};
size_t qHash(const RowKey &k, size_t seed = 0) { return qHashMulti(seed, k.student, k.course, k.term); }

RowKey rowKey(const GradeKey &k) { return {k.ogr.packed(), k.ders.packed(), termNumber(k.AKTYIL, k.DONEM)}; }

} // namespace

bool YHNKYDT(Context &c, const LetterEntry &e, const QString &callerLabel)
{
    const GradeKey k = e.key();
    db::Record r(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    QString message;
    if (st.ok()) {
        k.setInto(r);
        if (!(st = c.db->get(r)).ok())
            message = notFound(k, st);
        else if (writeLetter(c, e, r,
                             {rtrim(c.kul.GIRISADI), todayText(c), callerLabel,
                              fitColumn(r, QStringLiteral("LOG"), logText(c, QStringLiteral("DERSNOT(YHNKYDT)")))},
                             &message)
                 && (st = tx.commit()).ok())
            return true;
    }
    if (message.isEmpty())
        message = notStored(k, st);
    tx.rollback();
    ui().message(message);
    return false;
}

void setLetterStoreSeam(std::function<void()> seam) { letterStoreSeam() = std::move(seam); }

namespace {

// The letter store over entries handed a slice at a time: `next` fills the entries of up to
// studentSlice students (a student's entries in one slice) and answers false at the end.
StoreReport storeLetterSlices(Context &c, const std::function<bool(QList<LetterEntry> &)> &next, const QString &callerLabel,
                              RunWarnings *warnings)
{
    StoreReport report;
    RunWarnings own;
    RunWarnings &collected = warnings ? *warnings : own;
    const auto finish = [&] {
        if (!warnings)
            own.show(letterStoreTitle);
        return report;
    };
    const db::Record shape(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    const LetterStamp stamp{rtrim(c.kul.GIRISADI), todayText(c), callerLabel,
                            fitColumn(shape, QStringLiteral("LOG"), logText(c, QStringLiteral("DERSNOT(YHNKYDT)")))};
    // A slice of students at a time, each batch of a transaction's students with its course
    // rows in one read, then their letters in one transaction.
    const db::TableDef *courseRows = shape.table();
    // The one statement of the run's decided letters, prepared once.
    db::RowUpdate put(*c.db, courseRows->qualifiedName(), {QStringLiteral("YHARFNOT"), QStringLiteral("TUSR"), QStringLiteral("LOG")},
                      letterBasisColumns, courseRowKey);
    QList<LetterEntry> entries;
    while (next(entries)) {
        // Each student's entries, in the order of their first appearance.
        QList<qint64> slice;
        QHash<qint64, QList<const LetterEntry *>> byStudent;
        for (const LetterEntry &e : std::as_const(entries)) {
            const qint64 s = studentOf(e).packed();
            auto it = byStudent.find(s);
            if (it == byStudent.end()) {
                slice << s;
                it = byStudent.insert(s, {});
            }
            *it << &e;
        }
        // The slice's students a transaction's batch at a time: the whole course rows read
        // for a batch are let go before the next is read.
        for (qsizetype first = 0; first < slice.size(); first += storeGroupBatch) {
            const QList<qint64> batch = slice.mid(first, storeGroupBatch);
            const QSet<qint64> inBatch(batch.cbegin(), batch.cend());
            QList<StudentNumber> students;
            for (qint64 s : batch)
                students << StudentNumber::fromPacked(s);
            QHash<RowKey, db::Record> asRead; // entries made by hand: their rows whole
            QHash<RowKey, QString> histories;  // every row read: its history line TUSR
            db::Status st;
            // A letter decided by this program carries what its row held when it was decided:
            // of its row the store reads the history line alone, which it continues. An entry
            // made by hand has its row read whole, to be written while it holds all of it.
            const bool whole = std::any_of(batch.cbegin(), batch.cend(), [&](qint64 s) {
                const QList<const LetterEntry *> list = byStudent.value(s);
                return std::any_of(list.cbegin(), list.cend(), [](const LetterEntry *e) { return !e->basis.known; });
            });
            for (const StudentRows &rows : studentRowBatches(students)) {
                if (whole) {
                    st = readAll(c, QStringLiteral("ogr.DERSALMA1"), QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE ") + rows.where,
                                 rows.binds, [&](const db::Cursor &cur) {
                                     // The whole row, as a record read by the database layer:
                                     // the letter is written only while the row still holds it.
                                     db::Record r(courseRows);
                                     for (int i = 0; i < courseRows->columns.size(); ++i)
                                         r.set(i, c.db->dialect().fromDb(courseRows->columns[i], cur.value(i)));
                                     r.markAsRead();
                                     const GradeKey k{StudentNumber::fromRecord(r), int(r.integer(QStringLiteral("AKTYIL"))),
                                                      int(r.integer(QStringLiteral("DONEM"))), CourseCode::fromRecord(r)};
                                     if (inBatch.contains(k.ogr.packed())) {
                                         histories.insert(rowKey(k), r.text(QStringLiteral("TUSR")));
                                         asRead.insert(rowKey(k), r);
                                     }
                                 });
                } else {
                    db::Rows read(*c.db,
                                  QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, TUSR "
                                                 "FROM ogr.DERSALMA1 WHERE ")
                                      + rows.where,
                                  rows.binds);
                    while ((st = read.next()).ok()) {
                        const StudentNumber s{read.integer(0), read.integer(1), read.integer(2), read.integer(3)};
                        if (inBatch.contains(s.packed()))
                            histories.insert({s.packed(), CourseCode{read.integer(4), read.integer(5), read.integer(6)}.packed(),
                                              termNumber(read.integer(7), read.integer(8))},
                                             read.text(9));
                    }
                    if (st.code == db::NoMoreRows)
                        st = {};
                }
                if (!st.ok())
                    break;
            }
            if (!st.ok()) {
                // Nothing more is written: each student left is reported as its first write
                // would have been.
                QSet<qint64> told;
                auto tell = [&](const LetterEntry &e) {
                    const qint64 s = studentOf(e).packed();
                    if (told.contains(s))
                        return;
                    told.insert(s);
                    const QString message = notFound(e.key(), st);
                    collected.add(storeFailedKind, message);
                    report.failures << message;
                };
                for (qsizetype i = first; i < slice.size(); ++i)
                    tell(*byStudent.value(slice.at(i)).first());
                while (next(entries))
                    for (const LetterEntry &e : std::as_const(entries))
                        tell(e);
                return finish();
            }

            if (letterStoreSeam())
                letterStoreSeam()();
            watchStore(batch, false);
            // Where the engine writes many rows in one statement, a transaction of several
            // students first writes at once every decided letter that is its row's only entry
            // of the student, each checked as on its own; the entries below then write only
            // what that left.
            QHash<const LetterEntry *, QString> sentTogether; // written so: the history line written
            const auto writeTogether = [&](int from, int to) -> QString {
                sentTogether.clear();
                if (to - from < 2 || !put.writesMany())
                    return {};
                std::vector<QVariantList> rows;
                std::vector<std::pair<const LetterEntry *, QString>> sent;
                for (int i = from; i < to; ++i) {
                    const QList<const LetterEntry *> list = byStudent.value(batch.at(i));
                    QHash<RowKey, int> entriesOfRow;
                    for (const LetterEntry *e : list)
                        ++entriesOfRow[rowKey(e->key())];
                    for (const LetterEntry *e : list) {
                        const RowKey rk = rowKey(e->key());
                        const auto read = histories.constFind(rk);
                        if (!e->basis.known || entriesOfRow.value(rk) != 1 || read == histories.cend())
                            continue;
                        QString history;
                        rows.push_back(decidedValues(shape, *e, stamp, *read, &history));
                        sent.emplace_back(e, history);
                    }
                }
                if (rows.empty())
                    return {};
                std::vector<bool> written;
                const db::Status st = put.writeMany(rows, &written);
                if (!st.ok())
                    return notStored(sent.front().first->key(), st);
                for (size_t j = 0; j < sent.size(); ++j)
                    if (written[j])
                        sentTogether.insert(sent[j].first, sent[j].second);
                return {};
            };
            const GroupStore g = storeGroups(
                c, int(batch.size()),
                [&](int i, QStringList &skipped) -> QString {
                    // Each entry on its own: a row gone since the tab read it (not in the
                    // histories read above, or no longer there to write) or changed since the
                    // letter was decided is passed over.
                    QString message;
                    QHash<RowKey, QString> own; // history lines this student's writes left
                    for (const LetterEntry *e : byStudent.value(batch.at(i))) {
                        const GradeKey k = e->key();
                        if (e->basis.known) {
                            const RowKey rk = rowKey(k);
                            if (const auto together = sentTogether.constFind(e); together != sentTogether.cend()) {
                                own.insert(rk, *together);
                                continue;
                            }
                            auto tusr = own.find(rk);
                            if (tusr == own.end()) {
                                const auto read = histories.constFind(rk);
                                if (read == histories.cend()) {
                                    skipped << notFound(k, db::Status::error(db::RecordNotFound));
                                    continue;
                                }
                                tusr = own.insert(rk, *read);
                            }
                            bool written = false;
                            if (!writeDecided(put, shape, *e, stamp, &*tusr, &message, &written))
                                return message;
                            if (!written)
                                skipped << changedMeanwhile(k);
                            continue;
                        }
                        const auto it = asRead.constFind(rowKey(k));
                        bool written = false;
                        if (it != asRead.cend() && !writeLetter(c, *e, *it, stamp, &message, &written))
                            return message;
                        if (!written)
                            skipped << (it == asRead.cend() ? notFound(k, db::Status::error(db::RecordNotFound)) : changedMeanwhile(k));
                    }
                    return {};
                },
                {}, collected, [&](int i, const db::Status &st) { return notStored(byStudent.value(batch.at(i)).first()->key(), st); },
                writeTogether);
            watchStore(batch, true);
            report.failures << g.failures;
            for (int i = 0; i < batch.size(); ++i) {
                if (g.failed.contains(i))
                    continue;
                const QStringList passed = g.skipped.value(i);
                report.stored += int(byStudent.value(batch.at(i)).size() - passed.size());
                report.skipped << passed;
            }
        }
    }
    return finish();
}

} // namespace

StoreReport storeLetters(Context &c, const QList<LetterEntry> &entries, const QString &callerLabel, RunWarnings *warnings)
{
    if (entries.isEmpty())
        return {};
    // Each student's entries, in the order of their first appearance, studentSlice students
    // a slice.
    QList<qint64> order;
    QHash<qint64, QList<qsizetype>> byStudent;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const qint64 s = studentOf(entries.at(i)).packed();
        auto it = byStudent.find(s);
        if (it == byStudent.end()) {
            order << s;
            it = byStudent.insert(s, {});
        }
        *it << i;
    }
    qsizetype from = 0;
    return storeLetterSlices(
        c,
        [&](QList<LetterEntry> &slice) {
            slice.clear();
            if (from >= order.size())
                return false;
            if (from == 0 && order.size() <= studentSlice) {
                // One slice: the list itself, shared, not copied.
                slice = entries;
                from = order.size();
                return true;
            }
            for (qsizetype k = from; k < std::min(order.size(), from + studentSlice); ++k)
                for (qsizetype i : byStudent.value(order.at(k)))
                    slice << entries.at(i);
            from += studentSlice;
            return true;
        },
        callerLabel, warnings);
}

StoreReport storeLetters(Context &c, const engine::SpooledList<LetterEntry> &entries, const QString &callerLabel, RunWarnings *warnings)
{
    if (entries.isEmpty())
        return {};
    // The entries in their order, cut before the first entry of a student past the slice's
    // studentSlice students. A slice the file cannot give back whole ends the store.
    RunWarnings own;
    RunWarnings &collected = warnings ? *warnings : own;
    qsizetype at = 0;
    bool lost = false;
    StoreReport report = storeLetterSlices(
        c,
        [&](QList<LetterEntry> &slice) {
            slice.clear();
            QSet<qint64> students;
            for (; at < entries.size(); ++at) {
                const LetterEntry &e = entries.at(at);
                const qint64 s = studentOf(e).packed();
                if (!students.contains(s)) {
                    if (students.size() == studentSlice)
                        break;
                    students.insert(s);
                }
                slice << e;
            }
            lost = lost || entries.failed();
            return !lost && !slice.isEmpty();
        },
        callerLabel, &collected);
    if (lost) {
        const QString message = engine::spoolReadFailure(entries.error());
        report.failures << message;
        collected.add(storeFailedKind, message);
    }
    if (!warnings)
        own.show(letterStoreTitle);
    return report;
}

QDataStream &operator<<(QDataStream &s, const LetterEntry &e)
{
    s << qint64(e.S) << e.NUM << e.OGR_NUM << e.AD_SOY << qint32(e.AKTYIL) << qint32(e.DONEM) << qint32(e.DBIRKOD)
             << qint32(e.DBOLKOD) << qint32(e.DKOD) << e.VIZE << e.FINAL << e.BUT << e.TD << e.YAZ << e.BASNOT << e.TNOT << e.NOT4
             << e.HARFNOT << e.ST << e.VHARFNOT << e.YHARFNOT << e.AGANO << e.MGANO << qint32(e.KAYYIL) << qint32(e.BIRKOD)
             << qint32(e.BOLKOD) << qint32(e.SIRNUM) << e.DER_KOD;
    const LetterBasis &b = e.basis;
    s << b.known;
    if (b.known)
        s << b.ILKDUR << b.HARFNOT << b.NOT4 << b.NUMBASNOT << b.row.CHAARANOT << b.row.CHAYARIYIL << b.row.CHAYILSONU << b.row.TEKNOT
          << b.row.SONDUR << b.row.YHARFNOT << b.row.TNOT << b.row.YAZ;
    return s;
}

QDataStream &operator>>(QDataStream &s, LetterEntry &e)
{
    qint64 S = 0;
    qint32 AKTYIL = 0, DONEM = 0, DBIRKOD = 0, DBOLKOD = 0, DKOD = 0, KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    s >> S >> e.NUM >> e.OGR_NUM >> e.AD_SOY >> AKTYIL >> DONEM >> DBIRKOD >> DBOLKOD >> DKOD >> e.VIZE >> e.FINAL >> e.BUT >> e.TD >> e.YAZ
        >> e.BASNOT >> e.TNOT >> e.NOT4 >> e.HARFNOT >> e.ST >> e.VHARFNOT >> e.YHARFNOT >> e.AGANO >> e.MGANO >> KAYYIL >> BIRKOD >> BOLKOD
        >> SIRNUM >> e.DER_KOD;
    LetterBasis &b = e.basis;
    s >> b.known;
    if (b.known)
        s >> b.ILKDUR >> b.HARFNOT >> b.NOT4 >> b.NUMBASNOT >> b.row.CHAARANOT >> b.row.CHAYARIYIL >> b.row.CHAYILSONU >> b.row.TEKNOT
            >> b.row.SONDUR >> b.row.YHARFNOT >> b.row.TNOT >> b.row.YAZ;
    else
        b = {};
    e.S = S;
    e.AKTYIL = AKTYIL;
    e.DONEM = DONEM;
    e.DBIRKOD = DBIRKOD;
    e.DBOLKOD = DBOLKOD;
    e.DKOD = DKOD;
    e.KAYYIL = KAYYIL;
    e.BIRKOD = BIRKOD;
    e.BOLKOD = BOLKOD;
    e.SIRNUM = SIRNUM;
    return s;
}

} // namespace ogris::grading
