/*
 * Runs the transfer of web course choices for one unit and placement kind from a modal window. The
 * constructor fills the unit list from transferUnits, and the accept button starts run, which
 * hands the work to grading::transferWebChoices and is called back for the rows. Those calls feed
 * show, which moves the bar and the row in hand. The placement kind is kept in the Context, so it
 * outlives the window.
 */
#include "enrolment/dersakt.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "grading/webtransfer.h"
#include "interaction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ogris::enrolment {

QStringList transferUnits(Context &c)
{
    QString sql = QStringLiteral("SELECT BIRKODU, BIRADI FROM ogr.FAKULTE1");
    QVariantList binds;
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" WHERE BIRKODU = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY BIRKODU");
    QStringList out;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    // The code is padded to two digits, 5 becoming "05", because run reads the unit back from the
    // first two characters.
    while ((st = cur.next()).ok())
        out << QStringLiteral("%1 %2").arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(rtrim(cur.value(1).toString()).left(40));
    // After a read error the failure is shown and the units read so far are still returned.
    if (st.code != db::NoMoreRows)
        showFailure({}, st);
    return out;
}

namespace {

// The child widgets belong to the dialog through their parent, so Qt deletes them with it.
class TransferWindow : public QDialog {
public:
    explicit TransferWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("AKTAREKRAN"));
        setWindowTitle(QStringLiteral("AKTARMA İŞLEMLERİ"));
        m_units = new QComboBox(this);
        m_units->setObjectName(QStringLiteral("SCR:BOLUM"));
        m_units->addItems(transferUnits(c));
        m_units->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // These entries only display the row in hand; without a focus policy the tab order passes
        // them by.
        auto shown = [this](const char *name, int chars) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(name));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            engine::setUpEntry(e, engine::textRule(chars));
            return e;
        };
        m_ogrno = shown("SCR:OGRNO", 11);
        m_derskod = shown("SCR:DERSKODU", 7);
        m_ad = shown("SCR:OGRADI", 14);
        m_soyad = shown("SCR:OGRSOY", 16);
        // Radio buttons with the same parent exclude each other, so no button group is needed. The
        // kind used last is checked again; a stored value other than "2" selects the first.
        m_first = new QRadioButton(QStringLiteral("1.Yerleştirme"), this);
        m_first->setObjectName(QStringLiteral("SCR:TIP:1"));
        m_second = new QRadioButton(QStringLiteral("2.Yerleştirme (Ek Kontenjan)"), this);
        m_second->setObjectName(QStringLiteral("SCR:TIP:2"));
        (c.scr.TIP == u"2" ? m_second : m_first)->setChecked(true);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("PB"));
        m_bar->setRange(0, 60);
        m_bar->setValue(0);
        m_bar->setTextVisible(false);
        auto *ok = new QPushButton(QStringLiteral("Kayıt"), this);
        ok->setObjectName(QStringLiteral("KABUL"));
        // Inside a dialog a push button is an auto default and would answer the Enter key; this
        // turns that off so that Enter cannot start the transfer.
        ok->setAutoDefault(false);
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("IPTAL"));
        cancel->setAutoDefault(false);

        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Birim Kodu"), m_units);
        form->addRow(QStringLiteral("Öğrenci No"), m_ogrno);
        form->addRow(QStringLiteral("Ders Kodu"), m_derskod);
        auto *names = new QHBoxLayout;
        names->addWidget(m_ad);
        names->addWidget(m_soyad);
        form->addRow(QStringLiteral("Adı ve Soyadı"), names);
        auto *kinds = new QVBoxLayout;
        kinds->addWidget(m_first);
        kinds->addWidget(m_second);
        form->addRow(QStringLiteral("Kayıtlar"), kinds);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addWidget(m_bar);
        lay->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(ok, &QPushButton::clicked, this, &TransferWindow::run);
    }

private:
    void run()
    {
        // The index is -1 when there are no units to choose from.
        if (m_units->currentIndex() < 0) {
            ui().message(noUnitText());
            m_units->setFocus(Qt::OtherFocusReason);
            return;
        }
        const int unit = m_units->currentText().left(2).toInt();
        const auto kind = m_second->isChecked() ? grading::Placement::Second : grading::Placement::First;
        // Stored before the transfer begins, so the choice is remembered even if the transfer
        // fails.
        m_c.scr.TIP = m_second->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
        // The row in hand is shown at most every 100 ms: a repaint per row would cost more
        // than the row.
        QElapsedTimer shownAt;
        shownAt.start();
        int rows = 0;
        const grading::WebTransferResult r = grading::transferWebChoices(m_c, unit, kind, [&](const grading::WebTransferStep &s) {
            // Counted ahead of the time check, so the bar reflects rows that were not shown as
            // well.
            ++rows;
            if (shownAt.elapsed() < 100)
                return;
            shownAt.restart();
            show(s, rows);
        });
        // Cleared before the status is looked at, so the bar is empty after a failure too.
        m_bar->setValue(0);
        if (!r.status.ok()) {
            showFailure({}, r.status);
            return;
        }
        // The count comes first, then at most one more notice: the account when rows were refused,
        // otherwise the failed rows if there are some.
        ui().message(grading::webTransferDoneText(r.counter));
        if (!r.refused.isEmpty())
            r.account().show(QStringLiteral("Web Ders Aktarımı"));
        else if (!r.failed.isEmpty())
            ui().message(grading::webTransferFailedText(r.failed));
    }
    // Hides QWidget::show within this class, so a plain show() on a TransferWindow does not
    // compile.
    void show(const grading::WebTransferStep &s, int rows)
    {
        m_ogrno->setText(s.ogrno);
        m_derskod->setText(s.derskod);
        m_ad->setText(s.OGRADI);
        m_soyad->setText(s.OGRSOY);
        // The bar shows movement, not a share of a total: row 59 fills it to 59, row 60 returns it
        // to 0 and row 130 gives 10.
        m_bar->setValue(rows % 60);
        m_bar->repaint();
    }

    // Held by reference, so the Context must outlive the window; DERSAKT ensures this by keeping
    // the window on its stack.
    Context &m_c;
    QComboBox *m_units;
    QLineEdit *m_ogrno, *m_derskod, *m_ad, *m_soyad;
    QRadioButton *m_first, *m_second;
    QProgressBar *m_bar;
};

} // namespace

void DERSAKT(Context &c)
{
    TransferWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::enrolment
