#include "grading/makeupeval.h"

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

// BUTHSP over the list. An entry whose earlier attempt's midterm is no mark is taken out of
// the list and named in `refused`.
void evaluate(Context &c, QList<MakeUpEntry> &entries, QStringList *refused, const RunProgress &progress)
{
    WeightCache weights(c);
    int done = 0;
    for (qsizetype i = 0; i < entries.size();) {
        MakeUpEntry &e = entries[i];
        const ExamWeights *w = weights.get(e.BIRKOD, e.AKTYIL, e.DONEM);
        e.noWeights = !w;
        if (w && e.BUTNOT > Decimal() && e.BUTNOT < Decimal(101)) {
            Decimal vize = e.VIZE;
            if (!(vize > Decimal() && vize < Decimal(101)) && e.ILKDUR == QLatin1String("Y")) {
                // A retake to improve without a midterm takes the one of the earlier attempt.
                bool taken = true;
                for (const CourseListEntry &h : OGRDERSLST(c, e.OGRNUM, e.DERSKOD))
                    if (h.DERSKOD == e.DERSKOD) {
                        if (QString refusal = markRefusal(e.key(), {{"CHAARANOT (önceki ara sınav)", QVariant::fromValue(h.VIZENOTU)}});
                            !refusal.isEmpty()) {
                            refused->append(std::move(refusal));
                            taken = false;
                            break;
                        }
                        vize = h.VIZENOTU;
                        e.VIZE = vize;
                        break;
                    }
                if (!taken) {
                    entries.removeAt(i);
                    if (progress)
                        progress({QString(), ++done, int(entries.size())});
                    continue;
                }
            }
            e.BSRBUT = makeUpMark(vize, e.BUTNOT, w->ASY, w->BSY);
            const QString answer = HARFGECIS(e.BSRBUT);
            e.NOT4BUT = answer.left(4);
            e.HARFNOTBUT = rtrim(answer.mid(6, 2));
        }
        ++i;
        if (progress)
            progress({QString(), ++done, int(entries.size())});
    }
}

} // namespace

