// The tabs "23. Madde", "44. Madde" and "Bütünleme Değerlendirme" of the course-and-grade
// window. Each page passes what was chosen to its routines in grading/ and shows their
// answers; the routines check the login and show the messages themselves.

#include "enrolment/gradetabs_window.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "enrolment/dersnot.h"
#include "engine/rowsmodel.h"
#include "grading/article23.h"
#include "grading/article44.h"
#include "grading/makeupeval.h"
#include "grading/gradetabs.h"
#include "grading/marks.h"
#include "interaction.h"
#include "picklists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::enrolment {

using engine::RowsModel;

using namespace ogris::grading;

namespace {

// Two decimal places unless the caller asks otherwise; used for the relative mark and the mark out
// of four.
QString dec(const Decimal &v, int places = 2) { return v.toString(places); }
// Zero becomes a blank, so an unset mark leaves its field or cell empty; other marks are shown
// without decimals.
QString markText(const Decimal &v) { return v.isZero() ? QString() : v.toString(0); }

// A drop list of the valid grade entries (NOTKODQ) with a blank entry first.
QComboBox *markList(Context &c, QWidget *parent, const QString &name)
{
    // The entries come from the pick list shared through the context. It is filled when found
    // empty, so the boxes built later reuse it.
    auto *b = new QComboBox(parent);
    b->setObjectName(name);
    if (c.picklists.NOTKODQ.isEmpty())
        notkodqdoldur(c);
    b->addItem(QString());
    for (const NotkodqEntry &n : std::as_const(c.picklists.NOTKODQ))
        b->addItem(rtrim(n.DEGER));
    b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return b;
}

// Selects the entry that equals the text exactly, case included. A text the list does not have is
// added at the end and selected, so a stored mark outside the valid entries is still shown and
// take() reads it back unchanged. An empty text finds the blank first entry.
void setMark(QComboBox *b, const QString &screen)
{
    const int i = b->findText(screen);
    if (i >= 0) {
        b->setCurrentIndex(i);
    } else {
        b->addItem(screen);
        b->setCurrentIndex(b->count() - 1);
    }
}

// A read-only field of `width` characters.
QLineEdit *display(QWidget *parent, const QString &name, int width)
{
    QLineEdit *e = engine::newEntry(parent, name, engine::textRule(width));
    e->setReadOnly(true);
    return e;
}

// The order is relied on elsewhere: index 0 is term 1 and index 1 is term 2, so callers add one to
// the index. With `both`, index 2 stands for the two terms together and becomes 3.
QComboBox *termList(QWidget *parent, const QString &name, bool both = false)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(name);
    b->addItems({QStringLiteral("Güz"), QStringLiteral("Bahar")});
    if (both)
        b->addItem(QStringLiteral("Her İkisi Birden"));
    return b;
}

QSpinBox *yearSpin(QWidget *parent, const QString &name, int year)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    // The range must come before the value. A new spin box runs from 0 to 99, so setting 2020
    // first would be cut to 99 and then raised to 1950.
    s->setRange(1950, 2100);
    s->setValue(year);
    return s;
}

// The lists a store fills: the GPA rows and the final letters, side by side.
struct SavedLists {
    RowsModel<GpaListEntry> *gpa = nullptr;
    RowsModel<LetterEntry> *letters = nullptr;
    QTableView *gpaList = nullptr, *letterList = nullptr;

    void create(QWidget *owner, QSplitter *split, const QString &gpaName, const QString &letterName)
    {
        // The factories answer a general model type. The casts are unchecked, so both factories
        // must go on returning a RowsModel of exactly these entry types.
        gpa = static_cast<RowsModel<GpaListEntry> *>(gpaListModel(owner));
        letters = static_cast<RowsModel<LetterEntry> *>(letterListModel(owner));
        // The views become children of the splitter, which lines them up in the order they are
        // made: GPA rows first, letters after them.
        gpaList = engine::listView(split, gpaName, gpa);
        letterList = engine::listView(split, letterName, letters);
    }
    // Shows what a store wrote, each list on its last row.
    void fill(const QList<GpaListEntry> &g, const QList<LetterEntry> &l)
    {
        gpa->setRows(g);
        letters->setRows(l);
        showLast(gpaList);
        showLast(letterList);
    }
    // Empties both lists together, so rows of one student's store are not left beside another's.
    void clear()
    {
        gpa->setRows({});
        letters->setRows({});
    }
};

// The period, the student number, the student's names and the row's three marks both
// article tabs read and show.
struct StudentControls {
    QSpinBox *year = nullptr;
    QComboBox *term = nullptr;
    QLineEdit *ogrno = nullptr, *adsoy = nullptr, *fak = nullptr, *bol = nullptr;
    QComboBox *vize = nullptr, *final = nullptr, *but = nullptr;

    // The year and term lists, on the working period.
    void createPeriod(QWidget *owner, const Context &c, const QString &yearName, const QString &termName)
    {
        year = yearSpin(owner, yearName, c.scr.AKTYIL);
        term = termList(owner, termName);
        // Term 2 selects the second entry; any other working term falls back to the first.
        term->setCurrentIndex(c.scr.DONEM == 2 ? 1 : 0);
    }
    template <typename Article>
    void take(Article &a) const
    {
        // Reads the period and the number only. The three marks are left out because one tab lets
        // the user choose them while the other merely shows them.
        a.year = year->value();
        a.term = term->currentIndex() + 1;
        a.ogrno = ogrno->text();
    }
    template <typename Article>
    void show(const Article &a) const
    {
        // Works for any record with these six members, which is how Article23 and Article44 share
        // it without a common base.
        adsoy->setText(a.ADSOY);
        fak->setText(a.FAK_ADI);
        bol->setText(a.BOL_ADI);
        setMark(vize, a.vize);
        setMark(final, a.final);
        setMark(but, a.but);
    }
};

