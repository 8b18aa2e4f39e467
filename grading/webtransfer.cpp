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

// The columns that come from the choice itself; every other column of the course row is
// bound from a row built by webCourseRow, so both ways build the same row.
QString choiceExpression(const db::Column &col)
{
    static const QStringList key{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                 QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                 QStringLiteral("DONEM")};
    if (key.contains(col.name))
        return QStringLiteral("W.") + col.name;
    const QString width = QString::number(col.textWidth());
    if (col.name == QLatin1String("ILKDUR"))
        return QStringLiteral("MIN(COALESCE(SUBSTR(RTRIM(W.DURUM), 1, %1), ''))").arg(width);
    if (col.name == QLatin1String("SINIFKOD"))
        return QStringLiteral("MIN(COALESCE(SUBSTR(TRIM(W.SICILNO), 1, %1), ''))").arg(width);
    if (col.name == QLatin1String("SUBE")) // three digits, blank for section 0
        return QStringLiteral("MIN(CASE WHEN W.DNO IS NULL OR W.DNO = 0 THEN ''"
                              " WHEN W.DNO BETWEEN 1 AND 9 THEN '00' || CAST(W.DNO AS VARCHAR(6))"
                              " WHEN W.DNO BETWEEN 10 AND 99 THEN '0' || CAST(W.DNO AS VARCHAR(6))"
                              " WHEN W.DNO BETWEEN -9 AND -1 THEN '-0' || CAST(-W.DNO AS VARCHAR(6))"
                              " ELSE SUBSTR(CAST(W.DNO AS VARCHAR(6)), 1, 3) END)");
    return {};
}

// One INSERT ... SELECT per department: the department's choices of the term that have no
// course row yet, a choice stored twice added once. The stamp values are bound.
class SetWiseAdd {
public:
    SetWiseAdd(Context &c, Placement kind) : m_db(*c.db)
    {
        const db::TableDef *t = m_db.table(QStringLiteral("ogr.DERSALMA1"));
        const db::Record stamp = webCourseRow(c, WebChoice{{}, {}, c.scr.AKTYIL, c.scr.DONEM, {}, 0, {}});
        QStringList columns, values;
        for (int i = 0; i < t->columns.size(); ++i) {
            const db::Column &col = t->columns[i];
            columns << col.dbName;
            const QString e = choiceExpression(col);
            if (e.isEmpty()) {
                values << QStringLiteral("?");
                m_binds << m_db.dialect().toDb(col, stamp.value(i));
            } else {
                values << e;
            }
        }
        m_sql = QStringLiteral("INSERT INTO ogr.DERSALMA1 (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                + values.join(QStringLiteral(", "))
                + QStringLiteral(
                    " FROM ogr.WEBDERS W"
                    " JOIN ogr.KIMLIK1 K ON K.KAYYIL = W.KAYYIL AND K.BIRKOD = W.BIRKOD AND K.BOLKOD = W.BOLKOD AND K.SIRNUM = W.SIRNUM"
                    " WHERE W.BIRKOD = ? AND W.BOLKOD = ? AND W.AKTYIL = ? AND W.DONEM = ?"
                    " AND NOT EXISTS (SELECT 1 FROM ogr.DERSALMA1 D WHERE D.KAYYIL = W.KAYYIL AND D.BIRKOD = W.BIRKOD AND D.BOLKOD = W.BOLKOD"
                    " AND D.SIRNUM = W.SIRNUM AND D.DBIRKOD = W.DBIRKOD AND D.DBOLKOD = W.DBOLKOD AND D.DKOD = W.DKOD"
                    " AND D.AKTYIL = W.AKTYIL AND D.DONEM = W.DONEM)");
        m_tail = {c.scr.AKTYIL, c.scr.DONEM};
        if (kind == Placement::Second) {
            m_sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ogr.KAYITISLEM1 I WHERE I.KAYYIL = W.KAYYIL AND I.BIRKOD = W.BIRKOD"
                                    " AND I.BOLKOD = W.BOLKOD AND I.SIRNUM = W.SIRNUM AND I.AKTYIL = ? AND I.DONEM = ? AND I.ISLNED = ?)");
            m_tail << c.scr.AKTYIL << c.scr.DONEM << QStringLiteral("K09");
        }
        m_sql += QStringLiteral(" GROUP BY W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.AKTYIL, W.DONEM");
    }

    // Adds the department's rows in one transaction; false when nothing was added.
    bool add(int birkod, int bolkod, int *added)
    {
        QVariantList binds = m_binds;
        binds << birkod << bolkod << m_tail.value(0) << m_tail.value(1);
        binds += m_tail.mid(2);
        db::Transaction t(m_db);
        if (!t.begin().ok() || !m_db.execRepeated(m_sql, binds, added).ok())
            return false;
        return t.commit().ok();
    }

private:
    db::Database &m_db;
    QString m_sql;
    QVariantList m_binds, m_tail;
};

// The pending rows of one department: set-wise, and when that fails row by row, so that
// one bad row keeps none of the others out.
void addBatch(SetWiseAdd &setWise, db::Database &db, const QList<Pending> &rows, WebTransferResult &out)
{
    if (rows.isEmpty())
        return;
    const StudentNo first = StudentNo::fromRecord(rows.first().row);
    int added = 0;
    if (setWise.add(first.BIRKOD, first.BOLKOD, &added)) {
        out.added += added;
        return;
    }
    for (const Pending &p : rows) {
        if (addTogether(db, {p}))
            ++out.added;
        else
            out.failed << p.label;
    }
}

} // namespace

WebTransferResult transferWebChoices(Context &c, int unit, Placement kind, const std::function<void(const WebTransferStep &)> &step)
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
    QList<Pending> pending; // of one department: the rows come in department order
    SetWiseAdd setWise(c, kind);
    for (const Read &r : rows) {
        ++out.counter;
        const QString ogrno = r.w.ogr.text(), derskod = r.w.ders.text();
        if (step)
            step({ogrno, derskod, r.ad.left(14), r.soyad.left(16)});
        if (r.exists || seen.contains(ogrno + derskod))
            continue;
        seen.insert(ogrno + derskod);
        if (!pending.isEmpty()) {
            const StudentNo last = StudentNo::fromRecord(pending.last().row);
            if (last.BIRKOD != r.w.ogr.BIRKOD || last.BOLKOD != r.w.ogr.BOLKOD) {
                addBatch(setWise, *c.db, pending, out);
                pending.clear();
            }
        }
        pending << Pending{webCourseRow(c, r.w), ogrno + QLatin1Char(' ') + derskod};
    }
    addBatch(setWise, *c.db, pending, out);
    return out;
}

QString webTransferDoneText(int counter) { return QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI:") + QString::number(counter); }

QString webTransferFailedText(const QStringList &failed)
{
    return QStringLiteral("Şu ders kayıtları eklenemedi (Öğrenci No, Ders Kodu):|") + failed.join(QLatin1Char('|'));
}

} // namespace ogris::grading
