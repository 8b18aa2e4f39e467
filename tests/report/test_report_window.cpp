// The report window EKRAN driven by objectName: the range checks and their messages as a
// table, the preview's pages, wrap-around and zoom, required fields, the paper choice,
// the counter, and printing through the print dialog ("Tümü" prints every page).

#include "pdftools.h"
#include "report/pagerange.h"
#include "report/reportwindow.h"
#include "testkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::report;
using namespace ogris::testkit;

namespace {

// The tests compare the window's status line with these two texts character for character: this
// one after a refused page range, the next one after a finished build.
const QString preparing = QStringLiteral("Bilgiler Hazırlanıyor. Lütfen Bekleyiniz...");
const QString ready = QStringLiteral("Bilgiler Hazırlanmıştır...");

// A report of one page per row, `rows` rows, counting one person per row.
ReportDef pagesDef(int rows)
{
    // The build hook keeps its own copy of `rows`, because it runs from the window long after this
    // function has returned.
    ReportDef def;
    def.name = QStringLiteral("SAYFALAR");
    def.title = QStringLiteral("DENEME DÖKÜMÜ");
    def.hooks.build = [rows](ReportRun &run) {
        // Asking wantsMore() before each row lets the run end early. With a range of 2-3 over 7
        // rows, the rows 1, 2 and 3 pass and row 4 is not begun.
        for (int i = 1; i <= rows && run.out.wantsMore(); ++i) {
            run.step();
            // Counted once per row read, not per page kept; this is the number that the counter
            // test later reads from SCR:I.
            run.countPerson();
            Band b(1000);
            b.text(0, 0, QStringLiteral("Öğrenci %1").arg(i));
            // The break asked for after each band gives every row a page to itself. The break
            // after the last row must not add a blank page: 5 rows are expected to give 5 pages.
            run.out.print(b.newPageAfter());
        }
        return db::Status::success();
    };
    return def;
}

// Gives the report's own page numbers, not positions in the preview: a 2-3 range yields {2, 3}.
// With no document the list is empty, so a refused press can be compared with an empty list
// without a null check in the test.
QList<int> previewNumbers(const ReportWindow &w)
{
    QList<int> out;
    if (w.document())
        for (const Page &p : w.document()->pages)
            out << p.number;
    return out;
}

} // namespace

// Qt Test calls each private slot as a test, with init() and cleanup() around every one and around
// every data row. The windows work on m_ctx and show their messages through m_ui, so each test
// first arranges these two, then presses buttons by objectName and reads the results back.
class TestReportWindow : public QObject {
    Q_OBJECT
    Context m_ctx;
    // Records the messages shown and answers dialogs through `handlers`, keyed by a dialog name
    // such as EKRAN or PRINTDIALOG. A handler's return value serves as the dialog's result code.
    Recorder m_ui;

    // Picks "Sayfalar" or "Tümü" and then types both bounds, even for "Tümü", so that a range
    // which ought to be ignored can be tested. It does not press BKABUL; the caller does.
    void setRange(ReportWindow &w, bool pages, const QString &from, const QString &to)
    {
        find<QRadioButton>(&w, pages ? QStringLiteral("SCR:YAZ:2") : QStringLiteral("SCR:YAZ:1"))->click();
        retype(&w, QStringLiteral("SAYFADAN"), from);
        retype(&w, QStringLiteral("SAYFAYA"), to);
    }

private Q_SLOTS:
    void init()
    {
        m_ctx = Context();
        m_ui.clear();
        // Handlers capture locals of the test that set them by reference, so one left over from an
        // earlier test would refer to variables that no longer exist.
        m_ui.handlers.clear();
        Context::install(&m_ctx);
        Interaction::install(&m_ui);
    }
    // Runs even when a failed check has left the test early, so the installed pointers are taken
    // back in either case.
    void cleanup()
    {
        Interaction::install(nullptr);
        Context::install(nullptr);
    }