// The lock code and the last course-row query a routine answered, kept for the other tabs.
void keepAnswers(DersnotState &state, const QString &lockCode, const QString &lastQuery)
{
    // An empty answer means the routine had nothing new to give, so what an earlier routine or
    // another tab left in the shared state stays.
    if (!lockCode.isEmpty())
        state.lockCode = lockCode;
    if (!lastQuery.isEmpty())
        state.lastQuery = lastQuery;
}

// ------------------------------------------------------------------ tab 4: "23. Madde"

using CourseModel = RowsModel<Article23Course>;
using HistoryModel = RowsModel<CourseListEntry>;

// Leads one student's course row from number to stored result: studentAccepted(), fetchCourses(),
// courseSelected(), calculate(), save(). Each step copies the controls into m_a with take(), lets
// a grading routine work on m_a and writes the answer back with show(). What may be pressed next
// depends on the flags the routines leave in m_a, so a new step should keep to the same three
// moves.
class Article23Tab : public QWidget {
public:
    Article23Tab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;

        // The student and his courses of a term.
        auto *left = new QGridLayout;
        m_s.createPeriod(this, c, QStringLiteral("_AKTYIL"), QStringLiteral("_DONEM"));
        auto *termRow = new QHBoxLayout;
        termRow->addWidget(m_s.year);
        termRow->addWidget(m_s.term);
        termRow->addStretch();
        left->addLayout(termRow, 0, 0, 1, 2);
        auto check = [this](const QString &name, const QString &text) {
            auto *b = new QCheckBox(text, this);
            b->setObjectName(name);
            return b;
        };
        m_af = check(QStringLiteral("_AF"), QStringLiteral("Af Öğrencisi"));
        m_hzr = check(QStringLiteral("_HZR"), QStringLiteral("Hazırlık Öğrencisi"));
        m_bsr = check(QStringLiteral("_BSR"), QStringLiteral("Sadece Başarı Notu Gir"));
        m_bsr->setEnabled(false); // the tab offers no way to type the success mark itself
        m_nbas = check(QStringLiteral("_NBAS"), QStringLiteral(" Başarı Notu Hesaplama"));
        left->addWidget(m_af, 1, 0);
        left->addWidget(m_hzr, 1, 1);
        left->addWidget(m_bsr, 2, 0);
        left->addWidget(m_nbas, 2, 1);
        left->addWidget(new QLabel(QStringLiteral("Öğrenci Numarası:"), this), 3, 0);
        m_s.ogrno = engine::newEntry(this, QStringLiteral("_OGRNO"), engine::digitsRule(11));
        left->addWidget(m_s.ogrno, 3, 1);
        QPushButton *fetch = engine::listButton(this, QStringLiteral("Ders Getir"), QStringLiteral("BDRSBUL"));
        left->addWidget(fetch, 4, 0);
        left->addWidget(new QLabel(QStringLiteral("Ders Seçin Lütfen..."), this), 4, 1);
        m_courses = new CourseModel({{QStringLiteral("Ders Kodu"), [](const Article23Course &k) { return k.code; }},
                                     {QStringLiteral("Ders Adı"), [](const Article23Course &k) { return k.name; }}},
                                    this);
        m_courseList = engine::listView(this, QStringLiteral("DRSLST"), m_courses);
        m_courseList->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 24);
        left->addWidget(m_courseList, 5, 0, 1, 2);
        top->addLayout(left, 2);

        // The row's marks and results.
        auto *mid = new QGridLayout;
        int row = 0;
        // Captures row by reference and moves it on, so captions and fields fill the grid
        // downwards in the order of the calls.
        auto add = [&](const QString &caption, QWidget *w) {
            mid->addWidget(new QLabel(caption, this), row, 0);
            mid->addWidget(w, row++, 1);
        };
        m_drsKod = display(this, QStringLiteral("_DRS_KOD"), 7);
        m_s.adsoy = display(this, QStringLiteral("_ADSOY"), 40);
        m_s.fak = display(this, QStringLiteral("_FAK_ADI"), 40);
        m_s.bol = display(this, QStringLiteral("_BOL_ADI"), 40);
        add(QStringLiteral("Ders Kodu"), m_drsKod);
        add(QStringLiteral("Adı Soyadı"), m_s.adsoy);
        add(QStringLiteral("Fakülte"), m_s.fak);
        add(QStringLiteral("Bölüm"), m_s.bol);
        m_s.vize = markList(c, this, QStringLiteral("_VIZEX"));
        m_s.final = markList(c, this, QStringLiteral("_FINX"));
        m_s.but = markList(c, this, QStringLiteral("_BUTX"));
        m_tek = markList(c, this, QStringLiteral("_TEKX"));
        add(QStringLiteral("Vize ..."), m_s.vize);
        add(QStringLiteral("Final ..."), m_s.final);
        add(QStringLiteral("Bütünleme..."), m_s.but);
        add(QStringLiteral("Tekders..."), m_tek);
        mid->addWidget(new QLabel(QStringLiteral("Girisleri Tab Tuşuyla Geçiniz."), this), row++, 0, 1, 2);
        top->addLayout(mid, 2);

        auto *right = new QGridLayout;
        // The counter is shared with the middle grid and has to start again for the right one.
        row = 0;
        auto addRight = [&](const QString &caption, QWidget *w) {
            right->addWidget(new QLabel(caption, this), row, 0);
            right->addWidget(w, row++, 1);
        };
        m_tnot = display(this, QStringLiteral("_TNOT"), 6);
        m_sbasnot = display(this, QStringLiteral("_SBASNOT"), 3);
        m_snot4 = display(this, QStringLiteral("_SNOT4"), 4);
        m_sharf = display(this, QStringLiteral("_SHARFNOT"), 2);
        m_yharf = display(this, QStringLiteral("_YHARFNOT"), 2);
        addRight(QStringLiteral("Bağıl Not..."), m_tnot);
        addRight(QStringLiteral("Başarı Notu..."), m_sbasnot);
        addRight(QStringLiteral("4'lük Notu..."), m_snot4);
        addRight(QStringLiteral("Harf Notu..."), m_sharf);
        addRight(QStringLiteral("Sonuç..."), m_yharf);
        m_calc = engine::listButton(this, QStringLiteral("Hesapla"), QStringLiteral("BHSP23"));
        m_save = engine::listButton(this, QStringLiteral("Kaydet"), QStringLiteral("BKABUL23"));
        right->addWidget(m_calc, row++, 0, 1, 2);
        right->addWidget(m_save, row++, 0, 1, 2);
        m_bar = engine::listProgress(this, 60);
        m_bar->setObjectName(QStringLiteral("PB23"));
        right->addWidget(m_bar, row++, 0, 1, 2);
        // After the last increment row is the first free row; stretching it pushes the fields to
        // the top.
        right->setRowStretch(row, 1);
        top->addLayout(right, 1);
        lay->addLayout(top, 3);

        // The lists of "Kaydet" and the course history.
        auto *split = new QSplitter(this);
        m_history = new HistoryModel(
            {
                {QStringLiteral("Ders Kodu"), [](const CourseListEntry &e) { return e.DERSKOD; }},
                {QStringLiteral("Br"), [](const CourseListEntry &e) { return e.DBIRKOD; }},
                {QStringLiteral("Bl"), [](const CourseListEntry &e) { return e.DBOLKOD; }},
                {QStringLiteral("Kod"), [](const CourseListEntry &e) { return e.DKOD; }},
                {QStringLiteral("Eşdeğer"), [](const CourseListEntry &e) { return e.ESDEGERKOD; }},
                {QStringLiteral("Kendi Kodu"), [](const CourseListEntry &e) { return e.ORTDERKOD; }},
                {QStringLiteral("Vize"), [](const CourseListEntry &e) { return e.CHAARANOT; }},
                {QStringLiteral("Vize Notu"), [](const CourseListEntry &e) { return markText(e.VIZENOTU); }},
                {QStringLiteral("Yıl"), [](const CourseListEntry &e) { return e.AKTYIL; }},
                {QStringLiteral("Dön."), [](const CourseListEntry &e) { return e.DONEM; }},
                {QStringLiteral("Yıldız"), [](const CourseListEntry &e) { return e.YILDIZ; }},
            },
            this);
        // Must come before the history view is made, since the splitter orders its lists by
        // creation: GPA rows, letters, history.
        m_saved.create(this, split, QStringLiteral("GRGLST23"), QStringLiteral("HRFLST23"));
        m_historyList = engine::listView(split, QStringLiteral("ESDGRLST"), m_history);
        lay->addWidget(split, 2);

        // Nothing can be calculated or stored until show() has seen the flags of a routine.
        m_calc->setEnabled(false);
        m_save->setEnabled(false);
        // editingFinished comes on Enter and again when the field loses focus. Comparing with the
        // last number read keeps the same student from being read twice and his course list from
        // being emptied.
        connect(m_s.ogrno, &QLineEdit::editingFinished, this, [this] {
            if (m_s.ogrno->text() != m_lastNumber)
                studentAccepted();
        });
        connect(fetch, &QPushButton::clicked, this, [this] { fetchCourses(); });
        // Follows the current row, so the arrow keys select a course just as a click does.
        connect(m_courseList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { courseSelected(); });
        connect(m_calc, &QPushButton::clicked, this, [this] { calculate(); });
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        // Brings a newly chosen make-up mark into m_a at once, without waiting for the next
        // take(). When show() sets the box, the same text comes back, so m_a does not change.
        connect(m_s.but, &QComboBox::currentTextChanged, this, [this] { m_a.but = m_s.but->currentText(); });
    }

