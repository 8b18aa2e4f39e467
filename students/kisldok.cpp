/*
 * Collects one student's registration operations and prints them as a report with a total. KISLDOK
 * opens the report window on kisldokDef, whose check hook refuses a number that does not parse and
 * whose build hook is kisldok. kisldok lets kisldokVerisi read all the student's data before it
 * prints the first band, so a failed read prints nothing; then come the page header and footer, a
 * band for each operation and the total. Header, lines and total share the column constants, so a
 * column that is moved there moves in all three.
 */
#include "students/kisldok.h"

#include "keys/unitwall.h"
#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kayitislem.h"

namespace ogris::students {

namespace {

// Layout, in thousandths of an inch; the body is narrow enough for A4 and the continuous form.
constexpr double marginLeft = 600, marginTop = 500, marginRight = 500, marginBottom = 500;
constexpr double bodyWidth = 7000;
// Left edges, measured from the body's edge. A box must end before the next column starts: the
// type begins at 2900 and is 1350 wide, so it ends at 4250, just short of the loan column at 4300.
constexpr double colNo = 0, colTerm = 600, colDate = 1800, colType = 2900, colLoan = 4300, colAmount = 5500;
constexpr double amountWidth = bodyWidth - colAmount;


report::Band pageHeader(const Settings &s, const KisldokVerisi &v)
{
    using report::Font;
    report::Band b(2350);
    b.image(0, 0, 800, 800, report::emblem(s));
    b.text(0, 0, QStringLiteral("T.C.")).font(Font::times(12, true)).box(bodyWidth).center();
    b.text(0, 220, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(14, true)).box(bodyWidth).center();
    b.text(0, 520, QStringLiteral("KAYIT İŞLEMLERİ LİSTESİ")).font(Font::times(12, true)).box(bodyWidth).center();
    const Font label = Font::arial(9, true);
    const Font value = Font::arial(9);
    const double valueX = 1800;
    // Places a label and its value on one height and answers the value's text, so that the caller
    // can still chain chars() and name() onto it.
    auto pair = [&](double y, const QString &l, const QString &val) -> report::TextSpec & {
        b.text(0, y, l).font(label);
        return b.text(valueX, y, val).font(value).box(bodyWidth - valueX);
    };
    pair(950, QStringLiteral("Fakülte/Y.Okul"), v.biradi).chars(40).name(QStringLiteral("RPT:BIRADI"));
    pair(1130, QStringLiteral("Bölüm/Program"), v.boladi).chars(40).name(QStringLiteral("RPT:BOLADI"));
    pair(1310, QStringLiteral("Öğrenci Numarası"), v.ogrno);
    // The first name's 14 characters, a blank and the surname's 16.
    pair(1490, QStringLiteral("Adı ve Soyadı"), (v.ad + QLatin1Char(' ') + v.soyad).trimmed()).chars(31);
    b.text(0, 1750, QStringLiteral("ÖĞRENCİNİN YILLARA GÖRE KAYIT DURUMU")).font(Font::arial(10, true)).box(bodyWidth).center();
    b.hline(0, 1960, bodyWidth, 10);
    b.text(colNo, 2010, QStringLiteral("S.N")).font(label);
    b.text(colTerm, 2010, QStringLiteral("Aktyıl-Dönem")).font(label);
    b.text(colDate, 2010, QStringLiteral("İşlem Tarihi ve Durumu")).font(label);
    b.text(colLoan, 2010, QStringLiteral("Kat. Kre. Dur.")).font(label);
    b.text(colAmount, 2010, QStringLiteral("Miktar")).font(label).box(amountWidth).right();
    b.hline(0, 2230, bodyWidth, 10);
    return b;
}

report::Band line(const KisldokSatiri &s)
{
    const report::Font f = report::Font::arial(9);
    report::Band b(200);
    b.text(colNo, 20, QString::number(s.sira)).font(f).box(400).right();
    b.text(colTerm, 20, s.aktyil).font(f).box(1100);
    b.text(colDate, 20, report::dateText(s.isltar)).font(f).box(1050);
    b.text(colType, 20, s.isltip).font(f).box(1350).chars(10);
    b.text(colLoan, 20, s.dekno).font(f).box(1150);
    b.text(colAmount, 20, report::picture(s.miktar, u"n17.2")).font(f).box(amountWidth).right();
    return b;
}

report::Band total(const Decimal &sum)
{
    const report::Font f = report::Font::arial(9, true);
    report::Band b(300);
    b.hline(0, 40, bodyWidth, 10);
    b.text(colLoan, 80, QStringLiteral("Toplam")).font(f);
    b.text(colAmount, 80, report::picture(sum, u"n20.2")).font(f).box(amountWidth).right();
    return b;
}

// Turns the stored code into the printed word, ignoring blanks around it. Any other code, an empty
// one included, leaves the column blank.
QString loanText(const QString &dekno)
{
    const QString t = dekno.trimmed();
    if (t == u"1")
        return QStringLiteral("Alıyor");
    if (t == u"2")
        return QStringLiteral("Almıyor");
    return {};
}

} // namespace

// *out is emptied before anything can fail, so a caller that uses the same KisldokVerisi again
// finds no lines or total of the student before. A number that does not parse answers
// RecordNotFound with *out left empty.
db::Status kisldokVerisi(Context &c, const QString &ogrno, KisldokVerisi *out, const std::function<void()> &step)
{
    *out = KisldokVerisi{};
    const std::optional<StudentNumber> no = StudentNumber::parse(ogrno);
    if (!no)
        return db::Status::error(db::RecordNotFound);
    db::Database &db = *c.db;

    // The header: the current student, else the graduate, else only the number.
    db::Record person;
    db::Status st = readStudent(c, *no, &person);
    // The graduates are read only when the student is missing, not after another error. Any status
    // but ok and RecordNotFound falls through to the last branch and ends the report.
    if (st.code == db::RecordNotFound) {
        db::Record graduate(db.table(QStringLiteral("ogr.MEZUNKIM1")));
        no->into(graduate);
        st = db.get(graduate);
        if (st.ok())
            person = graduate;
    }
    if (st.ok()) {
        const StudentNumber found = StudentNumber::fromRecord(person);
        out->ogrno = found.text();
        out->ad = person.text(QStringLiteral("OGRADI")).left(14);
        out->soyad = person.text(QStringLiteral("OGRSOY")).left(16);
    } else if (st.code == db::RecordNotFound) {
        out->ogrno = no->text();
        out->ad = QStringLiteral("????");
    } else {
        return st;
    }
    const QString number = no->text();
    // The number is cut by position: year 4, unit 2, department 2, serial 3. For 20120305017 the
    // unit is "03" and the department "05".
    out->biradi = rtrim(biradibul(c, number.mid(4, 2)));
    out->boladi = rtrim(boladibul(c, number.mid(4, 2), number.mid(6, 2)));

    if (!reachesDepartment(c, no->BIRKOD, no->BOLKOD))
        return {}; // another unit's student: the header and a zero total
    QList<db::Record> ops;
    st = islemler(c, *no, &ops);
    if (!st.ok())
        return st;
    for (const db::Record &op : ops) {
        KisldokSatiri s;
        s.sira = int(out->satirlar.size()) + 1;
        // The year is filled up to four digits, so year 2012 and term 1 give "2012-1".
        s.aktyil = QStringLiteral("%1-%2").arg(op.integer(QStringLiteral("AKTYIL")), 4, 10, QLatin1Char('0')).arg(op.integer(QStringLiteral("DONEM")));
        s.isltar = op.date(QStringLiteral("ISLTAR"));
        s.isltip = op.text(QStringLiteral("ISLTIP"));
        s.dekno = loanText(op.text(QStringLiteral("DEKNO")));
        s.miktar = op.decimal(QStringLiteral("MIKTAR"));
        // Summed from the same amounts that go into the lines, so the total agrees with what is
        // listed.
        out->toplam += s.miktar;
        out->satirlar << s;
        if (step)
            step();
    }
    return {};
}

db::Status kisldok(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    out.setMargins(marginLeft, marginTop, marginRight, marginBottom);
    // Every page goes into the preview: the print range only limits what is printed.
    out.setPageFilter({});

    KisldokVerisi v;
    const db::Status st = kisldokVerisi(c, run.values.value(QStringLiteral("SCR:OGRNO")).toString(), &v, [&run] { run.step(); });
    if (!st.ok())
        return st;
    // Taken once for the run, so the pages carry one date even when midnight passes in between.
    const QString printed = report::dateText(c.clock.today()); // RPT:KAYTAR
    // The callback keeps its own copy of v, so it does not depend on this function's local
    // variable. The page number is ignored: the header is the same on every page.
    out.setPageHeader([&c, v](int) { return pageHeader(c.settings, v); });
    out.setPageFooter([printed](int page) {
        const report::Font f = report::Font::arial(8);
        report::Band b(250);
        b.hline(0, 0, bodyWidth, 6);
        b.text(0, 60, QStringLiteral("Sayfa")).font(f);
        b.text(500, 60, QString::number(page)).font(f);
        b.text(colAmount - 600, 60, QStringLiteral("Tarih")).font(f);
        b.text(colAmount, 60, printed).font(f).box(amountWidth).right();
        return b;
    });
    for (const KisldokSatiri &s : v.satirlar) {
        run.nextLine(); // RPT:I
        out.print(line(s));
    }
    out.print(total(v.toplam));
    return {};
}

report::ReportDef kisldokDef(const QString &ogrno)
{
    report::ReportDef def;
    def.name = QStringLiteral("KISLDOK");
    def.caption = QStringLiteral("DOKUM EKRANI");
    def.title = QStringLiteral("KATKI LİSTESİ");
    def.paper.choice = true;
    def.window.countsPersons = false;
    def.window.counter = false;
    // Without a number the window starts with the working value SCR:OGRNO. The number stored from
    // the window goes back there, trimmed, so the next window opened without one starts with it.
    def.fields = {report::Field::number(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
                      .initially([ogrno](Context &c) { return QVariant(ogrno.isEmpty() ? c.scr.OGRNO : ogrno); })
                      .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); })};
    // An empty answer lets the run start; any other text is the refusal, and *focus names the
    // field to return to.
    def.hooks.check = [](Context &, const report::Values &v, QString *focus) -> QString {
        if (!StudentNumber::parse(v.value(QStringLiteral("SCR:OGRNO")).toString())) {
            *focus = QStringLiteral("SCR:OGRNO");
            return studentNumberMessage();
        }
        return {};
    };
    def.hooks.build = kisldok;
    return def;
}

void KISLDOK(Context &c, const QString &ogrno) { report::runReportWindow(c, kisldokDef(ogrno)); }

} // namespace ogris::students
