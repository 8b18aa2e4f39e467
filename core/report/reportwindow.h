#pragma once
// The report window EKRAN ("DOKUM EKRANI"), one component for every printout: the module's
// selection fields, "Form Tipi", "Yazdırma Aralığı" with "İlk"/"Son", the "Kişi :" counter,
// "KABUL"/"IPTAL", the progress bar, the status texts, and the preview with "Sonraki",
// "Önceki", "Büyült", "Küçült", "Yazdır" and "Çıkış".
//
// A module declares its report and the component does the rest:
//
//     report::ReportDef def;
//     def.name = QStringLiteral("SINIFLISTE");
//     def.title = QStringLiteral("SINIF LİSTESİ");
//     def.paper.choice = true;                                 // "Form Tipi": A4 or continuous form
//     def.fields = {report::Field::number(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim"), 2).require(),
//                   report::Field::number(QStringLiteral("SCR:AKTYIL"), QStringLiteral("Yıl"), 4)
//                       .initially([](Context &c) { return c.scr.AKTYIL; })
//                       .storing([](Context &c, const QVariant &v) { c.scr.AKTYIL = v.toInt(); })};
//     def.hooks.build = [](report::ReportRun &run) -> db::Status {
//         run.out.setMargins(500, 400, 500, 400);
//         db::Cursor cur = run.ctx.db->query(sql, {run.values.value(QStringLiteral("SCR:BIRKOD"))});
//         db::Record r(run.ctx.db->table(QStringLiteral("ogr.KIMLIK1")));
//         db::Status st;
//         while ((st = cur.next(r)).ok()) {
//             run.step();                                      // progress bar, back to 0 at 60
//             run.countPerson();                               // RPT:I and "Kişi :"
//             report::Band line(180);
//             line.text(0, 10, report::picture(run.line(), u"n4")).box(400).right();
//             line.text(500, 10, r.text(QStringLiteral("OGRADI"))).box(2000);
//             run.out.print(line);
//         }
//         return st.code == db::NoMoreRows ? db::Status::success() : st;
//     };
//     report::runReportWindow(c, def);

#include "builder.h"
#include "previewpane.h"
#include "context.h"

#include <QDialog>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QStatusBar;
class QTableWidget;
class QVBoxLayout;

namespace ogris::report {

using Values = QVariantMap;
using Choices = QList<QPair<QString, QVariant>>; // shown text, value

// One selection field of a report window; its objectName is its name. An option group
// shows its items as radio buttons named <name>:1, <name>:2, ... and gives the value of the
// one checked (the first when the initial value is none of them).
struct Field {
    enum class Kind { Text, Number, Date, Choice, Check, Option, Memo };
    Kind kind = Kind::Text;
    QString name;
    QString label;
    int length = 0;          // characters of a text or digits of a number
    bool required = false;   // "Alanları boş geçmeyiniz..." when left empty
    bool readOnly = false;   // a memo only the build writes
    bool capitals = false;   // a text turned into Turkish capitals as it is typed (names)
    Choices items;           // drop list entries or the options of a group
    std::function<Choices(Context &)> fill;                   // drop list filled when the window opens
    std::function<QVariant(Context &)> initial;               // value when the window opens
    std::function<void(Context &, const QVariant &)> store;   // keeps the value on "KABUL"
    std::function<bool(Context &)> shown;                     // hidden when it answers false (fields of some logins)
    // A drop list whose choice refills another drop list (a province choosing its
    // districts): the other field's name and its new entries for the value chosen.
    QString refills;
    std::function<Choices(Context &, const QVariant &)> refill;
    // A combination field (Field::combination): a code typed or picked from the items.
    bool typed = false;
    QString outsideList;     // the message for a typed code that is none of the items