private:
    // Copies the screen into m_a. It has to run before a routine is called, otherwise the routine
    // works with the period, number or marks of the previous step.
    void take()
    {
        m_s.take(m_a);
        m_a.preparatory = m_hzr->isChecked();
        m_a.noSuccessMark = m_nbas->isChecked();
        // The marks are read here and not in StudentControls because on this tab the user may
        // change them.
        m_a.vize = m_s.vize->currentText();
        m_a.final = m_s.final->currentText();
        m_a.but = m_s.but->currentText();
        m_a.tek = m_tek->currentText();
    }

    // Writes m_a back to the screen, sets both buttons from its flags and passes the lock code and
    // query on to the other tabs. Running it last in each step keeps screen and record equal.
    void show()
    {
        m_drsKod->setText(m_a.DRS_KOD);
        m_s.show(m_a);
        setMark(m_tek, m_a.tek);
        m_tnot->setText(m_a.TNOT.isZero() ? QString() : dec(m_a.TNOT));
        m_sbasnot->setText(markText(m_a.SBASNOT));
        // A zero can be a real result here, so it is hidden only while there is no letter yet:
        // zero with the letter "FF" is shown, zero without a letter leaves the field blank.
        m_snot4->setText(m_a.SNOT4.isZero() && m_a.SHARFNOT.isEmpty() ? QString() : dec(m_a.SNOT4));
        m_sharf->setText(m_a.SHARFNOT);
        m_yharf->setText(m_a.YHARFNOT);
        m_calc->setEnabled(m_a.calcEnabled);
        // "Kaydet" opens only on a calculated result; a routine that resets the flag closes it
        // again.
        m_save->setEnabled(m_a.calculated);
        keepAnswers(m_state, m_a.lockCode, m_a.lastQuery);
    }

    void studentAccepted()
    {
        take();
        // Noted before the student is read: a message box opened by the routine takes the focus
        // and may raise editingFinished again, which then finds the number unchanged and does
        // nothing.
        m_lastNumber = m_s.ogrno->text();
        // The old student's courses and history go before the new one is read, so they are not
        // left on screen if he is refused.
        m_courses->setRows({});
        m_history->setRows({});
        const bool ok = article23Student(m_c, m_a);
        // The lists of the last store are emptied when the student is refused although his name
        // was found and his status is not "K". With no name found they stay.
        if (!ok && m_a.status != QLatin1String("K") && !m_a.ADSOY.isEmpty())
            m_saved.clear();
        show();
    }

    // Leaving the number field normally has the student read already. The comparison covers a
    // click that arrives without that, so courses are not fetched for a number that was not
    // checked.
    void fetchCourses()
    {
        take();
        if (m_s.ogrno->text() != m_lastNumber)
            studentAccepted();
        // Answers in m_a.courses, from which the list is filled; the model gets its rows anew at
        // each fetch.
        article23Courses(m_c, m_a);
        m_courses->setRows(m_a.courses);
        engine::fitColumns(m_courseList);
        show();
    }

    void courseSelected()
    {
        const int i = engine::selectedRow(m_courseList);
        // The current row also changes when the list is emptied or refilled, and then there may be
        // no row to read.
        if (i < 0 || i >= m_courses->rows().size())
            return;
        take();
        // A copy, so the code and the minor flag stay valid even if the model's rows are replaced.
        // The flag is not shown in the list but must travel with the code to select the right row.
        const Article23Course k = m_courses->rows().at(i);
        article23Select(m_c, m_a, k.code, k.minor);
        m_history->setRows(m_a.history);
        engine::fitColumns(m_historyList);
        show();
    }

    void calculate()
    {
        take();
        article23Calculate(m_c, m_a);
        show();
    }

    // Stores the calculated result, then shows the GPA rows and letters that article23Save left in
    // m_a.
    void save()
    {
        take();
        {
            // The inner block ends the progress object before the lists are filled; the number of
            // letters stored closes the bar.
            engine::Progress progress(m_bar);
            article23Save(m_c, m_a);
            progress.finish(int(m_a.letters.size()));
        }
        m_saved.fill(m_a.gpa, m_a.letters);
        // Sets "Kaydet" from m_a.calculated, so it must run before the step below, which may
        // switch the button on again.
        show();
        // After a minor row or without success marks the tab may store again.
        if (m_a.minor || m_a.noSuccessMark)
            m_save->setEnabled(true);
    }

    Context &m_c;
    // Belongs to the course-and-grade window and is shared by its tabs, so it must outlive this
    // one.
    DersnotState &m_state;
    // The record that carries the work from step to step; the grading routines read their input
    // from it and leave their results in it.
    Article23 m_a;
    // The number last handed to article23Student. It starts empty, so leaving an untouched field
    // reads nothing.
    QString m_lastNumber;
    StudentControls m_s;
    // These widgets are children of the tab and deleted by Qt with it. The pointers have no
    // initial value and are set by the constructor.
    QCheckBox *m_af, *m_hzr, *m_bsr, *m_nbas;
    CourseModel *m_courses;
    QTableView *m_courseList;
    QLineEdit *m_drsKod;
    QComboBox *m_tek;
    QLineEdit *m_tnot, *m_sbasnot, *m_snot4, *m_sharf, *m_yharf;
    QPushButton *m_calc, *m_save;
    QProgressBar *m_bar;
    SavedLists m_saved;
    HistoryModel *m_history;
    QTableView *m_historyList;
};

