// The term credit totals (ogr.KREDI1, list KREDUR) and the graduation titles (ogr.UNVAN1,
// list UNVAN) of the departments, each form showing the department's name.

#include "users.h"

#include "engine/listform.h"
#include "interaction.h"
#include "procedures.h"

namespace ogris::reference {

namespace {

// Source literals here are UTF-8, so Turkish captions and messages go through this. QStringLiteral
// is kept for the object, table and column names.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The name of a department of ogr.BOLUM1; false when it has no row.
bool departmentName(Context &c, const QVariant &unit, const QVariant &dept, QString *name)
{
    // Cleared first, so every false return leaves the caller with an empty name and never with the
    // one of an earlier lookup. The display and accept hooks below rely on this and use the name
    // without testing the result.
    name->clear();
    // Half a key cannot identify a department, so an incomplete code pair counts as not found
    // without a query.
    if (unit.isNull() || dept.isNull())
        return false;
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept);
    // Any status other than ok ends here, so a read that failed looks the same to callers as a
    // department that does not exist.
    if (!c.db->get(r).ok())
        return false;
    *name = r.text(QStringLiteral("BOLADI"));
    return true;
}

// A hook on the department code: the name shown follows the code (blank when there is
// no such department); accepting an unknown department shows `missing` and selects the unit.
std::function<void(Context &, engine::FormAccess &, const QString &)> showDepartment(const char *missing)
{
    // The hook keeps the bare pointer, not a copy of the text, and runs long after this function
    // has returned. The argument must therefore live as long as the spec, as the string literals
    // passed below do.
    return [missing](Context &c, engine::FormAccess &form, const QString &column) {
        QString name;
        const bool found = departmentName(c, form.value(QStringLiteral("BIRKOD")), form.value(QStringLiteral("BOLKOD")), &name);
        // Set whether or not the department was found: an unknown code wipes the name of the
        // previous one. The cut to 40 matches the width of the BOLADI field.
        form.setValue(QStringLiteral("BOLADI"), name.left(40));
        // The code field covers two columns and the hook learns which of them was accepted. After
        // BIRKOD alone the old BOLKOD may not fit the new unit yet, so only the name is refreshed;
        // the message waits until BOLKOD is accepted. The cursor then goes back to BIRKOD because
        // either half of the pair may be the wrong one.
        if (!found && column == u"BOLKOD") {
            ui().message(u8(missing));
            form.select(QStringLiteral("BIRKOD"));
        }
    };
}

} // namespace

