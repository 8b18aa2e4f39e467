// The supplement window "DOKUM EKRANI" ("DİPLOMA EKİ"): the selection fields, "KABUL" for
// the supplement on A3 and "43B DÖK" for the addition on A4, both into the one preview.

#include "graduation/supplement.h"

#include "picklists.h"
#include "report/images.h"

namespace ogris::graduation {

// The addition declares no fields. Its hooks read SCR:OGRNO and SCR:FLAG, which are fields of
// dipekiDef, the definition whose "43B DÖK" button carries this one. Renaming either key there
// means renaming it here too.
report::ReportDef addition43BDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("DIPEK43B");
    def.title = QStringLiteral("DİPLOMA EKİ 4.3.B");
    def.paper.main = report::Paper::a4();
    // The build hook below never calls countPerson.
    def.window.countsPersons = false;
    def.hooks.check = [](Context &, const report::Values &v, QString *focus) {
        // An empty message means the number is accepted. Otherwise the message is returned, and
        // the focus goes to the number field if the caller passed a place for it.
        const QString msg = checkAdditionNumber(v.value(QStringLiteral("SCR:OGRNO")).toString());
        if (!msg.isEmpty() && focus)
            *focus = QStringLiteral("SCR:OGRNO");
        return msg;
    };
    def.hooks.build = [](report::ReportRun &run) {
        // The window's print range does not apply to the addition.
        run.out.setPageFilter({});
        // Both resets come before DIPEK43B because it writes into this same run.out.
        run.out.setPrintRange(1, 0);
        return DIPEK43B(run.ctx, run.values.value(QStringLiteral("SCR:OGRNO")).toString(), run.values.value(QStringLiteral("SCR:FLAG")).toBool(),
                        run.out);
    };
    return def;
}

report::ReportDef dipekiDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DIPEKI");
    def.caption = QStringLiteral("DOKUM EKRANI");
    def.title = QStringLiteral("DİPLOMA EKİ");
    def.paper.main = report::Paper::named(QStringLiteral("A3"), QPageLayout::Landscape);
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        // The date printed is each graduate's graduation date; the field keeps what is typed.
        Field::date(QStringLiteral("RPT:DIPTAR"), QStringLiteral("Diploma Eki Tarihi")),
        // The page choice is the window's own: it never becomes the paper of another window.
        Field::option(QStringLiteral("SCR:FORM"), QStringLiteral("Döküm Sayfası"),
                      {{QStringLiteral("1:Ön Sayfa"), QStringLiteral("1")}, {QStringLiteral("2: Arka Sayfa"), QStringLiteral("2")}}),
        Field::check(QStringLiteral("SCR:FLAG"), QStringLiteral("Ön Lisans Diploması İçin")),
        Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu"))
            .initially([](Context &c) {
                // bolsecqByUnit is called for its effect on the context, before bolsecqInitial
                // takes the starting value from it. The filling step below makes no such call of
                // its own.
                bolsecqByUnit(c);
                return QVariant(bolsecqInitial(c));
            })
            .filling([](Context &c) {
                report::Choices items;
                // Each text serves as both label and value, so SCR:BOLUM holds the text as
                // displayed.
                for (const QString &t : bolsecqTexts(c))
                    items.append({t, t});
                return items;
            })
            .storing([](Context &c, const QVariant &v) {
                // An empty choice leaves the department kept in the context as it was.
                if (!v.toString().isEmpty())
                    c.scr.BOLUM = v.toString();
            }),
        Field::number(QStringLiteral("SCR:MEZAY"), QStringLiteral("Ay / Yıl ..."), 2).initially([](Context &) { return QVariant(0); }),
        Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Mezuniyet Yılı"), 4).initially([](Context &) { return QVariant(0); }),
        Field::check(QStringLiteral("BOS"), QStringLiteral("Boş Diploma Eki")),
    };
    def.hooks.check = [](Context &, const report::Values &v, QString *focus) {
        // Check and build both make the selection with SupplementSelection::from, so what is
        // checked is what gets built.
        return checkSupplementSelection(SupplementSelection::from(v), focus);
    };
    def.hooks.build = [](report::ReportRun &run) {
        QString textsError;
        // The texts are loaded here only to learn whether they can be read. An error refuses the
        // run with its message before any page is made, and the status stays success because no
        // database call has failed.
        SupplementTexts::load(run.ctx.settings, &textsError);
        if (!textsError.isEmpty()) {
            run.refuse(textsError);
            return db::Status::success();
        }
        // The callback holds run by reference, so it must not outlive this call. Each call counts
        // one person and one step.
        return DIPEKBILGI(run.ctx, SupplementSelection::from(run.values), SupplementOptions::from(run.values), run.out, [&run] {
            run.countPerson();
            run.step();
        });
    };
    report::Button addition;
    addition.name = QStringLiteral("DOK43B");
    addition.text = QStringLiteral("43B DÖK");
    // The addition has its own check hook, which looks at the student number alone and not at the
    // whole selection.
    addition.checksFields = false;
    addition.builds = std::make_shared<const report::ReportDef>(addition43BDef());
    def.buttons = {addition};
    return def;
}

void DIPEKI(Context &c) { report::runReportWindow(c, dipekiDef()); }

} // namespace ogris::graduation