MakeUpLoad loadMakeUps(Context &c, const MakeUpRequest &r, const RunProgress &progress)
{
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

    QHash<quint32, QString> equivalence; // unit and department -> ESDBLKD
    const bool unitUser = c.kul.BIRKODU > 0;
    const QString sql = QStringLiteral("SELECT * FROM ogr.DERSALMA1 d WHERE ") + where
                        + QStringLiteral(" ORDER BY d.BIRKOD, d.KAYYIL, d.BOLKOD, d.SIRNUM, d.DBIRKOD, d.DBOLKOD, d.DKOD");
    db::Cursor cur = c.db->query(sql, binds);
    db::Record row(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    db::Status st;
    int done = 0;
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
        out.entries.append(e);
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.DERSALMA1"), sql, st);
        out.status = st;
        return out;
    }
    evaluate(c, out.entries, &out.refused, progress);
    out.message = out.entries.isEmpty() ? QStringLiteral("Değerlendirme Yapılacak Öğrenci Bulunamadı...")
                                        : QStringLiteral("Öğrencilere ait dersler yüklendi...");
    return out;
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

MakeUpStore storeMakeUps(Context &c, const QList<MakeUpEntry> &entries, const RunProgress &progress)
{
    MakeUpStore out;
    // The students in list order, each with his entries (BUTLSTKOP).
    // Entries of a unit without weights have no success mark and are not stored; a student
    // with nothing else to store is left out.
    QList<QList<int>> groups;
    for (int i = 0; i < entries.size(); ++i) {
        const MakeUpEntry &e = entries.at(i);
        if (e.noWeights)
            continue;
        if (out.students.isEmpty() || out.students.last().OGR_NUM() != e.OGRNUM) {
            TabStudent t;
            t.NUM = int(out.students.size()) + 1;
            t.ogr = {e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM};
            t.AD_SOY = e.ADSOY;
            t.KAYSEK = e.KAYSEK;
            out.students << t;
            groups << QList<int>();
        }
        groups.last() << i;
    }
    if (groups.isEmpty())
        return out;

    // The make-up rows stored before, read once.
    QHash<KeyHash, db::Record> stored;
    {
        QSet<int> years;
        for (const MakeUpEntry &e : entries)
            years.insert(e.AKTYIL);
        for (int y : years) {
            const QString sql = QStringLiteral("SELECT * FROM ogr.butnot WHERE AKTYIL = ?");
            db::Cursor cur = c.db->query(sql, {y});
            db::Record r(c.db->table(QStringLiteral("ogr.butnot")));
            db::Status st;
            while ((st = cur.next(r)).ok()) {
                const GradeKey k{StudentNumber::fromRecord(r), int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM"))),
                                 CourseCode::fromRecord(r)};
                stored.insert(keyOf(k), r);
            }
            if (st.code != db::NoMoreRows) {
                reportReadFailure(c, QStringLiteral("ogr.butnot"), sql, st);
                out.failures << st.text;
                return out;
            }
        }
    }

    const QString login = rtrim(c.kul.GIRISADI);
    const QString today = todayText(c);
    const QDate day = c.clock.today();
    const db::Record blank = blankRecord(*c.db, QStringLiteral("ogr.butnot"));
    const QString makeUpLog = fitColumn(blank, QStringLiteral("LOG"), login + QLatin1Char('&') + today + QStringLiteral("&dersnot(butnotkaydet)"));
    const db::Record courseRow(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    const QString rowLog = fitColumn(courseRow, QStringLiteral("LOG"),
                                     login + QLatin1Char('&') + today + QStringLiteral("&DERSNOT(butnotkaydet)"));

    // The make-up rows and course rows of one student (butnotkaydet); false after a failure,
    // whose message was shown.
    auto writeRows = [&](int g) {
        for (int i : groups.at(g)) {
            const MakeUpEntry &e = entries.at(i);
            const GradeKey k = e.key();
            const auto it = stored.constFind(keyOf(k));
            const bool found = it != stored.constEnd();
            db::Record b = found ? *it : blank;
            k.setInto(b);
            b.set(QStringLiteral("BUTNOT"), e.BUTNOT.toDouble());
            b.set(QStringLiteral("ENOT4"), QVariant::fromValue(Decimal::fromString(e.NOT4BUT)));
            b.set(QStringLiteral("EHARFNOT"), fitColumn(b, QStringLiteral("EHARFNOT"), e.HARFNOTBUT));
            b.set(QStringLiteral("NUMBASNOT"), e.BSRBUT.toDouble());
            b.set(QStringLiteral("USRNAME"), fitColumn(b, QStringLiteral("USRNAME"), login));
            b.set(QStringLiteral("TARIH"), day);
            b.set(QStringLiteral("LOG"), makeUpLog);
            if (!(found ? c.db->update(b) : c.db->insert(b)).ok()) {
                ui().message(e.OGRNUM + QStringLiteral(" nolu öğrencinin ") + e.DERSKOD
                             + (found ? QStringLiteral(" dersine ait Bütünleme NOTU DÜZELTİLEMEDİ (butnotkaydet)")
                                      : QStringLiteral(" dersine ait Bütünleme NOTU KAYDEDİLEMEDİ (butnotkaydet)")));
                return false;
            }
            int affected = 0;
            const db::Status st = c.db->execRepeated(
                QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = ?, LOG = ? WHERE ") + StudentNumber::condition()
                    + QStringLiteral(" AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"),
                {fitColumn(courseRow, QStringLiteral("CHAYILSONU"), SNVGOSKOD(e.BUTNOT.toString())), rowLog, e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM, e.DBIRKOD, e.DBOLKOD, e.DKOD, e.AKTYIL, e.DONEM},
                &affected);
            if (!st.ok()) {
                showFailure(QStringLiteral("Ders Düzeltme İşlemi Başarısız.(butnotkaydet)"), st);
                return false;
            }
            if (affected == 0) {
                ui().message(e.OGRNUM + QStringLiteral(" nolu öğrencinin kaydına ulaşılamadı...(butnotkaydet)"));
                return false;
            }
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
        QList<TabStudent> students;
        for (int g = from; g < to; ++g) {
            if (!writeRows(g))
                return false;
            students << out.students.at(g);
        }
        // Their rows read once for both: the letters take the GPA rows just stored.
        GpaAndLetterOptions opt;
        opt.gpaLabel = QStringLiteral("dersnot-ganokaydetbut");
        opt.letterLabel = QStringLiteral("YHNKAYDETBUT");
        opt.stopAtFailure = true;
        done->gpa.clear();
        done->letters.clear();
        const GpaAndLetters r = storeGpaAndLetters(c, students, opt, &gpaCounter, &studentCounter, {}, &done->gpa, &done->letters);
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

    constexpr int batch = 100;
    const int n = int(groups.size());
    int finished = 0;
    for (int from = 0; from < n; from += batch) {
        const int to = std::min(n, from + batch);
        Done done;
        bool ok;
        {
            HeldMessages held;
            ok = run(from, to, &done);
        }
        if (ok) {
            out.gpa += done.gpa.mid(0, done.gpa.size());
            out.letters += done.letters.mid(0, done.letters.size());
            out.refused += done.refused;
            out.storedStudents += to - from;
        } else {
            for (int g = from; g < to; ++g) {
                Done one;
                if (run(g, g + 1, &one)) {
                    out.gpa += one.gpa.mid(0, one.gpa.size());
                    out.letters += one.letters.mid(0, one.letters.size());
                    out.refused += one.refused;
                    ++out.storedStudents;
                } else {
                    out.failures << out.students.at(g).OGR_NUM();
                }
            }
        }
        finished = to;
        if (progress)
            progress({QString(), finished, n});
    }
    showMarkRefusals(out.refused, makeUpTitle);
    // Each student not stored has had his message; the end says so rather than done.
    if (out.failures.isEmpty())
        ui().message(QStringLiteral("işlem tamamlandı."));
    else
        ui().message(QStringLiteral("İşlem tamamlanamadı: %1 öğrencinin notları kaydedilemedi.").arg(out.failures.size()));
    return out;
}

} // namespace ogris::grading
