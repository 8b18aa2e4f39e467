// The windows of the 2008-curriculum medical transcripts: the student number and the
// letter's choices, "KABUL" prepares the row list and shows it, the sheet button writes the
// spreadsheet from the list shown and hands it to the desktop.

#include "medical_transcripts/ytmez.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "engine/workingvalues.h"
#include "interaction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::medical_transcripts {

namespace {

// Combines the given horizontal alignment with vertical centring. The caller gets ownership and
// passes it on to the model through appendRow.
QStandardItem *item(const QString &text, Qt::Alignment a = Qt::AlignLeft)
{
    auto *i = new QStandardItem(text);
    i->setTextAlignment(a | Qt::AlignVCenter);
    return i;
}

// One window serves both transcripts, with m_kind choosing the differences. prepare() fills
// m_prepared and the table from the entries, and the sheet button exports what m_prepared holds at
// that moment without reading the database entries again. m_purpose, m_kurum and m_il stay null
// for the graduation transcript, so code using them must test them first.
class Yt08Window : public QDialog {
public:
    Yt08Window(Context &c, Yt08Kind kind) : m_c(c), m_kind(kind)
    {
        const bool grad = kind == Yt08Kind::Graduation;
        setObjectName(grad ? QStringLiteral("YTMEZ") : QStringLiteral("YTTRANS05"));
        setWindowTitle(grad ? QStringLiteral("2008 VE SONRASI MEZUNİYET TRANSKRİPT DOKUM EKRANI")
                            : QStringLiteral("2008 VE SONRASI TRANSKRİPT DOKUM EKRANI"));
        // These values are written to the shared context before the widgets are made, so the year
        // entry further down starts at 0. They remain in the context after the window closes.
        if (grad) {
            // The graduation transcript takes every year.
            c.scr.AKTYIL = 0;
            c.printRange.FORM = QStringLiteral("1");
        }
        auto *outer = new QVBoxLayout(this);
        auto *panel = new QGroupBox(grad ? QStringLiteral("MEZUNİYET TRANSKRİPTİ") : QStringLiteral("DİĞER TRANSKRİPTLER"), this);
        outer->addWidget(panel);
        auto *g = new QGridLayout(panel);
        // Counts the grid rows actually filled, so the fields left out of the graduation window
        // leave no gaps.
        int row = 0;
        if (!grad) {
            m_purpose = new QComboBox(panel);
            m_purpose->setObjectName(QStringLiteral("SEC:SECIM"));
            // Each choice carries its purpose number as item data, which prepare() reads back; the
            // position in the box is not used.
            for (const auto &choice : purposeChoices(false))
                m_purpose->addItem(choice.first, choice.second);
            m_purpose->setCurrentIndex(0);
            g->addWidget(m_purpose, row++, 1);
        }
        g->addWidget(new QLabel(QStringLiteral("Öğrenci Numarası"), panel), row, 0);
        m_no = engine::newEntry(panel, QStringLiteral("SCR:OGRNO"), engine::digitsRule(11));
        // Ties the entry to the context's own student number by pointer, so the context must
        // outlive the window.
        engine::sharesWorkingValue(m_no, &c.scr.OGRNO);
        g->addWidget(m_no, row++, 1);
        g->addWidget(new QLabel(QStringLiteral("Aktif Yıl"), panel), row, 0);
        m_year = engine::newEntry(panel, QStringLiteral("SCR:AKTYIL"), engine::digitsRule(4));
        m_year->setText(QString::number(c.scr.AKTYIL));
        // textEdited fires for the user's typing and not for setText, so filling the entry above
        // does not write back. An empty entry gives toInt() nothing to convert and stores 0.
        connect(m_year, &QLineEdit::textEdited, this, [this](const QString &t) { m_c.scr.AKTYIL = t.trimmed().toInt(); });
        g->addWidget(m_year, row++, 1);
        if (!grad) {
            g->addWidget(new QLabel(QStringLiteral("Kurum Adı"), panel), row, 0);
            m_kurum = engine::newEntry(panel, QStringLiteral("SCR:KURUM"), engine::textRule(50));
            g->addWidget(m_kurum, row++, 1, 1, 2);
            g->addWidget(new QLabel(QStringLiteral(" İl Adı"), panel), row, 0);
            m_il = engine::newEntry(panel, QStringLiteral("SCR:IL"), engine::textRule(15));
            g->addWidget(m_il, row++, 1);
        }
        m_dean = options(panel, QStringLiteral("SCR:YETKILI"), grad ? QStringLiteral("Yetkili") : QStringLiteral(" Yetkili"),
                         QStringLiteral("1:Dekan"), QStringLiteral("2: Fakülte Sekreteri"));
        // options() answers the first radio button, and its parent is the group box around both,
        // which is what belongs in the grid.
        g->addWidget(m_dean->parentWidget(), 0, 3, 2, 1);
        if (grad) {
            QRadioButton *a4 = options(panel, QStringLiteral("SCR:FORM"), QStringLiteral("Form Tipi"), QStringLiteral("1:A4"),
                                       QStringLiteral("2: Sürekli Form"));
            g->addWidget(a4->parentWidget(), 0, 4, 2, 1);
        }
        g->setColumnStretch(5, 1);

        auto *buttons = new QHBoxLayout;
        outer->addLayout(buttons);
        QPushButton *kabul = engine::listButton(this, QStringLiteral("KABUL"), QStringLiteral("BKABUL"));
        QPushButton *excel = engine::listButton(this, QStringLiteral("Tablo"), QStringLiteral("BEXCEL"));
        excel->setToolTip(QStringLiteral("Transkripti çalışma kitabı olarak yaz"));
        QPushButton *iptal = engine::listButton(this, QStringLiteral("IPTAL"), QStringLiteral("BIPTAL"));
        QPushButton *exit = engine::listButton(this, QStringLiteral("Çıkış"), QStringLiteral("EXITREPORT"));
        buttons->addWidget(kabul);
        buttons->addWidget(excel);
        buttons->addWidget(iptal);
        buttons->addStretch();
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("STATUS"));
        buttons->addWidget(m_status);
        buttons->addWidget(exit);
        m_pb = new QProgressBar(this);
        m_pb->setObjectName(QStringLiteral("PB"));
        m_pb->setRange(0, 60);
        m_pb->setTextVisible(false);
        outer->addWidget(m_pb);

