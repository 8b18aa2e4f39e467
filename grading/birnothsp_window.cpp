// The windows of the relative grading run: TSGR asks for the unit's run password, EKRAN
// lists and checks the courses, runs the grading and shows the graded students, the GPA rows
// and the letters; MESAJVER shows the progress of a long step; TSIFREIZLE is the office's
// list of run passwords with the form that sets one.

#include "grading/birnothsp_window.h"
#include "engine/rowsmodel.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "grading/birnothsp.h"
#include "interaction.h"
#include "lookups.h"
#include "procedures.h"
#include "report/pictures.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::grading {

using engine::RowsModel;



namespace {

// Turns a decimal into cell or label text with two places unless told otherwise; whole marks, sums
// and averages pass 0 and z-scores and the deviation pass 4, so each column keeps a constant
// number of places.
QString dec(const Decimal &v, int places = 2) { return v.toString(places); }

// The label belongs to its parent widget, so callers may drop the returned pointer, as the top
// line does with AYDN. They keep it in a member only when the text changes later.
QLabel *named(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// ------------------------------------------------------------------ TSGR

class PasswordWindow : public QDialog {
public:
    // The year and term are fixed when the window is built, so each attempt is checked against the
    // same run, whatever happens to the working period meanwhile. The context is held by reference
    // and must outlive the window.
    PasswordWindow(Context &c, int year, int term) : m_c(c), m_year(year), m_term(term)
    {
        setObjectName(QStringLiteral("TSGR"));
        setWindowTitle(QStringLiteral("Şifre Ekranı"));
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(new QLabel(QStringLiteral("Bağıl Değerlendirme için şifrenizi girin."), this));
        m_entry = engine::newEntry(this, QStringLiteral("SIFRE"), engine::textRule(10));
        m_entry->setEchoMode(QLineEdit::Password);
        lay->addWidget(m_entry);
        auto *buttons = new QHBoxLayout;
        auto *ok = engine::listButton(this, QStringLiteral("Kabul"), QStringLiteral("BK"));
        auto *cancel = engine::listButton(this, QStringLiteral("İptal"), QStringLiteral("BT"));
        // The default button is the one Enter presses, so typing the password and pressing Enter
        // runs the check in accept().
        ok->setDefault(true);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        // Other statuses do not get the button at all. Hiding it is not the only guard, because
        // TSIFREISL below tests the status again before it opens the list.
        if (c.kul.STATU == QLatin1String("00")) {
            // The office sets the units' run passwords from here.
            auto *office = engine::listButton(this, QStringLiteral("Şifre İşlemleri"), QStringLiteral("BSIFREISL"));
            buttons->addWidget(office);
            connect(office, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("TSIFREISL")); });
        }
        lay->addLayout(buttons);
        // The button goes to the accept() of this class, not to the plain QDialog one, so the
        // dialog can end as Accepted only after checkRunPassword has agreed.
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Checks the password before the dialog may close. Accepted closes it with success and
    // AlreadyRun closes it as rejected, since no password helps once the run is closed. The other
    // answers (no row, wrong password, failed read) show their text and leave the window open for
    // another try. tnottum reads only the dialog result, so these two ways of closing decide
    // whether the run window opens.
    void accept() override
    {
        const PasswordCheck r = checkRunPassword(m_c, m_c.kul.BIRKODU, m_year, m_term, m_entry->text());
        // The field is emptied whatever the answer is, so a wrong password has to be typed again
        // in full and no typed text stays behind a message box.
        m_entry->clear();
        switch (r.answer) {
        case PasswordAnswer::Accepted:
            // The base class is named on purpose: a plain accept() here would call this same
            // method again, this time with an emptied field.
            QDialog::accept();
            return;
        case PasswordAnswer::AlreadyRun:
            ui().message(r.message);
            reject();
            return;
        case PasswordAnswer::Failed:
            // The check answers with text, while showFailure takes a database status, so the text
            // is wrapped in a driver error to be shown the same way as other read failures.
            showFailure(QStringLiteral("Şifre okunamadı."), db::Status::error(db::DriverError, r.message));
            return;
        // NoRow and Wrong come here. The focus returns to the field, so the user can type again at
        // once.
        default:
            ui().message(r.message);
            m_entry->setFocus();
        }
    }

private:
    Context &m_c;
    int m_year, m_term;
    QLineEdit *m_entry = nullptr;
};

// ------------------------------------------------------------------ MESAJVER

class ProgressWindow : public QDialog {
public:
    // Builds the labels once and leaves them mostly blank; begin() fills them for each long step.
    // One window therefore serves both the check of the courses and the grading, one after the
    // other.
    explicit ProgressWindow(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("MESAJVER"));
        setWindowTitle(QString());
        auto *g = new QGridLayout(this);
        m_label1 = named(this, QStringLiteral("ETIKET1"));
        m_count = named(this, QStringLiteral("KONTSAY"), QStringLiteral("0"));
        m_label2 = named(this, QStringLiteral("ETIKET2"));
        m_total = named(this, QStringLiteral("DERSAY"));
        m_text3 = named(this, QStringLiteral("ETIKET3"));
        m_text1 = named(this, QStringLiteral("YAZI1"));
        m_text2 = named(this, QStringLiteral("YAZI2"));
        m_text4 = named(this, QStringLiteral("YAZI4"));
        m_box = named(this, QStringLiteral("YAZI3"));
        m_box->setWordWrap(true);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("PBDERS"));
        m_ok = engine::listButton(this, QStringLiteral("TAMAM"), QStringLiteral("BTAMMSG"));
        m_ok->setEnabled(false);
        g->addWidget(m_label1, 0, 0);
        g->addWidget(m_count, 0, 1);
        g->addWidget(m_label2, 1, 0);
        g->addWidget(m_total, 1, 1);
        g->addWidget(m_text3, 2, 0, 1, 2);
        g->addWidget(m_text1, 3, 0, 1, 2);
        g->addWidget(m_text2, 4, 0, 1, 2);
        g->addWidget(m_text4, 5, 0, 1, 2);
        g->addWidget(m_box, 6, 0, 1, 2);
        g->addWidget(m_bar, 7, 0, 1, 2);
        g->addWidget(m_ok, 8, 1);
        connect(m_ok, &QPushButton::clicked, this, &QDialog::hide);
        setMinimumWidth(520);
    }
    // Prepares the window for a new step and must come before the first step(), which moves the
    // bar only when a progress object exists. The heading is cut to 20 characters:
    // "Değerlendirilen Ders Sayısı:" shows as "Değerlendirilen Ders".
    void begin(const QString &label1, const QString &text1)
    {
        m_label1->setText(label1.left(20));
        m_text1->setText(text1);
        m_text2->setText(QStringLiteral("İşlem birkaç dakika sürebilir... Lütfen Bekleyin..."));
        m_box->setText(QStringLiteral("!!! Dikkat program çalışırken klavye yada fareye müdahale ederseniz, ekran sabit kalabilir. "
                                      "Bu durumda, işlem tamamlanana kadar lütfen bekleyin..."));
        m_text3->clear();
        // Each step gets a fresh progress object, so nothing of the previous step's count carries
        // over. The callback writes the number it is given into the KONTSAY label, which keeps
        // that label in line with the bar.
        m_progress = std::make_unique<engine::Progress>(m_bar, [this](int n) { m_count->setText(QString::number(n)); }, this);
    }
    // Takes one report of the running work. Outside begin() and end() there is no progress object,
    // so only the text changes and the bar is left alone.
    void step(const RunStep &s)
    {
        m_text3->setText(s.text);
        if (m_progress) {
            // The total comes with each report, since begin() does not know it, and is set first
            // so that the count which follows is measured against the right total.
            m_progress->setTotal(s.total);
            m_progress->step(s.done);
        }
    }
    // Closes the step: the bar is finished at the given count while the progress object still
    // exists, then the object is dropped. The window itself is only hidden, ready for the next
    // begin().
    void end(int done)
    {
        if (m_progress)
            m_progress->finish(done);
        m_progress.reset();
        m_text2->setText(QStringLiteral("İşlem Tamamlandı......."));
        hide();
    }

