/*
 * Prints one certificate for each disciplinary penalty recorded for a student. The build first
 * reads what is common to the pages, the identity, unit, department and issuer, into a single
 * PenaltyCertificate, and then walks the penalty rows, overwriting only the penalty values before
 * each print. The identity may be missing: then nothing is printed and one message is shown after
 * the last row. The band function places the finished values and does no queries.
 */
#include "certificates/disbelge.h"
#include "certificates/ogrbelge.h"

#include "interaction.h"
#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::DepartmentRow, report::Issuer, report::IssuerBlock, report::TitleTable, report::UnitRow, report::allProvinces, report::issuerBlock, report::placeLine, report::readDepartment, report::readUnit;

namespace {

using report::Band;
using report::Font;

const QString family = QStringLiteral("MS Sans Serif");

// Handed to issuerBlock together with the unit and office rows; the title that comes back is
// printed under the secretary's name.
const TitleTable signatory{QStringLiteral("Öğrenci İşleri Daire Başkanı V."),
                           {{u'F', QStringLiteral("Fakülte Sekreteri")}, {u'E', QStringLiteral("Enstitü Sekreteri")}},
                           QStringLiteral("Yüksekokul Sekreteri")};

using report::dateText;

// Rows are placed from a running height instead of fixed positions, so a row added or removed
// moves all that follows. With the present rows the signature lines stand at 9340 and 9570, inside
// the band's 10400.
Band certificateBand(const Settings &s, const PenaltyCertificate &v)
{
    constexpr double width = 8115, labelX = 500, colonX = 2900, valueX = 3050;
    const Font label(family, 9, true);
    const Font value(family, 9);
    Band b(10400);
    b.newPageAfter();
    // The photo is placed only when there is a path for it; the rest of the layout does not depend
    // on it.
    if (!v.photo.isEmpty())
        b.imageFile(6700, 200, 958, 1177, v.photo);
    b.image(width / 2 - 400, 200, 800, 560, report::emblem(s));
    b.text(0, 850, QStringLiteral("T.C.")).font(Font(family, 12, true)).box(width).center();
    b.text(0, 1080, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font(family, 12, true)).box(width).center();
    b.text(0, 1330, v.BASLIK).font(label).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK"));
    b.text(0, 1530, v.SEHIR).font(label).box(width).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
    b.text(labelX, 1900, QStringLiteral("Sayı     :")).font(label);
    b.text(labelX + 700, 1900, v.SAYI).font(value).box(3800).chars(40).shrinkTo(8).name(QStringLiteral("RPT:SAYI"));
    b.text(5600, 1900, QStringLiteral("Tarih : ")).font(label);
    b.text(6300, 1900, dateText(v.TARIH)).font(value).name(QStringLiteral("RPT:TARIH"));
    b.text(0, 2350, QStringLiteral("DİSİPLİN CEZASI BELGESİ")).font(Font(family, 12, true)).box(width).center();

    // The top of the next row; row advances it, and the code between the rows does so by hand.
    double y = 2800;
    // A row's value; `chars` the characters its field holds (0: a date or a number).
    auto row = [&](const QStringList &labels, const char *field, const QString &text, int chars = 0, double w = 4800) {
        for (int i = 0; i < labels.size(); ++i)
            b.text(labelX, y + i * 170, labels.at(i)).font(label);
        b.text(colonX, y, QStringLiteral(":")).font(label);
        // The reference is kept so that the length limit, and with it the shrinking to 8 points,
        // is added only for fields that have one.
        report::TextSpec &t = b.text(valueX, y, text).font(value).box(w).name(QString::fromLatin1(field));
        if (chars > 0)
            t.chars(chars).shrinkTo(8);
        // The step follows the number of label lines: one takes 170 + 70 = 240, three take 3 * 170
        // + 70 = 580.
        y += qMax(1, int(labels.size())) * 170 + 70;
    };
    auto pair = [&](const QStringList &labels, const char *f1, const QString &t1, const QString &label2, const char *f2,
                    const QString &t2, int chars2 = 0) {
        // The right half is drawn first because row moves the height on; afterwards it would land
        // one row too low.
        b.text(5000, y, label2).font(label);
        b.text(5900, y, QStringLiteral(":")).font(label);
        report::TextSpec &t = b.text(6000, y, t2).font(value).box(1600).name(QString::fromLatin1(f2));
        if (chars2 > 0)
            t.chars(chars2);
        // The left value is narrowed to 1800, so it ends at 3050 + 1800 = 4850, before the second
        // label at 5000.
        row(labels, f1, t1, 0, 1800);
    };
    row({QStringLiteral("T.C. Kimlik No")}, "RPT:TCKIMLIKNO", v.TCKIMLIKNO, 11);
    row({QStringLiteral("Numarası")}, "RPT:OGRNO", v.OGRNO);
    row({QStringLiteral("Soyadı")}, "RPT:OGRSOY", v.OGRSOY, 16);
    row({QStringLiteral("Adı ")}, "RPT:OGRADI", v.OGRADI, 14);
    row({QStringLiteral("Doğum Tarihi")}, "RPT:DOGTAR", dateText(v.DOGTAR));
    row({QStringLiteral("Doğum Yeri")}, "RPT:DOGYERAD", v.DOGYERAD, 15);
    row({QStringLiteral("Baba Adı")}, "RPT:BABAADI", v.BABAADI, 14);
    row({QStringLiteral("Mezun Olduğu Okul Adı")}, "RPT:MEZOKUL", v.MEZOKUL, 50);
    row({QStringLiteral("Üniversite Kayıt Yılı")}, "RPT:KAYTAR", dateText(v.KAYTAR));
    row({QStringLiteral("Nüfusa Kayıtlı Olduğu Yer")}, "RPT:KAYYERAD", v.KAYYERAD, 40);
    row({QStringLiteral("Mahalle / Köyü")}, "RPT:MAHKOY", v.MAHKOY, 40);
    row({QStringLiteral("Fak. / Y.Okul Adı")}, "RPT:BIRADI", v.BIRADI, 40);
    row({QStringLiteral("Bölüm / Program Adı")}, "RPT:BOLADI", v.BOLADI, 40);
    // Placed by hand because the offence is the only value that wraps; row gives its text a single
    // line.
    b.text(labelX, y, QStringLiteral("İşlenen Suç")).font(label);
    b.text(colonX, y, QStringLiteral(":")).font(label);
    b.text(valueX, y, v.ISLSUC).font(value).box(4900, 900).wrap().chars(300).shrinkTo(5).name(QStringLiteral("RPT:ISLSUC"));
    // The box height of 900 plus the same gap of 70 that the other rows leave.
    y += 970;
    row({QStringLiteral("YÖK Öğrenci Disiplin"), QStringLiteral("Yönetmeliğinin İlgili"), QStringLiteral("Madde ve Fıkrası")},
        "RPT:YOKMADFIK", v.YOKMADFIK, 20);
    row({QStringLiteral("Verilen Ceza")}, "RPT:CEZA", v.CEZA, 50);
    pair({QStringLiteral("Cezanın Başlama Tarihi")}, "RPT:BASTAR", dateText(v.BASTAR), QStringLiteral("Bitiş Tarihi"), "RPT:BITTAR",
         dateText(v.BITTAR));
    pair({QStringLiteral("Cezanın Verildiği Yönetim"), QStringLiteral("Kurulu Kararı Tarih")}, "RPT:YKKTAR", dateText(v.YKKTAR),
         QStringLiteral("Sayısı"), "RPT:YKKSAY", v.YKKSAY, 10);
    pair({QStringLiteral("Ens.Müdürü / Fak.Dekanı /"), QStringLiteral("Y.Okul Müdürlüğünün"), QStringLiteral("Yazısının Tarihi")},
         "RPT:YAZTAR", dateText(v.YAZTAR), QStringLiteral("Sayısı"), "RPT:YAZSAY", v.YAZSAY, 10);
    y += 400;
    b.text(3950, y, v.SEKRETER).font(label).box(3800).center().chars(40).shrinkTo(8).name(QStringLiteral("RPT:SEKRETER"));
    b.text(3950, y + 230, v.YETKILI).font(label).box(3800).center().chars(40).shrinkTo(8).name(QStringLiteral("RPT:YETKILI"));
    return b;
}

QString numberCheck(Context &, const report::Values &v, QString *focus) { return numberFieldCheck(v, QStringLiteral("SCR:OGRNO"), focus); }

// The order matters: number and rights first, then the shared data, then the penalties. A database
// error in the shared data therefore ends the run before a page is printed.
db::Status build(report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    Context &c = run.ctx;
    const report::Values &v = run.values;
    const std::optional<NumberedStudent> numbered = numberedStudent(run, QStringLiteral("SCR:OGRNO"));
    // Another unit's student: an empty report without a message.
    if (!numbered || !numbered->allowed)
        return db::Status::success();
    const StudentNumber n = numbered->number;
    const QString code = numbered->code;
    // Only the value 2 selects the unit; everything else is the office, in line with the field's
    // initial value of 1.
    const Issuer issuer = v.value(QStringLiteral("SCR:SEC")).toInt() == 2 ? Issuer::Unit : Issuer::Office;

    // Everything printed besides the penalty rows is the student's: read once, before them.
    db::Status st;
    db::Record identity;
    st = students::readIdentity(c, students::IdentityBook::Students, n, &identity);
    // Remembered now because st is reused by the reads below. A missing identity is not an error
    // at this point, while any other failure is.
    const bool hasIdentity = st.ok();
    if (!st.ok() && st.code != db::RecordNotFound)
        return st;
    UnitRow unit, office;
    DepartmentRow dept;
    const int unitCode = int(codeNumber(code.left(2)));
    // A blank equivalence asks for unit -1, so that it cannot be taken for unit 0, the office's
    // row.
    if (!(st = readUnit(c, code.trimmed().isEmpty() ? -1 : unitCode, &unit)).ok())
        return st;
    if (!(st = readDepartment(c, unitCode, int(codeNumber(code.mid(2, 2))), &dept)).ok())
        return st;
    if (issuer == Issuer::Office && !(st = readUnit(c, 0, &office)).ok())
        return st;
    QHash<QString, QString> provinces;
    // The provinces are needed only for the registration place, so they are not read without an
    // identity.
    if (hasIdentity && !(st = allProvinces(c, &provinces)).ok())
        return st;

    // One object serves all pages. The loop assigns every penalty field for each row, which keeps
    // the values of one penalty off the next certificate; a penalty field added later must be
    // assigned there too.
    PenaltyCertificate p;
    p.photo = students::photoFile(c.settings.photoFolder, n);
    p.SEHIR = placeLine(c.settings, n.BIRKOD);
    p.TARIH = c.clock.today();
    p.OGRNO = n.text();
    // Gives letterhead, number, signatory and title as one set for the chosen issuer; the first
    // three are then cut to the lengths of their fields.
    const IssuerBlock block = issuerBlock(issuer, unit, office, signatory);
    p.BASLIK = block.letterhead.left(60);
    p.SAYI = block.number.left(40);
    p.SEKRETER = block.signatory.left(40);
    p.YETKILI = block.title;
    p.BIRADI = unit.name.left(40);
    // A department without a row prints as blank.
    p.BOLADI = dept.found ? dept.name.left(40) : QString();
    // The cuts repeat the character limits of the rows in certificateBand, so a limit is changed
    // in both places.
    if (hasIdentity) {
        p.TCKIMLIKNO = identity.text(QStringLiteral("TCKIMLIKNO")).left(11);
        p.OGRSOY = identity.text(QStringLiteral("OGRSOY")).left(16);
        p.OGRADI = identity.text(QStringLiteral("OGRADI")).left(14);
        p.DOGTAR = identity.date(QStringLiteral("DOGTAR"));
        p.DOGYERAD = identity.text(QStringLiteral("DOGYERAD")).left(15);
        p.BABAADI = identity.text(QStringLiteral("BABAADI")).left(14);
        p.MEZOKUL = identity.text(QStringLiteral("MEZOKUL")).left(50);
        p.KAYTAR = identity.date(QStringLiteral("KAYTAR"));
        // The place and the province's name are joined by a slash, the province being found by the
        // first two characters of KAYYER. The cut to 40 is made on the joined text, so a long
        // place shortens the province.
        p.KAYYERAD = (identity.text(QStringLiteral("KAYYERAD")) + QLatin1Char('/') +
                      provinces.value(identity.text(QStringLiteral("KAYYER")).left(2).trimmed()))
                         .left(40);
        p.MAHKOY = identity.text(QStringLiteral("MAHKOY")).left(40);
    }

    // By the key's start date, so that both engines give the same order.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.DISIPLIN1 WHERE ") + StudentNumber::condition() +
                                     QStringLiteral(" ORDER BY BASTAR"),
                                 n.binds());
    db::Record row(c.db->table(QStringLiteral("ogr.DISIPLIN1")));
    // Set when at least one penalty was passed over, so a student without penalties causes no
    // message.
    bool skipped = false;
    while ((st = cur.next(row)).ok()) {
        run.step();
        if (!hasIdentity) {
            // A certificate must never show another student's identity: the row is skipped.
            skipped = true;
            continue;
        }
        p.ISLSUC = row.text(QStringLiteral("ISLSUC"));
        // Article and clause become one value before the cut to 20.
        p.YOKMADFIK = articleClause(row.text(QStringLiteral("YOKMAD")), row.text(QStringLiteral("YOKFIK"))).left(20);
        p.CEZA = row.text(QStringLiteral("CEZA")).left(50);
        p.BASTAR = row.date(QStringLiteral("BASTAR"));
        p.BITTAR = row.date(QStringLiteral("BITTAR"));
        p.YKKTAR = row.date(QStringLiteral("YKKTAR"));
        p.YKKSAY = row.text(QStringLiteral("YKKSAY")).left(10);
        p.YAZTAR = row.date(QStringLiteral("YAZTAR"));
        p.YAZSAY = row.text(QStringLiteral("YAZSAY")).left(10);
        // Counted only for rows that are printed; the step above counts skipped rows as well.
        run.countPerson();
        run.out.print(certificateBand(c.settings, p));
    }
    // A read error is returned before the message, so the message appears only when all rows have
    // been seen.
    if (st.code != db::NoMoreRows)
        return st;
    // Shown once after the loop, however many rows were skipped.
    if (skipped)
        ui().message(missingIdentityMessage(n.text()));
    return db::Status::success();
}

} // namespace

