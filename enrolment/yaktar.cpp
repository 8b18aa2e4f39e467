/*
 * Builds and runs a modal window that gives newly registered students a course of one department,
 * section and staff member. Choosing a department loads the courses of the entered year and
 * semester, and the start button gathers the inputs into a NewCourseTransfer, has it checked, and
 * hands it to YENIDERSAKTAR with a callback that shows progress. The course list exists twice, as
 * rows on screen and as m_list, and the two must stay in step because the run picks the course by
 * row number. The entered year is also written to the shared context.
 */
#include "enrolment/yaktar.h"

#include "engine/entries.h"
#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "engine/workingvalues.h"
#include "grading/newcourses.h"
#include "interaction.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ogris::enrolment {

namespace {

using grading::NewPlacement;

// The section, shown with three digits.
class SectionBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Pads the display to three digits, so 7 appears as 007, while value() stays the plain integer
    // that goes into the transfer.
    QString textFromValue(int v) const override { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); }
};

class NewCourseWindow : public QDialog {
public:
    explicit NewCourseWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("BILGIAKTARSCR"));
        setWindowTitle(QStringLiteral("YENİ KAYITLI ÖĞRENCİLERE DERS AKTARMA"));
        m_dept = new QComboBox(this);
        m_dept->setObjectName(QStringLiteral("SCR:BOLUM"));
        m_dept->addItems(grading::newCourseDepartments(c));
        m_dept->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Filling an empty combo box selects its first item, so the selection is taken away again.
        // Until the user chooses, unit() and dept() answer -1.
        m_dept->setCurrentIndex(-1);
        m_year = engine::newEntry(this, QStringLiteral("SCR:AKTYIL"), engine::digitsRule(4));
        m_year->setText(QString::number(c.scr.AKTYIL));
        m_semester = engine::newEntry(this, QStringLiteral("SCR:SOMESTR"), engine::digitsRule(1));
        // The semester is proposed from today's date and can be overwritten before a department is
        // chosen.
        m_semester->setText(QString::number(grading::semesterOfMonth(c.clock.today())));
        m_courses = new QListWidget(this);
        m_courses->setObjectName(QStringLiteral("QUE1:DERSLER"));
        m_courses->setMinimumWidth(m_courses->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('M'))) * 3 / 4);
        m_section = new SectionBox(this);
        m_section->setObjectName(QStringLiteral("SCR:SUBE"));
        m_section->setRange(0, 255);
        m_section->setMinimumWidth(m_section->sizeHint().width());
        m_sicil = engine::newEntry(this, QStringLiteral("SCR:SICILNO"), engine::digitsRule(10));
        m_oad = shown("SCR:OAD", 14);
        m_osoyad = shown("SCR:OSOYAD", 16);
        m_new = new QRadioButton(QStringLiteral("Yeni Kayıtlar"), this);
        m_new->setObjectName(QStringLiteral("SCR:OGR:1"));
        m_extra = new QRadioButton(QStringLiteral("Ek Kontenjan"), this);
        m_extra->setObjectName(QStringLiteral("SCR:OGR:2"));
        m_birkod = shown("SCR:BIRKOD", 2);
        m_bolkod = shown("SCR:BOLKOD", 2);
        m_ogrno = shown("SCR:KAYYIL", 11);
        m_ad = shown("SCR:AD", 14);
        m_soyad = shown("SCR:SOYAD", 16);
        m_sayac = shown("SAYAC", 5);
        m_sayac->setText(QStringLiteral("0"));
        auto *go = new QPushButton(QStringLiteral("AKTARMA YAP"), this);
        go->setObjectName(QStringLiteral("AKTAR"));
        // Without this a QDialog presses the button on Enter, and finishing the staff number with
        // Enter would start the transfer.
        go->setAutoDefault(false);
        go->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
        auto *cancel = new QPushButton(QStringLiteral("İPTAL"), this);
        cancel->setObjectName(QStringLiteral("IPTAL"));
        cancel->setAutoDefault(false);

        auto *form = new QFormLayout;
        auto *deptRow = new QHBoxLayout;
        deptRow->addWidget(m_dept);
        deptRow->addWidget(m_birkod);
        deptRow->addWidget(m_bolkod);
        deptRow->addStretch();
        form->addRow(QStringLiteral("Bölüm Kodu"), deptRow);
        form->addRow(QStringLiteral("Aktif Yıl"), m_year);
        form->addRow(QStringLiteral("Dönem"), m_semester);
        form->addRow(QStringLiteral("Dönemlik Dersler"), m_courses);
        form->addRow(QStringLiteral("Şube"), m_section);
        auto *staff = new QHBoxLayout;
        staff->addWidget(m_sicil);
        staff->addWidget(m_oad);
        staff->addWidget(m_osoyad);
        form->addRow(QStringLiteral("Sicil No"), staff);
        auto *kinds = new QHBoxLayout;
        kinds->addWidget(m_new);
        kinds->addWidget(m_extra);
        kinds->addStretch();
        form->addRow(QStringLiteral("YERLEŞTİRME TİPİ"), kinds);
        auto *student = new QHBoxLayout;
        student->addWidget(m_ogrno);
        student->addWidget(m_ad);
        student->addWidget(m_soyad);
        form->addRow(QStringLiteral("Öğrenci"), student);
        form->addRow(QStringLiteral("Sayaç"), m_sayac);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(go);
        buttons->addWidget(cancel);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addLayout(buttons);
        engine::sizeWindow(this, 760, 620);

        // activated comes from the user's choice, not from setCurrentIndex, and comes again when
        // the same item is picked. Editing the year or semester does not reload the list; picking
        // the department again does.
        connect(m_dept, &QComboBox::activated, this, [this] { loadCourses(); });
        connect(m_sicil, &QLineEdit::editingFinished, this, [this] { lookUpStaff(); });
        connect(go, &QPushButton::clicked, this, &NewCourseWindow::run);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    // Makes a field for output alone: no typing, no stop in the tab order, and a text rule for the
    // given number of characters. The name becomes the object name.
    QLineEdit *shown(const char *name, int chars)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        engine::setUpEntry(e, engine::textRule(chars));
        return e;
    }
    // The item text starts with the codes, two characters for the unit and two for the department:
    // "0512" gives unit 5 and dept() 12. With nothing chosen both answer -1.
    int unit() const { return m_dept->currentIndex() >= 0 ? m_dept->currentText().left(2).toInt() : -1; }
    int dept() const { return m_dept->currentIndex() >= 0 ? m_dept->currentText().mid(2, 2).toInt() : -1; }

    // The course list of the department for the year and semester as they stand now.
    void loadCourses()
    {
        m_courses->clear();
        m_birkod->setText(m_dept->currentText().left(2));
        m_bolkod->setText(m_dept->currentText().mid(2, 2));
        // The year goes into the context before the query, so the context and the list refer to
        // the same year.
        m_c.scr.AKTYIL = m_year->text().toInt();
        QList<grading::TermCourse> list;
        const db::Status st = grading::newStudentCourses(m_c, unit(), dept(), m_c.scr.AKTYIL, m_semester->text().toInt(), &list);
        if (!st.ok())
            showFailure({}, st);
        // Kept in the same order as the rows added below, since run() uses the current row as an
        // index into m_list.
        m_list = list;
        for (const grading::TermCourse &t : list)
            m_courses->addItem(t.line());
        if (m_courses->count() > 0)
            m_courses->setCurrentRow(0);
    }

    // Fills the name fields from the staff number. The old names go first, so an empty or unknown
    // number never leaves somebody else's name standing. An empty number ends without a message;
    // an unknown one gets a message and the focus back.
    bool lookUpStaff()
    {
        m_oad->clear();
        m_osoyad->clear();
        if (m_sicil->text().trimmed().isEmpty())
            return false;
        const auto staff = grading::staffByNumber(m_c, m_sicil->text());
        if (!staff) {
            ui().message(grading::staffMissingText());
            m_sicil->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_oad->setText(staff->PER_ADI.left(14));
        m_osoyad->setText(staff->SOY_ADI.left(16));
        return true;
    }

    // Collects the inputs, stops at the first problem found by newCourseCheck, and otherwise runs
    // the transfer in the same call, so the window is busy until it ends.
    void run()
    {
        grading::NewCourseTransfer t;
        t.unit = unit();
        t.dept = dept();
        const int row = m_courses->currentRow();
        // With no row selected the course keeps its initial value, and the check below decides
        // what to say about it.
        if (row >= 0 && row < m_list.size())
            t.course = m_list[row].code;
        t.year = m_year->text().toInt();
        t.section = m_section->value();
        t.sicilno = m_sicil->text();
        t.placement = m_new->isChecked() ? NewPlacement::New : m_extra->isChecked() ? NewPlacement::ExtraQuota : NewPlacement::None;
        QString focus;
        const QString problem = grading::newCourseCheck(m_c, t, &focus);
        if (!problem.isEmpty()) {
            ui().message(problem);
            // The check names the faulty field by object name. "SCR:OGR" stands for the pair of
            // radio buttons, which are named SCR:OGR:1 and SCR:OGR:2, so it is mapped by hand to
            // the first one.
            QWidget *w = focus == u"SCR:OGR" ? static_cast<QWidget *>(m_new) : findChild<QWidget *>(focus);
            if (w)
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_c.scr.AKTYIL = t.year;
        // Brings the names up to date with the number being used. The answer is not needed here,
        // as the check has already passed.
        lookUpStaff();
        QElapsedTimer shownAt;
        shownAt.start();
        int n = 0;
        const grading::NewCourseResult r = grading::YENIDERSAKTAR(m_c, t, [&](const QString &no, const QString &ad, const QString &soyad) {
            ++n;
            // Each call is counted, but the fields change at most once in 100 ms, so drawing does
            // not slow the run. With a call every 10 ms, about one in ten is shown.
            if (shownAt.elapsed() < 100)
                return;
            shownAt.restart();
            m_ogrno->setText(no);
            m_ad->setText(ad);
            m_soyad->setText(soyad);
            m_sayac->setText(QString::number(n));
            // setText only schedules painting, and the event loop does not turn during the run, so
            // the counter is painted at once.
            m_sayac->repaint();
        });
        // The last calls may have fallen inside the 100 ms pause, so the final count is taken from
        // the result.
        m_sayac->setText(QString::number(r.sayac));
        // Cleared after a failed run too: another transfer needs the staff number entered anew.
        m_sicil->clear();
        if (!r.status.ok()) {
            showFailure({}, r.status);
            return;
        }
        ui().message(grading::newCourseDoneText(r));
    }

    // Held by reference, so the context must outlive the window.
    Context &m_c;
    QComboBox *m_dept;
    QLineEdit *m_year, *m_semester, *m_sicil, *m_oad, *m_osoyad;
    QListWidget *m_courses;
    QSpinBox *m_section;
    QRadioButton *m_new, *m_extra;
    QLineEdit *m_birkod, *m_bolkod, *m_ogrno, *m_ad, *m_soyad, *m_sayac;
    // The courses behind the rows of m_courses, index for index.
    QList<grading::TermCourse> m_list;
};

} // namespace

void yaktar(Context &c)
{
    // The window lives on the stack and is gone when this function returns, so runModal has to
    // hold until it is closed.
    NewCourseWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::enrolment
