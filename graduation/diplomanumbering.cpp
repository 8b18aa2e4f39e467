#include "graduation/diplomanumbering.h"

#include "db/rowupdate.h"
#include "engine/update.h"
#include "students/kimlik.h"
#include "interaction.h"

#include <QSet>

namespace ogris::graduation {

namespace {

QString ogrnoOf(const db::Cursor &cur)
{
    return StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
}

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

struct Listed {
    QString ogrno;
    QDate meztar;
};

// The graduates (status 'M') of a selection in the run's order.
db::Status graduatesOf(Context &c, const DiplomaSelection &s, bool departmentOnly, QList<Listed> *out)
{
    const GraduateQuery q = graduateQuery(s, departmentOnly, true);
    db::Cursor cur = c.db->query(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MEZTAR FROM ogr.MEZUNKIM1 m WHERE ")
                                     + q.where + QStringLiteral(" ORDER BY ") + q.order,
                                 q.binds);
    db::Status st;
    while ((st = cur.next()).ok())
        out->append(Listed{ogrnoOf(cur), cur.value(4).toDate()});
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The diploma records among `numbers` (chunks of bound lists): number -> printed flag.
db::Status recordsOf(Context &c, const QStringList &numbers, QHash<QString, int> *out)
{
    constexpr int chunk = 400;
    for (qsizetype i = 0; i < numbers.size(); i += chunk) {
        const QStringList part = numbers.mid(i, chunk);
        QStringList marks;
        QVariantList binds;
        for (const QString &n : part) {
            marks << QStringLiteral("?");
            binds << n;
        }
        db::Cursor cur = c.db->query(QStringLiteral("SELECT OGRNO, DFLAG FROM ogr.DIPLOMA1 WHERE OGRNO IN (") + marks.join(u',')
                                         + QLatin1Char(')'),
                                     binds);
        db::Status st;
        while ((st = cur.next()).ok())
            out->insert(cur.value(0).toString().trimmed(), cur.value(1).toInt());
        if (st.code != db::NoMoreRows)
            return st;
    }
    return db::Status::success();
}

// The first of `serials` (in text order) another record holds, empty when none. The
// serials are consecutive numbers: each stretch of one length is asked as one range of the
// serial key (digit texts of one length sort as their numbers), and only exact matches
// count.
db::Status firstHeld(Context &c, const QStringList &serials, QString *held)
{
    const QSet<QString> wanted(serials.cbegin(), serials.cend());
    for (qsizetype i = 0; i < serials.size();) {
        qsizetype j = i + 1;
        while (j < serials.size() && serials[j].size() == serials[i].size())
            ++j;
        QString low = serials[i], high = serials[i];
        for (qsizetype k = i + 1; k < j; ++k) {
            low = qMin(low, serials[k]);
            high = qMax(high, serials[k]);
        }
        db::Cursor cur = c.db->query(QStringLiteral("SELECT SERINO FROM ogr.DIPLOMA1 WHERE SERINO >= ? AND SERINO <= ?"), {low, high});
        db::Status st;
        while ((st = cur.next()).ok()) {
            const QString found = cur.value(0).toString();
            if (wanted.contains(found) && (held->isEmpty() || found < *held))
                *held = found;
        }
        if (st.code != db::NoMoreRows)
            return st;
        i = j;
    }
    return db::Status::success();
}

struct Candidate {
    Listed graduate;
    bool hasRecord = false;
};

// The graduates (status 'M') of a department selection in the run's order who may still
// lack a diploma record, each with whether one holds his number: one read, the record found
// through its key (those it finds are left out). A number whose entry year is not written
// with four digits (none in practice) is looked up by itself, so the answer never depends
// on how the number is composed in SQL.
db::Status candidatesOf(Context &c, const DiplomaSelection &s, QList<Candidate> *out)
{
    const GraduateQuery q = graduateQuery(s, true, true);
    // Graduates with a record found by key are left in the database; a number of another
    // layout comes back whatever the join found.
    db::Cursor cur = c.db->query(
        QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MEZTAR, d.OGRNO FROM ogr.MEZUNKIM1 m LEFT JOIN ogr.DIPLOMA1 d"
                       " ON d.OGRNO = CAST(CAST(m.KAYYIL AS BIGINT) * 10000000 + m.BIRKOD * 100000 + m.BOLKOD * 1000 + m.SIRNUM AS VARCHAR(11))"
                       " WHERE ")
            + q.where
            + QStringLiteral(" AND (d.OGRNO IS NULL OR NOT (m.KAYYIL >= 1000 AND m.KAYYIL <= 9999 AND m.BIRKOD >= 0 AND m.BIRKOD <= 99"
                             " AND m.BOLKOD >= 0 AND m.BOLKOD <= 99 AND m.SIRNUM >= 0 AND m.SIRNUM <= 999))")
            + QStringLiteral(" ORDER BY ") + q.order,
        q.binds);
    db::Status st;
    QStringList odd;
    while ((st = cur.next()).ok()) {
        const int kayyil = cur.value(0).toInt();
        const bool plain = kayyil >= 1000 && kayyil <= 9999 && cur.value(1).toInt() >= 0 && cur.value(1).toInt() <= 99
                           && cur.value(2).toInt() >= 0 && cur.value(2).toInt() <= 99 && cur.value(3).toInt() >= 0
                           && cur.value(3).toInt() <= 999;
        Candidate cand{Listed{ogrnoOf(cur), cur.value(4).toDate()}, !cur.value(5).isNull()};
        if (!plain)
            odd << cand.graduate.ogrno;
        out->append(cand);
    }
    if (st.code != db::NoMoreRows)
        return st;
    if (odd.isEmpty())
        return db::Status::success();
    QHash<QString, int> records;
    st = recordsOf(c, odd, &records);
    for (Candidate &cand : *out)
        if (records.contains(cand.graduate.ogrno))
            cand.hasRecord = true;
    return st;
}

db::Status lockDiplomas(Context &c)
{
    const QString lock = c.db->dialect().lockForWrite(QStringLiteral("ogr.DIPLOMA1"));
    return lock.isEmpty() ? db::Status::success() : c.db->exec(lock);
}

} // namespace

QString nextSerialOf(const QString &serial) { return QString::number(serial.toLongLong() + 1); }

QString serialHeldText(const QString &serial)
{
    return serial + QStringLiteral(" SIRA NUMARASI BAŞKA BİR DİPLOMA KAYDINDA VAR. HİÇBİR NUMARA VERİLMEDİ.");
}

QString markQuestion(int count)
{
    return QStringLiteral("%1 ÖĞRENCİNİN DİPLOMASI DÖKÜLDÜ OLARAK İŞARETLENECEK. DEVAM EDİLSİN Mİ?").arg(count);
}

NumberingResult SIRANOVER(Context &c, const DiplomaSelection &s, const QString &typed)
{
    NumberingResult r;
    const QString serial = typed.trimmed();
    r.nextSerial = serial;
    QString focus;
    if (const QString refusal = checkSelection(c, s, true, &focus); !refusal.isEmpty()) {
        ui().message(refusal);
        return r;
    }
    if (!allDigits(serial) || serial.size() > 10) {
        ui().message(serialDigitsText);
        return r;
    }
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (st.ok())
        st = lockDiplomas(c);
    // Who is numbered: the graduates without a record, in the run's order; with a year a
    // month narrows them.
    QList<Candidate> candidates;
    if (st.ok())
        st = candidatesOf(c, s, &candidates);
    QList<Listed> toNumber;
    QStringList serials;
    QString next = serial;
    for (const Candidate &cand : candidates) {
        const Listed &g = cand.graduate;
        if (cand.hasRecord || (s.MEZYIL > 0 && s.MEZAY != 0 && (!g.meztar.isValid() || g.meztar.month() != s.MEZAY)))
            continue;
        toNumber << g;
        serials << next;
        next = nextSerialOf(next);
    }
    QString held;
    if (st.ok())
        st = firstHeld(c, serials, &held);
    if (!st.ok()) {
        showFailure(QStringLiteral("Hatalı İşlem Yaptınız"), st);
        r.status = st;
        return r;
    }
    if (!held.isEmpty()) {
        ui().message(serialHeldText(held));
        return r;
    }
    if (serials.size() && serials.last().size() > 10) {
        ui().message(serialDigitsText);
        return r;
    }
    const QString log = engine::auditText(c, QStringLiteral("DIPDOK(SIRANOVER)"), QStringLiteral("&"), true);
    // One insert prepared for the run serves every record.
    db::RowUpdate add(*c.db, db::RowUpdate::Insert, QStringLiteral("ogr.DIPLOMA1"),
                      {QStringLiteral("OGRNO"), QStringLiteral("SERINO"), QStringLiteral("DFLAG"), QStringLiteral("MEZTAR"), QStringLiteral("LOG")});
    QString current = serial;
    for (const Listed &g : toNumber) {
        bool added = false;
        st = add.write({g.ogrno, current, 0, g.meztar, log}, &added);
        if (!st.ok())
            break;
        // Counted up only after the record was added.
        current = nextSerialOf(current);
        r.numbered << g.ogrno;
    }
    if (st.ok())
        st = tx.commit();
    if (!st.ok()) {
        tx.rollback();
        r.numbered.clear();
        r.status = st;
        showFailure(QStringLiteral("Hatalı İşlem Yaptınız"), st);
        return r;
    }
    r.ran = true;
    r.added = int(r.numbered.size());
    r.nextSerial = current;
    ui().message(numberedText);
    return r;
}

MarkingResult ISARETKOY(Context &c, const DiplomaSelection &s, const report::Document *preview)
{
    MarkingResult r;
    QStringList numbers;
    if (preview) {
        // Exactly the graduates whose pages the preview holds.
        numbers = preview->subjects();
    } else {
        QString focus;
        if (const QString refusal = checkSelection(c, s, false, &focus); !refusal.isEmpty()) {
            ui().message(refusal);
            return r;
        }
        QList<Listed> graduates;
        db::Status st = graduatesOf(c, s, false, &graduates);
        QStringList chosen;
        for (const Listed &g : graduates)
            if (s.MEZAY == 0 || (g.meztar.isValid() && g.meztar.month() == s.MEZAY))
                chosen << g.ogrno;
        QHash<QString, int> records;
        if (st.ok())
            st = recordsOf(c, chosen, &records);
        if (!st.ok()) {
            showFailure(QStringLiteral("Hatalı İşlem Yaptınız"), st);
            r.status = st;
            return r;
        }
        for (const QString &n : chosen)
            if (records.value(n, 1) == 0)
                numbers << n;
    }
    if (numbers.isEmpty()) {
        ui().message(nothingToMarkText);
        return r;
    }
    if (!ui().question(markQuestion(int(numbers.size()))))
        return r;
    const QString log = engine::auditText(c, QStringLiteral("DIPDOK(ISARETKOY)"), QStringLiteral("&"), true);
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    db::RowUpdate mark(*c.db, QStringLiteral("ogr.DIPLOMA1"), {QStringLiteral("DFLAG"), QStringLiteral("LOG")}, {}, {QStringLiteral("OGRNO")});
    for (const QString &n : numbers) {
        if (!st.ok())
            break;
        bool written = false;
        st = mark.write({1, log, n}, &written);
    }
    if (st.ok())
        st = tx.commit();
    if (!st.ok()) {
        tx.rollback();
        r.status = st;
        showFailure(QStringLiteral("Hatalı İşlem Yaptınız"), st);
        return r;
    }
    r.ran = true;
    r.marked = numbers;
    ui().message(markedText);
    return r;
}

} // namespace ogris::graduation
