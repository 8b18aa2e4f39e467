// The tab "Bütünleme-Tekders-Yazokulu" of the course-and-grade window: the comparison list
// of grading/butteklst.h, its sorts, and the deletion of a chosen kind of mark.

#include "enrolment/gradetabs_window.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "enrolment/dersnot.h"
#include "engine/rowsmodel.h"
#include "grading/butteklst.h"
#include "grading/gradetabs.h"
#include "interaction.h"
#include "lookups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::enrolment {

using engine::RowsModel;

using namespace ogris::grading;

namespace {

// A zero value becomes an empty string, so its cell stays blank instead of showing 0.00. A stored
// mark of exactly zero therefore looks the same as no mark.
QString dec(const Decimal &v, int places = 2) { return v.isZero() ? QString() : v.toString(places); }
using LineModel = RowsModel<ComparisonLine>;

// Pairs each column heading with a function that reads its text from a line, so the order here is
// the column order on screen. Fields passed through dec() are blank at zero, with two decimals by
// default and none where 0 is given; the others are handed over unchanged. The model belongs to
// the given parent.
LineModel *lineModel(QObject *parent)
{
    return new LineModel(
        {
            {QStringLiteral("DYBT"), [](const ComparisonLine &l) { return l.ST; }},
            {QStringLiteral("Öğrenci No"), [](const ComparisonLine &l) { return l.student().text(); }},
            {QStringLiteral("Yıl"), [](const ComparisonLine &l) { return l.AKTYIL; }},
            {QStringLiteral("Dön"), [](const ComparisonLine &l) { return l.DONEM; }},
            {QStringLiteral("Ders Kodu"), [](const ComparisonLine &l) { return l.DERSKOD; }},
            {QStringLiteral("VZ"), [](const ComparisonLine &l) { return l.CHAARANOT; }},
            {QStringLiteral("FN"), [](const ComparisonLine &l) { return l.CHAYARIYIL; }},
            {QStringLiteral("BUT"), [](const ComparisonLine &l) { return l.CHAYILSONU; }},
            {QStringLiteral("TD"), [](const ComparisonLine &l) { return dec(l.TD, 0); }},
            {QStringLiteral("YZ1"), [](const ComparisonLine &l) { return l.YAZ1; }},
            {QStringLiteral("YZ2"), [](const ComparisonLine &l) { return l.YAZ2; }},
            {QStringLiteral("YBN"), [](const ComparisonLine &l) { return l.YZBSNOT; }},
            {QStringLiteral("BN"), [](const ComparisonLine &l) { return dec(l.NUMBASNOT, 0); }},
            {QStringLiteral("BBN"), [](const ComparisonLine &l) { return dec(l.BBASNOT, 0); }},
            {QStringLiteral("TBN"), [](const ComparisonLine &l) { return dec(l.TBASNOT, 0); }},
            {QStringLiteral("TNOT"), [](const ComparisonLine &l) { return dec(l.TNOT); }},
            {QStringLiteral("NOT4"), [](const ComparisonLine &l) { return dec(l.NOT4); }},
            {QStringLiteral("BN4"), [](const ComparisonLine &l) { return dec(l.BNOT4); }},
            {QStringLiteral("TKN4"), [](const ComparisonLine &l) { return dec(l.TKNOT4); }},
            {QStringLiteral("YZN4"), [](const ComparisonLine &l) { return dec(l.YNOT4); }},
            {QStringLiteral("HN"), [](const ComparisonLine &l) { return l.HARFNOT; }},
            {QStringLiteral("BHN"), [](const ComparisonLine &l) { return l.BHARF; }},
            {QStringLiteral("THN"), [](const ComparisonLine &l) { return l.THARF; }},
            {QStringLiteral("YZHN"), [](const ComparisonLine &l) { return l.YHARF; }},
            {QStringLiteral("YHNOT"), [](const ComparisonLine &l) { return l.SONUC; }},
            {QStringLiteral("DG"), [](const ComparisonLine &l) { return dec(l.DG); }},
            {QStringLiteral("AG"), [](const ComparisonLine &l) { return dec(l.AG); }},
            {QStringLiteral("MG"), [](const ComparisonLine &l) { return dec(l.MG); }},
            {QStringLiteral("Bilgi"), [](const ComparisonLine &l) { return l.BILGI; }},
        },
        parent);
}

// The small waiting window of the list: it shows only when the list takes long.
class ListWait : public QDialog {
public:
    // Only builds the window and never shows it; the display is left to the progress object that
    // receives both the bar and this dialog.
    explicit ListWait(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("BEKLE"));
        setWindowTitle(QStringLiteral("Lütfen Bekleyin"));
        auto *lay = new QVBoxLayout(this);
        m_text = new QLabel(QStringLiteral("İşlem birkaç dakika sürebilir... Lütfen Bekleyin..."), this);
        bar = new QProgressBar(this);
        bar->setRange(0, 60);
        bar->setObjectName(QStringLiteral("PB"));
        lay->addWidget(m_text);
        lay->addWidget(bar);
    }
    // Changes the text alone. The bar is brought to its end separately, by the progress object's
    // finish().
    void done() { m_text->setText(QStringLiteral("İşlem Tamamlandı")); }
    // Public because listLines() passes it to engine::Progress. The dialog owns it, so the pointer
    // is good only as long as the dialog lives.
    QProgressBar *bar;

private:
    QLabel *m_text;
};

