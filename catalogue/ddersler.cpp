/*
 * Runs the window in which the courses offered in each term are searched, added, changed and
 * deleted. The search controls are gathered into a TermOfferSearch, termOfferQuery turns that into
 * SQL or refuses it with a message, and the rows go into the queue that the table view shows.
 * Adding, changing and deleting go through the form engine, which works on the same queue and is
 * steered by the specification from dderslerSpec. That specification also ties in the callbacks
 * defined here, such as the catalogue lookup and the text for a deletion.
 */
#include "catalogue/ddersler.h"

#include "catalogue/aktarma.h"
#include "catalogue/dersler.h"
#include "catalogue/groupheads.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "menurights.h"
#include "procedures.h"
#include "engine/workingvalues.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::catalogue {

namespace {

engine::FormField field(const QString &prompt, const QStringList &columns)
{
    engine::FormField f;
    f.prompt = prompt;
    f.columns = columns;
    return f;
}

// The specification, the list queue and the records read by key all take the name from here, so
// they cannot drift apart.
const QString table = QStringLiteral("ogr.DONDERSLER1");

// When the course number is accepted: the course's names come from the catalogue; a
// course missing from it is reported and the cursor goes back to the code.
void catalogueLookup(Context &c, engine::FormAccess &form, const QString &column)
{
    // The code's three entries are accepted one at a time; only with the number, the last of them,
    // is the catalogue key complete.
    if (column != u"DKOD")
        return;
    db::Record course(c.db->table(QStringLiteral("ogr.DERSLER1")));
    course.set(QStringLiteral("DBIRKOD"), form.value(QStringLiteral("DBIRKOD")).toLongLong())
        .set(QStringLiteral("DBOLKOD"), form.value(QStringLiteral("DBOLKOD")).toLongLong())
        .set(QStringLiteral("DKOD"), form.value(QStringLiteral("DKOD")).toLongLong());
    const db::Status st = c.db->get(course);
    if (st.ok()) {
        form.setValue(QStringLiteral("DERSAD"), course.text(QStringLiteral("DERSAD")));
        form.setValue(QStringLiteral("INGDERSAD"), course.text(QStringLiteral("INGDERSAD")));
        return;
    }
    // A course that does not exist is the user's slip and gets a plain message; any other status
    // is a database failure and is reported with table and key.
    if (st.code == db::RecordNotFound)
        ui().message(QStringLiteral("Ders Katalogda Bulunamamıştır"));
    else
        reportReadFailure(c, QStringLiteral("ogr.DERSLER1"), QStringLiteral("DERSKEY"), st);
    // Both kinds of failure end here, since the successful read has already returned. The name
    // fields are left as they were.
    form.select(QStringLiteral("DBIRKOD"));
}

} // namespace

