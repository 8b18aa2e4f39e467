/*
 * Turns a graduate's record into the grade text for the diploma and its spelling in Turkish and
 * English. DIPNOTHSP checks the graduation date first, then picks one source for the grade: the
 * stored grade, the medical rule, the institute grade or the GPA. Whichever source answers, its
 * text passes through normalisedGrade and then spellGrade, so the figures and the words come from
 * the same text. Each failure on the way leaves through one local helper that clears the grade and
 * keeps the reason. The word tables are built once per wording and shared by later calls.
 */
#include "graduation/diplomagrade.h"

#include "graduation/institutegrade.h"
#include "graduation/medicalgrade.h"
#include "interaction.h"

namespace ogris::graduation {

namespace {

// Column 2 of BIRLER exists for English alone: Turkish joins ten and digit ("On" + "Beş"), while
// English needs a word of its own for 11 to 19.
NumberWords makeWords(bool singleStudent)
{
    NumberWords w;
    const char *tr[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
    const char *en[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    const char *teen[] = {"", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eigtheen", "Nineteen"};
    const char *trTens[] = {"", "On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
    const char *enTens[] = {"", "Ten", "Twenty", "Thirty", "Fourty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    // Entry 0 stays an empty string, so whoever spells a zero must supply its word, as partWords
    // does.
    for (int d = 1; d <= 9; ++d) {
        w.BIRLER[d][0] = QString::fromUtf8(tr[d]);
        w.BIRLER[d][1] = QString::fromUtf8(en[d]);
        w.BIRLER[d][2] = QString::fromUtf8(teen[d]);
        w.ONLAR[d][0] = QString::fromUtf8(trTens[d]);
        w.ONLAR[d][1] = QString::fromUtf8(enTens[d]);
    }
    if (singleStudent)
        w.BIRLER[4][0] = QStringLiteral("DÖrt");
    return w;
}

// An empty text passes, which lets spellGrade accept a grade without a fraction. The second test
// shuts out digits of other scripts, which isDigit accepts but digit() could not convert.
bool allDigits(const QString &s)
{
    for (QChar ch : s)
        if (!ch.isDigit() || ch.unicode() > '9')
            return false;
    return true;
}

// Valid only for a position inside the text that holds '0' to '9'; spellGrade runs allDigits
// first.
int digit(const QString &s, int i) { return s.at(i).unicode() - '0'; }

// Words of a part of up to two digits; `fraction` follows the fraction's rules (a leading
// 0 says "Sıfır").
void partWords(const QString &part, bool fraction, const NumberWords &w, QString *tr, QString *en)
{
    // A lone digit is spelled as a unit even in the fraction: "3.5" gives "Beş", "3.50" gives
    // "Elli".
    if (part.size() == 1) {
        const int d = digit(part, 0);
        *tr = d == 0 ? QStringLiteral("Sıfır") : w.BIRLER[d][0];
        *en = d == 0 ? QStringLiteral("Zero") : w.BIRLER[d][1];
        return;
    }
    // An empty part leaves both words empty. Longer parts do not arrive from spellGrade, which
    // cuts the fraction to two digits and handles "100" itself.
    if (part.size() != 2)
        return;
    const int d1 = digit(part, 0), d2 = digit(part, 1);
    if (d1 == 0) {
        if (!fraction)
            return; // a whole part "0x" gives no words
        *tr = QStringLiteral("Sıfır");
        *en = QStringLiteral("Zero");
        // "05" becomes "SıfırBeş", while "00" stays a single "Sıfır".
        if (d2 > 0) {
            *tr += w.BIRLER[d2][0];
            *en += w.BIRLER[d2][1];
        }
        return;
    }
    // 15 gives "OnBeş" and "Fifteen"; 10 has no unit and takes the plain tens words.
    if (d1 == 1) {
        if (d2 > 0) {
            *tr = w.ONLAR[1][0] + w.BIRLER[d2][0];
            *en = w.BIRLER[d2][2];
        } else {
            *tr = w.ONLAR[1][0];
            *en = w.ONLAR[1][1];
        }
        return;
    }
    *tr = w.ONLAR[d1][0];
    *en = w.ONLAR[d1][1];
    if (d2 > 0) {
        *tr += w.BIRLER[d2][0];
        *en += w.BIRLER[d2][1];
    }
}

QString reasonText(const QString &what, const db::Status &st)
{
    return st.text.trimmed().isEmpty() ? what : what + QStringLiteral(": ") + st.text.trimmed();
}

} // namespace

// Both tables are built on first use and live until the program ends, so the returned reference
// may be kept.
const NumberWords &NumberWords::forVariant(DiplomaVariant v)
{
    static const NumberWords general = makeWords(false);
    static const NumberWords single = makeWords(true);
    return v == DiplomaVariant::SingleStudent ? single : general;
}

// "78.45" becomes " -YetmişSekizNoktaKırkBeş". The two outputs are written only on success; on
// false they keep what they held.
bool spellGrade(const QString &grade, const NumberWords &w, QString *turkish, QString *english)
{
    const QString t = grade.trimmed();
    const int p = int(t.indexOf(QLatin1Char('.')));
    const QString whole = p < 0 ? t : t.left(p);
    const QString fraction = p < 0 ? QString() : t.mid(p + 1);
    // The split is at the first point, so a second one lands in the fraction and is refused here:
    // "3.5.0" leaves "5.0".
    if (t.isEmpty() || !allDigits(whole) || !allDigits(fraction))
        return false;
    QString wt, we, ft, fe;
    // 100 is the one whole part of three digits that can be spelled; the next branch refuses the
    // rest.
    if (whole == QLatin1String("100")) {
        wt = QStringLiteral("Yüz");
        we = QStringLiteral("OneHundred");
    } else if (whole.size() > 2) {
        return false;
    } else {
        partWords(whole, false, w, &wt, &we);
    }
    // The fraction is spelled by its first two digits.
    partWords(fraction.left(2), true, w, &ft, &fe);
    const QString dash = QStringLiteral(" -");
    *turkish = (dash + wt + (p < 0 ? QString() : QStringLiteral("Nokta") + ft)).left(50);
    *english = (dash + we + (p < 0 ? QString() : QStringLiteral("Point") + fe)).left(50);
    return true;
}

// The single-student text is only trimmed. Otherwise "4" becomes "4.00" and "3.5" becomes "3.50",
// while "0", "85" and texts that are no number stay as they are.
QString normalisedGrade(const QString &text, DiplomaVariant v)
{
    const QString t = text.trimmed();
    if (v == DiplomaVariant::SingleStudent)
        return t;
    bool ok = false;
    const Decimal value = Decimal::fromString(t, &ok);
    const bool positive = ok && value > Decimal();
    if (t.size() == 1 && positive)
        return t + QStringLiteral(".00");
    if (t.size() == 3 && t.contains(QLatin1Char('.')) && positive)
        return t + QLatin1Char('0');
    return t;
}

DiplomaGrade DIPNOTHSP(Context &c, const db::Record &graduate, DiplomaVariant variant, const KnownGrades &known)
{
    DiplomaGrade g;
    const StudentNumber no = StudentNumber::fromRecord(graduate);
    const QDate graduated = graduate.date(QStringLiteral("MEZTAR"));
    const QString stored = graduate.text(QStringLiteral("MNOT")).trimmed();
    // Clears the grade and its words but leaves notes and status, so what was gathered before the
    // failure still reaches the caller.
    auto notDecidable = [&](const QString &reason) {
        g.outcome = DiplomaGrade::NotDecidable;
        g.reason = reason;
        g.MGANO = g.YMGANO = g.IYMGANO = QString();
        return g;
    };
    // Must come before the cut-off test: an invalid QDate sorts before every valid one, so such a
    // graduate would otherwise count as blanked by date.
    if (!graduated.isValid())
        return notDecidable(QStringLiteral("Mezuniyet tarihi yok"));
    // Graduates of before the cut-off get no grade: nothing is computed, nothing asked.
    if (graduated < gradeCutOff()) {
        // The three texts are one blank, not empty, and decided() is false for this outcome.
        g.outcome = DiplomaGrade::BlankedByDate;
        g.MGANO = g.YMGANO = g.IYMGANO = QStringLiteral(" ");
        return g;
    }

    const int unit = no.BIRKOD;
    const bool single = variant == DiplomaVariant::SingleStudent;
    QString text;
    if (!single && unit == 1) {
        if (!stored.isEmpty()) {
            text = stored;
        } else {
            // Closing the question is not taken as "no": without an answer neither committee rule
            // may be chosen.
            const Interaction::Answer a = ui().questionOrClose(oldSystemQuestion, oldSystemCaption);
            if (a == Interaction::Answer::Closed)
                return notDecidable(QStringLiteral("ESKİ SİSTEM sorusu cevaplanmadı"));
            const MedicalGrade m = medicalGrade(c, no, a == Interaction::Answer::Yes ? MedicalRule::OldSystem : MedicalRule::YearEnd);
            // Copied before the decision is tested, so the notes survive a refusal too.
            g.notes = m.notes;
            g.status = m.status;
            if (!m.decided)
                return notDecidable(reasonText(m.reason, m.status));
            text = m.MGANO;
        }
    } else if (!single && unit > 50) {
        const bool second = variant == DiplomaVariant::SecondIssue;
        if (!second && !stored.isEmpty()) {
            text = stored;
        } else {
            const InstituteGrade ig = ENSNOTHSP(c, no, second ? InstituteForm::SecondIssue : InstituteForm::General);
            // These rows are noted even when the grade itself can be decided.
            if (!ig.withoutOffer.isEmpty())
                g.notes << QStringLiteral("Dönem dersi bulunmayan satırlar: ") + ig.withoutOffer.join(QStringLiteral(", "));
            if (!ig.status.ok()) {
                g.status = ig.status;
                return notDecidable(reasonText(QStringLiteral("Enstitü ders notları okunamadı"), ig.status));
            }
            if (ig.grade > Decimal()) {
                text = ig.grade.toString();
            } else {
                // Nothing counted: the grade kept in the graduate-school record.
                db::Record ens(c.db->table(QStringLiteral("ogr.ENSTITU1")));
                // The four parts of the student number form the key by which the record is read.
                ens.set(QStringLiteral("KAYYIL"), no.KAYYIL).set(QStringLiteral("BIRKOD"), no.BIRKOD)
                    .set(QStringLiteral("BOLKOD"), no.BOLKOD).set(QStringLiteral("SIRNUM"), no.SIRNUM);
                const db::Status st = c.db->get(ens);
                // A missing record is an answer about the graduate, so g.status stays untouched;
                // only a real read failure is passed on there.
                if (st.code == db::RecordNotFound)
                    return notDecidable(QStringLiteral("Ortalamaya giren ders yok ve enstitü kaydı yok"));
                if (!st.ok()) {
                    g.status = st;
                    return notDecidable(reasonText(QStringLiteral("Enstitü kaydı okunamadı"), st));
                }
                text = ens.text(QStringLiteral("MNOT")).trimmed();
                if (text.isEmpty())
                    return notDecidable(QStringLiteral("Ortalamaya giren ders yok ve enstitü kaydında not yok"));
            }
        }
    } else if (!single && !stored.isEmpty()) {
        text = stored;
    } else {
        // Declared outside the inner block because gpa may point to it until the text is taken.
        grading::GpaResult own;
        const grading::GpaResult *gpa = known.gpa;
        // A GPA handed over is used unchecked, so the caller must have computed it by the rule
        // that the graduation date selects.
        if (!gpa) {
            own = graduated < newGpaRuleDate() ? grading::MEZGANOHSP(c, no.text()) : grading::MEZGANO(c, no.text());
            gpa = &own;
        }
        if (!gpa->status.ok()) {
            g.status = gpa->status;
            return notDecidable(reasonText(QStringLiteral("Ders notları okunamadı"), gpa->status));
        }
        // Without courses or credits the mean has no basis, so its text is not used.
        if (gpa->courses == 0 || gpa->credits.isZero())
            return notDecidable(QStringLiteral("Ortalamaya giren ders yok"));
        text = gpa->GANOSONUC;
    }

    const QString grade = normalisedGrade(text, variant);
    if (!spellGrade(grade, NumberWords::forVariant(variant), &g.YMGANO, &g.IYMGANO))
        return notDecidable(QStringLiteral("\"%1\" not olarak yazılamaz").arg(grade));
    // Six characters just hold "100.00".
    g.MGANO = grade.left(6);
    g.outcome = DiplomaGrade::Decided;
    return g;
}

// A failed read returns with the default outcome, NotDecidable, and the status set, also when the
// record is merely missing.
DiplomaGrade DIPNOTHSP(Context &c, const QString &ogrno, DiplomaVariant variant)
{
    const StudentNumber no = StudentNumber::fromTextLenient(ogrno);
    db::Record r(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    r.set(QStringLiteral("KAYYIL"), no.KAYYIL).set(QStringLiteral("BIRKOD"), no.BIRKOD).set(QStringLiteral("BOLKOD"), no.BOLKOD)
        .set(QStringLiteral("SIRNUM"), no.SIRNUM);
    const db::Status st = c.db->get(r);
    if (!st.ok()) {
        DiplomaGrade g;
        g.status = st;
        g.reason = st.code == db::RecordNotFound ? QStringLiteral("Mezun kaydı yok") : reasonText(QStringLiteral("Mezun kaydı okunamadı"), st);
        return g;
    }
    return DIPNOTHSP(c, r, variant);
}

} // namespace ogris::graduation
