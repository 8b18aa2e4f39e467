// The grade tabs of the course-and-grade window: "Gano Hesaplama", "Harfnota Dönüştürme"
// and the bulk tab "sql". Each page passes what was chosen to the routines of
// grading/gradetabs.h and shows their lists; the routines check the login themselves.

#include "enrolment/gradetabs_window.h"

#include "db/text.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "enrolment/dersnot.h"
#include "engine/rowsmodel.h"
#include "engine/spooledlist.h"
#include "grading/gradelookups.h"
#include "grading/gradetabs.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ogris::enrolment {

using engine::RowsModel;

using namespace ogris::grading;

namespace {

// Two places suit averages and marks; columns holding whole numbers, such as credits and counts,
// pass 0.
QString dec(const Decimal &v, int places = 2) { return v.toString(places); }

// ------------------------------------------------------------------ list layouts

using StudentModel = RowsModel<TabStudent>;
using GpaModel = RowsModel<GpaListEntry>;
using LetterModel = RowsModel<LetterEntry>;
// The GPA and letter lists of a unit's run, read from their files as the view asks.
using SpooledGpaModel = engine::SpooledModel<GpaListEntry>;
using SpooledLetterModel = engine::SpooledModel<LetterEntry>;

// Builds the layout shared by the student lists of the three tabs. A column is a heading plus a
// function that reads its cell from a TabStudent, so a column is added or moved by editing this
// list alone. The parent owns the model.
StudentModel *studentModel(QObject *parent, bool bulk)
{
    QList<StudentModel::Column> cols{
        {QStringLiteral("Sıra"), [](const TabStudent &s) { return s.NUM; }},
        {QStringLiteral("OGR-NUM"), [](const TabStudent &s) { return s.OGR_NUM(); }},
        {QStringLiteral("AD-SOYAD"), [](const TabStudent &s) { return s.AD_SOY; }},
        {QStringLiteral("Giriş Yılı"), [](const TabStudent &s) { return s.ogr.KAYYIL; }},
        {QStringLiteral("BR"), [](const TabStudent &s) { return report::zeroPadded(s.ogr.BIRKOD, 2); }},
        {QStringLiteral("BL"), [](const TabStudent &s) { return report::zeroPadded(s.ogr.BOLKOD, 2); }},
        {QStringLiteral("SN"), [](const TabStudent &s) { return s.ogr.SIRNUM; }},
        {QStringLiteral("ksek"), [](const TabStudent &s) { return s.KAYSEK; }},
    };
    // Only the bulk tab shows these two. They come last, so the eight common columns keep their
    // positions in both layouts.
    if (bulk) {
        cols << StudentModel::Column{QStringLiteral("klt"), [](const TabStudent &s) { return s.KILIT; }}
             << StudentModel::Column{QStringLiteral("isr"), [](const TabStudent &s) { return s.ISRT; }};
    }
    return new StudentModel(cols, parent);
}

// One layout serves both the in-memory and the spooled list, so the two cannot drift apart. Model
// must offer a nested Column type, whose functions take a GpaListEntry, and a constructor taking
// the columns and a parent.
template <typename Model>
Model *gpaModel(QObject *parent, bool bulk)
{
    QList<typename Model::Column> cols{
        {QStringLiteral("AKTY"), [](const GpaListEntry &e) { return e.AKTYIL; }},
        {QStringLiteral("D"), [](const GpaListEntry &e) { return e.DONEM; }},
        {QStringLiteral("OGR-NUM"), [](const GpaListEntry &e) { return e.OGR_NUM; }},
        {QStringLiteral("KRT"), [](const GpaListEntry &e) { return dec(e.KRETOP, 0); }},
        {QStringLiteral("AOT"), [](const GpaListEntry &e) { return dec(e.AOTOP); }},
        {QStringLiteral("Dön.Gano"), [](const GpaListEntry &e) { return dec(e.DGANO); }},
    };
    // Columns appear in the order they are appended. The list is therefore built in pieces, which
    // puts the previous average directly before the new one in A.Gano instead of at the end.
    if (bulk)
        cols << typename Model::Column{QStringLiteral("Önceki A.Gano"), [](const GpaListEntry &e) { return dec(e.VAGANO); }};
    cols << typename Model::Column{QStringLiteral("A.Gano"), [](const GpaListEntry &e) { return dec(e.AGANO); }}
         << typename Model::Column{QStringLiteral("M.Gano"), [](const GpaListEntry &e) { return dec(e.MGANO); }}
         << typename Model::Column{QStringLiteral("Giriş Yılı"), [](const GpaListEntry &e) { return e.KAYYIL; }}
         << typename Model::Column{QStringLiteral("BR"), [](const GpaListEntry &e) { return report::zeroPadded(e.BIRKOD, 2); }}
         << typename Model::Column{QStringLiteral("BL"), [](const GpaListEntry &e) { return report::zeroPadded(e.BOLKOD, 2); }}
         << typename Model::Column{QStringLiteral("SN"), [](const GpaListEntry &e) { return e.SIRNUM; }};
    if (bulk) {
        cols << typename Model::Column{QStringLiteral("say"), [](const GpaListEntry &e) { return dec(e.SAY, 0); }}
             << typename Model::Column{QStringLiteral("İşaret"), [](const GpaListEntry &e) { return e.ISRT; }};
    }
    return new Model(cols, parent);
}

// The letter layout, written once for LetterModel and SpooledLetterModel. There is no bulk
// variant. In the Yaz column a zero is shown as an empty cell, whereas the other decimal columns
// print their zeros.
template <typename Model>
Model *letterModel(QObject *parent)
{
    return new Model(
        {
            {QStringLiteral("Sıra"), [](const LetterEntry &e) { return e.S; }},
            {QStringLiteral("Öğr."), [](const LetterEntry &e) { return dec(e.NUM, 0); }},
            {QStringLiteral("OGR-NUM"), [](const LetterEntry &e) { return e.OGR_NUM; }},
            {QStringLiteral("AD-SOYAD"), [](const LetterEntry &e) { return e.AD_SOY; }},
            {QStringLiteral("Yıl"), [](const LetterEntry &e) { return e.AKTYIL; }},
            {QStringLiteral("DN"), [](const LetterEntry &e) { return e.DONEM; }},
            {QStringLiteral("BIR"), [](const LetterEntry &e) { return report::zeroPadded(e.DBIRKOD, 2); }},
            {QStringLiteral("BOL"), [](const LetterEntry &e) { return report::zeroPadded(e.DBOLKOD, 2); }},
            {QStringLiteral("DKD"), [](const LetterEntry &e) { return e.DKOD; }},
            {QStringLiteral("VZ"), [](const LetterEntry &e) { return e.VIZE; }},
            {QStringLiteral("FIN"), [](const LetterEntry &e) { return e.FINAL; }},
            {QStringLiteral("BUT"), [](const LetterEntry &e) { return e.BUT; }},
            {QStringLiteral("Tek"), [](const LetterEntry &e) { return e.TD; }},
            {QStringLiteral("Yaz"), [](const LetterEntry &e) { return e.YAZ.isZero() ? QString() : dec(e.YAZ, 0); }},
            {QStringLiteral("BAS"), [](const LetterEntry &e) { return e.BASNOT; }},
            {QStringLiteral("TNOT"), [](const LetterEntry &e) { return dec(e.TNOT); }},
            {QStringLiteral("NOT4"), [](const LetterEntry &e) { return dec(e.NOT4); }},
            {QStringLiteral("HN"), [](const LetterEntry &e) { return e.HARFNOT; }},
            {QStringLiteral("Değişti"), [](const LetterEntry &e) { return e.ST; }},
            {QStringLiteral("VHN"), [](const LetterEntry &e) { return e.VHARFNOT; }},
            {QStringLiteral("YHN"), [](const LetterEntry &e) { return e.YHARFNOT; }},
            {QStringLiteral("AG"), [](const LetterEntry &e) { return dec(e.AGANO); }},
            {QStringLiteral("Giriş Yılı"), [](const LetterEntry &e) { return e.KAYYIL; }},
            {QStringLiteral("BR"), [](const LetterEntry &e) { return report::zeroPadded(e.BIRKOD, 2); }},
            {QStringLiteral("BL"), [](const LetterEntry &e) { return report::zeroPadded(e.BOLKOD, 2); }},
            {QStringLiteral("SN"), [](const LetterEntry &e) { return e.SIRNUM; }},
        },
        parent);
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name) { return engine::listButton(parent, text, name); }

// Runs a long step with its progress bar (restarting after its cycle, redrawn at most every
// 100 ms) and answers the step function the routines are given.
struct BarRun {
    // Lives as long as the step it reports: create it in a block around the call, and the end of
    // that block closes the bar, on an early return as well.
    explicit BarRun(QProgressBar *bar) : progress(bar) {}
    // The returned function holds a pointer to this object, so it must not be called after the
    // BarRun is gone. Passing run.step() straight into the routine keeps within that.
    RunProgress step()
    {
        // The count is also kept in last, because the destructor needs the final position and gets
        // no arguments.
        return [this](const RunStep &s) { progress.step(s.done); last = s.done; };
    }
    ~BarRun() { progress.finish(last); }
    engine::Progress progress;
    // Stays 0 when no step was reported. A caller whose routine takes no step function sets it by
    // hand before the block ends, as the two saveLetters methods do.
    int last = 0;
};

// ------------------------------------------------------------------ the selection of tabs 2 and 3

struct SelectionNames {
    // Object names of the selection's widgets, so that two tabs can use the same panel under
    // different names. The tabs fill this by position in braces: a field inserted or moved here
    // must be inserted or moved in both initialisers too.
    const char *one, *ogrno, *name, *year, *yearText, *below, *unit, *bir, *bol, *tree, *free, *query;
};

// The panel where the user says which students to take: one number, an entry year, a unit or a
// free query. It only collects the choice; search() turns it into a StudentSearch, and the tab
// that owns the panel checks and runs it.
class Selection : public QWidget {
public:
    Selection(Context &c, DersnotState &state, const SelectionNames &n, bool showName, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QHBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *grid = new QGridLayout;
        auto check = [this](const char *name, const QString &text) {
            auto *b = new QCheckBox(text, this);
            b->setObjectName(QString::fromLatin1(name));
            return b;
        };
        one = check(n.one, QStringLiteral(" Öğrenci No ..."));
        ogrno = engine::newEntry(this, QString::fromLatin1(n.ogrno), engine::textRule(11));
        year = check(n.year, QStringLiteral(" Kayıt yılı .........."));
        yearText = engine::newEntry(this, QString::fromLatin1(n.yearText), engine::digitsRule(4));
        below = check(n.below, QStringLiteral("'den küçükler"));
        unit = check(n.unit, QStringLiteral(" Bölüm .........."));
        bir = engine::newEntry(this, QString::fromLatin1(n.bir), engine::digitsRule(2));
        bol = engine::newEntry(this, QString::fromLatin1(n.bol), engine::digitsRule(2));
        grid->addWidget(one, 0, 0);
        grid->addWidget(ogrno, 0, 1, 1, 2);
        // The label exists only when asked for; otherwise name stays null and n.name is not read.
        // The letter tab passes false and an empty name, so code there must not touch the label.
        if (showName) {
            name = new QLabel(this);
            name->setObjectName(QString::fromLatin1(n.name));
            name->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20);
            grid->addWidget(name, 0, 3);
        }
        grid->addWidget(year, 1, 0);
        grid->addWidget(yearText, 1, 1);
        grid->addWidget(below, 1, 2, 1, 2);
        grid->addWidget(unit, 2, 0);
        grid->addWidget(bir, 2, 1);
        grid->addWidget(bol, 2, 2);
        freeQuery = check(n.free, QStringLiteral("hata"));
        query = new QPlainTextEdit(this);
        query->setObjectName(QString::fromLatin1(n.query));
        engine::limitText(query, 3000);
        query->setFixedHeight(fontMetrics().lineSpacing() * 4);
        grid->addWidget(freeQuery, 3, 0);
        grid->addWidget(query, 3, 1, 1, 3);
        // The query box and its tick are always created and merely hidden from logins without the
        // right, so search() can read both without testing for null.
        const bool q = dersnotAccess(c).freeQueryControls;
        freeQuery->setVisible(q);
        query->setVisible(q);
        lay->addLayout(grid);