    void controlsOfTheWindow()
    {
        // These values differ from what an opened window must show, so the checks below can tell a
        // real reset from fields that merely kept their defaults.
        m_ctx.printRange.SAYFADAN = 4;
        m_ctx.printRange.SAYFAYA = 9;
        m_ctx.printRange.YAZ = textPages();
        ReportDef def = pagesDef(1);
        def.paper.choice = true;
        ReportWindow w(m_ctx, def);
        QCOMPARE(w.objectName(), QStringLiteral("EKRAN"));
        QCOMPARE(w.windowTitle(), QStringLiteral("DOKUM EKRANI"));
        // QVERIFY2 reports the name, so a failure in this loop tells which control is absent.
        for (const char *name : {"SCR:FORM", "SCR:FORM:1", "SCR:FORM:2", "SCR:YAZ", "SCR:YAZ:1", "SCR:YAZ:2", "SAYFADAN", "SAYFAYA",
                                 "SCR:I", "BKABUL", "BIPTAL", "PB", "IMAGEFIELD", "NEXTPAGE", "PREVPAGE", "BZOOM", "KZOOM",
                                 "PRINTREPORT", "EXITREPORT"})
            QVERIFY2(find(&w, QString::fromLatin1(name)), name);
        // Opening resets the page bounds and the choices.
        QCOMPARE(find<QLineEdit>(&w, QStringLiteral("SAYFADAN"))->text(), QStringLiteral("0"));
        QCOMPARE(find<QLineEdit>(&w, QStringLiteral("SAYFAYA"))->text(), QStringLiteral("0"));
        QVERIFY(find<QRadioButton>(&w, QStringLiteral("SCR:YAZ:1"))->isChecked());
        QVERIFY(find<QRadioButton>(&w, QStringLiteral("SCR:FORM:1"))->isChecked());
        QCOMPARE(m_ctx.printRange.YAZ, textAll());
        QCOMPARE(m_ctx.printRange.SAYFADAN, 0);
        QCOMPARE(m_ctx.printRange.FORM, QStringLiteral("1"));
        // Read before any build has run, so 60 is the maximum the bar opens with.
        QCOMPARE(find<QProgressBar>(&w, QStringLiteral("PB"))->maximum(), 60);
        // A window without the paper choice has no such control.
        ReportWindow plain(m_ctx, pagesDef(1));
        QVERIFY(!find(&plain, QStringLiteral("SCR:FORM")));
    }

    // One press of "KABUL" for each range: the message, the control selected, the preview.
    void kabulRanges_data()
    {
        // The values of each row below must follow this column order and these types. An empty
        // `message` means the press is accepted, and `focus` is then not checked. `fieldsAfter` is
        // the text of both bounds joined with a dash.
        QTest::addColumn<bool>("pages");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QList<int>>("preview");
        QTest::addColumn<QString>("fieldsAfter");
        const QString notPositive = QStringLiteral("Sıfırdan büyük değer giriniz...");
        const QString firstAfterLast = QStringLiteral("İlk sayfa son sayfadan büyük olamaz...");
        // Under "Tümü" the press itself rewrites the bounds to 1 and 99, whatever was typed.
        QTest::newRow("Tümü") << false << "" << "" << "" << "" << QList<int>{1, 2, 3, 4, 5} << "1-99";
        // The bounds 4 and 2 would be refused under "Sayfalar"; here they are neither checked nor
        // applied, and are overwritten with 1-99.
        QTest::newRow("Tümü with a bad range") << false << "4" << "2" << "" << "" << QList<int>{1, 2, 3, 4, 5} << "1-99";
        QTest::newRow("2-3") << true << "2" << "3" << "" << "" << QList<int>{2, 3} << "2-3";
        // A lower bound of 0 is accepted as long as the upper one is positive. The preview starts
        // at page 1, but the field keeps its 0.
        QTest::newRow("0-4") << true << "0" << "4" << "" << "" << QList<int>{1, 2, 3, 4} << "0-4";
        // An upper bound beyond the end is no error: of 4 to 9 only pages 4 and 5 exist in a
        // five-page report, and the field still reads 9.
        QTest::newRow("4-9 past the end") << true << "4" << "9" << "" << "" << QList<int>{4, 5} << "4-9";
        QTest::newRow("0-0") << true << "0" << "0" << notPositive << "SAYFADAN" << QList<int>{} << "0-0";
        // Empty bounds are refused with the same message as 0-0. The fields stay empty, so the
        // joined text is just the dash.
        QTest::newRow("empty fields") << true << "" << "" << notPositive << "SAYFADAN" << QList<int>{} << "-";
        // For a reversed range the upper field is selected, unlike the zero case, which selects
        // the lower one.
        QTest::newRow("5-3") << true << "5" << "3" << firstAfterLast << "SAYFAYA" << QList<int>{} << "5-3";
    }
    void kabulRanges()
    {
        QFETCH(bool, pages);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QList<int>, preview);
        QFETCH(QString, fieldsAfter);
        ReportWindow w(m_ctx, pagesDef(5));
        w.show();
        // A preview from an earlier press is always discarded.
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        // This first press, with "Tümü" as opened, makes sure there is a preview to lose. Without
        // it, the later check for no document would pass even if a refused press kept the old one.
        QCOMPARE(w.document()->pageCount(), 5);
        m_ui.clear();

