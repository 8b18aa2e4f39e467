/*
 * Builds the selection window of a report from its ReportDef, runs the report's build and shows
 * the pages or writes them to a PDF. The constructor lays out the widgets and keeps one per field,
 * in the order of the definition, and the methods that read, check and set fields rely on that
 * order. accept checks the entries, stores them in the shared Context and starts the build, whose
 * Document then goes to the preview pane. The PDF path uses the same runBuild without a window.
 * The page range travels in the Context's printRange, of which runBuild takes a copy.
 */
#include "reportwindow.h"

#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/progress.h"
#include "interaction.h"
#include "pagerange.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ogris::report {

namespace {

const QString textPreparing = QStringLiteral("Bilgiler Hazırlanıyor. Lütfen Bekleyiniz...");
const QString textReady = QStringLiteral("Bilgiler Hazırlanmıştır...");
const QString textEmpty = QStringLiteral("Alanları boş geçmeyiniz...");
constexpr int progressSteps = 60;
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an entry
    // field would then press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ------------------------------------------------------------------ fields

Field Field::text(const QString &name, const QString &label, int length)
{
    // The other field makers below start from this one, directly or through choice, and then set
    // their own kind, so a default changed here reaches them too.
    Field f;
    f.kind = Kind::Text;
    f.name = name;
    f.label = label;
    f.length = length;
    return f;
}

Field Field::number(const QString &name, const QString &label, int digits)
{
    // digits is kept as the length; newFieldWidget adds one character to it for the sign.
    Field f = text(name, label, digits);
    f.kind = Kind::Number;
    return f;
}

Field Field::date(const QString &name, const QString &label)
{
    Field f = text(name, label, 10);
    f.kind = Kind::Date;
    return f;
}

Field Field::choice(const QString &name, const QString &label, const Choices &items)
{
    Field f = text(name, label, 0);
    f.kind = Kind::Choice;
    f.items = items;
    return f;
}

Field Field::combination(const QString &name, const QString &label, int length, const QString &outsideList)
{
    // A combination is a Choice with typed set, so code that switches on kind has to test typed as
    // well: the value is then the text in the edit line and not the data of the selected item. The
    // outsideList text is the message for a code that is not on the list; when it is empty,
    // checkFields accepts such a code.
    Field f = choice(name, label);
    f.length = length;
    f.typed = true;
    f.outsideList = outsideList;
    return f;
}

Field Field::check(const QString &name, const QString &label)
{
    Field f = text(name, label, 0);
    f.kind = Kind::Check;
    return f;
}

Field Field::option(const QString &name, const QString &label, const Choices &items)
{
    Field f = text(name, label, 0);
    f.kind = Kind::Option;
    f.items = items;
    return f;
}

Field Field::memo(const QString &name, const QString &label, int length)
{
    Field f = text(name, label, length);
    f.kind = Kind::Memo;
    return f;
}

namespace {

QRadioButton *optionRadio(QWidget *group, const QString &name, int index)
{
    // Looks for the object name newFieldWidget gave the radio button, which counts from 1: index 0
    // of a field "TIP" is "TIP:1". The two places must keep the same pattern.
    return group->findChild<QRadioButton *>(QStringLiteral("%1:%2").arg(name).arg(index + 1));
}

// A combination field: an editable drop list whose list shows the code and the text of
// each item; the entry holds the code.
void setUpCombination(QComboBox *cb, const Field &f, const Choices &items, const QVariant &init)
{
    auto *model = new QStandardItemModel(0, 2, cb);
    // Column 0 takes the code and column 1 the text, the reverse of a Choices pair, whose first
    // part is the text. setModelColumn(0) below then puts the code into the edit line when a row
    // is picked.
    for (const auto &it : items)
        model->appendRow({new QStandardItem(it.second.toString()), new QStandardItem(it.first)});
    auto *view = new QTableView(cb);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cb->setEditable(true);
    // Typed codes are not added to the list; otherwise inCombinationList would find a wrong code
    // there once it had been entered.
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setModel(model);
    cb->setView(view);
    cb->setModelColumn(0);
    view->resizeColumnsToContents();
    // Measured after the columns are fitted to their contents, so the popup has room for both
    // columns even when the field itself is narrow.
    view->setMinimumWidth(view->horizontalHeader()->length() + 30);
    if (f.length > 0)
        cb->lineEdit()->setMaxLength(f.length);
    // setModel may have selected a row. The selection is dropped before the text is set, because a
    // change of index rewrites the edit line and would overwrite the starting value.
    cb->setCurrentIndex(-1);
    cb->setEditText(init.isValid() && !init.isNull() ? init.toString() : QString());
}

bool digitsOnly(const QString &t)
{
    // An empty text is no number. inCombinationList needs this test because toLongLong gives 0 for
    // text it cannot read, which would make the codes "AB" and "CD" equal.
    if (t.isEmpty())
        return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Whether a typed code is the value of one of the items of a combination field.
bool inCombinationList(const QComboBox *cb, const QString &typed)
{
    const QString t = typed.trimmed();
    const QAbstractItemModel *m = cb->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString code = m->index(r, 0).data().toString().trimmed();
        // Codes match as text or, when both consist of digits, by value: a typed "7" finds "007",
        // while "7A" has to match exactly.
        if (code == t || (digitsOnly(code) && digitsOnly(t) && code.toLongLong() == t.toLongLong()))
            return true;
    }
    return false;
}

} // namespace

void ReportRun::countPerson() { showCount(nextLine()); }

void ReportRun::showCount(int persons)
{
    // The count is also kept in the context, where it stays after the run has ended. onCount is
    // empty when nobody has set it, as in a PDF run without hooks, hence the test.
    ctx.printRange.I = persons;
    if (onCount)
        onCount(persons);
}

// ------------------------------------------------------------------ building

Paper paperFor(const ReportDef &def, const PrintRange &r)
{
    // Form 3 counts only when the definition names a third paper. Otherwise a FORM other than "1"
    // means the continuous paper, and that includes "3" and an empty text. Without a paper choice
    // FORM is ignored, so a value left in the context by another window changes nothing.
    if (def.paper.choice && r.FORM == u"3" && !def.paper.thirdText.isEmpty())
        return def.paper.third;
    if (def.paper.choice && r.FORM != u"1")
        return def.paper.continuous;
    return def.paper.main;
}

namespace {

// Runs the module's build on a builder set up for `def` under the run's print range;
// `sink`, when given, takes the pages as they are finished (Builder::setPageSink).
Document runBuild(Context &c, const ReportDef &def, const Values &values, db::Status *status,
                  const std::function<void(ReportRun &)> &hooks, Outcome *outcome, QString *refusal, PageSink sink)
{
    // Works on a copy: a report without range fields is switched to the whole report here, while
    // the range in the context stays as it was.
    PrintRange range = c.printRange;
    if (!def.window.rangeFields) {
        range.YAZ = textAll();
        range.SAYFADAN = range.SAYFAYA = 0;
    }
    Builder b(paperFor(def, range));
    b.setTitle(def.title.isEmpty() ? def.name : def.title);
    // The filter holds its own copy of the range, so a build that alters the context's print range
    // does not change which pages are chosen halfway through.
    b.setPageFilter([range](int page) { return SAYFASEC(range, page); });
    const PrintSpan span = SAYFAVER(range);
    b.setPrintRange(span.first, span.last);
    if (sink)
        b.setPageSink(std::move(sink));
    ReportRun run(c, values, b);
    // The hooks set callbacks such as onStep on the run, so they have to be called before the
    // build that reports through them.
    if (hooks)
        hooks(run);
    db::Status st = def.hooks.build ? def.hooks.build(run) : db::Status::success();
    if (status)
        *status = st;
    // A refusal goes before the status, so a refused run with a failed status is still Refused.
    // NoMoreRows is the ordinary end of reading and counts as Built, and so does a definition
    // without a build function.
    if (outcome)
        *outcome = run.refused() ? Outcome::Refused : !st.ok() && st.code != db::NoMoreRows ? Outcome::Failed : Outcome::Built;
    if (refusal)
        *refusal = run.refusal();
    // Finished for a refused or failed build too, because buildWith takes the paper size from the
    // returned document in those cases as well.
    Document doc = b.finish();
    doc.lists = run.lists();
    return doc;
}

} // namespace

Document buildReport(Context &c, const ReportDef &def, const Values &values, db::Status *status,
                     const std::function<void(ReportRun &)> &hooks, Outcome *outcome, QString *refusal)
{
    // The empty sink leaves setPageSink uncalled; the preview needs the pages in the returned
    // document.
    return runBuild(c, def, values, status, hooks, outcome, refusal, {});
}

PdfRun writeReportPdf(Context &c, const ReportDef &def, const Values &values, const QString &path,
                      const std::function<void(ReportRun &)> &hooks, const Document::PageProgress &progress)
{
    PdfRun r;
    PdfStream out(path);
    bool stopped = false;
    // The pages a print covers go to the file as they are finished, as writePdf sends them.
    const auto inRange = [](const Document &doc, const Page &page) {
        // A printLast of 0 means up to the end: 3 and 0 take page 3 and whatever follows, 3 and 5
        // take pages 3, 4 and 5.
        return page.number >= doc.printFirst && (doc.printLast <= 0 || page.number <= doc.printLast);
    };
    // Handles one finished page and answers whether to go on. A page outside the span counts as
    // done and gives true. False has two causes, a page the stream did not take or a progress
    // callback that said no; stopped records the second, so that the exits below can tell them
    // apart.
    const auto send = [&](const Page &page, const Document &doc) {
        if (!inRange(doc, page))
            return true;
        if (!out.add(doc, page))
            return false;
        // The total is passed as 0 because pages are written while the build is still producing
        // them.
        if (progress && !progress(out.pages(), 0)) {
            stopped = true;
            return false;
        }
        return true;
    };
    const Document doc = runBuild(c, def, values, &r.status, hooks, &r.outcome, &r.refusal, send);
    // Pages kept back for an order of their own (several structures) follow in that order.
    if (out.error().isEmpty() && !stopped)
        for (int i : doc.printedPages()) {
            if (!send(doc.pages[size_t(i)], doc))
                break;
        }
    r.pages = out.pages();
    // The order of these three exits decides what the caller learns: first a stop, then an error
    // of the stream, then a build that was refused or failed, where outcome, status and refusal
    // already carry the reason. Each exit abandons the output, so finish is reached only when the
    // pages went through and the build counts as Built.
    if (stopped) {
        out.abandon();
        r.error = outputStopped;
        return r;
    }
    if (!out.error().isEmpty()) {
        out.abandon();
        r.error = out.error();
        return r;
    }
    if (r.outcome != Outcome::Built) {
        out.abandon();
        return r;
    }
    r.written = out.finish(doc, &r.error);
    return r;
}

void ReportRun::setList(const QString &name, const QStringList &headers, const QList<QStringList> &rows)
{
    // A second call with the same name replaces the table where it stands, so the order of the
    // lists is kept and a name occurs once.
    for (ListTable &t : m_lists)
        if (t.name == name) {
            t.headers = headers;
            t.rows = rows;
            return;
        }
    m_lists.append({name, headers, rows});
}

// ------------------------------------------------------------------ window

ReportWindow::ReportWindow(Context &c, const ReportDef &def, QWidget *parent) : QDialog(parent), m_c(c), m_def(def)
{
    setObjectName(QStringLiteral("EKRAN"));
    setWindowTitle(def.caption);
    // Called before a widget is made, because the fields' initial and fill functions and the
    // buttons' enabled function read the context that onOpen may prepare.
    if (def.hooks.onOpen)
        def.hooks.onOpen(c);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    outer->addLayout(top, 1);

    // Left: title, selection, paper, range, counter, buttons, progress.
    QVBoxLayout *left = addLeftPanel(top);
    addTitle(left);
    addFields(left);
    addNote(left);
    // Has to come before addPreview: it resets FORM, from which paperFor takes the size of the
    // empty page.
    addPaperAndRange(left);
    addCounter(left);
    addButtons(left);
    addProgressBar(left);

    // Right: the page in view and the preview buttons.
    addPreview(addRightSide(top));

    addStatusBar(outer);
    resize(1040, 760);
}

QVBoxLayout *ReportWindow::addLeftPanel(QHBoxLayout *top)
{
    auto *leftPanel = new QWidget(this);
    leftPanel->setMinimumWidth(230);
    auto *left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    top->addWidget(leftPanel, 0);
    return left;
}

void ReportWindow::addTitle(QVBoxLayout *left)
{
    if (m_def.title.isEmpty())
        return;
    auto *title = new QLabel(m_def.title, this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    left->addWidget(title);
}

// Makes the widget of one field and gives it its starting value. addFields then sets the object
// name, keeps the pointer and places the widget in the form. Check and Option show the label
// themselves, which is why addFields gives them a row without one.
QWidget *ReportWindow::newFieldWidget(const Field &f)
{
    QWidget *w = nullptr;
    // Without an initial function this is an invalid QVariant, and the cases below fall back to
    // their own start: an empty entry, today's date, the first item or an unchecked box.
    const QVariant init = f.initial ? f.initial(m_c) : QVariant();
    switch (f.kind) {
    case Field::Kind::Text:
    case Field::Kind::Number: {
        auto *e = new QLineEdit(this);
        engine::EntryRule rule = engine::textRule(f.length, f.capitals);
        if (f.kind == Field::Kind::Number) {
            rule.kind = engine::EntryRule::Integer;
            rule.sign = true;
            // One character more than the digits leaves room for the sign: a length of 4 takes
            // "-1234". Without a length 18 digits are assumed, a count that fits the 64-bit number
            // values makes of it.
            rule.length = (f.length > 0 ? f.length : 18) + 1;
        }
        engine::setUpEntry(e, rule);
        engine::setEntryPrompt(e, f.label);
        if (init.isValid() && !init.isNull())
            e->setText(init.toString());
        w = e;
        break;
    }
    case Field::Kind::Date: {
        auto *d = new QDateEdit(this);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // A QDateEdit cannot be empty, so a missing or invalid start becomes today by the
        // context's clock.
        d->setDate(init.toDate().isValid() ? init.toDate() : m_c.clock.today());
        w = d;
        break;
    }
    case Field::Kind::Choice: {
        auto *cb = new QComboBox(this);
        // A fill function wins over the fixed items and is called once, while the window is being
        // built.
        const Choices items = f.fill ? f.fill(m_c) : f.items;
        if (f.typed) {
            setUpCombination(cb, f, items, init);
            w = cb;
            break;
        }
        for (const auto &it : items)
            cb->addItem(it.first, it.second);
        if (init.isValid()) {
            const int i = cb->findData(init);
            // findData gives -1 for a value that is not on the list; the box then stays on its
            // first item.
            if (i >= 0)
                cb->setCurrentIndex(i);
        }
        w = cb;
        break;
    }
    case Field::Kind::Memo: {
        auto *edit = new QPlainTextEdit(this);
        edit->setPlainText(init.toString().left(f.length));
        edit->setReadOnly(f.readOnly);
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * (f.readOnly ? 5 : 6));
        w = edit;
        break;
    }
    case Field::Kind::Check: {
        auto *ch = new QCheckBox(f.label, this);
        ch->setChecked(init.toBool());
        w = ch;
        break;
    }
    case Field::Kind::Option: {
        auto *box = new QGroupBox(f.label, this);
        auto *bl = new QVBoxLayout(box);
        auto *group = new QButtonGroup(box);
        // The item equal to the starting value is checked, the last one if several are equal, and
        // the first item if none is. The group's ids are the item indexes, so button(checked)
        // finds the radio again.
        int checked = 0;
        for (int k = 0; k < f.items.size(); ++k) {
            auto *rb = new QRadioButton(f.items[k].first, box);
            rb->setObjectName(QStringLiteral("%1:%2").arg(f.name).arg(k + 1));
            group->addButton(rb, k);
            bl->addWidget(rb);
            if (init.isValid() && f.items[k].second == init)
                checked = k;
        }
        if (!f.items.isEmpty())
            group->button(checked)->setChecked(true);
        w = box;
        break;
    }
    }
    return w;
}

void ReportWindow::addFields(QVBoxLayout *left)
{
    if (m_def.fields.isEmpty())
        return;
    auto *form = new QFormLayout;
    for (const Field &f : m_def.fields) {
        QWidget *w = newFieldWidget(f);
        w->setObjectName(f.name);
        // The position in this list must stay the same as in m_def.fields, since values,
        // checkFields and setField pair the two by index and cast the widget by the field's kind.
        // Hidden fields take their place too.
        m_fieldWidgets << w;
        // m_fieldWidgets keeps the memo's edit itself, whatever limitedTextBox puts around it,
        // because values reads the text from there.
        if (f.kind == Field::Kind::Memo && !f.readOnly)
            form->addRow(f.label, engine::limitedTextBox(static_cast<QPlainTextEdit *>(w), f.length));
        else if (f.kind == Field::Kind::Check || f.kind == Field::Kind::Option)
            form->addRow(w);
        else
            form->addRow(f.label, w);
        // A hidden field keeps its widget and its value: it is still checked, read and stored like
        // the others.
        if (f.shown && !f.shown(m_c))
            form->setRowVisible(w, false);
    }
    left->addLayout(form);
    // Done after the loop, since the list to be refilled may stand further down than the choice
    // that refills it.
    connectRefills();
}

void ReportWindow::connectRefills()
{
    // A choice that refills another drop list: the other list is emptied and filled
    // anew each time the user picks an entry.
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const Field &f = m_def.fields[i];
        if (f.kind != Field::Kind::Choice || f.refills.isEmpty() || !f.refill)
            continue;
        auto *from = qobject_cast<QComboBox *>(m_fieldWidgets.value(i));
        QComboBox *to = nullptr;
        for (int j = 0; j < m_def.fields.size(); ++j)
            if (m_def.fields[j].name == f.refills && m_def.fields[j].kind == Field::Kind::Choice)
                to = qobject_cast<QComboBox *>(m_fieldWidgets.value(j));
        if (!from || !to)
            continue;
        // Copied for the lambda, which is called long after this loop has ended.
        const auto refill = f.refill;
        // The signal also comes when code changes the index, as setField does, and when a refilled
        // list that is itself a source is cleared and filled again. The starting selection does
        // not trigger a refill, because it was made before this connection.
        connect(from, &QComboBox::currentIndexChanged, to, [this, from, to, refill](int) {
            to->clear();
            for (const auto &it : refill(m_c, from->currentData()))
                to->addItem(it.first, it.second);
            // Selects the last item; for an empty list the index is -1, which means no selection.
            to->setCurrentIndex(to->count() - 1);
        });
    }
}

