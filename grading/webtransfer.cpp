#include "grading/webtransfer.h"

#include "daynumber.h"
#include "db/text.h"

#include <QSet>

namespace ogris::grading {

db::Record webCourseRow(Context &c, const WebChoice &w)
{
    db::Record r = blankRecord(*c.db, QStringLiteral("ogr.DERSALMA1"));
    GradeKey{w.ogr, w.AKTYIL, w.DONEM, w.ders}.setInto(r);
    const QDateTime now = c.clock.now();
    r.set(QStringLiteral("KAYITTAR"), now.date());
    r.set(QStringLiteral("ILKDUR"), fitColumn(r, QStringLiteral("ILKDUR"), rtrim(w.DURUM)));
    r.set(QStringLiteral("SUBE"), w.DNO != 0 ? QStringLiteral("%1").arg(w.DNO, 3, 10, QLatin1Char('0')).left(3) : QStringLiteral(""));
    r.set(QStringLiteral("SINIFKOD"), fitColumn(r, QStringLiteral("SINIFKOD"), w.SICILNO.trimmed()));
    r.set(QStringLiteral("USERNAME"), fitColumn(r, QStringLiteral("USERNAME"), rtrim(c.kul.USERNAME)));
    r.set(QStringLiteral("OTARIH"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    r.set(QStringLiteral("LOG"), rtrim(c.kul.USERNAME) + QStringLiteral("&BLROS&DERSAKT&") + QString::number(dayNumber(now.date())));
    return r;
}

namespace {

struct Pending {
    db::Record row;
    QString label;
};

// Adds the rows in one transaction; false when any add (or the commit) failed, and then
// nothing of them stays.
bool addTogether(db::Database &db, const QList<Pending> &rows)
{
    db::Transaction t(db);
    if (!t.begin().ok())
        return false;
    for (const Pending &p : rows)
        if (!db.insert(p.row).ok())
            return false;
    return t.commit().ok();
}

void addBatch(db::Database &db, const QList<Pending> &rows, WebTransferResult &out)
{
    if (rows.isEmpty())
        return;
    if (addTogether(db, rows)) {
        out.added += int(rows.size());
        return;
    }
    // Row by row, so that one bad row keeps none of the others out.
    for (const Pending &p : rows) {
        if (addTogether(db, {p}))
            ++out.added;
        else
            out.failed << p.label;
    }
}

} // namespace

WebTransferResult transferWebChoices(Context &c, int unit, Placement kind, const std::function<void(const WebTransferStep &)> &step,
                                     int batch)
{
    WebTransferResult out;
    const int year = c.scr.AKTYIL, term = c.scr.DONEM;
    QString sql = QStringLiteral(
        "SELECT W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.DURUM, W.DNO, W.SICILNO,"
        " K.OGRADI, K.OGRSOY, CASE WHEN D.KAYYIL IS NULL THEN 0 ELSE 1 END"
        " FROM ogr.BOLUM1 B"
        " JOIN ogr.WEBDERS W ON W.BIRKOD = B.BIRKOD AND W.BOLKOD = B.BOLKOD"
        " JOIN ogr.KIMLIK1 K ON K.KAYYIL = W.KAYYIL AND K.BIRKOD = W.BIRKOD AND K.BOLKOD = W.BOLKOD AND K.SIRNUM = W.SIRNUM"
        " LEFT JOIN ogr.DERSALMA1 D ON D.KAYYIL = W.KAYYIL AND D.BIRKOD = W.BIRKOD AND D.BOLKOD = W.BOLKOD AND D.SIRNUM = W.SIRNUM"
        " AND D.DBIRKOD = W.DBIRKOD AND D.DBOLKOD = W.DBOLKOD AND D.DKOD = W.DKOD AND D.AKTYIL = W.AKTYIL AND D.DONEM = W.DONEM"
        " WHERE SUBSTR(B.ESDBLKD, 1, 2) = ? AND W.AKTYIL = ? AND W.DONEM = ?");
    QVariantList binds{QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')), year, term};
    if (kind == Placement::Second) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ogr.KAYITISLEM1 I WHERE I.KAYYIL = W.KAYYIL AND I.BIRKOD = W.BIRKOD"
                              " AND I.BOLKOD = W.BOLKOD AND I.SIRNUM = W.SIRNUM AND I.AKTYIL = ? AND I.DONEM = ? AND I.ISLNED = ?)");
        binds << year << term << QStringLiteral("K09");
    }
    sql += QStringLiteral(" ORDER BY B.BIRKOD, B.BOLKOD, W.KAYYIL, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD");

    // Every choice is read before the first write.
    struct Read {
        WebChoice w;
        QString ad, soyad;
        bool exists;
    };
    QList<Read> rows;
    {
        db::Cursor cur = c.db->query(sql, binds);
        while ((out.status = cur.next()).ok()) {
            Read r;
            r.w.ogr = {cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            r.w.ders = {cur.value(4).toInt(), cur.value(5).toInt(), cur.value(6).toInt()};
            r.w.AKTYIL = year;
            r.w.DONEM = term;
            r.w.DURUM = cur.value(7).toString();
            r.w.DNO = cur.value(8).toInt();
            r.w.SICILNO = cur.value(9).toString();
            r.ad = rtrim(cur.value(10).toString());
            r.soyad = rtrim(cur.value(11).toString());
            r.exists = cur.value(12).toInt() != 0;
            rows << r;
        }
        if (out.status.code != db::NoMoreRows)
            return out;
        out.status = db::Status();
    }

    QSet<QString> seen; // a choice stored twice is added once
    QList<Pending> pending;
    for (const Read &r : rows) {
        ++out.counter;
        const QString ogrno = r.w.ogr.text(), derskod = r.w.ders.text();
        if (step)
            step({ogrno, derskod, r.ad.left(14), r.soyad.left(16)});
        if (r.exists || seen.contains(ogrno + derskod))
            continue;
        seen.insert(ogrno + derskod);
        pending << Pending{webCourseRow(c, r.w), ogrno + QLatin1Char(' ') + derskod};
        if (pending.size() >= batch) {
            addBatch(*c.db, pending, out);
            pending.clear();
        }
    }
    addBatch(*c.db, pending, out);
    return out;
}

QString webTransferDoneText(int counter) { return QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI:") + QString::number(counter); }

QString webTransferFailedText(const QStringList &failed)
{
    return QStringLiteral("Şu ders kayıtları eklenemedi (Öğrenci No, Ders Kodu):|") + failed.join(QLatin1Char('|'));
}

} // namespace ogris::grading
