#include "catalogue/dersler.h"

#include "catalogue/groupheads.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "procedures.h"
#include "report/pictures.h"

namespace ogris::catalogue {

namespace {

engine::FormField field(const QString &prompt, const QStringList &columns)
{
    engine::FormField f;
    f.prompt = prompt;
    f.columns = columns;
    return f;
}
}

std::optional<engine::ListQuery> catalogueSearch(const QString &bolum)
{
    if (bolum.trimmed().isEmpty()) {
        ui().message(QStringLiteral("Bölüm kodunu Boş Geçmeyiniz..."));
        return std::nullopt;
    }
    // The group's departments are those whose equivalence code begins with the chosen
    // unit and department; the codes are compared as texts of two digits each.
    engine::ListQuery q;
    q.sql = QStringLiteral("SELECT D.* FROM ogr.DERSLER1 D WHERE EXISTS (SELECT 1 FROM ogr.BOLUM1 B "
                           "WHERE B.BIRKOD = D.DBIRKOD AND B.BOLKOD = D.DBOLKOD "
                           "AND SUBSTR(B.ESDBLKD, 1, 2) = ? AND SUBSTR(B.ESDBLKD, 3, 2) = ?) "
                           "ORDER BY D.DBIRKOD, D.DBOLKOD, D.DKOD");
    q.binds << report::zeroPadded(unitOf(bolum), 2) << report::zeroPadded(departmentOf(bolum), 2);
    return q;
}

QList<engine::Choice> courseTypes(Context &c)
{
    QList<engine::Choice> out;
    const QString sql = QStringLiteral("SELECT KOD1, KOD2, DEGER, MANA FROM ogr.kodlar WHERE KOD1 = ? ORDER BY KOD2, DEGER");
    db::Cursor cur = c.db->query(sql, {36});
    db::Record r(c.db->table(QStringLiteral("ogr.kodlar")));
    db::Status st;
    while ((st = cur.next(r)).ok()) {
        const double kod2 = r.value(QStringLiteral("KOD2")).toDouble();
        if (kod2 == 0)
            continue;
        out.append({QStringLiteral("%1 %2").arg(QString::number(kod2), 2).arg(r.text(QStringLiteral("DEGER"))), {kod2}});
    }
    if (st.code != db::NoMoreRows)
        reportReadFailure(c, QStringLiteral("ogr.kodlar"), sql, st);
    return out;
}

long long courseUnit(Context &c, const db::Record &course)
{
    const QString esd = esdblkdbul(c, int(course.integer(QStringLiteral("DBIRKOD"))), int(course.integer(QStringLiteral("DBOLKOD"))));
    return codeNumber(QStringView(esd).left(2));
}

QString courseDeletionText(const db::Record &course)
{
    return CourseCode::fromRecord(course).text() + QLatin1Char('-') + course.text(QStringLiteral("DERSAD"));
}

const engine::ListFormSpec &derslerSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("dersler");
        s.formProcedure = QStringLiteral("dersislem");
        s.table = QStringLiteral("ogr.DERSLER1");
        s.list.window = QStringLiteral("DERSLERIZLE");
        s.list.caption = QStringLiteral("DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("DERSLERLISTE");
        s.list.columns = {{QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")}};
        s.list.tabs = {{QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}},
                  {QStringLiteral("Adı"), {QStringLiteral("DERSAD")}}};
        s.list.search.prompt = QStringLiteral("Bölüm Kodu");
        s.list.search.entryName = QStringLiteral("SCR:BOLUM");
        s.list.search.buttonCaption = QStringLiteral("ARA");
        s.list.search.buttonName = QStringLiteral("KABUL");
        s.list.search.choices = [](Context &c, QString *start) {
            // The department value starts as the last entry read.
            *start = c.scr.BOLUM = fillGroupHeads(c);
            QStringList texts;
            for (const BolsecqEntry &e : c.picklists.BOLSECQ)
                texts << e.BOLUM;
            return texts;
        };
        s.list.search.query = [](const Context &, const QString &bolum) { return catalogueSearch(bolum); };
        s.list.search.shared = [](Context &c) { return &c.scr.BOLUM; };

        s.form.window = QStringLiteral("DERSLEREKRAN");
        s.form.caption = QStringLiteral("DERSLER KATALOGU");
        const QString codeHelp = QStringLiteral("Ders Kodunu Boş Geçmeyiniz...");
        const QString nameHelp = QStringLiteral("Ders Adını Boş Geçmeyiniz...");
        F code = field(QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")});
        code.columnDigits = {2, 2, 3};
        code.help = codeHelp;
        F name = field(QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")});
        name.width = 50;
        name.help = nameHelp;
        F type = field(QStringLiteral("Ders Tipi"), {QStringLiteral("DTIP")});
        type.kind = F::DropList;
        type.choices = courseTypes;
        F english = field(QStringLiteral("İngilizce Ders Adı"), {QStringLiteral("INGDERSAD")});
        english.width = 50;
        english.help = nameHelp;
        auto option = [](const QString &prompt, const QString &column, const QStringList &texts) {
            F f = field(prompt, {column});
            f.kind = F::Options;
            f.options = texts;
            for (int i = 0; i < texts.size(); ++i)
                f.optionValues << i + 1; // a radio stores its position
            return f;
        };
        auto text = [](const QString &prompt, const QString &column, const QString &page) {
            F f = field(prompt, {column});
            f.kind = F::MultiLine;
            f.page = page;
            return f;
        };
        const QString tab1 = QStringLiteral("Ders İçeriği"), tab2 = QStringLiteral("Tab 2"), tab3 = QStringLiteral("Tab 3");
        s.form.fields = {
            code, name, type, english,
            option(QStringLiteral("Statü"), QStringLiteral("STATU"), {QStringLiteral("1:Aktif"), QStringLiteral("2:Pasif")}),
            option(QStringLiteral("Özelliği"), QStringLiteral("TIPI"),
                   {QStringLiteral("1:Zorunlu"), QStringLiteral("2:Seçmeli"), QStringLiteral("3:Zorunlu/Seçmeli")}),
            option(QStringLiteral("Uygulama"), QStringLiteral("UYGULAMA"), {QStringLiteral("1:Var"), QStringLiteral("2:Yok")}),
            text(QStringLiteral("Dersin İçeriği"), QStringLiteral("ICERIK"), tab1),
            text(QStringLiteral("Dersin İçeriği (İngilizce)"), QStringLiteral("INGICERIK"), tab1),
            text(QStringLiteral("Ders Hakkında Notlar"), QStringLiteral("NOTLAR"), tab2),
            text(QStringLiteral("Ders Hakkında Notlar (İngilizce)"), QStringLiteral("NOTLAR1"), tab2),
            text(QStringLiteral("Derste Yapılan Sınavlar"), QStringLiteral("SINAV"), tab2),
            text(QStringLiteral("Derste Yapılan Sınavlar (İngilizce)"), QStringLiteral("SINAV1"), tab2),
            text(QStringLiteral("Derste Kullanılan Materyaller"), QStringLiteral("MATERYAL"), tab3),
            text(QStringLiteral("Derste Kullanılan Materyaller ( İngilizce)"), QStringLiteral("MATERYAL1"), tab3),
            text(QStringLiteral("Derste Kullanılan Kaynaklar"), QStringLiteral("KAYNAK"), tab3),
            text(QStringLiteral("Derste Kullanılan Kaynaklar ( İngilizce)"), QStringLiteral("KAYNAK1"), tab3),
        };
        s.form.unitCheck.unitOf = courseUnit;
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("dersler(dersislem(dersupd))");
        s.update.deletionLabel = QStringLiteral("DRSFILE");
        s.update.deletionText = courseDeletionText;
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız");
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerDersler()
{
    procedures().add(QStringLiteral("dersler"), QStringLiteral("Ders Kataloğu"),
                     [](Context &c, const QVariantList &) { engine::runList(c, derslerSpec()); });
}

} // namespace ogris::catalogue