const engine::ListFormSpec &krediSpec()
{
    // Built by the lambda on the first call and kept until the program ends, so callers may hold
    // on to the reference. Nothing that depends on the user or the session belongs in it; such
    // values have to come from the Context handed to the hooks.
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("KREDUR");
        s.formProcedure = QStringLiteral("kreislem");
        s.table = QStringLiteral("ogr.KREDI1");
        s.list.window = QStringLiteral("KREDURIZLE");
        s.list.caption = u8("DÖNEMLİK KREDİ İŞLEMLERİ ");
        s.list.control = QStringLiteral("KREDURLISTE");
        s.list.columns = {{QStringLiteral("AKTYIL"), 0, 4, u8("Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, u8("Dönem")},
                     {QStringLiteral("BIRKOD"), 0, 2, u8("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, u8("Bölüm")},
                     {QStringLiteral("SOMESTR"), 0, 0, u8("Sömestr")},
                     {QStringLiteral("KRETOP"), 0, 2, u8("Kredi")}};
        s.list.orderBy = QStringLiteral("AKTYIL,DONEM,BIRKOD,BOLKOD");
        s.list.unitFilterColumn = QStringLiteral("BIRKOD");
        s.list.tabs = {{u8("Yıl"), {"AKTYIL", "DONEM", "BIRKOD", "BOLKOD", "SOMESTR"}},
                  {u8("Dönem"), {"DONEM"}},
                  {u8("Birim"), {"BIRKOD", "BOLKOD", "AKTYIL", "DONEM", "SOMESTR"}},
                  {u8("Sömestr"), {"SOMESTR"}},
                  {u8("Kretop"), {"KRETOP"}}};
        s.form.window = QStringLiteral("KREDUREKRAN");
        s.form.caption = u8("DÖNEMLİK KREDİLER");
        FormField year{u8("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4};
        year.help = u8("Aktif Yılı Boş Geçmeyiniz...");
        FormField term{u8("Yarıyıl"), {QStringLiteral("DONEM")}};
        term.kind = FormField::Options;
        term.options = {u8("1:GÜZ"), u8("2:BAHAR")};
        // Matched by position with the texts above: choosing "2:BAHAR" gives DONEM the value 2.
        // Both lists must be changed together.
        term.optionValues = {1, 2};
        // One prompt with two entries, the unit and then the department. Both columns share the
        // hook set on this field.
        FormField dept{u8("Bölüm Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}, 0, 2};
        dept.onAccepted = showDepartment("Bölümler Dosyasında Bulunamamıştır");
        FormField name{u8("Bölüm Adı"), {QStringLiteral("BOLADI")}, 40};
        name.readOnly = true;
        // Here the name is looked up from the codes of the row whenever it is displayed, while the
        // hook on the code field covers changes made during entry. A department that cannot be
        // read shows as blank.
        name.display = [](Context &c, const db::Record &row) {
            QString n;
            departmentName(c, row.value(QStringLiteral("BIRKOD")), row.value(QStringLiteral("BOLKOD")), &n);
            return n.left(40);
        };
        // The fields are copied into the list, so anything set on year, term, dept or name after
        // this line would be lost.
        s.form.fields = {year, term, dept, {u8("Dönem"), {QStringLiteral("SOMESTR")}}, {u8("Kredi Miktarı"), {QStringLiteral("KRETOP")}}, name};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // Copied from s.table, which must already be set at this point.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("KREDUR(KREUPD)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

const engine::ListFormSpec &unvanSpec()
{
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("UNVAN");
        s.formProcedure = QStringLiteral("unvislem");
        s.table = QStringLiteral("ogr.UNVAN1");
        s.list.window = QStringLiteral("UNVANIZLE");
        s.list.caption = u8("MEZUNİYET ÜNVANI İŞLEMLERİ");
        s.list.control = QStringLiteral("UNVANLISTE");
        s.list.columns = {{QStringLiteral("BIRKOD"), 0, 2, u8("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, u8("Bölüm")},
                     {QStringLiteral("BOLADI"), 20, 0, u8("Bölüm Adı")},
                     {QStringLiteral("UNVAN"), 30, 0, u8("Ünvan")}};
        s.list.orderBy = QStringLiteral("BIRKOD,BOLKOD");
        s.list.unitFilterColumn = QStringLiteral("BIRKOD");
        s.list.tabs = {{u8("Bölüm Kodu"), {"BIRKOD", "BOLKOD"}}, {u8("Bölüm Adı"), {"BOLADI"}}, {u8("Ünvan"), {"UNVAN"}}};
        s.form.window = QStringLiteral("UNVANEKRAN");
        s.form.caption = u8("MEZUNİYET ÜNVAN KODLARI");
        FormField dept{u8("Bölüm Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}, 0, 2};
        dept.help = u8("Bölüm Kodunu Boş Geçmeyiniz...");
        // Shows the department's name while the code is being entered. The validate hook repeats
        // the lookup at saving, since the accept hook only reports the problem and moves the
        // cursor.
        dept.onAccepted = showDepartment("Bölüm Kodu Bulunamamıştır");
        // Unlike the credit form, this one needs no display function: the title row carries BOLADI
        // itself, filled by the update's complete hook, and the list shows the same column.
        FormField name{u8("Bölüm Adı"), {QStringLiteral("BOLADI")}, 40};
        name.readOnly = true;
        const QString titleHelp = u8("Ünvan Adını Boş Geçmeyiniz...");
        FormField title{u8("Ünvan Adı"), {QStringLiteral("UNVAN")}, 40};
        title.help = titleHelp;
        FormField english{u8("İngilizce Ünvan Adı"), {QStringLiteral("INGUNVAN")}, 40};
        english.help = titleHelp;
        s.form.fields = {dept, name, title, english};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // A title needs a department the department table holds.
        s.form.hooks.validate = [](Context &c, const db::Record &row, engine::Mode mode) -> QString {
            QString n;
            // Deletions skip the lookup, so a title whose department has since been removed can
            // still be deleted. An empty string means the row is accepted; any other text is the
            // reason for refusing it.
            if (mode != engine::Mode::Delete
                && !departmentName(c, row.value(QStringLiteral("BIRKOD")), row.value(QStringLiteral("BOLKOD")), &n))
                return u8("Bölüm Kodu Bulunamamıştır");
            return {};
        };
        s.update.table = s.table;
        // The name is taken again from the department table at every save.
        s.update.complete = [](Context &c, engine::Mode, db::Record &row) {
            // BOLADI is a copy, so a department renamed in ogr.BOLUM1 keeps its old name in the
            // title row until that row is saved again. When the lookup fails the row keeps the
            // name it had.
            QString n;
            if (departmentName(c, row.value(QStringLiteral("BIRKOD")), row.value(QStringLiteral("BOLKOD")), &n))
                row.set(QStringLiteral("BOLADI"), n.left(40));
        };
        return s;
    }();
    return decl;
}

// The chart that pairs grades out of 100 with grades out of 4. It has no unit column, so unlike
// the two specs above it sets neither a unit filter for the list nor a unit check for the form.
const engine::ListFormSpec &ayrnotSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("AYRNOT");
        s.formProcedure = QStringLiteral("ayrislem");
        s.table = QStringLiteral("ogr.AYRNOTCIZ");
        s.list.window = QStringLiteral("AYRINTI");
        s.list.caption = u8("AYRINTILI NOT ÇİZELGESİ");
        s.list.control = QStringLiteral("AYRLIST");
        engine::ListColumn yuzluk{QStringLiteral("YUZLUK"), 0, 0, QStringLiteral("YUZLUK")};
        yuzluk.blankWhenZero = true;
        engine::ListColumn dortluk{QStringLiteral("DORTLUK"), 0, 0, QStringLiteral("DORTLUK")};
        dortluk.blankWhenZero = true;
        s.list.columns = {yuzluk, dortluk};
        s.list.orderBy = QStringLiteral("YUZLUK,DORTLUK");
        s.list.buttonNames = {QStringLiteral("BEKLE"), QStringLiteral("BDUZELT"), QStringLiteral("BSIL"), QStringLiteral("BCIKK")};
        s.list.buttons = {{QStringLiteral("BUL"), QStringLiteral("BKABUL"), QString(), [](Context &, const engine::ListQueue &, int) {}, true}};
        s.form.window = QStringLiteral("ISLEMYAP");
        s.form.caption = u8("AYRINTILI NOT ÇİZELGESİ");
        s.form.fields = {{u8("Yüzlük Not............"), {QStringLiteral("YUZLUK")}},
                    {u8("Dörtlük Not............"), {QStringLiteral("DORTLUK")}}};
        // The read-only statuses do not save the chart (it steers every 4-point grade).
        s.form.prepareNew = [](const Context &, db::Record &row) {
            // The starting values are the lower limits that validate accepts, so a new row left
            // untouched passes the range check. They are built from text to keep them exact
            // decimals.
            row.set(QStringLiteral("YUZLUK"), QVariant::fromValue(Decimal::fromString(QStringLiteral("50.0"))));
            row.set(QStringLiteral("DORTLUK"), QVariant::fromValue(Decimal::fromString(QStringLiteral("1.00"))));
        };
        // Both ranges, also before a deletion.
        s.form.hooks.validate = [](Context &, const db::Record &row, engine::Mode) -> QString {
            const Decimal y = row.decimal(QStringLiteral("YUZLUK")), d = row.decimal(QStringLiteral("DORTLUK"));
            // Both limits belong to the range: 50 and 100 pass, 49.9 and 100.1 are refused. The
            // checks run in order and stop at the first failure, so 40 with 5 reports only the
            // Yüzlük value.
            if (y < Decimal::fromString(QStringLiteral("50")) || Decimal::fromString(QStringLiteral("100")) < y)
                return u8("Yüzlük Not 50-100 arasında bir değer olmalıdır.");
            if (d < Decimal::fromString(QStringLiteral("1")) || Decimal::fromString(QStringLiteral("4")) < d)
                return u8("Dörtlük Not 1-4 arasında bir değer olmalıdır.");
            return {};
        };
        s.update.table = s.table;
        return s;
    }();
    return decl;
}

void registerCreditsTitlesChart()
{
    // Each spec is fetched inside its lambda, so it is built when the list is first opened and not
    // during registration. The argument list is ignored by all three procedures.
    procedures().add(QStringLiteral("KREDUR"), u8("Dönemlik Kredi"),
                     [](Context &c, const QVariantList &) { engine::runList(c, krediSpec()); });
    procedures().add(QStringLiteral("UNVAN"), u8("Ünvanlar"),
                     [](Context &c, const QVariantList &) { engine::runList(c, unvanSpec()); });
    procedures().add(QStringLiteral("AYRNOT"), u8("Ayrıntılı Not Çizelgesi"),
                     [](Context &c, const QVariantList &) { engine::runList(c, ayrnotSpec()); });
}

} // namespace ogris::reference