private:
    QLabel *m_label1, *m_count, *m_label2, *m_total, *m_text3, *m_text1, *m_text2, *m_text4, *m_box;
    QProgressBar *m_bar;
    QPushButton *m_ok;
    std::unique_ptr<engine::Progress> m_progress;
};

// ------------------------------------------------------------------ EKRAN

using CourseModel = RowsModel<CourseEntry>;
using StudentModel = RowsModel<StudentEntry>;
using StudentListModel = RowsModel<RecomputeStudent>;
using GpaModel = RowsModel<GpaListEntry>;
using LetterModel = RowsModel<LetterEntry>;

// The main window of the run. Its shared state is m_list: loadUnit() or findCourse() fills it,
// check() completes the counts and statuses in place, showCourses() lists it, and run() hands the
// same list to the grading. In a unit run the loading happens in the constructor; in a
// single-course run the list stays empty until findCourse() has found a course.
class RunWindow : public QDialog {
public:
    // Takes the mode and period already settled by tnottum and does not work them out again. The
    // order inside matters: the models, labels and the progress window have to exist before
    // loadUnit() at the end uses them.
    RunWindow(Context &c, RunMode mode, int year, int term) : m_c(c), m_mode(mode), m_year(year), m_term(term)
    {
        setObjectName(QStringLiteral("EKRAN"));
        setWindowTitle(QStringLiteral("  TUM BOLUMLER VE DERSLER ÜZERİNDEN  TNOT HESAPLAMA (tnottum-080620111440)"));
        auto *lay = new QVBoxLayout(this);

        // The top line: exit, the single-course selection, the run period and the run button.
        auto *top = new QHBoxLayout;
        auto *exit = engine::exitButton(this);
        exit->setObjectName(QStringLiteral("BCIKIS"));
        top->addWidget(exit);
        m_find = engine::listButton(this, QStringLiteral("Ders Bul"), QStringLiteral("BDBUL"));
        m_evaluate = new QCheckBox(QStringLiteral(" Dersi Değerlendir"), this);
        m_evaluate->setObjectName(QStringLiteral("DYAP"));
        m_dbr = engine::newEntry(this, QStringLiteral("DBR"), engine::digitsRule(2));
        m_dbl = engine::newEntry(this, QStringLiteral("DBL"), engine::digitsRule(2));
        m_dkd = engine::newEntry(this, QStringLiteral("DKD"), engine::digitsRule(3));
        m_yearLabel = named(this, QStringLiteral("AKTYILL"), QStringLiteral("Aktif Yıl...."));
        m_yearBox = new QSpinBox(this);
        m_yearBox->setObjectName(QStringLiteral("_AKTYIL"));
        // A spin box forces its value into this range, so a year of 0 would show as 1990. The box
        // is what loading reads, and run() passes it on as the window year, so the limits act on
        // those values too.
        m_yearBox->setRange(1990, 2100);
        m_yearBox->setValue(year);
        m_termBox = new QWidget(this);
        m_termBox->setObjectName(QStringLiteral("_DONEM"));
        auto *termLay = new QHBoxLayout(m_termBox);
        termLay->setContentsMargins(0, 0, 0, 0);
        termLay->addWidget(new QLabel(QStringLiteral("Dönem"), m_termBox));
        // The button ids are the term numbers themselves, 1 for Güz and 2 for Bahar, so
        // checkedId() can be passed straight on as the term.
        m_terms = new QButtonGroup(this);
        for (auto [text, id] : {std::pair{"Güz", 1}, {"Bahar", 2}}) {
            auto *r = new QRadioButton(QString::fromUtf8(text), m_termBox);
            m_terms->addButton(r, id);
            termLay->addWidget(r);
        }
        // A term other than 2 selects Güz. One button is thus checked from the start, and the
        // exclusive group keeps it so, which means checkedId() does not answer -1 for "none".
        m_terms->button(term == 2 ? 2 : 1)->setChecked(true);
        // The same eight widgets are named again below, where their visibility is set. A control
        // added to the single-course selection belongs in both lists, or it would show in a unit
        // run as well.
        for (QWidget *w : std::initializer_list<QWidget *>{m_find, m_evaluate, m_dbr, m_dbl, m_dkd, m_yearLabel, m_yearBox, m_termBox})
            top->addWidget(w);
        top->addStretch();
        // Shows the period the run is for, as "2011/2" for year 2011 and term 2. It is written
        // once and does not follow the year box or the term buttons, just as run() keeps to the
        // period given at opening.
        top->addWidget(named(this, QStringLiteral("AYDN"), QStringLiteral("%1/%2").arg(year).arg(term)));
        m_run = engine::listButton(this, QStringLiteral("Bağıl Değerlendir"), QStringLiteral("BBAG"));
        top->addWidget(m_run);
        lay->addLayout(top);
        m_message = named(this, QStringLiteral("MESAJ"));
        lay->addWidget(m_message);
        m_bar = engine::listProgress(this, 60);
        lay->addWidget(m_bar);

        m_sheet = new QTabWidget(this);
        m_sheet->setObjectName(QStringLiteral("SHEET1"));
        lay->addWidget(m_sheet, 1);
        buildCourseTab();
        buildGpaTab();
        buildLetterTab();

        // Hidden widgets keep their values. A unit run, where the selection is not offered, still
        // reads its year and term from the invisible year box and term buttons, so these have to
        // be filled in every mode.
        const bool selection = singleCourseControls(c, mode);
        for (QWidget *w : std::initializer_list<QWidget *>{m_find, m_evaluate, m_dbr, m_dbl, m_dkd, m_yearLabel, m_yearBox, m_termBox})
            w->setVisible(selection);

        // Must be created before loadUnit() is called below, because check() starts the progress
        // window through progressTo(). As a child of this dialog it is deleted together with it.
        m_progress = new ProgressWindow(this);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_find, &QPushButton::clicked, this, [this] { findCourse(); });
        connect(m_run, &QPushButton::clicked, this, [this] { run(); });
        // Row numbers of the course table are used as positions in m_list; see showStudents().
        connect(m_courseView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { showStudents(i.row()); });
        engine::sizeWindow(this, 1260, 760);

