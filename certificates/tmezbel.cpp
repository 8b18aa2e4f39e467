/*
 * Prints the medical faculty's graduation documents for one student number: the temporary
 * certificate, the letter to the military branch and, for graduates only, the certificate that
 * replaces a lost diploma. tmezbelDef sets up the window for either book and binds the book into
 * build. build repeats the check, reads identity, unit and degree, and then either fills a
 * replacement certificate for the shared band or a Letter for letterBand. The sentence functions
 * compose the body text of the two kinds.
 */
#include "certificates/tmezbel.h"

#include "certificates/graduatelayout.h"
#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "report/images.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::mayPrintOwnUnit, report::placeLine;

namespace {

using report::Band;
using report::Font;
using namespace graduatelayout;

const QString &note = temporaryNote;
const QString validityNote = QStringLiteral("Not: Bu belge sadece ihtisas sınavlarına giriş ve askerlik işlemleri için geçerlidir.");

// A missing degree becomes one blank, so the sentence still prints, with a gap where the title
// would stand.
QString titleOr(const QString &degree) { return degree.trimmed().isEmpty() ? QStringLiteral(" ") : degree; }

// The texts of one letter, named as the report fields. build cuts them to length before letterBand
// draws them; studentNote adds the validity note at the foot.
struct Letter {
    QString SAYI, ADSOY, ASKSUBAD, OGRADI, BABAADI, ANAADI, DOGYERAD, OGRNO, TCKIMLIKNO, DIPNO, DEKMUD, YETKILI, TEXT;
    QDate TARIH, DOGTAR, MEZTAR;
    bool studentNote = false;
};

// Draws the letter from top to bottom: heading, number and date, subject, addressee or title,
// identity rows, sentence, note and signature. The character counts given here match the cuts in
// build, for example 60 for ASKSUBAD and 600 for TEXT.
Band letterBand(const Settings &s, const Letter &v)
{
    const Font label(family, 11, true);
    const Font value(family, 11);
    Band b(10500);
    b.newPageBefore();
    b.image(bandWidth / 2 - 400, 200, 800, 800, report::emblem(s));
    b.text(0, 1050, QStringLiteral("T.C.")).font(label).box(bandWidth).center();
    b.text(0, 1300, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(label).box(bandWidth).center();
    b.text(0, 1550, QStringLiteral("TIP FAKÜLTESİ DEKANLIĞI")).font(label).box(bandWidth).center();
    numberAndDate(b, 1950, QStringLiteral("Sayı :"), labelX + 600, numberWidth, v.SAYI, v.TARIH);
    b.text(labelX, 2250, QStringLiteral("Konu :")).font(label);
    b.text(labelX + 600, 2250, v.ADSOY).font(value).box(5000).chars(40).shrinkTo(10).name(QStringLiteral("RPT:ADSOY"));
    b.text(0, 2700, v.ASKSUBAD).font(label).box(bandWidth).center().chars(60).shrinkTo(10).name(QStringLiteral("RPT:ASKSUBAD"));
    IdentityRows rows(b, 3200, bandWidth - valueX - 200);
    rows.names(v.OGRADI, v.BABAADI, v.ANAADI, 40);
    rows.birth(v.DOGYERAD, v.DOGTAR, 50);
    rows.row(QStringLiteral("Öğrenci Numarası"), QStringLiteral("RPT:OGRNO"), v.OGRNO);
    rows.row(QStringLiteral("T.C. Kimlik Numarası"), QStringLiteral("RPT:TCKIMLIKNO"), v.TCKIMLIKNO, 15);
    rows.row(QStringLiteral("Mezuniyet Tarihi"), QStringLiteral("RPT:MEZTAR"), dateText(v.MEZTAR));
    rows.row(QStringLiteral("Diploma Numarası"), QStringLiteral("RPT:DIPNO"), v.DIPNO, 11);
    // From here on the positions depend on how many rows were printed, while the validity note
    // stands at a fixed 10000. The signature's second line lies 300 + 1200 + 900 + 260 = 2660
    // below the last row, so added rows push it towards that note.
    double y = rows.y() + 300;
    b.text(labelX, y, v.TEXT).font(value).box(bandWidth - 2 * labelX, 1100).wrap().chars(600).shrinkTo(5).name(QStringLiteral("RPT:TEXT"));
    y += 1200;
    b.text(labelX, y, note).font(value).box(bandWidth - 2 * labelX, 600).wrap();
    y += 900;
    // The dean's name holds 40 characters: the signature's box reaches left of the middle.
    constexpr double signW = 4450, signX = bandWidth - labelX - signW;
    b.text(signX, y, v.DEKMUD).font(label).box(signW).center().chars(40).shrinkTo(8).name(QStringLiteral("RPT:DEKMUD"));
    b.text(signX, y + 260, v.YETKILI).font(label).box(signW).center().chars(20).name(QStringLiteral("RPT:YETKILI"));
    if (v.studentNote)
        b.text(labelX, 10000, validityNote).font(Font(family, 9)).box(bandWidth - 2 * labelX).name(QStringLiteral("NOT"));
    return b;
}

} // namespace

// The kinship word placed between the father's name and the student's: daughter for "K", son for
// "E". Another value gives four blanks, as long as either word, to be filled in by hand.
QString medicalKinship(const QString &sex)
{
    if (sex == u"K")
        return QStringLiteral("Kızı");
    if (sex == u"E")
        return QStringLiteral("Oğlu");
    return QStringLiteral("    ");
}

// Turns the typed text into the letter's date. `ok` must not be null; when it comes back false the
// returned date is invalid.
QDate typedDocumentDate(const QString &typed, const QDate &today, bool *ok)
{
    const QString s = typed.trimmed();
    *ok = true;
    // An untouched date mask counts as empty too: "  /  /    " is "/  /" once trimmed. All these
    // forms mean today.
    if (s.isEmpty() || s == u"//" || s == u"/  /")
        return today;
    const QDate d = engine::parseDate(s);
    *ok = d.isValid();
    return d;
}

// `p` is the identity record of either book. The father's name and the kinship word come before
// the student's own name, and the degree goes through titleOr.
QString medicalLetterSentence(const db::Record &p, const QString &degree)
{
    return sentenceStart + t(p, "BABAADI") + QLatin1Char(' ') + medicalKinship(t(p, "OGRCINS")) + QLatin1Char(' ') + t(p, "OGRADI")
           + QLatin1Char(' ') + t(p, "OGRSOY") + QStringLiteral(" lisans eğitimini tamamlayarak fakültemizden")
           + QStringLiteral(" mezun olmuş ve ") + titleOr(degree) + QStringLiteral(" ünvanını almaya hak kazanmıştır.");
}

// Two paragraphs in one text: the first states the graduation, the second, after an empty line and
// an indent, that the paper stands in for the lost diploma. `petition` is the date from RPT:DTAR,
// not the date of the certificate.
QString medicalReplacementSentence(const db::Record &g, const QString &unitName, const QString &degree, const QDate &petition)
{
    return sentenceStart + t(g, "OGRADI") + QLatin1Char(' ') + t(g, "OGRSOY") + QStringLiteral(", Üniversitemiz ") + unitName
           + QStringLiteral(" 'nden mezun olmuş ve ") + titleOr(degree) + QStringLiteral(" ünvanını almaya hak kazanmıştır.")
           + QStringLiteral("\n\n") + QStringLiteral("          ")
           + QStringLiteral("Ancak, adı geçen kişi mezuniyete ilişkin diplomayı kaybettiğinden, bu belge diploma yerine ")
           + QStringLiteral("geçmek üzere Üniversitemiz Eğitim-Öğretim ve Sınav Yönetmeliğinin 23. maddesi gereğince, ")
           + dateText(petition) + QStringLiteral(" tarihli dilekçesi üzerine bir defaya mahsus olmak üzere düzenlenerek kendisine verilmiştir.");
}

// The shared check comes first and its message wins; the date is looked at only when the rest is
// good. `focus` may be null, as when build calls this.
QString tmezbelCheck(Context &c, const report::Values &v, QString *focus)
{
    if (const QString msg = mezBelgeCheck(c, v, focus); !msg.isEmpty())
        return msg;
    // The typed date of the letter; the replacement prints today's whatever was typed.
    if (v.value(QStringLiteral("SCR:DOK")).toString() != u"3") {
        bool ok = false;
        typedDocumentDate(v.value(QStringLiteral("SCR:TARIH")).toString(), c.clock.today(), &ok);
        if (!ok) {
            if (focus)
                *focus = QStringLiteral("SCR:TARIH");
            return engine::dateMessage(QStringLiteral("Tarih"), v.value(QStringLiteral("SCR:TARIH")).toString());
        }
    }
    return {};
}

namespace {

// Reads the title that goes with a unit and department. `out` is cleared first, so a missing row
// leaves it empty and counts as success, and titleOr then prints the blank; other errors are
// returned.
db::Status readDegree(Context &c, int birkod, int bolkod, QString *out)
{
    out->clear();
    db::Record u(c.db->table(QStringLiteral("ogr.UNVAN1")));
    u.set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod);
    const db::Status st = c.db->get(u);
    if (st.ok())
        *out = u.text(QStringLiteral("UNVAN"));
    return st.code == db::RecordNotFound ? db::Status::success() : st;
}

db::Status build(MedicalBook book, report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    Context &c = run.ctx;
    const report::Values &v = run.values;
    // The check runs again here without a focus field. The next step dereferences the parsed
    // number without a test, so a number that does not parse must have been refused by now.
    if (const QString msg = tmezbelCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const StudentNumber n = *StudentNumber::parse(v.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    // In the students' book everything but "2" becomes "1", so the replacement cannot be reached
    // from there. Graduates keep the value as chosen.
    const QString type = book == MedicalBook::Graduates ? v.value(QStringLiteral("SCR:DOK")).toString() : QString(v.value(QStringLiteral("SCR:DOK")).toString() == u"2" ? QStringLiteral("2") : QStringLiteral("1"));
    // The unit rule is applied before the identity is read, so a refused user gets no student
    // data.
    if (!mayPrintOwnUnit(c, n.BIRKOD)) {
        run.refuse();
        return db::Status::success();
    }
    db::Record p;
    db::Status st = students::readIdentity(
        c, book == MedicalBook::Graduates ? students::IdentityBook::Graduates : students::IdentityBook::Students, n, &p);
    // An unknown number prints nothing and is not an error.
    if (st.code == db::RecordNotFound)
        return db::Status::success();
    if (!st.ok())
        return st;
    run.step();
    UnitRow unit;
    if (!(st = readUnit(c, n.BIRKOD, &unit)).ok())
        return st;
    QString degree;
    if (!(st = readDegree(c, n.BIRKOD, n.BOLKOD, &degree)).ok())
        return st;
    const QDate today = c.clock.today();

    if (type == u"3" && book == MedicalBook::Graduates) {
        TemporaryCertificate tc;
        tc.SEHIR = placeLine(c.settings, n.BIRKOD).left(20);
        tc.TARIH = today;
        tc.SAYI = unit.number.left(40);
        tc.OGRADI = (t(p, "OGRADI") + QLatin1Char(' ') + t(p, "OGRSOY")).left(50);
        tc.BABAADI = t(p, "BABAADI").left(30);
        tc.ANAADI = t(p, "ANAADI").left(30);
        tc.DOGYERAD = t(p, "DOGYERAD").left(50);
        tc.DOGTAR = p.date(QStringLiteral("DOGTAR"));
        tc.MEZTAR = p.date(QStringLiteral("MEZTAR"));
        tc.TCKIMLIKNO = t(p, "TCKIMLIKNO").left(11);
        tc.nameChars = 50;
        tc.placeChars = 30;
        tc.TEXT = medicalReplacementSentence(p, unit.name, degree, v.value(QStringLiteral("RPT:DTAR")).toDate()).left(600);
        GraduateInput in;
        in.base.unit = unit;
        in.base.unit.type = QStringLiteral("F"); // the faculty's heading, whatever the row says
        // The first two characters of KAYYER are the province code, so a value starting with "06"
        // looks up ILKODU "06". A blank or unknown code leaves the province unset, but a failed
        // read stops the run before anything is printed.
        if (const QString il = t(p, "KAYYER").left(2); !il.trimmed().isEmpty()) {
            db::Record r(c.db->table(QStringLiteral("ogr.ILLER1")));
            r.set(QStringLiteral("ILKODU"), il);
            st = c.db->get(r);
            if (st.ok())
                in.province = r.text(QStringLiteral("ILADI"));
            else if (st.code != db::RecordNotFound)
                return st;
        }
        // fillReplacement sets up the signature block first; the lines after it put the unit's
        // head with the title DEKAN in BOLBSK and empty the DEKMUD pair. They have to stay after
        // this call, which assigns the whole of `rc`.
        ReplacementCertificate rc = fillReplacement(p, in, c.settings.documents.rectorDeputyLine + QStringLiteral("\nREKTÖR A.\nREKTÖR YARDIMCISI"));
        rc.BOLBSK = unit.head;
        rc.BOLBSK1 = QStringLiteral("DEKAN");
        rc.DEKMUD.clear();
        rc.DEKMUD1.clear();
        run.out.print(replacementBand(c.settings, tc, rc, students::photoFile(c.settings.photoFolder, n),
                                      QStringLiteral("T.C. Kimlik No")));
        return db::Status::success();
    }

    // `ok` is not tested again, because tmezbelCheck has already refused an unreadable date for
    // every SCR:DOK but "3".
    bool ok = false;
    Letter l;
    l.TARIH = typedDocumentDate(v.value(QStringLiteral("SCR:TARIH")).toString(), today, &ok);
    l.SAYI = unit.number.left(40);
    // The prefix counts towards the 40 characters: "Dr. " takes 4 and leaves 36 for name and
    // surname, while OGRADI below has all 40.
    l.ADSOY = (QStringLiteral("Dr. ") + t(p, "OGRADI") + QLatin1Char(' ') + t(p, "OGRSOY")).left(40);
    // The cut falls on the end of the line. The fixed ending is 29 characters long, so a branch
    // name of up to 31 keeps it whole.
    l.ASKSUBAD = type == u"2" ? (t(p, "ASKSUBAD") + QStringLiteral(" ASKERLİK ŞUBESİ BAŞKANLIĞINA")).left(60)
                              : QStringLiteral("GEÇİCİ MEZUNİYET BELGESİ");
    l.OGRADI = (t(p, "OGRADI") + QLatin1Char(' ') + t(p, "OGRSOY")).left(40);
    l.BABAADI = t(p, "BABAADI").left(30);
    l.ANAADI = t(p, "ANAADI").left(30);
    l.DOGYERAD = t(p, "DOGYERAD").left(50);
    l.DOGTAR = p.date(QStringLiteral("DOGTAR"));
    l.MEZTAR = p.date(QStringLiteral("MEZTAR"));
    l.OGRNO = n.text();
    const bool graduates = book == MedicalBook::Graduates;
    // The field lengths differ by book: 11 and 10 characters for graduates, 15 and 11 for
    // students. letterBand allows for the longer of each pair.
    l.TCKIMLIKNO = t(p, "TCKIMLIKNO").left(graduates ? 11 : 15);
    l.DIPNO = t(p, "DIPNO").left(graduates ? 10 : 11);
    l.DEKMUD = unit.head.left(40);
    const QString yetkili = v.value(QStringLiteral("SCR:YETKILI")).toString().trimmed();
    // A typed signatory title takes precedence over the one derived from the unit's type. Both
    // derived titles fit the 20 characters of the field.
    l.YETKILI = !yetkili.isEmpty() ? yetkili.left(20) : unit.type == u"F" ? QStringLiteral("Fakülte Dekanı") : QStringLiteral("Yüksekokul Müdürü");
    l.TEXT = medicalLetterSentence(p, degree).left(600);
    l.studentNote = !graduates;
    run.out.print(letterBand(c.settings, l));
    return db::Status::success();
}

} // namespace

// Builds the window for one book. The two differ in name, in the third document type and in the
// petition date, which only that type prints.
report::ReportDef tmezbelDef(MedicalBook book)
{
    using report::Field;
    const bool graduates = book == MedicalBook::Graduates;
    report::ReportDef def;
    def.name = graduates ? QStringLiteral("TMEZBEL1") : QStringLiteral("TMEZBEL");
    def.title = QStringLiteral("MEZUNİYET BELGESİ");
    def.paper.choice = true;
    def.window.counter = false;
    report::Choices types{{QStringLiteral("1:Geçici Mezuniyet Belgesi"), QStringLiteral("1")},
                          {QStringLiteral("2:Askerlik İşlemleri  "), QStringLiteral("2")}};
    if (graduates)
        types.append({QStringLiteral("3:Mezuniyet Belgesi(Kayıp Halinde)"), QStringLiteral("3")});
    // The student number starts from c.scr.OGRNO and is stored back there trimmed, so it carries
    // over to whatever next starts from that value. SCR:TARIH is a plain text field, which is why
    // tmezbelCheck has to parse it.
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        Field::text(QStringLiteral("SCR:YETKILI"), QStringLiteral("Yetkili"), 20),
        Field::text(QStringLiteral("SCR:TARIH"), QStringLiteral("Tarih"), 10),
        Field::option(QStringLiteral("SCR:DOK"), QStringLiteral("Döküm Tipi"), types),
    };
    if (graduates)
        def.fields << Field::date(QStringLiteral("RPT:DTAR"), QStringLiteral("Dilekçe Tarihi"));
    def.hooks.check = tmezbelCheck;
    // The hook receives only the run, so the book is captured by value and outlives this function.
    // The check is the same for both books and does not need it.
    def.hooks.build = [book](report::ReportRun &run) { return build(book, run); };
    return def;
}

void TMEZBEL1(Context &c) { report::runReportWindow(c, tmezbelDef(MedicalBook::Graduates)); }
void TMEZBEL(Context &c) { report::runReportWindow(c, tmezbelDef(MedicalBook::Students)); }

} // namespace ogris::certificates
