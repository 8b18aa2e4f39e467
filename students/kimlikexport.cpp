/*
 * Turns the student identity tables into DBF files and takes new students in from an Excel
 * workbook. Both exports follow one path: the names and codes are read into hashes first, the
 * students are then streamed row by row into a dbf::Writer, and the file is written only once the
 * read has ended normally. A field list fixes the layout of each export, and values are matched to
 * it by position alone. The import checks the whole workbook before it opens a transaction, so one
 * bad cell stops it before anything is stored. Results and error texts travel back in result
 * structs, which the procedures named in capitals show to the user.
 */
#include "students/kimlikexport.h"

#include "db/composed.h"
#include "db/database.h"
#include "db/values.h"
#include "engine/entries.h"
#include "engine/listform.h"
#include "engine/update.h"
#include "intake.h"
#include "interaction.h"
#include "keys/keys.h"
#include "keys/unitwall.h"
#include "lookups.h"
#include "procedures.h"
#include "report/pictures.h"
#include "textfile.h"
#include "xlsxread.h"

#include <QDir>
#include <algorithm>
#include <QHash>
#include <QMap>
#include <QSet>

namespace ogris::students {

namespace {

// Only trailing blanks go, as fixed-width columns pad there; leading ones stay. A null value gives
// an empty text.
QString clip(const QVariant &v) { return rtrim(v.toString()); }

// A decimal column's value as the driver hands it over: a whole number, a floating number
// (rounded to `places`, which no column of these files exceeds) or a text.

// Whether a number written with `decimals` places (a point before them, a sign when
// negative) takes at most `width` characters, reckoned without writing it.
bool fitsNumberField(const Decimal &d, int width, int decimals)
{
    // Rounding comes first because it can lengthen the number: 9.996 at two places becomes 10.00,
    // one digit more before the point.
    const Decimal r = d.rounded(decimals);
    // The sign is dropped in unsigned arithmetic, since negating the most negative signed value
    // would overflow.
    unsigned long long units = r.isNegative() ? 0ULL - static_cast<unsigned long long>(r.units()) : static_cast<unsigned long long>(r.units());
    for (int i = 0; i < r.scale(); ++i) // the whole part
        units /= 10;
    // Starts at one so that a zero whole part still counts its single digit, as in 0.50.
    int length = 1;
    while (units >= 10) {
        units /= 10;
        ++length;
    }
    // For a field of width 4 with two places, 3.50 takes 1 + 3 = 4 characters and fits, while
    // 10.00 takes 5 and does not; -3.50 also takes 5, for its sign.
    length += (decimals > 0 ? decimals + 1 : 0) + (r.isNegative() ? 1 : 0);
    return length <= width;
}

// A looked-up name, blank when the lookup answers its placeholder.
QString nameOrBlank(const QString &looked)
{
    const QString t = rtrim(looked);
    return t == u"????" ? QString() : t;
}

// ---------------------------------------------------------------- identity exports

// Where a field of the export takes its value from.
enum class Source { Column, UnitName, DepartmentName, Number, Left8, NumberText };

// Where the source is Column, Left8 or NumberText, the field's name is also the name of the table
// column that is read, so renaming the field changes the SELECT as well.
struct ExportField {
    dbf::Field field;
    Source source = Source::Column;
};

// Built once and handed out by reference. The order is the order of the fields in the file, and
// the position in this list also indexes the read positions, the row values and the overflow
// counts in writeIdentityExport.
const QList<ExportField> &exportFields()
{
    using dbf::date;
    using dbf::number;
    using dbf::text;
    static const QList<ExportField> fields = [] {
        QList<ExportField> f;
        // The three helpers give no source, so their fields keep the default, Source::Column.
        auto c = [&](const char *name, int width) { f.append({text(QString::fromLatin1(name), width)}); };
        auto n = [&](const char *name, int width, int decimals = 0) { f.append({number(QString::fromLatin1(name), width, decimals)}); };
        auto d = [&](const char *name) { f.append({date(QString::fromLatin1(name))}); };
        f.append({text(QStringLiteral("OGRNO"), 11), Source::Number});
        f.append({text(QStringLiteral("BIRADI"), 40), Source::UnitName});
        f.append({text(QStringLiteral("BOLADI"), 40), Source::DepartmentName});
        c("OSYMNO", 10);
        c("TCKIMLIKNO", 11);
        c("OGRADI", 14);
        c("OGRSOY", 16);
        c("OGRSTA", 1);
        c("OGRCINS", 1);
        c("OGRUYR", 1);
        n("OGRSNF", 1);
        n("YARIYIL", 1);
        c("YABDIL1", 1);
        c("YABDIL2", 1);
        c("YABDIL3", 1);
        c("KAYSEK", 1);
        d("KAYTAR");
        d("MEZTAR");
        c("DIPNO", 10);
        c("MEZOKUL", 30);
        c("SERINO", 3);
        c("CUZNO", 8);
        c("BABAADI", 14);
        c("DOGYER", 4);
        c("DOGYERAD", 15);
        d("DOGTAR");
        c("MEDHALI", 1);
        c("KAYYER", 4);
        c("KAYYERAD", 15);
        c("KANGRB", 1);
        c("MAHKOY", 15);
        c("CILTNO", 8);
        c("AILENO", 8);
        c("SIRANO", 8);
        c("VERYER", 4);
        c("VERYERAD", 15);
        c("VERNED", 15);
        // Read from its own column like the plain texts, but cut to eight characters to match the
        // width of the field.
        f.append({text(QStringLiteral("VERTAR"), 8), Source::Left8});
        c("KAYNO", 8);
        c("ASKSUB", 4);
        c("ASKSUBAD", 15);
        for (const char *name : {"ASKDUR", "SOSGUV", "KARSAY", "EKODUR"})
            c(name, 1);
        c("MEMADR1", 23);
        c("MEMADR2", 23);
        c("MEMSEMT", 15);
        c("MEMPKOD", 5);
        c("MEMKODU", 2);
        c("MEMADI", 15);
        c("MEMTLF", 15);
        c("KNTADR1", 23);
        c("KNTADR2", 23);
        c("KNTSEMT", 15);
        c("KNTPKOD", 5);
        c("KNTKODU", 2);
        c("KNTADI", 15);
        c("KNTTLF", 15);
        c("HARCKRENO", 10);
        n("HARCKRE", 1);
        c("OGRKRENO", 10);
        n("OGRKRE", 1);
        n("BURSDUR", 1);
        c("OKULKODU", 8);
        c("OKULTURU", 6);
        c("OKULKOLU", 6);
        // A text field fed from a numeric column: the value is written out without decimals
        // instead of being taken as text.
        f.append({text(QStringLiteral("OKULNO"), 4), Source::NumberText});
        n("MEZYIL", 4);
        for (const char *name : {"OKULDUR", "MEZGOS", "LISEYDIL", "OSYMDILDUZ", "LISECIKBEL"})
            c(name, 1);
        for (const char *name : {"OSSPUAN", "OSSSOZ", "OSSSAY", "OSSEA", "OYSFEN", "OYSMAT", "OYSTM", "OYSSOS", "OYSTS", "OYSDIL", "OYSEA"})
            n(name, 7, 3);
        n("BOLTER", 2);
        n("KONSIRA", 1);
        n("EKOSS", 6, 3);
        n("EKOYS", 6, 3);
        c("GIRBOLKOD", 6);
        c("KONTTUR", 9);
        c("NOTSIST", 5);
        n("DIPNOTU", 4, 2);
        c("ANAADI", 14);
        d("KSTAR");
        c("UYRADI", 20);
        n("OSSDIL", 7, 3);
        for (int i = 1; i <= 8; ++i)
            f.append({number(QStringLiteral("OYSAGR%1").arg(i), 7, 3)});
        n("YPUANI", 7, 3);
        c("YTURU", 2);
        for (const char *name : {"ARTMASOZ", "ARTMASAY", "ARTMAEA"})
            n(name, 6, 3);
        return f;
    }();
    return fields;
}

} // namespace

// Derived from exportFields() so that the writer's layout and the values added for each row cannot
// drift apart.
const QList<dbf::Field> &identityExportFields()
{
    static const QList<dbf::Field> fields = [] {
        QList<dbf::Field> out;
        for (const ExportField &f : exportFields())
            out << f.field;
        return out;
    }();
    return fields;
}

// The two books get different names, so both exports can stand in the same folder.
QString identityExportFileName(IdentityBook book)
{
    return book == IdentityBook::Students ? QStringLiteral("kimlik.DBF") : QStringLiteral("Mkimlik.DBF");
}

// The optional callback is called after each record is added, with the running count, the student
// number, the first name and the surname. A read that fails returns before the file is written.
IdentityExportResult writeIdentityExport(Context &c, IdentityBook book,
                                         const std::function<void(int, const QString &, const QString &, const QString &)> &shown)
{
    IdentityExportResult result;
    const QList<ExportField> &fields = exportFields();
    // One read of the table: the number, then each field's own column where it has one.
    QStringList columns = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};
    // The four parts of the number hold positions 0 to 3, so the first field with a column of its
    // own, OSYMNO, is read from position 4; OGRNO, BIRADI and BOLADI before it get -1.
    QList<int> at; // the position of each field's column in the read (-1: none)
    for (const ExportField &f : fields) {
        if (f.source == Source::Column || f.source == Source::Left8 || f.source == Source::NumberText) {
            at << int(columns.size());
            columns << f.field.name;
        } else {
            at << -1;
        }
    }
    // Positions in the read, not in the field list; they serve the progress callback only.
    const int firstName = int(columns.indexOf(QStringLiteral("OGRADI")));
    const int surname = int(columns.indexOf(QStringLiteral("OGRSOY")));
    const QString table = identityTable(book);
    // The order matters beyond the look of the file: the row loop refreshes the unit and
    // department names only when their codes change.
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
                        + QStringLiteral(" ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM");