// ------------------------------------------------------------------ tab 8: "44. Madde"

class Article44Tab : public QWidget {
public:
    // Handles one course row under article 44 in three steps: fetch, calculate, store. Unlike the
    // article-23 tab there is no course list; student number and course code are typed, and
    // nothing is read until "Ders Getir" is pressed. Each step is take(), a grading routine on
    // m_a, then show().
    Article44Tab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        auto *left = new QGridLayout;
        int row = 0;
        // Takes the grid as an argument because left and right share this helper and the one row
        // counter.
        auto add = [&](QGridLayout *g, const QString &caption, QWidget *w) {
            g->addWidget(new QLabel(caption, this), row, 0);
            g->addWidget(w, row++, 1);
        };
        m_s.createPeriod(this, c, QStringLiteral("AKTYIL44"), QStringLiteral("DONEM44"));
        // add() places a single widget beside its caption, so year, term and the name of the
        // period are gathered in one. Without the zero margins the row would be indented against
        // the fields below it.
        auto *period = new QWidget(this);
        auto *ph = new QHBoxLayout(period);
        ph->setContentsMargins(0, 0, 0, 0);
        ph->addWidget(m_s.year);
        ph->addWidget(m_s.term);
        m_aydn = display(this, QStringLiteral("AYDN44"), 6);
        ph->addWidget(m_aydn);
        ph->addStretch();
        add(left, QStringLiteral("Aktif Yıl ve Dönem..."), period);
        m_s.ogrno = engine::newEntry(this, QStringLiteral("OGRNO44"), engine::digitsRule(11));
        add(left, QStringLiteral("Öğrenci Numarası:"), m_s.ogrno);
        m_s.adsoy = display(this, QStringLiteral("ADSOY44"), 40);
        m_s.fak = display(this, QStringLiteral("FAK_ADI44"), 40);
        m_s.bol = display(this, QStringLiteral("BOL_ADI44"), 40);
        add(left, QStringLiteral("Adı Soyadı"), m_s.adsoy);
        add(left, QStringLiteral("Fakülte"), m_s.fak);
        add(left, QStringLiteral("Bölüm"), m_s.bol);
        m_drkd = engine::newEntry(this, QStringLiteral("DRKD44"), engine::digitsRule(7));
        add(left, QStringLiteral("Ders Kodu:"), m_drkd);
        auto *buttons = new QHBoxLayout;
        QPushButton *fetch = engine::listButton(this, QStringLiteral("Ders Getir"), QStringLiteral("BDRSBUL44"));
        m_calc = engine::listButton(this, QStringLiteral("Hesapla"), QStringLiteral("BHSP44"));
        m_save = engine::listButton(this, QStringLiteral("Kaydet"), QStringLiteral("BKABUL44"));
        QPushButton *remove = engine::listButton(this, QStringLiteral("44.Md.Not Sil"), QStringLiteral("BSIL44"));
        remove->setEnabled(false); // deleting an article-44 result is not provided
        for (QPushButton *b : {fetch, m_calc, m_save, remove})
            buttons->addWidget(b);
        // Layouts do not go through add(), so the row is counted on by hand here and for the bar.
        left->addLayout(buttons, row++, 0, 1, 2);
        m_bar = engine::listProgress(this, 60);
        m_bar->setObjectName(QStringLiteral("PB44"));
        left->addWidget(m_bar, row++, 0, 1, 2);
        top->addLayout(left, 3);

