// The report-card screen's window "DOKUM EKRANI (Karne4-2709100915)": the student strip,
// the class list, the student's courses with the stored GPA rows, and the printout's
// preview on a tab of its own.

#include "transcripts/karne4.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "db/text.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "report/previewpane.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::transcripts {

namespace {

// Maps a course's style number to the colour of its letter grade. Any number outside 1 to 4 gives
// a default QColor, which is invalid; showCard tests isValid() and then leaves the item's own text
// colour alone. Style 3 is different: it sets black explicitly.
QColor styleColour(int style)
{
    switch (style) {
    case 1: return QColor(0x00, 0x00, 0xFF); // blue
    case 2: return QColor(0x00, 0x80, 0x00); // green
    case 3: return QColor(0x00, 0x00, 0x00); // black
    case 4: return QColor(0xFF, 0x00, 0x00); // red
    default: return {};
    }
}

// Makes one table item. The caller gives only the horizontal alignment, and vertical centring is
// added here so all columns line up. The item has no owner until appendRow hands it to a model,
// which then deletes it when the row is removed.
QStandardItem *cell(const QString &text, Qt::Alignment a = Qt::AlignLeft)
{
    auto *i = new QStandardItem(text);
    i->setTextAlignment(a | Qt::AlignVCenter);
    return i;
}

QStandardItem *number(const QString &text) { return cell(text, Qt::AlignRight); }

QLabel *legend(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    return l;
}

// Modal window built around one loaded card, m_card. load() replaces the card and showCard() draws
// it, while the preview and the workbook export read the same card, not the number typed in the
// entry. The class list is a second way in: a double click there puts a number in the entry and
// loads it.
class Karne4Window : public QDialog {
public:
    // Builds the strip, the buttons and the tabs before making the connections, because the slots
    // and showCard() use the member pointers set along the way. The context is kept by reference,
    // so it must outlive the window.
    explicit Karne4Window(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("KARNE4"));
        setWindowTitle(QStringLiteral("DOKUM EKRANI (Karne4-2709100915)"));
        auto *outer = new QVBoxLayout(this);

        // The student strip.
        auto *strip = new QGridLayout;
        outer->addLayout(strip);
        strip->addWidget(new QLabel(QStringLiteral("Öğrenci No ..."), this), 0, 0);
        m_no = engine::newEntry(this, QStringLiteral("OGR_NUM"), engine::digitsRule(11));
        strip->addWidget(m_no, 0, 1);
        m_name = readOnly(QStringLiteral("AD_SOY"), 50);
        strip->addWidget(m_name, 0, 2, 1, 2);
        m_fak = readOnly(QStringLiteral("FAK_ADI"), 50);
        m_bol = readOnly(QStringLiteral("BOL_ADI"), 50);
        strip->addWidget(m_fak, 1, 0, 1, 2);
        strip->addWidget(m_bol, 1, 2, 1, 2);

        auto *term = new QGroupBox(QStringLiteral("Aktif Yıl ve Dönem"), this);
        term->setObjectName(QStringLiteral("DONEM"));
        auto *tl = new QHBoxLayout(term);
        m_guz = new QRadioButton(QStringLiteral("Güz"), term);
        m_guz->setObjectName(QStringLiteral("DONEM:1"));
        m_bahar = new QRadioButton(QStringLiteral("Bahar"), term);
        m_bahar->setObjectName(QStringLiteral("DONEM:2"));
        m_guz->setChecked(true);
        // The group keeps the two terms exclusive. Güz is checked at the start, so one of them is
        // always chosen and exclusion() can test Bahar alone.
        auto *group = new QButtonGroup(term);
        group->addButton(m_guz);
        group->addButton(m_bahar);
        m_year = new QSpinBox(term);
        m_year->setObjectName(QStringLiteral("YL"));
        m_year->setRange(1950, 2050);
        // Brings the active year into the spin box's range: a value of 0 would show as 1950, and
        // 2009 stays 2009.
        m_year->setValue(std::clamp(c.scr.AKTYIL, 1950, 2050));
        m_exclude = new QCheckBox(term);
        m_exclude->setObjectName(QStringLiteral("YD"));
        m_exclude->setToolTip(QStringLiteral("Seçilen yıl ve dönemin dersleri listelenmez"));
        tl->addWidget(m_guz);
        tl->addWidget(m_bahar);
        tl->addWidget(m_year);
        tl->addWidget(m_exclude);
        strip->addWidget(term, 0, 4, 2, 1);

        m_pb = new QProgressBar(this);
        m_pb->setObjectName(QStringLiteral("PB"));
        m_pb->setRange(0, 60);
        m_pb->setValue(0);
        m_pb->setTextVisible(false);
        strip->addWidget(m_pb, 2, 0, 1, 5);

