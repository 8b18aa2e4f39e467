// Exam-result entry: the list of one course offering and the write of one accepted cell.

#include "grading/wsinav.h"

#include "db/text.h"
#include "engine/update.h"
#include "db/values.h"
#include "readall.h"
#include "grading/marks.h"
#include "lookups.h"

#include <QLocale>

namespace ogris::grading {





namespace {

// Builds the student list of one course offering and saves single marks back to the same course
// rows. list() refuses a bad course code or unit before it reads, then turns rows into entries
// through fillSinavEntry(); the key kept in an entry is what later leads accept() back to its row.
// accept() checks rights and text, reads the row again in a transaction, changes the column of the
// exam kind, commits and refills the entry. unitAllows() guards both ways in.
const QString courseTable = QStringLiteral("ogr.DERSALMA1");

// False for empty text. The range test takes ASCII 0 to 9, where QChar::isDigit would also let
// through digits of other scripts.
bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// A typed number rounded to a whole number, halves upward.
long long wholeMark(const QString &typed) { return grading::numericValue(typed).rounded(0).toLongLong(); }

// Tested after rounding: 100.4 becomes 100 and passes, 100.5 becomes 101 and fails, 0.4 becomes 0
// and fails.
bool isMark(long long n) { return n > 0 && n < 101; }

// Turkish casing turns a typed i into İ. The codes D, BC and SG hold no such letter, so they
// compare as in any locale.
QString upperTr(const QString &s) { return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(s); }

// The typed cell without blanks around, upper case.
QString cleaned(const QString &typed) { return upperTr(typed.trimmed()); }

bool numberOnly(ExamKind kind)
{
    return kind == ExamKind::Single || kind == ExamKind::Summer || kind == ExamKind::Success || kind == ExamKind::Exempt;
}

} // namespace

QString SinavEntry::cell(ExamKind kind) const
{
    switch (kind) {
    case ExamKind::Midterm:
        return VIZE;
    case ExamKind::Final:
        return FINAL;
    case ExamKind::MakeUp:
        return BUT;
    case ExamKind::Single:
        return TEK;
    case ExamKind::Summer:
        return YAZ;
    // Both kinds edit the same column. A stored 0 reads as blank, so the cell shows no number
    // outside 1-100.
    case ExamKind::Success:
    case ExamKind::Exempt:
        return FBASNOT.isZero() ? QString() : FBASNOT.rounded(0).toString(0);
    }
    return {};
}

// Shared by list(), refresh() and accept(), so a row reads the same whether just listed or just
// saved. ADSOY is left alone because the name comes from the identity row, not from the course
// row.
void fillSinavEntry(SinavEntry &e, const db::Record &row)
{
    using namespace grading;
    const StudentNumber s = StudentNumber::fromRecord(row);
    e.key = GradeKey{s, int(row.integer(QStringLiteral("AKTYIL"))), int(row.integer(QStringLiteral("DONEM"))),
                     CourseCode::fromRecord(row)};
    e.OGRNUM = s.text();
    e.KDUR = row.text(QStringLiteral("KAYITDUR"));
    e.IDUR = SNVKODGOS(row.text(QStringLiteral("ILKDUR")));
    e.SDUR = SNVKODGOS(row.text(QStringLiteral("SONDUR")));
    e.VIZE = SNVKODGOS(row.text(QStringLiteral("CHAARANOT")));
    e.FINAL = SNVKODGOS(row.text(QStringLiteral("CHAYARIYIL")));
    e.FBASNOT = row.decimal(QStringLiteral("NUMBASNOT"));
    e.BUT = SNVKODGOS(row.text(QStringLiteral("CHAYILSONU")));
    e.TEK = SNVSAYKOD(numericValue(row.text(QStringLiteral("TEKNOT"))));
    e.YAZ = SNVSAYKOD(db::decimalOf(row.value(QStringLiteral("YAZ")), 2));
}

bool ExamEntry::isReadOnlyStatus(const QString &statu)
{
    static const QStringList readOnly{QStringLiteral("99"), QStringLiteral("88"), QStringLiteral("77"), QStringLiteral("78")};
    return readOnly.contains(rtrim(statu));
}

bool ExamEntry::unitAllows(const GradeKey &k) const
{
    // A login whose unit is 0 or below is not bound to a unit and passes for every course.
    const int unit = m_c.kul.BIRKODU;
    if (unit <= 0)
        return true;
    // A department's course belongs to the unit of its department's equivalence code; a
    // common course is open to every unit, for the unit's own students.
    const QString esd = k.ders.DBIRKOD != 0 ? esdblkdbul(m_c, k.ders.DBIRKOD, k.ders.DBOLKOD)
                                            : esdblkdbul(m_c, k.ogr.BIRKOD, k.ogr.BOLKOD);
    // The first two characters of the equivalence code are the unit: a code beginning "05" belongs
    // to unit 5. An empty or non-numeric start leaves ok false, and access is refused.
    bool ok = false;
    const int owner = esd.left(2).toInt(&ok);
    return ok && owner == unit;
}

SinavList ExamEntry::list(const SinavQuery &q)
{
    SinavList out;
    const QString code = q.DERSKOD.trimmed();
    if (code.size() != 7 || !allDigits(code)) {
        out.message = courseCodeText;
        return out;
    }
    const CourseCode course = CourseCode::fromTextLenient(code);
    const bool common = course.DBIRKOD == 0;
    const QString unitText = q.BIRKOD.trimmed();
    int unit = 0;
    // A department's course can be judged once, before the query. A common course depends on the
    // unit of each student, so it is judged row by row in the loop below.
    if (!common) {
        if (unitText.isEmpty() || unitText.size() > 2 || !allDigits(unitText)) {
            out.message = unitMissingText;
            return out;
        }
        unit = unitText.toInt();
        // The student part of the key may stay empty, because unitAllows() looks at the course
        // alone when DBIRKOD is not 0.
        if (!unitAllows(GradeKey{{}, q.AKTYIL, q.DONEM, course})) {
            out.message = unitAccessText;
            return out;
        }
    }

    // The students, their names and statuses in one query. Rows of enrolment status B
    // count unless the unit's parameter row of the term marks the old midterm as valid
    // (VFLG 1); a unit without a parameter row lists them.
    QString sql = QStringLiteral(
        "SELECT d.*, k.OGRADI, k.OGRSOY FROM ogr.DERSALMA1 d "
        "JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
        "WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ? "
        "AND (d.SONUC IS NULL OR d.SONUC <> ?) AND k.OGRSTA = ? "
        "AND (d.ILKDUR IN (?, ?, ?, ?) OR (d.ILKDUR = ? AND NOT EXISTS (SELECT 1 FROM ogr.PARAMETRE1 p "
        "WHERE p.BIRKODU = ? AND p.AKTYIL = ? AND p.DONEM = ? AND p.VFLG = 1)))");
    // The order must follow the placeholders: five for the offering, the excluded SONUC, OGRSTA,
    // four ILKDUR letters, then B with the three values of its parameter row. SONUC has its own
    // NULL test in the text because NULL <> value is not true in SQL, and those rows would drop
    // out.
    QVariantList binds{course.DBIRKOD, course.DBOLKOD, course.DKOD, q.AKTYIL, q.DONEM, grading::resultExempt, QStringLiteral("K"),
                       QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("U"), QStringLiteral("Y"), QStringLiteral("B"),
                       course.DBIRKOD, q.AKTYIL, q.DONEM};
    // Text and value are added together, after the fixed ones, because this placeholder comes
    // last. The typed unit narrows the students, not the course.
    if (!common) {
        sql += QStringLiteral(" AND d.BIRKOD = ?");
        binds << unit;
    }
    sql += QStringLiteral(" ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM");
    out.sql = sql;
    out.binds = binds;

    db::Cursor cur = m_c.db->query(sql, binds);
    db::Record row(m_c.db->table(courseTable));
    for (;;) {
        const db::Status st = cur.next(row);
        if (st.code == db::NoMoreRows)
            break;
        if (!st.ok()) { // a driver error ends the reading with what was read
            out.status = st;
            break;
        }
        SinavEntry e;
        fillSinavEntry(e, row);
        if (common && !unitAllows(e.key))
            continue;
        e.ADSOY = (rtrim(db::textOf(cur.value(QStringLiteral("OGRADI")))) + QLatin1Char(' ')
                   + rtrim(db::textOf(cur.value(QStringLiteral("OGRSOY")))))
                      .left(30);
        out.entries << e;
    }
    return out;
}

// Walks the text once and puts the values in by position. A "?" inside a quoted literal stays, as
// does one left over when the values run out. "A = ? AND B = ?" with the number 7 and the text D'E
// gives A = 7 AND B = 'D''E'.
QString sqlWithValues(const QString &sql, const QVariantList &binds)
{
    QString out;
    out.reserve(sql.size() + 16 * binds.size());
    qsizetype next = 0;
    bool quoted = false; // inside a literal of the text itself
    for (const QChar ch : sql) {
        // A doubled quote inside a literal flips the flag twice, so the state is right again after
        // it.
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (ch != QLatin1Char('?') || quoted || next >= binds.size()) {
            out += ch;
            continue;
        }
        const QVariant &v = binds.at(next++);
        if (v.isNull() || !v.isValid())
            out += QStringLiteral("NULL");
        else if (v.metaType() == QMetaType::fromType<Decimal>())
            out += v.value<Decimal>().toString();
        else if (v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QDate)
            out += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            out += v.toString();
    }
    return out;
}

// Judges the typed text alone, without the database; the rule that ties a final to its midterm is
// tested in accept() against the stored row.
QString ExamEntry::check(ExamKind kind, const QString &typed)
{
    const QString t = cleaned(typed);
    if (grading::isNumeric(t))
        return isMark(wholeMark(t)) ? QString() : markRangeText;
    if (kind == ExamKind::Success || kind == ExamKind::Exempt)
        return markRangeText; // the success mark is a number
    // Single and Summer get this far: a blank passes and is later written as 0, while Success and
    // Exempt have already refused it.
    if (numberOnly(kind))
        return t.isEmpty() ? QString() : markRangeText;
    if (t.isEmpty() || t == u"D" || t == u"BC" || t == u"SG")
        return {};
    return markCodeText;
}

// Finds the row by the key in the entry. When the read fails, the entry keeps the values it had.
bool ExamEntry::refresh(SinavEntry &entry)
{
    db::Record row(m_c.db->table(courseTable));
    entry.key.setInto(row);
    if (!m_c.db->get(row, row.table()->key(QStringLiteral("DNOTKEY"))).ok())
        return false;
    const QString name = entry.ADSOY;
    fillSinavEntry(entry, row);
    entry.ADSOY = name;
    return true;
}

CellResult ExamEntry::accept(SinavEntry &entry, ExamKind kind, const QString &typed)
{
    CellResult res;
    const auto refused = [&](const QString &message) {
        res.outcome = CellResult::Refused;
        res.message = message;
        refresh(entry);
        return res;
    };
    // The grid blocks editing too, but the rule is kept here for any caller. The empty message
    // means the window shows nothing.
    if (readOnly())
        return refused({});
    if (!unitAllows(entry.key))
        return refused(unitAccessText);
    if (const QString m = check(kind, typed); !m.isEmpty())
        return refused(m);

    const QString t = cleaned(typed);
    const bool numeric = grading::isNumeric(t);
    // For a blank n stays 0, which is the value Summer stores for a cleared mark.
    const long long n = numeric ? wholeMark(t) : 0;
    const QString number = QString::number(n);
    // Stored letter of the codes BC, D, SG (blank for an empty cell).
    const QString code = numeric ? QString() : grading::SNVGOSKOD(t);

    db::Database &db = *m_c.db;
    const db::Key *key = db.table(courseTable)->key(QStringLiteral("DNOTKEY"));
    db::Record row(db.table(courseTable));
    entry.key.setInto(row);
    bool midtermMissing = false;
    db::Status st;
    {
        // This block bounds the life of tx, so the transaction object is gone before refresh()
        // reads the row again further down.
        db::Transaction tx(db);
        st = tx.begin();
        if (st.ok())
            st = db.get(row, key); // read again inside the transaction: another workstation's write is not lost
        if (st.ok()) {
            // touchSondur tells whether the exam may change SONDUR. A midterm typed as BC puts U
            // into both CHAARANOT and SONDUR; correcting it to 60 stores "60" and blanks SONDUR. A
            // numeric or blank final leaves SONDUR as it was.
            const auto setMark = [&](const char *column, bool touchSondur) {
                const QString col = QString::fromLatin1(column);
                if (numeric) {
                    row.set(col, number);
                    if (touchSondur && kind == ExamKind::Midterm)
                        row.set(QStringLiteral("SONDUR"), QString());
                    return;
                }
                row.set(col, code);
                if (!touchSondur)
                    return;
                // BC and D also end the course; another midterm (blank or SG) clears that.
                if (code == u"U" || code == u"D")
                    row.set(QStringLiteral("SONDUR"), code);
                else if (kind == ExamKind::Midterm)
                    row.set(QStringLiteral("SONDUR"), QString());
            };
            switch (kind) {
            case ExamKind::Midterm:
                setMark("CHAARANOT", true);
                break;
            case ExamKind::Final: {
                const QString midterm = row.text(QStringLiteral("CHAARANOT"));
                // Judged by the midterm just read in this transaction, not by the one on screen. A
                // stored "45" lets a numeric final through; a letter code does not. A final typed
                // as a code, or left blank, is written without this test.
                if (numeric && !(grading::isNumeric(midterm) && isMark(wholeMark(midterm))))
                    midtermMissing = true;
                else
                    setMark("CHAYARIYIL", true);
                break;
            }
            case ExamKind::MakeUp:
                setMark("CHAYILSONU", false);
                break;
            case ExamKind::Single:
                row.set(QStringLiteral("TEKNOT"), numeric ? number : QStringLiteral("0"));
                break;
            case ExamKind::Summer:
                row.set(QStringLiteral("YAZ"), double(n));
                break;
            case ExamKind::Success:
            case ExamKind::Exempt:
                // n is 1-100 here, since check() refuses a blank for both kinds.
                row.set(QStringLiteral("NUMBASNOT"), QVariant::fromValue(Decimal(n)));
                break;
            }
            if (!midtermMissing) {
                // Stamped before the update, so the mark and its stamp go out in one statement.
                engine::stamp(row, m_c, QLatin1Char('D'), sinavAuditPath);
                st = db.update(row, key);
                if (st.ok())
                    st = tx.commit();
            }
        }
    }
    // Comes before the test of st, which is still ok in this case because begin and read
    // succeeded.
    if (midtermMissing)
        return refused(finalNeedsMidtermText);
    if (!st.ok()) {
        res.outcome = CellResult::Failed;
        res.status = st;
        res.message = QString::number(st.code);
        refresh(entry);
        return res;
    }
    res.outcome = CellResult::Saved;
    const QString name = entry.ADSOY;
    // The row in memory is the one just committed, so the entry is filled from it without another
    // read.
    fillSinavEntry(entry, row);
    entry.ADSOY = name;
    return res;
}

} // namespace ogris::grading