        auto *right = new QGridLayout;
        // The right grid starts again at row 0; without this its fields would begin below the
        // height of the left one.
        row = 0;
        m_s.vize = markList(c, this, QStringLiteral("VIZE44"));
        m_s.final = markList(c, this, QStringLiteral("FIN44"));
        m_s.but = markList(c, this, QStringLiteral("BUT44"));
        // The two article-44 exam marks are the boxes that stay enabled, and take() reads just
        // these two.
        m_s1 = markList(c, this, QStringLiteral("S144"));
        m_but44 = markList(c, this, QStringLiteral("BUT444"));
        for (QComboBox *b : {m_s.vize, m_s.final, m_s.but})
            b->setEnabled(false); // the row's marks, shown
        add(right, QStringLiteral("Vize ..."), m_s.vize);
        add(right, QStringLiteral("Final ..."), m_s.final);
        add(right, QStringLiteral("Bütünleme..."), m_s.but);
        add(right, QStringLiteral("44.Md.I.Sınav..."), m_s1);
        add(right, QStringLiteral("44.Md.Bütünleme..."), m_but44);
        m_tnot = display(this, QStringLiteral("TNOT44"), 6);
        m_basnot = display(this, QStringLiteral("BASNOT44"), 3);
        m_yharf = display(this, QStringLiteral("YHARFNOT44"), 2);
        m_sbasnot = display(this, QStringLiteral("SBASNOT44"), 3);
        m_harf = display(this, QStringLiteral("HARFNOT44"), 2);
        m_not4 = display(this, QStringLiteral("NOT444"), 4);
        add(right, QStringLiteral("Bağıl Not..."), m_tnot);
        add(right, QStringLiteral("Başarı Notu..."), m_basnot);
        add(right, QStringLiteral("Sonuç..."), m_yharf);
        add(right, QStringLiteral("44.Md.Başarı Notu"), m_sbasnot);
        add(right, QStringLiteral("Harf Notu..."), m_harf);
        add(right, QStringLiteral("4'lük Notu..."), m_not4);
        right->setRowStretch(row, 1);
        top->addLayout(right, 2);
        lay->addLayout(top, 3);

        auto *split = new QSplitter(this);
        m_saved.create(this, split, QStringLiteral("GRGLST44"), QStringLiteral("HRFLST44"));
        lay->addWidget(split, 2);

        m_calc->setEnabled(false);
        m_save->setEnabled(false);
        // The buttons run their step directly in the lambdas, in the same order as on the
        // article-23 tab: read the screen, call the routine, show the answer.
        connect(fetch, &QPushButton::clicked, this, [this] {
            take();
            article44Fetch(m_c, m_a);
            show();
        });
        connect(m_calc, &QPushButton::clicked, this, [this] {
            take();
            article44Calculate(m_c, m_a);
            show();
        });
        connect(m_save, &QPushButton::clicked, this, [this] {
            take();
            {
                engine::Progress progress(m_bar);
                article44Save(m_c, m_a);
                // Closes the bar with the number of letters the store answered; the bar's progress
                // object ends with this block.
                progress.finish(int(m_a.letters.size()));
            }
            m_saved.fill(m_a.gpa, m_a.letters);
            show();
        });
    }

