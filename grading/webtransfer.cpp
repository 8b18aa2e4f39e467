#include "grading/webtransfer.h"

#include "daynumber.h"
#include "db/faults.h"
#include "db/text.h"
#include "db/values.h"
#include "intake.h"


namespace ogris::grading {

db::Record webCourseRow(Context &c, const WebChoice &w)
{
    db::Record r = blankRecord(*c.db, QStringLiteral("ogr.DERSALMA1"));
    GradeKey{w.ogr, w.AKTYIL, w.DONEM, w.ders}.setInto(r);
    const QDateTime now = c.clock.now();
    r.set(QStringLiteral("KAYITTAR"), now.date());
    r.set(QStringLiteral("ILKDUR"), fitColumn(r, QStringLiteral("ILKDUR"), rtrim(w.DURUM)));
    r.set(QStringLiteral("SUBE"), w.DNO != 0 ? QStringLiteral("%1").arg(w.DNO, 3, 10, QLatin1Char('0')) : QStringLiteral(""));
    r.set(QStringLiteral("SINIFKOD"), fitColumn(r, QStringLiteral("SINIFKOD"), trimBlanks(w.SICILNO)));
    r.set(QStringLiteral("USERNAME"), fitColumn(r, QStringLiteral("USERNAME"), rtrim(c.kul.USERNAME)));
    r.set(QStringLiteral("OTARIH"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    r.set(QStringLiteral("LOG"), rtrim(c.kul.USERNAME) + QStringLiteral("&BLROS&DERSAKT&") + QString::number(dayNumber(now.date())));
    return r;
}

namespace {

// The columns of a choice as the transfer reads them, after the student's number.
const QString choiceColumns = QStringLiteral("W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.DURUM, W.DNO, W.SICILNO");

// Why the choice whose columns (choiceColumns) stand in `v` cannot become a course row as it
// stands, named by the student and the course; empty when it can. A course part that is
// empty or no part of a course code, a section that is not a number of the course row's
// three digits, a text with a control character or longer than its column: nothing is
// cut, rounded or wrapped to fit.
QString choiceFault(const db::TableDef &course, const QVariant (&v)[10])
{
    const StudentNumber no{db::intOf(v[0]), db::intOf(v[1]), db::intOf(v[2]), db::intOf(v[3])};
    const QString where = QStringLiteral("%1 numaralı öğrencinin web ders seçimi (%2-%3-%4)")
                              .arg(no.text(), intake::shown(v[4]), intake::shown(v[5]), intake::shown(v[6]));
    const char *parts[] = {"DBIRKOD", "DBOLKOD", "DKOD"};
    const int most[] = {99, 99, 999};
    for (int i = 0; i < 3; ++i)
        if (const QString why = intake::wholeFault(v[4 + i], 0, most[i]); !why.isEmpty())
            return intake::refusal(where, QString::fromLatin1(parts[i]), v[4 + i], why);
    // The section is written with the course row's three digits, blank for none.
    int highest = 1;
    for (int i = 0; i < course.column(QStringLiteral("SUBE"))->textWidth(); ++i)
        highest *= 10;
    QString why = v[8].isNull() ? QString() : intake::wholeFault(v[8], 0, highest - 1);
    if (!why.isEmpty())
        return intake::refusal(where, QStringLiteral("DNO"), v[8], why);
    if (const QString durum = db::textOf(v[7]); !(why = intake::columnFault(course, QStringLiteral("ILKDUR"), durum)).isEmpty())
        return intake::refusal(where, QStringLiteral("DURUM"), v[7], why);
    // The staff number is taken without the blanks around it, and only those: a control
    // character at either end is refused like one inside.
    if (const QString sicil = db::textOf(v[9]);
        !(why = intake::textFault(sicil)).isEmpty() || !(why = intake::columnFault(course, QStringLiteral("SINIFKOD"), trimBlanks(sicil))).isEmpty())
        return intake::refusal(where, QStringLiteral("SICILNO"), v[9], why);
    return {};
}

// A first screen of the choices whose columns (choiceColumns) choiceFault must look at: a
// condition that holds for every choice it refuses (and for a few it takes, such as a text
// with a letter outside plain ASCII), so that the unit's other choices are checked in the
// statement and never read one by one.
QString choiceScreen(const db::Dialect &dialect, const db::TableDef &course)
{
    const auto whole = [](const char *column, int most) {
        return QStringLiteral("W.%1 IS NULL OR W.%1 NOT BETWEEN 0 AND %2 OR W.%1 <> CAST(W.%1 AS INTEGER)").arg(QLatin1String(column)).arg(most);
    };
    int highest = 1;
    for (int i = 0; i < course.column(QStringLiteral("SUBE"))->textWidth(); ++i)
        highest *= 10;
    QStringList any{whole("DBIRKOD", 99), whole("DBOLKOD", 99), whole("DKOD", 999),
                    QStringLiteral("W.DNO IS NOT NULL AND (W.DNO NOT BETWEEN 0 AND %1 OR W.DNO <> CAST(W.DNO AS INTEGER))").arg(highest - 1),
                    QStringLiteral("LENGTH(RTRIM(W.DURUM)) > %1").arg(course.column(QStringLiteral("ILKDUR"))->textWidth()),
                    QStringLiteral("LENGTH(TRIM(W.SICILNO)) > %1").arg(course.column(QStringLiteral("SINIFKOD"))->textWidth()),
                    dialect.outsidePrintableAscii(QStringLiteral("W.DURUM")), dialect.outsidePrintableAscii(QStringLiteral("W.SICILNO"))};
    return QLatin1Char('(') + any.join(QStringLiteral(") OR (")) + QLatin1Char(')');
}

// Adds the row in its own transaction; false when the add (or the commit) failed.
bool addAlone(db::Database &db, const db::Record &row)
{
    db::Transaction t(db);
    if (!t.begin().ok() || !db.insert(row).ok())
        return false;
    return t.commit().ok();
}

// The columns that come from the choice itself; every other column of the course row is
// bound from a row built by webCourseRow, so both ways build the same row.
// `grouped`: inside a GROUP BY on the key, so that a choice stored twice gives one row.
QString choiceExpression(const db::Column &col, bool grouped)
{
    static const QStringList key{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                 QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                 QStringLiteral("DONEM")};
    if (key.contains(col.name))
        return QStringLiteral("W.") + col.name;
    const QString width = QString::number(col.textWidth());
    const auto once = [grouped](const QString &e) { return grouped ? QStringLiteral("MIN(") + e + QLatin1Char(')') : e; };
    if (col.name == QLatin1String("ILKDUR"))
        return once(QStringLiteral("COALESCE(SUBSTR(RTRIM(W.DURUM), 1, %1), '')").arg(width));
    if (col.name == QLatin1String("SINIFKOD"))
        return once(QStringLiteral("COALESCE(SUBSTR(TRIM(W.SICILNO), 1, %1), '')").arg(width));
    if (col.name == QLatin1String("SUBE")) // three digits, blank for section 0
        return once(QStringLiteral("CASE WHEN W.DNO IS NULL OR W.DNO = 0 THEN ''"
                              " WHEN W.DNO BETWEEN 1 AND 9 THEN '00' || CAST(W.DNO AS VARCHAR(6))"
                              " WHEN W.DNO BETWEEN 10 AND 99 THEN '0' || CAST(W.DNO AS VARCHAR(6))"
                              " ELSE CAST(W.DNO AS VARCHAR(6)) END"));
    return {};
}

// The choices of the working term that have no course row yet, of students with an
// identity row (and a "K09" operation of the term on the second placement): one
// INSERT ... SELECT adds those of the unit, a choice stored twice once, with the stamp
// values bound. When that fails, one statement per department; a department that fails
// is read and added row by row.
class DepartmentAdd {
public:
    DepartmentAdd(Context &c, Placement kind) : m_c(c)
    {
        const db::TableDef *t = c.db->table(QStringLiteral("ogr.DERSALMA1"));
        const db::Record stamp = webCourseRow(c, WebChoice{{}, {}, c.scr.AKTYIL, c.scr.DONEM, {}, 0, {}});
        QStringList columns, values, grouped;
        for (int i = 0; i < t->columns.size(); ++i) {
            const db::Column &col = t->columns[i];
            columns << col.dbName;
            const QString e = choiceExpression(col, false);
            if (e.isEmpty()) {
                values << QStringLiteral("?");
                grouped << QStringLiteral("?");
                m_stamp << c.db->dialect().toDb(col, stamp.value(i));
            } else {
                values << e;
                grouped << choiceExpression(col, true);
            }
        }
        const QString rest = QStringLiteral(
            " JOIN ogr.KIMLIK1 K ON K.KAYYIL = W.KAYYIL AND K.BIRKOD = W.BIRKOD AND K.BOLKOD = W.BOLKOD AND K.SIRNUM = W.SIRNUM"
            " WHERE %1 AND W.AKTYIL = ? AND W.DONEM = ?");
        const QString newOnly = QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM ogr.DERSALMA1 D WHERE D.KAYYIL = W.KAYYIL AND D.BIRKOD = W.BIRKOD AND D.BOLKOD = W.BOLKOD"
            " AND D.SIRNUM = W.SIRNUM AND D.DBIRKOD = W.DBIRKOD AND D.DBOLKOD = W.DBOLKOD AND D.DKOD = W.DKOD"
            " AND D.AKTYIL = W.AKTYIL AND D.DONEM = W.DONEM)");
        m_tail = {c.scr.AKTYIL, c.scr.DONEM};
        QString k09;
        if (kind == Placement::Second) {
            k09 = QStringLiteral(" AND EXISTS (SELECT 1 FROM ogr.KAYITISLEM1 I WHERE I.KAYYIL = W.KAYYIL AND I.BIRKOD = W.BIRKOD"
                                 " AND I.BOLKOD = W.BOLKOD AND I.SIRNUM = W.SIRNUM AND I.AKTYIL = ? AND I.DONEM = ? AND I.ISLNED = ?)");
            m_tail << c.scr.AKTYIL << c.scr.DONEM << QStringLiteral("K09");
        }
        // The rows read one by one: those without a course row. The statements leave a
        // choice that has one to the course row's unique key (ON CONFLICT on its columns,
        // DO NOTHING) rather than to a NOT EXISTS beside the insert: on PostgreSQL such a
        // check may be planned as a scan of the term's course rows for every choice, and the
        // rows the statement adds itself make that scan ever longer. Only that key is named:
        // a conflict on anything else fails the statement instead of passing a choice over.
        const QString fromDepartment = QStringLiteral(" FROM ogr.WEBDERS W") + rest.arg(QStringLiteral("W.BIRKOD = ? AND W.BOLKOD = ?"));
        m_from = fromDepartment + newOnly + k09;
        const QString fromUnit = QStringLiteral(" FROM ogr.BOLUM1 B JOIN ogr.WEBDERS W ON W.BIRKOD = B.BIRKOD AND W.BOLKOD = B.BOLKOD")
                                 + rest.arg(QStringLiteral("SUBSTR(B.ESDBLKD, 1, 2) = ?")) + k09;
        const QString into = QStringLiteral("INSERT INTO ogr.DERSALMA1 (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ");
        const QString head = into + grouped.join(QStringLiteral(", "));
        const QString group = QStringLiteral(" GROUP BY W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.AKTYIL, W.DONEM");
        const QString skipHeld = QStringLiteral(" ON CONFLICT (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM) DO NOTHING");
        m_insert = head + fromDepartment + k09 + group + skipHeld;
        m_insertUnit = head + fromUnit + group + skipHeld;
        m_insertUnitOnce = into + values.join(QStringLiteral(", ")) + fromUnit + skipHeld;
    }

    // The whole unit by one statement (one scan of the choices); false when nothing of it
    // stays, and then the departments are added one by one.
    // `twice`: some choice is stored more than once (the statement that groups the choices,
    // a sort of them all, only then).
    bool addUnit(const QString &unit, bool twice, WebTransferResult &out)
    {
        QVariantList binds{unit};
        binds += m_tail;
        int added = 0;
        if (!addTogether(twice ? m_insertUnit : m_insertUnitOnce, m_stamp + binds, &added))
            return false;
        out.added += added;
        return true;
    }

    // The department's choices by one statement; when that fails, or `rowByRow` (some
    // choice of the unit was refused), row by row, the refused choices left out.
    void add(int birkod, int bolkod, bool rowByRow, WebTransferResult &out)
    {
        QVariantList binds{birkod, bolkod};
        binds += m_tail;
        int added = 0;
        if (!rowByRow && addTogether(m_insert, m_stamp + binds, &added)) {
            out.added += added;
            return;
        }
        // Row by row, so that one bad row keeps none of the others out; the choices' values
        // as stored, each checked and a refused one left out.
        db::ValuesAsStored asStored;
        db::Cursor cur = m_c.db->query(QStringLiteral("SELECT ") + choiceColumns + m_from
                                           + QStringLiteral(" ORDER BY W.KAYYIL, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD"),
                                       binds);
        const db::TableDef *course = m_c.db->table(QStringLiteral("ogr.DERSALMA1"));
        QList<WebChoice> rows;
        while ((out.status = cur.next()).ok()) {
            QVariant v[10];
            for (int i = 0; i < 10; ++i)
                v[i] = cur.value(i);
            if (!choiceFault(*course, v).isEmpty())
                continue; // refused when the choices were read
            WebChoice w{{db::intOf(v[0]), db::intOf(v[1]), db::intOf(v[2]), db::intOf(v[3])},
                        {db::intOf(v[4]), db::intOf(v[5]), db::intOf(v[6])},
                        m_c.scr.AKTYIL,
                        m_c.scr.DONEM,
                        v[7].toString(),
                        db::intOf(v[8]),
                        v[9].toString()};
            if (rows.isEmpty() || !(rows.last().ogr == w.ogr && rows.last().ders == w.ders))
                rows << w;
        }
        if (out.status.code != db::NoMoreRows)
            return;
        out.status = db::Status();
        for (const WebChoice &w : rows) {
            if (addAlone(*m_c.db, webCourseRow(m_c, w)))
                ++out.added;
            else
                out.failed << w.ogr.text() + QLatin1Char(' ') + w.ders.text();
        }
    }

private:
    // The department's rows in one transaction; false when nothing of them stays.
    bool addTogether(const QString &sql, const QVariantList &binds, int *added)
    {
        db::Transaction t(*m_c.db);
        if (!t.begin().ok() || !m_c.db->execRepeated(sql, binds, added).ok())
            return false;
        return t.commit().ok();
    }

    Context &m_c;
    QString m_insert, m_insertUnit, m_insertUnitOnce, m_from;
    QVariantList m_stamp, m_tail;
};

} // namespace

WebTransferResult transferWebChoices(Context &c, int unit, Placement kind, const std::function<void(const WebTransferStep &)> &step)
{
    WebTransferResult out;
    const int year = c.scr.AKTYIL, term = c.scr.DONEM;
    // The unit's choices of the term of students with an identity row (and a "K09"
    // operation of the term on the second placement).
    QString from = QStringLiteral(
        " FROM ogr.BOLUM1 B"
        " JOIN ogr.WEBDERS W ON W.BIRKOD = B.BIRKOD AND W.BOLKOD = B.BOLKOD"
        " JOIN ogr.KIMLIK1 K ON K.KAYYIL = W.KAYYIL AND K.BIRKOD = W.BIRKOD AND K.BOLKOD = W.BOLKOD AND K.SIRNUM = W.SIRNUM"
        " WHERE SUBSTR(B.ESDBLKD, 1, 2) = ? AND W.AKTYIL = ? AND W.DONEM = ?");
    QVariantList binds{QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')), year, term};
    if (kind == Placement::Second) {
        from += QStringLiteral(" AND EXISTS (SELECT 1 FROM ogr.KAYITISLEM1 I WHERE I.KAYYIL = W.KAYYIL AND I.BIRKOD = W.BIRKOD"
                               " AND I.BOLKOD = W.BOLKOD AND I.SIRNUM = W.SIRNUM AND I.AKTYIL = ? AND I.DONEM = ? AND I.ISLNED = ?)");
        binds << year << term << QStringLiteral("K09");
    }

    // Every choice checked before the first write (a refused one is named and left out),
    // the counter, and whether a choice is stored twice. The checks run in the statement:
    // only the choices its screen lets through are read and looked at one by one, unless a
    // window shows every row in hand. Nothing else is sent on the connection until the last
    // row has come, so the rows stream in instead of being held whole.
    const db::TableDef *course = c.db->table(QStringLiteral("ogr.DERSALMA1"));
    const QString screen = choiceScreen(c.db->dialect(), *course);
    bool twice = false, screened = false;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT COALESCE(SUM(G.N), 0), COALESCE(SUM(G.S), 0), COALESCE(MAX(G.N), 0) FROM"
                                                    " (SELECT COUNT(*) AS N, MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS S")
                                             .arg(screen)
                                         + from
                                         + QStringLiteral(" GROUP BY W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD) G"),
                                     binds);
        if (!(out.status = cur.next()).ok())
            return out;
        out.counter = db::intOf(cur.value(0));
        screened = db::intOf(cur.value(1)) > 0;
        twice = db::intOf(cur.value(2)) > 1;
    }
    if (screened || (step && out.counter > 0)) {
        // The choices' values as stored: each is checked here and refused by its row.
        db::ValuesAsStored asStored;
        db::Cursor cur = c.db->query(QStringLiteral("SELECT ") + choiceColumns + QStringLiteral(", K.OGRADI, K.OGRSOY, CASE WHEN %1 THEN 1 ELSE 0 END").arg(screen)
                                         + from + (step ? QString() : QStringLiteral(" AND (%1)").arg(screen))
                                         + QStringLiteral(" ORDER BY B.BIRKOD, B.BOLKOD, W.KAYYIL, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD"),
                                     binds, db::Database::Read::Streamed);
        while ((out.status = cur.next()).ok()) {
            QVariant v[10];
            for (int i = 0; i < 10; ++i)
                v[i] = cur.value(i);
            if (db::intOf(cur.value(12)) != 0)
                if (const QString fault = choiceFault(*course, v); !fault.isEmpty()) {
                    out.refused << fault;
                    continue;
                }
            if (step)
                step({StudentNumber{db::intOf(v[0]), db::intOf(v[1]), db::intOf(v[2]), db::intOf(v[3])}.text(),
                      CourseCode{db::intOf(v[4]), db::intOf(v[5]), db::intOf(v[6])}.text(), rtrim(cur.value(10).toString()).left(14),
                      rtrim(cur.value(11).toString()).left(16)});
        }
        if (out.status.code != db::NoMoreRows)
            return out;
        out.status = db::Status();
    }
    if (out.counter == 0)
        return out;
    DepartmentAdd add(c, kind);
    const bool refused = !out.refused.isEmpty();
    if (!refused && add.addUnit(binds.value(0).toString(), twice, out))
        return out;
    // The unit's statement failed: its departments one by one.
    QList<std::pair<int, int>> departments;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT DISTINCT W.BIRKOD, W.BOLKOD") + from + QStringLiteral(" ORDER BY W.BIRKOD, W.BOLKOD"),
                                     binds);
        while ((out.status = cur.next()).ok())
            departments.append({cur.value(0).toInt(), cur.value(1).toInt()});
        if (out.status.code != db::NoMoreRows)
            return out;
        out.status = db::Status();
    }
    for (const auto &[birkod, bolkod] : departments) {
        add.add(birkod, bolkod, refused, out);
        if (!out.status.ok())
            return out;
    }
    return out;
}

intake::Account WebTransferResult::account() const
{
    intake::Account a;
    a.read(counter);
    a.written(added);
    for (const QString &line : refused)
        a.refuse(line);
    for (const QString &choice : failed)
        a.refuse(choice + QStringLiteral(": eklenemedi"));
    for (int i = added + int(refused.size() + failed.size()); i < counter; ++i)
        a.passOver(); // a course row held already, or a choice stored twice
    return a;
}

QString webTransferDoneText(int counter) { return QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI:") + QString::number(counter); }

QString webTransferFailedText(const QStringList &failed)
{
    return QStringLiteral("Şu ders kayıtları eklenemedi (Öğrenci No, Ders Kodu):|") + failed.join(QLatin1Char('|'));
}

} // namespace ogris::grading
