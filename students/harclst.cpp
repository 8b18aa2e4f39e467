/*
 * Prints the fee list of a department group for one year and term, and exports a department's
 * students as a dBase file. The report definition ties the parts together: the department code is
 * checked, then the build step reads all rows and prints them page by page with a carried total.
 * The rows come from two queries matched in memory by a packed student number, first the
 * operations and then the identity rows. The export starts from a button of the form and runs its
 * own, simpler query.
 */
#include "students/harclst.h"

#include "db/database.h"
#include "db/values.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "procedures.h"
#include "report/images.h"
#include "report/pictures.h"
#include "report/listcommon.h"

#include <QHash>

namespace ogris::students {

namespace {

// Packs the four parts into one key: 2019, 12, 34, 567 gives 20191234567, which needs 64 bits.
// Keys stay distinct while b and c are 0 to 99 and d is 0 to 999.
qint64 numberKey(int a, int b, int c, int d) { return qint64(a) * 10000000 + qint64(b) * 100000 + qint64(c) * 1000 + d; }

QString clip(const QVariant &v) { return v.toString().trimmed(); }

// A Decimal is taken as it is, null counts as zero, and other types go through their text.
Decimal amountOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return v.isNull() ? Decimal() : Decimal::fromString(v.toString());
}

Decimal money(const Decimal &d) { return (d + Decimal::fromUnits(0, 2)).rounded(2); }

// The department code of the drop list's entry: its first four characters.
QString bbkkOf(const report::Values &v) { return v.value(QStringLiteral("SCR:BOLUM")).toString().left(4); }

// "0512" passes, "512" and "05A2" do not. The left(2) and mid(2, 2) cuts elsewhere rely on this
// shape.
bool isBbkk(const QString &s)
{
    if (s.size() != 4)
        return false;
    for (QChar ch : s)
        if (!ch.isDigit())
            return false;
    return true;
}

// Goes straight after a FROM whose table has the alias k. It already holds the WHERE, so further
// conditions must start with AND, and bbkk must be the first bound value.
const QString groupJoin = QStringLiteral(" JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 4) = ?");

} // namespace

QString loanStatusText(int harckre)
{
    switch (harckre) {
    case 1: return QStringLiteral("Alıyor");
    case 2: return QStringLiteral("Almıyor");
    case 3: return QStringLiteral("Çıktı");
    default: return {};
    }
}

// Year 2024, term 1 and "0512" give "202410512.DBF".
QString feeListFileName(int year, int term, const QString &bbkk)
{
    return QStringLiteral("%1%2%3.DBF").arg(year, 4, 10, QLatin1Char('0')).arg(term).arg(bbkk);
}

// Gathers the operations into one entry per student, then walks the registered students and looks
// each one up. A student without an operation still gets a row, with no receipt and a zero amount;
// operations of students who are not registered are dropped. If the second query fails, out may
// already hold some rows, so the status must be looked at first.
db::Status readFeeList(Context &c, const QString &bbkk, int year, int term, QList<FeeListRow> *out)
{
    out->clear();
    struct Op {
        QDate date;
        QString code, dekno;
        QDate dektar;
        Decimal sum;
    };
    QHash<qint64, Op> ops;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.ISLTAR, k.ISLNED, k.DEKNO, k.DEKTAR, k.MIKTAR "
                                                    "FROM ogr.KAYITISLEM1 k")
                                         + groupJoin
                                         + QStringLiteral(" AND k.AKTYIL = ? AND k.DONEM = ? AND (SUBSTR(k.ISLTIP, 1, 1) = ? OR SUBSTR(k.ISLTIP, 1, 1) = ?)"),
                                     {bbkk, year, term, QStringLiteral("K"), QStringLiteral("Y")});
        db::Status st;
        while ((st = cur.next()).ok()) {
            const qint64 key = numberKey(cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt());
            const QDate date = db::dateOf(cur.value(4));
            const QString code = clip(cur.value(5));
            Op &o = ops[key];
            // The latest operation supplies the receipt: dates are compared first, then codes, and
            // a full tie goes to the row read last. A row without a valid date ranks below a dated
            // one. With "K01" and "Y01" on the same day, the receipt of "Y01" is kept.
            const bool later = o.code.isNull()
                               || std::pair(date.isValid() ? date.toJulianDay() : LLONG_MIN, code)
                                      >= std::pair(o.date.isValid() ? o.date.toJulianDay() : LLONG_MIN, o.code);
            if (later) {
                o.date = date;
                o.code = code;
                o.dekno = clip(cur.value(6));
                o.dektar = db::dateOf(cur.value(7));
            }
            // Outside the test above, so each operation adds to the amount: 100 and 50 give 150
            // with one receipt.
            o.sum += amountOf(cur.value(8));
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    db::Cursor cur = c.db->query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.HARCKRENO, k.HARCKRE "
                                                "FROM ogr.KIMLIK1 k")
                                     + groupJoin + QStringLiteral(" AND k.OGRSTA = ? ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"),
                                 {bbkk, QStringLiteral("K")});
    db::Status st;
    while ((st = cur.next()).ok()) {
        FeeListRow r;
        r.no = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        r.ogradi = clip(cur.value(4));
        r.ogrsoy = clip(cur.value(5));
        r.harckreno = clip(cur.value(6));
        r.harckre = cur.value(7).toInt();
        const auto o = ops.constFind(numberKey(r.no.KAYYIL, r.no.BIRKOD, r.no.BOLKOD, r.no.SIRNUM));
        if (o != ops.cend()) {
            r.dekno = o->dekno;
            r.dektar = o->dektar;
            r.miktar = money(o->sum);
        } else {
            r.miktar = money(Decimal());
        }
        out->append(r);
    }
    // Running out of rows is the normal end of the loop, so it is turned into success; another
    // status is passed on as the failure.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// Reads the chosen department alone, without the equivalence join of the printed list, so the two
