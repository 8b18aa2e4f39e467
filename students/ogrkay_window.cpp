// The window of the placement import, KAYITAKTARSCR: what was typed goes to
// importPlacementFile() (ogrkay.cpp), whose answer is shown.

#include "students/ogrkay.h"

#include "engine/entries.h"
#include "engine/listform.h"
#include "engine/progress.h"
#include "interaction.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ogris::students {

namespace {

// Collects the fields of one import, hands them to importPlacementFile() and shows its progress
// and its answer. The constructor builds the widgets and ends in typeChanged(), which opens or
// closes three fields by score type; KABUL leads to run(). That method passes the fields on as
// they stand, so a refusal comes back in the import's answer, together with the object name of the
// widget to return to. While the import runs, its callbacks write to the read counter and to
// m_lastFirst and m_lastSurname, which the progress bar's callback copies to the screen.
class PlacementWindow : public QDialog {
public:
    // The names given to the entries are lookup keys as well: run() searches for outcome.focus
    // among the object names, so a renamed field no longer gets the focus back after a refusal.
    explicit PlacementWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("KAYITAKTARSCR"));
        setWindowTitle(QStringLiteral("YENİ KAYIT EKRANI"));
        m_file = engine::newEntry(this, QStringLiteral("DOSYA00"), engine::textRule(13), QStringLiteral("Dosya Adını Boş Geçmeyiniz..."));
        m_programme = engine::newEntry(this, QStringLiteral("SCR:GBKD"), engine::textRule(7, true));
        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("SEC:SECIM"));
        m_type->addItems(scoreTypes());
        m_year = engine::newEntry(this, QStringLiteral("SCR:KAYYIL"), engine::digitsRule(4));
        // An AKTYIL of 0 or less leaves the year empty instead of showing 0.
        m_year->setText(c.scr.AKTYIL > 0 ? QString::number(c.scr.AKTYIL) : QString());
        m_unit = engine::newEntry(this, QStringLiteral("SCR:BIRKOD"), engine::digitsRule(2));
        m_department = engine::newEntry(this, QStringLiteral("SCR:BOLKOD"), engine::digitsRule(2));
        // A user bound to a unit finds its code filled in with two digits, unit 3 as 03, and
        // typeChanged() keeps the field closed for him. BIRKODU 0 means no such binding.
        if (c.kul.BIRKODU != 0)
            m_unit->setText(QStringLiteral("%1").arg(c.kul.BIRKODU, 2, 10, QLatin1Char('0')));
        m_read = new QLabel(QStringLiteral("0"), this);
        m_read->setObjectName(QStringLiteral("X#"));
        m_firstName = engine::newEntry(this, QStringLiteral("SCR:AD"), engine::textRule(14));
        m_surname = engine::newEntry(this, QStringLiteral("SCR:SOYAD"), engine::textRule(16));
        for (QLineEdit *e : {m_firstName, m_surname}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }

        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Dosya Adı"), m_file);
        form->addRow(QStringLiteral("Puan Türü"), m_type);
        form->addRow(QStringLiteral("Program Kodu"), m_programme);
        form->addRow(QStringLiteral("Kayıt Yılı"), m_year);
        form->addRow(QStringLiteral("Birim Kodu"), m_unit);
        form->addRow(QStringLiteral("Bölüm Kodu"), m_department);
        form->addRow(QStringLiteral("Okunan Kayıt"), m_read);
        auto *names = new QHBoxLayout;
        names->addWidget(m_firstName);
        names->addWidget(m_surname);
        names->addStretch();
        form->addRow(QStringLiteral("Öğrenci"), names);

        m_ok = new QPushButton(QStringLiteral("KABUL"), this);
        m_ok->setObjectName(QStringLiteral("BKABUL"));
        m_ok->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
        auto *cancel = new QPushButton(QStringLiteral("İPTAL"), this);
        cancel->setObjectName(QStringLiteral("BIPTAL"));
        connect(m_ok, &QPushButton::clicked, this, [this] { run(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_ok);
        buttons->addWidget(cancel);

        auto *lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addLayout(buttons);
        connect(m_type, &QComboBox::currentTextChanged, this, [this] { typeChanged(); });
        // Relies on "YER" being the last entry of scoreTypes(): five entries give index 4.
        m_type->setCurrentIndex(int(scoreTypes().size()) - 1); // "YER": every programme
        // currentTextChanged fires only when the text really changes, so the fields are set once
        // here whatever the line above did.
        typeChanged();
        engine::focusFirstEntry(this);
    }

private:
    // "YER" numbers every programme by its department: the programme, unit and department
    // fields are for the other score types.
    void typeChanged()
    {
        const bool one = m_type->currentText() != u"YER";
        for (QLineEdit *e : {m_programme, m_unit, m_department})
            e->setEnabled(one);
        // Has to follow the loop, which would reopen the unit field for a bound user as soon as a
        // type such as "SAY" is chosen.
        if (m_c.kul.BIRKODU != 0)
            m_unit->setEnabled(false);
    }

    void run()
    {
        // Closed fields are copied too: under "YER" the import still receives whatever text stands
        // in the programme, unit and department entries.
        PlacementImport in;
        in.fileName = m_file->text();
        in.programme = m_programme->text();
        in.scoreType = m_type->currentText();
        in.year = m_year->text();
        in.unit = m_unit->text();
        in.department = m_department->text();
        m_read->setText(QStringLiteral("0"));
        // Off until the import returns, so that a click handled while the progress is drawn cannot
        // start a second import inside the first.
        m_ok->setEnabled(false);
        // The names on the screen follow at the bar's pace, not once per student.
        engine::Progress bar(nullptr, [this](int) {
            m_firstName->setText(m_lastFirst);
            m_surname->setText(m_lastSurname);
        });
        int done = 0;
        PlacementProgress progress;
        progress.reading = [this](int n) { m_read->setText(QString::number(n)); };
        // bar and done are locals of run() taken by reference, so this callback must not outlive
        // it. The names are stored before step(), because the bar's callback reads them.
        progress.numbering = [&](const QString &first, const QString &last) {
            m_lastFirst = first;
            m_lastSurname = last;
            bar.step(++done);
        };
        const PlacementOutcome o = importPlacementFile(m_c, in, progress);
        bar.finish(done);
        m_ok->setEnabled(true);
        ui().message(o.message);
        // An unknown name makes findChild() return null, and the focus then stays where it is.
        if (o.result == PlacementOutcome::Refused && !o.focus.isEmpty())
            if (QWidget *w = findChild<QWidget *>(o.focus))
                w->setFocus();
    }

    Context &m_c;
    QLineEdit *m_file, *m_programme, *m_year, *m_unit, *m_department, *m_firstName, *m_surname;
    QComboBox *m_type;
    QLabel *m_read;
    QPushButton *m_ok;
    QString m_lastFirst, m_lastSurname;
};

} // namespace

void OGRKAY(Context &c)
{
    PlacementWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::students
