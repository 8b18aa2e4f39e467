// Classrooms: the list YENI, the form derslikislem and its update routine DERSLIKUPD.
// The classroom printout DERSLIKDOKUM is a report of its own.

#include "engine/listform.h"
#include "modules.h"
#include "procedures.h"

namespace ogris::reference {

const engine::ListFormSpec &derslikSpec()
{
    // Built on the first call and shared by the later ones. For that reason nothing about the
    // current user may be stored in it; the user comes in through the Context passed to the
    // callbacks.
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("YENI");
        s.formProcedure = QStringLiteral("derslikislem");
        s.table = QStringLiteral("ogr.DERSLIK");
        s.list.window = QStringLiteral("DERSLIKIZLE");
        s.list.caption = QStringLiteral("DERSLİK İŞLEMLERİ");
        s.list.control = QStringLiteral("DERSLIKLISTE");
        s.list.columns = {{QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("DNO"), 10, 0, QStringLiteral("Derslik No")},
                     {QStringLiteral("KBIRIM"), 50, 0, QStringLiteral("Kullanan Birim")}};
        // Sorting is by unit alone, so the order of the classrooms within a unit is left to the
        // database. The printout sorts by DNO as well.
        s.list.orderBy = QStringLiteral("BIRKOD");
        // Every unit's classrooms are listed; the tabs keep the list's order.
        s.list.tabs = {{QStringLiteral("Derslik No"), {}}, {QStringLiteral("Kullanan Birim"), {}}};
        // This button names a registered procedure instead of giving a function, unlike the users
        // button of the unit list.
        s.list.buttons = {{QStringLiteral("Derslik Dökümleri"), QStringLiteral("DOK"), QStringLiteral("DERSLIKDOKUM")}};
        s.form.window = QStringLiteral("DERSLIKEKRAN");
        s.form.caption = QStringLiteral("DERSLİK KODLARI");
        const QString unitHelp = QStringLiteral("Birim Kodunu Boş Geçmeyiniz ...");
        // One string is shared by the seven day fields and another by the property fields, so the
        // text is identical in each field that carries it.
        const QString hours = QStringLiteral("Boş Olduğu Ders Saati");
        const QString props = QStringLiteral("Özellikleri");
        // Values are positional, with empty braces for the places left at default. The option
        // fields give their texts and no separate list of values.
        s.form.fields = {
            {QStringLiteral("Derslik No"), {QStringLiteral("DNO")}, 10, 0, F::Entry, {}, {}, unitHelp},
            {QStringLiteral("Birim Kodu"), {QStringLiteral("BIRKOD")}, 0, 2, F::Entry, {}, {}, unitHelp},
            {QStringLiteral("Kullanan Birim"), {QStringLiteral("KBIRIM")}, 50, 0, F::Entry, {}, props, QStringLiteral("Birim Adını Boş Geçmeyiniz...")},
            {QStringLiteral("Kullanan Bölüm/Program"), {QStringLiteral("KBOLUM")}, 50, 0, F::Entry, {}, props},
            {QStringLiteral("Öğr. Kapasitesi"), {QStringLiteral("KAPASITE")}, 10, 0, F::Entry, {}, props},
            {QStringLiteral("Diğer Dökümanlar (Bilgisayar/Yansı/Tepegöz/Diğer)"), {QStringLiteral("DOKUMAN")}, 0, 0, F::MultiLine, {}, props},
            {QStringLiteral("Derslik Tipi"), {QStringLiteral("DTIP")}, 0, 0, F::Options,
             {QStringLiteral("Amfi"), QStringLiteral("Sınıf"), QStringLiteral("Diğer")}, props},
            {QStringLiteral("Oturma Düzeni"), {QStringLiteral("DUZEN")}, 0, 0, F::Options,
             {QStringLiteral("Kolçaklı Sandalye"), QStringLiteral("Sıra"), QStringLiteral("Tekli Sıra"), QStringLiteral("Çiftli Sıra"), QStringLiteral("Sandalye")}, props},
            {QStringLiteral("Yazı Tahtası"), {QStringLiteral("TAHTA")}, 0, 0, F::Options,
             {QStringLiteral("Tebeşir Kullanılan"), QStringLiteral("Kalem Kullanılan")}, props},
            {QStringLiteral("Klima Durumu"), {QStringLiteral("KLIMA")}, 0, 0, F::Options, {QStringLiteral("Var"), QStringLiteral("Yok")}, props},
        };
        // The order fixes the columns: Pazartesi is DSAAT1 and Pazar is DSAAT7. The printout has
        // its own list of days in the same order, and the two must agree.
        const char *days[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
        for (int d = 0; d < 7; ++d)
            s.form.fields.append(F{QString::fromUtf8(days[d]), {QStringLiteral("DSAAT%1").arg(d + 1)}, 100, 0, F::Entry, {}, hours});
        // A new classroom starts with the unit of the user who adds it; for a user with unit 0 the
        // code starts as 0. The unit is read when the row is prepared, not when the spec is built.
        s.form.prepareNew = [](const Context &c, db::Record &row) { row.set(QStringLiteral("BIRKOD"), c.kul.BIRKODU); };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("YENI(derslikislem(DERSLIKUPD))");
        s.update.stampUserAndDateOnly = true;
        s.update.deletionLabel = QStringLiteral("DERSLIK");
        // The classroom number is filled up with blanks to ten characters: unit 5 and DNO "A101"
        // give "5-A101" and six blanks. A longer number is not cut.
        s.update.deletionText = [](const db::Record &r) {
            return QString::number(r.integer(QStringLiteral("BIRKOD"))) + QLatin1Char('-') + r.text(QStringLiteral("DNO")).leftJustified(10);
        };
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!!");
        return s;
    }();
    return decl;
}

void registerDerslik()
{
    // The key must equal s.procedure in the spec above.
    procedures().add(QStringLiteral("YENI"), QStringLiteral("Derslik İşlemleri"),
                     [](Context &c, const QVariantList &) { engine::runList(c, derslikSpec()); });
}

} // namespace ogris::reference