        m_model = new QStandardItemModel(0, 0, this);
        // Setting the labels also widens the empty model to thirteen columns. Their order must
        // match the items that showList appends.
        m_model->setHorizontalHeaderLabels({QStringLiteral("Yıl"), QStringLiteral("Dönem"), QStringLiteral("Kurul No"),
                                            QStringLiteral("Ders Kodu"), QStringLiteral("Bilgi"), QStringLiteral("Kredi"),
                                            QStringLiteral("Not"), QStringLiteral("Harf Notu"), QStringLiteral("Yazı"),
                                            QStringLiteral("Sonuç"), QStringLiteral("Kurul Durumu"), QStringLiteral("Etki"),
                                            QStringLiteral("Sıra")});
        m_list = engine::listView(this, QStringLiteral("LIST2"), m_model);
        outer->addWidget(m_list, 1);
        outer->addWidget(new QLabel(QStringLiteral("NOT : Komite : 1 - Komite 2 - Komite Dışı"), this));
        outer->addWidget(new QLabel(QStringLiteral("Etki     : 0 - Başarı notuna etkisi var 1 - Başarı Notuna Etkisi Yok"), this));

        connect(kabul, &QPushButton::clicked, this, &Yt08Window::prepare);
        // Works from the last prepared list and letter, while the number that goes into the file
        // name is read from the entry at the click.
        connect(excel, &QPushButton::clicked, this, [this] {
            exportYt08(m_c, m_prepared.list, m_prepared.letter, m_kind, m_no->text());
        });
        // Cancelling discards the prepared transcript before closing, whereas the exit button just
        // closes.
        connect(iptal, &QPushButton::clicked, this, [this] {
            m_prepared = {};
            reject();
        });
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        engine::sizeWindow(this, 1200, 720);
    }

private:
    // An option group of two; answers its first button (checked).
    QRadioButton *options(QWidget *parent, const QString &name, const QString &title, const QString &first, const QString &second)
    {
        auto *box = new QGroupBox(title, parent);
        box->setObjectName(name);
        auto *l = new QVBoxLayout(box);
        auto *a = new QRadioButton(first, box);
        a->setObjectName(name + QStringLiteral(":1"));
        auto *b = new QRadioButton(second, box);
        b->setObjectName(name + QStringLiteral(":2"));
        auto *group = new QButtonGroup(box);
        group->addButton(a);
        group->addButton(b);
        a->setChecked(true);
        l->addWidget(a);
        l->addWidget(b);
        return a;
    }

