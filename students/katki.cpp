// Fee amounts: the list KATKI (KATKIIZLE), the form katki (KATKIEKRAN) and its update
// routine KATUPD on ogr.KATKI1.

#include "students/feewindows.h"

#include "procedures.h"
#include "students/banklists.h"
#include "students/harcakt.h"
#include "students/payments.h"
#include "students/harclst.h"

namespace ogris::students {

namespace {

// An amount field becomes required exactly when a help text is passed, so the wording and the
// obligation stay together. Of the four amounts on the form only MIKTAR passes one; KPARA, MIKTAR2
// and MIKTAR1 leave required false.
engine::FormField amount(const QString &prompt, const QString &column, const QString &help = {})
{
    engine::FormField f{prompt, {column}};
    f.help = help;
    f.required = !help.isEmpty();
    return f;
}

} // namespace

const engine::ListFormSpec &katkiSpec()
{
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // for the life of the program. The lambdas stored in it must take the Context as an argument:
    // one captured here would be that of the first caller.
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("KATKI");
        s.formProcedure = QStringLiteral("katki");
        s.table = QStringLiteral("ogr.KATKI1");
        s.list.window = QStringLiteral("KATKIIZLE");
        s.list.caption = QStringLiteral("ÖĞRENCİ KATKI PAYI İŞLEMLERİ");
        s.list.control = QStringLiteral("KATKILISTE");
        s.list.columns = {{QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("ISLKOD"), 4, 0, QStringLiteral("İşlem Kodu")},
                     {QStringLiteral("MIKTAR"), 0, 0, QStringLiteral("Miktar")},
                     {QStringLiteral("KPARA"), 0, 0, QStringLiteral("Kayıt Parası")},
                     {QStringLiteral("ISLKOD2"), 4, 0, QStringLiteral("İşlem Kodu (II)")},
                     {QStringLiteral("MIKTAR2"), 0, 0, QStringLiteral("Miktar (II)")}};
        // One tab for each list column, sorting by that column alone; a column added above needs
        // its own pair here to get a tab. The captions hold Turkish letters and are decoded as
        // UTF-8, while the column names are plain ASCII.
        const char *tabs[][2] = {{"Bir.Kodu", "BIRKOD"}, {"Yıl", "AKTYIL"},   {"Dönem", "DONEM"},
                                 {"İşl. Kodu", "ISLKOD"}, {"Miktar", "MIKTAR"}, {"K.Para", "KPARA"},
                                 {"İşl. Kodu(II)", "ISLKOD2"}, {"Miktar(II)", "MIKTAR2"}};
        for (const auto &t : tabs)
            s.list.tabs << engine::SortTab{QString::fromUtf8(t[0]), {QString::fromLatin1(t[1])}};
        // The list is filled by "ARA": a user of a unit sees every year of his unit, any
        // other user the year typed (nothing for year 0).
        s.list.search.prompt = QStringLiteral("Aktif Yıl");
        s.list.search.entryName = QStringLiteral("SCR:AKTYIL");
        s.list.search.buttonCaption = QStringLiteral("ARA");
        s.list.search.buttonName = QStringLiteral("SKABUL");
        s.list.search.rule = engine::digitsRule(4);
        // Year 0 in the context is offered as a blank entry instead of "0"; 2024 is offered as
        // "2024".
        s.list.search.initial = [](const Context &c) { return c.scr.AKTYIL > 0 ? QString::number(c.scr.AKTYIL) : QString(); };
        s.list.search.query = [](const Context &c, const QString &typed) -> std::optional<engine::ListQuery> {
            // toInt() gives 0 for blank or non-numeric text, so both end at the next test, before
            // the user's unit is looked at.
            const int year = typed.trimmed().toInt();
            if (year == 0)
                return std::nullopt;
            // For a user of unit 12 the only bind is 12; the typed year merely has to be nonzero.
            // BIRKOD is fixed by the condition and so is left out of this ORDER BY, while the
            // query by year needs it to keep the units together.
            if (c.kul.BIRKODU > 0)
                return engine::ListQuery{QStringLiteral("SELECT * FROM ogr.KATKI1 WHERE BIRKOD = ? ORDER BY AKTYIL, BOLKOD, DONEM"),
                                         {c.kul.BIRKODU}};
            return engine::ListQuery{QStringLiteral("SELECT * FROM ogr.KATKI1 WHERE AKTYIL = ? ORDER BY AKTYIL, BIRKOD, BOLKOD, DONEM"),
                                     {year}};
        };

        s.form.window = QStringLiteral("KATKIEKRAN");
        s.form.caption = QStringLiteral("ÖĞRENCİ KATKI PAYLARI");
        F year{QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4};
        year.help = QStringLiteral("Aktif Yılı Boş Geçmeyiniz...");
        F term{QStringLiteral("Dönem"), {QStringLiteral("DONEM")}, 0, 1};
        term.help = QStringLiteral("Bölüm Kodunu Boş Geçmeyiniz...");
        F unit{QStringLiteral("Birim Kodu"), {QStringLiteral("BIRKOD")}, 0, 2};
        unit.help = QStringLiteral("Bölüm Kodunu Boş Geçmeyiniz...");
        F code{QStringLiteral("İşlem Kodu"), {QStringLiteral("ISLKOD")}, 4};
        code.help = QStringLiteral("İşlem Kodunu Boş Geçmeyiniz...");
        code.required = true;
        const QString amountHelp = QStringLiteral("Miktarı Boş Geçmeyiniz...");
        // The fields are copied into the list, so their help and required values must be set
        // before this point. MIKTAR1 has no column in the list above and appears only in this
        // form.
        s.form.fields = {year,
                    term,
                    unit,
                    code,
                    amount(QStringLiteral("Katkı Miktarı"), QStringLiteral("MIKTAR"), amountHelp),
                    amount(QStringLiteral("Kayıt Parası"), QStringLiteral("KPARA")),
                    F{QStringLiteral("II. Öğretim İşlem Kodu"), {QStringLiteral("ISLKOD2")}, 4},
                    amount(QStringLiteral("II. Öğretim Katkı Miktarı"), QStringLiteral("MIKTAR2")),
                    amount(QStringLiteral("II. Öğretim Yatay Geçiş Katkı Miktarı"), QStringLiteral("MIKTAR1"))};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // "Ekle" starts from the row the list read last; the department, which the form
        // does not show, keeps its value (0 for a cleared row).
        s.form.addStartsFromLastRow = true;
        s.form.prepareNew = [](const Context &, db::Record &row) {
            if (row.value(QStringLiteral("BOLKOD")).isNull())
                row.set(QStringLiteral("BOLKOD"), 0);
        };
        // Copies the name set above, so it must come after that assignment. The two search queries
        // spell the table out themselves and have to be changed along with it.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("katki(KATUPD)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerFees()
{
    // Registering only stores the handler: the declaration is first built when KATKI is run, not
    // here. The handlers given in this function ignore their argument list.
    procedures().add(QStringLiteral("KATKI"), QStringLiteral("Katkı Payları"),
                     [](Context &c, const QVariantList &) { engine::runList(c, katkiSpec()); });
    registerBankLists();
    procedures().add(QStringLiteral("harcakt"), QStringLiteral("Katkı Kredisini Yatıranları Aktarma"),
                     [](Context &c, const QVariantList &) { harcakt::harcaktWindow(c); });
    registerPayments();
    procedures().add(QStringLiteral("HARCLST"), QStringLiteral("Katkı Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, harclstDef()); });
}

} // namespace ogris::students