private:
    // The row's own three marks are not read: their boxes are disabled and only show what the
    // fetch found.
    void take()
    {
        m_s.take(m_a);
        m_a.derskod = m_drkd->text();
        m_a.s1 = m_s1->currentText();
        m_a.but44 = m_but44->currentText();
    }

    void show()
    {
        // Year and term are written back too, so the screen shows the period m_a holds after the
        // routine. Term 2 is index 1, any other term index 0.
        m_s.year->setValue(m_a.year);
        m_s.term->setCurrentIndex(m_a.term == 2 ? 1 : 0);
        m_aydn->setText(m_a.AYDN44);
        m_s.show(m_a);
        setMark(m_s1, m_a.s1);
        // Shows the display form of the mark when SNVKODGOS gives one, otherwise the mark as it
        // stands. The next take() reads that displayed text back into but44.
        setMark(m_but44, SNVKODGOS(m_a.but44).isEmpty() ? m_a.but44 : SNVKODGOS(m_a.but44));
        m_tnot->setText(m_a.TNOT.isZero() ? QString() : dec(m_a.TNOT));
        m_basnot->setText(markText(m_a.BASNOT));
        m_yharf->setText(m_a.YHARFNOT);
        m_sbasnot->setText(markText(m_a.SBASNOT));
        m_harf->setText(m_a.HARFNOT44);
        // As with the letter on the other tab: a zero is blank while no letter exists and shown
        // once there is one.
        m_not4->setText(m_a.NOT444.isZero() && m_a.HARFNOT44.isEmpty() ? QString() : dec(m_a.NOT444));
        m_calc->setEnabled(m_a.calcEnabled);
        m_save->setEnabled(m_a.calculated);
        // The lists of a store stay on screen only while m_a allows a calculation. This also holds
        // right after "Kaydet", where the lists are filled first and show() runs next.
        if (!m_a.calcEnabled)
            m_saved.clear();
        keepAnswers(m_state, m_a.lockCode, m_a.lastQuery);
    }

    Context &m_c;
    DersnotState &m_state;
    Article44 m_a;
    StudentControls m_s;
    QLineEdit *m_aydn, *m_drkd;
    QComboBox *m_s1, *m_but44;
    QLineEdit *m_tnot, *m_basnot, *m_yharf, *m_sbasnot, *m_harf, *m_not4;
    QPushButton *m_calc, *m_save;
    QProgressBar *m_bar;
    SavedLists m_saved;
};

// ------------------------------------------------------------------ tab 6: "Bütünleme Değerlendirme"

using MakeUpModel = engine::SpooledModel<MakeUpEntry>;
using StudentRows = RowsModel<TabStudent>;