        setRange(w, pages, from, to);
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(m_ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(previewNumbers(w), preview);
        QCOMPARE(find<QLineEdit>(&w, QStringLiteral("SAYFADAN"))->text() + QLatin1Char('-') +
                     find<QLineEdit>(&w, QStringLiteral("SAYFAYA"))->text(),
                 fieldsAfter);
        if (message.isEmpty()) {
            QCOMPARE(w.statusText(), ready);
            // The current page is a position in the preview, counted from 1. For the range 4-9 it
            // is 1 although that page carries number 4; 0 means there is no preview.
            QCOMPARE(w.currentPage(), 1);
            QCOMPARE(m_ctx.printRange.YAZ, pages ? textPages() : textAll());
        } else {
            QVERIFY(!w.document());
            QCOMPARE(w.currentPage(), 0);
            // The refused press must also replace the ready text left by the first press.
            QCOMPARE(w.statusText(), preparing);
            // The focus widget may be null; comparing with an empty name then gives a readable
            // failure instead of a crash.
            QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        }
    }

    void previewWrapsAround()
    {
        ReportWindow w(m_ctx, pagesDef(3));
        w.show();
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        auto *label = find<QLabel>(&w, QStringLiteral("SAYFANO"));
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(label->text(), QStringLiteral("1 / 3"));
        click(&w, QStringLiteral("PREVPAGE"));
        QCOMPARE(w.currentPage(), 3); // before the first comes the last
        click(&w, QStringLiteral("NEXTPAGE"));
        QCOMPARE(w.currentPage(), 1); // past the last comes the first
        // Two steps forward from page 1 reach page 3 the ordinary way, so the next press tests the
        // wrap from the last page.
        click(&w, QStringLiteral("NEXTPAGE"));
        click(&w, QStringLiteral("NEXTPAGE"));
        QCOMPARE(w.currentPage(), 3);
        QCOMPARE(label->text(), QStringLiteral("3 / 3"));
        click(&w, QStringLiteral("NEXTPAGE"));
        QCOMPARE(w.currentPage(), 1);
        // The image shows the page in view: a rendered page is not blank.
        const QImage shown = find<QLabel>(&w, QStringLiteral("IMAGEFIELD"))->pixmap().toImage();
        // A missing pixmap converts to an image of width 0, which this check catches before the
        // pixels are read.
        QVERIFY(shown.width() > 100);
        bool ink = false;
        // Every second pixel in both directions is enough to meet the text. Lightness runs from 0
        // to 255, so below 128 counts as dark, and both loops stop at the first hit.
        for (int y = 0; y < shown.height() && !ink; y += 2)
            for (int x = 0; x < shown.width() && !ink; x += 2)
                ink = shown.pixelColor(x, y).lightness() < 128;
        QVERIFY(ink);
    }

