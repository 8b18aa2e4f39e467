/*
 * Evaluates one student's marks in one course, turns them into a mark and letter, and stores the
 * outcome. The caller keeps an Article23 that carries the state between steps: article23Student
 * checks the student, article23Courses lists the courses, article23Select loads a row,
 * article23Calculate works out the result in memory and article23Save writes it. The order
 * matters, because each later step relies on what the earlier ones left there, above all status,
 * markRefusal and calculated. Years before 2005 go through evaluateOld, later ones through
 * evaluate23. Saving a main course row with a success mark also recomputes the student's GPAs and
 * final letters within the same transaction.
 */
#include "grading/article23.h"

#include "db/text.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/gradetabs.h"
#include "grading/marks.h"
#include "interaction.h"
#include "lookups.h"

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

// ------------------------------------------------------------------ weights and arithmetic

bool readExamWeights(Context &c, int unit, int year, int term, ExamWeights *w)
{
    // The key is unit, year and term. A missing row gives false without a report, because
    // article23Calculate has its own message for it; other read failures are reported here. On
    // false *w is left untouched.
    db::Record r(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    const db::Status st = c.db->get(r);
    if (!st.ok()) {
        if (st.code != db::RecordNotFound)
            reportReadFailure(c, QStringLiteral("ogr.PARAMETRE1"), QStringLiteral("PARKEY"), st);
        return false;
    }
    // Weights are rounded to whole percentages. The list below fills ExamWeights by position, so
    // its order must match the order of the fields.
    auto v = [&r](const char *col) { return r.decimal(QString::fromLatin1(col)).rounded(0); };
    *w = {v("ASY"), v("FSY"), v("BSY"), v("TSY"), v("HASY"), v("HFSY"), v("HBSY")};
    return true;
}

// Accepts ASCII digits and the exact length only. Callers cut the text at fixed positions
// afterwards, so a short number or a stray letter must stop here.
bool isDigits(const QString &text, int length)
{
    if (text.size() != length)
        return false;
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Access to a unit's data: a privileged login or a user of unit 0 reaches any unit, others just
// the one whose two digits open esd. For a user of unit 5, "0512" is reached and "0612" is not.
bool reachesEquivalence(Context &c, const QString &esd)
{
    return isPrivilegedLogin(c) || c.kul.BIRKODU == 0 || esd.left(2).toInt() == c.kul.BIRKODU;
}

QString missingWeightsMessage() { return QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı"); }

// The share of a mark, not rounded: 70 at weight 40 gives 28. Rounding waits for the sum, so that
// two shares do not each lose a fraction.
Decimal weighted(const Decimal &mark, const Decimal &weight) { return (mark * weight / Decimal(100)); }

int roundMark(const Decimal &v) { return int(v.rounded(0).toLongLong()); }

namespace {

bool num(const QString &s) { return isNumeric(s); }
Decimal val(const QString &s) { return numericValue(s); }
// The two text codes that bar a student from the make-up and the single-course exam.
bool absentOrFailed(const QString &s) { return s == QLatin1String("U") || s == QLatin1String("D"); }

const QString notResponsible = QStringLiteral("Öğrenci bu dersten sorumlu değil");
QString refusedFor(const char *what)
{
    return QStringLiteral("Öğrenci Bu Dersten Devamsız yada Ugulamada Başarısız olmuşsa \n") + QString::fromUtf8(what);
}

} // namespace

// ------------------------------------------------------------------ the formulas

Eval23Result evaluate23(const Eval23Input &in)
{
    // Works in three stages: V from midterm and final, U from the make-up, T from the
    // single-course exam, and then picks W and the letters. A refusal returns early with a message
    // and without setting done, so the caller must test done before using the marks.
    Eval23Result r;
    const QString &M = in.M, &F = in.F, &B = in.B, &T = in.T;
    // Preparatory students have their own weights for midterm, final and make-up; the
    // single-course exam has one weight for both groups.
    const Decimal A = in.preparatory ? in.w.HASY : in.w.ASY;
    const Decimal Fw = in.preparatory ? in.w.HFSY : in.w.FSY;
    const Decimal Bw = in.preparatory ? in.w.HBSY : in.w.BSY;
    const Decimal Tw = in.w.TSY;
    // A working copy, because a numeric final clears the old status below and the later exams are
    // then judged without it. "M" is kept and leads to a refusal there.
    QString SD = in.SD;
    Decimal P = in.P;
    const bool SDM = SD == QLatin1String("M");

    // Midterm and final.
    QString RC = SD;
    // X is the ordinary sum and Y an alternative that wins whenever it is above zero.
    Decimal X, Y;
    if (num(F)) {
        if (!SDM)
            SD.clear();
        // Both marks present: 50 at weight 40 and 60 at weight 60 give 20 + 36 = 56, and the old
        // status is dropped from RC unless it is "M".
        if (num(M)) {
            X = weighted(val(M), A) + weighted(val(F), Fw);
            if (!SDM)
                RC.clear();
        } else {
            // Without a numeric midterm the final counts by its share alone, 60 at weight 60
            // giving 36. Dropping P means that the previous midterm adds nothing to a make-up or
            // single-course mark either; it helps there only when the final is not a number.
            P = Decimal();
            X = Y = weighted(val(F), Fw);
            if (absentOrFailed(M)) {
                X = Decimal();
                RC = M;
            } else if (!SDM) {
                RC.clear();
            }
        }
    } else if (F == QLatin1String("U") || F == QLatin1String("D") || F == QLatin1String("X")) {
        // These codes in place of a final give a mark of zero, and the code itself becomes the
        // status to be stored.
        X = Decimal();
        RC = F;
    } else if (F == QLatin1String("G") || F.isEmpty() || F == QLatin1String("K")) {
        if (num(M)) {
            // With no final yet the midterm share stands alone: 50 at weight 40 gives 20. The
            // ordinary weight is used here for preparatory students as well.
            X = weighted(val(M), in.w.ASY);
            if (!SDM)
                RC.clear();
        } else if (M == QLatin1String("K") && F == QLatin1String("K")) {
            // "K" in both places gives zero, which leads to "FF" at the end unless the status is
            // "U" or "D".
            X = Decimal();
        } else if (!absentOrFailed(RC)) {
            // One instead of zero keeps the row out of the rule at the end that forces "FF" on a
            // mark of zero.
            X = Decimal(1);
        }
    }
    r.V = roundMark(Y > Decimal() ? Y : X);
    r.RC = RC;

    // Hands back what has been worked out so far together with the reason. clearMakeUp tells
    // article23Calculate to empty the make-up entry as well.
    auto refuse = [&r](const QString &message, bool clearMakeUp) {
        r.refusal = message;
        r.clearMakeUp = clearMakeUp;
        return r;
    };

    // The make-up.
    if (num(B)) {
        // The sums start again from zero so that nothing of the final leaks into the make-up. The
        // rules differ by year: 2005 knows one refusal, while from 2006 several are tried in turn
        // and the first that applies gives the message. The letter test there compares text, so
        // "AA", "BB" and "CB" count as passing and "DC" does not.
        X = Y = Decimal();
        if (in.year == 2005) {
            if (SD == QLatin1String("M"))
                return refuse(notResponsible, false);
            if (num(M)) {
                X = weighted(val(M), A) + weighted(val(B), Bw);
            } else {
                X = weighted(val(B), Bw);
                // The previous midterm stands in for the missing one: P 40 at weight 40 and a
                // make-up of 70 at weight 60 give 16 + 42 = 58, against 42 in X.
                Y = weighted(P, A) + weighted(val(B), Bw);
            }
        } else if (in.year >= 2006) {
            // A row that already has a passing letter (CC or better) takes no make-up; a row
            // without a letter does.
            if (!in.L0.isEmpty() && in.L0 <= QLatin1String("CC"))
                return refuse(QStringLiteral("Öğrenci ") + in.courseCode + QStringLiteral(" kodlu dersten başarılı olmuştur..."), true);
            if (SD == QLatin1String("M"))
                return refuse(notResponsible, true);
            // SD is already empty when the final was a number, so this refuses just those whose
            // final is no number.
            if (absentOrFailed(SD))
                return refuse(refusedFor("Bütünleme Notu Girilemez."), true);
            if (in.summerWeb)
                return refuse(QStringLiteral("Bu öğrenci yaz okluna devam etmiştir..."), true);
            if (num(M)) {
                X = weighted(val(M), A) + weighted(val(B), Bw);
            } else {
                X = weighted(val(B), Bw);
                Y = weighted(P, A) + weighted(val(B), Bw);
                if (absentOrFailed(M)) {
                    // The midterm's own code refuses too, even if the status was clear. The sums
                    // above are then dropped and U stays unset.
                    r.RC = M;
                    return refuse(refusedFor("Bütünleme Notu Girilemez."), false);
                }
            }
        }
        r.U = roundMark(Y > Decimal() ? Y : X);
    }

    // The single-course exam.
    if (num(T)) {
        // Same scheme as the make-up with the single-course weight: a midterm of 50 at weight 40
        // and an exam of 80 at weight 60 give 20 + 48 = 68. These refusals leave the make-up entry
        // alone.
        X = Y = Decimal();
        if (SD == QLatin1String("M"))
            return refuse(notResponsible, false);
        if (absentOrFailed(SD))
            return refuse(refusedFor("Tekders Notu Girilemez."), false);
        if (num(M)) {
            X = weighted(val(M), A) + weighted(val(T), Tw);
        } else {
            X = weighted(val(T), Tw);
            Y = weighted(P, A) + weighted(val(T), Tw);
            if (absentOrFailed(M)) {
                r.RC = M;
                return refuse(refusedFor("Tekders Notu Girilemez."), false);
            }
        }
        r.T = roundMark(Y > Decimal() ? Y : X);
    }

    // The choice and the letters.
    auto grade = [&in](int mark) { return absoluteGrade(in.year, in.entryYear, Decimal(mark)); };
    // The choice goes by kind and not by height: a single-course mark of 50 beats a make-up of 70.
    // A mark that rounds to zero counts as not taken and the next kind is tried. After a
    // single-course exam main keeps the grade of V, because article23Save stores the exam's grade
    // in a row of its own; after a make-up main takes the make-up's grade.
    if (r.T > 0) {
        r.W = r.T;
        r.single = grade(r.T);
        r.main = grade(r.V);
        r.shown = r.single;
    } else if (r.U > 0) {
        r.W = r.U;
        r.makeUp = grade(r.U);
        r.main = r.makeUp;
        r.shown = r.makeUp;
    } else {
        r.W = r.V;
        r.main = grade(r.V);
        r.shown = r.main;
    }
    // A zero without a "U" or "D" status is a plain fail, whatever letter the grade lookup gave.
    // Only the letters are replaced; the grade points stay.
    if (!absentOrFailed(r.RC) && r.W == 0) {
        r.main.letter = QStringLiteral("FF");
        r.shown.letter = QStringLiteral("FF");
    }
    r.done = true;
    return r;
}

// The evaluation for years before 2005. It has one mark and one letter, refuses nothing, and does
// not look at the single-course entry.
Eval23Result evaluateOld(const Eval23Input &in)
{
    Eval23Result r;
    const QString &M = in.M, &F = in.F, &B = in.B;
    const Decimal A = in.preparatory ? in.w.HASY : in.w.ASY;
    const Decimal Fw = in.preparatory ? in.w.HFSY : in.w.FSY;
    const Decimal Bw = in.preparatory ? in.w.HBSY : in.w.BSY;
    QString SD = in.SD;
    QString RC = SD;
    Decimal X, Y;
    // The make-up replaces the final; without either only the midterm counts.
    const QString &second = num(B) ? B : F;
    const Decimal secondWeight = num(B) ? Bw : Fw;
    if (num(second)) {
        if (SD != QLatin1String("M"))
            SD.clear();
        if (num(M)) {
            // For example a midterm of 50 at weight 40 and a make-up of 70 at weight 60 give 20 +
            // 42 = 62, whatever the final was.
            X = weighted(val(M), A) + weighted(val(second), secondWeight);
        } else {
            X = weighted(val(second), secondWeight);
            Y = weighted(in.P, A) + weighted(val(second), secondWeight);
            if (absentOrFailed(M)) {
                X = Decimal();
                RC = M;
            }
        }
    } else if (absentOrFailed(F)) {
        X = Decimal();
        RC = F;
    } else if ((F == QLatin1String("G") || F.isEmpty()) && !absentOrFailed(SD)) {
        // As in evaluate23, the midterm share alone, or one in place of zero so that the "FF" rule
        // does not apply.
        X = num(M) ? weighted(val(M), in.w.ASY) : Decimal(1);
    }
    // Both sums are rounded before the choice here, so a Y that rounds to zero gives way to X. In
    // evaluate23 the unrounded Y decides.
    const int x = roundMark(X), y = roundMark(Y);
    r.RC = RC;
    r.W = y > 0 ? y : x;
    // V repeats W because this scheme keeps no separate marks for the exams.
    r.V = r.W;
    r.main = Grade::fromAnswer(HARFESKI(Decimal(r.W)));
    if (!absentOrFailed(RC) && r.W == 0)
        r.main.letter = QStringLiteral("FF");
    r.shown = r.main;
    r.done = true;
    return r;
}

// ------------------------------------------------------------------ the tab's routines

namespace {

const QString wrongNumber = QStringLiteral("Lütfen Öğrenci Numarasını Doğru Girin...");
const QString notRegistered = QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil...");

// Main and minor course rows live in separate tables that are read with the same key and largely
// the same columns.
QString tableOf(bool minor) { return minor ? QStringLiteral("ogr.YANDAL1") : QStringLiteral("ogr.DERSALMA1"); }

// The course rows of the student's term in a table, with the text shown for the query.
QList<Article23Course> termCourses(Context &c, const StudentNumber &s, int year, int term, bool minor, QString *shown)
{
    QList<Article23Course> out;
    const QString table = tableOf(minor);
    // The query that runs takes its values as bound parameters. *shown is a readable copy for
    // display and is not executed; there the codes are padded, so unit 5 appears as 05 and SIRNUM
    // 7 as 007.
    const QString sql = QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM %1 WHERE ").arg(table) + StudentNumber::condition()
                        + QStringLiteral(" AND AKTYIL = ? AND DONEM = ? ORDER BY AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD");
    *shown = QStringLiteral("SELECT * FROM %1 WHERE KAYYIL= %2 AND BIRKOD= %3 AND BOLKOD= %4 AND SIRNUM= %5 AND     AKTYIL  = %6 "
                            "AND DONEM= %7 ORDER BY AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD")
                 .arg(table)
                 .arg(s.KAYYIL)
                 .arg(s.BIRKOD, 2, 10, QLatin1Char('0'))
                 .arg(s.BOLKOD, 2, 10, QLatin1Char('0'))
                 .arg(s.SIRNUM, 3, 10, QLatin1Char('0'))
                 .arg(year)
                 .arg(term);
    // The codes are gathered first and the names looked up once the read has ended, so the lookups
    // do not run inside the open cursor.
    QList<CourseCode> codes;
    readAll(c, table, sql, {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, year, term}, [&](const db::Cursor &cur) {
        codes << CourseCode{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
    });
    for (const CourseCode &k : codes) {
        const QString code = k.text();
        const QString name = rtrim(DONDERSAD(c, code, year, term));
        // The asterisk marks a minor course in the displayed name; the code stays as it is.
        out << Article23Course{code, minor ? QStringLiteral("*") + name : name, minor};
    }
    return out;
}

// Returns the record whether or not the read worked, so callers must look at *st before they use
// its columns.
db::Record keyedRow(Context &c, const QString &table, const GradeKey &k, db::Status *st)
{
    db::Record r(c.db->table(table));
    k.setInto(r);
    *st = c.db->get(r);
    return r;
}

// Empties the marks and results of the previous course. With calculated off, article23Save does
// nothing until a new calculation succeeds.
void clearMarks(Article23 &a)
{
    a.vize.clear();
    a.final.clear();
    a.but.clear();
    a.tek.clear();
    a.TNOT = a.SBASNOT = a.SNOT4 = Decimal();
    a.SHARFNOT.clear();
    a.YHARFNOT.clear();
    a.result = {};
    a.calculated = false;
    a.markRefusal.clear();
}

} // namespace

// Clears everything shown for the previous student before the first check, so a refused number
// leaves no old name, course or mark behind. True means that the student is registered and within
// the user's reach.
bool article23Student(Context &c, Article23 &a)
{
    clearMarks(a);
    a.DRS_KOD.clear();
    a.ADSOY.clear();
    a.FAK_ADI.clear();
    a.BOL_ADI.clear();
    a.status.clear();
    a.courses.clear();
    a.history.clear();
    a.calcEnabled = false;
    const QString no = rtrim(a.ogrno);
    if (!isDigits(no, 11)) {
        ui().message(wrongNumber);
        return false;
    }
    // Characters 5 to 8 of the number hold unit and department: "20120512034" gives "0512". Access
    // is judged by the equivalent code that esdblkdbul answers, not by these digits themselves.
    const QString esd = esdblkdbul(c, no.mid(4, 4));
    if (!reachesEquivalence(c, esd)) {
        ui().message(QStringLiteral("Bu Öğrenciye Erişemezsiniz."));
        return false;
    }
    db::Record r(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    const StudentNumber s = StudentNumber::fromTextLenient(no);
    r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
        .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    if (c.db->get(r).ok()) {
        a.ADSOY = rtrim(r.text(QStringLiteral("OGRADI"))) + QLatin1Char(' ') + rtrim(r.text(QStringLiteral("OGRSOY")));
        a.FAK_ADI = biradibul(c, esd.left(2));
        a.BOL_ADI = boladibul(c, esd.left(2), esd.mid(2, 2));
        a.status = r.text(QStringLiteral("OGRSTA"));
    }
    // The status was emptied above, so a student without a row ends here too, with the same
    // message as one whose status is not "K".
    if (a.status != QLatin1String("K")) {
        ui().message(notRegistered);
        a.gpa.clear();
        a.letters.clear();
        return false;
    }
    a.calcEnabled = true;
    return true;
}

// Lists the main courses first and the minor ones after them. The second call overwrites
// lastQuery, so the text of the minor query is the one that remains.
void article23Courses(Context &c, Article23 &a)
{
    a.courses.clear();
    const QString no = rtrim(a.ogrno);
    if (!isDigits(no, 11)) {
        ui().message(wrongNumber);
        return;
    }
    const StudentNumber s = StudentNumber::fromTextLenient(no);
    a.courses = termCourses(c, s, a.year, a.term, false, &a.lastQuery);
    a.courses += termCourses(c, s, a.year, a.term, true, &a.lastQuery);
}

// Loads one course row into the state and prepares what article23Calculate needs. It relies on the
// status left by article23Student. The old results go first, so a failed selection cannot be saved
// with the previous course's figures.
bool article23Select(Context &c, Article23 &a, const QString &code, bool minor)
{
    a.DRS_KOD = rtrim(code);
    a.minor = minor;
    a.TNOT = a.SBASNOT = a.SNOT4 = Decimal();
    a.SHARFNOT.clear();
    a.result = {};
    a.calculated = false;
    a.markRefusal.clear();
    if (a.status != QLatin1String("K")) {
        ui().message(notRegistered);
        return false;
    }
    if (a.DRS_KOD.size() != 7) {
        ui().message(QStringLiteral("Lütfen Ders Kodunu Doğru Girin..."));
        return false;
    }
    if (!isDigits(a.DRS_KOD, 7)) {
        ui().message(QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır..."));
        return false;
    }
    // Courses whose code begins with "00" are open to all units; for the others the course's own
    // unit must be within reach, independently of the student's.
    if (a.DRS_KOD.left(2) != QLatin1String("00") && !reachesEquivalence(c, esdblkdbul(c, a.DRS_KOD.left(4)))) {
        ui().message(QStringLiteral("Bu Derse Erişim Hakkınız Yok"));
        return false;
    }
    const QString no = rtrim(a.ogrno);
    if (!isDigits(no, 11)) {
        ui().message(wrongNumber);
        return false;
    }
    const GradeKey k{StudentNumber::fromTextLenient(no), a.year, a.term, CourseCode::fromTextLenient(a.DRS_KOD)};
    db::Status st;
    const db::Record row = keyedRow(c, tableOf(minor), k, &st);
    if (!st.ok()) {
        if (st.code != db::RecordNotFound)
            showFailure(QStringLiteral("Ders Kaydı Okunamadı."), st);
        ui().message(minor ? QStringLiteral("Ders Kaydı Bulunamadı.!!!-YANDAL") : QStringLiteral("Ders Kaydı Bulunamadı.!!! DERSAL"));
        // No row, nothing to calculate. A later successful selection turns this on again.
        a.calcEnabled = false;
        return false;
    }
    a.calcEnabled = true;
    // The marks are held in their screen form; article23Calculate and article23Save turn them back
    // with SNVGOSKOD before use.
    a.vize = SNVKODGOS(row.text(QStringLiteral("CHAARANOT")));
    a.final = SNVKODGOS(row.text(QStringLiteral("CHAYARIYIL")));
    a.but = SNVKODGOS(row.text(QStringLiteral("CHAYILSONU")));
    a.tek = SNVKODGOS(row.text(QStringLiteral("TEKNOT")));
    a.SD = row.text(QStringLiteral("SONDUR"));
    a.L0 = row.text(QStringLiteral("HARFNOT"));
    a.N0 = row.decimal(QStringLiteral("NOT4"));
    a.TNOT = row.decimal(QStringLiteral("TNOT"));
    a.SBASNOT = row.decimal(QStringLiteral("NUMBASNOT"));
    // The row's own grade is the starting value of what is shown; a make-up or single-course
    // result row replaces it further down.
    a.SNOT4 = a.N0;
    a.SHARFNOT = a.L0;
    a.YHARFNOT = row.text(QStringLiteral("YHARFNOT"));

    // The previous midterm: the row's own before 2006, else the course history's.
    a.P = Decimal();
    a.history.clear();
    if (a.year < 2006) {
        a.P = numericValue(row.text(QStringLiteral("CHAARANOT")));
    } else {
        a.history = OGRDERSLST(c, no, a.DRS_KOD);
        // The list covers other terms as well, hence the three comparisons. If several entries
        // match, the last one stays; if none does, P remains zero.
        for (const CourseListEntry &e : std::as_const(a.history))
            if (e.DERSKOD == a.DRS_KOD && e.AKTYIL == a.year && e.DONEM == a.term)
                a.P = e.VIZENOTU;
    }
    // A mark outside 0-100 is not evaluated: the row is named and "Hesapla" stays off, so
    // that nothing is worked out of it or stored over it.
    a.markRefusal = markRefusal(k,
                                {{"CHAARANOT", row.text(QStringLiteral("CHAARANOT"))},
                                 {"CHAYARIYIL", row.text(QStringLiteral("CHAYARIYIL"))},
                                 {"CHAYILSONU", row.text(QStringLiteral("CHAYILSONU"))},
                                 {"TEKNOT", row.text(QStringLiteral("TEKNOT"))},
                                 {"CHAARANOT (önceki ara sınav)", QVariant::fromValue(a.P)}},
                                minor ? CourseRows::Minor : CourseRows::Main);
    if (!a.markRefusal.isEmpty()) {
        ui().message(a.markRefusal);
        a.calcEnabled = false;
        return false;
    }

    // The result rows of a numeric make-up and single-course mark (the single course last).
    struct Result {
        // A reference into the state, enough because the table is used up before the function
        // ends.
        const QString &entry;
        const char *table;
        const char *missing;
    };
    const Result results[] = {
        {a.but, "ogr.butnot", "YY. II. NOTU DERSALMADA KAYITLI FAKAT BUTNOT TABLOSUNDA KAYITLI DEĞİL !!!"},
        {a.tek, "ogr.teknot", "TEK DERS NOTU DERSALMADA KAYITLI FAKAT TEKNOT TABLOSUNDA KAYITLI DEĞİL !!!"},
    };
    for (const Result &res : results) {
        // Codes and empty entries have no result row, so they are skipped without a message.
        if (!isNumeric(res.entry))
            continue;
        const db::Record rr = keyedRow(c, QString::fromLatin1(res.table), k, &st);
        if (!st.ok()) {
            // The mismatch is told to the user but does not stop the selection: the values taken
            // from the course row stay and the function still returns true.
            ui().message(QString::fromUtf8(res.missing));
            continue;
        }
        a.SNOT4 = rr.decimal(QStringLiteral("ENOT4"));
        a.SHARFNOT = rr.text(QStringLiteral("EHARFNOT"));
        a.SBASNOT = rr.decimal(QStringLiteral("NUMBASNOT"));
    }
    return true;
}

// Works out the result and leaves it in the state; nothing is written to the database here.
// calculated goes off first and comes on at the very end, so article23Save cannot store an older
// result after a refusal.
bool article23Calculate(Context &c, Article23 &a)
{
    a.calculated = false;
    if (!a.markRefusal.isEmpty()) {
        ui().message(a.markRefusal);
        return false;
    }
    const QString no = rtrim(a.ogrno);
    if (!isDigits(no, 11)) {
        ui().message(wrongNumber);
        return false;
    }
    // The lock is looked up for the row's year and term and the student's own unit digits. An
    // answer of "99" is treated as a missing lock parameter and stops the calculation.
    const QString lock = PRMKILIT(c, a.year, a.term, no.mid(4, 2).toInt());
    a.lockCode = lock;
    if (lock == QLatin1String("99")) {
        ui().message(QStringLiteral("prm:kilit eksik ?Bhsp23 _aktyil:%1 _donem:%2").arg(a.year).arg(a.term));
        return false;
    }
    // A TNOT above zero shows that relative grading has been done. Going on sets TNOT to zero here
    // and in the saved row, so the user is asked first.
    if (a.year >= 2005 && a.TNOT > Decimal()
        && !ui().question(QStringLiteral("DİKKAT Bu Derse Bağıl Değerlendirme yapılmış olup, 23. md ile hesaplama yaparsanız bağıl "
                                         "değerlendirmeye ait bilgiler kaybolacaktır. \n \n Devam Etmek İstiyor musunuz?"),
                          QStringLiteral("23. madde ile değerlendirme")))
        return false;

    const StudentNumber s = StudentNumber::fromTextLenient(no);
    const CourseCode course = CourseCode::fromTextLenient(a.DRS_KOD);
    // The formulas get the marks in stored form and no access to the state or the database, so
    // whatever they need has to be copied in here.
    Eval23Input in;
    in.year = a.year;
    // The entry year comes from the student number and is passed on to the letter lookup along
    // with the course year.
    in.entryYear = s.KAYYIL;
    in.M = SNVGOSKOD(a.vize);
    in.F = SNVGOSKOD(a.final);
    in.B = SNVGOSKOD(a.but);
    in.T = SNVGOSKOD(a.tek);
    in.SD = a.SD;
    in.L0 = a.L0;
    in.N0 = a.N0;
    in.P = a.P;
    in.preparatory = a.preparatory;
    in.courseCode = a.DRS_KOD;

    if (a.year >= 2005) {
        // A web choice the student confirmed: he did not want to sit the midterm (a warning).
        QVariant n;
        c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBDERS WHERE ") + StudentNumber::condition()
                         + QStringLiteral(" AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ? AND OGRONAY = '1'"),
                     {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, course.DBIRKOD, course.DBOLKOD, course.DKOD, a.year, a.term}, &n);
        if (n.toInt() > 0)
            ui().message(QStringLiteral("Öğrenci ara sınava girmek istemiyor..."));
    }
    // The weights: of the working term for a single-course exam, else of the row's term. A unit
    // without them is refused (no mark is worked out of missing weights).
    const int unit = esdblkdbul(c, no.mid(4, 4)).left(2).toInt();
    // All weights come from the one chosen term, the midterm's too. For a row of 2008 with a
    // numeric single-course mark and a working year of 2010, the 2010 weights apply to both marks.
    const bool working = a.year >= 2005 && isNumeric(in.T);
    if (!readExamWeights(c, unit, working ? c.scr.AKTYIL : a.year, working ? c.scr.DONEM : a.term, &in.w)) {
        ui().message(missingWeightsMessage());
        return false;
    }
    Eval23Result r;
    if (a.year < 2005) {
        r = evaluateOld(in);
    } else {
        // Looked up only where evaluate23 can ask for it, which is with a numeric make-up from
        // 2006 on.
        in.summerWeb = isNumeric(in.B) && a.year >= 2006 && YAZWEBNOTVAR(c, no, course, a.year) == 1;
        r = evaluate23(in);
    }
    if (!r.done) {
        // Some refusals also take the make-up entry away, so the next calculation runs without it.
        if (r.clearMakeUp)
            a.but.clear();
        ui().message(r.refusal);
        return false;
    }
    a.result = r;
    // L0 and N0 are meant for the course row, SNOT4 and SHARFNOT for the screen. They differ after
    // a single-course exam: with V 36 and T 68 the row gets the grade of 36 and the screen shows
    // that of 68.
    a.L0 = r.main.letter;
    a.N0 = r.main.four;
    a.TNOT = Decimal();
    a.SBASNOT = Decimal(r.W);
    a.SNOT4 = r.shown.four;
    a.SHARFNOT = r.shown.letter;
    // Blanks what is shown only. a.result keeps its marks, and article23Save blanks its own copy
    // before writing.
    if (a.noSuccessMark) {
        a.SBASNOT = a.SNOT4 = Decimal();
        a.SHARFNOT.clear();
        a.YHARFNOT.clear();
    }
    a.calculated = true;
    return true;
}

// Recomputes one student in two stages, first the term GPAs and then the final letters, storing
// each before going on. It opens no transaction itself; article23Save calls it inside its own. ok
// is set at the last step, so any early return counts as a failure, while the lists gathered so
// far are still handed back.
StudentRecompute recomputeOneStudent(Context &c, const QString &ogrno, const QString &gpaLock, const QString &letterLock,
                                     const QString &gpaLabel,
                                     const QString &letterLabel, int *gpaCounter, int *studentCounter, const RunProgress &progress)
{
    StudentRecompute out;
    // A list of one student, because the routines below work on lists.
    TabStudent t;
    t.NUM = 1;
    t.ogr = StudentNumber::fromTextLenient(ogrno);
    t.AD_SOY = ogradsoyadbul(c, ogrno).left(30);
    t.KAYSEK = kaysekbul(c, ogrno).left(1);
    t.KILIT = gpaLock;
    const GpaListResult g = gpaList(c, {t}, {}, gpaCounter, progress);
    out.gpa = g.entries;
    if (!g.status.ok() || !g.failures.isEmpty())
        return out;
    // The GPAs must be stored without a single failure before the letters are touched.
    const GpaStoreReport gs = storeGpaList(c, g.entries, gpaLabel, false, progress);
    if (!gs.failures.isEmpty())
        return out;
    *studentCounter = 0;
    // The same student entry serves the second stage, now with the lock code for the letters.
    t.KILIT = letterLock;
    const LetterRunResult l = reevaluateLetters(c, {t}, {}, studentCounter, progress);
    // Refused marks are shown to the user but do not by themselves make the run fail; the list
    // status and the store decide.
    showMarkRefusals(l.refused, letterRunTitle);
    out.letters = l.entries;
    out.lastQuery = l.lastQuery;
    if (!l.status.ok())
        return out;
    const StoreReport ls = storeLetters(c, l.entries, letterLabel);
    out.ok = ls.failures.isEmpty();
    return out;
}

// Writes the calculated result as one unit: result rows, course row, then GPAs and letters. Any
// return before the commit undoes what was written, so a course row never stays behind without its
// result rows.
bool article23Save(Context &c, Article23 &a)
{
    if (!a.calculated)
        return false;
    const QString no = rtrim(a.ogrno);
    const GradeKey k{StudentNumber::fromTextLenient(no), a.year, a.term, CourseCode::fromTextLenient(a.DRS_KOD)};
    // Copies, so that blanking them for noSuccessMark does not disturb the state if the save
    // fails.
    Eval23Result r = a.result;
    QString L0 = a.L0;
    Decimal N0 = a.N0;
    if (a.noSuccessMark) {
        r.V = r.U = r.T = r.W = 0;
        r.main = r.makeUp = r.single = Grade();
        L0.clear();
        N0 = Decimal();
    }
    const QString login = rtrim(c.kul.GIRISADI);
    const QString today = todayText(c);
    const QDate day = c.clock.now().date();

    // Must stand before the first write; leaving the function without a commit rolls back.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (!st.ok()) {
        showFailure(QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)"), st);
        return false;
    }
    // The single-course and make-up result rows (from 2005).
    struct Result {
        QString entry;
        const char *table, *column;
        int mark;
        Grade grade;
        const char *addFailed, *putFailed;
    };
    const Result results[] = {
        {SNVGOSKOD(a.tek), "ogr.teknot", "TEKNOT", r.T, r.single, "Tekders NOTU KAYDEDİLEMEDİ (hnkaydet23)",
         "Tekders NOTU DÜZELTİLEMEDİ (hnkaydet23)"},
        {SNVGOSKOD(a.but), "ogr.butnot", "BUTNOT", r.U, r.makeUp, "Bütünleme NOTU KAYDEDİLEMEDİ (hnkaydet23)",
         "Bütünleme NOTU DÜZELTİLEMEDİ (hnkaydet23)"},
    };
    // A row is written per numeric entry. With a final of 60, no make-up and a single-course mark
    // of 80, only ogr.teknot gets one.
    if (a.year >= 2005) {
        for (const Result &res : results) {
            if (!isNumeric(res.entry))
                continue;
            const QString table = QString::fromLatin1(res.table);
            // Whether the row exists decides between update and insert, and also which failure
            // message is used.
            db::Record row = keyedRow(c, table, k, &st);
            const bool found = st.ok();
            if (!found)
                row = blankRecord(*c.db, table);
            // A blank record has no key yet, so the key is set after the choice; for a row that
            // was found it repeats the same values.
            k.setInto(row);
            row.set(QString::fromLatin1(res.column), numericValue(res.entry).toDouble());
            row.set(QStringLiteral("ENOT4"), QVariant::fromValue(res.grade.four));
            // Text is passed through fitColumn for the column it goes into, here and for the other
            // text columns.
            row.set(QStringLiteral("EHARFNOT"), fitColumn(row, QStringLiteral("EHARFNOT"), res.grade.letter));
            row.set(QStringLiteral("NUMBASNOT"), res.mark);
            row.set(QStringLiteral("USRNAME"), fitColumn(row, QStringLiteral("USRNAME"), login));
            row.set(QStringLiteral("TARIH"), day);
            row.set(QStringLiteral("LOG"), fitColumn(row, QStringLiteral("LOG"), login + QLatin1Char('&') + today + QStringLiteral("&dersnot(hnkaydet23)")));
            st = found ? c.db->update(row) : c.db->insert(row);
            if (!st.ok()) {
                showFailure(QString::fromUtf8(found ? res.putFailed : res.addFailed), st);
                return false;
            }
        }
    }
    // The course row.
    db::Record row = keyedRow(c, tableOf(a.minor), k, &st);
    if (!st.ok()) {
        ui().message(QStringLiteral("öğrenci kaydına ulaşılamadı...(hnkaydet23)"));
        return false;
    }
    const QString M = SNVGOSKOD(a.vize), F = SNVGOSKOD(a.final);
    row.set(QStringLiteral("SONDUR"), fitColumn(row, QStringLiteral("SONDUR"), r.RC));
    // "K" for both midterm and final is stored as "FF" whatever the calculation gave, and also
    // when the success mark is left out.
    row.set(QStringLiteral("HARFNOT"), fitColumn(row, QStringLiteral("HARFNOT"), M == QLatin1String("K") && F == QLatin1String("K") ? QStringLiteral("FF") : rtrim(L0)));
    row.set(QStringLiteral("NOT4"), QVariant::fromValue(N0));
    // Removes the trace of relative grading that the user agreed to lose in article23Calculate.
    row.set(QStringLiteral("TNOT"), 0);
    row.set(QStringLiteral("CHAARANOT"), fitColumn(row, QStringLiteral("CHAARANOT"), M));
    row.set(QStringLiteral("CHAYARIYIL"), fitColumn(row, QStringLiteral("CHAYARIYIL"), F));
    row.set(QStringLiteral("CHAYILSONU"), fitColumn(row, QStringLiteral("CHAYILSONU"), SNVGOSKOD(a.but)));
    row.set(QStringLiteral("TEKNOT"), fitColumn(row, QStringLiteral("TEKNOT"), SNVGOSKOD(a.tek)));
    row.set(QStringLiteral("TNOTTARIH"), day);
    // From 2005 the course row keeps the midterm and final mark, since make-up and single-course
    // marks have their own rows. Before 2005 the one mark is stored.
    row.set(QStringLiteral("NUMBASNOT"), a.year < 2005 ? r.W : r.V);
    row.set(QStringLiteral("LOG"), fitColumn(row, QStringLiteral("LOG"), login + QLatin1Char('&') + today + QStringLiteral("&DERSNOT(hnkaydet23)")));
    if (a.minor) {
        // The final letter of a minor row: the single course, else the summer school, else
        // the make-up, else the row's letter.
        QString y;
        if (r.T > 0) {
            y = r.single.letter;
        } else {
            // A status of its own, because having no summer school row is normal and must not
            // disturb st.
            db::Status ys;
            const db::Record summer = keyedRow(c, QStringLiteral("ogr.YAZ"), k, &ys);
            if (ys.ok())
                y = summer.text(QStringLiteral("HARFNOT"));
            else if (r.U > 0)
                y = r.makeUp.letter;
            else
                y = L0;
        }
        row.set(QStringLiteral("YHARFNOT"), fitColumn(row, QStringLiteral("YHARFNOT"), y));
    }
    if (!(st = c.db->update(row)).ok()) {
        showFailure(a.minor ? QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)-yandall")
                            : QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)"),
                    st);
        return false;
    }
    // Emptied before the outcome is known, so lists of an earlier save do not stay beside a new
    // one.
    a.gpa.clear();
    a.letters.clear();
    // Minor rows and rows without a success mark end here: they are committed without recomputing
    // GPAs and letters.
    if (a.minor || a.noSuccessMark) {
        if (!(st = tx.commit()).ok()) {
            showFailure(QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)"), st);
            return false;
        }
        if (a.minor) {
            a.YHARFNOT = row.text(QStringLiteral("YHARFNOT"));
            ui().message(QStringLiteral("Değerlendirme sona ermiştir..."));
        }
        return true;
    }
    // The student's term GPAs (terms limited by the lock code of the working term) and final letters.
    a.lockCode = PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, no.mid(4, 2).toInt());
    int gpaCounter = 0, studentCounter = 0;
    // Runs before the commit and on the same database object, so the recomputation sees the course
    // row just written, and a failure in it takes that row back as well.
    const StudentRecompute rc = recomputeOneStudent(c, no, a.lockCode, a.lockCode, QStringLiteral("dersnot-ganokaydet23"),
                                                    QStringLiteral("YHNKAYDET23"), &gpaCounter, &studentCounter);
    if (!rc.ok)
        return false; // the transaction rolls back; the failing store said why
    if (!(st = tx.commit()).ok()) {
        showFailure(QStringLiteral("Ders Düzeltme İşlemi Başarısız.(hnkaydet23)"), st);
        return false;
    }
    // Taken over after the commit only, so the screen does not show figures that were rolled back.
    a.gpa = rc.gpa;
    a.letters = rc.letters;
    if (!rc.lastQuery.isEmpty())
        a.lastQuery = rc.lastQuery;
    // The final letter of the selected course is picked out of the recomputed list; without a
    // match the previous one stays.
    for (const LetterEntry &e : rc.letters)
        if (e.AKTYIL == a.year && e.DONEM == a.term && e.DER_KOD == a.DRS_KOD)
            a.YHARFNOT = e.YHARFNOT;
    // The result is used up: saving again needs a new calculation.
    a.calculated = false;
    ui().message(QStringLiteral("işlem tamamlandı."));
    return true;
}

} // namespace ogris::grading
