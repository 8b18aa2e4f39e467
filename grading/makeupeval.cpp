#include "grading/makeupeval.h"

#include "db/keylist.h"
#include "db/rowupdate.h"
#include "db/text.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradelookups.h"
#include "grading/marks.h"
#include "grading/scales.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

int makeUpMark(const Decimal &midterm, const Decimal &makeUp, const Decimal &ASY, const Decimal &BSY)
{
    if (midterm > Decimal() && midterm < Decimal(101))
        return roundMark(weighted(midterm, ASY) + weighted(makeUp, BSY));
    return roundMark(weighted(makeUp, BSY));
}

QString checkMakeUpRequest(Context &c, const MakeUpRequest &r)
{
    if (isPrivilegedLogin(c))
        return {};
    if (r.oneStudent) {
        const QString no = rtrim(r.ogrno);
        switch (studentNumberFault(no)) {
        case StudentNumberFault::None: break;
        case StudentNumberFault::Length: return QStringLiteral("Lütfen öğrenci numarası girin...");
        case StudentNumberFault::NotDigits: return QStringLiteral("Öğrenci No Sadece Sayısal Bir Değer Olmalıdır...");
        }
        if (!reachesEquivalence(c, esdblkdbul(c, no.mid(4, 4))))
            return QStringLiteral("Bu Öğrenciye Erişemezsiniz.");
    }
    if (r.oneCourse) {
        const QString code = rtrim(r.derskod);
        if (code.size() != 7)
            return QStringLiteral("Lütfen Ders Kodunu Doğru Girin...");
        if (!isDigits(code, 7))
            return QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...");
        if (!reachesEquivalence(c, esdblkdbul(c, code.left(4))))
            return QStringLiteral("Bu Derse Erişemezsiniz.");
    }
    return {};
}

namespace {

struct Identity {
    QString name, status, kaysek;
};

struct WebKey {
    QString ogrno;
    quint32 course;
    bool operator==(const WebKey &o) const = default;
};
size_t qHash(const WebKey &k, size_t seed = 0) { return qHashMulti(seed, k.ogrno, k.course); }

struct WebRow {
    int term = 0, sub = 0;
    QString other;
    Decimal mark;
};

// The weights of a unit's term, read once per run; a unit without them is said once.
class WeightCache {
public:
    explicit WeightCache(Context &c) : m_c(c) {}
    const ExamWeights *get(int unit, int year, int term)
    {
        const qint64 key = qint64(unit) * 100000 + year * 10 + term;
        auto it = m_found.find(key);
        if (it == m_found.end()) {
            ExamWeights w;
            const bool ok = readExamWeights(m_c, unit, year, term, &w);
            it = m_found.insert(key, ok ? std::optional<ExamWeights>(w) : std::nullopt);
            if (!ok && !m_said.contains(unit)) {
                m_said.insert(unit);
                ui().message(missingWeightsMessage());
            }
        }
        return it->has_value() ? &**it : nullptr;
    }

private:
    Context &m_c;
    QHash<qint64, std::optional<ExamWeights>> m_found;
    QSet<int> m_said;
};

// BUTHSP of one entry; false when its earlier attempt's midterm is no mark: it is then not
// listed and is named in `refused`.
bool evaluate(Context &c, WeightCache &weights, MakeUpEntry &e, QStringList *refused)
{
    const ExamWeights *w = weights.get(e.BIRKOD, e.AKTYIL, e.DONEM);
    e.noWeights = !w;
    if (!w || !(e.BUTNOT > Decimal() && e.BUTNOT < Decimal(101)))
        return true;
    Decimal vize = e.VIZE;
    if (!(vize > Decimal() && vize < Decimal(101)) && e.ILKDUR == QLatin1String("Y")) {
        // A retake to improve without a midterm takes the one of the earlier attempt.
        for (const CourseListEntry &h : OGRDERSLST(c, e.OGRNUM, e.DERSKOD))
            if (h.DERSKOD == e.DERSKOD) {
                if (QString refusal = markRefusal(e.key(), {{"CHAARANOT (önceki ara sınav)", QVariant::fromValue(h.VIZENOTU)}});
                    !refusal.isEmpty()) {
                    refused->append(std::move(refusal));
                    return false;
                }
                vize = h.VIZENOTU;
                e.VIZE = vize;
                break;
            }
    }
    e.BSRBUT = makeUpMark(vize, e.BUTNOT, w->ASY, w->BSY);
    const QString answer = HARFGECIS(e.BSRBUT);
    e.NOT4BUT = answer.left(4);
    e.HARFNOTBUT = rtrim(answer.mid(6, 2));
    return true;
}

} // namespace