    dbf::Writer out(identityExportFields());
    struct Overflow {
        int count = 0;
        QString first;
    };
    // A map sorted by position, so the overflow lines come out in the order of the fields.
    QMap<int, Overflow> overflows; // by field position
    // The names of the units and departments the table holds, looked up before the rows
    // stream (nothing else may run on the connection while they come).
    QHash<int, QString> unitNames, deptNames; // unit; unit * 100 + department
    {
        // The distinct pairs are collected to the end before the first name is looked up, so no
        // lookup runs while this cursor is still being read.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT DISTINCT BIRKOD, BOLKOD FROM ") + table);
        db::Status st;
        QList<QPair<int, int>> keys;
        while ((st = cur.next()).ok())
            keys << qMakePair(cur.value(0).toInt(), cur.value(1).toInt());
        // The loop stops at whatever status is not ok; only NoMoreRows means that the table was
        // read through, and anything else is a failure.
        if (st.code != db::NoMoreRows) {
            result.error = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
            return result;
        }
        for (const auto &[b, k] : std::as_const(keys)) {
            // A unit comes back once for each of its departments, so its name is looked up only
            // the first time.
            if (!unitNames.contains(b))
                unitNames.insert(b, nameOrBlank(biradibul(c, b)));
            // Unit 12 with department 3 gives 1203. The key is unambiguous as long as department
            // codes stay below 100.
            deptNames.insert(b * 100 + k, nameOrBlank(boladibul(c, b, k)));
        }
    }
    // The -1 makes the first row count as a change, so that its names are fetched.
    int unit = -1, dept = -1;
    QString unitName, deptName;
    QVariantList values;
    values.reserve(fields.size());
    db::Cursor cur = c.db->query(sql, {}, db::Database::Read::Streamed);
    db::Status st;
    while ((st = cur.next()).ok()) {
        const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        // The rows come by unit and department: the names change only with them.
        if (no.BIRKOD != unit) {
            unit = no.BIRKOD;
            unitName = unitNames.value(unit);
            // The next unit may begin with the same department code as the last one ended with.
            // Without this reset, going from unit 10, department 1 to unit 11, department 1 would
            // keep the old department name.
            dept = -1;
        }
        if (no.BOLKOD != dept) {
            dept = no.BOLKOD;
            deptName = deptNames.value(unit * 100 + dept);
        }
        const QString number = no.text();
        // Every case of the switch below appends exactly one value, which keeps the list in step
        // with the fields; a case that appended none would shift all the later columns.
        values.clear();
        for (int i = 0; i < fields.size(); ++i) {
            const ExportField &f = fields[i];
            switch (f.source) {
            case Source::Number: values << number; break;
            case Source::UnitName: values << unitName; break;
            case Source::DepartmentName: values << deptName; break;
            case Source::Left8: values << clip(cur.value(at[i])).left(8); break;
            case Source::NumberText: {
                const QVariant v = cur.value(at[i]);
                // A null becomes an empty text here, not a zero as in the numeric fields.
                values << (v.isNull() ? QString() : db::decimalOf(v, 3).toString(0));
                break;
            }
            case Source::Column: {
                const QVariant v = cur.value(at[i]);
                if (f.field.type == dbf::Field::Character) {
                    values << clip(v);
                } else if (f.field.type == dbf::Field::Date) {
                    values << db::dateOf(v);
                } else if (v.isNull()) {
                    values << QVariant(); // written as a zero, which fits every field
                } else {
                    const Decimal d = db::decimalOf(v, f.field.decimals);
                    // The value is still handed to the writer; this check only counts it for the
                    // report. In YPUANI, with width 7 and three places, 999.999 just fits and
                    // 1000.000 needs 8 characters.
                    if (!fitsNumberField(d, f.field.width, f.field.decimals)) {
                        Overflow &o = overflows[i];
                        // The count is tested before it is raised, so only the first student
                        // affected is remembered by number.
                        if (o.count++ == 0)
                            o.first = number;
                    }
                    values << QVariant::fromValue(d);
                }
                break;
            }
            }
        }
        out.add(values);
        // The names are cut to 14 and 16 characters, the widths of OGRADI and OGRSOY in the file.
        if (shown)
            shown(out.records(), number, clip(cur.value(firstName)).left(14), clip(cur.value(surname)).left(16));
    }
    // A broken read must not leave a shortened file that looks complete, so the status is checked
    // before the write.
    if (st.code != db::NoMoreRows) {
        result.error = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
        return result;
    }
    const dbf::WriteResult w = out.write(c.settings.exportFolder, identityExportFileName(book), c.clock.now().date());
    result.ok = w.ok;
    result.path = w.path;
    result.error = w.error;
    result.records = out.records();
    // One line per field that overflowed, with its count and the first student number, however
    // many records were affected.
    for (auto it = overflows.cbegin(); it != overflows.cend(); ++it)
        result.overflows << QStringLiteral("%1: %2 kayıt (ilki %3)").arg(fields[it.key()].field.name).arg(it->count).arg(it->first);
    // The writer's notes of asterisks are said above, once per field.
    for (const QString &n : w.notes)
        if (!n.endsWith(QStringLiteral("yıldız yazıldı.")))
            result.notes << n;
    return result;
}