        m_message->setText(QStringLiteral("Bölümünüze ait dersler yükleniyor bekleyiniz..."));
        // The unit's list is loaded and checked while the window is still being built, so it is
        // complete when the window is first shown. A single-course run waits for the Ders Bul
        // button instead.
        if (mode == RunMode::Unit)
            loadUnit();
    }

private:
    // Builds the page with the courses above, the students of one course below, and the counters
    // and figures at the bottom. The models belong to the window, not to the page, and start
    // empty.
    void buildCourseTab()
    {
        auto *page = new QWidget(m_sheet);
        page->setObjectName(QStringLiteral("TAB1"));
        auto *lay = new QVBoxLayout(page);
        lay->addWidget(new QLabel(QStringLiteral("DİKKAT!!!! Not girişlerinin tamamlanıp tamamlanmadığını kontrol etmeden bağıl "
                                                 "değerlendirmeyi başlatmayın !!!!!!!!"),
                                  page));
        // Each column is a heading with the function that reads its cell from the row, in the
        // order shown. The OS, >5, % and Durum cells read fields that checkCourses fills, so they
        // have meaning only after check().
        m_courses = new CourseModel(
            {{QStringLiteral("OS"), [](const CourseEntry &e) { return e.OS; }},
             {QStringLiteral(">5"), [](const CourseEntry &e) { return e.N50; }},
             {QStringLiteral("%"), [](const CourseEntry &e) { return e.YZD; }},
             {QStringLiteral("Durum"), [](const CourseEntry &e) { return e.ST; }},
             {QStringLiteral("Bölüm"), [](const CourseEntry &e) { return e.BOLUM; }},
             {QStringLiteral("s"), [](const CourseEntry &e) { return e.DRST; }},
             {QStringLiteral("Ders Kodu"), [](const CourseEntry &e) { return e.ders.text(); }},
             {QStringLiteral("DERSİN ADI"), [](const CourseEntry &e) { return e.DERSAD; }},
             {QStringLiteral("YIL"), [](const CourseEntry &e) { return e.AKTYIL; }},
             {QStringLiteral("Dönem"), [](const CourseEntry &e) { return e.DONEM; }},
             {QStringLiteral("Yarıyıl"), [](const CourseEntry &e) { return e.SOMESTR; }},
             {QStringLiteral("Vize %"), [](const CourseEntry &e) { return e.weights.VPAR; }},
             {QStringLiteral("Yarıyıl %"), [](const CourseEntry &e) { return e.weights.FPAR; }},
             {QStringLiteral("Yılsonu %"), [](const CourseEntry &e) { return e.weights.BPAR; }},
             {QStringLiteral("Hazırlık Vize %"), [](const CourseEntry &e) { return e.weights.HVPAR; }},
             {QStringLiteral("Hazırlık Yarıyıl %"), [](const CourseEntry &e) { return e.weights.HFPAR; }},
             {QStringLiteral("Hazırlık Yılsonu %"), [](const CourseEntry &e) { return e.weights.HBPAR; }}},
            this);
        m_courseView = engine::listView(page, QStringLiteral("DONDERSLISTE"), m_courses);
        lay->addWidget(m_courseView, 3);
        // Filled in two ways: by showStudents() with rows read from the database, and by run()
        // with the rows as graded. The unit and department cells are cut from the student number,
        // characters 5-6 and 7-8: "201011034567" gives "11" and "03". A number too short for that
        // gives a blank cell.
        m_students = new StudentModel(
            {{QStringLiteral("ÖĞRENCİ NO"), [](const StudentEntry &e) { return e.OGR_NUM; }},
             {QStringLiteral("ADI SOYADI"), [](const StudentEntry &e) { return e.AD_SOY; }},
             {QStringLiteral("VZ"), [](const StudentEntry &e) { return e.VIZE; }},
             {QStringLiteral("FN"), [](const StudentEntry &e) { return e.FINAL; }},
             {QStringLiteral("BNOT"), [](const StudentEntry &e) { return dec(e.BAS_NOT, 0); }},
             {QStringLiteral("Eski TN"), [](const StudentEntry &e) { return dec(e.VTNOT); }},
             {QStringLiteral("TN"), [](const StudentEntry &e) { return dec(e.TNOT); }},
             {QStringLiteral("Eski 4N"), [](const StudentEntry &e) { return e.VNOT4; }},
             {QStringLiteral("4N"), [](const StudentEntry &e) { return e.NOT4; }},
             {QStringLiteral("HARF NOT"), [](const StudentEntry &e) { return e.HARF_NOT; }},
             {QStringLiteral("Yıl"), [](const StudentEntry &e) { return e.YIL; }},
             {QStringLiteral("D"), [](const StudentEntry &e) { return e.DONEM; }},
             {QStringLiteral("X-X"), [](const StudentEntry &e) { return dec(e.XX); }},
             {QStringLiteral("(X-X)2"), [](const StudentEntry &e) { return dec(e.XX2); }},
             {QStringLiteral("ZN"), [](const StudentEntry &e) { return dec(e.ZNOT, 4); }},
             {QStringLiteral("BİRİM"), [](const StudentEntry &e) { return e.OGR_NUM.mid(4, 2); }},
             {QStringLiteral("Bölüm"), [](const StudentEntry &e) { return e.OGR_NUM.mid(6, 2); }},
             {QStringLiteral("DERS KOD"), [](const StudentEntry &e) { return e.ders.text(); }},
             {QStringLiteral("Yandal"), [](const StudentEntry &e) { return e.FLG == QLatin1String("1") ? QStringLiteral("Y") : QString(); }}},
            this);
        m_studentView = engine::listView(page, QStringLiteral("LIST3"), m_students);
        lay->addWidget(m_studentView, 2);
        m_warning = named(page, QStringLiteral("UYARI"));
        lay->addWidget(m_warning);

        auto *bottom = new QGridLayout;
        // Puts a number in the given column and its legend in the next, so each counter takes two
        // grid columns. The returned label is kept in a member because showCourses() writes the
        // count into it later.
        const auto counter = [&](const QString &name, const QString &legend, int row, int col) {
            auto *n = named(page, name, QStringLiteral("0"));
            bottom->addWidget(n, row, col);
            bottom->addWidget(new QLabel(legend, page), row, col + 1);
            return n;
        };
        // The labels DR1 to DR5 stand for the statuses X, +, -, O and article 23, in that order.
        // showCourses() pairs them with the fields of CheckCounters by hand, so a change of order
        // has to be made in both places.
        m_listed = counter(QStringLiteral("BD"), QStringLiteral("Listelenen ders"), 0, 0);
        m_dr1 = counter(QStringLiteral("DR1"), QStringLiteral("X : Başarı Notları Girilmiş Bağıl Değerlendirme Yapılmamış"), 1, 0);
        m_dr2 = counter(QStringLiteral("DR2"), QStringLiteral("+ : Başarı Notları Girilmiş Bağıl Değerlendirme Yapılmış"), 2, 0);
        m_dr3 = counter(QStringLiteral("DR3"), QStringLiteral("- : Başarı notu yok"), 3, 0);
        m_dr4 = counter(QStringLiteral("DR4"), QStringLiteral("O : Dersi alan öğrenci yok"), 0, 2);
        m_dr5 = counter(QStringLiteral("DR5"), QStringLiteral("23.madde Koşuluna Uyan Ders"), 1, 2);
        bottom->addWidget(new QLabel(QStringLiteral("OS:  Öğrenci Sayısı"), page), 2, 3);
        bottom->addWidget(new QLabel(QStringLiteral("%:  Başarı Notu Olan Öğrencilerin Yüzdesi"), page), 3, 3);
        // The limit is taken from relgrade instead of being typed into the legend. One arg() call
        // fills both places, since it replaces every %1 in the text.
        m_heading = named(page, QStringLiteral("METIN1"),
                          QStringLiteral(" >%1 : Notu %1'den Büyük Öğrencilerin Sayısı").arg(relgrade::markThreshold));
        bottom->addWidget(m_heading, 0, 4, 1, 2);
        // Unlike the counters, these values start blank: they exist only after a course has been
        // graded, and run() fills them from that course's figures.
        const auto figure = [&](const QString &name, const QString &legend, int row) {
            bottom->addWidget(new QLabel(legend, page), row, 4);
            auto *v = named(page, name);
            bottom->addWidget(v, row, 5);
            return v;
        };
        m_sum = figure(QStringLiteral("BASNOT_TOP2"), QStringLiteral("not toplamı"), 1);
        m_squares = figure(QStringLiteral("XX2_TOP2"), QStringLiteral("(x-x)2 top"), 2);
        m_n = figure(QStringLiteral("BO50"), QStringLiteral("Öğrenci sayısı .........."), 3);
        m_average = figure(QStringLiteral("ORT_NOT"), QStringLiteral("Ortalama Not ............"), 4);
        m_deviation = figure(QStringLiteral("STDX"), QStringLiteral("St Sapma  ..........."), 5);
        lay->addLayout(bottom);
        m_sheet->addTab(page, QStringLiteral("Bağıl Değerlendirme"));
    }

    // Both lists stay empty until run() has finished. The students come from the report's GPA
    // result, while the GPA rows are gathered through the callback during the run.
    void buildGpaTab()
    {
        auto *page = new QWidget(m_sheet);
        page->setObjectName(QStringLiteral("TAB2"));
        auto *lay = new QHBoxLayout(page);
        m_ogrlst = new StudentListModel({{QStringLiteral("Sıra"), [](const RecomputeStudent &) { return QVariant(); }},
                                         {QStringLiteral("Öğrenci No"), [](const RecomputeStudent &s) { return s.ogr.text(); }},
                                         {QStringLiteral("Adı Soyadı"), [](const RecomputeStudent &s) { return s.AD_SOY; }},
                                         {QStringLiteral("Kayıt Şekli"), [](const RecomputeStudent &s) { return s.KAYSEK; }}},
                                        this);
        // The view is not kept in a member. When its columns need fitting, run() finds it among
        // the window's child tables.
        lay->addWidget(engine::listView(page, QStringLiteral("OGRLST"), m_ogrlst), 1);
        m_grglst = new GpaModel({{QStringLiteral("Yıl"), [](const GpaListEntry &e) { return e.AKTYIL; }},
                                 {QStringLiteral("D"), [](const GpaListEntry &e) { return e.DONEM; }},
                                 {QStringLiteral("Öğrenci No"), [](const GpaListEntry &e) { return e.OGR_NUM; }},
                                 {QStringLiteral("Kredi"), [](const GpaListEntry &e) { return dec(e.KRETOP); }},
                                 {QStringLiteral("Ağırlıklı Puan"), [](const GpaListEntry &e) { return dec(e.AOTOP); }},
                                 {QStringLiteral("Dönem Ort."), [](const GpaListEntry &e) { return dec(e.DGANO); }},
                                 {QStringLiteral("Genel Ort. (Dönem)"), [](const GpaListEntry &e) { return dec(e.AGANO); }},
                                 {QStringLiteral("Genel Ort. (Ders)"), [](const GpaListEntry &e) { return dec(e.MGANO); }}},
                                this);
        lay->addWidget(engine::listView(page, QStringLiteral("GRGLST"), m_grglst), 2);
        m_sheet->addTab(page, QStringLiteral("Gano Hesaplama"));
    }

    // Shows the letters collected during the run. The earlier final letter stands directly before
    // the new one, so a changed letter can be seen within the row.
    void buildLetterTab()
    {
        auto *page = new QWidget(m_sheet);
        page->setObjectName(QStringLiteral("TAB3"));
        auto *lay = new QVBoxLayout(page);
        m_hrflst = new LetterModel({{QStringLiteral("Sıra"), [](const LetterEntry &e) { return e.S; }},
                                    {QStringLiteral("Öğrenci No"), [](const LetterEntry &e) { return e.OGR_NUM; }},
                                    {QStringLiteral("Adı Soyadı"), [](const LetterEntry &e) { return e.AD_SOY; }},
                                    {QStringLiteral("Yıl"), [](const LetterEntry &e) { return e.AKTYIL; }},
                                    {QStringLiteral("D"), [](const LetterEntry &e) { return e.DONEM; }},
                                    {QStringLiteral("Ders Kodu"), [](const LetterEntry &e) { return e.DER_KOD; }},
                                    {QStringLiteral("Vize"), [](const LetterEntry &e) { return e.VIZE; }},
                                    {QStringLiteral("Final"), [](const LetterEntry &e) { return e.FINAL; }},
                                    {QStringLiteral("Büt"), [](const LetterEntry &e) { return e.BUT; }},
                                    {QStringLiteral("Tek"), [](const LetterEntry &e) { return e.TD; }},
                                    {QStringLiteral("B.Not"), [](const LetterEntry &e) { return e.BASNOT; }},
                                    {QStringLiteral("T.Not"), [](const LetterEntry &e) { return dec(e.TNOT); }},
                                    {QStringLiteral("4'lük"), [](const LetterEntry &e) { return dec(e.NOT4); }},
                                    {QStringLiteral("Harf"), [](const LetterEntry &e) { return e.HARFNOT; }},
                                    {QStringLiteral("Önceki Son Harf"), [](const LetterEntry &e) { return e.VHARFNOT; }},
                                    {QStringLiteral("Son Harf"), [](const LetterEntry &e) { return e.YHARFNOT; }},
                                    {QStringLiteral("Genel Ort. (Dönem)"), [](const LetterEntry &e) { return dec(e.AGANO); }},
                                    {QStringLiteral("Genel Ort. (Ders)"), [](const LetterEntry &e) { return dec(e.MGANO); }}},
                                   this);
        lay->addWidget(engine::listView(page, QStringLiteral("HRFLST"), m_hrflst));
        m_sheet->addTab(page, QStringLiteral("Harf Notuna Dönüştürme"));
    }

    // Starts the progress window at once and answers the function that feeds it. Written as an
    // argument, it is evaluated before the long call begins, so the window is prepared in time.
    // Each use needs a matching m_progress->end() afterwards. The function holds a pointer to this
    // window and must not be kept beyond it.
    RunProgress progressTo(const QString &label1, const QString &text1)
    {
        m_progress->begin(label1, text1);
        return [this](const RunStep &s) {
            m_message->setText(s.text);
            m_progress->step(s);
        };
    }

    // Shows the checked list and its counters. The model gets the courses in the order of m_list,
    // and that order must stay the same, because showStudents() takes a table row as an index into
    // m_list.
    void showCourses(const CheckCounters &n)
    {
        m_courses->setRows(m_list);
        engine::fitColumns(m_courseView);
        // Selecting a row is tried only when there is one; an empty list still gets its counters
        // written.
        if (!m_list.isEmpty())
            m_courseView->selectRow(0);
        engine::showCount(m_listed, n.listed);
        engine::showCount(m_dr1, n.X);
        engine::showCount(m_dr2, n.plus);
        engine::showCount(m_dr3, n.minus);
        engine::showCount(m_dr4, n.O);
        engine::showCount(m_dr5, n.art23);
        m_warning->setText(QStringLiteral("Dersi Alan Öğrencilerin Notlarını Görmek İçin Satırın Üzerine Fare Sol Tuşu ile Çift Tıklayınız."));
    }

    // Completes the courses of m_list in place and then shows them. A failed read is reported, but
    // the courses are listed all the same with whatever was counted up to then, the counters
    // having started at 0.
    void check()
    {
        CheckCounters n;
        const db::Status st = checkCourses(m_c, m_list, &n,
                                           progressTo(QStringLiteral("Kontrol Edilen Ders Sayısı:"),
                                                      QStringLiteral("Derslere ait not girişi kontrolü yapılıyor...")));
        // The progress is ended before the status is looked at, so a failure does not leave the
        // step open behind its message.
        m_progress->end(int(m_list.size()));
        if (!st.ok())
            showFailure(QStringLiteral("Ders kayıtları okunamadı."), st);
        showCourses(n);
    }

    // Reads the period from the year box and the term buttons, which the constructor has just set,
    // and replaces the whole of m_list. check() has to follow the loading, since a loaded course
    // has no counts or status yet.
    void loadUnit()
    {
        const CourseList l = loadUnitCourses(m_c, m_yearBox->value(), m_terms->checkedId());
        m_list = l.courses;
        m_message->setText(QStringLiteral("Dersler yüklenmiştir..."));
        check();
        m_message->setText(QStringLiteral("Derslere Ait Bağıl Değerlendirme Kontrolü Tamamlandı..."));
    }

    void findCourse()
    {
        // The old course goes first. If the new request is refused, the list stays empty and a
        // later run cannot grade the course found before.
        m_list.clear();
        m_courses->setRows({});
        // The braces fill SingleCourseRequest by position: tick box, the three code parts, year,
        // term. The order must match the struct, since swapped text fields would still compile.
        const CourseList l = loadSingleCourse(m_c, {m_evaluate->isChecked(), m_dbr->text(), m_dbl->text(), m_dkd->text(), m_yearBox->value(),
                                                    m_terms->checkedId()});
        // A stop means the run cannot go on for this course, so the window closes. An empty list
        // without a stop only ends this search, and the user can correct the code and try again.
        if (l.stop) {
            reject();
            return;
        }
        m_list = l.courses;
        if (m_list.isEmpty())
            return;
        m_message->setText(QStringLiteral("Dersler yüklenmiştir..."));
        check();
    }

    // Lists the students of a double-clicked course, in a unit run only. The row is checked
    // against m_list before it is used as an index, so an index without a valid row (-1) does
    // nothing.
    void showStudents(int row)
    {
        if (m_mode != RunMode::Unit || row < 0 || row >= m_list.size())
            return;
        QVector<StudentEntry> rows;
        const db::Status st = courseStudents(m_c, m_list[row], &rows);
        if (!st.ok())
            showFailure(QStringLiteral("Ders kayıtları okunamadı."), st);
        m_students->setRows(rows);
        engine::fitColumns(m_studentView);
    }

    // Runs the grading once per window. The checks come first: not run before, the user's consent
    // in a unit run, the login's rights. Only then is the run marked as started and the grading
    // called; afterwards its results fill the three pages.
    void run()
    {
        if (m_ran)
            return;
        // Only a unit run asks, because it can be done once per term. The && skips the question
        // for a single course, and answering no closes the window before anything is written.
        if (m_mode == RunMode::Unit
            && !ui().question(QStringLiteral("DİKKAT Bağıl Değerlendirmeyi Yapabilmek İçin Sadece Bir Hakkınız Vardır. \n"
                                             "Not Girişlerinizin Tamamlandığından Eminseniz Programı Çalıştırın. \n \n"
                                             "Devam Etmek İstiyor musunuz?"),
                              QStringLiteral("Bağıl Değerlendirme"))) {
            reject();
            return;
        }
        // Rights are asked again: the run writes for the whole unit.
        if (const QString refusal = runRefusal(m_c); !refusal.isEmpty()) {
            // The window stays open and m_ran is still false, so the button works again once the
            // refusal no longer applies.
            ui().message(refusal);
            return;
        }
        // Set before the grading starts and not reset anywhere, whatever the result. A second
        // press, even one arriving while the run is reporting progress, ends at the test at the
        // top; another run needs a new window.
        m_ran = true;
        m_run->setEnabled(false);
        RunRequest req;
        req.mode = m_mode;
        // The run keeps the period given at opening, while the window year follows the box. Opened
        // for 2011 with the box turned to 2012, the request holds year 2011 and windowYear 2012.
        req.year = m_year;
        req.term = m_term;
        req.windowYear = m_yearBox->value();
        req.evaluateCourse = m_evaluate->isChecked();
        // Gather the rows for the other two pages. The run hands them over in parts, and the
        // callback appends each part, so the order of the parts is the order shown. The callback
        // refers to these locals, which is sound because the run has ended when the call returns.
        QVector<GpaListEntry> gpa;
        QVector<LetterEntry> letters;
        const RunReport r = runRelativeGrading(m_c, m_list, req,
                                               progressTo(QStringLiteral("Değerlendirilen Ders Sayısı:"),
                                                          QStringLiteral("Dersi alan öğrenciler ")),
                                               [&](const QList<GpaListEntry> &g, const QList<LetterEntry> &l) {
                                                   gpa += g;
                                                   letters += l;
                                               });
        // Closes the step opened by progressTo(), with the number of listed courses as the final
        // count, including those passed over or rolled back.
        m_progress->end(int(m_list.size()));
        // The last graded course's students and figures.
        for (auto it = r.courses.crbegin(); it != r.courses.crend(); ++it)
            if (it->graded) {
                // The search goes backwards because only the last graded course keeps its rows.
                // With the outcomes graded, graded, skipped, the second course is shown. When no
                // course was graded, the table and the figures stay as they were.
                m_students->setRows(it->rows);
                engine::fitColumns(m_studentView);
                const CourseFigures &f = it->figures;
                m_sum->setText(dec(f.sum, 0));
                m_squares->setText(dec(f.sumSquares));
                m_n->setText(QString::number(f.N));
                m_average->setText(dec(f.average, 0));
                m_deviation->setText(dec(f.deviation, 4));
                // Without the break the loop would go on to earlier graded courses and overwrite
                // the table with their emptied rows.
                break;
            }
        m_ogrlst->setRows(QVector<RecomputeStudent>(r.gpa.students.cbegin(), r.gpa.students.cend()));
        // The collected rows are handed over instead of copied; neither vector is used after this.
        m_grglst->setRows(std::move(gpa));
        m_hrflst->setRows(std::move(letters));
        // Goes through every table below this window, which also reaches the GPA and letter views
        // that have no member of their own.
        for (QTableView *v : findChildren<QTableView *>())
            engine::fitColumns(v);
        // The line is cleared when the run was closed. Otherwise it says that the process has
        // ended, which does not tell that everything was stored.
        m_message->setText(r.closed ? QString() : QStringLiteral("Bağıl Değerlendirme İşlemi Sona Erdi..."));
    }

    Context &m_c;
    RunMode m_mode;
    // The period of the run, fixed at opening. It can differ from the year box and the term
    // buttons, which the user may change in a single-course selection.
    int m_year, m_term;
    bool m_ran = false;
    // Holds the courses in the order of the table rows; showStudents() and the counts given to the
    // progress window depend on it.
    QVector<CourseEntry> m_list;
    QPushButton *m_find, *m_run;
    QCheckBox *m_evaluate;
    QLineEdit *m_dbr, *m_dbl, *m_dkd;
    QLabel *m_yearLabel;
    QSpinBox *m_yearBox;
    QWidget *m_termBox;
    QButtonGroup *m_terms;
    QLabel *m_message;
    QProgressBar *m_bar;
    QTabWidget *m_sheet;
    CourseModel *m_courses = nullptr;
    QTableView *m_courseView = nullptr;
    StudentModel *m_students = nullptr;
    QTableView *m_studentView = nullptr;
    QLabel *m_warning = nullptr, *m_listed = nullptr, *m_dr1 = nullptr, *m_dr2 = nullptr, *m_dr3 = nullptr, *m_dr4 = nullptr, *m_dr5 = nullptr;
    QLabel *m_heading = nullptr, *m_sum = nullptr, *m_squares = nullptr, *m_n = nullptr, *m_average = nullptr, *m_deviation = nullptr;
    StudentListModel *m_ogrlst = nullptr;
    GpaModel *m_grglst = nullptr;
    LetterModel *m_hrflst = nullptr;
    ProgressWindow *m_progress = nullptr;
};

