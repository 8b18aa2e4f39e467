// The term parameters of the units (ogr.PARAMETRE1): the list SYSPAR, its form and update
// routine PARUPD. The grade calculations read these rows as they stand.

#include "users.h"

#include "engine/listform.h"
#include "interaction.h"
#include "procedures.h"

namespace ogris::reference {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The medical faculty keeps its own weights: its users cannot change them here.
bool notMedicalUnit(const Context &c) { return c.kul.BIRKODU != 1; }

} // namespace

const engine::ListFormSpec &sysparSpec()
{
    // Built once on first use and shared by every later call. What differs between users is left
    // to functions that take a Context, such as enabledFor.
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("SYSPAR");
        s.table = QStringLiteral("ogr.PARAMETRE1");
        s.list.window = QStringLiteral("PARAMIZLE");
        s.list.caption = u8("SİSTEM PARAMETRELERİ İŞLEMLERİ ");
        s.list.control = QStringLiteral("PARAMLISTE");
        s.list.columns = {{QStringLiteral("BIRKODU"), 0, 2, u8("Birim")},
                     {QStringLiteral("AKTYIL"), 0, 4, u8("Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, u8("Dönem")},
                     {QStringLiteral("BIRADI"), 40, 0, u8("Birim Adı")}};
        s.list.orderBy = QStringLiteral("BIRKODU,AKTYIL,DONEM");
        s.list.unitFilterColumn = QStringLiteral("BIRKODU");
        s.list.tabs = {{u8("Birim"), {QStringLiteral("BIRKODU"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM")}},
                  {u8("Yıl"), {QStringLiteral("AKTYIL"), QStringLiteral("DONEM"), QStringLiteral("BIRKODU")}},
                  {u8("Dönem"), {QStringLiteral("DONEM"), QStringLiteral("AKTYIL"), QStringLiteral("BIRKODU")}},
                  {u8("Adı"), {QStringLiteral("BIRADI"), QStringLiteral("BIRKODU"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM")}}};

        s.form.window = QStringLiteral("PARAMEKRAN");
        s.form.caption = u8("SİSTEM PARAMETRELERİ (syspar)");
        // Shorthand for a field of one column. The column name is read as Latin-1, so it must be
        // plain ASCII, while prompts and help texts arrive already converted.
        const auto entry = [](const QString &prompt, const char *column, int width, int digits, const QString &help = {}) {
            FormField f{prompt, {QString::fromLatin1(column)}, width, digits};
            f.help = help;
            return f;
        };
        const auto options = [](const QString &prompt, const char *column, const QStringList &texts, const QString &help = {}) {
            FormField f{prompt, {QString::fromLatin1(column)}};
            f.kind = FormField::Options;
            f.options = texts;
            for (int i = 0; i < texts.size(); ++i)
                f.optionValues << i + 1; // an option stores its position
            f.help = help;
            return f;
        };
        const QStringList validity = {u8("1:Geçerli"), u8("2:Geçersiz")};
        const QString validityHelp = u8("Eski Arasınav Notu Alanını Boş Geçmeyiniz...");
        FormField unit = entry(u8("Fak/Y.Okul Kodu"), "BIRKODU", 0, 2, u8("Fak/Y.Okul Kodunu Boş Geçmeyiniz..."));
        // The unit code fills the name; an unknown unit is refused with the cursor back
        // on the code and a blank name.
        unit.onAccepted = [](Context &c, engine::FormAccess &form, const QString &) {
            const QVariant code = form.value(QStringLiteral("BIRKODU"));
            // An empty code is neither looked up nor reported, and the name stays as it is.
            if (code.isNull())
                return;
            db::Record u(c.db->table(QStringLiteral("ogr.FAKULTE1")));
            u.set(QStringLiteral("BIRKODU"), code);
            if (!c.db->get(u).ok()) {
                // The name is blanked before the message, so the old unit's name is not left
                // beside a code it does not belong to. The cursor is moved last, once the message
                // has been given.
                form.setValue(QStringLiteral("BIRADI"), QString());
                ui().message(u8("Birimler Dosyasında Bulunamamıştır"));
                form.select(QStringLiteral("BIRKODU"));
                return;
            }
            // Cut to the 40 characters of the BIRADI entry. That entry is an ordinary field here,
            // not a read-only one, so the text filled in can still be edited.
            form.setValue(QStringLiteral("BIRADI"), u.text(QStringLiteral("BIRADI")).left(40));
        };
        FormField asy = entry(u8("Arasınav Yüzdesi"), "ASY", 0, 0, u8("Arasınav Yüzdesini Boş Geçmeyiniz..."));
        FormField fsy = entry(u8("Yarıyıl Yüzdesi"), "FSY", 0, 0, u8("Yarıyıl Yüzdesini Boş Geçmeyiniz..."));
        FormField bsy = entry(u8("Yılsonu Yüzdesi"), "BSY", 0, 0, u8("Yılsonu Yüzdesini Boş Geçmeyiniz..."));
        FormField vflg = options(u8("Eski Arasınav Notu"), "VFLG", validity, validityHelp);
        // The loop goes through pointers so that it changes the four variables themselves. It must
        // run before they are copied into s.form.fields, or the restriction would be lost. The
        // preparatory-class fields HASY, HFSY, HBSY and HVFLG are not in it and stay open to users
        // of every unit.
        for (FormField *f : {&asy, &fsy, &bsy, &vflg})
            f->enabledFor = notMedicalUnit;
        // Options, values and box names are matched by position: the box GUZ has the text "Güz"
        // and the value "1", BAHAR has "Bahar" and "2". An entry added to one list needs its
        // partner in the other two.
        FormField kilit{u8("Gano Hesabı Yapılmayacak dönem"), {QStringLiteral("KILIT")}};
        kilit.kind = FormField::Boxes;
        kilit.options = {u8("Güz"), QStringLiteral("Bahar")};
        kilit.optionValues = {QStringLiteral("1"), QStringLiteral("2")};
        kilit.boxNames = {QStringLiteral("GUZ"), QStringLiteral("BAHAR")};
        FormField credits{u8("Beklemeli Derslerin Kredisi  Kredi Toplamına Eklensin"), {QStringLiteral("KREFLAG")}};
        credits.kind = FormField::Check;
        credits.options = {QStringLiteral("1"), QStringLiteral("0")};
        // This list holds finished copies and sets the order of the fields. unit, with its hook,
        // comes just before BIRADI, the field it fills.
        s.form.fields = {entry(u8("Kurum Adı"), "KURUM", 40, 0),
                    unit,
                    entry(u8("Adı"), "BIRADI", 40, 0),
                    entry(u8("Aktif Yıl"), "AKTYIL", 0, 4, u8("Aktif Yılı Boş Geçmeyiniz...")),
                    options(u8("Yarıyıl"), "DONEM", {u8("1:GÜZ"), u8("2:BAHAR")}),
                    entry(u8("Baraj Notu"), "OMINNOT", 0, 0, u8("Baraj Notunu Boş Geçmeyiniz...")),
                    asy,
                    fsy,
                    bsy,
                    vflg,
                    entry(u8("Hazırlık Baraj Notu"), "HOMINNOT", 0, 0, u8("Baraj Notunu Boş Geçmeyiniz...")),
                    entry(u8("Hazırlık Arasınav Yüzdesi"), "HASY", 0, 0, u8("Arasınav Yüzdesini Boş Geçmeyiniz...")),
                    entry(u8("Hazırlık Yarıyıl Yüzdesi"), "HFSY", 0, 0, u8("Yarıyıl Yüzdesini Boş Geçmeyiniz...")),
                    entry(u8("Hazırlık Yılsonu Yüzdesi"), "HBSY", 0, 0, u8("Yılsonu Yüzdesini Boş Geçmeyiniz...")),
                    entry(u8("Tekders Yüzdesi"), "TSY", 0, 0, u8("Yılsonu Yüzdesini Boş Geçmeyiniz...")),
                    options(u8("Hazırlık Eski Arasınav Notu"), "HVFLG", validity, validityHelp),
                    kilit,
                    credits,
                    entry(u8("Kayıt Tarihi"), "KAYTAR", 0, 0),
                    entry(u8("Dersalma Tar."), "DERSTAR", 0, 0),
                    entry(u8("Arasınav Tes.Tar."), "ATARIH", 0, 0),
                    entry(u8("YY.I.Sınav Tes.Tar."), "FTARIH", 0, 0),
                    entry(u8("YY.II.Sınav Tes.Tar."), "BTARIH", 0, 0),
                    entry(u8("Tek Drs. Snv. Tes.Tar."), "TTARIH", 0, 0)};
        s.form.unitCheck.column = QStringLiteral("BIRKODU");
        s.form.prepareNew = [](const Context &, db::Record &row) {
            row.set(QStringLiteral("KURUM"), u8("BELORAN ÜNİVERSİTESİ"));
            // Both 1s are option positions, "1:GÜZ" for the term and "1:Geçerli" for the old
            // midterm grade. VFLG needs its starting value here because the field is disabled for
            // users of unit 1, who could not choose one in the form. The three percentages
            // disabled with it get no starting value.
            row.set(QStringLiteral("DONEM"), 1);
            row.set(QStringLiteral("VFLG"), 1);
        };

        // Taken from s.table, so the list and the update work on the same table; it has to follow
        // the assignment at the top.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("SYSPAR(PARUPD)");
        // A failed stamping put before a deletion keeps the form open without a message.
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerSyspar()
{
    // The spec is requested only when the procedure runs, so registering it builds nothing. The
    // procedure takes no notice of its arguments.
    procedures().add(QStringLiteral("SYSPAR"), u8("Program Parametreleri"),
                     [](Context &c, const QVariantList &) { engine::runList(c, sysparSpec()); });
}

} // namespace ogris::reference