    // Collects the entries into a request, lets prepareYt08 fill m_prepared, and shows the
    // outcome. Two kinds of failure come back separately: a message for the user and a database
    // status. The message is looked at first, so it wins if both are set.
    void prepare()
    {
        m_status->setText(QStringLiteral("Bilgiler Hazırlanıyor. Lütfen Bekleyiniz..."));
        YtRequest req;
        req.number = m_no->text();
        req.workingYear = m_year->text().trimmed().toInt();
        req.dean = m_dean->isChecked();
        // Null in the graduation window, where the request keeps its default purpose.
        if (m_purpose)
            req.purpose = m_purpose->currentData().toInt();
        if (m_kurum)
            req.KURUM = m_kurum->text().trimmed();
        if (m_il)
            req.IL = m_il->text().trimmed();
        db::Status st;
        int steps = 0;
        engine::Progress progress(m_pb);
        // The callback captures steps and progress by reference, so it may be used just for the
        // length of this call. Each call moves the bar one step, and finish() then receives the
        // total reached.
        const QString msg = prepareYt08(m_c, m_kind, req, &m_prepared, &st, [&] { progress.step(++steps); });
        progress.finish(steps);
        // The table is refreshed before the outcome is tested, so it shows what m_prepared holds
        // even after a failure.
        showList(m_prepared.list);
        if (!msg.isEmpty()) {
            m_status->clear();
            ui().message(msg);
            // The focus returns to the student number so that it can be corrected straight away.
            m_no->setFocus();
            return;
        }
        if (!st.ok()) {
            m_status->clear();
            // failureShown means the user has already seen this failure, so it is not reported
            // twice.
            if (!m_prepared.failureShown)
                showFailure(QStringLiteral("Transkript bilgileri okunamadı."), st);
            return;
        }
        m_status->setText(QStringLiteral("Bilgiler Hazırlanmıştır..."));
    }

    void showList(const TransList &list)
    {
        // Removing the rows keeps the column headings, which clear() on the model would delete as
        // well. The model takes ownership of the appended items and deletes them here on the next
        // refresh.
        m_model->removeRows(0, m_model->rowCount());
        for (const TransRow &r : list.rows)
            m_model->appendRow({item(QString::number(r.AKTYIL), Qt::AlignRight), item(QString::number(r.DONEM), Qt::AlignRight),
                                item(QString::number(r.KOMNO), Qt::AlignRight), item(r.DERSKOD), item(r.BILGI),
                                item(r.KREDI.toString(), Qt::AlignRight), item(r.NUMBASNOT, Qt::AlignRight), item(r.CHABASNOT),
                                item(r.YAZI), item(r.SONUC), item(QString::number(r.KOMITE), Qt::AlignRight),
                                item(QString::number(r.ETKI), Qt::AlignRight), item(QString::number(r.SIRA), Qt::AlignRight)});
    }

    // A reference to the caller's context: the constructor and the year entry write to it, so
    // edits reach the rest of the program.
    Context &m_c;
    Yt08Kind m_kind;
    YtPrepared m_prepared;
    QLineEdit *m_no = nullptr, *m_year = nullptr, *m_kurum = nullptr, *m_il = nullptr;
    QComboBox *m_purpose = nullptr;
    QRadioButton *m_dean = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_pb = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_list = nullptr;
};

} // namespace

void YTMEZ(Context &c)
{
    // The window lives on the stack for the length of the modal run, so it must not be set to
    // delete itself on closing.
    Yt08Window w(c, Yt08Kind::Graduation);
    ui().runModal(&w);
}

void YTTRANS05(Context &c)
{
    Yt08Window w(c, Yt08Kind::OtherPurpose);
    ui().runModal(&w);
}

} // namespace ogris::medical_transcripts
