// Class lists (SLISTE): "ARA" lists a year and phase; the names of a row follow the number
// typed and are copied from the identity row when it is saved.

#include "medical/formparts.h"
#include "medical/medical.h"

namespace ogris::medical {

using namespace parts;

// Reads the identity row by its four key columns. The form calls it when a number is accepted and
// again when the row is completed, so both get the names by the same rule.
QPair<QString, QString> studentNames(Context &c, int kayyil, int birkod, int bolkod, int sirnum)
{
    db::Record r(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
        .set(QStringLiteral("SIRNUM"), sirnum);
    // A missing row and a failed read end alike: two empty names and no message, so callers can't
    // tell them apart.
    if (!c.db->get(r).ok())
        return {};
    // Trimmed before the cut, so leading blanks don't use up the width; 14 and 16 are also the
    // widths of the list columns and the form fields.
    return {r.text(QStringLiteral("OGRADI")).trimmed().left(14), r.text(QStringLiteral("OGRSOY")).trimmed().left(16)};
}

const engine::ListFormSpec &slisteSpec()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid and later calls cost nothing.
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("SLISTE");
        s.formProcedure = QStringLiteral("SLISTEISLEM");
        s.table = QStringLiteral("ogr.SINIFLST1");
        s.list.window = QStringLiteral("SLSTIZLE");
        s.list.caption = QStringLiteral("SINIF LİSTELERİ ");
        s.list.control = QStringLiteral("SLSTLISTE");
        s.list.columns = {col("AKTYIL", 0, 4, "Aktif Yıl"), col("DONEM", 0, 1, "Dönem"), col("KAYYIL", 0, 4, "Kay.Yılı"),
                     col("BIRKOD", 0, 2, "Birim"), col("BOLKOD", 0, 2, "Bölüm"), col("SIRNUM", 0, 3, "Sıra"),
                     col("OGRADI", 14, 0, "Adı"), col("OGRSOY", 16, 0, "Soyadı")};
        s.list.counterText = QStringLiteral("Kişi");
        s.list.tabs = {{QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Öğr.No"), {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}},
                  {QStringLiteral("Adı"), {QStringLiteral("OGRADI")}},
                  {QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}}};
        SearchWindow ara;
        ara.buttonCaption = QStringLiteral("ARA");
        ara.buttonName = QStringLiteral("SKABUL");
        ara.fields = yearAndTerm("Dönem");
        // Answers with either a message and the field to focus, or a query, never both.
        ara.query = [](const Context &c, const SearchValues &v) {
            SearchAnswer a;
            // A field left at 0 counts as empty. The focus goes to the year even when only the
            // phase is missing.
            if (v.AKTYIL == 0 || v.DONEM == 0) {
                a.message = QStringLiteral("Aktif Yılı ve Dönemi Boş Geçmeyiniz...");
                a.focus = QStringLiteral("SCR:AKTYIL");
                return a;
            }
            // The binds must stay in the order of the question marks, so a condition added later
            // appends its value at the end.
            SearchQuery q{QStringLiteral("SELECT * FROM ogr.SINIFLST1 WHERE AKTYIL = ? AND DONEM = ?"), {v.AKTYIL, v.DONEM}};
            // A user of unit 0 sees every unit; others see their own. For year 2005, phase 2 and
            // unit 3 the binds become 2005, 2, 3.
            if (c.kul.BIRKODU > 0) {
                q.sql += QStringLiteral(" AND BIRKOD = ?");
                q.binds << c.kul.BIRKODU;
            }
            // Added last, because the optional unit condition has to stand before ORDER BY.
            q.sql += QStringLiteral(" ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM");
            a.query = q;
            return a;
        };
        s.list.searches = {ara};
        s.form.window = QStringLiteral("SLSTEKRAN");
        s.form.caption = QStringLiteral("SINIF LİSTESİ");
        F number = entry("Öğrenci No", {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}, 0, 0);
        // Widths in the order of the four columns, 11 digits in all: 20050301042 stands for year
        // 2005, unit 3, department 1 and sequence number 42.
        number.columnDigits = {4, 2, 2, 3};
        // The names follow the number typed.
        number.onAccepted = [](Context &c, engine::FormAccess &form, const QString &) {
            // Both names are set whatever the lookup gives, so an unknown number clears those of
            // the number typed before.
            const auto names = studentNames(c, form.value(QStringLiteral("KAYYIL")).toInt(), form.value(QStringLiteral("BIRKOD")).toInt(),
                                            form.value(QStringLiteral("BOLKOD")).toInt(), form.value(QStringLiteral("SIRNUM")).toInt());
            form.setValue(QStringLiteral("OGRADI"), names.first);
            form.setValue(QStringLiteral("OGRSOY"), names.second);
        };
        F first = entry("Adı", {QStringLiteral("OGRADI")}, 14, 0);
        first.readOnly = true;
        F last = entry("Soyadı", {QStringLiteral("OGRSOY")}, 16, 0);
        last.readOnly = true;
        s.form.fields = {entry("Aktif Yıl", {QStringLiteral("AKTYIL")}, 0, 4), entry("Dönem", {QStringLiteral("DONEM")}, 0, 1), number, first, last};
        // Looks the names up again from the row's own key and overwrites what the form held, so
        // the stored names don't depend on the field's handler having run.
        s.form.hooks.complete = [](Context &c, db::Record &row) {
            const auto names = studentNames(c, int(row.integer(QStringLiteral("KAYYIL"))), int(row.integer(QStringLiteral("BIRKOD"))),
                                            int(row.integer(QStringLiteral("BOLKOD"))), int(row.integer(QStringLiteral("SIRNUM"))));
            row.set(QStringLiteral("OGRADI"), names.first).set(QStringLiteral("OGRSOY"), names.second);
        };
        // The same column that the search compares with the user's unit.
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // Taken from the table set above, so that assignment has to come first.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("SLISTE(SLISTEUPD)");
        return s;
    }();
    return decl;
}

} // namespace ogris::medical
