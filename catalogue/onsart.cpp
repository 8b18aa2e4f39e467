// Prerequisites (ONSARTDERS: ONSARTDERSIZLE, form ONSARTDERSEKRAN, routine ONSARTupd) and
// alternatives (alterders: ALTDERSIZLE, form ALTERDERSEKRAN of alterupd, routine
// alterislem). Both lists fill from the searches of the equivalent courses.

#include "catalogue/courserel.h"
#include "catalogue/dersler.h"

namespace ogris::catalogue {

namespace {

const QString notInCatalogue = QStringLiteral("Dersler Kataloğunda Bulunamamıştır");
// The parts stand in the order unit, department, course in all three lists. The tabs, the code
// fields and the lookups take a list whole, and pairColumns picks parts by position, so a changed
// order would put parts under the wrong headings.
const QStringList courseColumns = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")};
const QStringList prerequisiteColumns = {QStringLiteral("ONSARTDBIRKOD"), QStringLiteral("ONSARTDBOLKOD"), QStringLiteral("ONSARTDKOD")};
const QStringList alternativeColumns = {QStringLiteral("ALTDBIRKOD"), QStringLiteral("ALTDBOLKOD"), QStringLiteral("ALTDKOD")};

// Lays out the eight columns that both lists share: the course's code, the related course's code,
// then the two names. `second` must hold at least three names, unit first, because they are
// indexed without a check and get the widths 2, 2 and 3. `head` goes in front of the related
// headings, so "Alt." gives "Alt. Birim", "Alt. Bölüm", "Alt. Ders" and "Alt. Adı".
QList<engine::ListColumn> pairColumns(const QStringList &second, const QString &secondName, const QString &head)
{
    return {{QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
            {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
            {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
            {second[0], 0, 2, head + QStringLiteral(" Birim")},
            {second[1], 0, 2, head + QStringLiteral(" Bölüm")},
            {second[2], 0, 3, head + QStringLiteral(" Ders")},
            {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")},
            {secondName, 40, 0, head + QStringLiteral(" Adı")}};
}

// The mark of the alternative form: set by a failed lookup, cleared by a successful one
// and when the form opens. "Kayıt" does nothing while it is set.
bool alternativeLookupFailed = false;

// One hook serves both code fields of the alternative form. It is not told which field it belongs
// to, so it offers the accepted column to the course's lookup first and to the alternative's
// second.
void alternativeLookup(Context &c, engine::FormAccess &form, const QString &accepted)
{
    // The optional has three outcomes: true, false and empty. The test below asks only whether it
    // is empty, so a lookup that ran and failed (false) ends the search just as a successful one
    // does.
    std::optional<bool> found = catalogueLookup(c, form, accepted, courseColumns, QStringLiteral("DERSAD"), notInCatalogue);
    if (!found)
        found = catalogueLookup(c, form, accepted, alternativeColumns, QStringLiteral("ALTDERSAD"), notInCatalogue);
    // When both lookups come back empty, the mark keeps its earlier value; only a definite true or
    // false changes it.
    if (found)
        alternativeLookupFailed = !*found;
}

} // namespace

// The spec is built by the lambda on the first call and kept for the life of the program; later
// calls return a reference to the same constant object. Per-form state therefore cannot live in
// it.
const engine::ListFormSpec &onsartSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("ONSARTDERS");
        s.formProcedure = QStringLiteral("ONSARTDERSISLEM");
        s.table = QStringLiteral("ogr.ONSART1");
        s.list.window = QStringLiteral("ONSARTDERSIZLE");
        s.list.caption = QStringLiteral("ÖNKOŞULLU DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("ONSARTDERSLISTE");
        s.list.columns = pairColumns(prerequisiteColumns, QStringLiteral("ONSARTDERSAD"), QStringLiteral("Önkoşul"));
        s.list.tabs = {{QStringLiteral("Ders Kodu"), courseColumns},
                  {QStringLiteral("Önkoşullu Ders"), prerequisiteColumns},
                  {QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}},
                  {QStringLiteral("Önkoşullu D.Adı"), {QStringLiteral("ONSARTDERSAD")}}};
        CourseColumns t;
        // Takes the name from s.table, as s.update.table does further down, so the searches and
        // the update routine stay on one table. s.table has to be assigned before either line.
        t.table = s.table;
        // The column names inside these texts repeat prerequisiteColumns by hand, so a renamed
        // column must be changed in both places. The two texts differ only in DKOD, which the
        // group search puts in front.
        s.list.searches = {groupSearch(t, QStringLiteral("DKOD,ONSARTDBIRKOD,ONSARTDBOLKOD,ONSARTDKOD")),
                      courseSearch(t, QStringLiteral("ONSARTDBIRKOD,ONSARTDBOLKOD,ONSARTDKOD"))};
        s.form.window = QStringLiteral("ONSARTDERSEKRAN");
        s.form.caption = QStringLiteral("ÖNKOŞULLU DERSLER");
        engine::FormField code = codeField(QStringLiteral("Ders Kodu"), courseColumns, QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."));
        engine::FormField prerequisite = codeField(QStringLiteral("Önkoşullu Ders Kodu"), prerequisiteColumns,
                                                   QStringLiteral("Eşdeğer Ders Kodunu Boş Geçmeyiniz..."));
        // The lookup's result is dropped here and in the hook below: this form keeps no mark of a
        // failed lookup and sets no saves hook, unlike the alternative form.
        code.onAccepted = [](Context &c, engine::FormAccess &f, const QString &col) {
            catalogueLookup(c, f, col, courseColumns, QStringLiteral("DERSAD"), notInCatalogue);
        };
        prerequisite.onAccepted = [](Context &c, engine::FormAccess &f, const QString &col) {
            catalogueLookup(c, f, col, prerequisiteColumns, QStringLiteral("ONSARTDERSAD"), notInCatalogue);
        };
        // The list takes copies of the fields, so the onAccepted hooks have to be attached before
        // this line; a hook set on `code` afterwards would not reach the form.
        s.form.fields = {code, entryField(QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}, 40), prerequisite,
                    entryField(QStringLiteral("Önkoşullu Ders Adı"), {QStringLiteral("ONSARTDERSAD")}, 40)};
        s.form.unitCheck.unitOf = courseUnit;
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("ONSARTDERS(ONSARTupd)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

// Built once, like onsartSpec. It differs in searching by text codes and in deciding through hooks
// whether a row may be saved. Those hooks capture nothing and share the mark
// alternativeLookupFailed, which exists once for the whole program and not once per form.
const engine::ListFormSpec &alterSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("alterders");
        s.formProcedure = QStringLiteral("alterupd");
        s.table = QStringLiteral("ogr.ALTER1");
        s.list.window = QStringLiteral("ALTDERSIZLE");
        s.list.caption = QStringLiteral("ALTERNATİF DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("ALTDERSLISTE");
        s.list.columns = pairColumns(alternativeColumns, QStringLiteral("ALTDERSAD"), QStringLiteral("Alt."));
        s.list.tabs = {{QStringLiteral("Ders Kodu"), courseColumns},
                  {QStringLiteral("Alt.Ders"), alternativeColumns},
                  {QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}},
                  {QStringLiteral("Alt Ders Adı"), {QStringLiteral("ALTDERSAD")}}};
        // The parts are digit texts: rows stored before padding ("3") are found as "03".
        CourseColumns t;
        t.table = s.table;
        // Has to be set before the two search calls below, which are given `t` as it stands at
        // that moment.
        t.textCodes = true;
        s.list.searches = {groupSearch(t, QStringLiteral("DKOD,ALTDBIRKOD,ALTDBOLKOD,ALTDKOD")),
                      courseSearch(t, QStringLiteral("ALTDBIRKOD,ALTDBOLKOD,ALTDKOD"))};
        s.form.window = QStringLiteral("ALTERDERSEKRAN");
        s.form.caption = QStringLiteral("ALTERNATİF DERSLER");
        // Digit texts stored zero-padded: "3" is kept as "03".
        engine::FormField code = codeField(QStringLiteral("Ders Kodu"), courseColumns);
        engine::FormField alternative = codeField(QStringLiteral("Grup Ders Kodu"), alternativeColumns);
        code.onAccepted = alternativeLookup;
        alternative.onAccepted = alternativeLookup;
        s.form.fields = {code, entryField(QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}, 40), alternative,
                    entryField(QStringLiteral("Grup Ders Adı"), {QStringLiteral("ALTDERSAD")}, 40)};
        // The mark outlives the form that set it. Without this reset, a failed lookup in one form
        // would still block saving in the next one, even with both names filled in.
        s.form.hooks.onOpen = [](Context &, engine::Mode, const db::Record &) { alternativeLookupFailed = false; };
        // Both names must be filled and the mark must be clear. The name tests cover what the mark
        // cannot: in a form just opened with no lookup run yet, the mark is false, and only the
        // empty names refuse the save. With DERSAD filled and ALTDERSAD empty the answer is also
        // false.
        s.form.hooks.saves = [](Context &, const db::Record &row, engine::Mode) {
            return !row.text(QStringLiteral("DERSAD")).isEmpty() && !row.text(QStringLiteral("ALTDERSAD")).isEmpty()
                   && !alternativeLookupFailed;
        };
        s.form.unitCheck.unitOf = courseUnit;
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("alterders(alterupd((alterislem)))");
        s.update.separator = QStringLiteral("&*");
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

} // namespace ogris::catalogue
