// Payments of newly placed students (ogr.WEBBANK): the list YKATGIR (PARAMIZLE) with its
// form BANKEKRAN, and the report KAYPARA of one unit's payers.

#include "students/payments.h"

#include "students/kayitislem.h"

#include "lookups.h"
#include "picklists.h"
#include "interaction.h"
#include "procedures.h"
#include "report/images.h"
#include "report/pictures.h"
#include "report/listcommon.h"

namespace ogris::students {

namespace {

// The unit of a student number: the first two digits of the equivalence code of its
// department (characters 5-8 of the number); 0 when the department is unknown.
long long unitOfNumber(Context &c, const QString &ogrno)
{
    // The equivalence code decides, not the digits in the number: if department 0509 has the code
    // 0601, the number 20110509001 belongs to unit 6 and not to unit 5.
    return codeNumber(esdblkdbul(c, ogrno.mid(4, 4)).left(2));
}

// The placement row of a number, from the first placement table and then the second.
bool placementOf(Context &c, const QString &ogrno, db::Record *out)
{
    // A text that is no student number ends the search before any query, and *out keeps its old
    // content.
    const std::optional<StudentNumber> n = StudentNumber::parse(ogrno);
    if (!n)
        return false;
    // The order matters: a number present in both tables is answered from ogr.ORCLOSYM.
    for (const char *table : {"ogr.ORCLOSYM", "ogr.ORCLOSYM1"}) {
        // The table name is joined into the text because a name cannot be bound; it comes from the
        // two literals above, while the number's parts go in as binds.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM %1 WHERE ").arg(QLatin1String(table)) + StudentNumber::condition(), n->binds());
        db::Record r(c.db->table(QString::fromLatin1(table)));
        if (cur.next(r).ok()) {
            *out = r;
            return true;
        }
    }
    return false;
}

// Shared start of both list queries. The alias w is used by the JOIN, WHERE and ORDER BY added to
// it, and w.* keeps the columns of the joined department table out of the row.
const QString listSql = QStringLiteral("SELECT w.* FROM ogr.WEBBANK w");

} // namespace

const engine::ListFormSpec &ykatgirSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("YKATGIR");
        s.formProcedure = QStringLiteral("YKATGIR");
        s.table = QStringLiteral("ogr.WEBBANK");
        s.list.window = QStringLiteral("PARAMIZLE");
        s.list.caption = QStringLiteral("YENİ KAYIT KATKI İŞLEMLERİ ");
        s.list.control = QStringLiteral("BANKLISTE");
        s.list.counterText = QStringLiteral("Kişi");
        s.list.columns = {{QStringLiteral("OGRNO"), 11, 0, QStringLiteral("Öğrenci No")},
                     {QStringLiteral("TCKIMLIKNO"), 11, 0, QStringLiteral("T.C. Kimlik No")},
                     {QStringLiteral("OGRADI"), 14, 0, QStringLiteral("Adı")},
                     {QStringLiteral("OGRSOY"), 16, 0, QStringLiteral("Soyadı")},
                     {QStringLiteral("MIKTAR"), 0, 0, QStringLiteral("Miktar")}};
        s.list.tabs = {{QStringLiteral("Ögrenci No"), {QStringLiteral("OGRNO")}},
                  {QStringLiteral("T.C. Kimlik No"), {QStringLiteral("TCKIMLIKNO")}},
                  {QStringLiteral("Adi"), {QStringLiteral("OGRADI")}},
                  {QStringLiteral("Soyadi"), {QStringLiteral("OGRSOY")}},
                  {QStringLiteral("Miktar"), {QStringLiteral("MIKTAR")}}};
        s.list.offersDeletion = false;
        // "LİSTELE" fills the list: every payment for a user of unit 0, else the payments
        // whose department belongs to his unit by its equivalence code.
        s.list.search.buttonCaption = QStringLiteral("LİSTELE");
        s.list.search.buttonName = QStringLiteral("LISTE");
        s.list.search.query = [](const Context &c, const QString &) -> std::optional<engine::ListQuery> {
            // This branch needs no join, so it also lists payments whose department is not in
            // ogr.BOLUM1.
            if (c.kul.BIRKODU <= 0)
                return engine::ListQuery{listSql + QStringLiteral(" ORDER BY w.OGRNO"), {}};
            // OGRNO is text, so its digits 5-6 and 7-8 are cast to match the numeric department
            // key. For a user of unit 5 the bind is "05": the number 20110503012 joins department
            // 5/3 and is listed if that department's code starts with 05, for example 0502. The
            // inner join drops payments whose department is unknown.
            return engine::ListQuery{listSql
                                         + QStringLiteral(" JOIN ogr.BOLUM1 b ON b.BIRKOD = CAST(SUBSTR(w.OGRNO, 5, 2) AS INTEGER)"
                                                          " AND b.BOLKOD = CAST(SUBSTR(w.OGRNO, 7, 2) AS INTEGER)"
                                                          " WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? ORDER BY w.OGRNO"),
                                     {QStringLiteral("%1").arg(c.kul.BIRKODU, 2, 10, QLatin1Char('0'))}};
        };

