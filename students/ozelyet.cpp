/*
 * Declares the list and entry form over ogr.WEBKIM as data and registers the procedure that opens
 * them. ozelyetSpec holds one static declaration, which the registered procedure hands to
 * engine::runList. The list's query callback asks for the same declaration when the list is
 * filled, and a completion step derives the joined student number from its four parts.
 */
#include "students/ozelyet.h"

#include "engine/listform.h"
#include "procedures.h"
#include "students/kimlik.h"

namespace ogris::students {

const engine::ListFormSpec &ozelyetSpec()
{
    // Built once, by the lambda run on the first call; later calls return the same object, so the
    // reference stays valid while the program runs.
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("OZELYET");
        s.formProcedure = QStringLiteral("OZELYETISLEM");
        s.table = QStringLiteral("ogr.WEBKIM");
        s.list.window = QStringLiteral("OZELIZLE");
        s.list.caption = QStringLiteral("ÖZEL YETENEK SINAVI İLE KAYIT YAPTIRANLARIN İŞLEMLERİ ");
        s.list.control = QStringLiteral("LISTE");
        // The number parts give their size in the second figure (4, 2, 2, 3) and the texts in the
        // first (11, 14, 16). The form below repeats these sizes, so change both together.
        s.list.columns = {{QStringLiteral("KAYYIL"), 0, 4, QStringLiteral("Kayıt Yılı")},
                     {QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("SIRNUM"), 0, 3, QStringLiteral("Sıra")},
                     {QStringLiteral("TCKIMLIKNO"), 11, 0, QStringLiteral("T.C. Kimlik No")},
                     {QStringLiteral("OGRADI"), 14, 0, QStringLiteral("Adı")},
                     {QStringLiteral("OGRSOY"), 16, 0, QStringLiteral("Soyadı")}};
        // Every row of the table is listed (not only the special-talent entrants), a unit
        // user's unit only; by number, so that the list reads the same each time.
        s.list.orderBy = QStringLiteral("KAYYIL,BIRKOD,BOLKOD,SIRNUM");
        s.list.unitFilterColumn = QStringLiteral("BIRKOD");
        // The number tab names no column: in this list the number is spread over four columns, and
        // the rows are already ordered by it.
        s.list.tabs = {{QStringLiteral("Ögrenci No"), {}},
                  {QStringLiteral("T.C. Kimlik No"), {QStringLiteral("TCKIMLIKNO")}},
                  {QStringLiteral("Adi"), {QStringLiteral("OGRADI")}},
                  {QStringLiteral("Soyadi"), {QStringLiteral("OGRSOY")}}};
        s.list.counterText = QStringLiteral("Kişi");
        s.list.offersDeletion = false;
        // The list stays empty until "LİSTELE".
        s.list.search.buttonCaption = QStringLiteral("LİSTELE");
        s.list.search.buttonName = QStringLiteral("LISTELE");
        // Storing the callback does not run it. Calling ozelyetSpec() directly at this point would
        // re-enter the initialisation of decl, which is undefined behaviour; by the time the list
        // runs the callback, decl is complete.
        s.list.search.query = [](const Context &c, const QString &) -> std::optional<engine::ListQuery> {
            return engine::listQuery(c, ozelyetSpec());
        };
        s.form.window = QStringLiteral("BANKEKRAN");
        s.form.caption = QStringLiteral("ÖZEL YETENEK SINAVI İLE KAYIT YAPTIRANLAR");
        const auto entry = [](const QString &prompt, const QStringList &columns, int width) {
            F f;
            f.prompt = prompt;
            f.columns = columns;
            f.width = width;
            return f;
        };
        // Width 0 because the widths are given per part on the next line.
        F number = entry(QStringLiteral("Öğrenci No"),
                         {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}, 0);
        // In the order of the columns above: 2011, 05, 03 and 012 make the 11 digits of one
        // number.
        number.columnDigits = {4, 2, 2, 3};
        number.required = true;
        s.form.fields = {number, entry(QStringLiteral("T.C. Kimlik Numarası"), {QStringLiteral("TCKIMLIKNO")}, 11),
                    entry(QStringLiteral("Adı"), {QStringLiteral("OGRADI")}, 14),
                    entry(QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}, 16)};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("OZELYET");
        // The number as one text beside its four parts.
        s.update.complete = [](Context &, engine::Mode, db::Record &row) {
            // OGRNUM is derived from the row's four parts and not typed in, so the two forms of
            // the number agree. The row must already hold all four parts here.
            row.set(QStringLiteral("OGRNUM"), StudentNumber::fromRecord(row).text());
        };
        return s;
    }();
    return decl;
}

void registerOzelyet()
{
    // The declaration is first built when the procedure is opened, not at registration.
    procedures().add(QStringLiteral("OZELYET"), QStringLiteral("Özel Yetenek Sınavı ile Kayıt Yaptıranlar"),
                     [](Context &c, const QVariantList &) { engine::runList(c, ozelyetSpec()); });
}

} // namespace ogris::students
