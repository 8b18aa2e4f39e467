// The transfer window AKTAREKRAN: the placement, by number or by unit, the number entry
// showing the web row's identity number and names, and "AKTAR" (kayit1.cpp).

#include "students/kayit1.h"

#include "engine/entries.h"
#include "interaction.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ogris::students {

namespace {

// Radio buttons in a group box named `name`; the buttons are `name`:1, `name`:2.
QButtonGroup *options(QWidget *parent, const QString &name, const QString &title, const QStringList &texts, QGroupBox **box)
{
    *box = new QGroupBox(title, parent);
    (*box)->setObjectName(name);
    // Layout, button group and buttons are all children of the box, so Qt deletes them with it and
    // the returned pointer is good only as long as the box lives.
    auto *lay = new QHBoxLayout(*box);
    auto *group = new QButtonGroup(*box);
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], *box);
        r->setObjectName(name + QLatin1Char(':') + QString::number(i + 1));
        // The ids start at 1 so that checkedId() can be passed on directly as placement or as the
        // by-number/by-unit choice. Without an explicit id Qt would assign negative ones.
        group->addButton(r, i + 1);
        lay->addWidget(r);
    }
    return group;
}

// Holds no transfer rules of its own: the choices and the number go to webStudent for display and
// to transferWebRows for the run. Placement and number are written back to the context and come up
// again at the next opening; the by-number/by-unit choice always starts at by number.
class TransferWindow : public QDialog {
public:
    explicit TransferWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("AKTAREKRAN"));
        setWindowTitle(QStringLiteral("AKTARMA İŞLEMLERİ"));
        QGroupBox *tipBox = nullptr, *byBox = nullptr;
        m_tip = options(this, QStringLiteral("SCR:TIP"), QStringLiteral("Kayıtlar"),
                        {QStringLiteral("1.Yerleştirme"), QStringLiteral("2.Yerleştirme (Ek Kontenjan)")}, &tipBox);
        m_by = options(this, QStringLiteral("SCR:AKTAR"), QStringLiteral("Aktarma İşlemi"),
                       {QStringLiteral("Numaraya Göre"), QStringLiteral("Birime Göre")}, &byBox);
        // button() returns null for an id it does not know, so TIP is forced to 1 or 2 before the
        // pointer is used below.
        if (c.scr.TIP != u"2")
            c.scr.TIP = QStringLiteral("1");
        m_tip->button(c.scr.TIP.toInt())->setChecked(true);
        m_by->button(1)->setChecked(true);
        m_number = engine::newEntry(this, QStringLiteral("SCR:OGRNO"), engine::digitsRule(11));
        m_number->setText(c.scr.OGRNO);
        m_tc = engine::newEntry(this, QStringLiteral("SCR:TCKIMLIKNO"), engine::digitsRule(11));
        m_first = engine::newEntry(this, QStringLiteral("SCR:OGRADI"), engine::textRule(14));
        m_last = engine::newEntry(this, QStringLiteral("SCR:OGRSOY"), engine::textRule(16));
        // These three are filled from the web row only; without focus they are also skipped when
        // tabbing.
        for (QLineEdit *e : {m_tc, m_first, m_last}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        auto *hint = new QLabel(QStringLiteral("Aktarma işlemini numaraya göre yapmak isterseniz, öğrenci no alanına numarayı giriniz."), this);
        hint->setWordWrap(true);

        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Öğrenci No"), m_number);
        form->addRow(QStringLiteral("TCKİMLİK NO"), m_tc);
        form->addRow(QStringLiteral("Ad"), m_first);
        form->addRow(QStringLiteral("Soyad"), m_last);

        auto *ok = new QPushButton(QStringLiteral("AKTAR"), this);
        ok->setObjectName(QStringLiteral("KABUL"));
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("IPTAL"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);

        auto *lay = new QVBoxLayout(this);
        lay->addWidget(tipBox);
        lay->addWidget(byBox);
        lay->addWidget(hint);
        lay->addLayout(form);
        lay->addLayout(buttons);

        connect(m_tip, &QButtonGroup::idClicked, this, [this](int id) {
            m_c.scr.TIP = QString::number(id);
            lookUp();
        });
        // editingFinished comes from the user's own editing and not from setText(), so the numbers
        // that a running transfer puts into the entry start no lookup.
        connect(m_number, &QLineEdit::editingFinished, this, [this] {
            m_c.scr.OGRNO = m_number->text();
            lookUp();
        });
        connect(ok, &QPushButton::clicked, this, [this] { transfer(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // Setting the button and the number above fires neither of the connected signals, so a
        // number left in the context needs this call to show its student.
        lookUp();
        engine::focusFirstEntry(this);
    }

private:
    void show(const WebStudent &s)
    {
        m_tc->setText(s.TCKIMLIKNO);
        m_first->setText(s.OGRADI);
        m_last->setText(s.OGRSOY);
    }
    void lookUp()
    {
        const std::optional<WebStudent> s = webStudent(m_c, m_tip->checkedId(), m_number->text());
        // When nothing is found an empty WebStudent clears the three entries, so the names of the
        // previous number never stand beside a new one.
        show(s.value_or(WebStudent{}));
    }
    void transfer()
    {
        WebTransfer in;
        in.placement = m_tip->checkedId();
        in.by = m_by->checkedId();
        in.number = m_number->text();
        m_c.scr.OGRNO = in.number;
        // The callback runs inside this call, while the window exists, so capturing `this` is
        // sound. The window stays open afterwards; a run by unit leaves the last student reached
        // in the entries.
        transferWebRows(m_c, in, [this](const WebStudent &s) {
            m_number->setText(s.OGRNUM);
            show(s);
        });
    }

    // Only a reference is kept, so the context must outlive the window. KAYIT1 ensures this with a
    // modal window on its own stack.
    Context &m_c;
    QButtonGroup *m_tip, *m_by;
    QLineEdit *m_number, *m_tc, *m_first, *m_last;
};

} // namespace

void KAYIT1(Context &c)
{
    TransferWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::students