// Works on many rows at once: load() reads the make-up rows that match the filter into m_loaded,
// and store() writes the results evaluated from that same list. The lists may be large, so they
// are kept in files and the models only point to them; the tab owns the lists and has to detach a
// model before its list is refilled or destroyed.
class MakeUpTab : public QWidget {
public:
    MakeUpTab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        auto *grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Aktif Yıl"), this), 0, 0);
        m_year = yearSpin(this, QStringLiteral("AKTYILB"), c.scr.AKTYIL);
        grid->addWidget(m_year, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Dönem"), this), 0, 2);
        m_term = termList(this, QStringLiteral("DONEMB"), true);
        // Starts on both terms together, the third entry, which only this tab's term list has.
        m_term->setCurrentIndex(2);
        grid->addWidget(m_term, 0, 3);
        m_one = new QCheckBox(QStringLiteral("Öğrenci No:"), this);
        m_one->setObjectName(QStringLiteral("ONB"));
        m_ogrno = engine::newEntry(this, QStringLiteral("OGRNOB"), engine::digitsRule(11));
        grid->addWidget(m_one, 1, 0);
        grid->addWidget(m_ogrno, 1, 1);
        m_course = new QCheckBox(QStringLiteral("Ders Kodu:"), this);
        m_course->setObjectName(QStringLiteral("DRB"));
        m_derskod = engine::newEntry(this, QStringLiteral("DKODB"), engine::digitsRule(7));
        grid->addWidget(m_course, 2, 0);
        grid->addWidget(m_derskod, 2, 1);
        QPushButton *find = engine::listButton(this, QStringLiteral("Dersleri Yükle"), QStringLiteral("BYDRSBUL"));
        m_store = engine::listButton(this, QStringLiteral("Bütünleme Notlarını Değerlendir"), QStringLiteral("BBUT"));
        grid->addWidget(find, 3, 0, 1, 2);
        grid->addWidget(m_store, 3, 2, 1, 2);
        m_count = engine::countLabel(this);
        m_count->setObjectName(QStringLiteral("KISIB"));
        grid->addWidget(engine::countCaption(this, engine::countPeople()), 4, 0);
        grid->addWidget(m_count, 4, 1);
        m_bar = engine::listProgress(this, 60);
        m_bar->setObjectName(QStringLiteral("PBB"));
        grid->addWidget(m_bar, 4, 2, 1, 2);
        top->addLayout(grid);
        m_query = new QPlainTextEdit(this);
        // Filled from the shared state with the last course-row query and not editable.
        m_query->setObjectName(QStringLiteral("SQLPARAM"));
        m_query->setReadOnly(true);
        engine::limitText(m_query, 1000);
        m_query->setFixedHeight(fontMetrics().lineSpacing() * 5);
        top->addWidget(m_query, 1);
        lay->addLayout(top);

        // Each column pairs a caption with the function that draws its text from an entry. The
        // captions "br" and "bl" come twice: near the start for DBIRKOD and DBOLKOD, later for
        // BIRKOD and BOLKOD. Columns are told apart by position, so they should not be looked up
        // by caption.
        m_entries = new MakeUpModel(
            {
                {QStringLiteral("Yıl"), [](const MakeUpEntry &e) { return e.AKTYIL; }},
                {QStringLiteral("Dön."), [](const MakeUpEntry &e) { return e.DONEM; }},
                {QStringLiteral("br"), [](const MakeUpEntry &e) { return e.DBIRKOD; }},
                {QStringLiteral("bl"), [](const MakeUpEntry &e) { return e.DBOLKOD; }},
                {QStringLiteral("dk"), [](const MakeUpEntry &e) { return e.DKOD; }},
                {QStringLiteral("OGR-NUM"), [](const MakeUpEntry &e) { return e.OGRNUM; }},
                {QStringLiteral("Adı Soyadı"), [](const MakeUpEntry &e) { return e.ADSOY; }},
                {QStringLiteral("vize"), [](const MakeUpEntry &e) { return markText(e.VIZE); }},
                {QStringLiteral("gvize"), [](const MakeUpEntry &e) { return markText(e.GVIZE); }},
                {QStringLiteral("but"), [](const MakeUpEntry &e) { return markText(e.BUTNOT); }},
                {QStringLiteral("tek"), [](const MakeUpEntry &e) { return markText(e.TEKNOT); }},
                {QStringLiteral("BŞR-BUT"), [](const MakeUpEntry &e) { return markText(e.BSRBUT); }},
                {QStringLiteral("NOT4-BUT"), [](const MakeUpEntry &e) { return e.NOT4BUT; }},
                {QStringLiteral("HARF-BUT"), [](const MakeUpEntry &e) { return e.HARFNOTBUT; }},
                {QStringLiteral("BŞR-TEK"), [](const MakeUpEntry &e) { return markText(e.BSRTEK); }},
                {QStringLiteral("NOT4-TEK"), [](const MakeUpEntry &e) { return e.NOT4TEK; }},
                {QStringLiteral("HARF-TEK"), [](const MakeUpEntry &e) { return e.HARFNOTTEK; }},
                {QStringLiteral("Kullanıcı"), [](const MakeUpEntry &e) { return e.USRNAME; }},
                {QStringLiteral("Tarih"), [](const MakeUpEntry &e) { return e.OTARIH.toString(QStringLiteral("dd/MM/yyyy")); }},
                {QStringLiteral("Giriş"), [](const MakeUpEntry &e) { return e.KAYYIL; }},
                {QStringLiteral("br"), [](const MakeUpEntry &e) { return e.BIRKOD; }},
                {QStringLiteral("bl"), [](const MakeUpEntry &e) { return e.BOLKOD; }},
                {QStringLiteral("sn"), [](const MakeUpEntry &e) { return e.SIRNUM; }},
                {QStringLiteral("derskod"), [](const MakeUpEntry &e) { return e.DERSKOD; }},
                {QStringLiteral("ederskod"), [](const MakeUpEntry &e) { return e.EDERSKOD; }},
                {QStringLiteral("Ks"), [](const MakeUpEntry &e) { return e.KAYSEK; }},
                {QStringLiteral("id"), [](const MakeUpEntry &e) { return e.ILKDUR; }},
            },
            this);
        m_students = new StudentRows({{QStringLiteral("Sıra"), [](const TabStudent &t) { return t.NUM; }},
                                      {QStringLiteral("OGR-NUM"), [](const TabStudent &t) { return t.OGR_NUM(); }},
                                      {QStringLiteral("AD-SOYAD"), [](const TabStudent &t) { return t.AD_SOY; }},
                                      {QStringLiteral("ksek"), [](const TabStudent &t) { return t.KAYSEK; }}},
                                     this);
        auto *split = new QSplitter(Qt::Vertical, this);
        m_list = engine::listView(split, QStringLiteral("BTLST"), m_entries);
        // A splitter inside the splitter: the loaded rows lie on top, and below them students, GPA
        // rows and letters stand side by side in the order their views are made.
        auto *lower = new QSplitter(split);
        m_studentList = engine::listView(lower, QStringLiteral("OGRLSTB"), m_students);
        // What the store wrote, kept in files as the list above.
        m_gpa = static_cast<engine::SpooledModel<GpaListEntry> *>(spooledGpaListModel(this));
        // An unchecked cast, as for the GPA model: the factory must go on returning a spooled
        // model of LetterEntry.
        m_letters = static_cast<engine::SpooledModel<LetterEntry> *>(spooledLetterListModel(this));
        m_gpaList = engine::listView(lower, QStringLiteral("GRGLSTB"), m_gpa);
        m_letterList = engine::listView(lower, QStringLiteral("BHRFLST"), m_letters);
        lay->addWidget(split, 1);

        connect(find, &QPushButton::clicked, this, [this] { load(); });
        connect(m_store, &QPushButton::clicked, this, [this] { store(); });
    }