        tree = new QTreeWidget(this);
        tree->setObjectName(QString::fromLatin1(n.tree));
        tree->setHeaderLabels({QStringLiteral("BÖLÜM ADI"), QStringLiteral("BIR"), QStringLiteral("BOL")});
        engine::fitRows(tree);
        // The unit list is kept in the Context and shared by the panels, so it is loaded only when
        // it is still empty and a later panel reuses it.
        if (c.picklists.BOLQUE.isEmpty())
            birimagac(c);
        // The last top-level item made; the entries that follow are hung under it.
        QTreeWidgetItem *unitItem = nullptr;
        for (const BolqueEntry &e : std::as_const(c.picklists.BOLQUE)) {
            const QStringList cols = {e.BOLADI, report::zeroPadded(e.BIRKOD, 2), report::zeroPadded(e.BOLKOD, 2)};
            // The flat list becomes a two-level tree, so its order matters. An entry with a
            // negative level opens a new top item and any other goes under the latest one: levels
            // -1, 0, 0, -1, 0 give two top items with two children and one child. Without a top
            // item yet, a first entry of any level becomes one, which avoids a null parent.
            if (e.TREELEVEL < 0 || !unitItem)
                unitItem = new QTreeWidgetItem(tree, cols);
            else
                new QTreeWidgetItem(unitItem, cols);
        }
        // Done after the rows are in, since the width is measured from the contents present at the
        // time of the call.
        for (int col = 0; col < tree->columnCount(); ++col)
            tree->resizeColumnToContents(col);
        tree->setMinimumWidth(360);
        tree->setFixedHeight(fontMetrics().lineSpacing() * 8);
        lay->addWidget(tree, 1);