// Gathers the choices of the form into a request, has it checked, and fills the table with the
// comparison lines that come back. Sorting and deletion then work on the rows already held by the
// model, without running the list again. The model is thus the one source for the table, the
// sorts, the deletion and the count after a deletion. Results that other parts of the window may
// need go into the shared DersnotState.
class ComparisonTab : public QWidget {
public:
    ComparisonTab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;

        auto *period = new QGridLayout;
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("AKTYILX"));
        m_year->setRange(0, 9999);
        m_year->setValue(c.scr.AKTYIL);
        // The size hint of a spin box depends on its range, so the range has to be set before this
        // line for four digits to fit.
        m_year->setMinimumWidth(m_year->sizeHint().width());
        m_term = new QComboBox(this);
        m_term->setObjectName(QStringLiteral("DONEMX"));
        m_term->addItems({QStringLiteral("Güz"), QStringLiteral("Bahar")});
        // Only term 2 selects "Bahar"; any other value falls back to "Güz". The index is
        // zero-based, and request() adds one to get the term number back.
        m_term->setCurrentIndex(c.scr.DONEM == 2 ? 1 : 0);
        m_onlyTerm = new QCheckBox(QStringLiteral("İstenen Aktif Yıl ve Dönem"), this);
        m_onlyTerm->setObjectName(QStringLiteral("IAY"));
        period->addWidget(new QLabel(QStringLiteral("Aktif Yıl ......"), this), 0, 0);
        period->addWidget(m_year, 0, 1);
        period->addWidget(new QLabel(QStringLiteral("Dönem"), this), 1, 0);
        period->addWidget(m_term, 1, 1);
        period->addWidget(m_onlyTerm, 2, 0, 1, 2);
        top->addLayout(period);

        auto *modes = new QGroupBox(QStringLiteral("Listeleme Şekli"), this);
        modes->setObjectName(QStringLiteral("SECIMX"));
        auto *modeLay = new QVBoxLayout(modes);
        m_modes = new QButtonGroup(this);
        const char *modeTexts[] = {"Bütün Öğrencileri Listele", "Öğrenci Numarasına Göre", "Seçilen Bölüme Göre"};
        for (int i = 0; i < 3; ++i) {
            auto *r = new QRadioButton(QString::fromUtf8(modeTexts[i]), modes);
            r->setObjectName(QStringLiteral("SECIMX%1").arg(i + 1));
            // The ids run from 1 to 3 because request() sends the checked id on as the mode, and
            // listLines() compares it with those numbers. Reordering the texts would change what
            // each mode means.
            m_modes->addButton(r, i + 1);
            modeLay->addWidget(r);
        }
        // Starting with one button checked in an exclusive group means checkedId() gives a real
        // mode from the outset, not the -1 that stands for no choice.
        m_modes->button(2)->setChecked(true);
        top->addWidget(modes);

        auto *who = new QGridLayout;
        m_ogrno = engine::newEntry(this, QStringLiteral("OGRNOX"), engine::textRule(11));
        m_bir = engine::newEntry(this, QStringLiteral("BRX"), engine::digitsRule(2));
        m_bol = engine::newEntry(this, QStringLiteral("BLX"), engine::digitsRule(2));
        // These labels start empty and are filled by later lookups. The minimum width of 18 wide
        // letters keeps room for the names, so the form shifts less when they appear.
        auto label = [this](const char *name) {
            auto *l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(name));
            l->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
            return l;
        };
        m_name = label("ADX");
        m_unitName = label("BIRADX");
        m_deptName = label("BOLADX");
        who->addWidget(new QLabel(QStringLiteral("Öğrenci Numarası:"), this), 0, 0);
        who->addWidget(m_ogrno, 0, 1, 1, 2);
        who->addWidget(m_name, 0, 3);
        who->addWidget(new QLabel(QStringLiteral("Bölüm Kodu..............."), this), 1, 0);
        who->addWidget(m_bir, 1, 1);
        who->addWidget(m_bol, 1, 2);
        who->addWidget(m_unitName, 1, 3);
        who->addWidget(m_deptName, 2, 3);
        top->addLayout(who);

        auto *kinds = new QVBoxLayout;
        // The boxes are independent of each other, so one deletion may cover several kinds of mark
        // at once.
        auto check = [this](const char *name, const char *text) {
            auto *b = new QCheckBox(QString::fromUtf8(text), this);
            b->setObjectName(QString::fromLatin1(name));
            return b;
        };
        m_makeUp = check("BUTSEC", "Bütünleme Notunu Sil");
        m_single = check("TEKSEC", "Tekders Notunu Sil");
        m_summer = check("YAZSEC", "Yazokulu Notunu Sil");
        kinds->addWidget(m_makeUp);
        kinds->addWidget(m_single);
        kinds->addWidget(m_summer);
        top->addLayout(kinds);

        auto *actions = new QVBoxLayout;
        QPushButton *listB = engine::listButton(this, QStringLiteral("LİSTELE"), QStringLiteral("BLISTX"));
        QPushButton *deleteB = engine::listButton(this, QStringLiteral("KAYIT SİL"), QStringLiteral("BSILX"));
        actions->addWidget(listB);
        actions->addWidget(deleteB);
        top->addLayout(actions);
        top->addStretch();
        lay->addLayout(top);

        m_query = new QPlainTextEdit(this);
        m_query->setObjectName(QStringLiteral("SQPP"));
        m_query->setReadOnly(true);
        m_query->setFixedHeight(fontMetrics().lineSpacing() * 3);
        // Without this access right the box is hidden, but listLines() still fills it and still
        // stores the query text in the shared state.
        m_query->setVisible(dersnotAccess(c).tab5Query);
        lay->addWidget(m_query);

        auto *sorts = new QHBoxLayout;
        // The position of a pair decides its sort number: "Öğrenci No" is 1 and "YHNOT" is 5. A
        // new button inserted in the middle would renumber those after it, and sortComparison()
        // would have to follow.
        const std::pair<const char *, const char *> sortButtons[] = {{"BOGRNOX", "Öğrenci No"}, {"BDERSX", "Ders, Dönem"},
                                                                     {"BAKTYILX", "Dönem, Ders"}, {"BNUMBASNOTX", "Başarı Notu"},
                                                                     {"BSONUCX", "YHNOT"}};
        int sort = 0;
        for (const auto &[name, text] : sortButtons) {
            QPushButton *b = engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
            // Each button needs its own copy, since the counter goes on changing and ends with the
            // constructor. The lambda captures this copy by value.
            const int s = ++sort;
            connect(b, &QPushButton::clicked, this, [this, s] { sortBy(s); });
            sorts->addWidget(b);
        }
        sorts->addStretch();
        sorts->addWidget(new QLabel(QStringLiteral("Kayit Sayısı................"), this));
        m_count = new QLabel(QStringLiteral("0"), this);
        m_count->setObjectName(QStringLiteral("KISIX"));
        sorts->addWidget(m_count);
        lay->addLayout(sorts);

        m_model = lineModel(this);
        m_list = engine::listView(this, QStringLiteral("BUTEKLST"), m_model);
        lay->addWidget(m_list, 1);
        auto *legend = new QGridLayout;
        const char *legends[] = {"+:Dersalma tablosunda var ilgili tabloda not yok", "x:İlgili tabloda not var Dersalma tablosunda yok",
                                 "-:Dersalma tablosu ve ilgili tabloda not yok", "b:Dersalma tablosu ve Butnot'da notu var",
                                 "y:Dersalma tablosu ve Yazoklu'nda notu var", "t:Dersalma tablosu ve Tekderste notu var"};
        // Lays the six texts out in two rows of three; index 4, for example, goes to row 1, column
        // 1.
        for (int i = 0; i < 6; ++i)
            legend->addWidget(new QLabel(QString::fromUtf8(legends[i]), this), i / 3, i % 3);
        lay->addLayout(legend);

        // This signal comes on Enter or when the field loses focus, so the name lookups do not run
        // at every keystroke.
        connect(m_ogrno, &QLineEdit::editingFinished, this, [this] { showStudent(); });
        connect(listB, &QPushButton::clicked, this, [this] { listLines(); });
        connect(deleteB, &QPushButton::clicked, this, [this] { deleteSelected(); });
    }

