/*
 * Prints the clearance form for one student number or for a department's graduates of one year,
 * starting a new page for each row found. The window definition hands its field values to the
 * check and the build; the build repeats the check, resolves the department code, reads names and
 * signatory once, then turns each row into a Clearance that clearanceBand lays out. The selection
 * mode steers the code lookup, the query and the wording, so these have to agree.
 */
#include "certificates/ilskesme.h"
#include "keys/keys.h"

#include "lookups.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <QHash>

namespace ogris::certificates {

using report::DepartmentRow, report::Issuer, report::IssuerBlock, report::TitleTable, report::UnitRow, report::departmentCodeMessage, report::equivalenceBinds, report::equivalenceCondition, report::issuerBlock, report::mayPrintEquivalence, report::readDepartment, report::readUnit, report::yearMessage;

namespace {

using report::Band;
using report::Font;

// The choice shows and stores this same text, and byDepartment compares against it.
const QString byDepartmentText = QStringLiteral("Bölüm Koduna Göre");
const QString byNumberText = QStringLiteral("Öğrenci Numarasına Göre");

using report::dateText;
QString t(const db::Record &r, const char *column) { return r.text(QString::fromLatin1(column)); }

// One box of the sign-off grid: its lines and its signer's lines.
struct Box {
    QStringList lines;
    // Centred in the right half of the box below its lines; may be empty, as in box 13.
    QStringList signer;
};

// The general and medical forms both use these lists under different box numbers, so the number
// belongs in the heading and not here.
const QStringList studentAffairs{QStringLiteral("□ -Sınıf Listesi ve Kütükten Düşülmüştür."), QStringLiteral("□ -Öğrenci Kimliği Geriye Alınmıştır."),
                                 QStringLiteral("□ -Geçici Mezuniyet Belgesi Verilmiştir."), QStringLiteral("□ -Transkript Verilmiştir.")};
const QStringList health{QStringLiteral("□ -Harç Borcu Yoktur"), QStringLiteral("□ -Tedavi Kartı İptal Edilmiştir."),
                         QStringLiteral("□ -Sağlık Karnesi Geriye Alınmıştır.")};
const QStringList board{QStringLiteral("    ..../..../........ Tarih ve .......... Sayılı Kararı ile Mezun"), QStringLiteral("    olmuş/Kaydı Silinmiştir.")};
const QString noClaim = QStringLiteral("(İlişiği Yoktur.)");

// Boxes are stacked in list order and their numbers are part of the text, so adding or moving one
// means renumbering the right column too, which goes on from 7.
QList<Box> generalLeft()
{
    return {{{QStringLiteral("1) Okutulacak Ders Programındaki Derslerin"), QStringLiteral("    Tamamını Almış ve Başarılı Olmuştur.")},
             {QStringLiteral("Öğrenci Danışmanı")}},
            {{QStringLiteral("2) Atölye/Laboratuvarla İlişiği Yoktur.")},
             {QStringLiteral("Program Koordinatörü"), QStringLiteral("(Meslek Yüksekokulu)"), QStringLiteral("Bölüm/Program Başkanı"),
              QStringLiteral("(Fakülteler/Yüksekokullar)")}},
            {{QStringLiteral("3) Stajını Tamamlamış ve Dosyasını Teslim Etmiştir. □"), QStringLiteral("    Tezini Tamamlamış ve Teslim Etmiştir. □")},
             {QStringLiteral("Staj Komisyonu Başkanı"), QStringLiteral("Bölüm/Program Başkanı")}},
            {{QStringLiteral("4) Mezun Olmuştur/Kaydı Silinmiştir.")},
             {QStringLiteral("Program Koordinatörü"), QStringLiteral("(Meslek Yüksekokulu)"), QStringLiteral("Bölüm/Program Başkanı"),
              QStringLiteral("(Fakülteler/Yüksekokullar)")}},
            {{QStringLiteral("5) Fakülte/Yüksekokul Ayniyat Saymanlığı"), noClaim}, {QStringLiteral("Ayniyat Saymanı")}},
            {{QStringLiteral("6) Fakülte/Yüksekokul Kütüphanesi"), noClaim}, {QStringLiteral("Kütüphane Sorumlusu")}}};
}

QList<Box> generalRight()
{
    return {{QStringList{QStringLiteral("7) Öğrenci İşleri Şefliği")} + studentAffairs, {QStringLiteral("Öğrenci İşleri")}},
            {QStringList{QStringLiteral("8) Yönetim Kurulu/Mezuniyet Komisyonu'nun")} + board, {QStringLiteral("Fakülte/Yüksekokul Sekreteri")}},
            {{QStringLiteral("9)Kütüphane ve Dökümantasyon Dairesi Başkanlığı"), noClaim}, {QStringLiteral("Birim Yetkilisi")}},
            {{QStringLiteral("10) Yurt Müdürlüğü (Üniversitenin İşlettiği Yurtlara İlişkin)"), noClaim}, {QStringLiteral("Yurt Müdürü")}},
            {QStringList{QStringLiteral("11) Sağlık-Kültür ve Spor Dairesi Başkanlığı")} + health, {QStringLiteral("Birim Yetkilisi")}},
            {{QStringLiteral("12) Öğrenci İşleri Dairesi Başkanlığı")}, {QStringLiteral("Birim Yetkilisi")}},
            {{QStringLiteral("13) Uluslararası İlişkiler Şube Müdürlüğü")}, {}}};
}

// The form for unit 1, with nine boxes; the shared lists fall under 4, 5 and 8.
QList<Box> medicalLeft()
{
    return {{{QStringLiteral("1) Okutulacak Ders Programındaki Derslerin"), QStringLiteral("    Tamamını Almış ve Başarılı Olmuştur."),
              QStringLiteral("Mezun olmaya hak kazanmıştır.")},
             {QStringLiteral("Dönem 6 Koordinatörlüğü")}},
            {{QStringLiteral("2) Kaydı Silinmiştir.")}, {QStringLiteral("Dönem .... Koordinatörlüğü")}},
            {{QStringLiteral("3) Fakülte/Yüksekokul Kütüphanesi"), noClaim}, {QStringLiteral("Kütüphane Sorumlusu")}},
            {QStringList{QStringLiteral("4) Öğrenci İşleri Şefliği")} + studentAffairs, {QStringLiteral("Öğrenci İşleri")}},
            {QStringList{QStringLiteral("5) Yönetim Kurulu/Mezuniyet Komisyonu'nun")} + board, {QStringLiteral("Fakülte/Yüksekokul Sekreteri")}}};
}

QList<Box> medicalRight()
{
    return {{{QStringLiteral("6)Kütüphane ve Dökümantasyon Dairesi Başkanlığı"), noClaim}, {QStringLiteral("Birim Yetkilisi")}},
            {{QStringLiteral("7) Yurt Müdürlüğü (Üniversitenin İşlettiği Yurtlara İlişkin)"), noClaim}, {QStringLiteral("Yurt Müdürü")}},
            {QStringList{QStringLiteral("8) Sağlık-Kültür ve Spor Dairesi Başkanlığı")} + health, {QStringLiteral("Birim Yetkilisi")}},
            {{QStringLiteral("9) İdare Amirliği")}, {QStringLiteral("Birim Yetkilisi")}}};
}

// One student's values, cut to length before they get here. The heading, unit, department and
// signatory texts are the same for a whole run.
struct Clearance {
    QString BASLIK, AD, SOYAD, ANAADI, BABAADI, DOGYERAD, ILAD, KAYYERAD, MAHKOY, BIRADI, BOLADI, OGRNO, DIPNO, BILGI, SEKRETER, YETKILI;
    QDate DOGTAR, KAYTAR, KSTAR, MEZTAR;
    bool medical = false;
};

// Works down the page with one running y, so the foot lands wherever the longer column of the grid
// ends.
Band clearanceBand(double width, const Clearance &v)
{
    const Font head = Font::arial(10, true), label = Font::arial(7.5, true), value = Font::arial(8), small = Font::arial(6.5);
    Band b(10300);
    b.newPageBefore();
    b.text(0, 0, QStringLiteral("T.C.")).font(head).box(width).center();
    b.text(0, 180, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(head).box(width).center();
    b.text(0, 360, v.BASLIK).font(head).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK"));
    b.text(0, 560, QStringLiteral("İLİŞİK KESME BELGESİ")).font(head).box(width).center();
    double y = 820;
    const double rowH = 200, valueX = 2200;
    const double top = y;
    // A value of a row: its field, its text, the characters the field holds (0: a date or a
    // number) and its box; the next value starts 100 after the box. A long value prints
    // smaller, down to the size at which its box holds its characters.
    struct Value {
        QString field, text;
        int chars;
        double box;
    };
    // Draws one ruled row and moves y down by rowH, so the order of the calls is the order on
    // paper. Values run right from valueX: the surname starts at 2200 + 1500 + 100 = 3800.
    auto row = [&](const QString &l, const QList<Value> &values) {
        b.text(60, y + 30, l).font(label).box(valueX - 100);
        double x = valueX;
        for (const Value &val : values) {
            report::TextSpec &t = b.text(x, y + 30, val.text).font(value).box(val.box).name(val.field);
            if (val.chars > 0)
                t.chars(val.chars).shrinkTo(7);
            x += val.box + 100;
        }
        b.hline(0, y + rowH, width, 5);
        y += rowH;
    };
    row(QStringLiteral("Adı Soyadı"), {{QStringLiteral("RPT:AD"), v.AD, 14, 1500}, {QStringLiteral("RPT:SOYAD"), v.SOYAD, 16, 1500}});
    row(QStringLiteral("Anne-Baba Adı"), {{QStringLiteral("RPT:ANAADI"), v.ANAADI, 30, 2500}, {QStringLiteral("RPT:BABAADI"), v.BABAADI, 30, 2500}});
    row(QStringLiteral("Doğum Yeri ve Tarihi"),
        {{QStringLiteral("RPT:DOGYERAD"), v.DOGYERAD, 15, 1500}, {QStringLiteral("RPT:DOGTAR"), dateText(v.DOGTAR), 0, 1500}});
    row(QStringLiteral("Nüfusa Kay. Olduğu İl/İlçe/Mah.-Köy"),
        {{QStringLiteral("RPT:ILAD"), v.ILAD, 15, 1500}, {QStringLiteral("RPT:KAYYERAD"), v.KAYYERAD, 15, 1500}, {QStringLiteral("RPT:MAHKOY"), v.MAHKOY, 15, 1500}});
    row(QStringLiteral("Fakülte/Yüksekokul"), {{QStringLiteral("RPT:BIRADI"), v.BIRADI, 40, 3300}});
    row(QStringLiteral("Bölüm/Program/Öğrenci Numarası"), {{QStringLiteral("RPT:BOLADI"), v.BOLADI, 40, 3300}, {QStringLiteral("RPT:OGRNO"), v.OGRNO, 0, 1500}});
    row(QStringLiteral("Üniversiteye Kayıt Tarihi"),
        {{QStringLiteral("RPT:KAYTAR"), dateText(v.KAYTAR), 0, 1500}, {QString(), QStringLiteral("İlişik Kesme Tarihi"), 0, 1500}, {QStringLiteral("RPT:KSTAR"), dateText(v.KSTAR), 0, 1500}});
    row(QStringLiteral("Mezuniyet  Tarihi"),
        {{QStringLiteral("RPT:MEZTAR"), dateText(v.MEZTAR), 0, 1500}, {QString(), QStringLiteral("Diploma No"), 0, 1500}, {QStringLiteral("RPT:DIPNO"), v.DIPNO, 11, 1500}});
    row(QStringLiteral("Sürekli Haberleşme Adresi"), {});
    // Leaves a gap before the grid, which the frame's height takes off again: nine rows from 820
    // end at 2620, so the frame is 1800 high and the grid starts at 2820.
    y += 200;
    b.frame(0, top, width, y - top - 200, 8);

    // The sign-off grid, two columns of boxes.
    const double colW = width / 2, lineH = 125;
    // Stacks boxes from the current y and returns their bottom edge. It must leave y alone,
    // because the second column starts from it too.
    auto column = [&](double x, const QList<Box> &boxes) {
        double cy = y;
        for (const Box &box : boxes) {
            // The extra line leaves room under the text: two lines and one signer make (2 + 1 + 1)
            // * 125 = 500.
            const double h = (box.lines.size() + box.signer.size() + 1) * lineH;
            b.frame(x, cy, colW, h, 5);
            double ly = cy + 20;
            for (const QString &l : box.lines) {
                b.text(x + 40, ly, l).font(small).box(colW - 80);
                ly += lineH;
            }
            for (const QString &s : box.signer) {
                b.text(x + colW / 2, ly, s).font(small).box(colW / 2 - 40).center();
                ly += lineH;
            }
            cy += h;
        }
        return cy;
    };
    // The foot must clear the longer column. In the general form the left takes 29 line steps and
    // the right 31, so end is 2820 + 31 * 125 = 6695 and the dotted line falls at 6815.
    const double end = std::max(column(0, v.medical ? medicalLeft() : generalLeft()), column(colW, v.medical ? medicalRight() : generalRight()));
    y = end + 120;
    b.text(0, y, QString(110, QLatin1Char('.'))).font(value).box(width);
    b.text(0, y + 200, v.BILGI).font(value).box(width, 400).wrap().chars(200).name(QStringLiteral("RPT:BILGI"));
    // In the general form the title line below sits at 6815 + 830 = 7645, and the sheet fit in
    // build has to leave room for it.
    b.text(width - 3300, y + 650, v.SEKRETER).font(label).box(3100).center().chars(40).shrinkTo(6.5).name(QStringLiteral("RPT:SEKRETER"));
    b.text(width - 3300, y + 830, v.YETKILI).font(label).box(3100).center().chars(40).shrinkTo(6.5).name(QStringLiteral("RPT:YETKILI"));
    return b;
}

// Anything but the exact stored text, an unset value included, means selection by student number.
bool byDepartment(const report::Values &v) { return v.value(QStringLiteral("SEC:SECIM")).toString() == byDepartmentText; }

// The provinces by code, read once for the run.
db::Status provinces(Context &c, QHash<QString, QString> *out)
{
    db::Cursor cur = c.db->query(QStringLiteral("SELECT ILKODU, ILADI FROM ogr.ILLER1"));
    db::Status st;
    // Keys are trimmed because they are looked up by the first two characters of KAYYER, which a
    // padded key would not match.
    while ((st = cur.next()).ok())
        out->insert(cur.value(0).toString().trimmed(), rtrim(cur.value(1).toString()));
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Words the request at the foot. Department mode ignores the status because its query admits only
// OGRSTA 'M'; by number, 'M' asks for a diploma and any other status, blank too, for the return of
// the school diploma.
QString clearanceRequest(bool dept, const QString &ogrsta, const QString &unitType)
{
    const bool faculty = unitType == u"F";
    const QString where = faculty ? QStringLiteral("Fakültemizden") : QStringLiteral("Yüksekokulumuzdan");
    if (dept)
        return QStringLiteral("Yukarıda adı geçen öğrencimiz ") + where + QStringLiteral(" Mezun olmuştur, diploma düzenlenmesini rica ederim.");
    if (ogrsta == u"M")
        return QStringLiteral("Yukarıda adı geçen öğrencimiz ") + where + QStringLiteral(" Mezun olmuştur. Diploma düzenlenmesini rica ederim.");
    return QStringLiteral("Yukarıda adı geçen öğrencimizin ") + where
           + QStringLiteral(" Kaydı Silinmiştir. Lise diplomasının iade edilmesini rica ederim.");
}

// Returned by reference, so the table is static to outlive the call.
const TitleTable &clearanceTitles()
{
    static const TitleTable t{QStringLiteral("Öğrenci İşleri Daire Başkanı V."), {{u'F', QStringLiteral("Fakülte Sekreteri")}},
                              QStringLiteral("Yüksekokul Sekreteri")};
    return t;
}

// Serves both as the window's check and as the first step of the build; returns the first message
// found, or an empty one when the input is good. The focus pointer may be null, and is set ahead
// of the tests so that it names the field at fault.
QString ilskesmeCheck(Context &, const report::Values &v, QString *focus)
{
    const QString bilgi = v.value(QStringLiteral("SCR:BILGI")).toString();
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    if (!byDepartment(v)) {
        // Tested first so that a blank field gets its own message instead of the one about 11
        // digits. The year is not looked at in this mode.
        if (bilgi.trimmed().isEmpty())
            return QStringLiteral("Bilgi Alanını boş geçmeyiniz...");
        return studentNumberMessage(bilgi);
    }
    // A department code like any other: four digits, a blank one too.
    if (const QString msg = departmentCodeMessage(bilgi); !msg.isEmpty())
        return msg;
    if (focus)
        *focus = QStringLiteral("SCR:MEZYIL");
    // The field starts at 0, so an untouched year counts as blank.
    const QVariant y = v.value(QStringLiteral("SCR:MEZYIL"));
    if (y.isNull() || y.toInt() == 0)
        return QStringLiteral("Mezuniyet Yılını Boş Geçmeyiniz...");
    return yearMessage(y.toString());
}

namespace {

// A refusal is reported through run and still returns success; a failed read returns its own
// status. What holds for the whole run is read before the row loop.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    if (const QString msg = ilskesmeCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const bool dept = byDepartment(v);
    const QString bilgi = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const Issuer issuer = v.value(QStringLiteral("SCR:SEC")).toInt() == 1 ? Issuer::Office : Issuer::Unit;
    // Unit and department come from the typed code or from inside the student number: 0312 gives 3
    // and 12, and so does 20150312047. The names and the equivalence query use the code returned
    // here, not the typed one.
    const QString code = dept ? esdblkdbul(c, int(codeNumber(bilgi.left(2))), int(codeNumber(bilgi.mid(2, 2))))
                              : esdblkdbul(c, int(codeNumber(bilgi.mid(4, 2))), int(codeNumber(bilgi.mid(6, 2))));
    // A blank code ends a department run, which would have nothing to select by; a single student
    // can still go on.
    if (!mayPrintEquivalence(c, code) || (dept && code.trimmed().isEmpty())) {
        run.refuse();
        return db::Status::success();
    }
    UnitRow unit, office;
    DepartmentRow department;
    db::Status st;
    // A student without a resolved code gets question marks for both names. Otherwise a failure of
    // either read stops the run before a page is printed.
    if (code.trimmed().isEmpty()) {
        unit.name = department.name = QStringLiteral("????");
    } else if (!(st = readUnit(c, int(codeNumber(code.left(2))), &unit)).ok()
               || !(st = readDepartment(c, int(codeNumber(code.left(2))), int(codeNumber(code.mid(2, 2))), &department)).ok()) {
        return st;
    }
    if (issuer == Issuer::Office && !(st = readUnit(c, 0, &office)).ok())
        return st;
    QHash<QString, QString> provinceNames;
    if (!(st = provinces(c, &provinceNames)).ok())
        return st;
    const IssuerBlock issued = issuerBlock(issuer, unit, office, clearanceTitles());

    // Selects the columns of m alone, since the record read below is shaped by MEZUNKIM1; the join
    // only filters.
    QString sql = QStringLiteral("SELECT m.* FROM ogr.MEZUNKIM1 m ");
    QVariantList binds;
    if (dept) {
        const int year = v.value(QStringLiteral("SCR:MEZYIL")).toInt();
        sql += QStringLiteral("JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD AND b.BOLKOD = m.BOLKOD WHERE ") + equivalenceCondition(QStringLiteral("b"))
               + QStringLiteral(" AND m.OGRSTA = 'M' AND m.MEZTAR >= ? AND m.MEZTAR < ? ORDER BY m.BIRKOD, m.BOLKOD, m.KAYYIL, m.SIRNUM");
        // Binds follow the order of the placeholders, equivalence first and then the dates. Year
        // 2023 runs from 1 January 2023 up to but not including 1 January 2024.
        binds = equivalenceBinds(code);
        binds << QDate(year, 1, 1) << QDate(year + 1, 1, 1);
    } else {
        sql += QStringLiteral("WHERE ") + StudentNumber::condition(u"m");
        // Dereferencing relies on the number check at the top of the build, so that check must
        // stay ahead of it.
        binds = StudentNumber::parse(bilgi)->binds();
    }
    run.out.setMargins(400, 300, 400, 300);
    // The form with its sign-off grid and signatory takes about 8100 from the sheet's top:
    // on the continuous form (8000 high) it prints a little smaller to keep its foot.
    const QSizeF sheet = run.out.paper().sizeThou();
    // A sheet 8000 high is fitted as if it were 8300; a taller one keeps its own height.
    run.out.fitLayout(QSizeF(sheet.width(), std::max(sheet.height(), 8300.0)));
    const double width = run.out.printArea().width();
    db::Cursor cur = c.db->query(sql, binds);
    db::Record p(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    while ((st = cur.next(p)).ok()) {
        run.step();
        Clearance f;
        const StudentNumber n = StudentNumber::fromRecord(p);
        // The left() lengths from here on repeat the chars() counts in clearanceBand, so change
        // both together.
        f.BASLIK = issued.letterhead.left(60);
        f.AD = t(p, "OGRADI").left(14);
        f.SOYAD = t(p, "OGRSOY").left(16);
        f.ANAADI = t(p, "ANAADI").left(30);
        f.BABAADI = t(p, "BABAADI").left(30);
        f.DOGYERAD = t(p, "DOGYERAD").left(15);
        f.DOGTAR = p.date(QStringLiteral("DOGTAR"));
        f.ILAD = provinceNames.value(t(p, "KAYYER").left(2)).left(15);
        f.KAYYERAD = t(p, "KAYYERAD").left(15);
        f.MAHKOY = t(p, "MAHKOY").left(15);
        // Both names come from the resolved code and not from the row, so equivalent departments
        // in one run print under the same names.
        f.BIRADI = unit.name.left(40);
        f.BOLADI = department.name.left(40);
        f.OGRNO = n.text();
        f.KAYTAR = p.date(QStringLiteral("KAYTAR"));
        f.MEZTAR = p.date(QStringLiteral("MEZTAR"));
        f.KSTAR = p.date(QStringLiteral("KSTAR"));
        f.DIPNO = t(p, "DIPNO").left(11);
        f.BILGI = clearanceRequest(dept, t(p, "OGRSTA"), unit.type).left(200);
        f.SEKRETER = issued.signatory.left(40);
        f.YETKILI = issued.title.left(40);
        // Taken from each student's own number, so the choice of grid follows the row.
        f.medical = n.BIRKOD == 1;
        run.out.print(clearanceBand(width, f));
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// The field names given here are the keys that the check and the build read back, so rename them
// together.
report::ReportDef ilskesmeDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("ILSKESME");
    def.title = QStringLiteral("İlişik Kesme Belgesi ");
    def.paper.choice = true;
    def.window.counter = false;
    // One text field serves both modes: 11 characters hold a student number, and a department code
    // needs four of them.
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"), {{byDepartmentText, byDepartmentText}, {byNumberText, byNumberText}})
            .initially([](Context &) { return QVariant(byNumberText); }),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi"), 11),
        Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Mezuniyet Yılı"), 4).initially([](Context &) { return QVariant(0); }),
        Field::option(QStringLiteral("SCR:SEC"), QStringLiteral("Belge Veren Birim"),
                      {{QStringLiteral("1:Öğr.İşl."), 1}, {QStringLiteral("2:Birimler"), 2}})
            .initially([](Context &) { return QVariant(2); }),
    };
    def.hooks.check = ilskesmeCheck;
    def.hooks.build = build;
    return def;
}

void ILSKESME(Context &c) { report::runReportWindow(c, ilskesmeDef()); }

} // namespace ogris::certificates