        // The modes exclude each other as the boxes are ticked.
        connect(one, &QCheckBox::toggled, this, [this](bool on) {
            // Unticking the other boxes fires their toggled signals with false. Those handlers act
            // on true alone, so the chain ends there.
            if (on) {
                unit->setChecked(false);
                year->setChecked(false);
            }
        });
        // Year gives way here instead of winning: ticked while a single student is chosen, it
        // unticks itself at once. It may stand together with the unit box, as a further filter on
        // it.
        connect(year, &QCheckBox::toggled, this, [this](bool on) {
            if (on && one->isChecked())
                year->setChecked(false);
        });
        // Unit wins over the single student but leaves the year box as it is.
        connect(unit, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                one->setChecked(false);
        });
        // Choosing a row copies its codes into the two entries and the shared state but ticks no
        // box, so the unit box still decides whether they are used.
        connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
            // Qt sends a null item when the tree is left without a current one, for instance when
            // it is cleared.
            if (!item)
                return;
            bir->setText(item->text(1));
            bol->setText(item->text(2));
            // Kept as the padded text of the row, such as "05". The tabs later hand a pointer to
            // this same field to checkStudentSearch.
            m_state.unitCode = item->text(1);
        });
    }

    // Takes a snapshot of the controls without judging it; combinations are sorted out by
    // checkStudentSearch and by the order in which the tabs test the flags.
    StudentSearch search() const
    {
        StudentSearch s;
        s.oneStudent = one->isChecked();
        s.ogrno = ogrno->text();
        s.yearFilter = year->isChecked();
        s.yearText = yearText->text();
        s.yearBelow = below->isChecked();
        s.byUnit = unit->isChecked();
        // The padding drops out here: "05" becomes 5. An empty entry gives 0, because toInt
        // answers 0 for text that is not a number.
        s.BIRKOD = bir->text().toInt();
        s.BOLKOD = bol->text().toInt();
        // A tick counts only while its box is on screen, so a login without the query controls
        // cannot end up in this mode.
        s.freeQuery = freeQuery->isVisible() && freeQuery->isChecked();
        s.queryText = query->toPlainText();
        return s;
    }

    // Public so that the owning tab can reach the widgets directly, as GpaTab does to write the
    // student's name.
    QCheckBox *one, *year, *below, *unit, *freeQuery;
    QLineEdit *ogrno, *yearText, *bir, *bol;
    QLabel *name = nullptr;
    QPlainTextEdit *query;
    QTreeWidget *tree;