// ------------------------------------------------------------------ the office's run passwords

class PasswordListWindow : public QDialog {
public:
    // Builds the list and, below it, the form that sets a password. The form starts with the
    // working year and term, so usually only the unit and the password are left to type. refresh()
    // comes after the model and the view exist, since it fills both.
    explicit PasswordListWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("TSIFREIZLE"));
        setWindowTitle(QStringLiteral("Bağıl Değerlendirme Şifreleri"));
        auto *lay = new QVBoxLayout(this);
        m_model = new RowsModel<RunPasswordRow>(
            {{QStringLiteral("Birim"), [](const RunPasswordRow &r) { return report::zeroPadded(r.unit, 2); }},
             {QStringLiteral("Birim Adı"), [](const RunPasswordRow &r) { return r.unitName; }},
             {QStringLiteral("Yıl"), [](const RunPasswordRow &r) { return r.year; }},
             {QStringLiteral("Dönem"), [](const RunPasswordRow &r) { return r.term; }},
             {QStringLiteral("Durum"), [](const RunPasswordRow &r) { return r.closed ? QStringLiteral("Yapıldı") : QStringLiteral("Açık"); }},
             {QStringLiteral("Yapan"), [](const RunPasswordRow &r) { return r.by; }},
             {QStringLiteral("Tarih"), [](const RunPasswordRow &r) { return engine::dateText(r.on); }},
             {QStringLiteral("Saat"), [](const RunPasswordRow &r) { return r.at; }}},
            this);
        m_view = engine::listView(this, QStringLiteral("TSIFRELISTE"), m_model);
        lay->addWidget(m_view, 1);

        auto *form = new QGridLayout;
        form->addWidget(new QLabel(QStringLiteral("Birim"), this), 0, 0);
        m_unit = engine::newEntry(this, QStringLiteral("BK"), engine::digitsRule(2));
        form->addWidget(m_unit, 0, 1);
        form->addWidget(new QLabel(QStringLiteral("Yıl"), this), 0, 2);
        m_year = engine::newEntry(this, QStringLiteral("AY"), engine::digitsRule(4));
        m_year->setText(QString::number(c.scr.AKTYIL));
        form->addWidget(m_year, 0, 3);
        form->addWidget(new QLabel(QStringLiteral("Dönem"), this), 0, 4);
        m_term = engine::newEntry(this, QStringLiteral("DN"), engine::digitsRule(1));
        m_term->setText(QString::number(c.scr.DONEM));
        form->addWidget(m_term, 0, 5);
        form->addWidget(new QLabel(QStringLiteral("Şifre"), this), 1, 0);
        m_pw = engine::newEntry(this, QStringLiteral("SIFRE"), engine::textRule(10));
        m_pw->setEchoMode(QLineEdit::Password);
        form->addWidget(m_pw, 1, 1, 1, 2);
        form->addWidget(new QLabel(QStringLiteral("Şifre (tekrar)"), this), 1, 3);
        m_again = engine::newEntry(this, QStringLiteral("SIFRE2"), engine::textRule(10));
        m_again->setEchoMode(QLineEdit::Password);
        form->addWidget(m_again, 1, 4, 1, 2);
        lay->addLayout(form);
        auto *buttons = new QHBoxLayout;
        auto *set = engine::listButton(this, QStringLiteral("Şifre Ver"), QStringLiteral("BKAYDET"));
        auto *exit = engine::exitButton(this);
        buttons->addWidget(set);
        buttons->addStretch();
        buttons->addWidget(exit);
        lay->addLayout(buttons);
        connect(set, &QPushButton::clicked, this, [this] { setPassword(); });
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        // A click copies the row's unit, year and term into the form, so a new password for that
        // run needs only the two password fields. Those are left as they are.
        connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &i) {
            // The reference points into the model's own rows, which refresh() replaces, so it must
            // not be kept beyond this click.
            const RunPasswordRow &r = m_model->rows().at(i.row());
            // Padding and reading back agree: unit 8 becomes "08", and toInt() in setPassword()
            // reads it as decimal, which gives 8 again.
            m_unit->setText(report::zeroPadded(r.unit, 2));
            m_year->setText(QString::number(r.year));
            m_term->setText(QString::number(r.term));
        });
        refresh();
        engine::sizeWindow(this, 760, 560);
    }