// A failed export gives the error alone. Otherwise the parts come in a fixed order: the completion
// line, the file and its record count, the overflows, then the writer's other notes.
QString identityExportMessage(const IdentityExportResult &r)
{
    if (!r.ok)
        return r.error;
    QStringList lines{QStringLiteral("BİTTİ"), textfile::writtenMessage(r.path, r.records)};
    if (!r.overflows.isEmpty()) {
        lines << QStringLiteral("Alanına sığmayan sayılar yıldız olarak yazıldı:");
        lines << r.overflows;
    }
    // With 13 notes, ten are shown and the last line says that 3 more remain. The overflow lines
    // are not capped, as there is at most one per field.
    const int shownNotes = 10;
    lines << r.notes.mid(0, shownNotes);
    if (r.notes.size() > shownNotes)
        lines << QStringLiteral("... ve %1 uyarı daha.").arg(r.notes.size() - shownNotes);
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- loan-institution file

const QList<dbf::Field> &loanFileFields()
{
    // The order is binding: writeLoanFile adds its sixteen values by position, so a field inserted
    // or moved here must be inserted or moved there too.
    static const QList<dbf::Field> fields = {
        dbf::text(QStringLiteral("BIRIM"), 4),     dbf::text(QStringLiteral("TCKIMLIKNO"), 15), dbf::text(QStringLiteral("OGRSOY"), 25),
        dbf::text(QStringLiteral("OGRADI"), 25),   dbf::text(QStringLiteral("BIRADI"), 50),     dbf::text(QStringLiteral("BOLADI"), 50),
        dbf::text(QStringLiteral("GIRBOLKOD"), 10), dbf::text(QStringLiteral("OSEKLI"), 2),     dbf::text(QStringLiteral("KAYYIL"), 4),
        dbf::text(QStringLiteral("OGRSNF"), 10),   dbf::text(QStringLiteral("HAZIRLIK"), 1),    dbf::text(QStringLiteral("KAYDUR"), 1),
        dbf::text(QStringLiteral("MEZOKUL"), 1),   dbf::text(QStringLiteral("KAYSEK"), 1),      dbf::text(QStringLiteral("PUANTUR"), 5),
        dbf::text(QStringLiteral("PUAN"), 10)};
    return fields;
}

// Used only for the texts shown to the user; the write itself takes loanFileName, so a change of
// name has to be made in both.
QString loanFilePath(const Context &c)
{
    return QDir::toNativeSeparators(QDir(c.settings.exportFolder).filePath(QStringLiteral("BELORANKREDI")));
}

QString loanFileWaitText(const Context &c)
{
    return QStringLiteral("Lütfen '%1' Dosyası yaratılırken bekleyiniz... ").arg(loanFilePath(c));
}

namespace {

// Packs the four parts of a student number into decimal places: 2005, 10, 3, 42 gives 20051003042.
// This exceeds 32 bits, hence qint64. Keys stay distinct while the unit and department are below
// 100 and the serial number is below 1000.
qint64 numberKey(int a, int b, int c, int d) { return qint64(a) * 10000000 + qint64(b) * 100000 + qint64(c) * 1000 + d; }

// Filled by position from the BOLUM1 query, so the order of the members must match the order of
// the values given there. The last one holds the code of the equivalent department, two digits for
// the unit and two for the department.
struct LoanDepartment {
    QString name, oskodu, osymkodu, esdblkd;
};
// The second member is the normal length of study in years, used to tell who is over time.
struct LoanUnit {
    QString name;
    int sure = 0;
};

// A score text as a whole number (half away from zero); blank when it is no number.
QString wholeScore(const QString &text)
{
    // The blank text is tested apart from the parse result, so it gives a blank score rather than
    // a zero whatever the parser makes of it.
    bool ok = false;
    const Decimal d = Decimal::fromString(text.trimmed(), &ok);
    return ok && !text.trimmed().isEmpty() ? d.rounded(0).toString(0) : QString();
}

} // namespace

// Three small reads fill the hashes, each in a block that ends its cursor before the next query
// starts. The student rows are then streamed and worked out from those hashes alone, with no query
// per student.
dbf::WriteResult writeLoanFile(Context &c)
{
    dbf::WriteResult failed;
    // Sets only the error, so the caller sees the same kind of result for a failed read as for a
    // failed write.
    auto readFailed = [&](const db::Status &st) {
        failed.error = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
        return failed;
    };
    // The departments and units whole (small tables), the frozen terms counted at once.
    QHash<int, LoanDepartment> departments; // unit * 100 + department
    QHash<int, LoanUnit> units;
    QHash<qint64, int> frozen;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI, OSKODU, OSYMKODU, ESDBLKD FROM ogr.BOLUM1"));
        db::Status st;
        while ((st = cur.next()).ok())
            departments.insert(cur.value(0).toInt() * 100 + cur.value(1).toInt(),
                               {clip(cur.value(2)), clip(cur.value(3)), clip(cur.value(4)), clip(cur.value(5))});
        if (st.code != db::NoMoreRows)
            return readFailed(st);
    }
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKODU, BIRADI, SURE FROM ogr.FAKULTE1"));
        db::Status st;
        // The duration may come from the driver as a decimal, so it is rounded to a whole number
        // of years before the conversion to int.
        while ((st = cur.next()).ok())
            units.insert(cur.value(0).toInt(), {clip(cur.value(1)), db::decimalOf(cur.value(2), 3).rounded(0).toString(0).toInt()});
        if (st.code != db::NoMoreRows)
            return readFailed(st);
    }
    {
        // Counts, for each student, the registration entries whose type begins with D. Students
        // with none are absent from the hash, and the later lookup then answers 0.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.KAYITISLEM1"
                                                    " WHERE SUBSTR(ISLTIP, 1, 1) = ? GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                                     {QStringLiteral("D")});
        db::Status st;
        while ((st = cur.next()).ok())
            frozen.insert(numberKey(cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()), cur.value(4).toInt());
        if (st.code != db::NoMoreRows)
            return readFailed(st);
    }

    // The left join keeps students who have no ENSTITU1 row; e.KAYYIL is then null, and that null
    // is how the loop below tells the two kinds apart. The loop reads the columns by number, so a
    // new one belongs at the end.
    const QString sql = QStringLiteral(
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRUYR, k.TCKIMLIKNO, k.OGRSOY, k.OGRADI, k.OGRSNF, k.HAZIRLIK,"
        " k.KAYSEK, k.PUAN, k.YPUANI, k.YTURU, e.KAYYIL, e.LESS"
        " FROM ogr.KIMLIK1 k LEFT JOIN ogr.ENSTITU1 e"
        " ON e.KAYYIL = k.KAYYIL AND e.BIRKOD = k.BIRKOD AND e.BOLKOD = k.BOLKOD AND e.SIRNUM = k.SIRNUM"
        " WHERE k.OGRSTA = ? OR k.OGRSTA = ?"
        " ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
    const int workingYear = c.scr.AKTYIL;
    dbf::Writer out(loanFileFields());
    // The rows stream: nothing else runs on the connection until the last has come.
    db::Cursor cur = c.db->query(sql, {QStringLiteral("K"), QStringLiteral("D")}, db::Database::Read::Streamed);
    db::Status st;
    while ((st = cur.next()).ok()) {
        const QString tc = clip(cur.value(5)).trimmed();
        if (clip(cur.value(4)) == u"2" || tc.isEmpty())
            continue; // foreign students, and students without an identity number
        const int kayyil = cur.value(0).toInt(), birkod = cur.value(1).toInt(), bolkod = cur.value(2).toInt(), sirnum = cur.value(3).toInt();
        // The equivalence department and its unit name the programme.
        const auto own = departments.constFind(birkod * 100 + bolkod);
        // A department that is not found leaves this empty, and the length tests below then make
        // both the programme and its unit count as missing.
        const QString esd = own != departments.cend() ? own->esdblkd : QString();
        // "1203" splits into 12 and 03 and gives the key 12 * 100 + 3 = 1203. The lookup also runs
        // for a code of the wrong length, but its result counts only when the code has exactly
        // four characters.
        const auto eq = departments.constFind(int(codeNumber(QStringView(esd).left(2)) * 100 + codeNumber(QStringView(esd).mid(2, 2))));
        const bool hasEq = esd.size() == 4 && eq != departments.cend();
        const auto unitRow = units.constFind(int(codeNumber(QStringView(esd).left(2))));
        const bool hasUnit = esd.size() == 4 && unitRow != units.cend();

        QString girbolkod = hasEq ? eq->oskodu : QString();
        // For departments 3 to 6 of unit 10, a code from the settings takes precedence over the
        // one in the department table; a blank setting leaves the table's code in place.
        if (birkod == 10 && bolkod >= 3 && bolkod <= 6 && !c.settings.loanUnit10Codes.value(bolkod).isEmpty())
            girbolkod = c.settings.loanUnit10Codes.value(bolkod);
        // Without a known equivalent department the student counts as "N".
        const QString osekli = hasEq && eq->osymkodu.startsWith(QLatin1Char('2')) ? QStringLiteral("İÖ") : QStringLiteral("N");

        const int ogrsnf = db::decimalOf(cur.value(8), 3).rounded(0).toString(0).toInt();
        const bool preparatory = clip(cur.value(9)) == u"H";
        // H is given only while the class is still 0. A student marked as preparatory who is
        // already in class 2 gets "2", but keeps the extra year counted next.
        QString sinif = ogrsnf == 0 && preparatory ? QStringLiteral("H") : QString::number(ogrsnf);
        // Years granted on top of the normal duration. With entry in 2018, a duration of 4 and a
        // preparatory year, 2018 + 4 + 1 = 2023, so the class becomes EK SÜRE from working year
        // 2023 on. When the unit is unknown there is no duration, and the class stays as it is.
        int extraYears = preparatory ? 1 : 0;

        QString kaydur;
        // Two frozen terms give "1", three or four give "2", five or six give "3"; other counts
        // leave the field blank.
        switch (frozen.value(numberKey(kayyil, birkod, bolkod, sirnum))) {
        case 2: kaydur = QStringLiteral("1"); break;
        case 3:
        case 4: kaydur = QStringLiteral("2"); break;
        case 5:
        case 6: kaydur = QStringLiteral("3"); break;
        default: break;
        }
        if (!kaydur.isEmpty())
            ++extraYears;
        // Over time: the normal duration and the extra years have passed by the working year.
        if (hasUnit && kayyil + unitRow->sure + extraYears <= workingYear)
            sinif = QStringLiteral("EK SÜRE");

        QString puan;
        // Units from 50 up take the text score in PUAN, rounded to a whole number; lower units
        // take YPUANI with three decimals, or stay blank when it is null.
        if (birkod >= 50) {
            puan = wholeScore(clip(cur.value(11)));
        } else if (!cur.value(12).isNull()) {
            puan = db::decimalOf(cur.value(12), 3).toString(3);
        }
        // An ENSTITU1 row overrides the score chosen above, whatever the unit, and also when its
        // own score is no number, which leaves the field blank.
        if (!cur.value(14).isNull())
            puan = wholeScore(clip(cur.value(15)));

        // The values follow loanFileFields() one for one. The first is four digits, so unit 10
        // with department 3 gives "1003"; the empty text after kaydur fills MEZOKUL.
        out.add({report::zeroPadded(birkod, 2) + report::zeroPadded(bolkod, 2), tc, clip(cur.value(6)), clip(cur.value(7)), hasUnit ? unitRow->name : QString(),
                 hasEq ? eq->name : QString(), girbolkod, osekli, QString::number(kayyil), sinif,
                 preparatory ? QStringLiteral("E") : QString(), kaydur, QString(),
                 clip(cur.value(10)) == u"4" ? QStringLiteral("E") : QString(), clip(cur.value(13)), puan});
    }
    // As in the identity export, a read that breaks off returns here, before the file is written.
    if (st.code != db::NoMoreRows)
        return readFailed(st);
    return out.write(c.settings.exportFolder, loanFileName, c.clock.now().date());
}

