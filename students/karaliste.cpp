// The blacklist on the list / form engine. The table has no unit: every row is listed and
// there is no unit check. A deletion stamps, puts and deletes the row in one transaction
// and writes no deletion-log row; a failed stamping put keeps the form open silently.

#include "students/karaliste.h"

#include "db/collation.h"
#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "procedures.h"

namespace ogris::students {

const engine::ListFormSpec &karalstSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("KARALST");
        s.formProcedure = QStringLiteral("karalst");
        s.table = QStringLiteral("ogr.KARALISTE1");
        s.list.window = QStringLiteral("KARALSTIZLE");
        s.list.caption = QStringLiteral("KARA LİSTEDEKİ ÖĞRENCİ İŞLEMLERİ ");
        s.list.control = QStringLiteral("KARALSTLISTE");
        s.list.columns = {{QStringLiteral("OGRSOY"), 16, 0, QStringLiteral("Soyadı")},
                     {QStringLiteral("OGRADI"), 14, 0, QStringLiteral("Adı")},
                     {QStringLiteral("DOGTAR"), 0, 0, QStringLiteral("Doğum Tarihi")},
                     {QStringLiteral("BABAADI"), 14, 0, QStringLiteral("Baba Adı")}};
        s.list.counterText = engine::countPeople();
        s.list.orderBy = db::turkishOrder(QStringLiteral("OGRSOY")) + QLatin1Char(',') + db::turkishOrder(QStringLiteral("OGRADI")) + QStringLiteral(",DOGTAR");
        s.list.tabs = {{QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}},
                  {QStringLiteral("Adı"), {QStringLiteral("OGRADI")}},
                  {QStringLiteral("Doğum Tarihi"), {QStringLiteral("DOGTAR")}},
                  {QStringLiteral("Baba Adı"), {QStringLiteral("BABAADI")}}};
        s.form.window = QStringLiteral("KARALSTEKRAN");
        s.form.caption = QStringLiteral("KARA LiSTEDEKİ ÖĞRENCİLER");
        // Names are kept in capitals: what is typed becomes Turkish capitals.
        F adi{QStringLiteral("Adı"), {QStringLiteral("OGRADI")}, 14};
        adi.capitals = true;
        // Surname and birth date make the row's key: a row without them could not be
        // found again, so they must be filled in.
        F soyadi{QStringLiteral("*Soyadı"), {QStringLiteral("OGRSOY")}, 16};
        soyadi.required = true;
        soyadi.capitals = true;
        F dogtar{QStringLiteral("*Doğum Tarihi"), {QStringLiteral("DOGTAR")}, 10};
        dogtar.required = true;
        F dogyer{QStringLiteral("*Doğum Yeri"), {QStringLiteral("DOGYERAD")}, 15};
        dogyer.required = true;
        dogyer.capitals = true;
        F anaadi{QStringLiteral("Ana Adı"), {QStringLiteral("ANAADI")}, 14};
        anaadi.capitals = true;
        F babaadi{QStringLiteral("Baba Adı"), {QStringLiteral("BABAADI")}, 14};
        babaadi.capitals = true;
        s.form.fields = {adi,
                    soyadi,
                    dogtar,
                    dogyer,
                    anaadi,
                    babaadi,
                    // The column holds the 11 digits of the national identity number.
                    {QStringLiteral("T.C. Kimlik No"), {QStringLiteral("TCKIMLIKNO")}, 11},
                    {QStringLiteral("Nedeni"), {QStringLiteral("NEDEN")}, 50},
                    {QStringLiteral("Ayrıldığı Yüksek Öğretim Kurumu"), {QStringLiteral("GELOKUL")}, 50}};
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("karalst(KARAUPD)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerKaraliste()
{
    procedures().add(QStringLiteral("KARALST"), QStringLiteral("Kara Liste"),
                     [](Context &c, const QVariantList &) { engine::runList(c, karalstSpec()); });
}

int karaListeSayisi(Context &c, const QString &ogrsoy, const QString &ogradi, db::Status *status)
{
    QVariant n;
    const db::Status st = c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KARALISTE1 WHERE OGRSOY = ? AND OGRADI = ?"),
                                       {rtrim(ogrsoy), rtrim(ogradi)}, &n);
    if (status)
        *status = st;
    return st.ok() ? n.toInt() : 0;
}

} // namespace ogris::students