    static Field text(const QString &name, const QString &label, int length);
    static Field number(const QString &name, const QString &label, int digits);
    static Field date(const QString &name, const QString &label);
    static Field choice(const QString &name, const QString &label, const Choices &items = {});
    static Field check(const QString &name, const QString &label);
    static Field option(const QString &name, const QString &label, const Choices &items);
    // A multi-line text of up to `length` characters (lines end in "\n"); with readOnlyBox()
    // a box the build may fill (ReportRun::setField).
    static Field memo(const QString &name, const QString &label, int length);
    // A combination field of up to `length` characters: a code typed, or picked from a
    // list that shows each item's value (the code) beside its text. Its value is the code
    // as it stands; a code that is none of the items' values is refused with `outsideList`
    // before anything is built (codes of digits compare as numbers: "5" is "05").
    static Field combination(const QString &name, const QString &label, int length, const QString &outsideList);
    Field &require(bool r = true) { required = r; return *this; }
    Field &inCapitals() { capitals = true; return *this; }
    Field &initially(std::function<QVariant(Context &)> f) { initial = std::move(f); return *this; }
    Field &storing(std::function<void(Context &, const QVariant &)> f) { store = std::move(f); return *this; }
    Field &filling(std::function<Choices(Context &)> f) { fill = std::move(f); return *this; }
    Field &showingIf(std::function<bool(Context &)> f) { shown = std::move(f); return *this; }
    Field &readOnlyBox() { readOnly = true; return *this; }
    Field &refilling(const QString &other, std::function<Choices(Context &, const QVariant &)> f)
    {
        refills = other;
        refill = std::move(f);
        return *this;
    }
};

// What a module's build function gets: the run, the values of its fields, the page sink.
class ReportRun {
public:
    ReportRun(Context &c, const Values &v, Builder &b) : ctx(c), values(v), out(b) {}

    Context &ctx;
    const Values &values;
    Builder &out;

    // One row read: the progress bar advances and starts again at 0 after 60 steps.
    void step() { if (onStep) onStep(); }
    // The running number of the report's lines (RPT:I): adds one and answers it.
    int nextLine() { return ++m_line; }
    int line() const { return m_line; }
    // One person printed: RPT:I + 1, copied to SCR:I and shown after "Kişi :".
    void countPerson();
    // SCR:I shown after "Kişi :" without a line: for a run that counts every person it
    // reads but prints lines for some of them only.
    void showCount(int persons);
    // The selection is refused (the unit rule): nothing is shown of what was built, and
    // `message`, when given, is shown.
    void refuse(const QString &message = {}) { m_refused = true; m_refusal = message; }
    bool refused() const { return m_refused; }
    const QString &refusal() const { return m_refusal; }

    // The table of the list tab `name` (ReportDef::tabs), replacing what it held.
    void setList(const QString &name, const QStringList &headers, const QList<QStringList> &rows);
    const QList<ListTable> &lists() const { return m_lists; }

    // Sets a field of the window (a memo showing what the build did); nothing without a window.
    void setField(const QString &name, const QVariant &value) { if (onSetField) onSetField(name, value); }

