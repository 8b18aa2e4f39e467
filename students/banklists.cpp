// The bank fee lists: KATKILST (contribution fee, bank folder) and KAYPLST (registration
// money, export folder), each a report window that writes its file and prints the list.

#include "students/banklists.h"

#include "interaction.h"
#include "procedures.h"
#include "report/images.h"
#include "report/pictures.h"
#include "report/listcommon.h"

#include <QFileInfo>

namespace ogris::students {

using bank::Kind;

namespace {

// The A4 width of 8268 thousandths of an inch less two side margins of 500, which leaves 7268;
// pageHeader() falls back to it when the print area reports no width.
constexpr double bodyWidthA4 = 8268 - 1000;

// The stored value is 1 or 2, not the label. Both build functions turn 1 into Kind::New and
// anything else into Kind::Current, so a missing value runs as current students, in line with the
// initial 2.
report::Field kindField()
{
    return report::Field::option(QStringLiteral("SCR:DOK"), QStringLiteral("Öğrenciler"),
                                 {{QStringLiteral("Yeni Kayıtlar"), 1}, {QStringLiteral("Eski Kayıtlar"), 2}})
        .initially([](Context &) { return QVariant(2); });
}

// checkValues() and both build functions look the year up under SCR:AKTYIL, so the shared field
// has to deliver it under that key.
report::Field yearField()
{
    return report::yearField(QStringLiteral("Aktif Yıl"));
}

report::Field dateField(const QString &initial)
{
    // Room for a full date (8 digits or DD.MM.YYYY), stored as the six digits of the file.
    return report::Field::text(QStringLiteral("SCR:TAHTAR"), QStringLiteral("Tahsilat Tarihi\nNot:Tahsilat Tarihini Yıl,Ay,Gün olarak giriniz."), 10)
        .require()
        .initially([initial](Context &) { return QVariant(initial); });
}

// A year of four digits and a collection date.
QString checkValues(Context &, const report::Values &v, QString *focus)
{
    // toInt() gives 0 for an empty or non-numeric entry, so this one test catches those together
    // with zero and negative years.
    if (v.value(QStringLiteral("SCR:AKTYIL")).toInt() <= 0) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return QStringLiteral("Alanları boş geçmeyiniz...");
    }
    // The build functions parse the same text with collectionDate() again, so an entry that passes
    // here gives them a date that is not null.
    if (bank::collectionDate(v.value(QStringLiteral("SCR:TAHTAR")).toString()).isNull()) {
        *focus = QStringLiteral("SCR:TAHTAR");
        return QStringLiteral("Tahsilat Tarihi bir tarih değil: Yıl,Ay,Gün olarak (YYAAGG ya da YYYYAAGG) veya GG.AA.YYYY olarak giriniz.");
    }
    return {};
}

// The page top of both lists and their column heads.
void pageHeader(report::Builder &out, const Settings &s, const QString &title, const QString &unitName, const QString &amountHead)
{
    using report::Font;
    // The width is read once, at this call, so the margins must be set before pageHeader() is
    // called.
    const double w = out.printArea().width() > 0 ? out.printArea().width() : bodyWidthA4;
    // The callback outlives this call: the texts and the width are captured by value because the
    // callers pass temporaries, while the settings are held by reference and must live until the
    // last page is printed.
    out.setPageHeader([&s, title, unitName, amountHead, w](int) {
        report::Band b(1250);
        b.image(0, 0, 700, 700, report::emblem(s));
        b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(w).center();
        b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(w).center();
        b.text(0, 470, title).font(Font::times(12, true)).box(w).center().name(QStringLiteral("RPT:BASLIK"));
        // The test is for a null string, not an empty one: the registration list passes QString()
        // to drop this line, whereas an empty but non-null name would still print the label. The
        // band keeps its height either way, so the column heads do not move.
        if (!unitName.isNull()) {
            b.text(0, 780, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(9, true));
            b.text(1500, 780, unitName).font(Font::arial(9)).box(w - 1500).chars(49).name(QStringLiteral("RPT:BIRADI"));
        }
        // The x positions from here on are repeated in printLine(); a column moved in one place
        // must be moved in the other. The name head at 1500 spans two printed columns, first name
        // and surname.
        const Font head = Font::arial(9, true);
        b.text(0, 1030, QStringLiteral("S.N")).font(head);
        b.text(500, 1030, QStringLiteral("Numarası")).font(head);
        b.text(1500, 1030, QStringLiteral("Adı ve Soyadı")).font(head);
        b.text(4500, 1030, QStringLiteral("Bölüm Kodu")).font(head);
        b.text(w - 1800, 1030, amountHead).font(head).box(1800).right();
        b.hline(0, 1220, w, 8);
        return b;
    });
}

void printLine(report::ReportRun &run, const bank::FeeLine &l, const QString &amount)
{
    using report::Font;
    const double w = run.out.printArea().width();
    // One person, one line: the line's number is the count shown after "Kişi :".
    run.step();
    run.countPerson();
    report::Band b(190);
    const Font f = Font::arial(9);
    b.text(0, 0, report::picture(run.line(), u"n5")).font(f).name(QStringLiteral("RPT:I"));
    b.text(500, 0, l.no.text()).font(f).name(QStringLiteral("RPT:OGRNO"));
    // The first name's box ends at 1500 + 1450 = 2950, where the surname begins, and the surname's
    // ends at 2950 + 1500 = 4500, where the department code begins. Widening one means shifting
    // the next.
    b.text(1500, 0, l.ogradi).font(f).box(1450).chars(14).shrinkTo(8.5).name(QStringLiteral("RPT:AD"));
    b.text(2950, 0, l.ogrsoy).font(f).box(1500).chars(16).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
    // Unit and department codes are joined, each padded with zeros to two digits: unit 3 and
    // department 7 print as "0307".
    b.text(4500, 0, QStringLiteral("%1%2").arg(l.no.BIRKOD, 2, 10, QLatin1Char('0')).arg(l.no.BOLKOD, 2, 10, QLatin1Char('0'))).font(f);
    // The box starts 1800 left of the right edge, so amounts line up at their last digit; with a
    // width of 7268 it runs from 5468 to 7268.
    b.text(w - 1800, 0, amount).font(f).box(1800).right().name(QStringLiteral("RPT:MIKTAR"));
    run.out.print(b);
}

// What a run shows when it is done: a failed file, the students left out.
void tellOutcome(const bank::Run &r)
{
    textfile::report(r.file);
    const QString left = bank::leftOutMessage(r);
    if (!left.isEmpty())
        ui().message(left);
}

// Checks come first, then the data run, then the printing. A refusal is told through run.refuse()
// and returns a default status, since it is not a database error; only a failed run returns its
// own status.
db::Status buildKatki(report::ReportRun &run)
{
    Context &c = run.ctx;
    const Kind kind = run.values.value(QStringLiteral("SCR:DOK")).toInt() == 1 ? Kind::New : Kind::Current;
    const QString refusal = bank::contributionRefusal(c, kind);
    if (!refusal.isEmpty()) {
        run.refuse(refusal);
        return {};
    }
    // Tested before contributionRun(), so a missing folder ends the report before any fee line is
    // gathered.
    if (!QFileInfo(c.settings.bankFolder).isDir()) {
        run.refuse(textfile::missingFolderMessage(c.settings.bankFolder));
        return {};
    }
    bank::Run r;
    const db::Status st = bank::contributionRun(c, kind, run.values.value(QStringLiteral("SCR:AKTYIL")).toInt(),
                                                bank::collectionDate(run.values.value(QStringLiteral("SCR:TAHTAR")).toString()), &r);
    // Leaves before the page is set up, so a database failure prints no line and skips
    // tellOutcome().
    if (!st.ok())
        return st;
    run.out.setMargins(500, 400, 500, 400);
    pageHeader(run.out, c.settings, QStringLiteral("Katkı Listesi"), r.unitName, QStringLiteral("Katkı Miktarı"));
    // The printed amount is the last 15 characters of the text contributionLine() builds, so a
    // change to the end of that text also changes this column.
    for (const bank::FeeLine &l : r.lines)
        printLine(run, l, bank::contributionLine(l).right(15));
    tellOutcome(r);
    return {};
}

// Same course as buildKatki(), but with the export folder, a unit code from the window and no
// contributionRefusal() test.
db::Status buildKayp(report::ReportRun &run)
{
    Context &c = run.ctx;
    if (!QFileInfo(c.settings.exportFolder).isDir()) {
        run.refuse(QStringLiteral("LÜTFEN DİSKETİ TAKINIZ...\n\"%1\"").arg(c.settings.exportFolder));
        return {};
    }
    const Kind kind = run.values.value(QStringLiteral("SCR:DOK")).toInt() == 1 ? Kind::New : Kind::Current;
    bank::Run r;
    // An emptied unit code becomes 0 through toInt(), the same value the field starts with.
    const db::Status st = bank::registrationRun(c, kind, run.values.value(QStringLiteral("SCR:AKTYIL")).toInt(),
                                                run.values.value(QStringLiteral("SCR:BIRKOD")).toInt(),
                                                bank::collectionDate(run.values.value(QStringLiteral("SCR:TAHTAR")).toString()), &r);
    if (!st.ok())
        return st;
    run.out.setMargins(500, 400, 500, 400);
    pageHeader(run.out, c.settings, QStringLiteral("Kayıt Parası Yatıracaklar"), QString(), QStringLiteral("Miktar"));
    // The amount is printed as a whole number without separators; a fraction would not show.
    for (const bank::FeeLine &l : r.lines)
        printLine(run, l, QString::number(l.amount.toLongLong()));
    tellOutcome(r);
    return {};
}

} // namespace

