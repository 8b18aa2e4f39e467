#include "graduation/diplomanumbering.h"

#include "engine/update.h"
#include "interaction.h"

#include <QSet>

namespace ogris::graduation {

namespace {

QString ogrnoOf(const db::Cursor &cur)
{
    return QStringLiteral("%1%2%3%4")
        .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
        .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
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

// The first of `serials` another record holds, empty when none.
db::Status firstHeld(Context &c, const QStringList &serials, QString *held)
{
    constexpr int chunk = 400;
    for (qsizetype i = 0; i < serials.size() && held->isEmpty(); i += chunk) {
        const QStringList part = serials.mid(i, chunk);
        QStringList marks;
        QVariantList binds;
        for (const QString &n : part) {
            marks << QStringLiteral("?");
            binds << n;
        }
        db::Cursor cur = c.db->query(QStringLiteral("SELECT SERINO FROM ogr.DIPLOMA1 WHERE SERINO IN (") + marks.join(u',')
                                         + QStringLiteral(") ORDER BY SERINO"),
                                     binds);
        db::Status st = cur.next();
        if (st.ok())
            *held = cur.value(0).toString().trimmed();
        else if (st.code != db::NoMoreRows)
            return st;
    }
    return db::Status::success();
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
    QList<Listed> graduates;
    if (st.ok())
        st = graduatesOf(c, s, true, &graduates);
    QStringList numbers;
    for (const Listed &g : graduates)
        if (!(s.MEZYIL > 0 && s.MEZAY != 0 && (!g.meztar.isValid() || g.meztar.month() != s.MEZAY)))
            numbers << g.ogrno;
    QHash<QString, int> records;
    if (st.ok())
        st = recordsOf(c, numbers, &records);
    QList<Listed> toNumber;
    QStringList serials;
    QString next = serial;
    for (const Listed &g : graduates)
        if (numbers.contains(g.ogrno) && !records.contains(g.ogrno)) {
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
    QString current = serial;
    for (const Listed &g : toNumber) {
        db::Record rec(c.db->table(QStringLiteral("ogr.DIPLOMA1")));
        rec.set(QStringLiteral("OGRNO"), g.ogrno).set(QStringLiteral("SERINO"), current).set(QStringLiteral("DFLAG"), 0)
            .set(QStringLiteral("MEZTAR"), g.meztar).set(QStringLiteral("LOG"), log);
        st = c.db->insert(rec);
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
    for (const QString &n : numbers) {
        if (!st.ok())
            break;
        st = c.db->execRepeated(QStringLiteral("UPDATE ogr.DIPLOMA1 SET DFLAG = 1, LOG = ? WHERE OGRNO = ?"), {log, n});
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