// Ends in a single message: the error alone, or the file, its record count and all the writer's
// notes.
void KREDIYAZ(Context &c)
{
    const dbf::WriteResult r = writeLoanFile(c);
    if (!r.ok) {
        ui().message(r.error);
        return;
    }
    QStringList lines{QStringLiteral("%1 DOSYASI YARATILDI").arg(loanFilePath(c)), textfile::writtenMessage(r.path, r.records)};
    lines << r.notes;
    ui().message(lines.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- workbook import

namespace {

// The cells of a row of the workbook: what each holds at most and where it goes.
struct ImportCell {
    const char *name;
    // The limit for the cell in characters; where a column is named, the width of that column can
    // lower it further.
    int width;
    const char *column; // the identity column it is stored into whole (nullptr: see below)
};

// The entry at index n describes workbook column n + 1. The count 20 and these positions are
// repeated as plain numbers in importIdentityWorkbook, so the layout cannot be changed here alone.
// UYRUK, ASKSUB and OGRDUR have their text checked but are not stored.
const ImportCell importCells[20] = {
    {"OGRNO", 11, nullptr},        {"TCKIMLIKNO", 15, "TCKIMLIKNO"}, {"OGRADI", 25, "OGRADI"},   {"OGRSOY", 25, "OGRSOY"},
    {"CINSIYET", 5, nullptr},      {"UYRUK", 20, nullptr},           {"KAYTAR", 10, nullptr},     {"ANAADI", 30, "ANAADI"},
    {"BABAADI", 30, "BABAADI"},    {"DOGYERAD", 30, "DOGYERAD"},     {"DOGTAR", 10, nullptr},     {"NUFKAYIL", 30, nullptr},
    {"NUFKAYILCE", 30, nullptr},   {"ASKSUB", 30, nullptr},          {"MEMADR", 100, nullptr},    {"MEMTLF", 15, "MEMTLF"},
    {"KNTADR", 100, nullptr},      {"KNTTLF", 15, "KNTTLF"},         {"EPOSTA", 50, "EPOSTA"},    {"OGRDUR", 30, nullptr},
};

// A date cell: a spreadsheet date, or a text dd/mm/yyyy as the one date check reads it.
// Empty when it is one (or empty), else why not: its form, or a day the calendar does not
// have.
QString readDate(const xlsx::ReadSheet &s, int row, int col, QDate *out)
{
    // The form message serves both ways in, a date cell that is not valid and a text that is not a
    // date. The output is cleared first, so an empty cell yields a null date and no fault.
    const QString form = QStringLiteral("Tarih gg/aa/yyyy olmalıdır.");
    *out = QDate();
    const QVariant v = s.value(row, col);
    if (!v.isValid())
        return {};
    // A true spreadsheet date is taken as it stands; only other cells go through the text check.
    if (v.metaType().id() == QMetaType::QDate) {
        *out = v.toDate();
        return out->isValid() ? QString() : form;
    }
    const QString t = s.text(row, col).trimmed();
    if (t.isEmpty())
        return {};
    switch (engine::dateFault(t)) {
    case engine::DateFault::None: *out = engine::parseDate(t); return {};
    case engine::DateFault::NoSuchDay: return QStringLiteral("\"%1\" diye bir gün yok.").arg(intake::shown(t));
    case engine::DateFault::Form: break;
    }
    return form;
}

} // namespace

// All or nothing, in three stages: every row is checked and turned into a record, the numbers
// already held are read, and the new records are inserted in one transaction. The first fault ends
// the import with its row and column. Students already held are counted and skipped, never
// updated.
WorkbookImportResult importIdentityWorkbook(Context &c, const QString &path)
{
    WorkbookImportResult result;
    xlsx::ReadSheet sheet;
    QString error;
    // The shift turns megabytes into bytes: 10 becomes 10,485,760. The widening to 64 bits comes
    // before it, as a limit of 2048 would overflow an int.
    if (!xlsx::readFirstSheet(path, &sheet, &error, qint64(c.settings.workbookLimitMB) << 20)) {
        result.message = error + QStringLiteral("\nDosyadaki hiçbir öğrenci aktarılmadı.");
        return result;
    }
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.KIMLIK1"));
    // Answers 0 for a column the table does not have; the cell check below then keeps to the
    // workbook's own limit.
    auto held = [&](const char *column) {
        const db::Column *col = t->column(QString::fromLatin1(column));
        return col ? col->textWidth() : 0;
    };
    // Every used row from row 2 on, each checked before anything is written. The cells are
    // taken row by row, so each row is looked at among its own cells alone.
    QMap<int, xlsx::ReadSheet> byRow;
    // The heading row and anything right of column 20 are left out. The map is sorted by row
    // number, so the fault reported is the one nearest the top of the sheet.
    for (const xlsx::ReadCell &cell : std::as_const(sheet.cells))
        if (cell.row >= 2 && cell.col >= 1 && cell.col <= 20)
            byRow[cell.row].cells.append(cell);
    // Row and column count from 1 as the user sees them, hence the - 1 for the table of cells. It
    // may promise that nothing was imported because it is used only before the transaction begins.
    auto fault = [&](int row, int col, const QString &what) {
        result.message = QStringLiteral("%1. satır, %2. sütun (%3): %4\nDosyadaki hiçbir öğrenci aktarılmadı.")
                             .arg(row).arg(col).arg(QString::fromLatin1(importCells[col - 1].name), what);
        return result;
    };
    QList<db::Record> rows;
    for (auto it = byRow.cbegin(); it != byRow.cend(); ++it) {
        const int r = it.key();
        const xlsx::ReadSheet &line = it.value();
        // Only blanks are taken from around a cell: a control character at either end of
        // it is seen and refused like one inside.
        bool empty = true;
        // Stops at the first cell with content. Rows that are blank throughout are passed over
        // without a fault.
        for (int col = 1; col <= 20 && empty; ++col)
            empty = trimBlanks(line.text(r, col)).isEmpty();
        if (empty)
            continue;
        QStringList cells;
        for (int col = 1; col <= 20; ++col) {
            // Taken in composed form, as it is stored: an address is cut and counted by its
            // letters, never between a letter and its combining mark.
            const QString text = composed(trimBlanks(line.text(r, col)));
            const ImportCell &ic = importCells[col - 1];
            // The stricter limit wins: a cell allowed 25 characters whose column holds 20 is
            // refused from 21 on, instead of failing later at the insert.
            int limit = ic.width;
            if (ic.column && held(ic.column) > 0)
                limit = std::min(limit, held(ic.column));
            const QString why = intake::textFault(text, limit);
            if (!why.isEmpty())
                return fault(r, col, QStringLiteral("\"%1\" %2.").arg(intake::shown(text), why));
            cells << text;
        }
        // The number is parsed only after the fault check has passed; a failure of either ends in
        // the same message.
        const std::optional<StudentNumber> no = studentNumberFault(cells[0]) == StudentNumberFault::None
            ? StudentNumber::parse(cells[0]) : std::nullopt;
        if (!no)
            return fault(r, 1, QStringLiteral("Öğrenci numarası 11 haneli bir sayı olmalıdır."));
        // One number outside the departments the user reaches refuses the whole workbook, not just
        // its own row.
        if (!reachesDepartment(c, no->BIRKOD, no->BOLKOD))
            return fault(r, 1, unitCodeMessage());
        QDate kaytar, dogtar;
        // The dates are read from the sheet again and not from the collected texts, because only
        // the sheet still knows whether a cell is a true date.
        if (const QString why = readDate(line, r, 7, &kaytar); !why.isEmpty())
            return fault(r, 7, why);
        if (const QString why = readDate(line, r, 11, &dogtar); !why.isEmpty())
            return fault(r, 11, why);
        // District and province together: "district/province".
        const QString kayyerad = cells[12].isEmpty() && cells[11].isEmpty() ? QString() : cells[12] + QLatin1Char('/') + cells[11];
        // Each part may pass its own limit and the two still be too long together:
        // "Kadıköy/İstanbul" takes 7 + 1 + 8 = 16 characters. When only one part is given, the
        // slash stays, as in "/İstanbul".
        if (kayyerad.size() > held("KAYYERAD"))
            return fault(r, 13, QStringLiteral("İlçe ve il birlikte %1 karakterden uzun.").arg(held("KAYYERAD")));
        // An address is stored in two columns, cut after 50 characters: one of 72 leaves 22 for
        // the second. Only that remainder is checked here, and the fault names column 15 or 17,
        // whichever is too long.
        if (cells[14].mid(50).size() > held("MEMADR2") || cells[16].mid(50).size() > held("KNTADR2"))
            return fault(r, cells[14].mid(50).size() > held("MEMADR2") ? 15 : 17, QStringLiteral("Adres çok uzun."));

        db::Record row(t);
        no->into(row);
        // The status, class, term, registration type and nationality are fixed values for everyone
        // imported; they do not come from the workbook.
        row.set(QStringLiteral("OGRSTA"), QStringLiteral("K"))
            .set(QStringLiteral("OGRSNF"), 1)
            .set(QStringLiteral("YARIYIL"), 1)
            .set(QStringLiteral("KAYSEK"), QStringLiteral("1"))
            .set(QStringLiteral("OGRUYR"), QStringLiteral("1"))
            .set(QStringLiteral("TCKIMLIKNO"), cells[1])
            .set(QStringLiteral("OGRADI"), cells[2])
            .set(QStringLiteral("OGRSOY"), cells[3])
            .set(QStringLiteral("OGRCINS"), cells[4].left(1))
            .set(QStringLiteral("KAYTAR"), kaytar)
            .set(QStringLiteral("ANAADI"), cells[7])
            .set(QStringLiteral("BABAADI"), cells[8])
            .set(QStringLiteral("DOGYERAD"), cells[9])
            .set(QStringLiteral("DOGTAR"), dogtar)
            .set(QStringLiteral("KAYYERAD"), kayyerad)
            .set(QStringLiteral("MEMADR1"), cells[14].left(50))
            .set(QStringLiteral("MEMADR2"), cells[14].mid(50))
            .set(QStringLiteral("MEMTLF"), cells[15])
            .set(QStringLiteral("KNTADR1"), cells[16].left(50))
            .set(QStringLiteral("KNTADR2"), cells[16].mid(50))
            .set(QStringLiteral("KNTTLF"), cells[17])
            .set(QStringLiteral("EPOSTA"), cells[18]);
        rows << row;
    }

    // The numbers already held, read for the entry years of the file at once.
    QSet<qint64> existing;
    {
        // One query per entry year found in the file, rather than one per student.
        QSet<int> years;
        for (const db::Record &r : std::as_const(rows))
            years << int(r.integer(QStringLiteral("KAYYIL")));
        for (int year : std::as_const(years)) {
            db::Cursor cur = c.db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE KAYYIL = ?"), {year});
            db::Status st;
            while ((st = cur.next()).ok())
                existing << numberKey(cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt());
            if (st.code != db::NoMoreRows) {
                result.message = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
                return result;
            }
        }
    }

    // The failure returns below leave without reaching commit.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (!st.ok()) {
        result.message = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
        return result;
    }
    for (db::Record &row : rows) {
        const StudentNumber n = StudentNumber::fromRecord(row);
        const qint64 key = numberKey(n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM);
        // Also catches a number that stands twice in the workbook: the first row is inserted and
        // its key remembered, the second is counted as existing.
        if (existing.contains(key)) {
            ++result.existing;
            continue;
        }
        engine::stamp(row, c, QLatin1Char('E'), QStringLiteral("kimlik(EXCELAKTAR)"));
        st = c.db->insert(row);
        if (!st.ok()) {
            // Rows inserted before the failure do not stand, so both counts go back to zero to
            // agree with the message.
            result.added = 0;
            result.existing = 0;
            result.message = QStringLiteral("%1...hata numarası: %2...%3\nDosyadaki hiçbir öğrenci aktarılmadı.")
                                 .arg(n.text())
                                 .arg(st.code)
                                 .arg(st.text);
            return result;
        }
        existing << key;
        ++result.added;
    }
    st = tx.commit();
    // Until the commit succeeds nothing is certain, so the counts are cleared here as well, and ok
    // is set only after this point.
    if (!st.ok()) {
        result.added = 0;
        result.existing = 0;
        result.message = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
        return result;
    }
    result.ok = true;
    result.message = QStringLiteral("AKTARMA TAMAMLANDI\n%1 öğrenci eklendi, kayıtlı %2 numara atlandı.").arg(result.added).arg(result.existing);
    return result;
}

void EXCELAKTAR(Context &c)
{
    // A read-only status adds no one.
    if (engine::isReadOnlyStatus(c.kul.STATU)) {
        ui().message(notAllowedNotice());
        return;
    }
    const QString path = ui().chooseFile(QStringLiteral("Öğrenci Bilgileri Dosyası"), c.settings.workbookFolder,
                                         QStringLiteral("Çalışma Kitapları (*.xlsx)"));
    // An empty path means that no file was chosen; the procedure ends without a message.
    if (path.isEmpty())
        return;
    // The result carries a text for success and failure alike, so it is shown without looking at
    // ok.
    ui().message(importIdentityWorkbook(c, path).message);
}

// Ties each procedure's code and title to its function. The wrappers drop the argument list, as
// these procedures work from the context alone.
void registerIdentityExports()
{
    Procedures &p = procedures();
    p.add(QStringLiteral("KIMLST1"), QStringLiteral("Foxpro Kimlik Dökümleri"), [](Context &c, const QVariantList &) { KIMLST1(c); });
    p.add(QStringLiteral("KREDIYAZ"), QStringLiteral("KYK BİLGİ"), [](Context &c, const QVariantList &) { KREDIYAZ(c); });
    p.add(QStringLiteral("EXCELAKTAR"), QStringLiteral("TIP BİLGİ"), [](Context &c, const QVariantList &) { EXCELAKTAR(c); });
}

} // namespace ogris::students