        s.form.window = QStringLiteral("BANKEKRAN");
        s.form.caption = QStringLiteral("YENİ KAYIT KATKI İŞLEMLERİ");
        F number{QStringLiteral("Öğrenci Numarası"), {QStringLiteral("OGRNO")}, 11};
        number.help = QStringLiteral("Sicil Numarasını Boş Geçmeyiniz...");
        number.required = true;
        // Fills the name and identity number from the placement row once the number is accepted,
        // replacing what those fields held.
        number.onAccepted = [](Context &c, engine::FormAccess &form, const QString &) {
            const QString no = form.value(QStringLiteral("OGRNO")).toString().trimmed();
            db::Record p;
            // An unknown number leaves the other fields as they are. validate does not repeat this
            // lookup; it tests the form of the number and, when adding, whether the payment
            // exists.
            if (!placementOf(c, no, &p)) {
                ui().message(QStringLiteral("Bu numaralı öğrenci bulunamadı"));
                return;
            }
            // Cut to the widths of the form fields, 14 for the name and 16 for the surname.
            form.setValue(QStringLiteral("OGRADI"), p.text(QStringLiteral("KADI")).left(14));
            form.setValue(QStringLiteral("OGRSOY"), p.text(QStringLiteral("KSOY")).left(16));
            form.setValue(QStringLiteral("TCKIMLIKNO"), p.text(QStringLiteral("TCKIMLIKNO")));
        };
        const QString nameHelp = QStringLiteral("Soyadı Boş Geçmeyiniz...");
        F first{QStringLiteral("Adı"), {QStringLiteral("OGRADI")}, 14};
        first.help = nameHelp;
        F last{QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}, 16};
        last.help = nameHelp;
        F amount{QStringLiteral("Miktar"), {QStringLiteral("MIKTAR")}};
        amount.help = nameHelp;
        s.form.fields = {number, F{QStringLiteral("T.C. Kimlik Numarası"), {QStringLiteral("TCKIMLIKNO")}, 11}, first, last, amount};
        // The row has no unit column, so the unit is worked out from the number. It rests on the
        // first two digits of the equivalence code, as the list's query does; keep the two alike,
        // or a unit user could be shown rows that the form judges to be another unit's.
        s.form.unitCheck.unitOf = [](Context &c, const db::Record &row) { return unitOfNumber(c, row.text(QStringLiteral("OGRNO"))); };
        // Answers the message that refuses the row; an empty text accepts it.
        s.form.hooks.validate = [](Context &c, const db::Record &row, engine::Mode mode) -> QString {
            if (!StudentNumber::parse(row.text(QStringLiteral("OGRNO"))))
                return studentNumberMessage();
            // Tested for a new entry alone: when an existing payment is changed, its own row would
            // be found and the change refused.
            if (mode == engine::Mode::Add) {
                // The probe carries just the number, the key the row is looked up by, so the row
                // being entered is not overwritten by the read.
                db::Record probe(c.db->table(QStringLiteral("ogr.WEBBANK")));
                probe.set(QStringLiteral("OGRNO"), row.text(QStringLiteral("OGRNO")));
                if (c.db->get(probe).ok())
                    return QStringLiteral("Bu kayıt girilmiş !!!");
            }
            return {};
        };
        s.update.table = s.table;
        return s;
    }();
    return decl;
}

// ------------------------------------------------------------------ KAYPARA