        auto *buttons = new QHBoxLayout;
        outer->addLayout(buttons);
        // Creates a button and adds it to the row at once, so the order of the calls below is the
        // order on screen. The page label is added between two of these calls and so lands between
        // Önceki and Sonraki. The reference captures are sound because the lambda is used only
        // inside the constructor.
        auto button = [&](const char *name, const QString &text) {
            QPushButton *b = engine::listButton(this, text, QString::fromLatin1(name));
            buttons->addWidget(b);
            return b;
        };
        QPushButton *kabul = button("BKABUL", QStringLiteral("KABUL"));
        QPushButton *dosya = button("BDOSYA", QStringLiteral("Döküm"));
        QPushButton *yaz = button("BYAZ", QStringLiteral("Yazdır"));
        QPushButton *prev = button("BONCESAYFA", QStringLiteral("Önceki"));
        m_tosa = new QLabel(this);
        m_tosa->setObjectName(QStringLiteral("TOSA"));
        // Reserves about ten average characters, so the neighbouring buttons do not shift when the
        // page text appears, changes or is cleared.
        m_tosa->setMinimumWidth(m_tosa->fontMetrics().averageCharWidth() * 10);
        m_tosa->setAlignment(Qt::AlignCenter);
        buttons->addWidget(m_tosa);
        QPushButton *next = button("BSONRASAYFA", QStringLiteral("Sonraki"));
        QPushButton *excel = button("BEXCEL", QStringLiteral("Tablo"));
        excel->setToolTip(QStringLiteral("Karneyi çalışma kitabı olarak yaz"));
        buttons->addStretch();
        QPushButton *cikis = button("BCIKIS", QStringLiteral("Çıkış"));

        // The tabs.
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("DERSLST"));
        outer->addWidget(m_tabs, 1);
        // The order of the addTab calls is the order of the tabs. The courses page is kept in a
        // member so that it can be selected below, as a tab widget would otherwise open on the
        // first page added.
        m_tabs->addTab(classTab(), QStringLiteral("SINIF LİSTESİ"));
        m_coursesTab = coursesTab();
        m_tabs->addTab(m_coursesTab, QStringLiteral("ÖĞRENCİNİN DERSLERİ"));
        m_pane = new report::PreviewPane(report::Paper::a4(), m_tabs);
        m_pane->setObjectName(QStringLiteral("RESIM"));
        m_tabs->addTab(m_pane, QStringLiteral("DOKUM EKRANI"));
        m_tabs->setCurrentWidget(m_coursesTab);
        // The label is driven by the pane's signal alone, so it follows page changes whatever
        // caused them. The total comes first: page 2 of 5 reads "5 - 2". A page below 1 clears the
        // label.
        connect(m_pane, &report::PreviewPane::pageChanged, this, [this](int page, int count) {
            m_tosa->setText(page < 1 ? QString() : QStringLiteral("%1 - %2").arg(count).arg(page));
        });

        connect(m_no, &QLineEdit::returnPressed, this, &Karne4Window::showNames);
        // editingFinished also covers leaving the field with Tab or the mouse. Return emits both
        // signals, so showNames runs twice then and must stay harmless to repeat. Neither signal
        // loads the card; that is left to KABUL.
        connect(m_no, &QLineEdit::editingFinished, this, &Karne4Window::showNames);
        connect(kabul, &QPushButton::clicked, this, [this] { load(m_no->text()); });
        connect(dosya, &QPushButton::clicked, this, &Karne4Window::buildPreview);
        // Printing and paging go straight to the pane and act on the document it already holds.
        // Only buildPreview gives it one, so Döküm comes before Yazdır.
        connect(yaz, &QPushButton::clicked, m_pane, &report::PreviewPane::print);
        connect(prev, &QPushButton::clicked, m_pane, &report::PreviewPane::previousPage);
        connect(next, &QPushButton::clicked, m_pane, &report::PreviewPane::nextPage);
        // The lambda reads m_card when the button is clicked, so the export takes the card loaded
        // last, even if another number has since been typed.
        connect(excel, &QPushButton::clicked, this, [this] { exportCard(m_c, m_card); });
        connect(cikis, &QPushButton::clicked, this, &QDialog::reject);
        // Draws the card before any student is loaded, which gives the course count and the lists
        // a defined starting state. It needs the models made by coursesTab(), so it cannot move
        // above the tabs.
        showCard();
        engine::sizeWindow(this, 1240, 760);
    }