void ReportWindow::addNote(QVBoxLayout *left)
{
    // The module's fixed note under the fields ("Not: ..."), its lines as declared.
    if (m_def.notes.isEmpty())
        return;
    auto *note = new QLabel(m_def.notes.join(QLatin1Char('\n')), this);
    note->setObjectName(QStringLiteral("NOTE"));
    note->setWordWrap(true);
    left->addWidget(note);
}

void ReportWindow::addPaperAndRange(QVBoxLayout *left)
{
    // Each window with a range resets the page bounds when it opens.
    PrintRange &r = m_c.printRange;
    if (m_def.window.rangeFields) {
        r.SAYFADAN = 0;
        r.SAYFAYA = 0;
        // isPages understands both ways of storing the choice, the numbers and the texts. The
        // value set here matches the radio button that starts out checked below.
        r.YAZ = m_def.window.numericRange ? QStringLiteral("1") : textAll();
    }
    if (m_def.paper.choice) {
        // Set together with the checked radio so that context and screen agree from the start.
        // Without a paper choice FORM is left as it is.
        r.FORM = QStringLiteral("1");
        auto *box = new QGroupBox(QStringLiteral("Form Tipi"), this);
        box->setObjectName(QStringLiteral("SCR:FORM"));
        auto *bl = new QVBoxLayout(box);
        m_form1 = new QRadioButton(QStringLiteral("1:A4"), box);
        m_form1->setObjectName(QStringLiteral("SCR:FORM:1"));
        m_form2 = new QRadioButton(QStringLiteral("2: Sürekli Form"), box);
        m_form2->setObjectName(QStringLiteral("SCR:FORM:2"));
        m_form1->setChecked(true);
        bl->addWidget(m_form1);
        bl->addWidget(m_form2);
        // Without a third paper m_form3 stays null, which readRange tests before it asks for the
        // button.
        if (!m_def.paper.thirdText.isEmpty()) {
            m_form3 = new QRadioButton(m_def.paper.thirdText, box);
            m_form3->setObjectName(QStringLiteral("SCR:FORM:3"));
            bl->addWidget(m_form3);
        }
        left->addWidget(box);
    }
    if (m_def.window.rangeFields) {
        auto *box = new QGroupBox(QStringLiteral("Yazdırma Aralığı"), this);
        box->setObjectName(QStringLiteral("SCR:YAZ"));
        auto *bl = new QGridLayout(box);
        m_all = new QRadioButton(textAll(), box);
        m_all->setObjectName(QStringLiteral("SCR:YAZ:1"));
        m_pages = new QRadioButton(textPages(), box);
        m_pages->setObjectName(QStringLiteral("SCR:YAZ:2"));
        m_all->setChecked(true);
        m_from = new QLineEdit(box);
        m_from->setObjectName(QStringLiteral("SAYFADAN"));
        m_to = new QLineEdit(box);
        m_to->setObjectName(QStringLiteral("SAYFAYA"));
        for (QLineEdit *e : {m_from, m_to})
            engine::setUpEntry(e, engine::digitsRule(4));
        bl->addWidget(m_all, 0, 0, 1, 2);
        bl->addWidget(m_pages, 1, 0, 1, 2);
        bl->addWidget(new QLabel(QStringLiteral("İlk"), box), 2, 0);
        bl->addWidget(m_from, 2, 1);
        bl->addWidget(new QLabel(QStringLiteral("Son"), box), 3, 0);
        bl->addWidget(m_to, 3, 1);
        left->addWidget(box);
    }
    // Called with or without range fields: writeRange returns at once when the entries were not
    // made.
    writeRange();
}