private:
    Context &m_c;
    // Belongs to the window and is shared with its tabs; it has to outlive this panel, whose tree
    // handler writes to it.
    DersnotState &m_state;
};

QTableView *list(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    QTableView *v = engine::listView(parent, name, model);
    return v;
}

// ------------------------------------------------------------------ tab 2: "Gano Hesaplama"

class GpaTab : public QWidget {
public:
    // The three buttons form a chain: BUL fills m_students, GANO HESAPLA computes m_entries from
    // those rows, and GANO KAYDET stores m_entries. Each step works on what the one before it
    // left, so saving stores the last computed list even if a new search has been made since.
    GpaTab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        m_sel = new Selection(c, state,
                              {"ONO", "OGR_NUM", "AD_SOY", "KY", "KAY_YIL", "KYKCK", "BL", "BIRKOD", "BOLKOD", "BOLLST", "HATACEK", "SQHATA"},
                              true, this);
        top->addWidget(m_sel, 1);
        auto *buttons = new QVBoxLayout;
        QPushButton *find = button(this, QStringLiteral("BUL"), QStringLiteral("BOB"));
        QPushButton *compute = button(this, QStringLiteral("GANO HESAPLA"), QStringLiteral("BGRG"));
        QPushButton *save = button(this, QStringLiteral("GANO KAYDET"), QStringLiteral("BGK"));
        buttons->addWidget(find);
        buttons->addWidget(compute);
        buttons->addWidget(save);
        m_bar = engine::listProgress(this, 60);
        m_bar->setObjectName(QStringLiteral("PB2"));
        buttons->addWidget(m_bar);
        buttons->addStretch();
        top->addLayout(buttons);
        lay->addLayout(top);

        m_students = studentModel(this, false);
        m_gpa = gpaModel<SpooledGpaModel>(this, false);
        auto *split = new QSplitter(this);
        m_studentList = list(split, QStringLiteral("OGRLST"), m_students);
        m_gpaList = list(split, QStringLiteral("GRGLST"), m_gpa);
        split->setStretchFactor(0, 2);
        split->setStretchFactor(1, 3);
        lay->addWidget(split, 1);

        connect(find, &QPushButton::clicked, this, [this] { findStudents(); });
        connect(compute, &QPushButton::clicked, this, [this] { computeGpas(); });
        connect(save, &QPushButton::clicked, this, [this] { saveGpas(); });
    }
    // The list's file goes before the model and the view do: they let it go first.
    ~GpaTab() override { m_gpa->setList(nullptr); }

private:
    // Checks the selection, runs the search and shows the result. A refused search returns before
    // anything is changed here, so the previous list stays on screen.
    void findStudents()
    {
        const StudentSearch s = m_sel->search();
        QString lock;
        // An empty text means the search may go on. The lock code comes back through the last
        // argument and enters the shared state only after that.
        const QString refusal = checkStudentSearch(m_c, GradeTab::Gpa, s, &m_state.unitCode, &lock);
        if (!refusal.isEmpty()) {
            ui().message(refusal);
            return;
        }
        m_state.lockCode = lock;
        // Declared outside the block so that the BarRun inside can end first: the bar is finished
        // before the list is shown and before a message can hold the window up.
        StudentList found;
        {
            BarRun run(m_bar);
            // The free query goes before the other modes and takes no lock code. The grading::
            // prefix is needed on the second call, because the plain name would find this class's
            // own findStudents.
            found = s.freeQuery ? findStudentsByQuery(m_c, FreeSearch::CourseRowsGpa, s.queryText, run.step())
                                : grading::findStudents(m_c, GradeTab::Gpa, s, lock, run.step());
        }
        m_students->setRows(found.students);
        showLast(m_studentList);
        // first() must not be called on an empty list, hence the second test. In the other modes
        // the label is left alone.
        if (s.oneStudent && !found.students.isEmpty())
            m_sel->name->setText(found.students.first().AD_SOY);
        if (!found.message.isEmpty())
            ui().message(found.message);
    }

    void computeGpas()
    {
        if (!usesGradeTabs(m_c))
            return;
        GpaListResult r;
        {
            BarRun run(m_bar);
            const QVector<TabStudent> &rows = m_students->rows();
            // The model reads its rows from m_entries whenever the view asks, so it has to let go
            // before the entries are cleared and refilled. Otherwise a repaint during the run
            // could ask for rows that no longer exist.
            m_gpa->setList(nullptr);
            m_entries.clear();
            // The counter lives in the shared state and is not reset here, so it carries on from
            // one run to the next. The bulk tab starts its own at 0 each time.
            r = gpaList(m_c, rows, {}, &m_state.gpaCounter, m_entries, run.step());
        }
        // Attached again only when the run is over, so the view sees the complete list.
        m_gpa->setList(&m_entries);
        showLast(m_gpaList);
    }

    void saveGpas()
    {
        if (!usesGradeTabs(m_c))
            return;
        BarRun run(m_bar);
        // The false marks an ordinary run; the bulk tab passes true. The text names the place the
        // store was started from.
        storeGpaList(m_c, m_entries, QStringLiteral("ganokaydet - dersnot"), false, run.step());
        // The guard keeps an empty list from asking for row -1. With 8 entries, row 7 is selected.
        if (!m_entries.isEmpty())
            m_gpaList->selectRow(int(m_entries.size()) - 1);
    }

    Context &m_c;
    DersnotState &m_state;
    Selection *m_sel;
    QProgressBar *m_bar;
    StudentModel *m_students;
    // The computed list, kept in a file and shown from it.
    GpaEntries m_entries;
    SpooledGpaModel *m_gpa;
    QTableView *m_studentList;
    QTableView *m_gpaList;
};