// Joins the trimmed parts with a slash only when there is a clause: 9 and b give 9/b, while 9 and
// a blank clause give 9.
QString articleClause(const QString &article, const QString &clause)
{
    const QString a = article.trimmed(), f = clause.trimmed();
    return f.isEmpty() ? a : a + QLatin1Char('/') + f;
}

QString missingIdentityMessage(const QString &number)
{
    return QStringLiteral("%1 numaralı öğrencinin kimlik kaydı bulunamadı; disiplin cezası belgesi basılmadı.").arg(number);
}

report::ReportDef disBelgeDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DISBELGE");
    def.title = QStringLiteral("DİSİPLİN CEZALARI");
    def.paper.choice = true;
    def.window.counter = false;
    // The number field starts with the student number held in the shared screen values and writes
    // the typed one back there trimmed, so the last number is offered again.
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        Field::option(QStringLiteral("SCR:SEC"), QStringLiteral("Belge Veren Birim"),
                      {{QStringLiteral("1:Öğr.İşl."), 1}, {QStringLiteral("2:Birimler"), 2}})
            .initially([](Context &) { return QVariant(1); }),
    };
    def.hooks.check = numberCheck;
    def.hooks.build = build;
    return def;
}

void DISBELGE(Context &c) { report::runReportWindow(c, disBelgeDef()); }

} // namespace ogris::certificates