// can differ in length. Year and term filter nothing here and just form the file name. "0512"
// selects unit 5, department 12.
dbf::WriteResult writeFeeListFile(Context &c, const QString &bbkk, int year, int term)
{
    dbf::Writer w({dbf::text(QStringLiteral("OGRNO"), 11), dbf::text(QStringLiteral("OGRADI"), 14), dbf::text(QStringLiteral("OGRSOY"), 16)});
    db::Cursor cur = c.db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY FROM ogr.KIMLIK1 "
                                                "WHERE BIRKOD = ? AND BOLKOD = ? AND OGRSTA = ? ORDER BY KAYYIL, SIRNUM"),
                                 {bbkk.left(2).toInt(), bbkk.mid(2, 2).toInt(), QStringLiteral("K")});
    db::Status st;
    while ((st = cur.next()).ok())
        w.add({StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text(),
               clip(cur.value(4)).left(14), clip(cur.value(5)).left(16)});
    dbf::WriteResult r;
    // A failed read returns before w.write, so a partial list is not written.
    if (st.code != db::NoMoreRows) {
        r.error = failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), st);
        return r;
    }
    return w.write(c.settings.exportFolder, feeListFileName(year, term, bbkk), c.clock.now().date());
}

namespace {

QString checkDepartment(Context &, const report::Values &v, QString *focus)
{
    if (!isBbkk(bbkkOf(v))) {
        *focus = QStringLiteral("SCR:BOLUM");
        return QStringLiteral("Alanları boş geçmeyiniz...");
    }
    return {};
}

db::Status build(report::ReportRun &run)
{
    using report::Font;
    Context &c = run.ctx;
    const QString bbkk = bbkkOf(run.values);
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = run.values.value(QStringLiteral("SCR:YARIYIL")).toInt();
    QList<FeeListRow> rows;
    const db::Status st = readFeeList(c, bbkk, year, term, &rows);
    if (!st.ok())
        return st;
    report::Builder &out = run.out;
    out.setMargins(300, 300, 300, 300);
    // Taken after the margins are set, because the centred titles, the rules and the right part of
    // the foot are placed by this width.
    const double w = out.printArea().width();
    const QString unitName = biradibul(c, bbkk.left(2)).left(40).trimmed();
    const QString deptName = boladibul(c, bbkk.left(2), bbkk.mid(2, 2)).left(40).trimmed();
    const QString termText = term == 1 ? QStringLiteral("GUZ") : QStringLiteral("BAHAR");
    const Settings &s = c.settings;
    // Left edges of the nine columns, shared by headings and rows. The fourth heading is empty
    // because "Adı ve Soyadı" covers both name columns.
    const double col[] = {0, 450, 1450, 2900, 4450, 5500, 6400, 7500, 8700};
    // The texts, w and col are captured by value, so the header does not depend on this function's
    // locals; the settings are held by reference and belong to the context.
    out.setPageHeader([&s, unitName, deptName, year, termText, w, col](int) {
        report::Band b(1500);
        b.image(0, 0, 650, 650, report::emblem(s));
        b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(w).center();
        b.text(0, 220, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(w).center();
        b.text(0, 440, QStringLiteral("Harçlar Listesi")).font(Font::times(12, true)).box(w).center();
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, 720, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(1800, 720, unitName).font(value).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, 900, QStringLiteral("Bölüm/Program")).font(label);
        b.text(1800, 900, deptName).font(value).chars(40).name(QStringLiteral("RPT:BOLADI"));
        b.text(0, 1080, QStringLiteral("Aktif Yılı ve Dönem")).font(label);
        b.text(1800, 1080, QStringLiteral("%1 %2").arg(year).arg(termText)).font(value);
        const char *heads[] = {"S.N", "Numarası", "Adı ve Soyadı", "", "Dekont No", "Dek.Tarihi", "Miktar", "Harç Kre. No", "Kre. Dur."};
        for (int i = 0; i < 9; ++i)
            b.text(col[i], 1290, QString::fromUtf8(heads[i])).font(label);
        b.hline(0, 1470, w, 8);
        return b;
    });
    Decimal total = Decimal::fromUnits(0, 2);
    const double lineHeight = 180, footHeight = 260;
    const QDate today = c.clock.now().date();
    // Captures by reference, so each call prints the total as it stands then. With 350.00 on the
    // first page and 50.00 on the second, the feet show 350.00 and 400.00.
    auto foot = [&] {
        report::Band f(footHeight);
        f.hline(0, 10, w, 8);
        const Font font = Font::arial(8);
        f.text(0, 60, QStringLiteral("Sayfa")).font(font);
        f.text(500, 60, report::picture(out.page(), u"n3")).font(font);
        f.text(2500, 60, QStringLiteral("Toplam")).font(font);
        f.text(3200, 60, total.toString(2)).font(font).name(QStringLiteral("RPT:TOPLAM"));
        f.text(w - 2000, 60, QStringLiteral("Tarih")).font(font);
        f.text(w - 1400, 60, today.toString(QStringLiteral("dd/MM/yyyy"))).font(font);
        out.print(f);
    };
    const Font f = Font::arial(8);
    for (const FeeListRow &r : rows) {
        // A row needs 180 and the foot 260, so with 440 left it still prints, and with less the
        // page is closed first.
        if (out.page() > 0 && out.remaining() < lineHeight + footHeight) {
            foot();
            out.endPage();
        }
        run.step();
        run.countPerson();
        report::Band b(lineHeight);
        b.text(col[0], 0, report::picture(run.line(), u"n4")).font(f).name(QStringLiteral("RPT:I"));
        b.text(col[1], 0, r.no.text()).font(f).name(QStringLiteral("RPT:OGRNO"));
        b.text(col[2], 0, r.ogradi).font(f).box(col[3] - col[2] - 50).chars(14).name(QStringLiteral("RPT:AD"));
        b.text(col[3], 0, r.ogrsoy).font(f).box(col[4] - col[3] - 50).chars(16).name(QStringLiteral("RPT:SOYAD"));
        b.text(col[4], 0, r.dekno.left(10)).font(f).name(QStringLiteral("RPT:DEKNO"));
        b.text(col[5], 0, r.dektar.isValid() ? r.dektar.toString(QStringLiteral("dd/MM/yyyy")) : QString()).font(f);
        b.text(col[6], 0, r.miktar.toString(2)).font(f).box(col[7] - col[6] - 150).right().name(QStringLiteral("RPT:MIKTAR"));
        b.text(col[7], 0, r.harckreno.left(10)).font(f);
        b.text(col[8], 0, loanStatusText(r.harckre)).font(f);
        out.print(b);
        // Added after the page break test, so a row moved to the next page is not in the foot of
        // the page before.
        total += r.miktar;
    }
    // Closes the last page, in the room the test above keeps free; an empty list still gets this
    // foot, with a zero total.
    foot();
    return {};
}

} // namespace

