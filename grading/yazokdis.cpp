/*
 * Handles the entry of one summer grade taken at another university, from checking the input to
 * saving it. The steps build on each other: checkOutsideStudent gives the registered flag that
 * checkOutsideCourse asks for, createOutsideCourseRow adds a course row found missing, and
 * computeOutsideGrade yields the grade that outsideEntry packs into a SummerEntry.
 * saveOutsideGrade then stores that entry with the routines of the summer list, as a list of one.
 * The checks report through a message in their result and show nothing themselves.
 */
#include "grading/yazokdis.h"

#include "db/values.h"
#include "readall.h"
#include "grading/gradelookups.h"
#include "grading/marks.h"
#include "grading/scales.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

using namespace summer;

// ------------------------------------------------------------------ a grade from another university

OutsideStudent checkOutsideStudent(Context &c, const QString &ogrno)
{
    OutsideStudent out;
    const QString no = rtrim(ogrno);
    if (studentNumberFault(no) == StudentNumberFault::Length) {
        out.message = QStringLiteral("Lütfen Öğrenci Numarasını Doğru Girin...");
        out.refused = true;
        return out;
    }
    // Characters 5 to 8 of the number hold the unit and department codes. The first two characters
    // looked up for them must equal the login's own unit, zero-padded so that 5 compares as "05";
    // privileged logins skip the test.
    if (!isPrivilegedLogin(c) && esdblkdbul(c, no.mid(4, 4)).left(2) != report::zeroPadded(c.kul.BIRKODU, 2)) {
        out.message = QStringLiteral("Bu Öğrenciye Erişemezsiniz.");
        out.refused = true;
        return out;
    }
    const StudentNumber s = StudentNumber::fromTextLenient(no);
    db::Record r(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
        .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    if (c.db->get(r).ok()) {
        out.AD_SOY = (rtrim(r.text(QStringLiteral("OGRADI"))) + QLatin1Char(' ') + rtrim(r.text(QStringLiteral("OGRSOY")))).left(40);
        out.FAK_ADI = rtrim(biradibul(c, no.mid(4, 2)));
        out.BOL_ADI = rtrim(boladibul(c, no.mid(4, 2), no.mid(6, 2)));
        out.registered = r.text(QStringLiteral("OGRSTA")) == QLatin1String("K");
    }
    // Covers both a student without an identity row and one whose state is not K. `refused` stays
    // false here, unlike after the two returns above.
    if (!out.registered)
        out.message = QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil...");
    return out;
}

OutsideCourse checkOutsideCourse(Context &c, const QString &ogrno, bool registered, const QString &derskod, int year, int term)
{
    OutsideCourse out;
    const QString code = rtrim(derskod);
    if (!registered) {
        out.message = QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil...");
        return out;
    }
    if (code.size() != 7) {
        out.message = QStringLiteral("Lütfen Ders Kodunu Doğru Girin...");
        return out;
    }
    if (!allDigits(code)) {
        out.message = QStringLiteral("Ders kodu sayısal bir değer olmalıdır...");
        return out;
    }
    if (!isPrivilegedLogin(c) && esdblkdbul(c, code.left(4)).left(2) != report::zeroPadded(c.kul.BIRKODU, 2)) {
        out.message = QStringLiteral("Bu Derse Erişim Hakkınız Yok");
        return out;
    }
    // The code itself is accepted from here on. A missing course row only adds a message and
    // leaves `accepted` true, so the caller can offer to create the row.
    out.accepted = true;
    const GradeKey key{StudentNumber::fromTextLenient(rtrim(ogrno)), year, term, CourseCode::fromTextLenient(code)};
    db::Record y(c.db->table(QStringLiteral("ogr.YAZ")));
    key.setInto(y);
    if (c.db->get(y).ok()) {
        // Marks saved earlier under the same key are handed back; without such a row these fields
        // keep their defaults.
        out.summerRow = true;
        out.VIZE = markText(y.decimal(QStringLiteral("VIZE")));
        out.FINAL = markText(y.decimal(QStringLiteral("FINALL")));
        out.BASNOT = y.decimal(QStringLiteral("BASNOT"));
        out.NOT4 = y.decimal(QStringLiteral("NOT4"));
        out.HARFNOT = y.text(QStringLiteral("HARFNOT"));
    }
    db::Record r(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    key.setInto(r);
    out.courseRow = c.db->get(r).ok();
    if (!out.courseRow)
        out.message = QStringLiteral("Ders Kaydı Bulunamadı.!!! Lütfen Dersi Kaydetmek için \n\"Dersi Kaydet\" tuşuna basın..");
    return out;
}

QString createOutsideCourseRow(Context &c, const QString &ogrno, const QString &derskod, int year, int term)
{
    const QString no = rtrim(ogrno), code = rtrim(derskod);
    // The false selects the main course table, and with no prepared statement given addAlone
    // inserts the record directly. An empty return text means success.
    const db::Status st = addAlone(c, newCourseRow(c, false, StudentNumber::fromTextLenient(no), CourseCode::fromTextLenient(code), year, term, SummerWriter::Outside));
    if (st.ok())
        return {};
    const QString m = QStringLiteral("1Hata Kodu: ") + codeText(st) + QStringLiteral(" - ") + no + QStringLiteral(" - ") + code;
    showFailure(m, st);
    return m;
}

OutsideGrade computeOutsideGrade(Context &c, const QString &ogrno, int year, const QString &vize, const QString &final)
{
    OutsideGrade out;
    const StudentNumber s = StudentNumber::fromTextLenient(rtrim(ogrno));
    if (PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, s.BIRKOD) == QLatin1String("99")) {
        out.message = QStringLiteral("prm:kilit eksik");
        return out;
    }
    // The weights come from the parameter row of the student's unit for the year and term in
    // c.scr; the `year` argument serves only to choose the grade scale below.
    db::Record p(c.db->table(QStringLiteral("ogr.PARAMETRE1")));
    p.set(QStringLiteral("BIRKODU"), s.BIRKOD).set(QStringLiteral("AKTYIL"), c.scr.AKTYIL).set(QStringLiteral("DONEM"), c.scr.DONEM);
    if (!c.db->get(p).ok()) {
        out.message = QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı-(yzkdis-hesapla())");
        return out;
    }
    const auto mark = [](const QString &t, Decimal *v) {
        // The numeric test comes first, so text never reaches the conversion. The bounds are
        // inclusive: 1 and 100 pass, 0 and 101 do not.
        if (!isNumeric(t))
            return false;
        *v = numericValue(t);
        return *v >= Decimal(1) && *v <= Decimal(100);
    };
    Decimal m, f;
    if (!mark(vize.trimmed(), &m)) {
        out.message = QStringLiteral("Lütfen Vize Notunu Girin...(Sadece Rakam Olarak 1-100 Arasında)");
        return out;
    }
    if (!mark(final.trimmed(), &f)) {
        out.message = QStringLiteral("Lütfen Final Notunu Girin...(Sadece Rakam Olarak 1-100 Arasında)");
        return out;
    }
    // With ASY 40 and FSY 60, marks of 55 and 71 give 22 + 42.6 = 64.6; `weighted` keeps that
    // value, while BASNOT becomes 65 and decides the grade.
    out.weighted = p.decimal(QStringLiteral("ASY")) * m / Decimal(100) + p.decimal(QStringLiteral("FSY")) * f / Decimal(100);
    out.BASNOT = out.weighted.rounded(0);
    const Grade g = absoluteGrade(year, s.KAYYIL, out.BASNOT);
    out.NOT4 = g.four;
    out.HARFNOT = g.letter;
    return out;
}

SummerEntry outsideEntry(Context &c, const QString &ogrno, const QString &adSoy, const QString &derskod, int year, int term,
                         const QString &vize, const QString &final, const OutsideGrade &g)
{
    SummerEntry e;
    const QString code = rtrim(derskod);
    const CourseCode ders = CourseCode::fromTextLenient(code);
    e.NUM = 1;
    e.OGR_NUM = rtrim(ogrno);
    e.AD_SOY = adSoy.left(30);
    e.VIZE = vize.trimmed();
    e.FINAL = final.trimmed();
    e.BAS_NOT = g.BASNOT;
    e.YIL = year;
    e.DONEM = term;
    e.DERKOD = code;
    e.DBIRKOD = ders.DBIRKOD;
    e.DBOLKOD = ders.DBOLKOD;
    e.DKOD = ders.DKOD;
    e.DERSAD = rtrim(DONDERSAD(c, code, year, term));
    e.KILIT = PRMKILIT(c, year, term, StudentNumber::fromTextLenient(e.OGR_NUM).BIRKOD);
    // A 4-point value of 0 is shown blank; the letter keeps its place (characters 7-8).
    e.HARF_NOT = (g.NOT4.isZero() ? QStringLiteral("    ") : g.NOT4.toString(2)) + QStringLiteral(" (") + g.HARFNOT + QLatin1Char(')');
    // Unlike the display text above, this keeps a zero as a number, because storeSummerRows
    // converts it back with numericValue.
    e.NOT4 = g.NOT4.toString(2);
    return e;
}


OutsideSave saveOutsideGrade(Context &c, const SummerEntry &e, const RunProgress &progress)
{
    OutsideSave out;
    SummerEntries one;
    one.append(e);
    out.saved = storeSummerRows(c, one, false, SummerWriter::Outside, progress);
    // With nothing stored there is nothing new to recompute, so followUp and YHARFNOT stay at
    // their defaults and the reason is in saved.failures or saved.skipped.
    if (out.saved.stored == 0)
        return out;
    out.followUp = summerFollowUp(c, one, 0, SummerWriter::Outside, progress);
    // The final letter comes from the follow-up's list and can differ from the letter entered; it
    // is blank when the follow-up did not reach this course.
    out.YHARFNOT = decidedLetter(out.followUp, e.DERKOD, e.YIL, e.DONEM);
    return out;
}

} // namespace ogris::grading
