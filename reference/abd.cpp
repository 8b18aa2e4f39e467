// Academic divisions: the list ABD, the form ABDISLEM and its update routine BOLUPD.

#include "engine/listform.h"
#include "modules.h"
#include "procedures.h"

namespace ogris::reference {

const engine::ListFormSpec &abdSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("ABD");
        s.formProcedure = QStringLiteral("ABDISLEM");
        s.table = QStringLiteral("ogr.ABD1");
        s.listWindow = QStringLiteral("ABDIZLE");
        s.listCaption = QStringLiteral("ANABİLİM DALI İŞLEMLERİ");
        s.listControl = QStringLiteral("ABDLISTE");
        s.columns = {{QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("ABDKOD"), 0, 2, QStringLiteral("Anabilim Dalı")},
                     {QStringLiteral("ABDADI"), 50, 0, QStringLiteral("Anabilim Dalı Adı")}};
        s.orderBy = QStringLiteral("BIRKOD,BOLKOD,ABDKOD");
        s.unitFilterColumn = QStringLiteral("BIRKOD");
        s.tabs = {{QStringLiteral("Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("ABDKOD")}},
                  {QStringLiteral("Adı"), {QStringLiteral("ABDADI")}}};
        s.formWindow = QStringLiteral("ABDEKRAN");
        s.formCaption = QStringLiteral("ANABİLİM DALI KODLARI");
        s.fields = {{QStringLiteral("Anabilim Dalı Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("ABDKOD")}, 0, 2},
                    {QStringLiteral("Anabilim Dalı Adı"), {QStringLiteral("ABDADI")}, 60, 0},
                    {QStringLiteral("İng. Anabilim Dalı Adı"), {QStringLiteral("INGABDADI")}, 60, 0},
                    {QStringLiteral("Anabilim Dalı Adı Başkanı"), {QStringLiteral("ABDBSK")}, 50, 0}};
        s.unitCheckColumn = QStringLiteral("BIRKOD");
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("ABD(ABDISLEM(BOLUPD))");
        s.update.separator = QStringLiteral("&*");
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerAbd()
{
    procedures().add(QStringLiteral("ABD"), QStringLiteral("Anabilim Dalı İşlemleri"),
                     [](Context &c, const QVariantList &) { engine::runList(c, abdSpec()); });
}

} // namespace ogris::reference
