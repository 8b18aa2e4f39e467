/*
 * Reads web course choices from ogr.WEBDERS and turns them into list lines, by student or by
 * course. Both listings check the typed text first, then the department, and only then query.
 * Their queries start with the same nine columns, so one converter reads them by position, and the
 * columns after these supply the name. Refused input gives no lines and a default status, while a
 * database failure is handed back in the status beside the lines read so far. The name lookups
 * answer nothing in either case.
 */
#include "enrolment/webders.h"

#include "db/faults.h"
#include "db/text.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"

namespace ogris::enrolment {

namespace {

// True for an empty text, so callers test the length first. Only ASCII 0 to 9 pass, not the digits
// of other scripts.
bool allDigits(const QString &s)
{
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Trailing blanks go from each part before joining, and the cut to 40 characters counts the space
// between them.
QString fullName(const QString &ad, const QString &soyad) { return (rtrim(ad) + QLatin1Char(' ') + rtrim(soyad)).left(40); }

// The columns every listing reads, aliased W.
const QString listed = QStringLiteral("W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.DURUM, W.OGRONAY");

// One part of a code as the list shows it: the stored number with leading zeros. The web
// side writes the table, and an engine that keeps a text in a number column hands that
// text back; it is shown as stored, never as zeros.
QString codePart(const QVariant &v, int width)
{
    const QString stored = v.isNull() ? QString() : v.toString().trimmed();
    bool ok = false;
    // With width 3 a stored 7 shows as "007", while "A7" stays "A7". NULL has become an empty
    // text, which fails the conversion and stays empty.
    const qlonglong n = stored.toLongLong(&ok);
    if (ok)
        return report::zeroPadded(n, width);
    return stored;
}

WebChoiceLine lineOf(const db::Cursor &cur)
{
    WebChoiceLine l;
    // Positions follow the order of listed. KAYYIL 2015, BIRKOD 3, BOLKOD 1 and SIRNUM 42 give
    // "20150301042".
    l.ogrno = codePart(cur.value(0), 4) + codePart(cur.value(1), 2) + codePart(cur.value(2), 2) + codePart(cur.value(3), 3);
    l.derskod = codePart(cur.value(4), 2) + codePart(cur.value(5), 2) + codePart(cur.value(6), 3);
    l.durum = rtrim(cur.value(7).toString());
    // NULL and blank also end up as "EVET", since only "1" is compared.
    l.ogronay = rtrim(cur.value(8).toString()) == u"1" ? QStringLiteral("HAYIR") : QStringLiteral("EVET");
    return l;
}

} // namespace

QString webNumberMessage(const QString &ogrno)
{
    const QString t = ogrno.trimmed();
    if (t.isEmpty() || studentNumberFault(t) == StudentNumberFault::None)
        return {};
    return studentNumberMessage();
}

QString webCourseMessage(const QString &derskod)
{
    const QString t = derskod.trimmed();
    if (t.isEmpty())
        return {};
    // Length comes before content: "12AB" gets the length message, "12AB345" the digits message.
    if (t.size() != 7)
        return courseCodeLengthText();
    if (!allDigits(t))
        return QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...");
    return {};
}

bool mayViewDepartment(Context &c, int birkod, int bolkod)
{
    if (c.kul.BIRKODU == 0)
        return true;
    bool ok = false;
    // An equivalence code starting with "03" gives 3 and fits a user of unit 3. A code whose start
    // is not a number is refused.
    const int unit = esdblkdbul(c, birkod, bolkod).left(2).toInt(&ok);
    return ok && unit == c.kul.BIRKODU;
}

WebChoiceListing webChoicesOfStudent(Context &c, const QString &ogrno)
{
    WebChoiceListing out;
    const auto n = StudentNumber::parse(ogrno.trimmed());
    if (!n || !mayViewDepartment(c, n->BIRKOD, n->BOLKOD))
        return out;
    // The web side writes these rows: their codes are shown as stored (codePart).
    db::ValuesAsStored asStored;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT ") + listed + QStringLiteral(", W.DERSAD FROM ogr.WEBDERS W WHERE ")
                                     + StudentNumber::condition(u"W") + QStringLiteral(" ORDER BY W.AKTYIL, W.DONEM, W.DBIRKOD, W.DBOLKOD, W.DKOD"),
                                 n->binds());
    while ((out.status = cur.next()).ok()) {
        WebChoiceLine l = lineOf(cur);
        l.ad = rtrim(cur.value(9).toString()).left(40);
        out.lines << l;
    }
    // The loop stops on the first status that is not ok, and the normal end of the rows is one. It
    // is reset here, as otherwise each complete listing would be shown as a failure.
    if (out.status.code == db::NoMoreRows)
        out.status = db::Status();
    return out;
}

WebChoiceListing webChoicesOfCourse(Context &c, const QString &derskod, int aktyil, int donem)
{
    WebChoiceListing out;
    const QString code = derskod.trimmed();
    if (code.size() != 7 || !allDigits(code))
        return out;
    // "0301105" splits into unit 3, department 1 and course 105.
    const int unit = code.left(2).toInt(), dept = code.mid(2, 2).toInt(), no = code.mid(4, 3).toInt();
    // The check is on the course's department, so the lines may include students of other
    // departments.
    if (!mayViewDepartment(c, unit, dept))
        return out;
    db::ValuesAsStored asStored;
    db::Cursor cur = c.db->query(
        QStringLiteral("SELECT ") + listed
            + QStringLiteral(", K.OGRADI, K.OGRSOY FROM ogr.WEBDERS W"
                             " JOIN ogr.KIMLIK1 K ON K.KAYYIL = W.KAYYIL AND K.BIRKOD = W.BIRKOD AND K.BOLKOD = W.BOLKOD AND K.SIRNUM = W.SIRNUM"
                             " WHERE W.DBIRKOD = ? AND W.DBOLKOD = ? AND W.DKOD = ? AND W.AKTYIL = ? AND W.DONEM = ?"
                             " ORDER BY W.BIRKOD, W.BOLKOD, W.KAYYIL, W.SIRNUM"),
        {unit, dept, no, aktyil, donem});
    while ((out.status = cur.next()).ok()) {
        WebChoiceLine l = lineOf(cur);
        l.ad = fullName(cur.value(9).toString(), cur.value(10).toString());
        out.lines << l;
    }
    if (out.status.code == db::NoMoreRows)
        out.status = db::Status();
    return out;
}

std::optional<QString> offeredCourseName(Context &c, const QString &derskod, int aktyil, int donem)
{
    const QString code = derskod.trimmed();
    if (code.size() != 7 || !allDigits(code))
        return std::nullopt;
    db::Record r(c.db->table(QStringLiteral("ogr.DONDERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), code.left(2).toInt()).set(QStringLiteral("DBOLKOD"), code.mid(2, 2).toInt())
        .set(QStringLiteral("DKOD"), code.mid(4, 3).toInt()).set(QStringLiteral("AKTYIL"), aktyil).set(QStringLiteral("DONEM"), donem);
    // A missing offer and a failed read both give no name.
    if (!c.db->get(r).ok())
        return std::nullopt;
    return r.text(QStringLiteral("DERSAD")).left(40);
}

std::optional<QString> studentFullName(Context &c, const QString &ogrno)
{
    const auto n = StudentNumber::parse(ogrno.trimmed());
    if (!n)
        return std::nullopt;
    db::Record r;
    if (!students::readStudent(c, *n, &r).ok())
        return std::nullopt;
    return rtrim(r.text(QStringLiteral("OGRADI"))) + QLatin1Char(' ') + r.text(QStringLiteral("OGRSOY"));
}

bool mayTransferWebChoices(const Context &c) { return c.kul.STATU == u"01"; }

} // namespace ogris::enrolment
