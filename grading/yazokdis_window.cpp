// The window of a summer grade taken at another university: the year and term of the course
// row, the student and the course with their checks, the marks chosen from the valid grade
// entries, "Hesapla", "Dersi Kaydet" and "Kaydet", and the lists of the save and its
// follow-up.

#include "engine/rowsmodel.h"
#include "grading/yazokulu_window.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "grading/yazokdis.h"
#include "interaction.h"
#include "picklists.h"

#include <QButtonGroup>
#include <QComboBox>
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

// Two places suit the averages and the mark out of four; the success mark is shown with dec(v, 0),
// as a whole number.
QString dec(const Decimal &v, int places = 2) { return v.toString(places); }

// A field the user reads but cannot type in. Without a focus policy, Tab passes over it, so the
// keyboard goes only through the real inputs; its text changes only through setText in the slots
// below.
QLineEdit *display(QWidget *parent, const QString &name, int chars)
{
    auto *e = engine::newEntry(parent, name, engine::textRule(chars));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Takes one grade through a fixed order: student number, course code, "Hesapla", "Kaydet". The
// enabled state of the buttons carries that order, while m_registered and m_grade hand the result
// of one step to the next. Each earlier step resets what the later ones produced, so a new slot
// that changes the student or the course has to call resetResults as well.
class OutsideWindow : public QDialog {
public:
    explicit OutsideWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("EKRAN"));
        setWindowTitle(QStringLiteral("DİKKAT!!! Bu Program Başka Bir Üniversitede'ki  Yaz Okulu'ndan Ders Alan Üniversitemiz "
                                      "Öğrencilerinin Not Girişi İçindir.!!!"));
        auto *lay = new QHBoxLayout(this);
        auto *form = new QGridLayout;
        int row = 0;
        // Puts one labelled line on the grid and moves to the next. The counter is captured by
        // reference because the rows added directly further down go on from the same number.
        const auto add = [&](const QString &label, QWidget *w, QWidget *beside = nullptr) {
            form->addWidget(new QLabel(label, this), row, 0);
            form->addWidget(w, row, 1);
            if (beside)
                form->addWidget(beside, row, 2);
            ++row;
        };
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("YL"));
        // The range has to be set before the value: a spin box starts with 0 to 99 and clamps what
        // it is given, so a year such as 2020 would become 99.
        m_year->setRange(1990, 2100);
        m_year->setValue(c.scr.AKTYIL);
        auto *termBox = new QWidget(this);
        termBox->setObjectName(QStringLiteral("DONEM"));
        auto *tl = new QHBoxLayout(termBox);
        tl->setContentsMargins(0, 0, 0, 0);
        m_terms = new QButtonGroup(this);
        for (auto [text, id] : {std::pair{"Güz", 1}, {"Bahar", 2}}) {
            auto *r = new QRadioButton(QString::fromUtf8(text), termBox);
            // The button id is the term number itself, which lets term() read the choice straight
            // from checkedId.
            m_terms->addButton(r, id);
            tl->addWidget(r);
        }
        // A working term other than 2 selects the first button. Asking the group for an id it does
        // not hold would give a null pointer, so the value is mapped to 1 or 2 first.
        m_terms->button(c.scr.DONEM == 2 ? 2 : 1)->setChecked(true);
        add(QStringLiteral("Yıl ve dönem"), m_year, termBox);
        m_ogrno = engine::newEntry(this, QStringLiteral("OGRNUM"), engine::digitsRule(11));
        add(QStringLiteral("Öğrenci Numarası:"), m_ogrno);
        m_name = display(this, QStringLiteral("ADSOY"), 40);
        m_unit = display(this, QStringLiteral("FAK_ADI"), 40);
        m_dept = display(this, QStringLiteral("BOL_ADI"), 40);
        add(QStringLiteral("Adı Soyadı"), m_name);
        add(QStringLiteral("Fakülte"), m_unit);
        add(QStringLiteral("Bölüm"), m_dept);
        m_course = engine::newEntry(this, QStringLiteral("DRKD"), engine::digitsRule(7));
        add(QStringLiteral("Ders Kodu.........................."), m_course);
        // The list of valid entries belongs to the Context and outlives this window, so it is
        // loaded only when it is still empty.
        if (c.picklists.NOTKODQ.isEmpty())
            notkodqdoldur(c);
        // Builds a box that cannot be typed in, so a mark can only be one of the valid entries or
        // "0".
        const auto marks = [&](const QString &name) {
            auto *b = new QComboBox(this);
            b->setObjectName(name);
            for (const NotkodqEntry &n : c.picklists.NOTKODQ)
                b->addItem(rtrim(n.DEGER));
            // resetResults goes back to "0" with setCurrentText, which does nothing in such a box
            // when the text is not among its items. Without this item the marks of the previous
            // student would stay selected.
            if (b->findText(QStringLiteral("0")) < 0)
                b->insertItem(0, QStringLiteral("0"));
            b->setCurrentText(QStringLiteral("0"));
            return b;
        };
        m_vize = marks(QStringLiteral("VIZE"));
        m_final = marks(QStringLiteral("FINAL"));
        add(QStringLiteral("Vize ........................."), m_vize);
        add(QStringLiteral("Final ........................."), m_final);
        m_basnot = display(this, QStringLiteral("BASNOT"), 6);
        m_not4 = display(this, QStringLiteral("NOT4"), 4);
        m_harf = display(this, QStringLiteral("HARFNOT"), 2);
        m_yharf = display(this, QStringLiteral("YHARFNOT"), 2);
        add(QStringLiteral("Başarı Notu.............."), m_basnot);
        add(QStringLiteral("4'lük Notu.............."), m_not4);
        add(QStringLiteral("Harf Notu.............."), m_harf);
        add(QStringLiteral("Sonuç.............."), m_yharf);
        auto *buttons = new QHBoxLayout;
        m_compute = engine::listButton(this, QStringLiteral("Hesapla"), QStringLiteral("BHSP"));
        m_createRow = engine::listButton(this, QStringLiteral("Dersi Kaydet"), QStringLiteral("BDKY"));
        m_save = engine::listButton(this, QStringLiteral("Kaydet"), QStringLiteral("BKABUL"));
        auto *exit = engine::listButton(this, QStringLiteral("Kapat"), QStringLiteral("BCIKIS"));
        for (QPushButton *b : {m_compute, m_createRow, m_save, exit})
            buttons->addWidget(b);
        form->addLayout(buttons, row++, 0, 1, 3);
        m_message = new QLabel(this);
        m_message->setObjectName(QStringLiteral("MESAJ"));
        m_message->setWordWrap(true);
        form->addWidget(m_message, row++, 0, 1, 3);
        form->addWidget(new QLabel(QStringLiteral("Girisleri Tab Tuşuyla Geçiniz."), this), row++, 0, 1, 3);
        // The 60 given here goes with the modulo 60 in save(); change both together.
        m_bar = engine::listProgress(this, 60);
        form->addWidget(m_bar, row++, 0, 1, 3);
        // After the last row++ the counter names the first unused row. Giving that row the stretch
        // keeps the form together at the top.
        form->setRowStretch(row, 1);
        lay->addLayout(form);

        auto *lists = new QTabWidget(this);
        lists->setObjectName(QStringLiteral("SHEET1"));
        // The three models only describe columns here. Their rows are replaced whole, by save()
        // after a run and by emptyLists().
        m_entry = new RowsModel<SummerEntry>({{QStringLiteral("ÖĞRENCİ NO"), [](const SummerEntry &e) { return e.OGR_NUM; }},
                                              {QStringLiteral("ADI SOYADI"), [](const SummerEntry &e) { return e.AD_SOY; }},
                                              {QStringLiteral("Ders Kodu"), [](const SummerEntry &e) { return e.DERKOD; }},
                                              {QStringLiteral("Yıl"), [](const SummerEntry &e) { return e.YIL; }},
                                              {QStringLiteral("D"), [](const SummerEntry &e) { return e.DONEM; }},
                                              {QStringLiteral("HARF NOT"), [](const SummerEntry &e) { return e.HARF_NOT; }}},
                                             this);
        m_gpa = new RowsModel<GpaListEntry>({{QStringLiteral("Yıl"), [](const GpaListEntry &e) { return e.AKTYIL; }},
                                             {QStringLiteral("D"), [](const GpaListEntry &e) { return e.DONEM; }},
                                             {QStringLiteral("Dön.Gano"), [](const GpaListEntry &e) { return dec(e.DGANO); }},
                                             {QStringLiteral("A.Gano"), [](const GpaListEntry &e) { return dec(e.AGANO); }},
                                             {QStringLiteral("M.Gano"), [](const GpaListEntry &e) { return dec(e.MGANO); }}},
                                            this);
        m_letters = new RowsModel<LetterEntry>({{QStringLiteral("Yıl"), [](const LetterEntry &e) { return e.AKTYIL; }},
                                                {QStringLiteral("D"), [](const LetterEntry &e) { return e.DONEM; }},
                                                {QStringLiteral("Ders Kodu"), [](const LetterEntry &e) { return e.DER_KOD; }},
                                                {QStringLiteral("Harf"), [](const LetterEntry &e) { return e.HARFNOT; }},
                                                {QStringLiteral("Sonuç Harf"), [](const LetterEntry &e) { return e.YHARFNOT; }}},
                                               this);
        auto *page = new QWidget(lists);
        auto *pl = new QVBoxLayout(page);
        pl->addWidget(engine::listView(page, QStringLiteral("LIST3"), m_entry), 1);
        pl->addWidget(engine::listView(page, QStringLiteral("GRGLST"), m_gpa), 2);
        pl->addWidget(engine::listView(page, QStringLiteral("HRFLST"), m_letters), 3);
        lists->addTab(page, QStringLiteral("Gano ve Harf Notları"));
        lay->addWidget(lists, 1);

        // Nothing can be computed, created or saved before the checks of a student and a course
        // have answered.
        m_compute->setEnabled(false);
        m_createRow->setEnabled(false);
        m_save->setEnabled(false);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_ogrno, &QLineEdit::editingFinished, this, [this] { studentAccepted(); });
        connect(m_course, &QLineEdit::editingFinished, this, [this] { courseAccepted(); });
        connect(m_compute, &QPushButton::clicked, this, [this] { compute(); });
        connect(m_createRow, &QPushButton::clicked, this, [this] { createRow(); });
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        engine::sizeWindow(this, 1200, 700);
        m_year->setFocus();
    }

