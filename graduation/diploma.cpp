// Diploma records: the list DIPLOMA (empty until "ARA" with a department and a graduation
// year), the form DIPLOMAISLEM and its update routine DIPUPD.

#include "graduation/diploma.h"

#include "interaction.h"
#include "picklists.h"
#include "students/kimlik.h"

namespace ogris::graduation {

namespace {

using engine::FormField;
using engine::SearchAnswer;
using engine::SearchField;
using engine::SearchQuery;
using engine::SearchValues;
using engine::SearchWindow;

} // namespace

// Looks a graduate up by student number. When the number does not parse or the read fails, the
// result is an empty row with found set to false, so callers can take texts from it without a test
// of their own. The found pointer is written without a check and must not be null.
db::Record graduateOf(Context &c, const QString &ogrno, bool *found)
{
    db::Record row(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    *found = false;
    if (const auto n = StudentNumber::parse(ogrno)) {
        n->into(row);
        *found = c.db->get(row).ok();
        // The key parts were already written into the row for the read, so a fresh row replaces
        // it; otherwise a failed lookup would return a record that looks partly filled.
        if (!*found)
            row = db::Record(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    }
    return row;
}

// Accepting a number copies the graduate's name, surname and, if asked, graduation date into the
// form. The cuts to 14 and 16 characters match the widths diplomaSpec gives the two name fields.
FormField graduateNumberField(bool withDate)
{
    FormField number;
    number.prompt = QStringLiteral("Öğrenci Numarası");
    number.columns = {QStringLiteral("OGRNO")};
    number.width = 11;
    number.digits = 11;
    number.onAccepted = [withDate](Context &c, engine::FormAccess &form, const QString &) {
        bool found = false;
        const db::Record g = graduateOf(c, form.value(QStringLiteral("OGRNO")).toString(), &found);
        // The names are set before the result is tested, so an unknown number clears those of the
        // graduate shown before. The date is left alone in that case, because the function returns
        // first.
        form.setValue(QStringLiteral("OGRADI"), g.text(QStringLiteral("OGRADI")).left(14));
        form.setValue(QStringLiteral("OGRSOY"), g.text(QStringLiteral("OGRSOY")).left(16));
        if (!found) {
            ui().message(graduateNotFoundText);
            form.select(QStringLiteral("OGRNO"));
            return;
        }
        if (withDate)
            form.setValue(QStringLiteral("MEZTAR"), g.date(QStringLiteral("MEZTAR")));
    };
    return number;
}

// The name is looked up in the graduate table by the row's OGRNO each time it is displayed, so the
// column must be one of ogr.MEZUNKIM1. An unknown number shows an empty field.
FormField graduateNameField(const char *prompt, const char *column, int width)
{
    FormField f;
    f.prompt = QString::fromUtf8(prompt);
    f.columns = {QString::fromLatin1(column)};
    f.width = width;
    f.readOnly = true;
    // The display function keeps its own copy of the column name, since it is called long after
    // this function and its arguments are gone.
    const QString col = QString::fromLatin1(column);
    f.display = [col, width](Context &c, const db::Record &row) {
        bool found = false;
        return graduateOf(c, row.text(QStringLiteral("OGRNO")), &found).text(col).left(width);
    };
    return f;
}

// The declaration is built once, on the first call, and later calls return a reference to the same
// object. List, form and update work on one table, ogr.DIPLOMA1, with OGRNO tying each record to
// its graduate.
const engine::ListFormSpec &diplomaSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("DIPLOMA");
        s.formProcedure = QStringLiteral("DIPLOMAISLEM");
        s.table = QStringLiteral("ogr.DIPLOMA1");
        s.list.window = QStringLiteral("DIPLOMAIZLE");
        s.list.caption = QStringLiteral("DİPLOMA İŞLEMLERİ ");
        s.list.control = QStringLiteral("DIPLOMALISTE");
        s.list.columns = {{QStringLiteral("OGRNO"), 11, 0, QStringLiteral("Öğrenci No")},
                     {QStringLiteral("SERINO"), 10, 0, QStringLiteral("Seri No")},
                     {QStringLiteral("DFLAG"), 0, 1, QStringLiteral("Döküm Durumu")}};
        s.list.tabs = {{QStringLiteral("Öğr.No"), {QStringLiteral("OGRNO")}},
                  {QStringLiteral("Dip. Seri No"), {QStringLiteral("SERINO")}},
                  {QStringLiteral("Döküm Durumu"), {QStringLiteral("DFLAG")}}};

        SearchWindow ara;
        ara.buttonCaption = QStringLiteral("ARA");
        ara.buttonName = QStringLiteral("ARA");
        ara.fields = {{SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0,
                       [](Context &c) {
                           bolsecqByEquivalenceUnit(c);
                           return bolsecqTexts(c);
                       }},
                      {SearchField::Number, QStringLiteral("Mezuniyet Yılı"), QStringLiteral("SCR:MEZYIL"), 4, 0}};
        // Gives one of three answers: a message with the field to select, an empty answer, or a
        // query. Unit 3 and department 12 are bound as the texts "03" and "12", which match number
        // 20150312007; without the leading zero the comparison with SUBSTR would find nothing.
        ara.query = [](const Context &, const SearchValues &v) {
            SearchAnswer a;
            // A negative part means that no usable department was chosen, so the search ends
            // before the year is looked at.
            if (v.bolumUnit() < 0 || v.bolumDept() < 0) {
                a.message = departmentEmptyText;
                a.focus = QStringLiteral("SCR:BOLUM");
                return a;
            }
            const int year = v.number(QStringLiteral("SCR:MEZYIL"));
            if (year <= 0)
                return a; // no year: the list stays empty
            // The number's digits 5-8 are the department; the year is a range of days.
            a.query = SearchQuery{QStringLiteral("SELECT OGRNO, SERINO, DFLAG FROM ogr.DIPLOMA1"
                                                 " WHERE SUBSTR(OGRNO, 5, 2) = ? AND SUBSTR(OGRNO, 7, 2) = ?"
                                                 " AND MEZTAR >= ? AND MEZTAR < ? ORDER BY OGRNO"),
                                  {QStringLiteral("%1").arg(v.bolumUnit(), 2, 10, QLatin1Char('0')),
                                   QStringLiteral("%1").arg(v.bolumDept(), 2, 10, QLatin1Char('0')), yearStart(year),
                                   yearAfter(year)}};
            return a;
        };
        s.list.searches = {ara};

        s.form.window = QStringLiteral("DIPLOMAEKRAN");
        s.form.caption = QStringLiteral("DIPLOMA BİLGİLERİ");
        FormField serial;
        serial.prompt = QStringLiteral("Seri No");
        serial.columns = {QStringLiteral("SERINO")};
        serial.width = 10;
        FormField date;
        date.prompt = QStringLiteral("Mezuniyet Tarihi");
        date.columns = {QStringLiteral("MEZTAR")};
        FormField printed;
        printed.prompt = QStringLiteral("Döküm Durumu");
        printed.columns = {QStringLiteral("DFLAG")};
        printed.kind = FormField::Check;
        // The values are listed as checked, then unchecked. The 1 is what the diploma print loop
        // tests to refuse a second printing, so clearing the box allows the diploma to be printed
        // again.
        printed.options = {QStringLiteral("1"), QStringLiteral("0")};
        // The number comes first because accepting it fills the name and date fields that follow.
        s.form.fields = {graduateNumberField(true), graduateNameField("Adı", "OGRADI", 14), graduateNameField("Soyadı", "OGRSOY", 16),
                    serial, date, printed};
        // The graduation date is always the graduate's own when there is one.
        s.form.hooks.complete = [](Context &c, db::Record &row) {
            bool found = false;
            const db::Record g = graduateOf(c, row.text(QStringLiteral("OGRNO")), &found);
            // A typed date survives only when no graduate is found; otherwise it is overwritten,
            // even by an empty one. The list search filters on this stored MEZTAR, so it has to
            // agree with the graduate's record for the diploma to appear under the right year.
            if (found)
                row.set(QStringLiteral("MEZTAR"), g.date(QStringLiteral("MEZTAR")));
        };
        // The update takes the table name from the list's declaration, so both keep to the same
        // table if it changes.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("DIPLOMA(DIPUPD)");
        s.update.logUserIsTypedName = true;
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız");
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

} // namespace ogris::graduation
