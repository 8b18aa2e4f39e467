/*
 * Prints one graduate's certificate, either the temporary one or the one that replaces a lost
 * diploma. Control runs through build: it checks the input, applies the unit rule, reads the
 * graduate, works out which document code applies and loads the rows behind that code. Both
 * certificates start from the same TemporaryCertificate values; the chosen type then decides which
 * sentence goes into TEXT and which band prints it. The replacement also needs the graduate's own
 * department and province, which are read only on that path and reach the page through
 * fillReplacement.
 */
#include "certificates/mezbelg1.h"

#include "certificates/graduatelayout.h"
#include "lookups.h"
#include "report/images.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::UnitRow, report::kinshipWord, report::mayPrintEquivalence, report::readDepartment;

namespace {

using report::Band;
using report::Font;
using namespace graduatelayout;

// The photo stands right of the number line and the title, above the identity rows,
// which keep the band's width for their names.
constexpr double photoX = 7150, photoW = 958, photoH = 1177;
// An empty line inside a wrapped text; it parts the two paragraphs of the replacement sentence and
// the lines of the signature block.
const QString gap = QStringLiteral("\n\n");



} // namespace

// Builds the sentence in three parts: the parent's name, kinship word and graduate's name, then
// the study completed, then a fixed ending. Only the middle part varies, and its cases are tried
// in order: a programme first, then a unit of type M, then the Önlisans tick. The tick therefore
// has no effect when there is a programme or the unit is of type M.
QString graduateTemporarySentence(const db::Record &g, const GraduateInput &in, const TemporaryWording &w)
{
    const TemporaryInput &b = in.base;
    const bool vocational = b.unit.type == u"M";
    const QString name = b.department.name;
    QString middle;
    // With a programme both names are printed, the programme before the department; the other
    // cases name the department alone.
    if (b.hasProgramme)
        middle = (vocational ? QStringLiteral(" önlisans") : QStringLiteral(" lisans")) + QStringLiteral(" eğitimini tamamlayarak ")
                 + b.programme.name + QStringLiteral(" programı  ") + name + QStringLiteral(" bölümünden");
    else if (vocational)
        middle = QStringLiteral(" önlisans eğitimini tamamlayarak ") + name + QStringLiteral(" programından");
    else if (w.onlisans)
        middle = QStringLiteral(" önlisans eğitimini tamamlayarak ") + name + QStringLiteral(" bölümünden");
    else
        middle = QStringLiteral(" lisans eğitimini tamamlayarak ") + name + QStringLiteral(" bölümünden");
    return sentenceStart + t(g, "BABAADI") + QLatin1Char(' ') + kinshipWord(t(g, "OGRCINS")) + QLatin1Char(' ') + t(g, "OGRADI")
           + QLatin1Char(' ') + t(g, "OGRSOY") + middle + QStringLiteral(" mezun olmuş ve diploma almaya hak kazanmıştır.");
}

// Any type other than F and Y, an empty one included, gives "önlisans". graduateTemporarySentence
// does not use this function but tests for type M itself, so a change here leaves the temporary
// certificate as it was.
QString degreeLevel(const QString &unitType)
{
    return unitType == u"F" || unitType == u"Y" ? QStringLiteral("lisans") : QStringLiteral("önlisans");
}

// There are two complete wordings. With a programme the text names the programme and the degree
// title but no graduation date; without one it gives the graduation date and no title. Both end
// with a second paragraph that quotes the petition date, so in.petition must be filled beforehand.
QString replacementSentence(const db::Record &g, const GraduateInput &in)
{
    const TemporaryInput &b = in.base;
    const QString level = degreeLevel(b.unit.type);
    const QString petition = dateText(in.petition);
    const QString name = t(g, "OGRADI") + QLatin1Char(' ') + t(g, "OGRSOY");
    if (b.hasProgramme) {
        // A degree made up of blanks counts as missing and leaves a single blank in its place.
        const QString title = b.degree.trimmed().isEmpty() ? QStringLiteral(" ") : b.degree;
        return sentenceStart + name + QStringLiteral(", Üniversitemiz ") + b.unit.name + QStringLiteral(", ") + b.programme.name
               + QStringLiteral(" programı, ") + b.department.name + QStringLiteral(" bölümünden ") + level
               + QStringLiteral(" eğitimini tamamlayarak ") + QStringLiteral(" mezun olmuş ve ") + title
               + QStringLiteral(" ünvanını almaya hak kazanmıştır.") + gap + QStringLiteral("          ")
               + QStringLiteral("Ancak, adı geçen kişi mezuniyete ilişkin diplomayı kaybettiğinden, bu belge diploma yerine ")
               + QStringLiteral("geçmek üzere Üniversitemiz Eğitim-Öğretim ve Sınav Yönetmeliğinin 38. maddesi gereğince ")
               + petition + QStringLiteral(" tarihli dilekçesi üzerine bir defaya mahsus olmak üzere düzenlenerek kendisine verilmiştir.");
    }
    return sentenceStart + name + QStringLiteral(", Üniversitemiz ") + b.unit.name + QLatin1Char(' ') + b.department.name
           + QStringLiteral(" bölümünden/programından ") + level + QStringLiteral(" eğitimini tamamlayarak ")
           + dateText(g.date(QStringLiteral("MEZTAR"))) + QStringLiteral(" tarihinde mezun olmuştur.") + gap
           + QStringLiteral("          ")
           + QStringLiteral("Ancak, adı geçen kişi diplomasını yitirdiğinden, bu belge diploma yerine ")
           + QStringLiteral("geçmek üzere Üniversitemiz Ön Lisans ve Lisans Eğitim-Öğretim ve Sınav Yönetmeliğinin 38. maddesi gereğince, ")
           + petition + QStringLiteral(" tarihli dilekçesi üzerine ilk ve son kez olmak üzere düzenlenerek kendisine verilmiştir.");
}