void ReportWindow::addCounter(QVBoxLayout *left)
{
    // m_count stays null in a window without a counter, so accept and buildWith test it before
    // use.
    if (!m_def.window.counter)
        return;
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(m_def.window.counterText, this));
    // A window opens with its own count, never the last window's: 0 until "KABUL" counts,
    // blank where the run counts no persons.
    m_count = new QLabel(m_def.window.countsPersons ? QStringLiteral("0") : QString(), this);
    m_count->setObjectName(QStringLiteral("SCR:I"));
    m_count->setMinimumWidth(m_count->fontMetrics().averageCharWidth() * 5);
    row->addWidget(m_count);
    row->addStretch();
    left->addLayout(row);
}

void ReportWindow::addButtons(QVBoxLayout *left)
{
    auto *row = new QHBoxLayout;
    auto *ok = button(this, "BKABUL", QStringLiteral("KABUL"));
    auto *cancel = button(this, "BIPTAL", QStringLiteral("IPTAL"));
    row->addWidget(ok);
    for (const Button &own : m_def.buttons) {
        auto *b = new QPushButton(own.text, this);
        b->setObjectName(own.name);
        b->setAutoDefault(false);
        // Asked once, while the window is being built.
        if (own.enabled)
            b->setEnabled(own.enabled(m_c));
        row->addWidget(b);
        // The lambda takes a copy of the button, since own is a reference that ends with the loop.
        connect(b, &QPushButton::clicked, this, [this, own] { runButton(own); });
    }
    row->addWidget(cancel);
    left->addLayout(row);
    // "KABUL" does not close the window: accept is overridden to check and build and does not call
    // QDialog::accept. The window's own ways out, "IPTAL" and "Çıkış", both go through reject.
    connect(ok, &QPushButton::clicked, this, &ReportWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ReportWindow::addProgressBar(QVBoxLayout *left)
{
    m_pb = new QProgressBar(this);
    m_pb->setObjectName(QStringLiteral("PB"));
    m_pb->setRange(0, progressSteps);
    m_pb->setValue(0);
    m_pb->setTextVisible(false);
    // Created even when hidden, because buildWith uses m_pb without testing it.
    m_pb->setVisible(m_def.window.progressBar);
    left->addWidget(m_pb);
    left->addStretch();
}

QVBoxLayout *ReportWindow::addRightSide(QHBoxLayout *top)
{
    auto *right = new QVBoxLayout;
    // The returned layout is where the preview goes: straight into the window when there are no
    // lists, otherwise onto the first tab. Each list gets a tab with a table whose object name is
    // the name of the list, the key by which showLists finds its rows.
    if (m_def.tabs.lists.isEmpty()) {
        top->addLayout(right, 1);
    } else {
        auto *tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("TABS"));
        auto *preview = new QWidget(tabs);
        preview->setObjectName(QStringLiteral("PREVIEWTAB"));
        preview->setLayout(right);
        tabs->addTab(preview, m_def.tabs.preview);
        for (const auto &[name, caption] : m_def.tabs.lists) {
            auto *table = new QTableWidget(tabs);
            table->setObjectName(name);
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->verticalHeader()->setVisible(false);
            tabs->addTab(table, caption);
            m_lists << table;
        }
        top->addWidget(tabs, 1);
    }
    return right;
}

void ReportWindow::addPreview(QVBoxLayout *right)
{
    m_pane = new PreviewPane(paperFor(m_def, m_c.printRange), this);
    m_pane->setMinimumSize(480, 420);
    right->addWidget(m_pane, 1);
    auto *row = new QHBoxLayout;
    auto *next = button(this, "NEXTPAGE", QStringLiteral("Sonraki"));
    auto *prev = button(this, "PREVPAGE", QStringLiteral("Önceki"));
    auto *zin = button(this, "BZOOM", QStringLiteral("Büyült"));
    auto *zout = button(this, "KZOOM", QStringLiteral("Küçült"));
    auto *print = button(this, "PRINTREPORT", QStringLiteral("Yazdır"));
    auto *exit = button(this, "EXITREPORT", QStringLiteral("Çıkış"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("SAYFANO"));
    m_pageLabel->setMinimumWidth(m_pageLabel->fontMetrics().averageCharWidth() * 10);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(prev);
    row->addWidget(m_pageLabel);
    row->addWidget(next);
    row->addSpacing(12);
    row->addWidget(zin);
    row->addWidget(zout);
    row->addStretch();
    row->addWidget(print);
    row->addWidget(exit);
    right->addLayout(row);
    connect(next, &QPushButton::clicked, m_pane, &PreviewPane::nextPage);
    connect(prev, &QPushButton::clicked, m_pane, &PreviewPane::previousPage);
    // The two zoom buttons multiply the current factor and do not cancel out: one step in and one
    // step out give 1.1 * 0.9 = 0.99 of the former size.
    connect(zin, &QPushButton::clicked, m_pane, [this] { m_pane->zoom(1.1); });
    connect(zout, &QPushButton::clicked, m_pane, [this] { m_pane->zoom(0.9); });
    connect(print, &QPushButton::clicked, m_pane, &PreviewPane::print);
    // Page 0 stands for nothing on show, and the label goes blank instead of reading "0 / 0". The
    // pane's first signal came from its constructor, before this connection, and the label is
    // blank then anyway.
    connect(m_pane, &PreviewPane::pageChanged, m_pageLabel, [this](int page, int count) {
        m_pageLabel->setText(page < 1 ? QString() : QStringLiteral("%1 / %2").arg(page).arg(count));
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void ReportWindow::addStatusBar(QVBoxLayout *outer)
{
    auto *bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("statusText"));
    bar->addWidget(m_status, 1);
    outer->addWidget(bar);
}

ReportWindow::~ReportWindow() = default;

QString ReportWindow::statusText() const { return m_status->text(); }

void ReportWindow::setStatus(const QString &text)
{
    if (!m_def.window.statusTexts)
        return;
    m_status->setText(text);
    // repaint draws at once instead of waiting for the event loop, which a build started right
    // afterwards would hold up.
    m_status->repaint();
}

QWidget *ReportWindow::fieldWidget(const QString &name) const
{
    for (QWidget *w : m_fieldWidgets)
        if (w->objectName() == name)
            return w;
    // A name that no field has gives nullptr. focusField accepts that, so a check hook may leave
    // its focus name empty.
    return nullptr;
}

Values ReportWindow::values() const
{
    Values v;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const Field &f = m_def.fields[i];
        // The casts below rely on newFieldWidget having made exactly this widget type for the
        // kind; a new kind needs its case in both places and in setField.
        QWidget *w = m_fieldWidgets[i];
        switch (f.kind) {
        case Field::Kind::Text:
            v.insert(f.name, static_cast<QLineEdit *>(w)->text());
            break;
        case Field::Kind::Number: {
            const QString t = static_cast<QLineEdit *>(w)->text().trimmed();
            // An empty number becomes an invalid QVariant and not 0, so that isEmptyField can tell
            // it from a typed 0.
            v.insert(f.name, t.isEmpty() ? QVariant() : QVariant(t.toLongLong()));
            break;
        }
        case Field::Kind::Date:
            v.insert(f.name, static_cast<QDateEdit *>(w)->date());
            break;
        case Field::Kind::Memo:
            v.insert(f.name, static_cast<QPlainTextEdit *>(w)->toPlainText());
            break;
        case Field::Kind::Choice:
            // A combination gives the typed code, which may be missing from the list; a plain
            // choice gives the data of the selected item, an invalid QVariant when nothing is
            // selected.
            if (f.typed)
                v.insert(f.name, static_cast<QComboBox *>(w)->currentText().trimmed());
            else
                v.insert(f.name, static_cast<QComboBox *>(w)->currentData());
            break;
        case Field::Kind::Check:
            v.insert(f.name, static_cast<QCheckBox *>(w)->isChecked());
            break;
        case Field::Kind::Option: {
            QVariant value;
            for (int k = 0; k < f.items.size(); ++k)
                if (QRadioButton *rb = optionRadio(w, f.name, k); rb && rb->isChecked())
                    value = f.items[k].second;
            v.insert(f.name, value);
            break;
        }
        }
    }
    return v;
}

bool ReportWindow::isEmptyField(const Field &f) const
{
    // Goes through values, so a field is judged by the same converted value that the build
    // receives.
    const QVariant v = values().value(f.name);
    switch (f.kind) {
    // A check box or option group has a state at any time, so required has no effect on them.
    case Field::Kind::Check:
    case Field::Kind::Option: return false;
    case Field::Kind::Date: return !v.toDate().isValid();
    default: return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty();
    }
}

void ReportWindow::focusField(QWidget *w)
{
    if (!w)
        return;
    w->setFocus();
    // With the text selected, the next key typed replaces the entry.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
}

void ReportWindow::readRange()
{
    PrintRange &r = m_c.printRange;
    // m_form1 and m_all are null in a window without that group; the matching values in the
    // context then stay as they are.
    if (m_form1)
        r.FORM = m_form3 && m_form3->isChecked() ? QStringLiteral("3")
                 : m_form2->isChecked()           ? QStringLiteral("2")
                                                  : QStringLiteral("1");
    if (!m_all)
        return;
    if (m_def.window.numericRange)
        r.YAZ = m_pages->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    else
        r.YAZ = m_pages->isChecked() ? textPages() : textAll();
    // toInt gives 0 for an empty entry, so two empty entries under "Sayfalar" end in checkRange as
    // NotPositive.
    r.SAYFADAN = m_from->text().trimmed().toInt();
    r.SAYFAYA = m_to->text().trimmed().toInt();
}

void ReportWindow::writeRange()
{
    if (!m_from)
        return;
    const PrintRange &r = m_c.printRange;
    m_from->setText(QString::number(r.SAYFADAN));
    m_to->setText(QString::number(r.SAYFAYA));
}

void ReportWindow::accept()
{
    // A click that arrives while a build is running is dropped, so that no second build starts
    // inside the first.
    if (m_building)
        return;
    setStatus(textPreparing);
    // Reset ahead of the checks, so the count of the previous run is gone even if an entry is then
    // refused.
    if (m_def.window.countsPersons && m_count) {
        m_c.printRange.I = 0;
        m_count->setText(QStringLiteral("0"));
    }

    // Stands until buildWith sets the result, so an attempt that fails a check does not keep the
    // outcome of the run before.
    m_outcome = Outcome::None;
    // The module's fields first.
    const Values v = values();
    if (!checkFields(v))
        return;

    // The old preview is discarded before the range is checked.
    m_pane->clear();

    // From here on the context holds the range as typed, even if the check that follows refuses
    // it.
    readRange();
    const RangeCheck rc = m_def.window.rangeFields ? checkRange(m_c.printRange) : RangeCheck::Ok;
    // With "Tümü" checkRange has just set the bounds to 1 and 99, and the entries are made to show
    // that; with "Sayfalar" the typed numbers stay for the user to correct.
    if (!isPages(m_c.printRange))
        writeRange();
    if (rc != RangeCheck::Ok) {
        ui().message(rangeMessage(rc));
        focusField(rc == RangeCheck::NotPositive ? m_from : m_to);
        return;
    }
    // The entries go into the context only after the field and range checks have passed, and
    // before the build, which may read them from there.
    for (int i = 0; i < m_def.fields.size(); ++i)
        if (m_def.fields[i].store)
            m_def.fields[i].store(m_c, v.value(m_def.fields[i].name));
    buildNow();
}

bool ReportWindow::checkFields(const Values &v)
{
    // Stops at the first field that fails, in the order of the definition, so one message is shown
    // and the focus goes to that field. The module's own check comes last and can count on these
    // tests having passed.
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const Field &f = m_def.fields[i];
        if (f.required && isEmptyField(f)) {
            ui().message(textEmpty);
            focusField(m_fieldWidgets[i]);
            return false;
        }
        // An empty combination that is not required passes; it is a typed code that has to be on
        // the list.
        if (f.typed && !f.outsideList.isEmpty() && !isEmptyField(f)
            && !inCombinationList(static_cast<QComboBox *>(m_fieldWidgets[i]), v.value(f.name).toString())) {
            ui().message(f.outsideList);
            focusField(m_fieldWidgets[i]);
            return false;
        }
    }
    if (m_def.hooks.check) {
        // The hook writes the name of the field to focus into this text; an empty message from the
        // hook means that the values are accepted.
        QString focus;
        const QString msg = m_def.hooks.check(m_c, v, &focus);
        if (!msg.isEmpty()) {
            ui().message(msg);
            focusField(fieldWidget(focus));
            return false;
        }
    }
    return true;
}

void ReportWindow::runButton(const Button &b)
{
    if (m_building || (!b.run && !b.act && !b.builds))
        return;
    const Values v = values();
    // The kinds of button are tried in a fixed order: builds goes before act, and act before run.
    // A builds button makes the pages of another definition from the fields of this window and
    // returns here, so emptiesPreview has no effect on it.
    if (b.builds) {
        if (b.checksFields && !checkFields(v))
            return;
        // The check of the definition to be built comes on top of the window's own, which ran just
        // before only if checksFields is set.
        if (b.builds->hooks.check) {
            QString focus;
            const QString msg = b.builds->hooks.check(m_c, v, &focus);
            if (!msg.isEmpty()) {
                ui().message(msg);
                focusField(fieldWidget(focus));
                return;
            }
        }
        for (int i = 0; i < m_def.fields.size(); ++i)
            if (m_def.fields[i].store)
                m_def.fields[i].store(m_c, v.value(m_def.fields[i].name));
        buildWith(*b.builds);
        return;
    }
    if (b.checksFields && !checkFields(v))
        return;
    // showLists reads the pane's document, so calling it after the pane has been cleared empties
    // the tables as well.
    if (b.emptiesPreview) {
        m_pane->clear();
        m_outcome = Outcome::None;
        showLists();
    }
    if (!b.act) {
        b.run(m_c, v);
        return;
    }
    // The document still belongs to the pane and is null when nothing has been built or the
    // preview was emptied just above, so act has to allow for null. The values are those read at
    // the click; a later setField changes the screen but not them.
    ButtonRun run{m_c, v, m_pane->document(), [this](const QString &name, const QVariant &value) { setField(name, value); }};
    b.act(run);
}

void ReportWindow::setField(const QString &name, const QVariant &value)
{
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const Field &f = m_def.fields[i];
        // The loop goes on after a match, and a name that no field has is passed over without a
        // message.
        if (f.name != name)
            continue;
        QWidget *w = m_fieldWidgets[i];
        switch (f.kind) {
        case Field::Kind::Text:
        case Field::Kind::Number: static_cast<QLineEdit *>(w)->setText(value.toString()); break;
        case Field::Kind::Date: static_cast<QDateEdit *>(w)->setDate(value.toDate()); break;
        case Field::Kind::Choice: {
            auto *cb = static_cast<QComboBox *>(w);
            if (f.typed) {
                cb->setEditText(value.toString());
                break;
            }
            // A value that is not on the list leaves the selection as it is; the Option case below
            // behaves the same way.
            const int at = cb->findData(value);
            if (at >= 0)
                cb->setCurrentIndex(at);
            break;
        }
        case Field::Kind::Check: static_cast<QCheckBox *>(w)->setChecked(value.toBool()); break;
        // left with -1 returns the whole text, so a memo without a length is not cut.
        case Field::Kind::Memo: static_cast<QPlainTextEdit *>(w)->setPlainText(value.toString().left(f.length > 0 ? f.length : -1)); break;
        case Field::Kind::Option:
            for (int k = 0; k < f.items.size(); ++k)
                if (f.items[k].second == value)
                    if (QRadioButton *rb = optionRadio(w, f.name, k))
                        rb->setChecked(true);
            break;
        }
    }
}

// Builds from what is on the screen without the checks and the storing that accept does first;
// runReportWindow uses it this way when a window builds on opening.
void ReportWindow::buildNow() { buildWith(m_def); }

void ReportWindow::buildWith(const ReportDef &def)
{
    if (m_building)
        return;
    m_building = true;
    setStatus(textPreparing);
    // The old pages and lists go before the build starts, so a refused or failed run leaves
    // nothing of the former report on show.
    m_pane->clear();
    showLists();

    // The bar goes round as the rows are printed, the counter follows the persons; both are
    // redrawn now and then, never per row.
    int steps = 0, persons = -1;
    // persons starts at -1, so the label keeps its opening text until the run reports its first
    // count; a run that counts nobody leaves a blank counter blank.
    engine::Progress progress(m_pb, [&](int) {
        if (m_count && persons >= 0)
            m_count->setText(QString::number(persons));
    });
    db::Status st;
    Outcome outcome = Outcome::None;
    QString refusal;
    const Values v = values();
    // The callbacks refer to local variables of this method. That holds because the ReportRun they
    // are set on ends inside buildReport.
    Document doc = buildReport(m_c, def, v, &st, [&](ReportRun &run) {
        run.onStep = [&] { progress.step(++steps); };
        run.onCount = [&](int n) {
            persons = n;
            // Passes the step number unchanged: the counter gets its chance to be redrawn without
            // moving the bar on.
            progress.step(steps);
        };
        // A field set during the build changes on the screen, while this run goes on with the
        // values read before it started.
        run.onSetField = [this](const QString &name, const QVariant &value) { setField(name, value); };
    }, &outcome, &refusal);
    progress.finish(steps);
    m_building = false;
    m_outcome = outcome;
    // The preview's size follows the paper of this build.
    if (outcome != Outcome::Built) {
        m_pane->setPaper(doc.paper);
        // Nothing of a refused or failed build is offered for printing.
        m_pb->setValue(0);
        if (outcome == Outcome::Failed) {
            setStatus(st.text);
            showFailure({}, st);
        } else {
            // What remains here is a refusal: its text, if there is one, is shown as a message,
            // and the status line is cleared.
            setStatus(QString());
            if (!refusal.isEmpty())
                ui().message(refusal);
        }
        return;
    }
    // The scale is that of the window's own definition, also when a button built another one. It
    // is set before the document so that the page is rendered once, at its final size. A scale of
    // 0 or less keeps the zoom the user last chose.
    if (m_def.window.previewScale > 0)
        m_pane->setZoom(m_def.window.previewScale);
    // The document is moved into the pane, which owns it from here on; showLists below therefore
    // reads it from the pane and must come after this line.
    m_pane->setDocument(std::make_unique<Document>(std::move(doc)));
    setStatus(textReady);
    showLists();
}

void ReportWindow::showLists()
{
    // Each table is emptied first and filled only if the pane has a document with a list of its
    // name, so this one method serves both to clear and to fill.
    for (QTableWidget *table : m_lists) {
        table->clear();
        table->setRowCount(0);
        table->setColumnCount(0);
        if (!m_pane->document())
            continue;
        for (const ListTable &t : m_pane->document()->lists) {
            if (t.name != table->objectName())
                continue;
            table->setColumnCount(int(t.headers.size()));
            table->setHorizontalHeaderLabels(t.headers);
            table->setRowCount(int(t.rows.size()));
            // Cells beyond the headers are dropped and short rows leave cells blank: with 3
            // headers, a row of 5 texts shows its first 3.
            for (int i = 0; i < t.rows.size(); ++i)
                for (int j = 0; j < t.rows[i].size() && j < t.headers.size(); ++j)
                    table->setItem(i, j, new QTableWidgetItem(t.rows[i][j]));
            table->resizeColumnsToContents();
        }
    }
}

int runReportWindow(Context &c, const ReportDef &def)
{
    ReportWindow w(c, def);
    // A zero timer fires once an event loop is running, so the build starts inside runModal and
    // not before the window opens. Being tied to the window, the call is dropped if the window is
    // gone by then.
    if (def.window.buildOnOpen)
        QTimer::singleShot(0, &w, &ReportWindow::buildNow);
    return ui().runModal(&w);
}

} // namespace ogris::report