// ------------------------------------------------------------------ tab 3: "Harfnota Dönüştürme"

class LetterTab : public QWidget {
public:
    // Unlike the GPA tab there is no separate compute button: BUL finds the students and decides
    // their letters in one go, and the second button stores the decided list.
    LetterTab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        m_sel = new Selection(c, state,
                              {"ON", "OGR_NUMH", "", "KYH", "KAY_YILH", "HKYKCK", "BLH", "HBIR", "HBOL", "HBOLLST", "HATACEK2", "SQHATA2"},
                              false, this);
        top->addWidget(m_sel, 1);
        auto *buttons = new QVBoxLayout;
        QPushButton *find = button(this, QStringLiteral("BUL"), QStringLiteral("BHARF"));
        QPushButton *save = button(this, QStringLiteral("HARF NOTU KAYDET"), QStringLiteral("BHNK"));
        buttons->addWidget(find);
        buttons->addWidget(save);
        m_bar = engine::listProgress(this, 60);
        buttons->addWidget(m_bar);
        buttons->addStretch();
        top->addLayout(buttons);
        lay->addLayout(top);

        m_students = studentModel(this, false);
        m_letters = letterModel<SpooledLetterModel>(this);
        auto *split = new QSplitter(this);
        m_studentList = list(split, QStringLiteral("HOGRLST"), m_students);
        m_letterList = list(split, QStringLiteral("HRFLST"), m_letters);
        // The letter list gets four times the stretch of the student list: it has 26 columns
        // against 8.
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 4);
        lay->addWidget(split, 1);

        connect(find, &QPushButton::clicked, this, [this] { findAndDecide(); });
        connect(save, &QPushButton::clicked, this, [this] { saveLetters(); });
    }
    // m_entries is a member and is destroyed as soon as this body ends, while the model is a child
    // widget object deleted later by QWidget's destructor.
    ~LetterTab() override { m_letters->setList(nullptr); }