// Gathers what the replacement shows beyond the shared values. It reads nothing from the database,
// so in.own and in.province must be loaded before the call; if the province was not found, the
// place of registration is printed without it.
ReplacementCertificate fillReplacement(const db::Record &g, const GraduateInput &in, const QString &signature)
{
    const UnitRow &u = in.base.unit;
    const bool faculty = u.type == u"F";
    ReplacementCertificate r;
    r.BASLIK = (u.name + (faculty ? QStringLiteral(" DEKANLIĞI") : QStringLiteral(" MÜDÜRLÜĞÜ"))).left(50);
    // A province "A" with the place "B" prints "A/B"; with no province it is just "B". The cut to
    // 40 applies to the joined text.
    r.KAYYER = (in.province.isEmpty() ? t(g, "KAYYERAD") : in.province + QLatin1Char('/') + t(g, "KAYYERAD")).left(40);
    r.KAYTAR = g.date(QStringLiteral("KAYTAR"));
    r.DIPNO = t(g, "DIPNO").left(10);
    // A faculty has two signatories here, the department head on the left and the dean in the
    // middle. For any other type the unit's head takes the left place and the middle fields stay
    // empty.
    if (faculty) {
        r.DEKMUD = u.head;
        r.DEKMUD1 = QStringLiteral("DEKAN");
        r.BOLBSK = in.own.head;
        r.BOLBSK1 = QStringLiteral("BÖLÜM BAŞKANI");
    } else {
        r.BOLBSK = u.head;
        r.BOLBSK1 = QStringLiteral("YÜKSEKOKUL MÜDÜRÜ");
    }
    r.TEXT2 = signature.left(600);
    return r;
}

// Only a starting text for the signature box: the user may edit it, and the certificate prints
// what the box holds at the time of the run.
QString rectorDeputyBlock(const Settings &s)
{
    return s.documents.rectorDeputyLine + gap + QStringLiteral("Rektör a.") + gap + QStringLiteral("Rektör Yardımcısı");
}