    void zoom()
    {
        ReportWindow w(m_ctx, pagesDef(2));
        w.show();
        click(&w, QStringLiteral("BKABUL"));
        auto *image = find<QLabel>(&w, QStringLiteral("IMAGEFIELD"));
        const QSizeF before = w.imageSize();
        // The label has whole pixels while imageSize() keeps fractions, so the two are measured
        // apart and the label is allowed one pixel of rounding.
        const QSize widgetBefore = image->size();
        click(&w, QStringLiteral("BZOOM"));
        click(&w, QStringLiteral("BZOOM"));
        // Each BZOOM press multiplies by 1.1, and 1.1 × 1.1 = 1.21: a width of 600 becomes 726.
        // QCOMPARE on doubles allows for tiny rounding differences.
        QCOMPARE(w.imageSize().width(), before.width() * 1.21);
        QCOMPARE(w.imageSize().height(), before.height() * 1.21);
        QVERIFY(qAbs(image->width() - widgetBefore.width() * 1.21) <= 1.0);
        QVERIFY(qAbs(image->height() - widgetBefore.height() * 1.21) <= 1.0);
        click(&w, QStringLiteral("KZOOM"));
        // KZOOM multiplies by 0.9 and so does not exactly undo a BZOOM: 1.21 × 0.9 = 1.089, not
        // 1.1.
        QCOMPARE(w.imageSize().width(), before.width() * 1.21 * 0.9);
        // The zoom stays when the page changes.
        click(&w, QStringLiteral("NEXTPAGE"));
        QCOMPARE(image->size(), w.imageSize().toSize());
    }