    std::function<void()> onStep;
    std::function<void(int)> onCount;
    std::function<void(const QString &, const QVariant &)> onSetField;

private:
    QList<ListTable> m_lists;
    int m_line = 0;
    bool m_refused = false;
    QString m_refusal;
};

// What a module's own button may use besides the values: the preview on show and the
// fields of the window, which it may set (a serial number counted up).
struct ButtonRun {
    Context &ctx;
    const Values &values;
    const Document *preview = nullptr; // nullptr when no built preview is on show
    std::function<void(const QString &field, const QVariant &value)> setField;
};

struct ReportDef;

// A button of the module's own beside "KABUL" ("Disket"): its handler gets the values of
// the fields as they stand, after the required fields and the module's check when
// `checksFields`.
struct Button {
    QString name;            // objectName
    QString text;
    bool checksFields = true;
    std::function<void(Context &, const Values &)> run;
    // Instead of `run`: a handler that also sees the preview and may set fields.
    std::function<void(ButtonRun &)> act = {};
    // Instead of either: builds another report of the module into the preview, with its
    // own paper, check and build ("Yazdır" then prints what it built).
    std::shared_ptr<const ReportDef> builds = {};
    // Whether the button is enabled when the window opens (always when not given).
    std::function<bool(Context &)> enabled = {};
    // The window discards its preview before the handler runs and shows it empty after.
    bool emptiesPreview = false;
};

// How the last build ended.
enum class Outcome {
    None,     // nothing built yet, or "KABUL" stopped at a field or the range
    Built,
    Refused,  // the module refused the selection (the unit rule)
    Failed,   // the driver failed: its message is shown, never "Bilgiler Hazırlanmıştır..."
};

// The papers a report window prints on: one fixed paper, or the "Form Tipi" choice between
// A4 (1), the continuous form (2) and a third paper of the window's own (3).
struct PaperChoice {
    bool choice = false;                             // "Form Tipi": 1 A4 (main), 2 continuous form
    Paper main = Paper::a4();                        // A4 of the choice, or the one fixed paper of a window without it
    Paper continuous = Paper::continuousForm();
    // A third "Form Tipi" choice of the window's own, stored as "3" (radio SCR:FORM:3): its
    // text and paper; none while the text is empty.
    QString thirdText;
    Paper third = Paper::continuousForm();
};

// What the report window shows besides the fields, and how it starts.
struct WindowOptions {
    bool counter = true;                             // the "Kişi :" display
    QString counterText = QStringLiteral("Kişi :");  // its label ("Sayı:" for lists of rows)
    bool countsPersons = true;                       // "KABUL" sets SCR:I to 0
    bool buildOnOpen = false;                        // reports without selection build at once
    // A window without "Yazdırma Aralığı" prints every page, whatever range the last
    // window left; `statusTexts` and `progressBar` off leave out the status texts and the bar.
    bool rangeFields = true;
    bool statusTexts = true;
    bool progressBar = true;
    bool numericRange = false;                       // SCR:YAZ holds "1"/"2" in place of "Tümü"/"Sayfalar"
    // Above 0: every build shows the preview at this share of the size it had when the
    // window opened (the zoom buttons act on it until the next build).
    double previewScale = 0;
};

// Tabs beside the preview: with any list tab the preview becomes the first tab (caption
// `preview`, objectName PREVIEWTAB) and each list tab shows a read-only table (objectName =
// its name) that the build fills with ReportRun::setList.
struct ReportTabs {
    QString preview;
    QList<QPair<QString, QString>> lists;            // objectName, caption
};

// The module's own code that the window runs.
struct ReportHooks {
    // Runs when the window opens, before the fields take their initial values (reports
    // that set working values when their window opens).
    std::function<void(Context &)> onOpen;
    // The module's own checks after the required fields: a message (empty = fine) and the
    // field to select.
    std::function<QString(Context &, const Values &, QString *focus)> check;
    std::function<db::Status(ReportRun &)> build;
};

struct ReportDef {
    QString name;                                    // the module's procedure name
    QString caption = QStringLiteral("DOKUM EKRANI");
    QString title;                                   // names the report above the fields
    QList<Field> fields;
    QStringList notes;                               // fixed lines of a note under the fields ("Not: ..."), label NOTE
    PaperChoice paper;
    WindowOptions window;
    QList<Button> buttons;                           // the module's own buttons beside "KABUL"
    ReportTabs tabs;
    ReportHooks hooks;
};

// The paper of a build: the continuous form when the window offers the choice and
// SCR:FORM is not "1", the window's third paper for "3" when it declares one.
Paper paperFor(const ReportDef &def, const PrintRange &r);

// Builds the report for the given values under the run's print range, without a window.
// `outcome` tells a refusal (ReportRun::refuse) and a failure apart; `refusal` gets the
// refusal's message.
Document buildReport(Context &c, const ReportDef &def, const Values &values, db::Status *status = nullptr,
                     const std::function<void(ReportRun &)> &hooks = {}, Outcome *outcome = nullptr, QString *refusal = nullptr);

// A report written straight into a PDF file: each page is drawn as the build finishes it
// and nothing of it is kept (Builder::setPageSink, PdfStream), so the memory of a run does
// not grow with its pages. The file holds what buildReport() and Document::writePdf()
// would give, and is put in place only when the build ended well and every page was
// drawn: a refusal, a failure or a stop (`progress` answering false; it is told the pages
// drawn, with 0 for a total not known yet) leaves no file and an existing one as it was.
struct PdfRun {
    bool written = false;
    int pages = 0;            // pages drawn
    QString error;            // the file could not be written, or outputStopped
    db::Status status;        // the build's
    Outcome outcome = Outcome::None;
    QString refusal;
};
PdfRun writeReportPdf(Context &c, const ReportDef &def, const Values &values, const QString &path,
                      const std::function<void(ReportRun &)> &hooks = {}, const Document::PageProgress &progress = {});

// The window. Controls carry the names of the report pattern: the fields' names, SCR:FORM
// (radios SCR:FORM:1, SCR:FORM:2), SCR:YAZ (radios SCR:YAZ:1 "Tümü", SCR:YAZ:2 "Sayfalar"),
// SAYFADAN, SAYFAYA (up to four digits), SCR:I, BKABUL, the module's buttons, BIPTAL, PB, IMAGEFIELD, NEXTPAGE, PREVPAGE, BZOOM, KZOOM,
// PRINTREPORT, EXITREPORT; SAYFANO shows the page in view; the print dialog is PRINTDIALOG.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(Context &c, const ReportDef &def, QWidget *parent = nullptr);
    ~ReportWindow() override;

