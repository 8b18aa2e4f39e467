// Academic divisions: the list ABD, the form ABDISLEM and its update routine BOLUPD.

#include "engine/listform.h"
#include "modules.h"
#include "procedures.h"

namespace ogris::reference {

// A lambda fills the spec on the first call and the static keeps it, so later calls return the
// same object and the reference stays valid until the program ends.
const engine::ListFormSpec &abdSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("ABD");
        s.formProcedure = QStringLiteral("ABDISLEM");
        s.table = QStringLiteral("ogr.ABD1");
        s.list.window = QStringLiteral("ABDIZLE");
        s.list.caption = QStringLiteral("ANABİLİM DALI İŞLEMLERİ");
        s.list.control = QStringLiteral("ABDLISTE");
        s.list.columns = {{QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("ABDKOD"), 0, 2, QStringLiteral("Anabilim Dalı")},
                     {QStringLiteral("ABDADI"), 50, 0, QStringLiteral("Anabilim Dalı Adı")}};
        // Unit, department and division code sort together: 1/2/9 comes before 1/3/1, which comes
        // before 2/1/1.
        s.list.orderBy = QStringLiteral("BIRKOD,BOLKOD,ABDKOD");
        s.list.unitFilterColumn = QStringLiteral("BIRKOD");
        s.list.tabs = {{QStringLiteral("Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("ABDKOD")}},
                  {QStringLiteral("Adı"), {QStringLiteral("ABDADI")}}};
        s.form.window = QStringLiteral("ABDEKRAN");
        s.form.caption = QStringLiteral("ANABİLİM DALI KODLARI");
        // One prompt covers three columns here, so the whole code of a division is entered as a
        // single field; the names stand in the same order as in orderBy.
        s.form.fields = {{QStringLiteral("Anabilim Dalı Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("ABDKOD")}, 0, 2},
                    {QStringLiteral("Anabilim Dalı Adı"), {QStringLiteral("ABDADI")}, 60, 0},
                    {QStringLiteral("İng. Anabilim Dalı Adı"), {QStringLiteral("INGABDADI")}, 60, 0},
                    {QStringLiteral("Anabilim Dalı Adı Başkanı"), {QStringLiteral("ABDBSK")}, 50, 0}};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // Copies the name set above, so s.table has to be assigned before this line.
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
    // The lambda calls abdSpec() when the procedure is run, so registering alone does not build
    // the spec.
    procedures().add(QStringLiteral("ABD"), QStringLiteral("Anabilim Dalı İşlemleri"),
                     [](Context &c, const QVariantList &) { engine::runList(c, abdSpec()); });
}

} // namespace ogris::reference
