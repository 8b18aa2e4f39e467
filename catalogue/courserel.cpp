/*
 * Builds what the course-relation windows share: two search windows, course and department name
 * reads, ready-made form fields, a catalogue check for typed codes, and the registration of the
 * procedures. A CourseColumns says how a table stores its course key, and the helpers in the
 * unnamed namespace turn it into SQL in which that table has the alias T. The search windows keep
 * a copy of it in their query callbacks, which build the statement and its binds when a search is
 * made. Binds are matched to question marks by position, so a change to a statement has to keep
 * both in step.
 */
#include "catalogue/courserel.h"
#include "catalogue/hdprog.h"

#include "interaction.h"
#include "lookups.h"
#include "report/pictures.h"

#include "menurights.h"
#include "picklists.h"
#include "procedures.h"

namespace ogris::catalogue {

// Fractions are cut, not rounded: a double 2.7 gives 2 through the cast, where QVariant's own
// conversion would round it to 3.
long long wholeNumber(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toLongLong();
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const long long n = v.toString().trimmed().toLongLong(&ok);
        // A text that is not a plain integer is tried as a double, so "12.0" still gives 12. Text
        // that is no number at all ends as 0, with no sign of the failure to the caller.
        return ok ? n : (long long)v.toString().trimmed().toDouble();
    }
    if (v.metaType().id() == QMetaType::Double)
        return (long long)v.toDouble();
    return v.toLongLong();
}

QStringList groupHeadTexts(Context &c)
{
    bolsecqByEquivalence(c);
    return bolsecqTexts(c);
}