private:
    // Clears both lists first, then searches and passes the students to decide(). Because the
    // clearing comes before the check, a refused search leaves nothing on screen and nothing for
    // the save button to store, in contrast to the GPA tab.
    void findAndDecide()
    {
        m_students->setRows({});
        m_letters->setList(nullptr);
        m_entries.clear();
        const StudentSearch s = m_sel->search();
        QString lock;
        const QString refusal = checkStudentSearch(m_c, GradeTab::Letters, s, &m_state.unitCode, &lock);
        if (!refusal.isEmpty()) {
            ui().message(refusal);
            return;
        }
        QList<TabStudent> students;
        QString closing;
        // The order of the tests settles which mode wins when several flags are set: query, then
        // single student, then unit. The query branch leaves the lock code in the shared state
        // unchanged.
        if (s.freeQuery) {
            BarRun run(m_bar);
            const StudentList found = findStudentsByQuery(m_c, FreeSearch::Students, s.queryText, run.step());
            students = found.students;
            closing = found.message;
        } else if (s.oneStudent) {
            m_state.lockCode = lock;
            // Trailing blanks are cut once, and the trimmed number is used for both lookups, the
            // parsed number and the shared state.
            const QString no = rtrim(s.ogrno);
            m_state.studentNo = no;
            m_state.studentType = kaysekbul(m_c, no).left(1);
            m_state.studentCounter = 0;
            // A single student needs no search: the row is put together here from the number, the
            // two lookups and the lock code. This branch returns before setRows, so the student
            // list stays empty and only the letters appear.
            TabStudent t;
            t.ogr = StudentNumber::fromTextLenient(no);
            t.AD_SOY = ogradsoyadbul(m_c, no).left(30);
            t.KAYSEK = m_state.studentType;
            t.KILIT = lock;
            decide({t});
            return;
        } else if (s.byUnit) {
            m_state.lockCode = lock;
            BarRun run(m_bar);
            const StudentList found = grading::findStudents(m_c, GradeTab::Letters, s, lock, run.step());
            students = found.students;
            closing = found.message;
        } else {
            // Neither a query, a student nor a unit was chosen. The year is only a filter, so
            // ticking it alone starts nothing.
            return;
        }
        m_students->setRows(students);
        showLast(m_studentList);
        if (!closing.isEmpty())
            ui().message(closing);
        // Each search counts its students from 0; decide() passes this counter on by pointer and
        // does not reset it itself.
        m_state.studentCounter = 0;
        decide(students);
    }

    // Decides the letters of the given students into m_entries and shows them. It serves the
    // single student as well as whole lists, and does nothing for an empty list, which the calls
    // to last() below rely on.
    void decide(const QList<TabStudent> &students)
    {
        if (!usesGradeTabs(m_c) || students.isEmpty())
            return;
        LetterRunResult r;
        {
            BarRun run(m_bar);
            // Same order as in the GPA tab: detach the model, clear, fill, attach. The button's
            // path has already detached it, but decide() does not depend on that.
            m_letters->setList(nullptr);
            m_entries.clear();
            r = reevaluateLetters(m_c, students, {}, &m_state.studentCounter, m_entries, run.step());
        }
        if (!students.isEmpty()) {
            // After a run over many students the shared state names the last of them; for a single
            // student this writes the same values again.
            m_state.studentNo = students.last().OGR_NUM();
            m_state.studentType = students.last().KAYSEK;
        }
        // A run that reports no query leaves the earlier one in the state.
        if (!r.lastQuery.isEmpty())
            m_state.lastQuery = r.lastQuery;
        m_letters->setList(&m_entries);
        showLast(m_letterList);
        // The lock is announced only when it explains an empty list. If some rows were decided and
        // others were locked, the list is shown without this notice.
        if (m_entries.isEmpty() && r.lockedRows > 0)
            ui().message(grading::termLockNotice(r.lockedBy, m_c.scr.AKTYIL));
        grading::showMarkRefusals(r.refused, grading::letterRunTitle);
    }

    // Stores the decided entries as they stand, without deciding again.
    void saveLetters()
    {
        if (!usesGradeTabs(m_c))
            return;
        StoreReport stored;
        {
            // The bar gets its shorter range before the BarRun takes it over, and the normal 60
            // comes back only after the block has ended and the bar is finished.
            m_bar->setRange(0, 30);
            BarRun run(m_bar);
            stored = storeLetters(m_c, m_entries, QStringLiteral("yhnkaydet"));
            // storeLetters is given no step function, so the final position is set by hand: with
            // 12 entries the bar finishes at 12.
            run.last = int(m_entries.size());
        }
        m_bar->setRange(0, 60);
        // The store's summary has named what it did not store: done only when it stored all.
        if (stored.failures.isEmpty() && stored.skipped.isEmpty())
            ui().message(QStringLiteral("işlem tamamlandı."));
    }

    Context &m_c;
    DersnotState &m_state;
    Selection *m_sel;
    QProgressBar *m_bar;
    StudentModel *m_students;
    // The decided list, kept in a file and shown from it.
    LetterEntries m_entries;
    SpooledLetterModel *m_letters;
    QTableView *m_studentList;
    QTableView *m_letterList;
};

// ------------------------------------------------------------------ tab 7: "sql"

using BulkModel = RowsModel<BulkRow>;

// Lays out the bulk rows as the student number, then every column of the table definition, then
// three values kept beside the row. As the middle part is read from the definition, a column added
// to the table shows up here without a change.
BulkModel *bulkModel(Context &c, QObject *parent)
{
    QList<BulkModel::Column> cols{{QStringLiteral("ogrno"), [](const BulkRow &b) { return b.OGR_NUM; }}};
    // The result is used without a test, so the table has to be defined in c.db before this tab is
    // built.
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.DERSALMA1"));
    for (const db::Column &col : t->columns) {
        // A copy, because the cell function captures it by value and is called long after this
        // loop has ended.
        const QString name = col.name;
        // Headings are the column names in lower case, DKOD becoming "dkod"; SUBE alone gets a
        // shorter one.
        const QString heading = name == QLatin1String("SUBE") ? QStringLiteral("sb") : name.toLower();
        cols << BulkModel::Column{heading, [name](const BulkRow &b) {
                                      const QVariant v = b.row.value(name);
                                      // The view cannot draw the custom Decimal type, so such a
                                      // value is turned into text. The userType test limits this
                                      // to real Decimals, since canConvert is also true for types
                                      // that merely convert to one.
                                      if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>())
                                          return QVariant(v.value<Decimal>().toString());
                                      return v;
                                  }};
    }
    // These are not table columns but fields of BulkRow itself, so they are read directly instead
    // of by name.
    cols << BulkModel::Column{QStringLiteral("ybn"), [](const BulkRow &b) { return dec(b.YBASNOT, 0); }}
         << BulkModel::Column{QStringLiteral("yn4"), [](const BulkRow &b) { return dec(b.YN4); }}
         << BulkModel::Column{QStringLiteral("yhn"), [](const BulkRow &b) { return b.YHN; }};
    return new BulkModel(cols, parent);
}

