// The window of the summer-school grade calculation: the summer, the term of the lock codes,
// one student or all, the minor programme, guests ("Q" only) and a fixed target course; the
// evaluation list with its note, the GPA and letter tabs of the follow-up, and the wait
// window of the long steps.

#include "grading/yazokulu_window.h"
#include "engine/rowsmodel.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "engine/spooledlist.h"
#include "grading/gradetabs.h"
#include "grading/marks.h"
#include "grading/yazkaydet_followup.h"
#include "interaction.h"
#include "report/pictures.h"

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::grading {

using engine::RowsModel;



namespace {

// The columns pass 0 places for whole numbers such as the success mark and the credits, and rely
// on the default of 2 for points and grade averages.
QString dec(const Decimal &v, int places = 2) { return v.toString(places); }

// The parent owns the label, so callers keep a plain pointer and never delete it. Most labels
// start empty and are filled later through setText.
QLabel *named(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The evaluation list, read from its file as the view shows it: the status column in the
// colour of its style.
class SummerModel : public engine::SpooledModel<SummerEntry> {
public:
    // The column order is part of the contract with data(), which colours column 0, so the status
    // column must stay first. Both TN columns, the first 4N column and the last three show a
    // constant "0"; NOT4 goes in the second 4N. BNOT drops the decimals at no loss because
    // summerMark already rounds: exam marks 45 and 60 give 13.5 + 42 = 55.5, stored as 56.
    explicit SummerModel(QObject *parent)
        : engine::SpooledModel<SummerEntry>(
              {{QStringLiteral("Durum"), [](const SummerEntry &e) { return e.ST; }},
               {QStringLiteral("ÖĞRENCİ NO"), [](const SummerEntry &e) { return e.OGR_NUM; }},
               {QStringLiteral("ADI SOYADI"), [](const SummerEntry &e) { return e.AD_SOY; }},
               {QStringLiteral("VZ"), [](const SummerEntry &e) { return e.VIZE; }},
               {QStringLiteral("FN"), [](const SummerEntry &e) { return e.FINAL; }},
               {QStringLiteral("BNOT"), [](const SummerEntry &e) { return dec(e.BAS_NOT, 0); }},
               {QStringLiteral("TN"), [](const SummerEntry &) { return QStringLiteral("0"); }},
               {QStringLiteral("TN"), [](const SummerEntry &) { return QStringLiteral("0"); }},
               {QStringLiteral("4N"), [](const SummerEntry &) { return QStringLiteral("0"); }},
               {QStringLiteral("4N"), [](const SummerEntry &e) { return e.NOT4; }},
               {QStringLiteral("HARF NOT"), [](const SummerEntry &e) { return e.HARF_NOT; }},
               {QStringLiteral("Yıl"), [](const SummerEntry &e) { return e.YIL; }},
               {QStringLiteral("D"), [](const SummerEntry &e) { return e.DONEM; }},
               {QStringLiteral("BR"), [](const SummerEntry &e) { return report::zeroPadded(e.DBIRKOD, 2); }},
               {QStringLiteral("BL"), [](const SummerEntry &e) { return report::zeroPadded(e.DBOLKOD, 2); }},
               {QStringLiteral("DK"), [](const SummerEntry &e) { return e.DKOD; }},
               {QStringLiteral("DA"), [](const SummerEntry &e) { return e.DERSAD; }},
               {QStringLiteral("klt"), [](const SummerEntry &e) { return e.KILIT; }},
               {QStringLiteral("DKD"), [](const SummerEntry &e) { return e.DERKOD; }},
               {QStringLiteral("X-X"), [](const SummerEntry &) { return QStringLiteral("0"); }},
               {QStringLiteral("(X-X)2"), [](const SummerEntry &) { return QStringLiteral("0"); }},
               {QStringLiteral("ZN"), [](const SummerEntry &) { return QStringLiteral("0"); }}},
              parent)
    {
    }
    // Adds text and background colours for the status cell and leaves every other cell and role to
    // the base model.
    QVariant data(const QModelIndex &i, int role) const override
    {
        // The row is compared with count() before rowAt(), since the list can be swapped or
        // emptied and an index the view still holds may lie past its end. The role is tested here
        // too, so a request for the cell's text does not end in the switch.
        if (i.isValid() && i.column() == 0 && i.row() < count() && (role == Qt::ForegroundRole || role == Qt::BackgroundRole)) {
            // STIL1 is set by the code that builds the entry. Styles 1 to 3 change the text colour
            // and return an empty QVariant for the background, which Qt takes as the view's own
            // colour.
            switch (rowAt(i.row()).STIL1) {
            case 1:
                return role == Qt::ForegroundRole ? QVariant(QBrush(Qt::blue)) : QVariant();
            case 2:
                return role == Qt::ForegroundRole ? QVariant(QBrush(Qt::darkGreen)) : QVariant();
            case 3:
                return role == Qt::ForegroundRole ? QVariant(QBrush(Qt::black)) : QVariant();
            case 4:
                // The one style that answers both roles: red text on yellow.
                return QBrush(role == Qt::ForegroundRole ? Qt::red : Qt::yellow);
            default:
                // Style 0, the default of SummerEntry, and unknown numbers keep the view's normal
                // colours.
                return {};
            }
        }
        return engine::SpooledModel<SummerEntry>::data(i, role);
    }
};

using StudentModel = RowsModel<TabStudent>;
// The follow-up's lists are kept in files; the views read the rows they show.
using GpaModel = engine::SpooledModel<GpaListEntry>;
using LetterModel = engine::SpooledModel<LetterEntry>;

// MESAJVER: text lines, a bar and a counter, opened and closed by the steps themselves.
class WaitWindow : public QDialog {
public:
    // Builds the widgets once; the same window serves every long step, with begin() and end()
    // around each. The texts and the bar span both grid columns, while the caption and its counter
    // share row 2.
    explicit WaitWindow(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("MESAJVER"));
        setWindowTitle(QString());
        auto *g = new QGridLayout(this);
        m_text1 = named(this, QStringLiteral("YAZI1"));
        m_text2 = named(this, QStringLiteral("YAZI2"));
        m_caption = named(this, QStringLiteral("ETIKET1"));
        m_count = named(this, QStringLiteral("KONTSAY"));
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("PBDERS"));
        g->addWidget(m_text1, 0, 0, 1, 2);
        g->addWidget(m_text2, 1, 0, 1, 2);
        g->addWidget(m_caption, 2, 0);
        g->addWidget(m_count, 2, 1);
        g->addWidget(m_bar, 3, 0, 1, 2);
        setMinimumWidth(460);
    }
    // Opened: texts cleared, counter hidden.
    void begin(const QString &text)
    {
        m_text1->setText(text);
        m_text2->clear();
        m_caption->clear();
        m_count->hide();
        m_caption->hide();
        // Each begin() makes a new progress object for the same bar, so nothing of the previous
        // step's total or position carries over. It exists until end(), and its presence is what
        // step() tests.
        m_progress = std::make_unique<engine::Progress>(m_bar, std::function<void(int)>{}, this);
    }
    // Fills and uncovers the two labels that begin() hid. They stay visible until the next
    // begin(), so a step that reports no count must start with its own begin().
    void counter(const QString &caption, int n)
    {
        m_caption->setText(caption);
        m_count->setText(QString::number(n));
        m_caption->show();
        m_count->show();
    }
    void step(const RunStep &s)
    {
        // A step without text leaves the last line standing, so a caller can report bare progress
        // without blanking the message.
        if (!s.text.isEmpty())
            m_text1->setText(s.text);
        // A step that arrives outside begin() and end() may still change the text but has no bar
        // to move. The total is passed on before the position each time, so a run whose later
        // phases have a different total is measured against the current one.
        if (m_progress) {
            m_progress->setTotal(s.total);
            m_progress->step(s.done);
        }
    }
    void end()
    {
        // The test makes end() harmless when no begin() came before it or when it is called twice.
        if (m_progress)
            m_progress->finish(0);
        m_progress.reset();
        hide();
    }

private:
    QLabel *m_text1, *m_text2, *m_caption, *m_count;
    QProgressBar *m_bar;
    // Set between begin() and end(), null otherwise.
    std::unique_ptr<engine::Progress> m_progress;
};

// The list on screen is also the working data of the buttons. findEntries() fills m_entries, the
// filter replaces it with a smaller list, save() works on whatever it holds and then shows the
// list that createCourseRows() produced, and writeFile() exports from it. After a main-programme
// save, afterSave() runs the follow-up and fills the second and third tabs from m_followUp.
class SummerWindow : public QDialog {
public:
    explicit SummerWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("EKRAN"));
        setWindowTitle(QStringLiteral("YAZ OKULU NOT HESAPLAMA (yazokulu-220820110934)"));
        auto *lay = new QVBoxLayout(this);

        auto *top = new QGridLayout;
        auto *exit = engine::exitButton(this);
        exit->setObjectName(QStringLiteral("BCIKIS"));
        top->addWidget(exit, 0, 0);
        top->addWidget(new QLabel(QStringLiteral("Yıl"), this), 0, 1);
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("AKTYIL"));
        // The range has to come before the value: a QSpinBox starts with 0 to 99 and clamps, so
        // setting 2024 first would leave 99.
        m_year->setRange(1990, 2100);
        m_year->setValue(c.scr.AKTYIL);
        top->addWidget(m_year, 0, 2);
        auto *termBox = new QWidget(this);
        termBox->setObjectName(QStringLiteral("DONEM"));
        auto *termLay = new QHBoxLayout(termBox);
        termLay->setContentsMargins(0, 0, 0, 0);
        termLay->addWidget(new QLabel(QStringLiteral("Dönem"), termBox));
        m_terms = new QButtonGroup(this);
        // The button ids are the term numbers themselves, 1 and 2, which term() reads back through
        // checkedId().
        for (auto [text, id] : {std::pair{"Güz", 1}, {"Bahar", 2}}) {
            auto *r = new QRadioButton(QString::fromUtf8(text), termBox);
            m_terms->addButton(r, id);
            termLay->addWidget(r);
        }
        // Every stored term other than 2 selects 1, so one button is checked from the start.
        m_terms->button(c.scr.DONEM == 2 ? 2 : 1)->setChecked(true);
        top->addWidget(termBox, 0, 3);
        top->addWidget(new QLabel(QStringLiteral("Öğrenci No ........."), this), 0, 4);
        m_ogrno = engine::newEntry(this, QStringLiteral("OGRNUM"), engine::digitsRule(11));
        top->addWidget(m_ogrno, 0, 5);
        m_minor = new QCheckBox(QStringLiteral("Yandal dersleri yap"), this);
        m_minor->setObjectName(QStringLiteral("YNDL"));
        top->addWidget(m_minor, 0, 6);
        m_guests = new QCheckBox(QStringLiteral(" Dış Üniversiteyi Yap"), this);
        m_guests->setObjectName(QStringLiteral("DUNV"));
        top->addWidget(m_guests, 0, 7);
        top->addWidget(new QLabel(QStringLiteral("Ders Kodu"), this), 1, 1);
        m_target = engine::newEntry(this, QStringLiteral("ZDRKD"), engine::digitsRule(7));
        top->addWidget(m_target, 1, 2);
        m_find = engine::listButton(this, QStringLiteral("Dersleri Bul"), QStringLiteral("BLISTE"));
        m_save = engine::listButton(this, QStringLiteral("Değerlendirmeyi Başlat"), QStringLiteral("BKYDT"));
        m_file = engine::listButton(this, QStringLiteral("Harddiske kaydet"), QStringLiteral("BHARD"));
        m_filter = engine::listButton(this, QStringLiteral("Ders Kaydı Olmayanlar"), QStringLiteral("BFARK"));
        auto *buttons = new QHBoxLayout;
        for (QPushButton *b : {m_find, m_save, m_file, m_filter})
            buttons->addWidget(b);
        buttons->addStretch();
        top->addLayout(buttons, 1, 3, 1, 5);
        // The controls occupy columns 0 to 7; the empty column 8 takes the spare width and keeps
        // them together on the left.
        top->setColumnStretch(8, 1);
        lay->addLayout(top);

        // afterSave() selects tabs by position: 0 is the evaluation, 1 the averages, 2 the
        // letters. Adding or moving a tab means changing those indexes as well.
        m_sheet = new QTabWidget(this);
        m_sheet->setObjectName(QStringLiteral("SHEET1"));
        lay->addWidget(m_sheet, 1);
        {
            auto *page = new QWidget(m_sheet);
            page->setObjectName(QStringLiteral("TAB1"));
            auto *pl = new QVBoxLayout(page);
            m_list = new SummerModel(this);
            m_listView = engine::listView(page, QStringLiteral("LIST3"), m_list);
            pl->addWidget(m_listView, 1);
            m_note = named(page, QStringLiteral("UYARI"));
            m_note->setWordWrap(true);
            pl->addWidget(m_note);
            m_sheet->addTab(page, QStringLiteral("Not Değerlendirme"));
        }
        {
            auto *page = new QWidget(m_sheet);
            page->setObjectName(QStringLiteral("TAB2"));
            auto *pl = new QVBoxLayout(page);
            // Unlike the models over spooled lists, this one is given its rows through setRows(),
            // so it has no list pointer to clear when the window closes.
            m_students = new StudentModel(
                {{QStringLiteral("Sıra"), [](const TabStudent &s) { return s.NUM; }},
                 {QStringLiteral("ÖĞRENCİ NO"), [](const TabStudent &s) { return s.OGR_NUM(); }},
                 {QStringLiteral("ADI SOYADI"), [](const TabStudent &s) { return s.AD_SOY; }},
                 {QStringLiteral("Giriş Yılı"), [](const TabStudent &s) { return s.ogr.KAYYIL; }},
                 {QStringLiteral("BR"), [](const TabStudent &s) { return report::zeroPadded(s.ogr.BIRKOD, 2); }},
                 {QStringLiteral("BL"), [](const TabStudent &s) { return report::zeroPadded(s.ogr.BOLKOD, 2); }},
                 {QStringLiteral("SN"), [](const TabStudent &s) { return s.ogr.SIRNUM; }},
                 {QStringLiteral("Kayıt Şekli"), [](const TabStudent &s) { return s.KAYSEK; }},
                 {QStringLiteral("Kilit"), [](const TabStudent &s) { return s.KILIT; }}},
                this);
            pl->addWidget(engine::listView(page, QStringLiteral("OGRLST"), m_students), 1);
            m_gpa = new GpaModel({{QStringLiteral("Yıl"), [](const GpaListEntry &e) { return e.AKTYIL; }},
                                  {QStringLiteral("D"), [](const GpaListEntry &e) { return e.DONEM; }},
                                  {QStringLiteral("ÖĞRENCİ NO"), [](const GpaListEntry &e) { return e.OGR_NUM; }},
                                  {QStringLiteral("Kredi"), [](const GpaListEntry &e) { return dec(e.KRETOP, 0); }},
                                  {QStringLiteral("Puan"), [](const GpaListEntry &e) { return dec(e.AOTOP); }},
                                  {QStringLiteral("Dön.Gano"), [](const GpaListEntry &e) { return dec(e.DGANO); }},
                                  {QStringLiteral("A.Gano"), [](const GpaListEntry &e) { return dec(e.AGANO); }},
                                  {QStringLiteral("M.Gano"), [](const GpaListEntry &e) { return dec(e.MGANO); }}},
                                 this);
            // The stretch of 2 against 1 gives the averages twice the height of the student list
            // above them.
            pl->addWidget(engine::listView(page, QStringLiteral("GRGLST"), m_gpa), 2);
            m_sheet->addTab(page, QStringLiteral("Gano Hesaplama"));
        }
        {
            auto *page = new QWidget(m_sheet);
            page->setObjectName(QStringLiteral("TAB3"));
            auto *pl = new QVBoxLayout(page);
            // A YAZ of zero is shown as an empty cell, so the column has text just for students
            // whose value is not zero.
            m_letters = new LetterModel({{QStringLiteral("Sıra"), [](const LetterEntry &e) { return e.S; }},
                                         {QStringLiteral("ÖĞRENCİ NO"), [](const LetterEntry &e) { return e.OGR_NUM; }},
                                         {QStringLiteral("ADI SOYADI"), [](const LetterEntry &e) { return e.AD_SOY; }},
                                         {QStringLiteral("Yıl"), [](const LetterEntry &e) { return e.AKTYIL; }},
                                         {QStringLiteral("D"), [](const LetterEntry &e) { return e.DONEM; }},
                                         {QStringLiteral("Ders Kodu"), [](const LetterEntry &e) { return e.DER_KOD; }},
                                         {QStringLiteral("VZ"), [](const LetterEntry &e) { return e.VIZE; }},
                                         {QStringLiteral("FN"), [](const LetterEntry &e) { return e.FINAL; }},
                                         {QStringLiteral("Büt"), [](const LetterEntry &e) { return e.BUT; }},
                                         {QStringLiteral("Yaz"), [](const LetterEntry &e) { return e.YAZ.isZero() ? QString() : dec(e.YAZ, 0); }},
                                         {QStringLiteral("BNOT"), [](const LetterEntry &e) { return e.BASNOT; }},
                                         {QStringLiteral("4N"), [](const LetterEntry &e) { return dec(e.NOT4); }},
                                         {QStringLiteral("Harf"), [](const LetterEntry &e) { return e.HARFNOT; }},
                                         {QStringLiteral("Değişti"), [](const LetterEntry &e) { return e.ST; }},
                                         {QStringLiteral("Sonuç Harf"), [](const LetterEntry &e) { return e.YHARFNOT; }},
                                         {QStringLiteral("A.Gano"), [](const LetterEntry &e) { return dec(e.AGANO); }},
                                         {QStringLiteral("M.Gano"), [](const LetterEntry &e) { return dec(e.MGANO); }}},
                                        this);
            pl->addWidget(engine::listView(page, QStringLiteral("YHRFLST"), m_letters), 1);
            m_sheet->addTab(page, QStringLiteral("Harf Notuna Dönüştürme"));
        }
        m_status = named(this, QStringLiteral("DURUM"));
        lay->addWidget(m_status);
        m_bar = engine::listProgress(this, 60);
        m_bar->setObjectName(QStringLiteral("PB"));
        lay->addWidget(m_bar);
        m_wait = new WaitWindow(this);

        // Guests and the filter are the reserved login's; the file button shows on Ctrl+Alt+S.
        const bool q = isQLogin(c);
        // Hiding the box explicitly matters beyond its looks: findEntries() and save() test
        // isHidden() before they honour its check mark, so other logins cannot reach the guest
        // path.
        m_guests->setVisible(q);
        m_filter->setVisible(q);
        m_file->setVisible(false);
        auto *reveal = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")), this);
        reveal->setObjectName(QStringLiteral("GOSTERHARD"));
        // Once shown, the button stays for the life of the window; nothing hides it again.
        connect(reveal, &QShortcut::activated, this, [this] { m_file->setVisible(true); });

        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_find, &QPushButton::clicked, this, [this] { findEntries(); });
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        connect(m_file, &QPushButton::clicked, this, [this] { writeFile(); });
        // The filtered list is built completely before showList() releases the one it was read
        // from. It then takes that list's place, so a later save or file export covers the
        // filtered entries, and the full list comes back only through a new search.
        connect(m_filter, &QPushButton::clicked, this, [this] { showList(entriesWithoutCourseRow(*m_entries)); });
        engine::sizeWindow(this, 1260, 760);
        m_year->setFocus();
    }
    // The models show lists this window owns: they let go of them before the lists go.
    ~SummerWindow() override
    {
        // Members are destroyed before the QWidget base deletes its children, so m_entries and
        // m_followUp would be gone while the models, which are children, still pointed to them.
        m_list->setList(nullptr);
        m_gpa->setList(nullptr);
        m_letters->setList(nullptr);
    }