report::ReportDef harclstDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("HARCLST");
    def.title = QStringLiteral("HARÇLAR LİSTESİ");
    def.paper.main = report::Paper::continuousForm();
    // The entry text is label and value alike, and bbkkOf later cuts the code from its first four
    // characters. bolsecqByUnit must run before the loop that reads the pick list.
    def.fields = {report::Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu")).require().filling([](Context &c) {
                      bolsecqByUnit(c);
                      report::Choices items;
                      for (const BolsecqEntry &e : c.picklists.BOLSECQ)
                          items << qMakePair(e.BOLUM, QVariant(e.BOLUM));
                      return items;
                  }),
                  report::yearField(QStringLiteral("Aktif Yıl")),
                  // The term starts on the autumn; the working term changes only with a run.
                  report::Field::option(QStringLiteral("SCR:YARIYIL"), QStringLiteral("Yarıyıl"),
                                        {{QStringLiteral("1: Güz"), 1}, {QStringLiteral("2: Bahar"), 2}})
                      .initially([](Context &) { return QVariant(1); })
                      .storing([](Context &c, const QVariant &v) { c.scr.YARIYIL = v.toInt(); })};
    def.hooks.check = checkDepartment;
    def.hooks.build = build;
    // The export does not pass through build; it takes year, term and department from the form
    // values handed to the button.
    def.buttons = {{QStringLiteral("DISKET"), QStringLiteral("Disket"), true, [](Context &c, const report::Values &v) {
                        const dbf::WriteResult r = writeFeeListFile(c, bbkkOf(v), v.value(QStringLiteral("SCR:AKTYIL")).toInt(),
                                                                    v.value(QStringLiteral("SCR:YARIYIL")).toInt());
                        dbf::report(r);
                    }}};
    return def;
}

} // namespace ogris::students