class BulkTab : public QWidget {
public:
    // The typed query feeds two separate chains: students, from whom GPAs or letters are computed
    // and stored, and course rows, which are filled and stored. The lists here are held in memory
    // by their models, so no destructor has to detach them.
    BulkTab(Context &c, DersnotState &state, QWidget *parent) : QWidget(parent), m_c(c), m_state(state)
    {
        auto *lay = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->addWidget(new QLabel(QStringLiteral("Sql komutunu girin lütfen....."), this));
        m_query = new QPlainTextEdit(this);
        m_query->setObjectName(QStringLiteral("SQPS"));
        engine::limitText(m_query, 3000);
        m_query->setFixedHeight(fontMetrics().lineSpacing() * 4);
        left->addWidget(m_query);
        top->addLayout(left, 1);
        auto *counters = new QGridLayout;
        m_gdeg = new QLabel(QStringLiteral("0"), this);
        m_gdeg->setObjectName(QStringLiteral("GDEG"));
        m_gks = new QLabel(QStringLiteral("0"), this);
        m_gks->setObjectName(QStringLiteral("GKS"));
        counters->addWidget(new QLabel(QStringLiteral("Ganosu değişenlerin sayısı...."), this), 0, 0);
        counters->addWidget(m_gdeg, 0, 1);
        counters->addWidget(new QLabel(QStringLiteral("Ganosu < 1.80 olanların sayısı...."), this), 1, 0);
        counters->addWidget(m_gks, 1, 1);
        m_bar = engine::listProgress(this, 60);
        m_bar->setObjectName(QStringLiteral("PBSQ"));
        counters->addWidget(m_bar, 2, 0, 1, 2);
        top->addLayout(counters);
        lay->addLayout(top);

        auto *buttons = new QHBoxLayout;
        // The position in this table is the index used by the connect calls below: "Yhnot Bul" is
        // the fourth entry and so b[3]. Inserting or moving a button means renumbering those
        // calls.
        const std::pair<const char *, const char *> names[] = {
            {"BOGRBULSQL", "Öğrenci Bul"}, {"BGHSPSQL", "Gano Hesapla"}, {"BGKDTSQL", "Gano Kaydet"}, {"BYBULSQL", "Yhnot Bul"},
            {"BYKYDTSQL", "Yhnot Kaydet"}, {"BOGRDRSSQL", "Dersalma"}, {"B4BULSQL", "4'lük Notbul"}, {"B4KYDSQL", "4'lük Kaydet"}};
        QList<QPushButton *> b;
        for (const auto &[name, text] : names) {
            // The captions hold Turkish letters and are read as UTF-8; the object names are plain
            // ASCII.
            b << button(this, QString::fromUtf8(text), QString::fromLatin1(name));
            buttons->addWidget(b.last());
        }
        buttons->addStretch();
        lay->addLayout(buttons);

        m_students = studentModel(this, true);
        m_gpa = gpaModel<GpaModel>(this, true);
        m_letters = letterModel<LetterModel>(this);
        m_rows = bulkModel(c, this);
        auto *grid = new QSplitter(Qt::Vertical, this);
        auto *upper = new QSplitter(grid);
        auto *lower = new QSplitter(grid);
        m_studentList = list(upper, QStringLiteral("OGRLSTS"), m_students);
        m_gpaList = list(upper, QStringLiteral("GRGLSTS"), m_gpa);
        m_letterList = list(lower, QStringLiteral("HRFLSTS"), m_letters);
        m_rowList = list(lower, QStringLiteral("LIST3S"), m_rows);
        lay->addWidget(grid, 1);

        connect(b[0], &QPushButton::clicked, this, [this] { findStudents(); });
        connect(b[1], &QPushButton::clicked, this, [this] { computeGpas(); });
        connect(b[2], &QPushButton::clicked, this, [this] { saveGpas(); });
        connect(b[3], &QPushButton::clicked, this, [this] { decideLetters(); });
        connect(b[4], &QPushButton::clicked, this, [this] { saveLetters(); });
        connect(b[5], &QPushButton::clicked, this, [this] { listRows(); });
        connect(b[6], &QPushButton::clicked, this, [this] { fillRows(); });
        connect(b[7], &QPushButton::clicked, this, [this] { saveRows(); });
    }

private:
    // Returns a copy, which Qt shares until one side changes, so a run keeps its own list of
    // students.
    QList<TabStudent> students() const { return m_students->rows(); }

    // Runs the typed text as it stands, without the selection panel and its check that the other
    // tabs go through.
    void findStudents()
    {
        StudentList found;
        {
            BarRun run(m_bar);
            found = findStudentsByQuery(m_c, FreeSearch::CourseRowsBulk, m_query->toPlainText(), run.step());
        }
        m_students->setRows(found.students);
        showLast(m_studentList);
    }

    void computeGpas()
    {
        // The bulk GPA and letter steps are tested with isQLogin, where the other tabs use
        // usesGradeTabs; a login that fails the test gets no message from here.
        if (!isQLogin(m_c))
            return;
        GpaListResult r;
        {
            BarRun run(m_bar);
            // A local counter, so each bulk run starts at 0 and the one in the shared state is not
            // disturbed.
            int say = 0;
            GpaListOptions opt;
            opt.bulk = true;
            r = gpaList(m_c, students(), opt, &say, run.step());
        }
        // This form of gpaList returns its entries in the result instead of writing them to a
        // spooled list, so they go straight into the model.
        m_gpa->setRows(r.entries);
        // The two totals come from the run itself and are replaced by each new one; the labels
        // beside them say what is counted.
        m_gdeg->setText(QString::number(r.GDEG));
        m_gks->setText(QString::number(r.GKS));
        showLast(m_gpaList);
    }