private:
    // Takes the unit code from the fifth and sixth characters of the number and the department
    // code from the next two. For 12340567890 these are 05 and 67. A number that is too short
    // yields empty or partial codes, which go to the lookups as they are. Only the labels change;
    // the unit and department entries keep their contents.
    void showStudent()
    {
        const QString no = m_ogrno->text();
        m_name->setText(rtrim(ogradsoyadbul(m_c, no)));
        m_unitName->setText(rtrim(biradibul(m_c, no.mid(4, 2))));
        m_deptName->setText(rtrim(boladibul(m_c, no.mid(4, 2), no.mid(6, 2))));
    }

    // Copies every field whatever the mode is, leaving it to the receiver to use those that apply.
    ComparisonRequest request() const
    {
        ComparisonRequest r;
        r.mode = m_modes->checkedId();
        r.ogrno = m_ogrno->text();
        // toInt() gives 0 for an empty entry, so a blank code reaches the check as 0.
        r.BIRKOD = m_bir->text().toInt();
        r.BOLKOD = m_bol->text().toInt();
        r.onlyTerm = m_onlyTerm->isChecked();
        r.year = m_year->value();
        r.term = m_term->currentIndex() + 1;
        return r;
    }

    void listLines()
    {
        // The old rows are cleared before the check, so a refused request leaves an empty table
        // and a count of 0, not the lines of an earlier request.
        m_model->setRows({});
        m_count->setText(QStringLiteral("0"));
        const ComparisonRequest r = request();
        QString bilgi;
        // An empty string means the request is accepted; any other text is the message for the
        // user. The call can also fill bilgi, which is used below as the department name in mode
        // 3.
        const QString refusal = checkComparison(m_c, r, &bilgi);
        if (!refusal.isEmpty()) {
            ui().message(refusal);
            return;
        }
        if (r.mode == 3)
            m_deptName->setText(rtrim(bilgi));
        if (r.mode == 1)
            return;
        // Declared outside the block below so that the result outlives the waiting window.
        ComparisonList list;
        {
            // The block closes the waiting window before the table is filled. The window is
            // declared before the progress object, so it is destroyed after it, and the bar stays
            // valid for the whole life of the progress object.
            ListWait wait(this);
            engine::Progress progress(wait.bar, {}, &wait);
            int done = 0;
            // The callback also keeps the last step reached, which finish() needs afterwards. If
            // no step is reported, the value stays 0.
            list = comparisonList(m_c, r, [&](const RunStep &s) { progress.step(done = s.done); });
            wait.done();
            progress.finish(done);
        }
        // The record form's default year and term follow the working period.
        m_state.active = {m_c.scr.AKTYIL, m_c.scr.DONEM};
        m_state.lastQuery = list.queryText;
        m_query->setPlainText(list.queryText);
        m_model->setRows(list.lines);
        engine::fitColumns(m_list);
        // An empty list has no last row, as size minus one would be -1. With 12 lines, row 11 is
        // selected and scrolled into view.
        if (!list.lines.isEmpty()) {
            m_list->selectRow(int(list.lines.size()) - 1);
            m_list->scrollToBottom();
        }
        m_count->setText(QString::number(list.lines.size()));
    }

    // Sorts a copy of the current rows and puts it back, so rows removed or replaced by a deletion
    // stay that way and nothing is read again from the database.
    void sortBy(int s)
    {
        QVector<ComparisonLine> lines = m_model->rows();
        sortComparison(lines, s);
        m_model->setRows(lines);
    }

    // Acts on the one selected line and passes the ticked kinds to deleteMarks(). The result
    // decides whether the row is left alone, removed or replaced, so the list need not be run
    // again.
    void deleteSelected()
    {
        const int pos = engine::selectedRow(m_list);
        // Covers both no selection, a negative position, and a position beyond the rows now in the
        // model.
        if (pos < 0 || pos >= m_model->rowCount())
            return;
        MarkDeletion what;
        what.makeUp = m_makeUp->isChecked();
        what.single = m_single->isChecked();
        what.summer = m_summer->isChecked();
        // The position is used directly as an index into the model's rows, so it must be a model
        // row. Sorting by reordering the model itself, as sortBy() does, keeps the two in step.
        const DeletionResult r = deleteMarks(m_c, m_model->rows().at(pos), what);
        if (!r.changed)
            return;
        // A removed line leaves the table; otherwise the returned line takes its place, so the
        // cells show the state after the deletion.
        if (r.removed)
            m_model->removeAt(pos);
        else
            m_model->put(pos, r.line);
        // Counted from the model, so it drops by one after a removal and stays the same after a
        // replacement.
        m_count->setText(QString::number(m_model->rowCount()));
    }

    // Both this and the state below are references that the button handlers use long after
    // construction, so the objects behind them must outlive the tab.
    Context &m_c;
    // Written here but not read: a completed listing sets the active period and the last query
    // text.
    DersnotState &m_state;
    QSpinBox *m_year;
    QComboBox *m_term;
    QCheckBox *m_onlyTerm;
    QButtonGroup *m_modes;
    QLineEdit *m_ogrno, *m_bir, *m_bol;
    QLabel *m_name, *m_unitName, *m_deptName;
    QCheckBox *m_makeUp, *m_single, *m_summer;
    QPlainTextEdit *m_query;
    QLabel *m_count;
    LineModel *m_model;
    QTableView *m_list;
};

} // namespace

// The class is local to this file, so other code gets the tab only through this function, as a
// plain QWidget. The parent owns the result; with a null parent, the caller does.
QWidget *comparisonTab(Context &c, DersnotState &state, QWidget *parent) { return new ComparisonTab(c, state, parent); }

} // namespace ogris::enrolment