private:
    // Reads the whole list again, so a row just added by setRunPassword appears without the window
    // being opened anew.
    void refresh()
    {
        db::Status st;
        const QList<RunPasswordRow> rows = runPasswordRows(m_c, &st);
        m_model->setRows(QVector<RunPasswordRow>(rows.cbegin(), rows.cend()));
        engine::fitColumns(m_view);
    }
    // Passes the form on as it stands and leaves the judging to setRunPassword. A blank number
    // field arrives there as 0, because toInt() answers 0 for text that is not a number.
    void setPassword()
    {
        const QString refusal = setRunPassword(m_c, m_unit->text().toInt(), m_year->text().toInt(), m_term->text().toInt(), m_pw->text(),
                                               m_again->text());
        // Both password fields are emptied before the answer is looked at, so after a refusal both
        // must be typed again. Unit, year and term stay for the next try.
        m_pw->clear();
        m_again->clear();
        // A blank answer is the only sign of success. After a refusal nothing has changed in the
        // list, so it is not read again.
        if (!refusal.isEmpty()) {
            ui().message(refusal);
            return;
        }
        ui().message(QStringLiteral("Şifre kaydedildi."));
        refresh();
    }

    Context &m_c;
    RowsModel<RunPasswordRow> *m_model;
    QTableView *m_view;
    QLineEdit *m_unit, *m_year, *m_term, *m_pw, *m_again;
};

} // namespace

