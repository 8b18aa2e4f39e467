// Weekly elective slots ogr.SECMELIDERSLER: the list SECD (SECDIZLE), filled at opening
// with the catalogue names, the form SECDISLEM (SECDEKRAN) and its routine SECUPD, which
// writes LOG alone (the table has no other audit column).

#include "catalogue/courserel.h"

namespace ogris::catalogue {

namespace {

const QStringList courseColumns = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")};

// "UNVAN AD SOYAD" of an instructor, cut to 40; blank when there is none.
QString instructorTitleAndName(Context &c, const QString &sicil)
{
    db::Record r(c.db->table(QStringLiteral("ogr.OGRETIM1")));
    // The number is the only value set before the read, so it alone identifies the instructor; the
    // other columns come from the row that get fills in.
    r.set(QStringLiteral("SICILNO"), rtrim(sicil));
    // The blank test stands first, so an empty number returns without a database read. A number
    // that is not found and a read that fails both give the same blank text.
    if (rtrim(sicil).isEmpty() || !c.db->get(r).ok())
        return {};
    // The cut applies to the joined text, spaces included: a title of 10, a first name of 14 and a
    // surname of 20 characters make 46, and the surname loses its last 6.
    return (r.text(QStringLiteral("UNVAN")) + QLatin1Char(' ') + r.text(QStringLiteral("AD")) + QLatin1Char(' ')
            + r.text(QStringLiteral("SOYAD"))).left(40);
}

} // namespace

// Only reads the table and reserves nothing, so a second call before a new row is stored proposes
// the same number again.
int proposedSlotNumber(Context &c)
{
    QVariant top;
    c.db->scalar(QStringLiteral("SELECT MAX(DNO) FROM ogr.SECMELIDERSLER"), {}, &top);
    // MAX over an empty table still returns one row, holding NULL, hence the null test. Gaps are
    // not filled: with 1, 2 and 7 stored the proposal is 8.
    return top.isNull() ? 1 : top.toInt() + 1;
}

// Built once on the first call and then shared. The two names on the form are derived from codes:
// DERSAD from the three course parts and ADSOY from SICILNO. Each is worked out by a display
// function from the row and set again by a hook when its code is accepted.
const engine::ListFormSpec &secdSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("SECD");
        s.formProcedure = QStringLiteral("SECDISLEM");
        s.table = QStringLiteral("ogr.SECMELIDERSLER");
        s.list.window = QStringLiteral("SECDIZLE");
        s.list.caption = QStringLiteral("HAFTALIK SEÇMELİ DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("SECDLISTE");
        s.list.columns = {{QStringLiteral("DNO"), 0, 5, QStringLiteral("Sıra No")},
                     {QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                     {QStringLiteral("GUN"), 0, 1, QStringLiteral("Gün")},
                     {QStringLiteral("SAAT"), 0, 1, QStringLiteral("Saat")},
                     {QStringLiteral("SICILNO"), 10, 0, QStringLiteral("Sicil No")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")}};
        s.list.tabs = {{QStringLiteral("Sıra No"), {QStringLiteral("DNO")}},
                  {QStringLiteral("Ders Kodu"), courseColumns},
                  {QStringLiteral("Gün"), {QStringLiteral("GUN")}},
                  {QStringLiteral("Saat"), {QStringLiteral("SAAT")}},
                  {QStringLiteral("Sicil No"), {QStringLiteral("SICILNO")}},
                  {QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}}};
        // Every row at once, each with its catalogue name (blank when the course has left it).
        s.list.query = [](const Context &) {
            // The left join keeps a slot whose course is not in the catalogue; an inner join would
            // drop it from the list. The code parts exist in both tables, so they need the T or K
            // prefix. Sorting by code after DNO gives slots with equal numbers a settled order.
            return engine::ListQuery{QStringLiteral("SELECT T.*, K.DERSAD AS DERSAD FROM ogr.SECMELIDERSLER T "
                                                    "LEFT JOIN ogr.DERSLER1 K ON K.DBIRKOD = T.DBIRKOD AND K.DBOLKOD = T.DBOLKOD AND K.DKOD = T.DKOD "
                                                    "ORDER BY T.DNO, T.DBIRKOD, T.DBOLKOD, T.DKOD"),
                                     {}};
        };
        s.form.window = QStringLiteral("SECDEKRAN");
        s.form.caption = QStringLiteral("HAFTALIK SEÇMELİ DERSLER");
        const QString codeHelp = QStringLiteral("Eşdeğer Ders Kodunu Boş Geçmeyiniz...");
        const QString nameHelp = QStringLiteral("Eşdeğer Ders Adını Boş Geçmeyiniz...");
        engine::FormField code = codeField(QStringLiteral("Seçmeli Ders Kodu"), courseColumns, codeHelp);
        code.onAccepted = [](Context &c, engine::FormAccess &f, const QString &col) {
            // The comparison with false is deliberate in form: an empty optional is not equal to
            // false, so the name is cleared only when a lookup ran and found nothing. Writing it
            // as a plain negation would also clear the name whenever the lookup returned empty.
            if (catalogueLookup(c, f, col, courseColumns, QStringLiteral("DERSAD"), QStringLiteral("Dersler Kataloğunda Bulunamamıştır")) == false)
                f.setValue(QStringLiteral("DERSAD"), QString());
        };
        engine::FormField name = entryField(QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}, 40, 0, nameHelp);
        name.readOnly = true;
        // Looks the name up from the row's three code parts instead of reading DERSAD from the
        // row. A course without a catalogue name shows blank, and the cut to 40 matches the
        // field's length.
        name.display = [](Context &c, const db::Record &row) {
            return catalogueCourseName(c, row.integer(QStringLiteral("DBIRKOD")), row.integer(QStringLiteral("DBOLKOD")),
                                       row.integer(QStringLiteral("DKOD")))
                .value_or(QString())
                .left(40);
        };
        engine::FormField instructor = entryField(QStringLiteral("Adı ve Soyadı"), {QStringLiteral("ADSOY")}, 40, 0, nameHelp);
        instructor.readOnly = true;
        // Uses the same function as the hook on the number field below, so a stored row and a
        // newly typed number show the instructor in the same form.
        instructor.display = [](Context &c, const db::Record &row) { return instructorTitleAndName(c, row.text(QStringLiteral("SICILNO"))); };
        engine::FormField sicil = entryField(QStringLiteral("Akademik Personel Sicil No"), {QStringLiteral("SICILNO")}, 10, 0, nameHelp);
        // Writes the result even when it is blank, so an unknown or emptied number also removes
        // the previous instructor's name. The target is addressed by column name, so the order of
        // the fields in the form does not matter here.
        sicil.onAccepted = [](Context &c, engine::FormAccess &f, const QString &) {
            f.setValue(QStringLiteral("ADSOY"), instructorTitleAndName(c, f.value(QStringLiteral("SICILNO")).toString()));
        };
        engine::FormField number = entryField(QStringLiteral("Sıra No"), {QStringLiteral("DNO")}, 0, 5, codeHelp);
        engine::FormField days = optionField(QStringLiteral("Günler"), QStringLiteral("GUN"),
                                             {QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                                              QStringLiteral("Perşembe"), QStringLiteral("Cuma"), QStringLiteral("Cumartesi")});
        // Counting starts at 1, so the texts run from "1. Saat" to "9. Saat".
        QStringList hourTexts;
        for (int i = 1; i <= 9; ++i)
            hourTexts << QStringLiteral("%1. Saat").arg(i);
        // Copies the fields into the form, so the hooks, display functions and readOnly settings
        // above must be complete by this point.
        s.form.fields = {number, code, days, optionField(QStringLiteral("Saatler"), QStringLiteral("SAAT"), hourTexts), name, instructor,
                    entryField(QStringLiteral("Mevcut"), {QStringLiteral("MEVCUT")}, 0, 2, nameHelp), sicil};
        // The next running number: the highest plus one (1 for an empty table); it may be changed.
        s.form.prepareNew = [](const Context &c, db::Record &row) {
            // The hook receives a constant context, while proposedSlotNumber takes a changeable
            // one. The cast bridges that; the function only runs a SELECT through c.db and assigns
            // nothing in the context, and it should stay that way as long as it is called from
            // here.
            row.set(QStringLiteral("DNO"), proposedSlotNumber(const_cast<Context &>(c)));
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("SECD(SECUPD)");
        s.update.logUserIsTypedName = true;
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

} // namespace ogris::catalogue