namespace {

// Checks the chosen unit, selects the payers, sets the page header and prints one band per payer.
// A refusal is reported through run.refuse and answers a default status; a read that breaks off
// answers its own status.
db::Status buildKaypara(report::ReportRun &run)
{
    using report::Font;
    Context &c = run.ctx;
    const int unit = run.values.value(QStringLiteral("SCR:BIRKOD")).toInt();
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    // A user of unit 0 may choose any unit, others their own. The field's choices are not narrowed
    // to the user's unit in this file, so the test is made here.
    if (c.kul.BIRKODU > 0 && unit != c.kul.BIRKODU) {
        run.refuse(QStringLiteral("Birim Koduna Dikkat Ediniz"));
        return {};
    }
    // Here the unit is compared with digits 5-6 of the number itself, not with the equivalence
    // code as in the YKATGIR list: 20110509001 is printed under unit 5 whatever code its
    // department has.
    QString sql = QStringLiteral("SELECT OGRNO, OGRADI, OGRSOY FROM ogr.WEBBANK WHERE SUBSTR(OGRNO, 5, 2) = ?");
    // Padded to two digits because it is compared as text: unit 5 must become "05".
    QVariantList binds{QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0'))};
    // A blank year reads as 0 and leaves the condition out, so the payers of all years are listed.
    if (year != 0) {
        sql += QStringLiteral(" AND SUBSTR(OGRNO, 1, 4) = ?");
        binds << QString::number(year);
    }
    sql += QStringLiteral(" ORDER BY OGRNO");

    run.out.setMargins(500, 400, 500, 400);
    const double w = run.out.printArea().width();
    const QString unitName = biradibul(c, unit).trimmed();
    const Settings &s = c.settings;
    // The header is a stored callback, so the unit name and width are copied into it; the settings
    // are taken by reference from the context.
    run.out.setPageHeader([&s, unitName, w](int) {
        report::Band b(1250);
        b.image(0, 0, 700, 700, report::emblem(s));
        b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(w).center();
        b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(w).center();
        b.text(0, 470, QStringLiteral("KAYIT PARASI YATIRANLAR")).font(Font::times(12, true)).box(w).center();
        b.text(0, 780, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(9, true));
        b.text(1500, 780, unitName).font(Font::arial(9)).box(w - 1500).chars(49).name(QStringLiteral("RPT:BIRADI"));
        // The headings start at the same positions (0, 500, 1500, 4500) as the columns of the rows
        // below; move them together.
        const Font head = Font::arial(9, true);
        b.text(0, 1030, QStringLiteral("S.N")).font(head);
        b.text(500, 1030, QStringLiteral("Numarası")).font(head);
        b.text(1500, 1030, QStringLiteral("Adı ve Soyadı")).font(head);
        b.text(4500, 1030, QStringLiteral("Bölüm Adı")).font(head);
        b.hline(0, 1220, w, 8);
        return b;
    });
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    const Font f = Font::arial(9);
    while ((st = cur.next()).ok()) {
        const QString no = cur.value(0).toString().trimmed();
        run.step();
        run.countPerson();
        report::Band b(190);
        b.text(0, 0, report::picture(run.line(), u"n5")).font(f).name(QStringLiteral("RPT:I"));
        b.text(500, 0, no).font(f).name(QStringLiteral("RPT:OGRNO"));
        // The name starts at 1500 and its box of 1450 ends at 2950, where the surname starts. The
        // surname's box of 1500 ends at 4450, just before the department at 4500.
        b.text(1500, 0, cur.value(1).toString().trimmed()).font(f).box(1450).chars(14).shrinkTo(8.5).name(QStringLiteral("RPT:AD"));
        b.text(2950, 0, cur.value(2).toString().trimmed()).font(f).box(1500).chars(16).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        // The department comes from the number: 20110503012 gives unit "05" and department "03".
        b.text(4500, 0, boladibul(c, no.mid(4, 2), no.mid(6, 2)).left(40).trimmed()).font(f).box(w - 4500).chars(40).shrinkTo(5.5).name(QStringLiteral("RPT:BOLADI"));
        run.out.print(b);
    }
    // Running out of rows is the normal end of the loop and becomes a default status; any other
    // status is a failed read and is passed on.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

} // namespace

report::ReportDef kayparaDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KAYPARA");
    def.title = QStringLiteral("KAYIT PARASI YATIRANLAR");
    def.paper.choice = true;
    def.fields = {report::Field::choice(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"))
                      .require()
                      .filling([](Context &c) {
                          // Must come first: it fills the BIRIMQUE picklist that the loop below
                          // reads.
                          birimquedoldur(c);
                          report::Choices items;
                          // The user sees the unit as "05 name", while the value kept is the plain
                          // number 5, which buildKaypara reads back with toInt.
                          for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
                              items << qMakePair(QStringLiteral("%1 %2").arg(e.BIRKODU, 2, 10, QLatin1Char('0')).arg(e.BIRADI),
                                                 QVariant(e.BIRKODU));
                          return items;
                      }),
                  report::yearField(QStringLiteral("Aktif Yıl\nAktif Yılı Boş geçerseniz tüm öğrencileri\ngörebilirsiniz.")).require(false)};
    def.hooks.build = buildKaypara;
    return def;
}

void registerPayments()
{
    // Both entries build their declaration when opened; the report's is made anew each time, the
    // list's is the shared static one.
    procedures().add(QStringLiteral("YKATGIR"), QStringLiteral("Kayıt Parası Yatıranların Girilmesi"),
                     [](Context &c, const QVariantList &) { engine::runList(c, ykatgirSpec()); });
    procedures().add(QStringLiteral("KAYPARA"), QStringLiteral("Kayıt Parası Yatıranların Dökümleri"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, kayparaDef()); });
}

} // namespace ogris::students