// Opens the run in a fixed order: the login's right to run, the mode, the password for a unit run,
// then the run window. Each step that fails ends the call, so the run window of a unit cannot open
// without an accepted password.
void tnottum(Context &c, int mode)
{
    if (const QString refusal = runRefusal(c); !refusal.isEmpty()) {
        ui().message(refusal);
        return;
    }
    // The caller's number is only a wish: 1 asks for a single course and other values for a unit
    // run, but runMode decides. A login of status "Q" calling with 0 still gets the single-course
    // window, and therefore no password question.
    const RunMode m = runMode(c, mode == 1 ? RunMode::SingleCourse : RunMode::Unit);
    // Copied once before a window opens, so the password is checked for the same year and term
    // that the run window then uses.
    const int year = c.scr.AKTYIL, term = c.scr.DONEM;
    if (m == RunMode::Unit) {
        // Lives only inside this block, so the password window and its field are gone before the
        // run window is built.
        PasswordWindow p(c, year, term);
        if (ui().runModal(&p) != QDialog::Accepted)
            return;
    }
    RunWindow w(c, m, year, term);
    ui().runModal(&w);
}

// Opens the office's list for status "00" only. It can be called from the password window, which
// stays open beneath it, so the office can set a missing password and then type it there.
void TSIFREISL(Context &c)
{
    if (c.kul.STATU != QLatin1String("00")) {
        ui().message(notAllowedNotice());
        return;
    }
    PasswordListWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::grading