MakeUpLoad loadMakeUps(Context &c, const MakeUpRequest &r, MakeUpEntries &into, const RunProgress &progress)
{
    into.clear();
    MakeUpLoad out;
    const StudentNumber one = StudentNumber::fromTextLenient(rtrim(r.ogrno));
    const CourseCode course = CourseCode::fromTextLenient(rtrim(r.derskod));
    if (r.oneStudent) {
        const QString status = ogrstabul(c, rtrim(r.ogrno));
        if (status == QLatin1String("D") || status == QLatin1String("S") || status == QLatin1String("A")) {
            out.stopped = true;
            out.message = status + QStringLiteral(" Öğrenci Kayıtlı Durumda değil");
            return out;
        }
    }

    // The course rows: the conditions on the codes here, the number test of the make-up in
    // the program (one SQL text for every engine). A row without a make-up mark (blank or
    // missing) fails that test anyway; leaving it to the engine spares reading most of the
    // year's rows whole.
    QString where = QStringLiteral("d.AKTYIL = ? AND d.CHAYILSONU <> ''");
    QVariantList binds{r.year};
    out.query = QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE AKTYIL  = %1").arg(r.year);
    if (r.termOption == 1 || r.termOption == 2) {
        where += QStringLiteral(" AND d.DONEM = ?");
        binds << r.termOption;
        out.query += QStringLiteral(" and donem  = %1 ").arg(r.termOption);
    }
    where += QStringLiteral(" AND d.ILKDUR <> 'A' AND d.ILKDUR <> 'M' AND d.KAYITDUR <> 'M' AND d.SONDUR <> 'M' AND d.SONDUR <> 'D' "
                            "AND d.SONDUR <> 'U' AND d.SONUC <> 'MUAF'");
    out.query += QStringLiteral(" AND   ILKDUR <> 'A' AND   ILKDUR <> 'M' AND   KAYITDUR <> 'M' AND   SONDUR <> 'M' AND   SONDUR <> 'D' "
                                "AND   SONDUR <> 'U' AND   SONUC <> 'MUAF' AND   IS_NUMBER(CHAYILSONU) = 'TRUE'");
    if (r.oneStudent) {
        where += QStringLiteral(" AND ") + StudentNumber::condition(u"d");
        binds << one.KAYYIL << one.BIRKOD << one.BOLKOD << one.SIRNUM;
        out.query += QStringLiteral(" AND   KAYYIL  = %1 AND   BIRKOD  = %2 AND   BOLKOD  = %3 AND   SIRNUM  = %4")
                         .arg(one.KAYYIL)
                         .arg(report::zeroPadded(one.BIRKOD, 2), report::zeroPadded(one.BOLKOD, 2), report::zeroPadded(one.SIRNUM, 3));
    }
    if (r.oneCourse) {
        where += QStringLiteral(" AND d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ?");
        binds << course.DBIRKOD << course.DBOLKOD << course.DKOD;
        out.query += QStringLiteral(" AND   DBIRKOD = %1 AND   DBOLKOD = %2 AND   DKOD    = %3")
                         .arg(report::zeroPadded(course.DBIRKOD, 2), report::zeroPadded(course.DBOLKOD, 2), report::zeroPadded(course.DKOD, 3));
    }
    out.query += QStringLiteral(" order by birkod,kayyil,bolkod,sirnum,dbirkod,dbolkod,dkod ");

    // The identities and the summer-school web marks of the same students, each in one read.
    QHash<qint64, Identity> identities;
    {
        const QString sql = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA, k.KAYSEK FROM ogr.KIMLIK1 k "
                                           "WHERE EXISTS (SELECT 1 FROM ogr.DERSALMA1 d WHERE d.KAYYIL = k.KAYYIL AND d.BIRKOD = k.BIRKOD "
                                           "AND d.BOLKOD = k.BOLKOD AND d.SIRNUM = k.SIRNUM AND ")
                                + where + QLatin1Char(')');
        out.status = readAll(c, QStringLiteral("ogr.KIMLIK1"), sql, binds, [&](const db::Cursor &cur) {
            const StudentNumber s{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
            identities.insert(s.packed(), {(textOf(cur.value(4)) + QLatin1Char(' ') + textOf(cur.value(5))).left(30), textOf(cur.value(6)),
                                           textOf(cur.value(7))});
        });
        if (!out.status.ok())
            return out;
    }
    QHash<WebKey, WebRow> web;
    {
        const QString sql = QStringLiteral("SELECT OGRNO, DBIRKOD, DBOLKOD, DKOD, DONEM, DALTKOD, DISUNIVER, SINAVI FROM ogr.yazwebders WHERE AKTYIL = ?");
        out.status = readAll(c, QStringLiteral("ogr.yazwebders"), sql, {r.year}, [&](const db::Cursor &cur) {
            const WebKey k{textOf(cur.value(0)), CourseCode{intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))}.packed()};
            const WebRow row{intOf(cur.value(4)), intOf(cur.value(5)), textOf(cur.value(6)), decimalOf(cur.value(7))};
            // The last row in the order of the rest of the key decides.
            auto it = web.find(k);
            if (it == web.end() || std::tie(it->term, it->sub, it->other) < std::tie(row.term, row.sub, row.other))
                web.insert(k, row);
        });
        if (!out.status.ok())
            return out;
    }
    auto summerWeb = [&web](const QString &ogrno, const CourseCode &k) {
        const auto it = web.constFind({ogrno, k.packed()});
        return it != web.constEnd() && it->mark > Decimal() && it->mark < Decimal(101);
    };

    // The course rows are read to their end into a list kept in a file first, then evaluated
    // (the evaluation looks rows up). So nothing else is sent on the connection while they are
    // read, and PostgreSQL streams them, unless a unit's user's department is looked up.
    QHash<quint32, QString> equivalence; // unit and department -> ESDBLKD
    const bool unitUser = c.kul.BIRKODU > 0;
    const QString sql = QStringLiteral("SELECT * FROM ogr.DERSALMA1 d WHERE ") + where
                        + QStringLiteral(" ORDER BY d.BIRKOD, d.KAYYIL, d.BOLKOD, d.SIRNUM, d.DBIRKOD, d.DBOLKOD, d.DKOD");
    db::Cursor cur = c.db->query(sql, binds, unitUser ? db::Database::Read::Buffered : db::Database::Read::Streamed);
    db::Record row(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    db::Status st;
    int done = 0;
    MakeUpEntries read;
    while ((st = cur.next(row)).ok()) {
        const StudentNumber s = StudentNumber::fromRecord(row);
        if (progress)
            progress({QString(), ++done, 0});
        if (unitUser) {
            const quint32 dep = quint32(s.BIRKOD) * 100u + quint32(s.BOLKOD);
            auto it = equivalence.find(dep);
            if (it == equivalence.end())
                it = equivalence.insert(dep, esdblkdbul(c, s.BIRKOD, s.BOLKOD));
            if (it->left(2).toInt() != c.kul.BIRKODU)
                continue;
        }
        if (int(row.integer(QStringLiteral("AKTYIL"))) != r.year)
            continue;
        const QString but = row.text(QStringLiteral("CHAYILSONU"));
        if (!isNumeric(but) || numericValue(but).isZero())
            continue;
        const CourseCode k = CourseCode::fromRecord(row);
        const QString ogrno = s.text();
        if (summerWeb(ogrno, k))
            continue;
        const auto id = identities.constFind(s.packed());
        if (id == identities.constEnd() || id->status != QLatin1String("K"))
            continue;
        // A make-up or midterm outside 0-100 is not evaluated (nor stored over): named.
        if (QString refusal = markRefusal(GradeKey{s, int(row.integer(QStringLiteral("AKTYIL"))), int(row.integer(QStringLiteral("DONEM"))), k},
                                          {{"CHAYILSONU", but}, {"CHAARANOT", row.text(QStringLiteral("CHAARANOT"))}});
            !refusal.isEmpty()) {
            out.refused << refusal;
            continue;
        }
        MakeUpEntry e;
        e.AKTYIL = r.year;
        e.DONEM = int(row.integer(QStringLiteral("DONEM")));
        e.DBIRKOD = k.DBIRKOD;
        e.DBOLKOD = k.DBOLKOD;
        e.DKOD = k.DKOD;
        e.OGRNUM = ogrno;
        e.ADSOY = id->name;
        const QString vize = row.text(QStringLiteral("CHAARANOT"));
        e.VIZE = isNumeric(vize) ? numericValue(vize) : Decimal();
        e.BUTNOT = numericValue(but);
        e.TEKNOT = numericValue(row.text(QStringLiteral("TEKNOT")));
        e.USRNAME = row.text(QStringLiteral("USERNAME")).left(10);
        e.OTARIH = row.stamp().date();
        e.KAYYIL = s.KAYYIL;
        e.BIRKOD = s.BIRKOD;
        e.BOLKOD = s.BOLKOD;
        e.SIRNUM = s.SIRNUM;
        e.DERSKOD = k.text();
        e.KAYSEK = id->kaysek;
        e.ILKDUR = row.text(QStringLiteral("ILKDUR"));
        read.append(std::move(e));
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.DERSALMA1"), sql, st);
        out.status = st;
        return out;
    }
    identities.clear();
    web.clear();

    // BUTHSP over the list, a slice at a time.
    WeightCache weights(c);
    constexpr qsizetype slice = 4096;
    qsizetype left = read.size();
    done = 0;
    for (qsizetype from = 0; from < read.size(); from += slice) {
        QVector<MakeUpEntry> part = read.mid(from, slice);
        if (read.failed()) {
            // The list is not shown half made: the window says why.
            into.clear();
            out.status = db::Status::error(db::DriverError, read.error());
            out.message = QStringLiteral("Listenin geçici dosyası okunamadı; liste yüklenmedi...\n\n") + read.error();
            return out;
        }
        for (MakeUpEntry &e : part) {
            if (evaluate(c, weights, e, &out.refused))
                into.append(std::move(e));
            else
                --left;
            if (progress)
                progress({QString(), ++done, int(left)});
        }
    }
    out.entries = into.size();
    out.message = into.isEmpty() ? QStringLiteral("Değerlendirme Yapılacak Öğrenci Bulunamadı...")
                                 : QStringLiteral("Öğrencilere ait dersler yüklendi...");
    return out;
}

