/*
 * Works on one Article44 value in three steps that must run in order: article44Fetch fills it from
 * the tables, article44Calculate turns its entries into a mark, letter and 4-point value, and
 * article44Save stores them. The flag calculated links the last two: fetching clears it, a
 * completed calculation sets it, and saving refuses without it. The fetch also replaces the chosen
 * year and term with those of the latest course row, and the later steps key their reads and
 * writes on that pair. The first three functions are plain arithmetic without database access.
 */
#include "grading/article44.h"

#include "db/text.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/gradetabs.h"
#include "grading/marks.h"
#include "interaction.h"
#include "lookups.h"
#include "report/pictures.h"

namespace ogris::grading {

using db::intOf;
using db::textOf;

// ------------------------------------------------------------------ the formulas

int article44Mark(const QString &firstExam, const QString &makeUp, const QString &midterm, const Decimal &storedMidterm,
                  const ExamWeights &w)
{
    // A make-up below 1, such as 0, does not count as a result and falls through to the exam
    // formula.
    const Decimal B = numericValue(makeUp);
    if (B >= Decimal(1))
        return roundMark(B);
    if (!isNumeric(firstExam))
        return 0;
    // The fallback matters when the midterm entry holds a code that is not a number. With ASY 40,
    // FSY 60, midterm 50 and first exam 71 the sum is 20 + 42.6 = 62.6, which gives 63.
    const Decimal M = isNumeric(midterm) ? numericValue(midterm) : storedMidterm;
    return roundMark(weighted(M, w.ASY) + weighted(numericValue(firstExam), w.FSY));
}

Grade article44Grade(int year, int entryYear, int mark)
{
    // Zero is also what article44Mark returns when there is no numeric first exam, so "no result"
    // gets an empty grade here instead of a letter from the scale.
    if (mark == 0)
        return {};
    return absoluteGrade(year, entryYear, Decimal(mark));
}

bool shortOfDuration(int limit, int workingYear, int entryYear, int frozenTerms)
{
    // The comparison is strict: with limit 7, entry year 2009 and no frozen terms, working year
    // 2015 gives 7 > 6 and is short, while 2016 gives 7 > 7 and is not.
    return limit > workingYear - (entryYear + frozenTerms);
}

// ------------------------------------------------------------------ the tab's routines

namespace {

// Reads one row by the full grade key. The record comes back whatever happened, so the caller must
// test *st before using its fields.
db::Record keyed(Context &c, const QString &table, const GradeKey &k, db::Status *st)
{
    db::Record r(c.db->table(table));
    k.setInto(r);
    *st = c.db->get(r);
    return r;
}

// The key takes year and term from the working values, so in a fetch this must run after the
// latest course row has set them. *st tells a found row from a missing one.
db::Record mad44Row(Context &c, const Article44 &a, db::Status *st)
{
    db::Record r(c.db->table(QStringLiteral("ogr.mad44")));
    r.set(QStringLiteral("OGRNUM"), rtrim(a.ogrno)).set(QStringLiteral("DRSKOD"), rtrim(a.derskod)).set(QStringLiteral("AKTYIL"), a.year)
        .set(QStringLiteral("DONEM"), a.term);
    *st = c.db->get(r);
    return r;
}

} // namespace

bool article44Fetch(Context &c, Article44 &a)
{
    a.TNOT = a.BASNOT = a.SBASNOT = a.NOT444 = Decimal();
    a.HARFNOT44.clear();
    a.YHARFNOT.clear();
    a.vize.clear();
    a.final.clear();
    a.but.clear();
    a.tek.clear();
    // Drops an earlier calculation, so that it cannot be saved under the newly entered student or
    // course.
    a.calculated = false;
    a.markRefusal.clear();
    const QString no = rtrim(a.ogrno);
    if (!isDigits(no, 11)) {
        ui().message(QStringLiteral("Lütfen Öğrenci Numarasını Doğru Girin..."));
        return false;
    }
    // The 11 digits are entry year (4), unit (2), department (2) and serial number (3). Characters
    // 4 to 7 are therefore unit and department: "20090512034" gives "0512".
    const QString esd = esdblkdbul(c, no.mid(4, 4));
    if (!reachesEquivalence(c, esd)) {
        ui().message(QStringLiteral("Bu Öğrenciye Erişemezsiniz."));
        return false;
    }
    const StudentNumber s = StudentNumber::fromTextLenient(no);
    a.ADSOY.clear();
    a.FAK_ADI.clear();
    a.BOL_ADI.clear();
    a.status.clear();
    a.kaysek.clear();
    db::Record id(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    id.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
        .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    if (c.db->get(id).ok()) {
        a.ADSOY = rtrim(id.text(QStringLiteral("OGRADI"))) + QLatin1Char(' ') + rtrim(id.text(QStringLiteral("OGRSOY")));
        a.FAK_ADI = biradibul(c, esd.left(2));
        a.BOL_ADI = boladibul(c, esd.left(2), esd.mid(2, 2));
        a.status = id.text(QStringLiteral("OGRSTA"));
        a.kaysek = id.text(QStringLiteral("KAYSEK"));
    }
    // The status was emptied before the read, so a student whose row cannot be read ends here too,
    // with the same message.
    if (a.status != QLatin1String("K")) {
        ui().message(QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil..."));
        a.gpa.clear();
        a.letters.clear();
        a.calcEnabled = false;
        return false;
    }
    // Set before the course code is checked, so a refused code leaves it true; article44Calculate
    // tests both numbers again for itself.
    a.calcEnabled = true;
    const QString code = rtrim(a.derskod);
    if (code.size() != 7) {
        ui().message(QStringLiteral("Lütfen Ders Kodunu Doğru Girin..."));
        return false;
    }
    if (!isDigits(code, 7)) {
        ui().message(QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır..."));
        return false;
    }
    // Course codes whose unit digits are "00" skip the access check; others are checked through
    // their first four digits.
    if (code.left(2) != QLatin1String("00") && !reachesEquivalence(c, esdblkdbul(c, code.left(4)))) {
        ui().message(QStringLiteral("Bu Derse Erişim Hakkınız Yok "));
        return false;
    }
    const CourseCode k = CourseCode::fromTextLenient(code);

    // The latest row of the course fills the fields.
    const QString sql = QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE ") + StudentNumber::condition()
                        + QStringLiteral(" AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? ORDER BY AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD");
    // Display text only, with the values written in; the query that runs is the one with
    // placeholders above.
    a.lastQuery = QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = %1 AND BIRKOD  = %2 AND BOLKOD= %3 AND SIRNUM= %4 AND DBIRKOD = %5 "
                                 "AND DBOLKOD = %6 AND DKOD = %7 ORDER BY AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD")
                      .arg(s.KAYYIL)
                      .arg(report::zeroPadded(s.BIRKOD, 2), report::zeroPadded(s.BOLKOD, 2), report::zeroPadded(s.SIRNUM, 3), report::zeroPadded(k.DBIRKOD, 2), report::zeroPadded(k.DBOLKOD, 2), report::zeroPadded(k.DKOD, 3));
    db::Record row(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    // Stays invalid when the student has no row of the course, which the later isValid() tests
    // rely on.
    db::Record latest;
    {
        db::Cursor cur = c.db->query(sql, {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, k.DBIRKOD, k.DBOLKOD, k.DKOD});
        db::Status st;
        // Rows come in ascending year and term, so the last copy kept is the latest: 2009/1,
        // 2009/2, 2010/1 leaves 2010/1.
        while ((st = cur.next(row)).ok())
            latest = row;
        // Any end other than NoMoreRows means the reading broke off, and the row held then might
        // be an earlier term's.
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.DERSALMA1"), sql, st);
            return false;
        }
    }
    if (latest.isValid()) {
        // From here on the row's own term replaces the chosen one. Without a course row the chosen
        // year and term stay and serve as the key of the article-44 row.
        a.year = int(latest.integer(QStringLiteral("AKTYIL")));
        a.term = int(latest.integer(QStringLiteral("DONEM")));
        a.AYDN44 = QStringLiteral("%1/%2").arg(a.year).arg(a.term);
        a.vize = SNVKODGOS(latest.text(QStringLiteral("CHAARANOT")));
        a.final = SNVKODGOS(latest.text(QStringLiteral("CHAYARIYIL")));
        a.but = SNVKODGOS(latest.text(QStringLiteral("CHAYILSONU")));
        a.tek = SNVKODGOS(latest.text(QStringLiteral("TEKNOT")));
        a.TNOT = latest.decimal(QStringLiteral("TNOT"));
        a.but44 = latest.text(QStringLiteral("CHAYILSONU"));
        // First of several sources for the success mark. A make-up result row, then a
        // single-course result row, then the article-44 row can each overwrite it below.
        a.BASNOT = a.SBASNOT = latest.decimal(QStringLiteral("NUMBASNOT"));
        a.NOT444 = latest.decimal(QStringLiteral("NOT4"));
        a.HARFNOT44 = latest.text(QStringLiteral("HARFNOT"));
        a.YHARFNOT = latest.text(QStringLiteral("YHARFNOT"));
        // Kept as the midterm that article44Mark falls back on when the entry on the tab is not
        // numeric.
        a.P44 = numericValue(latest.text(QStringLiteral("CHAARANOT")));
        const GradeKey key{s, a.year, a.term, k};
        db::Status st;
        if (isNumeric(latest.text(QStringLiteral("CHAYILSONU")))) {
            const db::Record b = keyed(c, QStringLiteral("ogr.butnot"), key, &st);
            if (st.ok())
                a.SBASNOT = b.decimal(QStringLiteral("NUMBASNOT"));
        }
        if (isNumeric(latest.text(QStringLiteral("TEKNOT")))) {
            const db::Record t = keyed(c, QStringLiteral("ogr.teknot"), key, &st);
            if (st.ok())
                a.SBASNOT = t.decimal(QStringLiteral("NUMBASNOT"));
        }
    }

    // The stored article-44 row of that term.
    db::Status st;
    const db::Record m = mad44Row(c, a, &st);
    if (st.ok()) {
        a.s1 = SNVKODGOS(m.text(QStringLiteral("S1")));
        a.but44 = m.text(QStringLiteral("BUT"));
        a.NOT444 = m.decimal(QStringLiteral("NOT444"));
        a.HARFNOT44 = m.text(QStringLiteral("HNOT44"));
        const QString but = m.text(QStringLiteral("BUT"));
        // A numeric make-up above 0 is itself the success mark. A numeric 0 keeps the mark found
        // so far, and a make-up that is not numeric gives way to the stored BORT.
        if (isNumeric(but) && numericValue(but) > Decimal())
            a.SBASNOT = numericValue(but);
        else if (!isNumeric(but))
            a.SBASNOT = m.decimal(QStringLiteral("BORT"));
    }
    // The marks "Hesapla" works from (the row's midterm and make-up, the article-44 row's
    // exam and make-up): one outside 0-100 is named, and nothing is worked out of it.
    if (latest.isValid()) {
        const GradeKey key{s, a.year, a.term, k};
        // The course row is tested first and the article-44 row only if that passed, so one
        // message is shown. The text is kept, and article44Calculate refuses until another fetch
        // clears it.
        a.markRefusal = markRefusal(key, {{"CHAARANOT", latest.text(QStringLiteral("CHAARANOT"))},
                                          {"CHAYILSONU", latest.text(QStringLiteral("CHAYILSONU"))}});
        if (a.markRefusal.isEmpty() && st.ok())
            a.markRefusal = markRefusal(key, {{"S1", m.text(QStringLiteral("S1"))}, {"BUT", m.text(QStringLiteral("BUT"))}});
        if (!a.markRefusal.isEmpty())
            ui().message(a.markRefusal);
    }

    // The study duration: the unit's limit against the years studied, frozen terms left out.
    a.limit = 0;
    // If the unit cannot be read the limit stays 0, and 0 is not greater than a span of years such
    // as 6, so no duration warning appears.
    db::Record unit(c.db->table(QStringLiteral("ogr.FAKULTE1")));
    unit.set(QStringLiteral("BIRKODU"), s.BIRKOD);
    if (c.db->get(unit).ok())
        a.limit = int(unit.integer(QStringLiteral("ASURE")));
    a.frozenTerms = 0;
    const QString ops = QStringLiteral("SELECT ISLTIP FROM ogr.KAYITISLEM1 WHERE ") + StudentNumber::condition()
                        + QStringLiteral(" ORDER BY AKTYIL, DONEM");
    readAll(c, QStringLiteral("ogr.KAYITISLEM1"), ops, {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM}, [&](const db::Cursor &cur) {
        if (textOf(cur.value(0)) == QLatin1String("DONDURMA"))
            ++a.frozenTerms;
    });
    a.lastQuery = QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE KAYYIL  = %1 AND BIRKOD = %2 AND BOLKOD = %3 AND SIRNUM = %4 ORDER BY AKTYIL,DONEM ")
                      .arg(s.KAYYIL)
                      .arg(report::zeroPadded(s.BIRKOD, 2), report::zeroPadded(s.BOLKOD, 2), report::zeroPadded(s.SIRNUM, 3));
    // Only a warning: the fetch still succeeds and the calculation stays open.
    if (shortOfDuration(a.limit, c.scr.AKTYIL, s.KAYYIL, a.frozenTerms))
        ui().message(no + QStringLiteral(" NOLU ÖĞRENCİ 44 NCÜ MADDE KRİTERİNE ÖĞRETİM SÜRESİ NEDENİYLE UYMUYOR KONTROL EDİN LÜTFEN... "));
    return true;
}

bool article44Calculate(Context &c, Article44 &a)
{
    // Cleared first, so every refusal below also blocks saving.
    a.calculated = false;
    const QString no = rtrim(a.ogrno);
    if (!isDigits(no, 11) || !isDigits(rtrim(a.derskod), 7))
        return false;
    // The refusal kept from the fetch comes first. The entries are then tested again, since they
    // may have been changed on the tab in the meantime.
    QString refusal = a.markRefusal;
    if (refusal.isEmpty())
        refusal = markRefusal(GradeKey{StudentNumber::fromTextLenient(no), a.year, a.term, CourseCode::fromTextLenient(rtrim(a.derskod))},
                              {{"S1", a.s1}, {"BUT", a.but44}});
    if (!refusal.isEmpty()) {
        ui().message(refusal);
        return false;
    }
    // The lock code of the course row's term.
    a.lockCode = PRMKILIT(c, a.year, a.term, no.mid(4, 2).toInt());
    if (a.lockCode == QLatin1String("99")) {
        ui().message(QStringLiteral("prm:kilit eksik"));
        return false;
    }
    if (rtrim(a.s1).isEmpty() && !rtrim(a.but).isEmpty()) {
        ui().message(QStringLiteral("Lütfen hesaplamak için bir not giriniz..."));
        return false;
    }
    ExamWeights w;
    // The weights are those of the working year and term, whereas the letter below is taken from
    // the scale for the course row's year.
    if (!readExamWeights(c, no.mid(4, 2).toInt(), c.scr.AKTYIL, c.scr.DONEM, &w)) {
        ui().message(missingWeightsMessage());
        return false;
    }
    // SNVGOSKOD turns the screen codes back into stored codes, the form article44Mark works on.
    const int mark = article44Mark(SNVGOSKOD(a.s1), a.but44, SNVGOSKOD(a.vize), a.P44, w);
    const Grade g = article44Grade(a.year, no.left(4).toInt(), mark);
    a.SBASNOT = Decimal(mark);
    a.HARFNOT44 = g.letter;
    a.NOT444 = g.four;
    a.calculated = true;
    return true;
}

bool article44Save(Context &c, Article44 &a)
{
    if (!a.calculated)
        return false;
    const QString no = rtrim(a.ogrno);
    const QString failed = QStringLiteral("44 ncü madde tablosunda not düzeltilemedi. (hnkaydet44)");
    // Everything up to the commit belongs to this transaction, and each early return leaves it
    // uncommitted.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (!st.ok()) {
        showFailure(failed, st);
        return false;
    }
    db::Record m = mad44Row(c, a, &st);
    const bool found = st.ok();
    // A missing row is the normal first save and leads to an insert; any other failure stops
    // before something is written.
    if (!found && st.code != db::RecordNotFound) {
        showFailure(failed, st);
        return false;
    }
    if (!found) {
        m = blankRecord(*c.db, QStringLiteral("ogr.mad44"));
        m.set(QStringLiteral("OGRNUM"), no).set(QStringLiteral("DRSKOD"), rtrim(a.derskod)).set(QStringLiteral("AKTYIL"), a.year)
            .set(QStringLiteral("DONEM"), a.term);
    }
    m.set(QStringLiteral("S1"), fitColumn(m, QStringLiteral("S1"), SNVGOSKOD(a.s1)));
    m.set(QStringLiteral("BUT"), fitColumn(m, QStringLiteral("BUT"), SNVGOSKOD(a.but44)));
    // The calculated mark goes into BORT, which the next fetch reads back as the success mark when
    // BUT is not numeric.
    m.set(QStringLiteral("BORT"), a.SBASNOT.toDouble());
    m.set(QStringLiteral("NOT444"), QVariant::fromValue(a.NOT444));
    m.set(QStringLiteral("HNOT44"), fitColumn(m, QStringLiteral("HNOT44"), a.HARFNOT44));
    m.set(QStringLiteral("LOG"), fitColumn(m, QStringLiteral("LOG"),
                                           rtrim(c.kul.GIRISADI) + QLatin1Char('&') + todayText(c) + QStringLiteral("&DERSNOT(hnkaydet44)")));
    if (!(st = found ? c.db->update(m) : c.db->insert(m)).ok()) {
        showFailure(failed, st);
        return false;
    }
    // Every registered term counts for the GPA rows; the letters are decided under the lock
    // code of the working term.
    a.lockCode = PRMKILIT(c, c.scr.AKTYIL, c.scr.DONEM, no.mid(4, 2).toInt());
    int gpaCounter = 0, studentCounter = 0;
    // Runs before the commit, so the article-44 row and the GPAs and letters computed after it are
    // stored together or not at all.
    const StudentRecompute rc = recomputeOneStudent(c, no, QString(), a.lockCode, QStringLiteral("dersnot-?Bkabul44(grgq44)"),
                                                    QStringLiteral("YHNKAYDET44"), &gpaCounter, &studentCounter);
    // No message here, because the recomputation has already shown its own.
    if (!rc.ok)
        return false;
    if (!(st = tx.commit()).ok()) {
        showFailure(failed, st);
        return false;
    }
    // The lists are taken over only after the commit, so a failed save leaves the earlier ones in
    // place.
    a.gpa = rc.gpa;
    a.letters = rc.letters;
    if (!rc.lastQuery.isEmpty())
        a.lastQuery = rc.lastQuery;
    const QString code = rtrim(a.derskod);
    // The final letter shown changes only if the recomputation returned an entry for this very
    // course and term; otherwise the fetched one stays.
    for (const LetterEntry &e : rc.letters)
        if (e.AKTYIL == a.year && e.DONEM == a.term && e.DER_KOD == code)
            a.YHARFNOT = e.YHARFNOT;
    // A second save needs a new calculation. After a failed save the flag is still set, so saving
    // can be tried again directly.
    a.calculated = false;
    ui().message(QStringLiteral("işlem tamamlandı."));
    return true;
}

} // namespace ogris::grading
