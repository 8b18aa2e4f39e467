/*
 * Prints the examination or dental referral of one student as a page of captions, values and empty
 * boxes. sevkDef describes the window and hands numberCheck and build to the report engine, and
 * SEVK opens it. build resolves the typed number to a unit and department, reads the student's
 * record, fills a Referral and lets referralBand pick one of the five layouts before
 * referralBandOf draws it. build cuts the texts to their field widths and referralBandOf gives the
 * same widths to the boxes, so the two change together.
 */
#include "certificates/sevk.h"
#include "certificates/ogrbelge.h"

#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::DepartmentRow, report::UnitRow, report::classDigit, report::readDepartment, report::readUnit;

namespace {

using report::Band;
using report::Font;

const QString family = QStringLiteral("MS Sans Serif");
const QString numberText = QString::fromUtf16(byNumber);

using report::dateText;

// The boxes of the form below the heading, as caption rows of the two columns.
const QStringList leftCaptions{QStringLiteral("Kayıt tarih ve nosu."), QStringLiteral("Teşhisi"), QStringLiteral("Tedavi"),
                               QStringLiteral("Karar"), QStringLiteral("Muayene edenin adı,soyadı,ünvanı,imzası,tarih"),
                               QStringLiteral("Baştabibin adı,soyadı,ünvanı,imzası,tarihi,mühürü")};
const QStringList rightCaptions{QStringLiteral("Sağlık Kurumu kayıt tarih ve no"), QStringLiteral("Baştabibin havalesi"),
                                QStringLiteral("Teşhis"), QStringLiteral("Tedavi"), QStringLiteral("Karar"),
                                QStringLiteral("Tabibin adı,soyadı,ünvanı,imzası ve tarih"),
                                QStringLiteral("Baştabibin adı,soyadı,ünvanı,imzası,tarih,mühür")};

// Lengths are thousandths of an inch: the half band of 5500 is the 5.5 inches of
// halfContinuousForm. After the heading a running `top` moves down row by row, and from the names
// row on each row's rule lies 40 above its captions. The full and half pages have separate numbers
// nearly everywhere, so a change to one row has to be made for both.
Band referralBandOf(const Settings &s, const Referral &r, ReferralBand kind)
{
    const bool half = kind == ReferralBand::Half || kind == ReferralBand::HalfWithoutInstitution;
    const bool dental = kind == ReferralBand::Dental;
    const bool institutionText = kind == ReferralBand::Full || kind == ReferralBand::Half;
    const double width = half ? 5300 : 8052;
    const double k = half ? 0.45 : 1.0; // vertical scale of the half page
    const Font big(family, half ? 10 : 14, true);
    const Font title(family, half ? 8 : 10, true);
    const Font normal(family, half ? 6 : 8);
    const Font bold(family, half ? 6 : 8, true);
    Band b(half ? 5500 : 10500);
    b.newPageAfter();
    // The dental form narrows the left column to 0.42 × 8052 = 3381.84 instead of 4026, which
    // makes room on the right for the tooth chart beside the institution's name.
    const double mid = dental ? width * 0.42 : width / 2;
    // Maps a height on the full page to the page being drawn, with 573 pinned to 219. y(1900) is
    // 219 + 1327 = 1546 on the full page and 219 + 1327 × 0.45 = 816.15 on the half page.
    auto y = [&](double full) { return 219 + (full - 573) * k; };
    b.text(0, y(573), QStringLiteral("T.C.")).font(big).box(width).center();
    b.text(0, y(573) + (half ? 180 : 260), QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(big).box(width).center();
    b.text(0, y(573) + (half ? 360 : 560), dental ? QStringLiteral("ÖĞRENCİ DİŞ MUAYENE İSTEĞİ") : QStringLiteral("ÖĞRENCİ MUAYENE İSTEĞİ"))
        .font(title).box(width).center();
    b.text(width - 1000, y(573), QStringLiteral("Özel Form")).font(normal).box(950).right();

    // Unit and department; name, class and number.
    double top = half ? 1177 : y(1900);
    b.text(100, top, QStringLiteral("Fakülte veya Yüksekokul")).font(bold);
    // The unit and the department (40 characters each) shrink on the full page; on the half
    // page, where they share a line in narrower boxes, they take the line below as well.
    report::TextSpec &unit = b.text(half ? 1500 : 2100, top, r.BIRADI).font(normal).chars(40).name(QStringLiteral("RPT:BIRADI"));
    report::TextSpec &dept = b.text(half ? 3450 : 5100, top, r.BOLADI).font(normal).chars(40).name(QStringLiteral("RPT:BOLADI"));
    // `unit` is still being set up after `dept` was added, so Band::text has to return references
    // that survive later texts. On the half page the boxes run from 1500 to 3400 and from 3450 to
    // 5250, inside the width of 5300, and their two lines end at 1177 + 300 = 1477, just above the
    // next rule at 1491.
    if (half) {
        unit.box(1900, 300).wrap().shrinkTo(5);
        dept.box(1800, 300).wrap().shrinkTo(5);
    } else {
        unit.box(2900).shrinkTo(6);
        dept.box(2900).shrinkTo(6);
    }
    top = half ? 1531 : y(2350);
    b.hline(0, top - 40, width);
    b.text(100, top, QStringLiteral("Öğrencinin Adı ve Soyadı")).font(bold);
    // The names, the signatory's lines, the number and the institution hold their fields'
    // characters; a long one prints smaller.
    b.text(100, top + 150 * (half ? 1 : 1.3), r.AD).font(normal).box(half ? 900 : 1500).chars(14).shrinkTo(5).name(QStringLiteral("RPT:AD"));
    b.text(half ? 1050 : 1700, top + 150 * (half ? 1 : 1.3), r.SOYAD).font(normal).box(half ? 1000 : 1700).chars(16).shrinkTo(5).name(QStringLiteral("RPT:SOYAD"));
    b.text(mid + 100, top, QStringLiteral("Sınıfı ve Numarası")).font(bold);
    // Class, dash and number are three separate texts that read as one, such as "3-" followed by
    // the number; widening the class box beyond 150 would run it into the dash at mid + 260.
    b.text(mid + 100, top + 150 * (half ? 1 : 1.3), r.OGRSNF).font(normal).box(150).chars(1).name(QStringLiteral("RPT:OGRSNF"));
    b.text(mid + 260, top + 150 * (half ? 1 : 1.3), QStringLiteral("-")).font(normal);
    b.text(mid + 380, top + 150 * (half ? 1 : 1.3), r.OGRNO).font(normal).box(1300).name(QStringLiteral("RPT:OGRNO"));

    // Referring official, referral date and number, the health institution.
    top += half ? 420 : 650;
    b.hline(0, top - 40, width);
    b.text(100, top, QStringLiteral("Öğrenim Kurumu Yetkilisi")).font(bold);
    b.text(100, top + (half ? 150 : 200), r.SEKRETER).font(normal).box(mid - 120).chars(40).shrinkTo(5).name(QStringLiteral("RPT:SEKRETER"));
    b.text(100, top + (half ? 280 : 380), r.YETKILI).font(normal).box(mid - 120).chars(20).shrinkTo(5).name(QStringLiteral("RPT:YETKILI"));
    b.text(mid + 100, top, QStringLiteral("Sevk kayıt tarihi ve no.")).font(bold);
    b.text(mid + 100, top + (half ? 150 : 200), dateText(r.TARIH)).font(normal).box(1100).name(QStringLiteral("RPT:TARIH"));
    b.text(mid + 1300, top + (half ? 150 : 200), r.EVRAK).font(normal).box(1000).chars(10).shrinkTo(5).name(QStringLiteral("RPT:EVRAK"));
    top += half ? 420 : 650;
    b.hline(0, top - 40, width);
    b.text(mid + 100, top, QStringLiteral("Sağlık kuruluşunun adı")).font(bold);
    if (dental) {
        b.text(mid + 100, top + 200, r.A1).font(normal).box(2500).chars(35).shrinkTo(5).name(QStringLiteral("RPT:A1"));
        b.text(mid + 100, top + 380, r.A2).font(normal).box(2500).chars(30).shrinkTo(5).name(QStringLiteral("RPT:A2"));
        // The chart spans 6602 to 8052 across, up to the right edge, and 1546 to 3946 down, ending
        // where the handwritten boxes start. The institution's lines end at 3481.84 + 2500 =
        // 5981.84, clear of it.
        b.image(width - 1500 + 50, y(1900), 1450, 2400, report::dentalChart(s));
    } else if (institutionText) {
        b.text(100, top, QStringLiteral("Blr.Üni.Sağlık,Kültür ve Spor")).font(normal);
        b.text(100, top + (half ? 150 : 200), QStringLiteral("Dairesi Başkanlığı")).font(normal);
    }
    // The boxes the health institution fills in by hand.
    top += half ? 420 : 650;
    // The captions share a fixed height, so adding one makes the boxes smaller, not the form
    // longer. On the full page `top` is now 1996 + 3 × 650 = 3946, which gives (7406 - 3946) / 6 =
    // 576.67 for a left box and 3460 / 7 = 494.29 for a right one.
    const double step = ((half ? 4677 : 7406) - top) / leftCaptions.size();
    for (int i = 0; i < leftCaptions.size(); ++i) {
        b.hline(0, top + i * step - 40, mid);
        b.text(100, top + i * step, leftCaptions.at(i)).font(bold).box(mid - 150);
    }
    const double rstep = ((half ? 4677 : 7406) - top) / rightCaptions.size();
    for (int i = 0; i < rightCaptions.size(); ++i) {
        b.hline(mid, top + i * rstep - 40, width - mid);
        b.text(mid + 100, top + i * rstep, rightCaptions.at(i)).font(bold).box(width - mid - 150);
    }
    // The frame ends 900 (half page 500) below the height shared out above, so the last box of
    // both columns is taller and leaves room for signature and stamp.
    const double bottom = (half ? 4677 : 7406) + (half ? 500 : 900);
    b.frame(0, y(1900) - 60, width, bottom - y(1900) + 60);
    // The subtracted lengths lead back to the rule above the names row: 3946 - 1990 = 1956 = 1996
    // - 40 on the full page, 2791 - 1300 = 1491 = 1531 - 40 on the half page. They are the sum of
    // the row advances plus 40 and must follow any change to them.
    b.vline(mid, top - (half ? 1300 : 1990), bottom - top + (half ? 1300 : 1990));
    return b;
}

// Adapts numberFieldCheck to the hook's signature; the field named here must be the one build
// passes to numberedStudent.
QString numberCheck(Context &, const report::Values &v, QString *focus) { return numberFieldCheck(v, QStringLiteral("SCR:BILGI"), focus); }

// Returns success when the number is refused or no registered student has it, since neither is a
// database error; only a failed read is passed back.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    const std::optional<NumberedStudent> numbered = numberedStudent(run, QStringLiteral("SCR:BILGI"));
    if (!numbered || !numbered->allowed)
        return db::Status::success(); // another unit's student: nothing is read
    const StudentNumber n = numbered->number;
    const QString code = numbered->code;
    // The equivalence code holds the unit in its first two characters and the department in the
    // next two: "0512" is unit 5, department 12. A blank code becomes -1, which keeps it apart
    // from unit 0, the student-affairs office.
    const int unitCode = code.trimmed().isEmpty() ? -1 : int(codeNumber(code.left(2)));
    UnitRow unit;
    DepartmentRow dept;
    db::Status st;
    if (!(st = readUnit(c, unitCode, &unit)).ok() || !(st = readDepartment(c, unitCode, int(codeNumber(code.mid(2, 2))), &dept)).ok())
        return st;
    const QString request = v.value(QStringLiteral("SCR:ISTEK")).toString();
    const bool withDate = v.value(QStringLiteral("SCR:TARIH")).toBool();
    const bool office = v.value(QStringLiteral("SCR:SEC")).toInt() == 1;

    // The binds follow the order of the placeholders: those of the number condition first, then
    // the "K" for OGRSTA.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE ") + StudentNumber::condition() + QStringLiteral(" AND OGRSTA = ?"),
                                 n.binds() << QStringLiteral("K"));
    db::Record row(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    while ((st = cur.next(row)).ok()) {
        run.step();
        run.countPerson();
        Referral r;
        r.TARIH = withDate ? c.clock.today() : QDate();
        r.OGRNO = n.text();
        r.AD = row.text(QStringLiteral("OGRADI")).left(14);
        r.SOYAD = row.text(QStringLiteral("OGRSOY")).left(16);
        r.BIRADI = unit.name.left(40);
        r.BOLADI = dept.name.left(40);
        r.OGRSNF = classDigit(int(row.integer(QStringLiteral("OGRSNF"))));
        r.EVRAK = v.value(QStringLiteral("RPT:EVRAK")).toString().left(10);
        // For the office SEKRETER stays empty, so only the title prints; a unit prints its
        // secretary's name above a title chosen by the unit's type.
        if (office) {
            r.YETKILI = QStringLiteral("Daire Başkanı");
        } else {
            r.SEKRETER = unit.secretary.left(40);
            r.YETKILI = unit.type == u"F" ? QStringLiteral("Fakülte Sekreteri") : QStringLiteral("Yüksekokul Sekreteri");
        }
        // This test and the choice of band go by the unit inside the student number, while the
        // printed unit and department names come from the equivalence code, and the two may
        // differ. A1 and A2 are drawn on the dental form only.
        if (n.BIRKOD != 5) {
            r.A1 = QStringLiteral("Blr. Üni. Sağlık Kültür ve Spor");
            r.A2 = QStringLiteral("Dairesi Başkanlığı");
        }
        run.out.print(referralBandOf(c.settings, r, referralBand(request, c.printRange.FORM, n.BIRKOD)));
    }
    // The loop ends on the first status that is not ok; running out of rows is the normal end, and
    // anything else is a real error.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// A request other than "1", an empty one included, gives the dental form, and this is decided
// before the paper is looked at: request "2" with form "3" still yields the full-page dental band.
// For "1", form "3" is the third paper choice set up in sevkDef.
ReferralBand referralBand(const QString &request, const QString &form, int unit)
{
    if (request != u"1")
        return ReferralBand::Dental;
    if (form == u"3")
        return unit == 5 ? ReferralBand::HalfWithoutInstitution : ReferralBand::Half;
    return unit == 5 ? ReferralBand::FullWithoutInstitution : ReferralBand::Full;
}

// The size is in tenths of a millimetre, 254 to the inch: 5.5 × 254 = 1397 and 8 × 254 = 2032.
report::Paper halfContinuousForm() { return report::Paper::custom(5.5 * 254, 2032); }

report::ReportDef sevkDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("SEVK");
    def.title = QStringLiteral("SEVK BELGESİ");
    def.paper.choice = true;
    def.paper.thirdText = QStringLiteral("3: 1/2 Sürekli Form");
    def.paper.third = halfContinuousForm();
    def.window.counter = false;
    // The option values are what build and referralBand compare: SCR:ISTEK holds the strings "1"
    // and "2", SCR:SEC the integers 1 and 2. The field names are the keys build reads, so renaming
    // one here means renaming it there.
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"), {{numberText, numberText}})
            .initially([](Context &) { return QVariant(numberText); }),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz "), 11),
        Field::option(QStringLiteral("SCR:ISTEK"), QStringLiteral("Muayene İsteği"),
                      {{QStringLiteral("1:Normal"), QStringLiteral("1")}, {QStringLiteral("2: Diş"), QStringLiteral("2")}})
            .initially([](Context &) { return QVariant(QStringLiteral("1")); }),
        Field::text(QStringLiteral("RPT:EVRAK"), QStringLiteral("Evrak No"), 10),
        Field::option(QStringLiteral("SCR:SEC"), QStringLiteral("Belge Veren Birim"),
                      {{QStringLiteral("1:Öğr.İşl."), 1}, {QStringLiteral("2:Birimler"), 2}})
            .initially([](Context &) { return QVariant(2); }),
        Field::check(QStringLiteral("SCR:TARIH"), QStringLiteral("Sevk Tarihi Verilsin Mi?")).initially([](Context &) { return QVariant(true); }),
    };
    def.hooks.check = numberCheck;
    def.hooks.build = build;
    return def;
}

void SEVK(Context &c) { report::runReportWindow(c, sevkDef()); }

} // namespace ogris::certificates