    const Document *document() const { return m_pane->document(); }
    int currentPage() const { return m_pane->currentPage(); } // SAYFANO, 1-based; 0 without a preview
    // Size of the page image: the sheet at 72 dpi times the zoom.
    QSizeF imageSize() const { return m_pane->imageSize(); }
    QString statusText() const;
    Values values() const;
    Outcome outcome() const { return m_outcome; }
    // What the window was opened for: its fields, papers and the module's buttons.
    const ReportDef &definition() const { return m_def; }

    // "KABUL".
    void accept() override;
    // Builds the preview with the range as it stands (reports that build when they open).
    void buildNow();
    // The same for another report of the module (a button's).
    void buildWith(const ReportDef &def);

private:
    // The steps that build the window, in the order its widgets are made.
    QVBoxLayout *addLeftPanel(QHBoxLayout *top);
    void addTitle(QVBoxLayout *left);
    void addFields(QVBoxLayout *left);
    QWidget *newFieldWidget(const Field &f);
    void connectRefills();
    void addNote(QVBoxLayout *left);
    void addPaperAndRange(QVBoxLayout *left);
    void addCounter(QVBoxLayout *left);
    void addButtons(QVBoxLayout *left);
    void addProgressBar(QVBoxLayout *left);
    QVBoxLayout *addRightSide(QHBoxLayout *top);
    void addPreview(QVBoxLayout *right);
    void addStatusBar(QVBoxLayout *outer);

    void showLists();
    void setStatus(const QString &text);
    void readRange();
    void writeRange();
    QWidget *fieldWidget(const QString &name) const;
    bool isEmptyField(const Field &f) const;
    // The required fields and the module's check: false after the message.
    bool checkFields(const Values &v);
    void runButton(const Button &b);
    void setField(const QString &name, const QVariant &value);
    void focusField(QWidget *w);

    Context &m_c;
    ReportDef m_def;
    PreviewPane *m_pane = nullptr;
    QList<QWidget *> m_fieldWidgets;
    QRadioButton *m_form1 = nullptr, *m_form2 = nullptr, *m_form3 = nullptr;
    QRadioButton *m_all = nullptr, *m_pages = nullptr;
    QLineEdit *m_from = nullptr, *m_to = nullptr;
    QLabel *m_count = nullptr;
    QProgressBar *m_pb = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_status = nullptr;
    QList<QTableWidget *> m_lists;
    bool m_building = false;
    Outcome m_outcome = Outcome::None;
};

// Opens the report window for `def` and runs it until it closes.
int runReportWindow(Context &c, const ReportDef &def);

} // namespace ogris::report
