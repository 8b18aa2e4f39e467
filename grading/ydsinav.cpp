/*
 * Turns one typed language exam entry into the stored state of a student's course row, and gives
 * the selection window its checks and its list. checkLanguageSelection settles whether the user
 * may go on, listLanguageExam reads the rows, and enterLanguageResult takes one entry through
 * check, derivation, write and line refresh. The rules for mark and result sit in languageOutcome,
 * which touches no database, so they can be followed by their arguments alone. State passes
 * between the calls only through the selection, the line and the row in ogr.DERSALMA1, which is
 * read afresh for each entry.
 */
#include "grading/ydsinav.h"

#include "engine/update.h"
#include "db/values.h"
#include "readall.h"
#include "grading/marks.h"
#include "lookups.h"

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

// An entry that is digits only is a number (its value in *n).
bool entryNumber(const QString &e, int *n)
{
    // Surrounding blanks are allowed, so " 85 " gives 85 and "007" gives 7. A sign or a decimal
    // point makes the entry no number: "-5" and "85.5" return false, and *n is then left as the
    // caller set it.
    const QString t = e.trimmed();
    if (t.isEmpty())
        return false;
    // Compared with the plain characters 0 to 9, because QChar::isDigit would also accept the
    // digits of other scripts.
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    *n = t.toInt();
    return true;
}

// The case change does not depend on the system's language, so the code letters compare the same
// under a Turkish setup. Blanks are cut as well.
QString normalised(const QString &typed) { return typed.trimmed().toUpper(); }

// The success mark has no deadline of its own: it shares the make-up date through the default
// branch.
QDate deadlineOf(const LanguageParameters &p, LanguageExam exam)
{
    switch (exam) {
    case LanguageExam::Midterm: return p.midtermDeadline;
    case LanguageExam::Final: return p.finalDeadline;
    default: return p.makeUpDeadline;
    }
}

QString deadlineText(LanguageExam exam)
{
    switch (exam) {
    case LanguageExam::Midterm: return QStringLiteral("Arasınav Sonuçlarının Son Giriş Tarihi:");
    case LanguageExam::Final: return QStringLiteral("YY.I.Sınav Sonuçlarının Son Giriş Tarihi:");
    case LanguageExam::MakeUp: return QStringLiteral("YY.II.SInav Sonuçlarının Son Giriş Tarihi:");
    case LanguageExam::Success: return QStringLiteral("Başarı Notu Sonuçlarının Son Giriş Tarihi:");
    }
    return {};
}

// Counts the user's assignment rows for exactly this course, year and term. A blank staff number
// answers no without a query.
bool hasTeachingAssignment(Context &c, const LanguageSelection &s)
{
    const QString sicil = rtrim(c.kul.SICILNO);
    if (sicil.isEmpty())
        return false;
    const CourseCode k = s.course();
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ogr.DERSOGRETIM1 WHERE SICILNO = ? AND DBIRKOD = ? AND DBOLKOD = ? "
                                       "AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");
    db::Cursor cur = c.db->query(sql, {sicil, k.DBIRKOD, k.DBOLKOD, k.DKOD, s.AKTYIL, s.DONEM});
    const db::Status st = cur.next();
    // A failed read is reported and then counts as no assignment, so checkLanguageSelection closes
    // the window instead of opening a list on an unanswered question.
    if (!st.ok()) {
        reportReadFailure(c, QStringLiteral("ogr.DERSOGRETIM1"), sql, st);
        return false;
    }
    return intOf(cur.value(0)) > 0;
}