QDataStream &operator<<(QDataStream &s, const MakeUpEntry &e)
{
    return s << qint32(e.AKTYIL) << qint32(e.DONEM) << qint32(e.DBIRKOD) << qint32(e.DBOLKOD) << qint32(e.DKOD) << e.OGRNUM << e.ADSOY
             << e.VIZE << e.GVIZE << e.BUTNOT << e.TEKNOT << e.BSRBUT << e.NOT4BUT << e.HARFNOTBUT << e.BSRTEK << e.NOT4TEK << e.HARFNOTTEK
             << e.USRNAME << e.OTARIH << qint32(e.KAYYIL) << qint32(e.BIRKOD) << qint32(e.BOLKOD) << qint32(e.SIRNUM) << e.DERSKOD
             << e.EDERSKOD << e.TNOT << e.KAYSEK << e.ILKDUR << e.noWeights;
}

QDataStream &operator>>(QDataStream &s, MakeUpEntry &e)
{
    qint32 AKTYIL = 0, DONEM = 0, DBIRKOD = 0, DBOLKOD = 0, DKOD = 0, KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    s >> AKTYIL >> DONEM >> DBIRKOD >> DBOLKOD >> DKOD >> e.OGRNUM >> e.ADSOY >> e.VIZE >> e.GVIZE >> e.BUTNOT >> e.TEKNOT >> e.BSRBUT
        >> e.NOT4BUT >> e.HARFNOTBUT >> e.BSRTEK >> e.NOT4TEK >> e.HARFNOTTEK >> e.USRNAME >> e.OTARIH >> KAYYIL >> BIRKOD >> BOLKOD >> SIRNUM
        >> e.DERSKOD >> e.EDERSKOD >> e.TNOT >> e.KAYSEK >> e.ILKDUR >> e.noWeights;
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

// ------------------------------------------------------------------ the store

namespace {

// Keeps the messages of a batch written in one go: when the batch fails it is written again
// student by student, and only those runs show their messages.
class HeldMessages : public Interaction {
public:
    HeldMessages() : m_previous(&Interaction::current()) { Interaction::install(this); }
    ~HeldMessages() override { Interaction::install(m_previous); }
    void message(const QString &, const QString &) override { ++count; }
    bool question(const QString &, const QString &) override { return true; }
    int runModal(QDialog *) override { return 0; }
    int count = 0;

private:
    Interaction *m_previous;
};

struct KeyHash {
    qint64 student;
    quint32 course;
    int term;
    bool operator==(const KeyHash &o) const = default;
};
size_t qHash(const KeyHash &k, size_t seed = 0) { return qHashMulti(seed, k.student, k.course, k.term); }
KeyHash keyOf(const GradeKey &k) { return {k.ogr.packed(), k.ders.packed(), termNumber(k.AKTYIL, k.DONEM)}; }

} // namespace

MakeUpStore storeMakeUps(Context &c, const MakeUpEntries &entries, const RunProgress &progress, GpaEntries *gpaInto,
                         LetterEntries *lettersInto)
{
    MakeUpStore out;
    if (gpaInto)
        gpaInto->clear();
    if (lettersInto)
        lettersInto->clear();
    // The entries of a batch's students stored, handed on a part at a time.
    const auto keep = [&](const GpaEntries &gpa, const LetterEntries &letters) {
        for (qsizetype i = 0; i < gpa.size(); i += 4096)
            for (const GpaListEntry &e : gpa.mid(i, 4096)) {
                ++out.gpa;
                if (gpaInto)
                    gpaInto->append(e);
            }
        for (qsizetype i = 0; i < letters.size(); i += 4096)
            for (const LetterEntry &e : letters.mid(i, 4096)) {
                ++out.letters;
                if (lettersInto)
                    lettersInto->append(e);
            }
    };
    const QString login = rtrim(c.kul.GIRISADI);
    const QString today = todayText(c);
    const QDate day = c.clock.today();
    const db::Record blank = blankRecord(*c.db, QStringLiteral("ogr.butnot"));
    const QString makeUpLog = fitColumn(blank, QStringLiteral("LOG"), login + QLatin1Char('&') + today + QStringLiteral("&dersnot(butnotkaydet)"));
    const db::Record courseRow(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    const QString rowLog = fitColumn(courseRow, QStringLiteral("LOG"),
                                     login + QLatin1Char('&') + today + QStringLiteral("&DERSNOT(butnotkaydet)"));

    // The students of a batch in list order, each with his entries (BUTLSTKOP), and their
    // make-up rows stored before. Entries of a unit without weights have no success mark
    // and are not stored; a student with nothing else to store is left out.
    QList<TabStudent> students;
    QList<QList<MakeUpEntry>> groups;
    QHash<KeyHash, db::Record> stored;

    // The batch's make-up rows stored before, read by their keys.
    const QString storedSql =
        QStringLiteral("SELECT b.* FROM %1 k CROSS JOIN ogr.butnot b WHERE b.AKTYIL = k.K_AKTYIL AND b.DONEM = k.K_DONEM "
                       "AND b.DBIRKOD = k.K_DBIRKOD AND b.DBOLKOD = k.K_DBOLKOD AND b.DKOD = k.K_DKOD AND b.KAYYIL = k.K_KAYYIL "
                       "AND b.BIRKOD = k.K_BIRKOD AND b.BOLKOD = k.K_BOLKOD AND b.SIRNUM = k.K_SIRNUM")
            .arg(db::keyRows(c.db->dialect(), {QStringLiteral("K_AKTYIL"), QStringLiteral("K_DONEM"), QStringLiteral("K_DBIRKOD"),
                                          QStringLiteral("K_DBOLKOD"), QStringLiteral("K_DKOD"), QStringLiteral("K_KAYYIL"),
                                          QStringLiteral("K_BIRKOD"), QStringLiteral("K_BOLKOD"), QStringLiteral("K_SIRNUM")}));
    auto readStored = [&] {
        stored.clear();
        db::KeyList keys;
        for (const QList<MakeUpEntry> &g : std::as_const(groups))
            for (const MakeUpEntry &e : g)
                keys.add({e.AKTYIL, e.DONEM, e.DBIRKOD, e.DBOLKOD, e.DKOD, e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM});
        db::Cursor cur = c.db->query(storedSql, {keys.value()});
        db::Record r(c.db->table(QStringLiteral("ogr.butnot")));
        db::Status st;
        while ((st = cur.next(r)).ok()) {
            const GradeKey k{StudentNumber::fromRecord(r), int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM"))),
                             CourseCode::fromRecord(r)};
            stored.insert(keyOf(k), r);
        }
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.butnot"), storedSql, st);
            out.failures << st.text;
            return false;
        }
        return true;
    };

    // The run's statements, prepared once: a make-up row added, a stored one written again
    // while it holds what was read (every column outside its key set and checked, as
    // update() writes a row read whole), and the course row's make-up mark.
    const QStringList butnotColumns = db::RowUpdate::columnsOutsideKey(*c.db, QStringLiteral("ogr.butnot"));
    db::RowUpdate addMakeUp(*c.db, db::RowUpdate::Insert, QStringLiteral("ogr.butnot"));
    db::RowUpdate changeMakeUp(*c.db, QStringLiteral("ogr.butnot"), butnotColumns, butnotColumns);
    db::RowUpdate markCourseRow(*c.db, QStringLiteral("ogr.DERSALMA1"), {QStringLiteral("CHAYILSONU"), QStringLiteral("LOG")}, {},
                                {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                 QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                 QStringLiteral("DONEM")});

    // The make-up row of an entry as it is written (`found`: stored before), and the values
    // of its course row's make-up mark.
    auto makeUpRow = [&](const MakeUpEntry &e, bool *found) {
        const GradeKey k = e.key();
        const auto it = stored.constFind(keyOf(k));
        *found = it != stored.constEnd();
        db::Record b = *found ? *it : blank;
        k.setInto(b);
        b.set(QStringLiteral("BUTNOT"), e.BUTNOT.toDouble());
        b.set(QStringLiteral("ENOT4"), QVariant::fromValue(Decimal::fromString(e.NOT4BUT)));
        b.set(QStringLiteral("EHARFNOT"), fitColumn(b, QStringLiteral("EHARFNOT"), e.HARFNOTBUT));
        b.set(QStringLiteral("NUMBASNOT"), e.BSRBUT.toDouble());
        b.set(QStringLiteral("USRNAME"), fitColumn(b, QStringLiteral("USRNAME"), login));
        b.set(QStringLiteral("TARIH"), day);
        b.set(QStringLiteral("LOG"), makeUpLog);
        return b;
    };
    auto markValues = [&](const MakeUpEntry &e) {
        return QVariantList{fitColumn(courseRow, QStringLiteral("CHAYILSONU"), SNVGOSKOD(e.BUTNOT.toString())), rowLog, e.KAYYIL, e.BIRKOD,
                            e.BOLKOD, e.SIRNUM, e.DBIRKOD, e.DBOLKOD, e.DKOD, e.AKTYIL, e.DONEM};
    };

    // The make-up rows and course rows of one student (butnotkaydet); false after a failure,
    // whose message was shown.
    auto writeRows = [&](int g) {
        for (const MakeUpEntry &e : groups.at(g)) {
            bool found = false;
            const db::Record b = makeUpRow(e, &found);
            bool written = false;
            if (!(found ? changeMakeUp : addMakeUp).write(b, &written).ok() || !written) {
                ui().message(e.OGRNUM + QStringLiteral(" nolu öğrencinin ") + e.DERSKOD
                             + (found ? QStringLiteral(" dersine ait Bütünleme NOTU DÜZELTİLEMEDİ (butnotkaydet)")
                                      : QStringLiteral(" dersine ait Bütünleme NOTU KAYDEDİLEMEDİ (butnotkaydet)")));
                return false;
            }
            const db::Status st = markCourseRow.write(markValues(e), &written);
            if (!st.ok()) {
                showFailure(QStringLiteral("Ders Düzeltme İşlemi Başarısız.(butnotkaydet)"), st);
                return false;
            }
            if (!written) {
                ui().message(e.OGRNUM + QStringLiteral(" nolu öğrencinin kaydına ulaşılamadı...(butnotkaydet)"));
                return false;
            }
        }
        return true;
    };

    // The rows of the students [from, to) where the engine writes many rows in one statement:
    // all or none, false when a row was not written (the run is then written again one
    // student at a time, where each row is written and told on its own).
    auto writeTogether = [&](int from, int to) {
        std::vector<QVariantList> rows[2], marks; // rows to add, rows to change; course rows
        for (int g = from; g < to; ++g)
            for (const MakeUpEntry &e : groups.at(g)) {
                bool found = false;
                const db::Record b = makeUpRow(e, &found);
                rows[found].push_back((found ? changeMakeUp : addMakeUp).valuesOf(b));
                marks.push_back(markValues(e));
            }
        const std::pair<db::RowUpdate *, const std::vector<QVariantList> *> puts[] = {
            {&addMakeUp, &rows[0]}, {&changeMakeUp, &rows[1]}, {&markCourseRow, &marks}};
        for (const auto &[put, list] : puts) {
            std::vector<bool> written;
            if (!put->writeMany(*list, &written).ok() || std::find(written.cbegin(), written.cend(), false) != written.cend())
                return false;
        }
        return true;
    };

    // A run of students in one transaction: their rows, then their term GPAs (every
    // registered term) and final letters.
    int gpaCounter = 0, studentCounter = 0;
    struct Done {
        GpaEntries gpa;
        LetterEntries letters;
        QStringList refused;
    };
    auto run = [&](int from, int to, Done *done) {
        db::Transaction tx(*c.db);
        if (!tx.begin().ok())
            return false;
        const bool together = to - from > 1 && addMakeUp.writesMany() && changeMakeUp.writesMany() && markCourseRow.writesMany();
        if (together && !writeTogether(from, to))
            return false;
        QList<TabStudent> some;
        for (int g = from; g < to; ++g) {
            if (!together && !writeRows(g))
                return false;
            some << students.at(g);
        }
        // Their rows read once for both: the letters take the GPA rows just stored.
        GpaAndLetterOptions opt;
        opt.gpaLabel = QStringLiteral("dersnot-ganokaydetbut");
        opt.letterLabel = QStringLiteral("YHNKAYDETBUT");
        opt.stopAtFailure = true;
        done->gpa.clear();
        done->letters.clear();
        const GpaAndLetters r = storeGpaAndLetters(c, some, opt, &gpaCounter, &studentCounter, {}, &done->gpa, &done->letters);
        if (!r.gpa.status.ok() || !r.gpa.failures.isEmpty() || !r.gpaStore.failures.isEmpty())
            return false;
        if (!r.letters.lastQuery.isEmpty())
            out.lastQuery = r.letters.lastQuery;
        if (!r.letters.status.ok() || !r.letterStore.failures.isEmpty())
            return false;
        if (!tx.commit().ok())
            return false;
        done->refused = r.letters.refused;
        return true;
    };

    // The batch written: in one go, else again one student at a time. False when the rows
    // stored before could not be read (shown): nothing of the batch was written.
    auto storeBatch = [&] {
        if (groups.isEmpty())
            return true;
        if (!readStored())
            return false;
        const int n = int(groups.size());
        Done done;
        bool ok;
        {
            HeldMessages held;
            ok = run(0, n, &done);
        }
        if (ok) {
            keep(done.gpa, done.letters);
            out.refused += done.refused;
            out.storedStudents += n;
        } else {
            for (int g = 0; g < n; ++g) {
                Done one;
                if (run(g, g + 1, &one)) {
                    keep(one.gpa, one.letters);
                    out.refused += one.refused;
                    ++out.storedStudents;
                } else {
                    out.failures << students.at(g).OGR_NUM();
                }
            }
        }
        out.students += students;
        students.clear();
        groups.clear();
        return true;
    };

    // The list read back a slice at a time; a batch of students is written once it is whole.
    constexpr int batch = 100;
    constexpr qsizetype slice = 4096;
    const qsizetype total = entries.size();
    bool any = false;
    qsizetype seen = 0;
    for (qsizetype from = 0; from < total; from += slice) {
        const QVector<MakeUpEntry> part = entries.mid(from, slice);
        if (entries.failed()) {
            const QString message = engine::spoolReadFailure(entries.error());
            out.failures << message;
            ui().message(message);
            return out;
        }
        for (const MakeUpEntry &e : part) {
            ++seen;
            if (e.noWeights)
                continue;
            if (students.isEmpty() || students.last().OGR_NUM() != e.OGRNUM) {
                if (students.size() == batch) {
                    if (!storeBatch())
                        return out;
                    if (progress)
                        progress({QString(), int(seen - 1), int(total)});
                }
                TabStudent t;
                t.NUM = int(out.students.size() + students.size()) + 1;
                t.ogr = {e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM};
                t.AD_SOY = e.ADSOY;
                t.KAYSEK = e.KAYSEK;
                students << t;
                groups << QList<MakeUpEntry>();
                any = true;
            }
            groups.last() << e;
        }
    }
    if (!any)
        return out;
    if (!storeBatch())
        return out;
    if (progress)
        progress({QString(), int(total), int(total)});
    showMarkRefusals(out.refused, makeUpTitle);
    // Each student not stored has had his message; the end says so rather than done.
    if (out.failures.isEmpty())
        ui().message(QStringLiteral("işlem tamamlandı."));
    else
        ui().message(QStringLiteral("İşlem tamamlanamadı: %1 öğrencinin notları kaydedilemedi.").arg(out.failures.size()));
    return out;
}

} // namespace ogris::grading