report::ReportDef katkilstDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KATKILST");
    def.title = QStringLiteral("KATKI LİSTESİ");
    def.paper.choice = true;
    // The fields are tied to checkValues() and buildKatki() only by their SCR: keys, so a renamed
    // key compiles and then reads as a missing value.
    def.fields = {kindField(), yearField(), dateField(QStringLiteral("999999"))};
    def.hooks.check = checkValues;
    def.hooks.build = buildKatki;
    return def;
}

report::ReportDef kayplstDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KAYPLST");
    def.title = QStringLiteral("KAYIT PARASI LİSTESİ");
    def.paper.main = report::Paper::continuousForm();
    // The unit code is asked for in this window only; buildKatki() does not read it.
    def.fields = {kindField(),
                  report::Field::number(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"), 2).initially([](Context &) {
                      return QVariant(0);
                  }),
                  yearField(), dateField(QString())};
    // The shared check covers the year and the date, which both windows have; the unit code goes
    // to the run unchecked.
    def.hooks.check = checkValues;
    def.hooks.build = buildKayp;
    return def;
}

void registerBankLists()
{
    // The definition is built anew each time the procedure is called, and the call's arguments are
    // ignored.
    procedures().add(QStringLiteral("KATKILST"), QStringLiteral("Katkı Kredisi Yatıracakların Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, katkilstDef()); });
    procedures().add(QStringLiteral("KAYPLST"), QStringLiteral("Kayıt Parası Yatıracakların Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, kayplstDef()); });
}

} // namespace ogris::students