    void requiredFieldsAndPaper()
    {
        ReportDef def = pagesDef(1);
        def.paper.choice = true;
        def.fields = {Field::number(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"), 2).require(),
                      Field::number(QStringLiteral("SCR:AKTYIL"), QStringLiteral("Yıl"), 4)
                          .initially([](Context &c) { return c.scr.AKTYIL; })
                          .storing([](Context &c, const QVariant &v) { c.scr.AKTYIL = v.toInt(); })};
        Values seen;
        // The original hook is copied before it is replaced; the wrapper calls this copy, as
        // calling def.hooks.build by name would lead back to itself.
        auto build = def.hooks.build;
        def.hooks.build = [&seen, build](ReportRun &run) {
            seen = run.values;
            return build(run);
        };
        // Must be set before the window is made, as the year field takes its first value from the
        // context.
        m_ctx.scr.AKTYIL = 2011;
        ReportWindow w(m_ctx, def);
        w.show();
        QCOMPARE(find<QLineEdit>(&w, QStringLiteral("SCR:AKTYIL"))->text(), QStringLiteral("2011"));
        click(&w, QStringLiteral("BKABUL"));
        QCOMPARE(m_ui.texts(), QStringList{QStringLiteral("Alanları boş geçmeyiniz...")});
        QCOMPARE(w.focusWidget()->objectName(), QStringLiteral("SCR:BIRKOD"));
        QVERIFY(!w.document());

        m_ui.clear();
        retype(&w, QStringLiteral("SCR:BIRKOD"), QStringLiteral("12"));
        retype(&w, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
        find<QRadioButton>(&w, QStringLiteral("SCR:FORM:2"))->click();
        click(&w, QStringLiteral("BKABUL"));
        QCOMPARE(m_ui.texts(), QStringList{});
        // The two fields arrive by different routes: SCR:BIRKOD has no storing function and is
        // read from the run's values, while the year is written back to the context.
        QCOMPARE(seen.value(QStringLiteral("SCR:BIRKOD")).toInt(), 12);
        QCOMPARE(m_ctx.scr.AKTYIL, 2012);
        QCOMPARE(m_ctx.printRange.FORM, QStringLiteral("2"));
        QCOMPARE(w.document()->paper.sizeThou().toSize(), QSize(11000, 8000)); // 2794 × 2032 tenths of a mm
        // The page image takes the shape of the continuous form.
        QVERIFY(w.imageSize().width() > w.imageSize().height());

        // The same window is pressed again with the other form, so the paper has to be taken anew
        // at each press.
        find<QRadioButton>(&w, QStringLiteral("SCR:FORM:1"))->click();
        click(&w, QStringLiteral("BKABUL"));
        QCOMPARE(w.document()->paper, Paper::a4());

        // A report with one paper of its own offers no choice and always prints on it.
        ReportDef fixed = pagesDef(1);
        fixed.paper.main = Paper::continuousForm();
        ReportWindow f(m_ctx, fixed);
        QVERIFY(!find(&f, QStringLiteral("SCR:FORM")));
        click(&f, QStringLiteral("BKABUL"));
        QCOMPARE(f.document()->paper, Paper::continuousForm());
    }

    void counter()
    {
        // The count of the window opened before is not shown as this one's.
        m_ctx.printRange.I = 77;
        ReportWindow w(m_ctx, pagesDef(7));
        // The label is looked up once and kept, so the checks below also need the window to update
        // this label and not put another in its place.
        auto *shown = find<QLabel>(&w, QStringLiteral("SCR:I"));
        QCOMPARE(shown->text(), QStringLiteral("0"));
        w.show();
        click(&w, QStringLiteral("BKABUL"));
        QCOMPARE(shown->text(), QStringLiteral("7"));
        QCOMPARE(m_ctx.printRange.I, 7);
        // With "Sayfalar" 2-3 the module may stop after page 3: the count follows what was read.
        setRange(w, true, QStringLiteral("2"), QStringLiteral("3"));
        click(&w, QStringLiteral("BKABUL"));
        // The count is 3 although the preview holds two pages: row 1 was read and counted on the
        // way to page 2.
        QCOMPARE(shown->text(), QStringLiteral("3"));
    }

    // "Yazdır" prints the previewed pages through the print dialog; "Tümü" means every page.
    void printEveryPage()
    {
        // The folder and the PDF in it are deleted when this object goes out of scope, also after
        // a failed check.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dokum.pdf"));
        int dialogs = 0;
        // Stands in for the user: it turns the dialog's printer to a PDF file and accepts. The
        // cast relies on the PRINTDIALOG key being used for a QPrintDialog.
        m_ui.handlers[QStringLiteral("PRINTDIALOG")] = [&](QDialog *d) {
            ++dialogs;
            QPrinter *p = static_cast<QPrintDialog *>(d)->printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(path);
            return int(QDialog::Accepted);
        };
        // 120 pages exceed the 99 that "Tümü" writes into the upper field, so using that number as
        // a limit would show up here.
        ReportWindow w(m_ctx, pagesDef(120));
        w.show();
        click(&w, QStringLiteral("BKABUL"));
        QCOMPARE(w.document()->pageCount(), 120);
        click(&w, QStringLiteral("PRINTREPORT"));
        QCOMPARE(dialogs, 1);
        // Counted in the file itself, so this tests what was printed and not what the window
        // believes.
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), 120);
        // The text is compared without its spaces, since "Öğrenci 120" is looked for as one word.
        QVERIFY(squeezed(pdfText(path)).contains(QStringLiteral("Öğrenci120")));

        // "Sayfalar" 2-3: the preview holds pages 2 and 3 and the print is those two.
        setRange(w, true, QStringLiteral("2"), QStringLiteral("3"));
        click(&w, QStringLiteral("BKABUL"));
        click(&w, QStringLiteral("PRINTREPORT"));
        // The second print goes to the same path and must replace the 120-page file.
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), 2);
        QCOMPARE(squeezed(pdfText(path)), QStringLiteral("Öğrenci2Öğrenci3"));

        // A cancelled dialog prints nothing.
        QFile::remove(path);
        // The earlier file was removed first, so a file found after this press could come only
        // from the cancelled print.
        m_ui.handlers[QStringLiteral("PRINTDIALOG")] = [](QDialog *) { return int(QDialog::Rejected); };
        click(&w, QStringLiteral("PRINTREPORT"));
        QVERIFY(!QFile::exists(path));
    }

    // A button of the module's own gets the values as they stand, after the required
    // fields; the preview stays as it was.
    void ownButtonGetsTheValues()
    {
        ReportDef def = pagesDef(2);
        def.fields = {Field::number(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"), 2).require(),
                      Field::text(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1)};
        // Gains one entry per call of the button's function, so an empty list proves that a
        // missing required field kept it from running.
        QList<Values> got;
        def.buttons = {Button{QStringLiteral("DISKET"), QStringLiteral("Disket"), true,
                              [&](Context &, const Values &v) { got << v; }}};
        ReportWindow w(m_ctx, def);
        w.show();
        QVERIFY(click(&w, QStringLiteral("DISKET")));
        QCOMPARE(m_ui.texts(), QStringList{QStringLiteral("Alanları boş geçmeyiniz...")});
        QVERIFY(got.isEmpty());

        m_ui.clear();
        retype(&w, QStringLiteral("SCR:BIRKOD"), QStringLiteral("5"));
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        // Typed after the build, so the button has to read the fields at its own press; values
        // kept from the build would lack the "H".
        retype(&w, QStringLiteral("SCR:SINIF"), QStringLiteral("H"));
        QVERIFY(click(&w, QStringLiteral("DISKET")));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].value(QStringLiteral("SCR:BIRKOD")).toInt(), 5);
        QCOMPARE(got[0].value(QStringLiteral("SCR:SINIF")).toString(), QStringLiteral("H"));
        QCOMPARE(w.document()->pageCount(), 2);
        QCOMPARE(w.statusText(), ready);
        QCOMPARE(m_ui.texts(), QStringList{});
    }

    // Option groups give the value of the radio checked, text or number; the on-open hook
    // runs before the fields take their first values; page bounds take four digits.
    void optionGroupsAndTheOpeningHook()
    {
        ReportDef def = pagesDef(1);
        def.hooks.onOpen = [](Context &c) { c.scr.TIP = QStringLiteral("3"); };
        // Radios are named after the field with their position from 1, while the field's value is
        // the second item of the pair: SCR:DIL:2 gives "I".
        def.fields = {Field::option(QStringLiteral("SCR:DIL"), QStringLiteral("Dil"),
                                    {{QStringLiteral("Türkçe"), QStringLiteral("T")}, {QStringLiteral("İngilizce"), QStringLiteral("I")}}),
                      Field::option(QStringLiteral("SCR:TIP"), QStringLiteral("Kayıtlar"),
                                    {{QStringLiteral("1.Yerleştirme"), QStringLiteral("1")}, {QStringLiteral("2.Yerleştirme"), QStringLiteral("2")},
                                     {QStringLiteral("Ders Kaydı"), QStringLiteral("3")}})
                          .initially([](Context &c) { return QVariant(c.scr.TIP); })
                          .storing([](Context &c, const QVariant &v) { c.scr.TIP = v.toString(); }),
                      Field::option(QStringLiteral("SCR:DONEM"), QStringLiteral("Yarıyıl"), {{QStringLiteral("Güz"), 1}, {QStringLiteral("Bahar"), 2}})
                          .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); })};
        Values seen;
        auto build = def.hooks.build;
        def.hooks.build = [&seen, build](ReportRun &run) {
            seen = run.values;
            return build(run);
        };
        // Differs from the "3" set by the opening hook, so radio 3 being checked shows that the
        // hook ran before the field took its first value.
        m_ctx.scr.TIP = QStringLiteral("1");
        ReportWindow w(m_ctx, def);
        w.show();
        QVERIFY(find<QRadioButton>(&w, QStringLiteral("SCR:DIL:1"))->isChecked()); // none given: the first
        QVERIFY(find<QRadioButton>(&w, QStringLiteral("SCR:TIP:3"))->isChecked()); // set by the hook
        find<QRadioButton>(&w, QStringLiteral("SCR:DIL:2"))->click();
        find<QRadioButton>(&w, QStringLiteral("SCR:TIP:2"))->click();
        find<QRadioButton>(&w, QStringLiteral("SCR:DONEM:2"))->click();
        // The bound must arrive as 1200; a field cut to three digits would give 120. Being far
        // past the single page is accepted.
        setRange(w, true, QStringLiteral("1"), QStringLiteral("1200"));
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(m_ui.texts(), QStringList{});
        QCOMPARE(seen.value(QStringLiteral("SCR:DIL")), QVariant(QStringLiteral("I")));
        QCOMPARE(m_ctx.scr.TIP, QStringLiteral("2"));
        QCOMPARE(m_ctx.scr.DONEM, 2);
        QCOMPARE(m_ctx.printRange.SAYFAYA, 1200);
        QCOMPARE(w.outcome(), Outcome::Built);
    }

    // A failed build shows the driver's message, never the ready text, and offers nothing
    // to print; a refusal shows its message; texts carry the names of their fields.
    void outcomes_data()
    {
        QTest::addColumn<int>("kind"); // 0 built, 1 refused, 2 failed
        QTest::newRow("built") << 0;
        QTest::newRow("refused") << 1;
        QTest::newRow("failed") << 2;
    }
    void outcomes()
    {
        QFETCH(int, kind);
        const QString driver = QStringLiteral("bağlantı koptu");
        const QString refusal = QStringLiteral("Bu öğrenci sizin biriminize ait değil...");
        ReportDef def;
        def.name = QStringLiteral("BELGE");
        // All three kinds print a band first, so the refused and failed runs have output that must
        // be thrown away.
        def.hooks.build = [&](ReportRun &run) {
            Band b(400);
            // The name makes this text retrievable through texts(); the unnamed "sabit" below must
            // not turn up in that list.
            b.text(0, 0, QStringLiteral("Ali Şahin")).name(QStringLiteral("RPT:BILGI"));
            b.text(0, 200, QStringLiteral("sabit"));
            run.out.print(b);
            // A refusal is noted on the run, while the hook still returns success. The window
            // therefore has to look at both to tell the three outcomes apart.
            if (kind == 1)
                run.refuse(refusal);
            return kind == 2 ? db::Status::error(db::DriverError, driver) : db::Status::success();
        };
        ReportWindow w(m_ctx, def);
        w.show();
        QCOMPARE(w.outcome(), Outcome::None);
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        switch (kind) {
        case 0:
            QCOMPARE(w.outcome(), Outcome::Built);
            QCOMPARE(w.statusText(), ready);
            QCOMPARE(w.document()->texts(QStringLiteral("RPT:BILGI")), QStringList{QStringLiteral("Ali Şahin")});
            QCOMPARE(m_ui.texts(), QStringList{});
            break;
        case 1:
            QCOMPARE(w.outcome(), Outcome::Refused);
            QVERIFY(!w.document());
            QCOMPARE(m_ui.texts(), QStringList{refusal});
            QVERIFY(w.statusText() != ready);
            break;
        case 2:
            QCOMPARE(w.outcome(), Outcome::Failed);
            QVERIFY(!w.document());
            // Also protects the index on the next line. The message may hold more than the
            // driver's text, but the status line must equal it exactly.
            QCOMPARE(m_ui.shown.size(), 1);
            QVERIFY2(m_ui.shown[0].text.contains(driver), qPrintable(m_ui.shown[0].text));
            QCOMPARE(w.statusText(), driver);
            break;
        }
        QCOMPARE(w.currentPage(), kind == 0 ? 1 : 0);
    }

    // A report without selection fields builds its preview as soon as the window opens;
    // "IPTAL" and "Çıkış" close the window.
    void buildOnOpenAndClose()
    {
        ReportDef def = pagesDef(2);
        def.window.buildOnOpen = true;
        // No page count can be -1, so this value surviving to the checks would mean the handler
        // was not called.
        int pagesOnOpen = -1;
        QString statusOnOpen;
        // Called with the window in place of a user. It waits up to two seconds for the preview,
        // notes what it sees and presses "Çıkış"; the code it returns is what runReportWindow() is
        // expected to give back.
        m_ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<ReportWindow *>(d);
            (void)QTest::qWaitFor([&] { return w->document() != nullptr; }, 2000); // checked below
            // The document is still null if the wait ran out; 0 then fails the check below instead
            // of crashing here.
            pagesOnOpen = w->document() ? w->document()->pageCount() : 0;
            statusOnOpen = w->statusText();
            click(w, QStringLiteral("EXITREPORT"));
            return w->result();
        };
        // The checks stand outside the handler because a failing QCOMPARE returns without a value,
        // which a function returning int cannot do.
        QCOMPARE(runReportWindow(m_ctx, def), int(QDialog::Rejected));
        QCOMPARE(pagesOnOpen, 2);
        QCOMPARE(statusOnOpen, ready);

        bool closed = false;
        // Takes the place of the handler above under the same key. This time the report does not
        // build on opening, so the window is closed without waiting for a preview.
        m_ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BIPTAL"));
            closed = !d->isVisible();
            return d->result();
        };
        runReportWindow(m_ctx, pagesDef(1));
        QVERIFY(closed);
    }
};

// Supplies main() and the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestReportWindow)
#include "test_report_window.moc"