private:
    // A display field filled only by code. Besides being read-only it takes no focus, so Tab
    // passes over it on the way from the number to the controls.
    QLineEdit *readOnly(const QString &name, int chars)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        engine::setUpEntry(e, engine::textRule(chars));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    }

    // Builds the class search page. Its controls are only read when Bul is pressed, in
    // findClass(); changing the department, year or class alone does not refresh the list.
    QWidget *classTab()
    {
        auto *w = new QWidget(this);
        auto *lay = new QVBoxLayout(w);
        auto *row = new QHBoxLayout;
        lay->addLayout(row);
        row->addWidget(new QLabel(QStringLiteral("Bölüm ..............."), w));
        m_bolum = new QComboBox(w);
        m_bolum->setObjectName(QStringLiteral("BOLUM"));
        // The department list is kept in the context and filled only when it is empty, so later
        // openings with the same context reuse it. Each item shows the whole text and carries its
        // first four characters as data, which findClass() uses as the department code.
        if (m_c.picklists.BOLUMQ.isEmpty())
            kulbolumqdoldur(m_c, 0);
        for (const BolumqEntry &e : m_c.picklists.BOLUMQ)
            m_bolum->addItem(e.AD, e.AD.left(4));
        m_bolum->setMinimumContentsLength(40);
        row->addWidget(m_bolum);
        row->addWidget(new QLabel(QStringLiteral("Kayıt yılı ...."), w));
        m_kayyil = engine::newEntry(w, QStringLiteral("KAY_YIL"), engine::digitsRule(4));
        m_kayyil->setToolTip(QStringLiteral("Ogrencinin Kayit Yili"));
        m_kayyil->setText(QStringLiteral("0"));
        row->addWidget(m_kayyil);
        row->addWidget(new QLabel(QStringLiteral("Sınıf ....."), w));
        m_sinif = new QSpinBox(w);
        m_sinif->setObjectName(QStringLiteral("SINIF"));
        m_sinif->setRange(0, 10);
        m_sinif->setValue(1);
        row->addWidget(m_sinif);
        QPushButton *find = engine::listButton(w, QStringLiteral("Bul"), QStringLiteral("BSINBUL"));
        row->addWidget(find);
        row->addStretch();
        m_classModel = new QStandardItemModel(0, 3, w);
        m_classModel->setHorizontalHeaderLabels({QStringLiteral("Sıra"), QStringLiteral("Öğrenci No"), QStringLiteral("Adı Soyadı")});
        m_classList = engine::listView(w, QStringLiteral("SINIFLST"), m_classModel);
        lay->addWidget(m_classList, 1);
        connect(find, &QPushButton::clicked, this, &Karne4Window::findClass);
        // Takes the number from column 1 of the row, whichever column was clicked. Setting the
        // entry's text from code emits neither returnPressed nor editingFinished, so the load has
        // to be called here. If the columns are reordered, this index must change with them.
        connect(m_classList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
            const QString no = m_classModel->item(i.row(), 1)->text();
            m_no->setText(no);
            load(no);
        });
        return w;
    }

    QWidget *coursesTab()
    {
        auto *w = new QWidget(this);
        auto *lay = new QVBoxLayout(w);
        m_courseModel = new QStandardItemModel(0, 0, w);
        // The model starts with no columns, and setting the labels widens it to twenty. showCard()
        // appends its cells by position, so a label added or moved here needs the same change
        // there.
        m_courseModel->setHorizontalHeaderLabels({QStringLiteral("YIL"), QStringLiteral("D"), QStringLiteral("DERS"), QStringLiteral("Ders Adı"),
                                                  QStringLiteral("KRD"), QStringLiteral("AS"), QStringLiteral("SNV1"), QStringLiteral("BGN"),
                                                  QStringLiteral("SNV2"), QStringLiteral("TD"), QStringLiteral("YAZ1"), QStringLiteral("YAZ2"),
                                                  QStringLiteral("YZBNOT"), QStringLiteral("s144"), QStringLiteral("BSN"), QStringLiteral("but44"),
                                                  QStringLiteral("NOT4"), QStringLiteral("HNOT"), QStringLiteral("AONOT"), QStringLiteral("YHNOT")});
        m_courseList = engine::listView(w, QStringLiteral("K3LST"), m_courseModel);
        lay->addWidget(m_courseList, 3);
        auto *countRow = new QHBoxLayout;
        countRow->addWidget(new QLabel(QStringLiteral("Ders Adedi"), w));
        m_count = new QLabel(w);
        m_count->setObjectName(QStringLiteral("DERS_TOP"));
        m_count->setToolTip(QStringLiteral("Ders Adeti"));
        m_count->setMinimumWidth(m_count->fontMetrics().averageCharWidth() * 5);
        countRow->addWidget(m_count);
        countRow->addStretch();
        lay->addLayout(countRow);
        m_gpaModel = new QStandardItemModel(0, 0, w);
        // Seven labels, matched by position with the seven cells that showCard() appends for each
        // GPA row.
        m_gpaModel->setHorizontalHeaderLabels({QStringLiteral("YIL"), QStringLiteral("D"), QStringLiteral("T.KRD"), QStringLiteral("AOTOP"),
                                               QStringLiteral("DGANO"), QStringLiteral("AGANO"), QStringLiteral("MGANO")});
        m_gpaList = engine::listView(w, QStringLiteral("GANOLST"), m_gpaModel);
        lay->addWidget(m_gpaList, 1);
        auto *notes = new QGridLayout;
        notes->addWidget(legend(w, QStringLiteral("TD : Tek Ders Notu")), 0, 0);
        notes->addWidget(legend(w, QStringLiteral("YAZ : Yaz Okulu Notu")), 0, 1);
        notes->addWidget(legend(w, QStringLiteral("BGN : Bağıl Not Değeri")), 0, 2);
        notes->addWidget(legend(w, QStringLiteral("SNV1 : Final Notu")), 1, 0);
        notes->addWidget(legend(w, QStringLiteral("SNV2 : Bütünleme Notu")), 1, 1);
        notes->addWidget(legend(w, QStringLiteral("BSN : Başarı Notu")), 1, 2);
        notes->addWidget(legend(w, QStringLiteral("SG : Sınava Girmedi   D : Devamsız   BC : Başarısız Çalışma   SD : Sorumlu Değil")), 2, 0, 1, 3);
        lay->addLayout(notes);
        return w;
    }

    // Gathers the year and term controls for loadStudent. Year and term are passed even when the
    // box is clear, and the first value tells whether they are to be left out. With the box
    // ticked, 2009 and Bahar give true, 2009, 2; Güz would give 1. These numbers match the
    // suffixes in the radio buttons' object names.
    Karne4Exclusion exclusion() const { return {m_exclude->isChecked(), m_year->value(), m_bahar->isChecked() ? 2 : 1}; }

    // The names of a typed number, shown only when the user may see that student.
    void showNames()
    {
        const Karne4Names n = namesFor(m_c, m_no->text());
        m_name->setText(n.AD_SOY);
        m_fak->setText(n.FAK_ADI);
        m_bol->setText(n.BOL_ADI);
    }

    // Shared by KABUL and the class list's double click. The exclusion is read here, so changing
    // the year, term or tick box takes effect at the next load.
    void load(const QString &typed)
    {
        db::Status st;
        const QString msg = loadStudent(m_c, typed, exclusion(), &m_card, &st);
        engine::Progress progress(m_pb);
        // The number of courses is known only once loadStudent has returned, so the bar is moved
        // after it.
        progress.finish(int(m_card.courses.size()));
        // Redraws whether or not a message came back, so the window always shows what m_card now
        // holds before the user is told of a problem.
        showCard();
        if (!msg.isEmpty())
            ui().message(msg);
    }

    // Redraws everything from m_card without touching the database. It replaces all rows on each
    // call, so it can be repeated freely.
    void showCard()
    {
        m_name->setText(m_card.AD_SOY);
        m_fak->setText(m_card.FAK_ADI);
        m_bol->setText(m_card.BOL_ADI);
        // removeRows keeps the header labels and columns; the model's clear() would drop them too.
        m_courseModel->removeRows(0, m_courseModel->rowCount());
        for (const Karne4Course &e : m_card.courses) {
            // The two letter grades are built before the row because each may need its own colour.
            // HARFNOT takes its colour from STIL and YHARFNOT from STYLE; the two fields have
            // similar names but are not interchangeable.
            QStandardItem *harf = cell(e.HARFNOT, Qt::AlignCenter);
            QStandardItem *yharf = cell(e.YHARFNOT, Qt::AlignCenter);
            if (const QColor col = styleColour(e.STIL); col.isValid())
                harf->setForeground(col);
            if (const QColor col = styleColour(e.STYLE); col.isValid())
                yharf->setForeground(col);
            // The twenty cells follow the header labels in coursesTab() by position: KREDI is
            // fifth and falls under KRD, harf is eighteenth under HNOT, and yharf is last under
            // YHNOT.
            m_courseModel->appendRow({number(report::picture(e.YIL, u"n4b")), number(QString::number(e.DONEM)), cell(e.DER_KOD),
                                      cell(e.DER_ADI), number(report::picture(e.KREDI, u"n6.2b")), cell(e.ARA_SNV, Qt::AlignCenter),
                                      cell(e.SNV1, Qt::AlignCenter), number(report::picture(e.TNOT, u"n6.2b")), cell(e.SNV2, Qt::AlignCenter),
                                      number(report::picture(e.TD, u"n3b")), number(report::picture(e.YAZ1, u"n3b")),
                                      number(report::picture(e.YAZ2, u"n3b")), number(report::picture(e.YAZ, u"n3b")),
                                      cell(e.S144, Qt::AlignCenter), number(report::picture(e.BAS_NOT, u"n3b")), cell(e.BUT44, Qt::AlignCenter),
                                      number(report::picture(e.NOT4, u"n4.2b")), harf, number(report::picture(e.AO_NOT, u"n6.2b")), yharf});
        }
        m_count->setText(QString::number(m_card.courses.size()));
        m_gpaModel->removeRows(0, m_gpaModel->rowCount());
        for (const Karne4Gpa &g : m_card.gpas)
            m_gpaModel->appendRow({number(report::picture(g.AKTYIL, u"n4b")), number(QString::number(g.DONEM)),
                                   number(report::picture(g.KRETOP, u"n6.2b")), number(report::picture(g.AOTOP, u"n6.2b")),
                                   number(report::picture(g.DGANO, u"n6.2")), number(report::picture(g.AGANO, u"n6.2")),
                                   number(report::picture(g.MGANO, u"n6.2"))});
        // Puts the selection on the last GPA row. Without the test, an empty list would ask for
        // row -1.
        if (m_gpaModel->rowCount() > 0)
            m_gpaList->selectRow(m_gpaModel->rowCount() - 1);
    }

    // Fills the class list from the search controls. It leaves m_card alone, so the courses tab
    // and the printout still belong to the student loaded last.
    void findClass()
    {
        QVector<Karne4ClassEntry> rows;
        const QString dept = m_bolum->currentData().toString();
        // The names of the chosen department's unit and department head the strip.
        m_fak->setText(rtrim(biradibul(m_c, dept.left(2))));
        // The four-character code splits into two halves: 0312 would look up unit 03, then
        // department 12 within that unit.
        m_bol->setText(rtrim(boladibul(m_c, dept.left(2), dept.mid(2, 2))));
        const db::Status st = SINIFYUK(m_c, dept, m_sinif->value(), int(codeNumber(m_kayyil->text())), &rows);
        // The old rows go even when the query fails, so an earlier class is never left under the
        // new department's name. Rows that did come back are shown before the failure is reported.
        m_classModel->removeRows(0, m_classModel->rowCount());
        for (const Karne4ClassEntry &e : rows)
            m_classModel->appendRow({number(QString::number(e.NUM)), cell(e.OGR_NUM), cell(e.AD_SOY)});
        if (!st.ok())
            showFailure({}, st);
        if (!rows.isEmpty())
            m_classList->selectRow(int(rows.size()) - 1);
    }

    // Builds the printout from the loaded card and hands its ownership to the pane, then brings
    // the preview forward. load() does not touch the pane, so a card loaded later appears there
    // only after this runs again.
    void buildPreview()
    {
        m_pane->setDocument(std::make_unique<report::Document>(KARNEDOK(m_c, m_card)));
        m_tabs->setCurrentWidget(m_pane);
    }

    Context &m_c;
    // The single copy of the loaded student's data. Only load() changes it; the lists, the preview
    // and the export read it.
    Karne4Card m_card;
    QLineEdit *m_no = nullptr, *m_name = nullptr, *m_fak = nullptr, *m_bol = nullptr, *m_kayyil = nullptr;
    QRadioButton *m_guz = nullptr, *m_bahar = nullptr;
    QSpinBox *m_year = nullptr, *m_sinif = nullptr;
    QCheckBox *m_exclude = nullptr;
    QProgressBar *m_pb = nullptr;
    QLabel *m_tosa = nullptr, *m_count = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_coursesTab = nullptr;
    QComboBox *m_bolum = nullptr;
    QStandardItemModel *m_classModel = nullptr, *m_courseModel = nullptr, *m_gpaModel = nullptr;
    QTableView *m_classList = nullptr, *m_courseList = nullptr, *m_gpaList = nullptr;
    report::PreviewPane *m_pane = nullptr;
};

} // namespace

// Opens the screen. The window lives on the stack, so its card and widgets are gone once runModal
// returns and each opening starts afresh; only what is kept in the context, such as the department
// list, carries over.
void KARNE4(Context &c)
{
    Karne4Window w(c);
    ui().runModal(&w);
}

} // namespace ogris::transcripts