private:
    // Falls back to 1 whenever the checked id is not 2, including the -1 a button group returns
    // when nothing is checked.
    int term() const { return m_terms->checkedId() == 2 ? 2 : 1; }

    // Shows `entries` as the evaluation list, in place of the one shown.
    void showList(std::unique_ptr<SummerEntries> entries)
    {
        // The model holds a raw pointer, and the assignment below destroys the old list. Detaching
        // first means that no repaint can read a list that is gone.
        m_list->setList(nullptr);
        m_entries = std::move(entries);
        m_list->setList(m_entries.get());
    }

    // The callback captures this window, so it must not outlive it. Here it is handed straight to
    // a run that sits between begin() and end() of the wait window.
    RunProgress waitStep()
    {
        return [this](const RunStep &s) { m_wait->step(s); };
    }

    // Takes the choices from the widgets, builds the list under the wait window, then shows it
    // together with its note and the account of the rows read.
    void findEntries()
    {
        SummerSearch s;
        s.year = m_year->value();
        s.term = term();
        s.ogrno = m_ogrno->text();
        s.minor = m_minor->isChecked();
        // isHidden() reports the explicit hiding done in the constructor, whereas isVisible()
        // would also depend on whether the window itself is on screen.
        s.guests = !m_guests->isHidden() && m_guests->isChecked();
        s.target = m_target->text();
        // The old result goes away first, so a refused search leaves an empty list and not the
        // entries of earlier choices.
        showList(std::make_unique<SummerEntries>());
        m_wait->begin(QStringLiteral("Öğrenciler ve dersleri yükleniyor lütfen bekleyin..."));
        SummerList l = findSummerEntries(m_c, s, waitStep());
        // Closed before any message, so the wait window does not stand in front of a refusal or
        // the account.
        m_wait->end();
        if (!l.message.isEmpty()) {
            ui().message(l.message);
            return;
        }
        showList(std::move(l.entries));
        m_note->setText(summerListNote);
        // Selects the last entry, row 249 of 250. The test keeps an empty list from asking for row
        // -1.
        if (!m_entries->isEmpty())
            m_listView->selectRow(int(m_entries->size()) - 1);
        l.account.show(QStringLiteral("Yaz Okulu Web Kayıtları")); // the rows refused or passed over by name
    }

    // "Değerlendirmeyi Başlat": guests written back, or the course rows, the summer rows and
    // (main programme) the follow-up.
    void save()
    {
        const int year = m_year->value();
        const bool minor = m_minor->isChecked();
        int done = 0;
        // Shows activity rather than a share of the work: the position runs from 1 to 29, returns
        // to 0 at the 30th step and starts again, so step 31 shows 1. It captures a local by
        // reference and is valid only during save().
        const auto bar = [this, &done](const RunStep &) {
            if (++done % 30 == 0)
                m_bar->setValue(0);
            else
                m_bar->setValue(done % 30);
        };
        // Guest entries have no course row here, so this path writes their grades back and ends
        // without the course rows, the summer rows or the follow-up.
        if (!m_guests->isHidden() && m_guests->isChecked()) {
            const SummerSaveReport guests = storeGuestGrades(m_c, *m_entries, year, bar);
            m_status->setText(guests.failures.isEmpty() ? QStringLiteral("İşlem Tamamlandı") : notAllStored);
            return;
        }
        auto withRows = std::make_unique<SummerEntries>();
        // Reads the shown list and fills a separate one, which is why m_entries can be replaced
        // only after the call returns.
        const SummerSaveReport made = createCourseRows(m_c, *m_entries, withRows.get(), year, minor, SummerWriter::Calculation, bar);
        showList(std::move(withRows));
        // Bound after showList(), because that call destroys the previous list; a reference taken
        // earlier would dangle. The summer rows and the follow-up therefore both see the list that
        // createCourseRows() filled.
        const SummerEntries &entries = *m_entries;
        m_wait->begin(QStringLiteral("Öğrencilerin yaz okulu notları kaydediliyor..."));
        const SummerSaveReport saved = storeSummerRows(m_c, entries, minor, SummerWriter::Calculation, waitStep());
        m_wait->end();
        // A failure in either of the two saves is passed on, so the follow-up still runs but its
        // success cannot hide entries that were not stored.
        afterSave(entries, minor, !made.failures.isEmpty() || !saved.failures.isEmpty());
        // The skips of both saves are joined so that the user gets one message, after the
        // follow-up has ended. It appears only when there is something to tell.
        SummerSaveReport all = saved;
        all.skipped += made.skipped;
        if (const QString m = skippedMessage(all); !m.isEmpty())
            ui().message(m);
    }

    // What follows a save of own students: in the main programme every registered term's
    // GPA and the final letters of the saved students. `failed`: the save's own writes
    // failed for some entries (each shown): the work is not called done.
    void afterSave(const SummerEntries &entries, bool minor, bool failed)
    {
        // A minor-programme save stops here, with no averages or letters computed, so its status
        // line depends on the two saves alone.
        if (minor) {
            m_status->setText(failed ? notAllStored : QStringLiteral("İşlem Tamamlandı"));
            return;
        }
        m_status->setText(QStringLiteral("Öğrencilerin Ganoları Hesaplanıyor..."));
        m_sheet->setCurrentIndex(1);
        m_wait->begin(QStringLiteral("Ganosu hesaplanacak öğrenciler belirleniyor..."));
        const QString computing = QStringLiteral("Öğrencilerin Ganoları Hesaplanıyor...");
        // Both models must let go before m_followUp is assigned below, since the assignment
        // releases the lists of the previous run while the views could still ask for rows.
        m_gpa->setList(nullptr);
        m_letters->setList(nullptr);
        m_followUp = summerFollowUp(m_c, entries, m_year->value(), SummerWriter::Calculation, [this, &computing](const RunStep &s) {
            m_wait->step(s);
            // The comparison is with the exact step text. A step with an empty or different text
            // still moves the bar but leaves the counter at its last number.
            if (s.text == computing)
                m_wait->counter(QStringLiteral("Ganosu Hes. Öğr. Say."), s.done);
        });
        m_wait->end();
        m_students->setRows(m_followUp.students.toVector());
        // The models borrow these lists; m_followUp keeps owning them until the next run or until
        // the window closes.
        m_gpa->setList(m_followUp.gpaEntries.get());
        m_sheet->setCurrentIndex(2);
        m_letters->setList(m_followUp.letterEntries.get());
        // Done is said only when everything was stored; else the run's summary (or the
        // failed read's message) has said what was not, and the status line says so.
        if (!m_followUp.gpa.status.ok() || !m_followUp.letters.status.ok()) {
            m_status->setText(QStringLiteral("İşlem yarıda kaldı."));
            return;
        }
        if (failed || !followUpComplete(m_followUp)) {
            m_status->setText(notAllStored);
            return;
        }
        m_status->setText(QStringLiteral("işlem tamamlandı."));
        ui().message(QStringLiteral("işlem tamamlandı."));
    }

    // "Harddiske kaydet": the course-list file of the "+" entries.
    void writeFile()
    {
        // Works from the list on screen, so an active filter also decides what is exported.
        const textfile::WriteResult r = writeCourseList(m_c, *m_entries);
        textfile::report(r); // the failure, or where the file went
        if (r.ok)
            ui().message(QStringLiteral("İşlem Tamamlandı"));
    }

    // The status line after a save that could not store everything (what it did not store
    // was shown).
    inline static const QString notAllStored = QStringLiteral("Kaydedilemeyen kayıtlar var.");

    // Held by reference: the caller's context must live as long as the window, which the modal
    // call in YAZOKULU() ensures.
    Context &m_c;
    QSpinBox *m_year;
    QButtonGroup *m_terms;
    QLineEdit *m_ogrno, *m_target;
    QCheckBox *m_minor, *m_guests;
    QPushButton *m_find, *m_save, *m_file, *m_filter;
    QTabWidget *m_sheet;
    SummerModel *m_list;
    // Starts as an empty list and not as null, because the save, file and filter buttons
    // dereference it without a test and can be pressed before the first search.
    std::unique_ptr<SummerEntries> m_entries = std::make_unique<SummerEntries>(); // the list shown
    QTableView *m_listView;
    QLabel *m_note, *m_status;
    StudentModel *m_students;
    GpaModel *m_gpa;
    LetterModel *m_letters;
    FollowUp m_followUp; // the lists the two models show
    QProgressBar *m_bar;
    WaitWindow *m_wait;
};

} // namespace

void YAZOKULU(Context &c)
{
    // The window lives on the stack, so each opening starts with fresh lists, and its destructor
    // releases them when the modal run returns.
    SummerWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::grading
