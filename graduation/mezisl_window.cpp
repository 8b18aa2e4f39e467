/*
 * Moves one student's records to the graduates' side or back again, one typed number at a time.
 * Enter in the number entry only looks up the name; the two move buttons both end in move(), which
 * hands the typed text and a direction to graduationStep and shows the status text that comes
 * back. That call decides on the work, and asks its question through the callback it is given.
 * MEZISL keeps the window on the stack and returns when the modal run ends.
 */
#include "graduation/mezisl.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "interaction.h"
#include "keys/keys.h"
#include "keys/unitwall.h"
#include "lookups.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ogris::graduation {

namespace {

using students::MoveDirection;

class MezislWindow : public QDialog {
public:
    explicit MezislWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("MEZUNAKTARSCR"));
        setWindowTitle(QStringLiteral("MEZUNİYET/AYRILMA  İŞLEMLERİ EKRANI"));

        auto *prompt = new QLabel(QStringLiteral("Öğrenci No ...."), this);
        m_number = engine::newEntry(this, QStringLiteral("OGRNUM"), engine::digitsRule(11));
        prompt->setBuddy(m_number);
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("ADSOY"));
        m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("PB"));
        m_bar->setRange(0, progressCycle);
        m_bar->setValue(0);
        m_bar->setTextVisible(false);
        m_forward = new QPushButton(QStringLiteral("MEZUNİYET/AYRILMA"), this);
        m_forward->setObjectName(QStringLiteral("BKABUL"));
        // Push buttons in a QDialog are auto-default, so Enter in the number entry would press one
        // of them. With this off on all three buttons, Enter reaches showName() and starts no
        // move.
        m_forward->setAutoDefault(false);
        auto *exit = new QPushButton(QStringLiteral("Çıkış"), this);
        exit->setObjectName(QStringLiteral("BIPTAL"));
        exit->setAutoDefault(false);
        m_back = new QPushButton(QStringLiteral("GERİ ALMA"), this);
        m_back->setObjectName(QStringLiteral("GERI"));
        m_back->setAutoDefault(false);
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("DURUM"));
        m_status->setWordWrap(true);
        m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_status->setMinimumHeight(m_status->fontMetrics().lineSpacing() * 4);
        m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        auto *grid = new QGridLayout;
        grid->addWidget(prompt, 0, 0);
        grid->addWidget(m_number, 0, 1);
        grid->addWidget(m_name, 0, 2);
        grid->setColumnStretch(2, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(m_forward);
        buttons->addWidget(m_back);
        buttons->addStretch();
        buttons->addWidget(exit);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(grid);
        lay->addWidget(m_bar);
        lay->addWidget(m_status, 1);
        lay->addLayout(buttons);

        // The right to move is read once, on opening. A user without it can still type a number
        // and see the name, as only the two move buttons are switched off.
        const bool may = mayMoveGraduates(c.kul.STATU);
        m_forward->setEnabled(may);
        m_back->setEnabled(may);

        connect(m_number, &QLineEdit::returnPressed, this, [this] { showName(); });
        connect(m_forward, &QPushButton::clicked, this, [this] { move(MoveDirection::ToGraduates); });
        connect(m_back, &QPushButton::clicked, this, [this] { move(MoveDirection::FromGraduates); });
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        engine::sizeWindow(this, sizeHint().width() + 40, sizeHint().height());
    }

    static constexpr int progressCycle = 30;

private:
    void showName()
    {
        // The fault test comes first, so reachesTypedNumber is asked only about a well-formed
        // number. Either refusal writes an empty text, which clears the name of an earlier number.
        const QString n = m_number->text().trimmed();
        // Another unit's student or graduate is never named.
        m_name->setText(studentNumberFault(n) == StudentNumberFault::None && reachesTypedNumber(m_c, n) ? rtrim(ogradsoyadbul(m_c, n)).left(30)
                                                                                                         : QString());
    }

    void move(MoveDirection direction)
    {
        m_status->clear();
        const QString typed = m_number->text();
        if (studentNumberFault(typed.trimmed()) == StudentNumberFault::None)
            showName();
        // The callback takes the direction by value and returns the user's answer, so the step can
        // put its question before it goes on. The typed text is passed untrimmed.
        const GraduationStep s = graduationStep(m_c, typed, direction, [direction](const QStringList &cuts) {
            return ui().questionNoDefault(students::cutsQuestion(direction, cuts));
        });
        m_status->setText(s.status);
        // The status text itself serves as the error code here: the focus returns to the number
        // only when the text equals wrongNumberText, so both must stay the same string.
        if (s.status == wrongNumberText)
            m_number->setFocus();
        // The bar shows activity, not a share of the work, and wraps round: at 28, five more steps
        // give 33 % 30 = 3. The value therefore stays between 0 and 29.
        if (s.progressSteps > 0)
            m_bar->setValue((m_bar->value() + s.progressSteps) % progressCycle);
    }

    Context &m_c;
    QLineEdit *m_number;
    QLabel *m_name;
    QProgressBar *m_bar;
    QPushButton *m_forward;
    QPushButton *m_back;
    QLabel *m_status;
};

} // namespace

void MEZISL(Context &c)
{
    MezislWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::graduation
