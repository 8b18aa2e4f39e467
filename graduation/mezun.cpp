// The graduates' contact details: list MEZUN (department drop list and "ARA" above the
// list) and form MEZUNISLEM on the list engine.

#include "graduation/mezun.h"

#include "engine/listwidgets.h"
#include "graduation/diploma.h"
#include "interaction.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::graduation {

namespace {

using engine::FormField;
using engine::SearchAnswer;
using engine::SearchField;
using engine::SearchValues;
using engine::SearchWindow;



} // namespace

// The graduate number is cut by position: characters 1-4 give KAYYIL, 5-6 the unit, 7-8 the
// department and 9-11 SIRNUM, so 20030307015 joins the identity row 2003, 3, 7, 15. The bound
// values must stay in the order of the question marks: 3 and 7 as integers for the join, then "03"
// and "07" for the text comparison in the WHERE clause.
engine::SearchQuery contactRowsOf(int birkod, int bolkod)
{
    // One read: the department's rows joined with their graduates (a row without one is
    // not listed), the number's parts bound as text.
    return {QStringLiteral("SELECT z.OGRNO, z.ADRES, z.ILADI, z.TELEFON, z.EPOSTA, z.MESLEK, k.OGRADI, k.OGRSOY"
                           " FROM ogr.MEZUNLAR z JOIN ogr.MEZUNKIM1 k ON k.BIRKOD = ? AND k.BOLKOD = ?"
                           " AND k.KAYYIL = CAST(SUBSTR(z.OGRNO, 1, 4) AS INTEGER) AND k.SIRNUM = CAST(SUBSTR(z.OGRNO, 9, 3) AS INTEGER)"
                           " WHERE SUBSTR(z.OGRNO, 5, 2) = ? AND SUBSTR(z.OGRNO, 7, 2) = ? ORDER BY z.OGRNO"),
            {birkod, bolkod, report::zeroPadded(birkod, 2), report::zeroPadded(bolkod, 2)}};
}

const engine::ListFormSpec &mezunSpec()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid and later calls cost nothing.
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("MEZUN");
        s.formProcedure = QStringLiteral("MEZUNISLEM");
        s.table = QStringLiteral("ogr.MEZUNLAR");
        s.list.window = QStringLiteral("MEZUNLARIZLE");
        s.list.caption = QStringLiteral("MEZUN İŞLEMLERİ");
        s.list.control = QStringLiteral("MEZUNLISTE");
        // The column names must match those selected by contactRowsOf, which supplies the rows of
        // this list.
        s.list.columns = {{QStringLiteral("OGRNO"), 11, 0, QStringLiteral("Öğrenci No")},
                     {QStringLiteral("OGRADI"), 14, 0, QStringLiteral("Adı")},
                     {QStringLiteral("OGRSOY"), 16, 0, QStringLiteral("Soyadı")}};
        s.list.tabs = {{QStringLiteral("Öğr.No"), {QStringLiteral("OGRNO")}},
                  {QStringLiteral("Adı"), {QStringLiteral("OGRADI")}},
                  {QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}}};
        s.list.counterText = engine::countPeople();

        SearchWindow ara;
        ara.buttonCaption = QStringLiteral("ARA");
        ara.buttonName = QStringLiteral("ARA");
        ara.fields = {{SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0, [](Context &c) {
                           bolsecqByUnitWithCommon(c);
                           return bolsecqTexts(c);
                       }}};
        ara.query = [](const Context &, const SearchValues &v) {
            SearchAnswer a;
            // A negative part means the entry yields no unit or no department. The answer then
            // carries only the message and the field to return to, and no query is built.
            if (v.bolumUnit() < 0 || v.bolumDept() < 0) {
                a.message = departmentEmptyText;
                a.focus = QStringLiteral("SCR:BOLUM");
                return a;
            }
            a.query = contactRowsOf(v.bolumUnit(), v.bolumDept());
            return a;
        };
        s.list.searches = {ara};

        s.form.window = QStringLiteral("MEZUNLAREKRAN");
        s.form.caption = QStringLiteral("MEZUN BİLGİLERİ");
        // Builds a plain one-column field. The prompts hold Turkish letters and are decoded as
        // UTF-8; the column names are plain ASCII, for which Latin-1 is enough.
        auto text = [](const char *prompt, const char *column) {
            FormField f;
            f.prompt = QString::fromUtf8(prompt);
            f.columns = {QString::fromLatin1(column)};
            return f;
        };
        s.form.fields = {graduateNumberField(false),
                    graduateNameField("Adı", "OGRADI", 14),
                    graduateNameField("Soyadı", "OGRSOY", 16),
                    text("Adres", "ADRES"),
                    text("İl Adı", "ILADI"),
                    text("Telefon", "TELEFON"),
                    text("Meslek", "MESLEK"),
                    text("E-Posta", "EPOSTA")};
        // Copies the table name set above, so s.table has to be assigned before this line. The
        // table has no audit columns, hence noStamp.
        s.update.table = s.table;
        s.update.noStamp = true;
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız");
        return s;
    }();
    return decl;
}

} // namespace ogris::graduation
