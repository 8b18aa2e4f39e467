// Terms and registration-operation codes: the lists DONEMLER and ISLEMLER, their forms
// donislem and islislem and the update routines DONUPD and ISLUPD. Neither table keeps an
// audit text: a row is deleted directly, with its deletion-log row in the same transaction.

#include "engine/listform.h"
#include "modules.h"
#include "procedures.h"
#include "refcodes.h"

namespace ogris::reference {

// Describes two table-maintenance modules as data and registers them by name. Each spec function
// fills one engine::ListFormSpec with the list window, the form and the update rules of a single
// table on its first call, and returns the same constant object from then on. The registered
// handlers hand that object to engine::runList, which gets everything particular to the module
// through it. Column names recur as plain strings in the list, the tabs, the form and the deletion
// text, so a renamed column has to be changed in each of these places.
const engine::ListFormSpec &donemSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("DONEMLER");
        s.formProcedure = QStringLiteral("donislem");
        s.table = QStringLiteral("ogr.DONEM1");
        s.list.window = QStringLiteral("DONEMIZLE");
        s.list.caption = QStringLiteral("DÖNEM İŞLEMLERİ");
        s.list.control = QStringLiteral("DONEMLISTE");
        s.list.columns = {{QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("DONEMADI"), 10, 0, QStringLiteral("Dönem Adı")}};
        // Year first, then term, so the terms of one year stand together in the list.
        s.list.orderBy = QStringLiteral("AKTYIL,DONEM");
        s.list.tabs = {{QStringLiteral("Yıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Adı"), {QStringLiteral("DONEMADI")}}};
        s.form.window = QStringLiteral("DONEMEKRAN");
        s.form.caption = QStringLiteral("DÖNEM KODLARI");
        // The two option labels carry the same numbers as the {1, 2} that closes the entry; a
        // further term would have to be added to both.
        s.form.fields = {
            {QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4, F::Entry, {}, {}, QStringLiteral("Aktif Yılı Boş Geçmeyiniz...")},
            {QStringLiteral("Yarıyıl"), {QStringLiteral("DONEM")}, 0, 0, F::Options, {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")},
             {}, QStringLiteral("Yarıyılı Boş Geçmeyiniz"), {}, {1, 2}},
            {QStringLiteral("Dönem Adı"), {QStringLiteral("DONEMADI")}, 10, 0, F::Entry, {}, {}, QStringLiteral("Dönem Adını Boş Geçmeyiniz")},
        };
        // A new term starts as an autumn term.
        s.form.prepareNew = [](const Context &, db::Record &row) { row.set(QStringLiteral("DONEM"), QVariant::fromValue(Decimal(1))); };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("DONEMLER(DONUPD)");
        s.update.deletionLabel = QStringLiteral("DONFILE");
        // Year 2004, term 1 and name GÜZ give "2004-1-GÜZ". The name is appended after the arg
        // calls, so a percent sign in it is not taken for a placeholder.
        s.update.deletionText = [](const db::Record &r) {
            return QStringLiteral("%1-%2-").arg(r.integer(QStringLiteral("AKTYIL")), 4, 10, QLatin1Char('0')).arg(r.integer(QStringLiteral("DONEM")))
                + r.text(QStringLiteral("DONEMADI"));
        };
        return s;
    }();
    return decl;
}

// Built like donemSpec, but the key is a single text code and a new row gets no preset value.
const engine::ListFormSpec &islemSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("ISLEMLER");
        s.formProcedure = QStringLiteral("islislem");
        s.table = QStringLiteral("ogr.ISLEM1");
        s.list.window = QStringLiteral("ISLEMIZLE");
        s.list.caption = QStringLiteral("KAYIT İŞLEMLERİ");
        s.list.control = QStringLiteral("ISLEMLISTE");
        // The lengths 3 and 30 are repeated in the form fields below, and the 3 again in the
        // deletion text; they have to agree.
        s.list.columns = {{QStringLiteral("ISLNED"), 3, 0, QStringLiteral("Kodu")}, {QStringLiteral("ACIKLAMA"), 30, 0, QStringLiteral("İşlem Adı")}};
        s.list.orderBy = QStringLiteral("ISLNED");
        s.list.tabs = {{QStringLiteral("Kodu"), {QStringLiteral("ISLNED")}}, {QStringLiteral("Adı"), {QStringLiteral("ACIKLAMA")}}};
        s.form.window = QStringLiteral("ISLEMEKRAN");
        s.form.caption = QStringLiteral("İŞLEM KODLARI");
        s.form.fields = {
            {QStringLiteral("İşlem Kodu"), {QStringLiteral("ISLNED")}, 3, 0, F::Entry, {}, {}, QStringLiteral("İşlem Kodunu Boş Geçmeyiniz...")},
            {QStringLiteral("İşlem Adı"), {QStringLiteral("ACIKLAMA")}, 30, 0, F::Entry, {}, {}, QStringLiteral("İşlem Adını Boş Geçmeyiniz...")},
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("ISLEMLER(ISLUPD)");
        s.update.deletionLabel = QStringLiteral("ISLFILE");
        // The code is padded to three characters so that the dashes line up: "K1" gives "K1 -" and
        // then the name. A longer code is not cut.
        s.update.deletionText = [](const db::Record &r) {
            return r.text(QStringLiteral("ISLNED")).leftJustified(3) + QLatin1Char('-') + r.text(QStringLiteral("ACIKLAMA"));
        };
        return s;
    }();
    return decl;
}

// The specs are fetched inside the handlers, so each is built when its procedure first runs and
// not at registration. Both handlers ignore the argument list.
void registerDonemler()
{
    procedures().add(QStringLiteral("DONEMLER"), QStringLiteral("Dönemler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, donemSpec()); });
    procedures().add(QStringLiteral("ISLEMLER"), QStringLiteral("İşlemler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, islemSpec()); });
}

} // namespace ogris::reference