// The evaluation kind of the term course: 2 marks a pass/fail course.
bool isPassFail(Context &c, const CourseCode &k, int year, int term)
{
    db::Record r(c.db->table(QStringLiteral("ogr.DONDERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), k.DBIRKOD).set(QStringLiteral("DBOLKOD"), k.DBOLKOD).set(QStringLiteral("DKOD"), k.DKOD)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    return c.db->get(r).ok() && r.integer(QStringLiteral("DEGSEK")) == 2;
}

// Copies the stored row into the columns that the list shows for this exam kind. The choice of P1
// and P2 must match the one in listLanguageExam, or a line would change its meaning after its
// first entry. The name and the student number are left alone.
void refreshLine(LanguageLine &l, LanguageExam exam, const db::Record &row)
{
    l.ILKDUR = row.text(QStringLiteral("ILKDUR"));
    l.SONUC = row.text(QStringLiteral("SONUC"));
    l.BASNOT = row.decimal(QStringLiteral("NUMBASNOT"));
    switch (exam) {
    case LanguageExam::Midterm:
        l.P1 = row.text(QStringLiteral("CHAARANOT"));
        break;
    case LanguageExam::Final:
        l.P1 = row.text(QStringLiteral("CHAARANOT"));
        l.P2 = row.text(QStringLiteral("CHAYARIYIL"));
        break;
    case LanguageExam::MakeUp:
        l.P1 = row.text(QStringLiteral("CHAARANOT"));
        l.P2 = row.text(QStringLiteral("CHAYILSONU"));
        break;
    case LanguageExam::Success:
        // The success list has no character mark of its own, so its edited column shows NUMBASNOT
        // as text.
        l.P1 = l.BASNOT.toString();
        break;
    }
}

} // namespace

LanguageParameters languageParameters(Context &c, int unit, int year, int term)
{
    LanguageParameters p;
    db::Record r(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    // The caller sees only found: on a failed get the three dates stay invalid, which
    // checkLanguageSelection reads together with found before it compares a deadline.
    if (!c.db->get(r).ok())
        return p;
    p.found = true;
    p.threshold = r.decimal(QStringLiteral("HOMINNOT"));
    p.midtermWeight = r.decimal(QStringLiteral("HASY"));
    p.finalWeight = r.decimal(QStringLiteral("HFSY"));
    p.makeUpWeight = r.decimal(QStringLiteral("HBSY"));
    p.midtermDeadline = r.date(QStringLiteral("ATARIH"));
    p.finalDeadline = r.date(QStringLiteral("FTARIH"));
    p.makeUpDeadline = r.date(QStringLiteral("BTARIH"));
    return p;
}

LanguageCheck checkLanguageSelection(Context &c, const LanguageSelection &s)
{
    // Asked first, so a user without the assignment learns nothing about deadlines or parameters.
    if (!hasTeachingAssignment(c, s))
        return {LanguageCheck::Closes, noRightText};
    const LanguageParameters p = languageParameters(c, s.course().DBIRKOD, s.AKTYIL, s.DONEM);
    const QDate deadline = deadlineOf(p, s.exam);
    if (p.found && deadline.isValid() && deadline < c.clock.today())
        return {LanguageCheck::Closes, deadlineText(s.exam) + deadline.toString(QStringLiteral("dd/MM/yyyy"))};
    // The typed texts are tested and not course(), because toInt gives 0 both for an empty part
    // and for "00", and unit 00 is a valid one.
    if (s.DBIRKOD.trimmed().isEmpty() || s.DBOLKOD.trimmed().isEmpty() || s.DKOD.trimmed().isEmpty() || s.AKTYIL == 0
        || s.DONEM == 0)
        return {LanguageCheck::Stays, incompleteText};
    if (!p.found)
        return {LanguageCheck::Stays, noParametersText};
    return {};
}

// Builds one query from a common part and a condition per exam kind, then turns each row into a
// line as it arrives. The order of the selected columns matters, since the loop reads them by
// position.
LanguageList listLanguageExam(Context &c, const LanguageSelection &s, const std::function<void(int bar)> &progress)
{
    LanguageList out;
    const CourseCode k = s.course();
    QString sql = QStringLiteral(
        "SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, k.OGRADI, k.OGRSOY, d.CHAARANOT, d.CHAYARIYIL, d.CHAYILSONU, "
        "d.NUMBASNOT, d.SONUC, d.ILKDUR FROM ogr.DERSALMA1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD "
        "AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM "
        "WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ? "
        "AND COALESCE(d.SONUC, '') <> 'MUAF' ");
    // COALESCE turns NULL into an empty text. Without it a comparison such as NULL <> 'D' is not
    // true in SQL, and students with no mark yet would drop out of the list.
    const QString ilk = QStringLiteral("COALESCE(d.ILKDUR, '')");
    const QString vize = QStringLiteral("COALESCE(d.CHAARANOT, '')");
    const QString fin = QStringLiteral("COALESCE(d.CHAYARIYIL, '')");
    switch (s.exam) {
    case LanguageExam::Midterm:
        sql += QStringLiteral("AND %1 IN ('I', 'D', 'U', 'Y', 'B') ").arg(ilk);
        break;
    case LanguageExam::Final:
        // A midterm of G is not excluded here, so those students can still receive a final mark.
        sql += QStringLiteral("AND %1 <> 'A' AND %2 <> 'D' AND %2 <> 'M' ").arg(ilk, vize);
        if (s.practical != 1)
            sql += QStringLiteral("AND %1 <> 'U' ").arg(vize);
        break;
    case LanguageExam::MakeUp:
        // Takes students whose result is KALDI, and also those who already have a make-up entry.
        // The second part keeps a student listed after passing by the make-up, so that the entry
        // can still be corrected.
        sql += QStringLiteral("AND %1 <> 'D' AND %1 <> 'M' AND %2 <> 'D' AND %2 <> 'M' AND %3 <> 'A' "
                              "AND (COALESCE(d.SONUC, '') = 'KALDI' OR TRIM(COALESCE(d.CHAYILSONU, '')) <> '') ")
                   .arg(vize, fin, ilk);
        if (s.practical != 1)
            sql += QStringLiteral("AND %1 <> 'U' AND %2 <> 'U' ").arg(vize, fin);
        break;
    case LanguageExam::Success:
        sql += QStringLiteral("AND %1 <> 'A' ").arg(ilk);
        break;
    }
    sql += QStringLiteral("ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM");
    // Nothing else is sent on the connection while the rows come: they stream in.
    db::Cursor cur = c.db->query(sql, {k.DBIRKOD, k.DBOLKOD, k.DKOD, s.AKTYIL, s.DONEM}, db::Database::Read::Streamed);
    db::Status st;
    int bar = 0;
    while ((st = cur.next()).ok()) {
        LanguageLine l;
        l.ogr = {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
        l.OGRADI = textOf(cur.value(4)).left(14);
        l.OGRSOY = textOf(cur.value(5)).left(16);
        l.BASNOT = decimalOf(cur.value(9), 0);
        l.SONUC = textOf(cur.value(10));
        l.ILKDUR = textOf(cur.value(11));
        switch (s.exam) {
        case LanguageExam::Midterm: l.P1 = textOf(cur.value(6)); break;
        case LanguageExam::Final: l.P1 = textOf(cur.value(6)); l.P2 = textOf(cur.value(7)); break;
        case LanguageExam::MakeUp: l.P1 = textOf(cur.value(6)); l.P2 = textOf(cur.value(8)); break;
        case LanguageExam::Success: l.P1 = l.BASNOT.toString(); break;
        }
        out.lines.append(l);
        // The bar value runs 1 to 59 and then starts again at 0, since the number of rows is not
        // known while they stream in.
        if (++bar >= 60)
            bar = 0;
        if (progress)
            progress(bar);
    }
    // Running out of rows is the normal end. Another status is reported and handed back, together
    // with the lines read before it.
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.DERSALMA1"), sql, st);
        out.status = st;
    }
    return out;
}

QString checkLanguageEntry(const QString &typed)
{
    const QString e = normalised(typed);
    int n = 0;
    // Only the upper bound needs a test, because entryNumber accepts no minus sign.
    if (entryNumber(e, &n))
        return n <= 100 ? QString() : markRangeText0;
    if (e == u"D" || e == u"M" || e == u"U" || e == u"G")
        return {};
    return dmugText;
}

LanguageOutcome languageOutcome(LanguageExam exam, const QString &entry, const QString &midterm, bool passFail,
                                const LanguageParameters &p)
{
    const QString e = normalised(entry);
    int n = 0;
    const bool number = entryNumber(e, &n);
    const Decimal value = number ? Decimal::fromUnits(n, 0) : Decimal();
    LanguageOutcome o;
    // M comes before the exam kinds, so an exemption gives the same outcome in all four lists,
    // with no mark.
    if (e == u"M")
        return {QStringLiteral("M"), Decimal(), resultExempt};
    if (exam == LanguageExam::Success) {
        if (number)
            return {QString(), value, value < p.threshold ? resultFailed : resultPassed};
        return {e, Decimal(), resultFailed};
    }
    if (exam == LanguageExam::Midterm) {
        if (number) {
            // In a course with marks a midterm decides nothing yet: end status, mark and result
            // all come back empty, and the caller writes them over what the row held.
            if (!passFail)
                return {};
            return value < p.threshold ? LanguageOutcome{QString(), Decimal(), resultFailed}
                                       : LanguageOutcome{QString(), value, resultPassed};
        }
        // G leaves the result open in a course with marks. D and U, and G in a pass/fail course,
        // end in resultFailed.
        if (e == u"G" && !passFail)
            return {e, Decimal(), QString()};
        return {e, Decimal(), resultFailed};
    }
    // First and second exam.
    if (passFail) {
        if (number)
            return value < p.threshold ? LanguageOutcome{QString(), Decimal(), resultFailed}
                                       : LanguageOutcome{QString(), value, resultPassed};
        return {e, Decimal(), resultFailed};
    }
    int v = 0;
    // A midterm that is blank or a code is no number and enters the sum as Decimal().
    const Decimal mid = entryNumber(midterm, &v) ? Decimal::fromUnits(v, 0) : Decimal();
    const Decimal weight = exam == LanguageExam::Final ? p.finalWeight : p.makeUpWeight;
    const Decimal hundred = Decimal::fromUnits(100, 0);
    // With weights 45 and 55, midterm 49 and final 68 the sum is 22.05 + 37.40 = 59.45, held to
    // 59.5 and then to 60. Rounding once would give 59 and, at a threshold of 60, turn a pass into
    // a fail.
    const Decimal weighted = (p.midtermWeight * mid / hundred + weight * value / hundred).rounded(1);
    o.NUMBASNOT = weighted.rounded(0);
    o.SONDUR = number ? QString() : e;
    // Both the exam itself and the weighted mark must reach the threshold. With weights 40 and 60
    // and a threshold of 60, midterm 100 and final 55 weigh to 73, yet the result is failed
    // because 55 is below 60.
    o.SONUC = value < p.threshold || o.NUMBASNOT < p.threshold ? resultFailed : resultPassed;
    return o;
}

LanguageWrite enterLanguageResult(Context &c, const LanguageSelection &s, LanguageLine &line, const QString &typed)
{
    LanguageWrite w;
    w.message = checkLanguageEntry(typed);
    // A refused entry leaves before the database is touched, and the line stays as it was.
    if (!w.message.isEmpty())
        return w;
    const QString e = normalised(typed);
    const CourseCode k = s.course();
    db::Record original(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    GradeKey{line.ogr, s.AKTYIL, s.DONEM, k}.setInto(original);

    engine::UpdateSpec put;
    put.table = QStringLiteral("ogr.DERSALMA1");
    put.auditPath = languageAuditPath;
    put.errorIsDriverCode = true;
    {
        db::Transaction tx(*c.db);
        db::Status st = tx.begin();
        if (st.ok())
            st = c.db->get(original);
        if (st.ok()) {
            // The copy takes the changes while original keeps the row as read, because
            // engine::write is given both.
            db::Record row = original;
            int n = 0;
            const bool number = entryNumber(e, &n);
            // A code in the success list is decided without the threshold, so the parameter row is
            // read only when it is used.
            const bool needsParameters = s.exam != LanguageExam::Success || number;
            const LanguageParameters p = needsParameters ? languageParameters(c, k.DBIRKOD, s.AKTYIL, s.DONEM) : LanguageParameters{};
            const bool passFail = s.exam != LanguageExam::Success && isPassFail(c, k, s.AKTYIL, s.DONEM);
            // The first and second exam weigh in the row's midterm: one outside 0-100 is
            // named, and nothing is worked out of it or written.
            if ((s.exam == LanguageExam::Final || s.exam == LanguageExam::MakeUp) && !passFail) {
                if (const QString refusal = markRefusal(GradeKey{line.ogr, s.AKTYIL, s.DONEM, k},
                                                        {{"CHAARANOT", row.text(QStringLiteral("CHAARANOT"))}});
                    !refusal.isEmpty()) {
                    tx.rollback();
                    w.message = refusal;
                    refreshLine(line, s.exam, original);
                    return w;
                }
            }
            // The midterm comes from the row just read in this transaction and not from line.P1,
            // which may be older than the stored value.
            const LanguageOutcome o = languageOutcome(s.exam, e, row.text(QStringLiteral("CHAARANOT")), passFail, p);
            // A number is stored as typed, 0 included; a code as its capital letter.
            const QString stored = number ? typed.trimmed() : e;
            switch (s.exam) {
            case LanguageExam::Midterm: row.set(QStringLiteral("CHAARANOT"), stored); break;
            case LanguageExam::Final: row.set(QStringLiteral("CHAYARIYIL"), stored); break;
            case LanguageExam::MakeUp: row.set(QStringLiteral("CHAYILSONU"), stored); break;
            // The success mark has no character column: its number goes only into NUMBASNOT below.
            case LanguageExam::Success: break;
            }
            // All three are written for each entry, empty values included, so nothing of an
            // earlier outcome stays beside the new mark.
            row.set(QStringLiteral("SONDUR"), o.SONDUR);
            row.set(QStringLiteral("NUMBASNOT"), QVariant::fromValue(o.NUMBASNOT));
            row.set(QStringLiteral("SONUC"), o.SONUC);
            const engine::WriteResult r = engine::write(c, put, engine::Mode::Change, row, original);
            if (r.saved()) {
                // The entry counts as saved only after the commit succeeds. A failed commit goes
                // on to the failure path below, like a failed read or write.
                st = tx.commit();
                if (st.ok()) {
                    w.saved = true;
                    refreshLine(line, s.exam, row);
                    return w;
                }
            } else {
                st = r.status;
            }
        }
        w.status = st;
        w.message = QString::number(st.code);
    }
    // The row as it is stored after the failure.
    db::Record stored(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    GradeKey{line.ogr, s.AKTYIL, s.DONEM, k}.setInto(stored);
    // The block above has ended, and the transaction object with it, before this read. If the read
    // fails too, the line keeps its former values.
    if (c.db->get(stored).ok())
        refreshLine(line, s.exam, stored);
    return w;
}

} // namespace ogris::grading