    void saveGpas()
    {
        if (!isQLogin(m_c))
            return;
        BarRun run(m_bar);
        const QVector<GpaListEntry> &rows = m_gpa->rows();
        // Stores the rows the model holds, with true for the bulk variant.
        storeGpaList(m_c, rows, QStringLiteral("Bgkdtsql - dersnot"), true, run.step());
    }

    void decideLetters()
    {
        if (!isQLogin(m_c))
            return;
        LetterRunResult r;
        {
            BarRun run(m_bar);
            int counter = 0;
            LetterRunOptions opt;
            // The one option set differently from the letter tab, which passes the defaults.
            opt.typeExceptions = false;
            r = reevaluateLetters(m_c, students(), opt, &counter, run.step());
        }
        if (!r.lastQuery.isEmpty())
            m_state.lastQuery = r.lastQuery;
        m_letters->setRows(r.entries);
        showLast(m_letterList);
        // As in the letter tab, the lock notice appears only when there is nothing else to show.
        if (r.entries.isEmpty() && r.lockedRows > 0)
            ui().message(grading::termLockNotice(r.lockedBy, m_c.scr.AKTYIL));
        grading::showMarkRefusals(r.refused, grading::letterRunTitle);
    }

    void saveLetters()
    {
        if (!isQLogin(m_c))
            return;
        StoreReport stored;
        {
            // Same bar handling as LetterTab::saveLetters: range 30 for the store, the end
            // position set by hand, and 60 again once the BarRun has closed.
            m_bar->setRange(0, 30);
            BarRun run(m_bar);
            const QVector<LetterEntry> &rows = m_letters->rows();
            stored = storeLetters(m_c, rows, QStringLiteral("YHNKAYDET$D"));
            run.last = int(rows.size());
        }
        m_bar->setRange(0, 60);
        // The store's summary has named what it did not store: done only when it stored all.
        if (stored.failures.isEmpty() && stored.skipped.isEmpty())
            ui().message(QStringLiteral("işlem tamamlandı."));
    }

    // Reads the same query box as findStudents, this time for course rows, and replaces whatever
    // rows were listed, including filled ones that were not stored.
    void listRows()
    {
        db::Status st;
        const QList<BulkRow> rows = bulkRows(m_c, m_query->toPlainText(), &st);
        m_rows->setRows(rows);
        showLast(m_rowList);
    }

    void fillRows()
    {
        const QVector<BulkRow> &v = m_rows->rows();
        // The marks are filled in a copy, which is then handed back through setRows so that the
        // model can tell its view about the change. Storing is left to saveRows.
        QList<BulkRow> rows = v;
        fillZeroMarks(rows);
        m_rows->setRows(rows);
        showLast(m_rowList);
    }

    // Stores the rows as listed, whether or not fillRows was run on them first.
    void saveRows()
    {
        BarRun run(m_bar);
        const QVector<BulkRow> &v = m_rows->rows();
        storeBulkRows(m_c, v, run.step());
    }

    Context &m_c;
    // Shared with the window; this tab writes only lastQuery to it.
    DersnotState &m_state;
    QPlainTextEdit *m_query;
    QLabel *m_gdeg, *m_gks;
    QProgressBar *m_bar;
    StudentModel *m_students;
    GpaModel *m_gpa;
    LetterModel *m_letters;
    BulkModel *m_rows;
    QTableView *m_studentList, *m_gpaList, *m_letterList, *m_rowList;
};

} // namespace

// This function and the three after it offer the layouts outside this file under the plain model
// type. Both GPA versions leave out the bulk columns.
QAbstractItemModel *gpaListModel(QObject *parent) { return gpaModel<GpaModel>(parent, false); }

QAbstractItemModel *letterListModel(QObject *parent) { return letterModel<LetterModel>(parent); }

// Same columns as gpaListModel, but the rows are read from a spooled list that has to be attached
// with setList and detached before it is cleared or destroyed.
QAbstractItemModel *spooledGpaListModel(QObject *parent) { return gpaModel<SpooledGpaModel>(parent, false); }

QAbstractItemModel *spooledLetterListModel(QObject *parent) { return letterModel<SpooledLetterModel>(parent); }

// Fits the columns and moves to the newest row: with 5 rows, index 4 is selected and scrolled to.
// On an empty list only the widths are fitted.
void showLast(QTableView *v)
{
    const int n = v->model()->rowCount();
    engine::fitColumns(v);
    if (n > 0) {
        v->selectRow(n - 1);
        v->scrollToBottom();
    }
}

// Hands the window one factory per tab number. No tab is built here: the lambdas run when they are
// called with a Context, the shared state and a parent, and the parent then owns the tab.
void registerGradeTabs()
{
    setDersnotTab(2, [](Context &c, DersnotState &s, QWidget *parent) -> QWidget * { return new GpaTab(c, s, parent); });
    setDersnotTab(3, [](Context &c, DersnotState &s, QWidget *parent) -> QWidget * { return new LetterTab(c, s, parent); });
    setDersnotTab(5, comparisonTab);
    // The bulk tab exists for "Q" alone (the window hides it for everybody else).
    setDersnotTab(7, [](Context &c, DersnotState &s, QWidget *parent) -> QWidget * { return new BulkTab(c, s, parent); });
    registerArticleTabs();
}

} // namespace ogris::enrolment