private:
    int term() const { return m_terms->checkedId() == 2 ? 2 : 1; }

    // Brings marks, results and the kept grade back to their starting state. "Kaydet" is switched
    // off together with m_grade, so a grade computed for one student or course cannot be stored
    // for another; only compute() switches it on again.
    void resetResults()
    {
        m_vize->setCurrentText(QStringLiteral("0"));
        m_final->setCurrentText(QStringLiteral("0"));
        m_basnot->setText(QStringLiteral("0"));
        m_not4->setText(QStringLiteral("0.00"));
        m_harf->clear();
        m_yharf->clear();
        m_grade = {};
        m_save->setEnabled(false);
    }

    void emptyLists()
    {
        m_entry->setRows({});
        m_gpa->setRows({});
        m_letters->setRows({});
    }

    void studentAccepted()
    {
        resetResults();
        // clear() does not emit editingFinished, so emptying the code does not start the course
        // checks.
        m_course->clear();
        const OutsideStudent s = checkOutsideStudent(m_c, m_ogrno->text());
        // Reset before the refusal is looked at: otherwise a refused number would leave the
        // registration of the previous student in force for courseAccepted.
        m_registered = false;
        if (s.refused) {
            ui().message(s.message);
            m_compute->setEnabled(false);
            return;
        }
        m_name->setText(s.AD_SOY);
        m_unit->setText(s.FAK_ADI);
        m_dept->setText(s.BOL_ADI);
        m_registered = s.registered;
        m_compute->setEnabled(s.registered);
        // The names of an unregistered student are still shown, so the user sees whose number was
        // typed.
        if (!s.registered) {
            ui().message(s.message);
            emptyLists();
        }
    }

    // Runs when the course field is left or Enter is pressed in it. The reset comes first, so
    // marks have to be chosen after the code, and a refused code leaves zeros rather than the
    // values of the course before it.
    void courseAccepted()
    {
        resetResults();
        const OutsideCourse r = checkOutsideCourse(m_c, m_ogrno->text(), m_registered, m_course->text(), m_year->value(), term());
        if (!r.accepted) {
            ui().message(r.message);
            return;
        }
        // The stored values are only displayed. m_grade stays empty and "Kaydet" off, so changing
        // an existing summer grade still goes through "Hesapla".
        if (r.summerRow) {
            m_vize->setCurrentText(r.VIZE);
            m_final->setCurrentText(r.FINAL);
            m_basnot->setText(dec(r.BASNOT, 0));
            m_not4->setText(dec(r.NOT4));
            m_harf->setText(r.HARFNOT);
        }
        // The two buttons exclude each other here: without a course row only "Dersi Kaydet" is
        // open, with one only "Hesapla".
        m_createRow->setEnabled(!r.courseRow);
        m_compute->setEnabled(r.courseRow);
        if (!r.courseRow)
            ui().message(r.message);
    }

    void createRow()
    {
        // A failure has told its error; only a row that was added is reported done.
        if (createOutsideCourseRow(m_c, m_ogrno->text(), m_course->text(), m_year->value(), term()).isEmpty()) {
            m_createRow->setEnabled(false);
            ui().message(QStringLiteral("İşlem Tamamlandı!!!"));
        }
        // Reads the stored state again instead of assuming it. This also resets the marks to "0",
        // so marks chosen before the row was added have to be chosen again.
        courseAccepted();
        m_compute->setEnabled(true);
    }

    void compute()
    {
        const OutsideGrade g = computeOutsideGrade(m_c, m_ogrno->text(), m_year->value(), m_vize->currentText(), m_final->currentText());
        if (!g.message.isEmpty()) {
            ui().message(g.message);
            return;
        }
        // The whole result is kept because save() builds its entry from it, not from the texts on
        // the screen, which are formatted for reading.
        m_grade = g;
        m_basnot->setText(dec(g.BASNOT, 0));
        m_not4->setText(dec(g.NOT4));
        m_harf->setText(g.HARFNOT);
        m_save->setEnabled(true);
    }

    void save()
    {
        const SummerEntry e = outsideEntry(m_c, m_ogrno->text(), m_name->text(), m_course->text(), m_year->value(), term(),
                                           m_vize->currentText(), m_final->currentText(), m_grade);
        // The entry is listed before the save starts, so it stays visible whatever the outcome.
        m_entry->setRows({e});
        m_message->setText(QStringLiteral("Öğrencilerin Ganoları Hesaplanıyor..."));
        int done = 0;
        // The number of steps is not used, so the bar runs round: step 59 shows 59, step 60 shows
        // 0 and step 61 shows 1. The callback holds a reference to a local counter and must not be
        // kept beyond this call.
        const OutsideSave r = saveOutsideGrade(m_c, e, [this, &done](const RunStep &) { m_bar->setValue(++done % 60); });
        m_gpa->setRows(r.followUp.gpaEntries->mid(0, r.followUp.gpaEntries->size()));
        m_letters->setRows(r.followUp.letterEntries->mid(0, r.followUp.letterEntries->size()));
        m_yharf->setText(r.YHARFNOT);
        m_message->clear();
        // The follow-up's summary has said what it did not store: done only when it stored all.
        if (r.saved.stored > 0 && followUpComplete(r.followUp))
            ui().message(QStringLiteral("işlem tamamlandı."));
    }

    // Held by reference, not owned: the Context has to outlive the window. The widgets and models
    // below are owned by their Qt parents and are not deleted here.
    Context &m_c;
    QSpinBox *m_year;
    QButtonGroup *m_terms;
    QLineEdit *m_ogrno, *m_name, *m_unit, *m_dept, *m_course, *m_basnot, *m_not4, *m_harf, *m_yharf;
    QComboBox *m_vize, *m_final;
    QPushButton *m_compute, *m_createRow, *m_save;
    QLabel *m_message;
    QProgressBar *m_bar;
    RowsModel<SummerEntry> *m_entry;
    RowsModel<GpaListEntry> *m_gpa;
    RowsModel<LetterEntry> *m_letters;
    bool m_registered = false;
    // Empty except between a successful "Hesapla" and the next reset.
    OutsideGrade m_grade;
};

} // namespace

// Opens the window modally. It lives on the stack, so runModal must not return before it is
// closed, and each opening starts with empty fields and lists.
void yzkdis(Context &c)
{
    OutsideWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::grading
