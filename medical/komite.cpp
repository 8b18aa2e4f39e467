// Committees (KOMITE): the list stays empty until "ARA" searches the working year and phase
// edited above it; the form keeps names, credit and contents of up to 500 characters.

#include "medical/formparts.h"
#include "medical/medical.h"

namespace ogris::medical {

using namespace parts;

// The declaration is built by the lambda on the first call and the same object is returned
// afterwards, so callers share one constant instance and its address stays valid.
const engine::ListFormSpec &komiteSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("KOMITE");
        s.formProcedure = QStringLiteral("KOMITEISLEM");
        s.table = QStringLiteral("ogr.KOMITE1");
        s.list.window = QStringLiteral("KOMITEIZLE");
        s.list.caption = QStringLiteral("KOMİTE İŞLEMLERİ ");
        s.list.control = QStringLiteral("KOMITELISTE");
        // Text columns give their size in the second argument and number columns in the third, the
        // other being 0. The form fields below follow the same pattern.
        s.list.columns = {col("AKTYIL", 0, 4, "Aktif Yıl"), col("DONEM", 0, 1, "Dönem"), col("KOMNO", 0, 2, "Komite No"),
                     col("KOMAD", 40, 0, "Komite Adı")};
        // Each tab pairs its caption with a list of column names, which have to match names in the
        // columns above.
        s.list.tabs = {{QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Komite No"), {QStringLiteral("KOMNO")}},
                  {QStringLiteral("Komite Adı"), {QStringLiteral("KOMAD")}}};
        SearchWindow ara;
        ara.buttonCaption = QStringLiteral("ARA");
        ara.buttonName = QStringLiteral("KABUL");
        ara.fields = yearAndTerm("Dönem");
        // The query lambda ignores the context and uses the typed values alone. The binds follow
        // the order of the question marks, year before phase, so changing the condition means
        // changing both together.
        ara.query = [](const Context &, const SearchValues &v) {
            SearchAnswer a;
            a.query = SearchQuery{QStringLiteral("SELECT * FROM ogr.KOMITE1 WHERE AKTYIL = ? AND DONEM = ? ORDER BY KOMNO"),
                                  {v.AKTYIL, v.DONEM}};
            return a;
        };
        s.list.searches = {ara};
        s.form.window = QStringLiteral("KOMITEEKRAN");
        s.form.caption = QStringLiteral("KOMİTE BİLGİLERİ");
        // The two contents fields are built apart from the others because their kind has to be
        // changed to MultiLine before they are copied into the field list. A change made to these
        // variables after that would not reach the form.
        F icerik = entry("Komite İçeriği", {QStringLiteral("ICERIK")}, 500, 0);
        icerik.kind = F::MultiLine;
        F ingIcerik = entry("İngilizce Komite  İçeriği", {QStringLiteral("INGICERIK")}, 500, 0);
        ingIcerik.kind = F::MultiLine;
        s.form.fields = {entry("Aktif Yıl", {QStringLiteral("AKTYIL")}, 0, 4),
                    entry("Dönem", {QStringLiteral("DONEM")}, 0, 1),
                    entry("Komite No", {QStringLiteral("KOMNO")}, 0, 2),
                    entry("Komite Adı", {QStringLiteral("KOMAD")}, 40, 0),
                    entry("İngilizce Komite Adı", {QStringLiteral("INGKOMAD")}, 40, 0),
                    entry("Komite Kredisi", {QStringLiteral("DERSKRE")}, 0, 0),
                    icerik,
                    ingIcerik};
        // This copies the table name set near the top, so that assignment has to stay before this
        // one.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("KOMITE(KOMITEUPD)");
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız");
        return s;
    }();
    return decl;
}

} // namespace ogris::medical
