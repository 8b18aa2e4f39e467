/*
 * Reads the unit, department and province rows that printed documents need, and turns codes and
 * typed values into the words or messages shown. The single-row readers count a missing row as
 * success with placeholder names, while the readers of many rows walk one cursor and turn its
 * normal end into success. Unit and department rows pass through one converter each, so a row
 * looks the same however it was fetched. issuerBlock does no reading of its own: its caller must
 * have read the unit and office rows first.
 */
#include "report/documents.h"

#include "keys/unitwall.h"
#include "lookups.h"

namespace ogris::report {

namespace {

// Stands in both name fields of a row that was not found. The row's `found` flag stays false as
// well, and that flag is the way to test for a missing row.
const QString missing = QStringLiteral("????");

bool allDigits(const QString &s)
{
    // Without this test the loop would run zero times and an empty text would count as digits.
    if (s.isEmpty())
        return false;
    // Compares with '0' to '9' directly because QChar::isDigit also accepts the digits of other
    // scripts.
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}


} // namespace

// ---------------------------------------------------------------- typed values

QString departmentCodeMessage(const QString &typed)
{
    const QString t = typed.trimmed();
    // The length is taken after trimming: " 0512 " passes, while "512" and "05A2" get the message.
    return t.size() == 4 && allDigits(t) ? QString() : QStringLiteral("Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...");
}

QString yearMessage(const QString &typed, bool zeroMeansEvery)
{
    const QString t = typed.trimmed();
    // " 0 " passes here once trimmed, but "00" falls through to the four-digit test and fails.
    if (zeroMeansEvery && (t.isEmpty() || t == u"0"))
        return {};
    return t.size() == 4 && allDigits(t) ? QString() : QStringLiteral("Lütfen Yılı 4 Hane Olacak Şekilde Girin...");
}

QString classMessage(const QString &typed)
{
    const QString t = typed.trimmed();
    // The letter must be a capital: "h" gets the message, and so does "12" because of its length.
    return (t.size() == 1 && (allDigits(t) || t == u"H")) ? QString()
                                                          : QStringLiteral("Sınıf bir rakam ya da \"H\" olmalıdır...");
}

QString emptyFieldsMessage() { return QStringLiteral("Alanları boş geçmeyiniz..."); }

// ---------------------------------------------------------------- units and departments

namespace {
// Text columns are taken as read, without trimming. Setting `found` here means that only a row
// that was really read carries it.
UnitRow unitOf(const db::Record &r)
{
    UnitRow u;
    u.code = int(r.integer(QStringLiteral("BIRKODU")));
    u.found = true;
    u.name = r.text(QStringLiteral("BIRADI"));
    u.english = r.text(QStringLiteral("INGDERSAD"));
    u.type = r.text(QStringLiteral("OTIP"));
    u.secretary = r.text(QStringLiteral("SEKRETER"));
    u.number = r.text(QStringLiteral("SAYI"));
    u.head = r.text(QStringLiteral("DEKMUD"));
    u.length = int(r.integer(QStringLiteral("SURE")));
    u.maxLength = int(r.integer(QStringLiteral("ASURE")));
    u.attendance = int(r.integer(QStringLiteral("DEVAM")));
    u.passing = int(r.integer(QStringLiteral("GECME")));
    u.address = r.text(QStringLiteral("ADRES"));
    return u;
}
} // namespace

db::Status readUnit(Context &c, int code, UnitRow *out)
{
    *out = UnitRow{};
    // Set before the lookup, so that a missing row still tells which code was asked for.
    out->code = code;
    db::Record r(c.db->table(QStringLiteral("ogr.FAKULTE1")));
    r.set(QStringLiteral("BIRKODU"), code);
    const db::Status st = c.db->get(r);
    // A missing row must not stop a printout, so it answers success with placeholder names. Other
    // failures are passed on, with nothing but the code filled in.
    if (st.code == db::RecordNotFound) {
        out->name = out->english = missing;
        return db::Status::success();
    }
    if (!st.ok())
        return st;
    *out = unitOf(r);
    return st;
}

// After a failure the hash may hold the rows read before it, so use it only when the status is ok.
db::Status allUnits(Context &c, QHash<int, UnitRow> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.FAKULTE1"));
    db::Record r(c.db->table(QStringLiteral("ogr.FAKULTE1")));
    db::Status st;
    // The loop stops at the first status that is not ok. The end of the rows is such a status too,
    // which is why the return tells it apart from a real error.
    while ((st = cur.next(r)).ok()) {
        const UnitRow u = unitOf(r);
        out->insert(u.code, u);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The code is trimmed before it becomes the key, so look up with a code free of blanks. The name
// is stored as read.
db::Status allProvinces(Context &c, QHash<QString, QString> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.ILLER1"));
    db::Record r(c.db->table(QStringLiteral("ogr.ILLER1")));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out->insert(r.text(QStringLiteral("ILKODU")).trimmed(), r.text(QStringLiteral("ILADI")));
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

namespace {

DepartmentRow departmentOf(const db::Record &r)
{
    DepartmentRow d;
    d.unit = int(r.integer(QStringLiteral("BIRKOD")));
    d.dept = int(r.integer(QStringLiteral("BOLKOD")));
    d.found = true;
    d.name = r.text(QStringLiteral("BOLADI"));
    d.english = r.text(QStringLiteral("INGDERSAD"));
    d.equivalence = r.text(QStringLiteral("ESDBLKD"));
    d.head = r.text(QStringLiteral("BOLBSK"));
    return d;
}

} // namespace

db::Status allDepartments(Context &c, QHash<QPair<int, int>, DepartmentRow> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.BOLUM1"));
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    db::Status st;
    while ((st = cur.next(r)).ok()) {
        const DepartmentRow d = departmentOf(r);
        // The order in the key matters: {5, 12} is department 12 of unit 5, not the reverse.
        out->insert({d.unit, d.dept}, d);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

db::Status readDepartment(Context &c, int unit, int dept, DepartmentRow *out)
{
    *out = DepartmentRow{};
    out->unit = unit;
    out->dept = dept;
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    // A department code is looked up together with its unit; both key columns are set before the
    // row is fetched.
    r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept);
    const db::Status st = c.db->get(r);
    if (st.code == db::RecordNotFound) {
        out->name = out->english = missing;
        return db::Status::success();
    }
    if (!st.ok())
        return st;
    *out = departmentOf(r);
    return st;
}

// With alias "b" both halves read SUBSTR(b.ESDBLKD, ...), since arg() replaces each %1 with the
// same prefix. An empty alias leaves the bare column name. The two question marks take the values
// of equivalenceBinds in that order.
QString equivalenceCondition(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("SUBSTR(%1ESDBLKD, 1, 2) = ? AND SUBSTR(%1ESDBLKD, 3, 2) = ?").arg(p);
}

QVariantList equivalenceBinds(const QString &code)
{
    const QString t = code.trimmed();
    // "0512" gives "05" and "12". A code of two characters or fewer gives an empty second value,
    // and characters after the fourth are ignored.
    return {t.left(2), t.mid(2, 2)};
}

db::Status equivalenceDepartments(Context &c, const QString &code, QList<DepartmentRow> *out)
{
    out->clear();
    // The rows go into a list, so the order has to come from the query.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.BOLUM1 WHERE ") + equivalenceCondition({}) +
                                     QStringLiteral(" ORDER BY BIRKOD, BOLKOD"),
                                 equivalenceBinds(code));
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out->append(departmentOf(r));
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// ---------------------------------------------------------------- unit rules

bool mayPrintEquivalence(const Context &c, const QString &equivalenceCode) { return reachesEquivalence(c, equivalenceCode); }

bool mayPrintOwnUnit(const Context &c, int unit) { return reachesUnit(c, unit); }

// ---------------------------------------------------------------- issuing office

QString TitleTable::pick(const QString &unitType) const
{
    // Only the first character of the type counts, and case matters. An empty type becomes a null
    // character, which normally matches no entry and so ends at `otherwise`.
    const QChar t = unitType.isEmpty() ? QChar() : unitType.at(0);
    for (const auto &[type, word] : byType)
        if (type == t)
            return word;
    return otherwise;
}

QString TitleTable::pick(Issuer issuer, const QString &unitType) const
{
    // The office's word has no fallback: a table that leaves `office` empty gives an empty title.
    return issuer == Issuer::Office ? office : pick(unitType);
}

IssuerBlock issuerBlock(Issuer issuer, const UnitRow &unit, const UnitRow &office, const TitleTable &titles)
{
    IssuerBlock b;
    if (issuer == Issuer::Office) {
        b.letterhead = QStringLiteral("ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI");
        b.signatory = office.found ? office.secretary : QString();
    } else {
        b.letterhead = unit.name + QStringLiteral(" SEKRETERLİĞİ");
        b.number = unit.number;
        b.signatory = unit.secretary;
    }
    b.title = titles.pick(issuer, unit.type);
    return b;
}

// ---------------------------------------------------------------- words

QString placeLine(const Settings &s, int unit)
{
    return unit == 5 ? s.documents.campusCityUnit5 : s.documents.universityCity;
}

QString kinshipWord(const QString &sex)
{
    // Compared exactly, so a value with blanks around it or a small letter gives an empty word.
    if (sex == u"E")
        return QStringLiteral("oğlu");
    if (sex == u"K")
        return QStringLiteral("kızı");
    return {};
}

QString classDigit(int ogrsnf) { return ogrsnf == 0 ? QStringLiteral("H") : QString::number(ogrsnf); }

QString classWord(int ogrsnf) { return ogrsnf == 0 ? QStringLiteral("Hazırlık") : QString::number(ogrsnf); }

// `ascii` changes the word of term 1 alone, as "BAHAR" has no Turkish letters. A term other than 1
// or 2 gives an empty word.
QString termWord(int donem, bool ascii)
{
    if (donem == 1)
        return ascii ? QStringLiteral("GUZ") : QStringLiteral("GÜZ");
    if (donem == 2)
        return QStringLiteral("BAHAR");
    return {};
}

QString nationalityWord(const QString &ogruyr)
{
    if (ogruyr == u"1")
        return QStringLiteral("TC");
    if (ogruyr == u"2")
        return QStringLiteral("YABANCI");
    if (ogruyr == u"3")
        return QStringLiteral("KKTC");
    return {};
}

} // namespace ogris::report