    // The models show lists this tab owns: they let go of them before the lists go.
    ~MakeUpTab() override
    {
        // C++ destroys the members of this class first and QWidget deletes its children, the
        // models among them, afterwards. Without these calls the models would for a while point to
        // lists that no longer exist.
        m_entries->setList(nullptr);
        m_gpa->setList(nullptr);
        m_letters->setList(nullptr);
    }

protected:
    // Runs whenever the tab comes into view, so queries that other tabs left in the shared state
    // meanwhile are picked up.
    void showEvent(QShowEvent *e) override
    {
        // The box shows the last query of any tab that reads course rows.
        m_query->setPlainText(m_state.lastQuery);
        QWidget::showEvent(e);
    }

private:
    // Checks the filter, reads the matching rows into m_loaded and shows them. A refused filter
    // returns before anything is touched, so the earlier list and its count stay.
    void load()
    {
        MakeUpRequest r;
        r.year = m_year->value();
        // Index 0, 1 or 2 becomes option 1, 2 or 3; 3 asks for both terms.
        r.termOption = m_term->currentIndex() + 1;
        // The number and the course code are passed on even when their boxes are not ticked; the
        // two flags tell whether they restrict the search.
        r.oneStudent = m_one->isChecked();
        r.ogrno = m_ogrno->text();
        r.oneCourse = m_course->isChecked();
        r.derskod = m_derskod->text();
        if (const QString refusal = checkMakeUpRequest(m_c, r); !refusal.isEmpty()) {
            ui().message(refusal);
            return;
        }
        // The list is detached while it loads and is evaluated.
        m_entries->setList(nullptr);
        // The view is empty from here until the list is attached again, and the count says so.
        engine::showCount(m_count, 0);
        MakeUpLoad loaded;
        {
            engine::Progress progress(m_bar);
            int last = 0;
            // The assignment inside the call keeps the last step reported, so finish() can close
            // the bar with it; with no step reported it stays 0.
            loaded = loadMakeUps(m_c, r, m_loaded, [&](const RunStep &s) { progress.step(last = s.done); });
            progress.finish(last);
        }
        // An empty query leaves both the box and the shared state on the previous one.
        if (!loaded.query.isEmpty()) {
            m_state.lastQuery = loaded.query;
            m_query->setPlainText(loaded.query);
        }
        // Attached only now that loading is over, so the view does not read a list that is still
        // being written. The count and the jump to the last row need the finished list.
        m_entries->setList(&m_loaded);
        engine::showCount(m_count, int(m_loaded.size()));
        showLast(m_list);
        // Messages come after the list is shown, so the user reads them with the loaded rows
        // behind them.
        if (!loaded.message.isEmpty())
            ui().message(loaded.message);
        showMarkRefusals(loaded.refused, makeUpTitle);
    }

    // Stores the evaluation of the rows last loaded; the filter on screen is not read again, so
    // changing it without a new load has no effect here. Without the right to the grade tabs it
    // returns with nothing changed.
    void store()
    {
        if (!usesGradeTabs(m_c))
            return;
        MakeUpStore s;
        {
            // The store uses a bar of 30 steps. The range is set before the progress object takes
            // the bar and put back to 60 afterwards for the next load.
            m_bar->setRange(0, 30);
            engine::Progress progress(m_bar);
            int last = 0;
            // The store writes into the two lists these models show, so both are detached first
            // and attached again once it has finished.
            m_gpa->setList(nullptr);
            m_letters->setList(nullptr);
            s = storeMakeUps(m_c, m_loaded, [&](const RunStep &st) { progress.step(last = st.done); }, &m_storedGpa, &m_storedLetters);
            progress.finish(last);
        }
        m_bar->setRange(0, 60);
        if (!s.lastQuery.isEmpty()) {
            m_state.lastQuery = s.lastQuery;
            m_query->setPlainText(s.lastQuery);
        }
        m_students->setRows(s.students);
        // From here the count label gives the students of the store, no longer the rows loaded.
        engine::showCount(m_count, int(s.students.size()));
        showLast(m_studentList);
        // Attached again even if the store wrote nothing; the views then show what the lists hold
        // after the call.
        m_gpa->setList(&m_storedGpa);
        m_letters->setList(&m_storedLetters);
        showLast(m_gpaList);
        showLast(m_letterList);
    }

    Context &m_c;
    DersnotState &m_state;
    QSpinBox *m_year;
    // Its index is turned into the request's term option in load(), so the order of the entries
    // matters.
    QComboBox *m_term;
    QCheckBox *m_one, *m_course;
    QLineEdit *m_ogrno, *m_derskod;
    QPushButton *m_store;
    QLabel *m_count;
    QProgressBar *m_bar;
    QPlainTextEdit *m_query;
    MakeUpEntries m_loaded; // the list shown, kept in a file
    GpaEntries m_storedGpa; // what the last store wrote, kept in files
    LetterEntries m_storedLetters;
    MakeUpModel *m_entries;
    StudentRows *m_students;
    engine::SpooledModel<GpaListEntry> *m_gpa;
    engine::SpooledModel<LetterEntry> *m_letters;
    QTableView *m_list, *m_studentList, *m_gpaList, *m_letterList;
};

} // namespace

// Registers a builder for each of the three tabs under its tab number; no widget is made here. A
// builder gets the context, the shared state and the parent at the time it is called, and the
// parent then owns the new tab. The lambdas name QWidget * as their result because each creates a
// different class.
void registerArticleTabs()
{
    setDersnotTab(4, [](Context &c, DersnotState &s, QWidget *parent) -> QWidget * { return new Article23Tab(c, s, parent); });
    setDersnotTab(6, [](Context &c, DersnotState &s, QWidget *parent) -> QWidget * { return new MakeUpTab(c, s, parent); });
    setDersnotTab(8, [](Context &c, DersnotState &s, QWidget *parent) -> QWidget * { return new Article44Tab(c, s, parent); });
}

} // namespace ogris::enrolment