// Lays out the replacement page from top to bottom: heading, number and date, photo, identity
// rows, sentence and three signature columns. The heights are fixed down to the identity rows;
// below them they follow from where the rows end.
Band replacementBand(const Settings &s, const TemporaryCertificate &v, const ReplacementCertificate &r, const QString &photo,
                     const QString &idLabel)
{
    const Font label(family, 11, true);
    const Font value(family, 11);
    Band b(10500);
    b.newPageBefore();
    b.image(300, 300, 800, 800, report::emblem(s));
    b.text(0, 500, QStringLiteral("T.C.")).font(Font(family, 14, true)).box(bandWidth).center();
    b.text(0, 800, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font(family, 14, true)).box(bandWidth).center();
    b.text(0, 1100, r.BASLIK).font(label).box(bandWidth).center().chars(50).name(QStringLiteral("RPT:BASLIK"));
    b.text(0, 1380, v.SEHIR).font(label).box(bandWidth).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
    numberAndDate(b, 1800, QStringLiteral("Sayı     :"), labelX + 800, numberWidth, v.SAYI, v.TARIH);
    b.text(0, 2400, QStringLiteral("MEZUNİYET BELGESİ")).font(Font(family, 13, true)).box(bandWidth).center();
    // Without a photo the place stays empty and nothing else moves.
    if (!photo.isEmpty())
        b.imageFile(photoX, 2000, photoW, photoH, photo);

    // The rows begin at 3200 because the photo, placed at 2000 with a height of 1177, ends at
    // 3177. Moving either one up or down has to respect that gap of 23.
    IdentityRows rows(b, 3200, bandWidth - valueX - 200);
    rows.names(v.OGRADI, v.BABAADI, v.ANAADI, v.nameChars);
    rows.birth(v.DOGYERAD, v.DOGTAR, v.placeChars);
    rows.row(idLabel, QStringLiteral("RPT:TCKIMLIKNO"), v.TCKIMLIKNO, 11);
    rows.row(QStringLiteral("Nüfusa Kayıtlı Olduğu Yer"), QStringLiteral("RPT:KAYYER"), r.KAYYER, 40);
    rows.row(QStringLiteral("Kayıt Tarihi"), QStringLiteral("RPT:KAYTAR"), dateText(r.KAYTAR));
    rows.row(QStringLiteral("Mezuniyet Tarihi"), QStringLiteral("RPT:MEZTAR"), dateText(v.MEZTAR));
    rows.row(QStringLiteral("Diploma Numarası"), QStringLiteral("RPT:DIPNO"), r.DIPNO, 10);

    // Measured from the end of the rows, so another identity row shifts the sentence and the
    // signatures with it.
    double y = rows.y() + 300;
    b.text(labelX, y, v.TEXT).font(value).box(bandWidth - 2 * labelX, 2200).wrap().chars(600).shrinkTo(5).name(QStringLiteral("RPT:TEXT"));
    // The sentence box is 2200 high, which leaves 300 between its bottom and the signatures.
    y += 2500;
    // Three equal columns, with 300 left free at each side of the band.
    const double third = (bandWidth - 2 * 300) / 3;
    // A signatory's name (35 of its characters) prints on its line when it fits it, else
    // smaller on two lines of it, between words.
    b.text(300, y, r.BOLBSK).font(label).box(third, 250).wrap().shrinkTo(7.5).chars(35).center().name(QStringLiteral("RPT:BOLBSK"));
    b.text(300, y + 250, r.BOLBSK1).font(label).box(third).center().chars(20).shrinkTo(9).name(QStringLiteral("RPT:BOLBSK1"));
    b.text(300 + third, y, r.DEKMUD).font(label).box(third, 250).wrap().shrinkTo(7.5).chars(35).center().name(QStringLiteral("RPT:DEKMUD"));
    b.text(300 + third, y + 250, r.DEKMUD1).font(label).box(third).center().chars(20).shrinkTo(9).name(QStringLiteral("RPT:DEKMUD1"));
    // The third column holds a whole block of name and titles as one text, so it gets a height of
    // 1500 where a name gets 250.
    b.text(300 + 2 * third, y, r.TEXT2).font(label).box(third, 1500).wrap().chars(600).shrinkTo(5).center().name(QStringLiteral("RPT:TEXT2"));
    return b;
}