// Blanks at the end are forgiven, blanks in front are not: " 305101" has seven characters but
// fails at the first. The range test accepts only the digits 0 to 9, where QChar::isDigit would
// also let through digits of other scripts.
bool isCourseCode(const QString &typed)
{
    const QString code = rtrim(typed);
    if (code.size() != 7)
        return false;
    for (QChar ch : code)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Serves as the enabledFor callback of the ST field in the form below.
bool maySetEvaluation(const Context &c) { return MenuRights(FrameLogin::of(c)).privileged(); }

// Joins term, course code and course name with hyphens, so the record must have been read in full
// and not just hold its key.
QString termCourseDeletionText(const db::Record &r)
{
    return termText(int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM")))) + QLatin1Char('-')
        + CourseCode::fromRecord(r).text() + QLatin1Char('-') + r.text(QStringLiteral("DERSAD"));
}

// Search kind 2 looks for one course; every other value searches by department group. Without a
// value the user has already been told why, so the caller only has to stop.
std::optional<engine::ListQuery> termOfferQuery(Context &c, const TermOfferSearch &s)
{
    engine::ListQuery q;
    if (s.SC == 2) {
        // Must come first: the slices below take the digits by position and would turn a malformed
        // code into zeros or a different course.
        if (!isCourseCode(s.DERSKOD)) {
            ui().message(QStringLiteral("DERS KODU YANLIŞ GİRİLDİ..."));
            return std::nullopt;
        }
        if (c.kul.BIRKODU > 0) {
            const QString esd = esdblkdbul(c, s.DERSKOD.left(4));
            // Access follows the department's equivalence code, not the digits typed. If
            // esdblkdbul answers "0712" for the "0305" of course 0305101, a user of unit 7 may see
            // the course and a user of unit 3 may not. A user whose BIRKODU is 0 or less skips the
            // check.
            if (codeNumber(QStringView(esd).left(2)) != c.kul.BIRKODU) {
                ui().message(QStringLiteral("bu derse erişim hakkınız yok "));
                return std::nullopt;
            }
        }
        // Every term in which the course was offered; the year and term play no part.
        q.sql = QStringLiteral("SELECT * FROM ogr.DONDERSLER1 WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? "
                               "ORDER BY AKTYIL, DONEM");
        // "0305101" is bound as 3, 5 and 101. Blanks that isCourseCode allowed at the end lie
        // beyond these positions and do no harm.
        q.binds << s.DERSKOD.left(2).toInt() << s.DERSKOD.mid(2, 2).toInt() << s.DERSKOD.mid(4, 3).toInt();
        return q;
    }
    // The term's courses of every department of the group, department after department.
    q.sql = QStringLiteral("SELECT D.* FROM ogr.DONDERSLER1 D WHERE D.AKTYIL = ? AND D.DONEM = ? "
                           "AND EXISTS (SELECT 1 FROM ogr.BOLUM1 B WHERE B.BIRKOD = D.DBIRKOD AND B.BOLKOD = D.DBOLKOD "
                           "AND SUBSTR(B.ESDBLKD, 1, 4) = ?) "
                           "ORDER BY D.DBIRKOD, D.DBOLKOD, D.DKOD");
    // The binds follow the question marks: year, term, then the four code characters at the start
    // of the chosen entry. As the departments are tested with EXISTS and not joined, a course is
    // listed once however many of them match.
    q.binds << s.AKTYIL << s.DONEM << s.BOLUM.left(4);
    return q;
}

// Built once, by the lambda, on the first call. The reference stays valid until the program ends,
// which is why the window can keep it as a member.
const engine::ListFormSpec &dderslerSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("ddersler");
        s.formProcedure = QStringLiteral("DONDERSISLEM");
        s.table = table;
        s.list.window = QStringLiteral("DONDERSIZLE");
        s.list.caption = QStringLiteral("DÖNEMLİK DERS İŞLEMLERİ (DDERSLER)");
        s.list.control = QStringLiteral("DONDERSLISTE");
        s.list.columns = {{QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                     {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Yarıyıl")},
                     {QStringLiteral("SOMESTR"), 2, 0, QStringLiteral("Dönem")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")}};
        s.list.progressCycle = 20;

        s.form.window = QStringLiteral("DONDERSEKRAN");
        s.form.caption = QStringLiteral("DÖNEMLİK DERSLER - 131120111510");
        auto entry = [](const QString &prompt, const QString &column, int width = 0, int digits = 0) {
            F f = field(prompt, {column});
            f.width = width;
            f.digits = digits;
            return f;
        };
        // Stored values count from 1 in the order of the texts, in line with captions such as
        // "1:GÜZ" and "2:BAHAR". Inserting or moving a text would give existing rows another
        // meaning.
        auto option = [](const QString &prompt, const QString &column, const QStringList &texts) {
            F f = field(prompt, {column});
            f.kind = F::Options;
            f.options = texts;
            for (int i = 0; i < texts.size(); ++i)
                f.optionValues << i + 1;
            return f;
        };
        auto check = [](const QString &prompt, const QString &column) {
            F f = field(prompt, {column});
            f.kind = F::Check;
            f.options = {QStringLiteral("1"), QStringLiteral("0")};
            return f;
        };
        F code = field(QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")});
        // The widths add up to the seven digits that isCourseCode asks for, and they match the
        // columns in order.
        code.columnDigits = {2, 2, 3};
        code.help = QStringLiteral("Ders Kodunu Boş Geçmeyiniz...");
        // Fills both the Turkish and the English name, so these two fields further down seldom
        // need typing.
        code.onAccepted = catalogueLookup;
        F year = entry(QStringLiteral("Aktif Yıl"), QStringLiteral("AKTYIL"), 0, 4);
        year.help = QStringLiteral("Aktif Yılı Boş Geçmeyiniz...");
        // Two columns share one field without a prompt; the user sees them but cannot edit them.
        F stamp = field(QString(), {QStringLiteral("TARIH"), QStringLiteral("USERNAME")});
        stamp.readOnly = true;
        F evaluation = option(QStringLiteral("Sınav Değerlendirme"), QStringLiteral("ST"),
                              {QStringLiteral(" Bağıl Değerlendirme"), QStringLiteral(" 23. Madde")});
        evaluation.enabledFor = maySetEvaluation;
        s.form.fields = {
            code,
            entry(QStringLiteral("Ders Adı"), QStringLiteral("DERSAD"), 50),
            year,
            option(QStringLiteral("Yarıyıl"), QStringLiteral("DONEM"), {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR"), QStringLiteral("3:YAZ")}),
            entry(QStringLiteral("Kur.Saati"), QStringLiteral("DERSTEO")),
            entry(QStringLiteral("Uyg.Saati"), QStringLiteral("DERSUYG")),
            entry(QStringLiteral("Lab.Saati"), QStringLiteral("DERSLAB")),
            entry(QStringLiteral("Kredisi (AKTS)"), QStringLiteral("DERSKRE")),
            option(QStringLiteral("Değerlendirme"), QStringLiteral("DEGSEK"), {QStringLiteral("1:Not"), QStringLiteral("2:Başarı")}),
            check(QStringLiteral("Baş.Notuna Etkisi Yok"), QStringLiteral("TRANSFLAG")),
            check(QStringLiteral("Hazırlık Dersi "), QStringLiteral("HAZIRLIK")),
            entry(QStringLiteral("Seminer Saati"), QStringLiteral("SEMINER")),
            entry(QStringLiteral("Haftalık Ders Saati"), QStringLiteral("DERSSAAT")),
            entry(QStringLiteral("Dönem"), QStringLiteral("SOMESTR"), 2),
            entry(QStringLiteral("İngilizce Ders Adı"), QStringLiteral("INGDERSAD"), 50),
            // Written by relative grading: wide enough to show and keep what it wrote.
            entry(QStringLiteral("Bağıl Değerlendirmede Esas Alınan Sınıf Ortalaması...."), QStringLiteral("SNFORT"), 24),
            entry(QStringLiteral("Sıınıf Ortalması Hesabına Dahil Edilen Öğrenci Sayısı....."), QStringLiteral("DOGRSAY"), 24),
            stamp,
            evaluation,
        };
        // A new row starts with the first term and the first kind of assessment chosen. ST starts
        // at 0, which matches neither of its option values 1 and 2, so no evaluation is
        // preselected.
        s.form.prepareNew = [](const Context &, db::Record &row) {
            row.set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DEGSEK"), 1).set(QStringLiteral("ST"), 0);
        };
        s.form.unitCheck.unitOf = courseUnit;
        // Copies the name set further up, so it has to stay below that assignment.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("ddersler(DONDUPD)");
        s.update.deletionLabel = QStringLiteral("DONDFILE");
        s.update.deletionText = termCourseDeletionText;
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

// ------------------------------------------------------------------ list window

namespace {

// Keeps references to the context and the specification, which must both outlive it. The queue and
// the controls have the dialog as their Qt parent and are destroyed with it, hence the plain
// pointers and no destructor.
class DonDersWindow : public QDialog {
public:
    explicit DonDersWindow(Context &c) : m_c(c), m_spec(dderslerSpec())
    {
        setObjectName(m_spec.list.window);
        setWindowTitle(m_spec.list.caption);
        // Created before the view, which is built on it. It holds only the list columns, so a
        // whole row has to be read again before a form can show it.
        m_queue = new engine::ListQueue(c.db->table(table), m_spec.list.columns, this);

        // Search controls
        m_bolum = new QComboBox(this);
        m_bolum->setObjectName(QStringLiteral("SCR:BOLUM"));
        // Has to come before the loop, which takes the entries from c.picklists.
        const QString start = fillGroupHeads(c);
        for (const BolsecqEntry &e : c.picklists.BOLSECQ)
            m_bolum->addItem(e.BOLUM);
        m_bolumStart = start;
        m_bolum->setPlaceholderText(start);
        // When the start text is not in the list, findText gives -1 and nothing is selected; the
        // placeholder then shows the start text, and search falls back on it too.
        m_bolum->setCurrentIndex(int(m_bolum->findText(start)));
        // The department value starts as the last entry read and follows the choice.
        c.scr.BOLUM = start;
        engine::sharesWorkingValue(m_bolum, &c.scr.BOLUM);

        m_year = new QLineEdit(QString::number(c.scr.AKTYIL), this);
        m_year->setObjectName(QStringLiteral("AKTYIL"));
        engine::setUpEntry(m_year, engine::digitsRule(4));
        m_year->installEventFilter(this);
        m_code = engine::newEntry(this, QStringLiteral("DERSKOD"), engine::textRule(7));

        // A working term outside 1 to 3 leaves all three radios unchecked, though the group's
        // value still carries it.
        m_term = radios(QStringLiteral("Yarıyıl"), QStringLiteral("DONEM"),
                        {QStringLiteral(" Güz"), QStringLiteral(" Bahar"), QStringLiteral("Yaz")}, c.scr.DONEM);
        // The positions are the search kinds termOfferQuery knows: 1 for the department group and
        // 2 for the course code.
        m_kind = radios(QString(), QStringLiteral("SC"), {QStringLiteral(" Bölüm ..."), QStringLiteral(" Ders kodu ....")}, 1);

        m_bar = engine::listProgress(this, m_spec.list.progressCycle);
        m_count = engine::countLabel(this);
        setCounter(0);

        m_view = engine::listView(this, m_spec.list.control, m_queue);
        // The list keys lead to the same methods as the buttons for adding and deleting.
        engine::onListKeys(m_view, [this] { onAdd(); }, [this] { openSelected(engine::Mode::Delete); });

        // Column buttons that sort the list.
        auto *heads = new QHBoxLayout;
        const struct {
            const char *name, *caption;
            QStringList columns;
        } sorts[] = {
            {"BDERSKOD", "Ders Kodu", {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}},
            {"BAKTYIL", "Yıl", {QStringLiteral("AKTYIL")}},
            {"BDONEM", "Yarıyıl", {QStringLiteral("DONEM")}},
            {"BSOMESTR", "Dönem", {QStringLiteral("SOMESTR")}},
            {"BDERSAD", "Ders Adı", {QStringLiteral("DERSAD")}},
        };
        for (const auto &s : sorts) {
            // The button helper takes the caption first and the name second, the reverse of the
            // order in the table above.
            auto *b = button(s.caption, s.name);
            // A copy for the lambda: the sorts table is gone once the constructor ends, long
            // before a button is clicked.
            const QStringList columns = s.columns;
            connect(b, &QPushButton::clicked, this, [this, columns] { m_queue->sortBy(columns); });
            heads->addWidget(b);
        }
        heads->addStretch();

        auto *aktar = button("Aktarma Yap", "AKTAR");
        auto *add = button("Ekle", "EKLE");
        auto *del = button("Sil", "SIL");
        auto *change = button("Düzelt", "DUZELT");
        auto *exit = engine::exitButton(this);
        m_find = button("BUL", "BBUL");
        // The filter makes keyboard focus on this button start a search, see eventFilter.
        m_find->installEventFilter(this);

        auto *searchRow = new QHBoxLayout;
        searchRow->addWidget(new QLabel(QStringLiteral("Bölüm Kodu"), this));
        searchRow->addWidget(m_bolum, 1);
        searchRow->addWidget(new QLabel(QStringLiteral("Aktif Yıl ve Dönem ..."), this));
        searchRow->addWidget(m_year);
        searchRow->addWidget(m_term);
        auto *codeRow = new QHBoxLayout;
        codeRow->addWidget(m_kind);
        codeRow->addWidget(new QLabel(QStringLiteral("Ders Kodu"), this));
        codeRow->addWidget(m_code);
        codeRow->addWidget(m_find);
        codeRow->addStretch();
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(aktar);
        buttons->addStretch();
        buttons->addWidget(add);
        buttons->addWidget(del);
        buttons->addWidget(change);
        buttons->addWidget(exit);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(engine::countCaption(this, m_spec.list.counterText));
        bottom->addWidget(m_count);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(searchRow);
        lay->addLayout(codeRow);
        lay->addLayout(bottom);
        lay->addLayout(heads);
        lay->addWidget(m_view, 1);
        lay->addLayout(buttons);
        engine::sizeWindow(this, 760, 560);

        connect(m_find, &QPushButton::clicked, this, &DonDersWindow::search);
        connect(aktar, &QPushButton::clicked, this, [this] { aktarma(m_c); });
        connect(add, &QPushButton::clicked, this, &DonDersWindow::onAdd);
        connect(change, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Change); });
        connect(del, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Delete); });
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_view, &QTableView::doubleClicked, this, [this] {
            if (selected() >= 0)
                openSelected(engine::Mode::Change);
        });
    }

    // Reads the controls afresh each time, so nothing has to be kept in step between searches.
    void search()
    {
        TermOfferSearch s;
        s.SC = m_kind->property("value").toInt();
        // With no entry selected the start department is used, the same one the placeholder shows.
        s.BOLUM = m_bolum->currentIndex() >= 0 ? m_bolum->currentText() : m_bolumStart;
        s.AKTYIL = m_year->text().toInt();
        s.DONEM = m_term->property("value").toInt();
        s.DERSKOD = m_code->text();
        // On a refusal the rows of the previous search stay in the list.
        const std::optional<engine::ListQuery> q = termOfferQuery(m_c, s);
        if (!q)
            return;
        // Passes each count on to the counter label, so the number grows while the rows are read.
        engine::Progress progress(m_bar, [this](int n) { setCounter(n); });
        const db::Status st = engine::fillQueue(m_c, m_spec, *m_queue, *q, [&](int count, int) { progress.step(count); });
        progress.finish(m_queue->rowCount());
        // The last row is selected, so the view ends up at the end of the list as it also does
        // after adding.
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        engine::fitColumns(m_view);
        // Looked at last, so the bar, the selection and the column widths are settled after a
        // failed read as well.
        if (!st.ok())
            showFailure({}, st);
    }

protected:
    // Only watches the two controls; the event is always passed on to the base class, so the focus
    // change itself still takes place.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_year && e->type() == QEvent::FocusIn) {
            // Entering the year field puts last calendar year into it (not the return of
            // the focus when the window becomes active again).
            const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
            // Entering the field on a day in 2024 puts 2023 there and replaces what was typed
            // before. The two excluded reasons cover a return from another window, such as a
            // message box, or from a popup menu; without them such a return would wipe out the
            // user's year.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                m_year->setText(QString::number(m_c.clock.today().year() - 1));
        } else if (o == m_find && e->type() == QEvent::FocusIn) {
            // Moving onto "BUL" with the keyboard searches as a click does.
            const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
            // Focus gained by mouse is left out because the click that follows searches by itself
            // and the search would run twice. The call is queued so that it starts after the focus
            // event is finished, as a search can open a message box.
            if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason)
                QMetaObject::invokeMethod(this, [this] { search(); }, Qt::QueuedConnection);
        }
        return QDialog::eventFilter(o, e);
    }

private:
    // Captions contain Turkish letters and are decoded as UTF-8; the object names are plain ASCII.
    QPushButton *button(const char *text, const char *name)
    {
        return engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
    }
    // An option group whose "value" property is the position (from 1) of its checked radio.
    QGroupBox *radios(const QString &title, const QString &name, const QStringList &texts, int checked)
    {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(name);
        box->setProperty("value", checked);
        auto *lay = new QHBoxLayout(box);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < texts.size(); ++i) {
            auto *r = new QRadioButton(texts[i], box);
            // Done before the button joins the group and before the signals are connected, so the
            // initial value comes from the property set above and not from a signal.
            r->setChecked(i + 1 == checked);
            group->addButton(r, i + 1);
            lay->addWidget(r);
        }
        connect(group, &QButtonGroup::idClicked, box, [box](int id) { box->setProperty("value", id); });
        // Also catches changes that are not clicks, such as one made by code. Moving from one
        // radio to another toggles both, and only the one switched on may set the value; otherwise
        // the old position could overwrite the new.
        connect(group, &QButtonGroup::idToggled, box, [box](int id, bool on) {
            if (on)
                box->setProperty("value", id);
        });
        return box;
    }
    int selected() const { return engine::selectedRow(m_view); }
    void setCounter(int n) { engine::showCount(m_count, n); }

    // The position -1 tells the form that no existing row is being edited. Selection and counter
    // are brought up to date afterwards even if the user cancelled, which then changes only the
    // selection.
    void onAdd()
    {
        db::Record empty(m_c.db->table(table));
        engine::runForm(m_c, m_spec, engine::Mode::Add, empty, m_queue, -1);
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        setCounter(m_queue->rowCount());
    }
    // The row is fetched from the database by its key, so the form starts from the current values
    // and has all columns, not just those of the list.
    void openSelected(engine::Mode mode)
    {
        const int pos = selected();
        if (pos < 0)
            return;
        db::Record row(m_c.db->table(table));
        m_queue->keyInto(pos, row);
        if (!m_c.db->get(row).ok())
            return; // the row is gone: nothing happens
        engine::runForm(m_c, m_spec, mode, row, m_queue, pos);
        // A change leaves the number of rows as it was; only a deletion can alter it.
        if (mode == engine::Mode::Delete)
            setCounter(m_queue->rowCount());
    }

    Context &m_c;
    const engine::ListFormSpec &m_spec;
    engine::ListQueue *m_queue;
    QComboBox *m_bolum;
    // The department the window opened with, kept for searches made while the combo box has no
    // selection.
    QString m_bolumStart;
    QLineEdit *m_year;
    QLineEdit *m_code;
    QGroupBox *m_term;
    QGroupBox *m_kind;
    QProgressBar *m_bar;
    QLabel *m_count;
    QTableView *m_view;
    QPushButton *m_find;
};

} // namespace

// The window lives on the stack, so it and its list are gone when the modal run ends.
void ddersler(Context &c)
{
    DonDersWindow w(c);
    ui().runModal(&w);
}

// Has to run before anything calls the procedure by name. The arguments of such a call are
// ignored, as the window takes its starting values from the context.
void registerDdersler()
{
    procedures().add(QStringLiteral("ddersler"), QStringLiteral("Dönemlik Dersler"),
                     [](Context &c, const QVariantList &) { ddersler(c); });
}

} // namespace ogris::catalogue