namespace {

// A code part compared with a digit text column, padded or not ("03" and "3" alike).
QString partTerm(const CourseColumns &t, const QString &column)
{
    return t.textCodes ? QStringLiteral("LTRIM(TRIM(T.%1), '0')").arg(column) : QStringLiteral("T.") + column;
}

// The bind that goes with partTerm. For text codes it must carry no leading zero, as the column
// side has lost its own: 3 is bound as "3" to meet a stored "03". Zero is not bound as "0", a text
// the stripped column can never yield.
QVariant partValue(const CourseColumns &t, int v)
{
    if (!t.textCodes)
        return v;
    return v == 0 ? QString() : QString::number(v);
}

// Puts the alias before every column, "AKTYIL, DONEM" becoming "T.AKTYIL, T.DONEM", because joined
// tables can have columns of the same name. The text is split at each comma, so an expression that
// contains one cannot be passed.
QString prefixed(const QString &order)
{
    QStringList out;
    for (const QString &col : order.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << QStringLiteral("T.") + col.trimmed();
    return out.join(QStringLiteral(", "));
}

// The extra parts are pasted in as they stand: extraColumns has to bring its leading comma and
// extraJoin its leading space.
QString selectFrom(const CourseColumns &t)
{
    return QStringLiteral("SELECT T.*") + t.extraColumns + QStringLiteral(" FROM ") + t.table + QStringLiteral(" T") + t.extraJoin;
}

} // namespace

QString courseAccessCondition(const Context &c, const QString &unitTerm, const QString &deptTerm, QVariantList &binds)
{
    if (c.kul.BIRKODU <= 0)
        return {};
    // Padded to two digits because it is compared with the first two characters of ESDBLKD, so
    // unit 3 has to be "03". This bind belongs to the last question mark of the condition. If the
    // unit and department terms are question marks too, the caller must put their values in front
    // of it.
    binds << report::zeroPadded(c.kul.BIRKODU, 2);
    return QStringLiteral("EXISTS (SELECT 1 FROM ogr.BOLUM1 A WHERE A.BIRKOD = %1 AND A.BOLKOD = %2 "
                          "AND SUBSTR(A.ESDBLKD, 1, 2) = ?)")
        .arg(unitTerm, deptTerm);
}

engine::SearchWindow groupSearch(const CourseColumns &t, const QString &order)
{
    engine::SearchWindow w;
    w.buttonCaption = QStringLiteral("Bölüme Göre Arama");
    w.buttonName = QStringLiteral("BUTTON7");
    w.window = QStringLiteral("BOLUMEKRAN");
    w.caption = QStringLiteral("Bölüm Koduna Göre Arama");
    w.fields = {{engine::SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0, groupHeadTexts}};
    // The table description and the order are captured by copy, since the callback runs after
    // groupSearch has returned.
    w.query = [t, order](const Context &, const engine::SearchValues &v) {
        engine::SearchAnswer a;
        // Without a usable department the answer goes back with no query set.
        if (v.bolumUnit() < 0)
            return a;
        // The departments of the group joined to the rows: one query, department by department.
        const QString unitTerm = t.textCodes ? QStringLiteral("LTRIM(CAST(B.BIRKOD AS VARCHAR(7)), '0')") : QStringLiteral("B.BIRKOD");
        // Both sides of the join are stripped alike for text codes, so a department held as 5 in
        // BOLUM1 meets a row that holds "05".
        const QString deptTerm = t.textCodes ? QStringLiteral("LTRIM(CAST(B.BOLKOD AS VARCHAR(7)), '0')") : QStringLiteral("B.BOLKOD");
        engine::SearchQuery q;
        q.sql = selectFrom(t) + QStringLiteral(" JOIN ogr.BOLUM1 B ON %1 = %2 AND %3 = %4 WHERE SUBSTR(B.ESDBLKD, 1, 4) = ? ORDER BY B.BIRKOD, B.BOLKOD, ")
                                    .arg(unitTerm, partTerm(t, t.unit), deptTerm, partTerm(t, t.dept))
                + prefixed(order);
        // The chosen list entry is a code followed by a name; only its four code characters are
        // compared.
        q.binds << v.BOLUM.left(4);
        a.query = q;
        return a;
    };
    return w;
}

engine::SearchWindow courseSearch(const CourseColumns &t, const QString &order)
{
    engine::SearchWindow w;
    w.buttonCaption = QStringLiteral("Ders Koduna Göre Arama");
    w.buttonName = QStringLiteral("BUTTON6");
    w.window = QStringLiteral("DERSEKRAN");
    w.caption = QStringLiteral("Ders Koduna Göre Arama");
    w.fields = {{engine::SearchField::CourseCode, QStringLiteral("Ders Kodu"), QStringLiteral("SCR:DERSKOD")}};
    w.query = [t, order](const Context &c, const engine::SearchValues &v) {
        engine::SearchAnswer a;
        // The code is cut by position: "0305101" gives unit 3, department 5 and number 101. A part
        // that is not a number becomes 0.
        const int unit = v.DERSKOD.left(2).toInt(), dept = v.DERSKOD.mid(2, 2).toInt(), number = v.DERSKOD.mid(4, 3).toInt();
        engine::SearchQuery q;
        q.sql = selectFrom(t) + QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 = ?")
                                    .arg(partTerm(t, t.unit), partTerm(t, t.dept), partTerm(t, t.number));
        q.binds << partValue(t, unit) << partValue(t, dept) << partValue(t, number);
        const QString access = courseAccessCondition(c, QStringLiteral("?"), QStringLiteral("?"), q.binds);
        if (!access.isEmpty()) {
            // The course's own unit and department, bound before the unit they are checked against.
            q.binds.insert(q.binds.size() - 1, unit);
            q.binds.insert(q.binds.size() - 1, dept);
            // After the two inserts the binds for "0305101" and a user of unit 3 are 3, 5, 101, 3,
            // 5, "03": three for the course, two for the EXISTS terms, then the user's unit. The
            // inserted parts stay numbers even for text codes, as they are compared with BOLUM1
            // and not with T.
            q.sql += QStringLiteral(" AND ") + access;
        }
        q.sql += QStringLiteral(" ORDER BY ") + prefixed(order);
        a.query = q;
        return a;
    };
    return w;
}

std::optional<QString> catalogueCourseName(Context &c, long long unit, long long dept, long long number)
{
    db::Record r(c.db->table(QStringLiteral("ogr.DERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), number);
    // Any failed read gives no value, so a caller cannot tell a missing course from a database
    // error.
    if (!c.db->get(r).ok())
        return std::nullopt;
    return r.text(QStringLiteral("DERSAD"));
}

std::optional<QString> termCourseName(Context &c, long long unit, long long dept, long long number, long long year, long long term)
{
    db::Record r(c.db->table(QStringLiteral("ogr.DONDERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), number)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    if (!c.db->get(r).ok())
        return std::nullopt;
    return r.text(QStringLiteral("DERSAD"));
}

QString unitNameOrMarks(Context &c, const QString &code)
{
    db::Record r(c.db->table(QStringLiteral("ogr.FAKULTE1")));
    r.set(QStringLiteral("BIRKODU"), codeNumber(QStringView(code).left(2)));
    // The length is tested before the read, so a code that is too short gives the marks without
    // touching the database.
    return code.size() >= 2 && c.db->get(r).ok() ? r.text(QStringLiteral("BIRADI")).left(40) : QStringLiteral("????");
}

QString departmentNameOrMarks(Context &c, const QString &code)
{
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    // "0305" is read as unit 3 and department 5, together the key of BOLUM1.
    r.set(QStringLiteral("BIRKOD"), codeNumber(QStringView(code).left(2))).set(QStringLiteral("BOLKOD"), codeNumber(QStringView(code).mid(2, 2)));
    return code.size() >= 4 && c.db->get(r).ok() ? r.text(QStringLiteral("BOLADI")).left(40) : QStringLiteral("????");
}

engine::FormField entryField(const QString &prompt, const QStringList &columns, int width, int digits, const QString &help)
{
    engine::FormField f;
    f.prompt = prompt;
    f.columns = columns;
    f.width = width;
    f.digits = digits;
    f.help = help;
    return f;
}

engine::FormField codeField(const QString &prompt, const QStringList &columns, const QString &help)
{
    engine::FormField f = entryField(prompt, columns, 0, 0, help);
    // One entry for each column, so the columns have to come in the order unit, department,
    // number.
    f.columnDigits = {2, 2, 3};
    return f;
}

engine::FormField optionField(const QString &prompt, const QString &column, const QStringList &texts)
{
    engine::FormField f = entryField(prompt, {column});
    f.kind = engine::FormField::Options;
    f.options = texts;
    // The stored value is the position in the list counted from 1, so reordering the texts changes
    // the meaning of rows already saved.
    for (int i = 0; i < texts.size(); ++i)
        f.optionValues << i + 1;
    return f;
}

std::optional<bool> catalogueLookup(Context &c, engine::FormAccess &form, const QString &accepted, const QStringList &columns,
                                    const QString &nameColumn, const QString &message)
{
    // The number is the last of the three entries; on the earlier ones the code is still
    // incomplete and there is nothing to look up.
    if (accepted != columns.value(2))
        return std::nullopt;
    const auto name = catalogueCourseName(c, wholeNumber(form.value(columns[0])), wholeNumber(form.value(columns[1])),
                                          wholeNumber(form.value(columns[2])));
    if (!name) {
        ui().message(message);
        // The name column keeps its former content when the course is missing.
        form.select(columns[0]);
        return false;
    }
    form.setValue(nameColumn, name->left(40));
    return true;
}

void registerCourseRelations()
{
    // Only the function is captured, and it is called when the procedure runs, so registering
    // builds no specification. It takes functions without parameters; the two DERSOGR procedures
    // pass an argument and are therefore added separately.
    auto list = [](const QString &name, const QString &title, const engine::ListFormSpec &(*decl)()) {
        procedures().add(name, title, [decl](Context &c, const QVariantList &) { engine::runList(c, decl()); });
    };
    list(QStringLiteral("esdders"), QStringLiteral("Eşdeğer Dersler"), esdDersSpec);
    list(QStringLiteral("ONSARTDERS"), QStringLiteral("Önkoşullu Dersler"), onsartSpec);
    list(QStringLiteral("alterders"), QStringLiteral("Alternatif Dersler"), alterSpec);
    list(QStringLiteral("SECD"), QStringLiteral("Haftalık Seçmeli Ders Programı"), secdSpec);
    list(QStringLiteral("SECDERS"), QStringLiteral("Seçmeli Dersler"), secdersSpec);
    procedures().add(QStringLiteral("DERSOGR"), QStringLiteral("Öğretim Personeli-Dersler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, dersogrSpec(false)); });
    procedures().add(QStringLiteral("DERSOGRT"), QStringLiteral("Tıp Öğretim Personeli-Dersler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, dersogrSpec(true)); });
    list(QStringLiteral("HDPROG"), QStringLiteral("Haftalık Ders Programı"), hdprogSpec);
    procedures().add(QStringLiteral("HDPROGDOKUM"), QStringLiteral("Haftalık Ders Programı Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, hdprogDokumDef()); });
    MenuRights::addCaller(QStringLiteral("HDPROGDOKUM"), QStringLiteral("HDPROG"));
}

} // namespace ogris::catalogue