namespace {

// The steps depend on each other: the equivalence and mapping date lead to the document code, the
// code to the rows, and the rows to the values. The replacement path then overwrites part of those
// values before printing.
db::Status build(report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    Context &c = run.ctx;
    db::Database &db = *c.db;
    const report::Values &v = run.values;
    if (const QString msg = mezBelg1Check(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    // The result of parse is used without a test of its own, so this line must stay behind the
    // check above and work on the number it has accepted.
    const StudentNumber n = *StudentNumber::parse(v.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    // Only "2" selects the replacement; any other value, an empty one too, prints the temporary
    // certificate.
    const bool replacement = v.value(QStringLiteral("SCR:BTUR")).toString() == u"2";
    TemporaryWording wording;
    wording.yetkili = v.value(QStringLiteral("SCR:YETKILI")).toString();
    wording.sekreter = v.value(QStringLiteral("SCR:SEKRETER")).toBool();
    wording.onlisans = v.value(QStringLiteral("SCR:ONLISANS")).toBool();

    // The unit rule through the equivalence code of the typed department: a refused
    // number builds an empty report without a message.
    const QString equivalence = esdblkdbul(c, n.BIRKOD, n.BOLKOD);
    if (!mayPrintEquivalence(c, equivalence)) {
        run.refuse();
        return db::Status::success();
    }
    QDate mapped;
    db::Status st = mappingDate(c, n.BIRKOD, n.BOLKOD, &mapped);
    if (!st.ok())
        return st;

    db::Record g;
    st = students::readIdentity(c, students::IdentityBook::Graduates, n, &g);
    if (st.code == db::RecordNotFound)
        return db::Status::success(); // no such graduate: an empty report
    if (!st.ok())
        return st;
    run.step();

    GraduateInput in;
    in.base.today = c.clock.today();
    in.petition = v.value(QStringLiteral("RPT:DTAR")).toDate();
    // The code comes from the equivalence, the mapping date and the graduate's record together, so
    // it can only be worked out once all three have been read.
    const QString code = documentCode(equivalence, mapped, g);
    if (!(st = readDocumentRows(c, code, g, &in.base)).ok())
        return st;
    TemporaryCertificate values = fillTemporary(c.settings, in.base, wording, g);
    // These lines must follow fillTemporary, which returns the whole set of values. Name and
    // surname are joined into one field here, and the limits of 50 given to the band match the
    // cuts.
    values.OGRADI = (t(g, "OGRADI") + QLatin1Char(' ') + t(g, "OGRSOY")).left(50);
    values.TCKIMLIKNO = t(g, "TCKIMLIKNO").left(11);
    values.DOGYERAD = t(g, "DOGYERAD").left(50);
    values.nameChars = 50;
    values.placeChars = 50;
    const QString photo = students::photoFile(c.settings.photoFolder, n);

    if (!replacement) {
        // Replaces the sentence in TEXT with this window's own wording before the band is built; a
        // later assignment would not reach the page.
        values.TEXT = graduateTemporarySentence(g, in, wording).left(600);
        Band b = temporaryBand(c.settings, values);
        if (!photo.isEmpty())
            b.imageFile(photoX, 1800, photoW, photoH, photo);
        run.out.print(b);
        return db::Status::success();
    }

    // The code is read in pairs of characters: for "0512" the unit comes from "05" and the
    // department from "12". A blank code skips the read and leaves in.own as it was created.
    if (!code.trimmed().isEmpty()
        && !(st = readDepartment(c, int(codeNumber(code.left(2))), int(codeNumber(code.mid(2, 2))), &in.own)).ok())
        return st;
    // An unknown province code is tolerated and leaves in.province empty; any other database error
    // ends the run. A blank code is not looked up at all.
    if (const QString il = t(g, "KAYYER").left(2); !il.trimmed().isEmpty()) {
        db::Record p(db.table(QStringLiteral("ogr.ILLER1")));
        p.set(QStringLiteral("ILKODU"), il);
        st = db.get(p);
        if (st.ok())
            in.province = p.text(QStringLiteral("ILADI"));
        else if (st.code != db::RecordNotFound)
            return st;
    }
    values.TEXT = replacementSentence(g, in).left(600);
    values.nameChars = 40; // the replacement shows the first 40 of the name's 50
    run.out.print(replacementBand(c.settings, values, fillReplacement(g, in, v.value(QStringLiteral("RPT:TEXT2")).toString()), photo));
    return db::Status::success();
}

} // namespace

// The rules are those of mezBelgeCheck; build calls this function again, so a test added here
// would hold for both the window and the run.
QString mezBelg1Check(Context &c, const report::Values &v, QString *focus) { return mezBelgeCheck(c, v, focus); }

report::ReportDef mezBelg1Def()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("MEZBELG1");
    def.caption = QStringLiteral("DOKUM EKRANI  (MEZBELG1)");
    def.title = QStringLiteral("MEZUNİYET BELGESİ");
    def.paper.choice = true;
    def.window.counter = false;
    def.window.numericRange = true;
    // The student number starts from the shared c.scr.OGRNO and is stored back there trimmed, so
    // it outlives this window. The other fields are read by name in build, and RPT:TEXT2 matters
    // only for the replacement.
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci No ...."), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        Field::date(QStringLiteral("RPT:DTAR"), QStringLiteral("Dilekçe Tarihi")),
        Field::text(QStringLiteral("SCR:YETKILI"), QStringLiteral("Yetkili ......."), 20),
        Field::check(QStringLiteral("SCR:SEKRETER"), QStringLiteral("Sekreter ...........")),
        Field::check(QStringLiteral("SCR:ONLISANS"), QStringLiteral("Önlisans .......")),
        // The document type is the window's own choice; no other window reads it.
        Field::option(QStringLiteral("SCR:BTUR"), QStringLiteral("Belge Türü"),
                      {{QStringLiteral(" Geçici Mezuniyet Belgesi"), QStringLiteral("1")},
                       {QStringLiteral(" Mezuniyet Belgesi(Kayıp Halinde)"), QStringLiteral("2")}}),
        Field::memo(QStringLiteral("RPT:TEXT2"), QStringLiteral("Kayıp Halinde Yetkili Kişi İmzası"), 600)
            .initially([](Context &c) { return QVariant(rectorDeputyBlock(c.settings)); }),
    };
    def.hooks.check = mezBelg1Check;
    def.hooks.build = build;
    return def;
}

void MEZBELG1(Context &c) { report::runReportWindow(c, mezBelg1Def()); }

} // namespace ogris::certificates
