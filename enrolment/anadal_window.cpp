// The main-major and minor-programme course lists: one window for both twin tables, empty
// at opening, filled by its two search windows, and the course record form on the table.

#include "enrolment/anadal.h"

#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::enrolment {

namespace {

// One window serves both tables: m_rows picks the table, the title, the visible columns and the
// search rules. Rows enter the model through search() as a whole or one at a time through the
// record form, and the count label is set again after each such change.
class TwinListWindow : public QDialog {
public:
    TwinListWindow(Context &c, grading::CourseRows rows) : m_c(c), m_rows(rows)
    {
        setObjectName(QStringLiteral("DERSALMAIZLE"));
        setWindowTitle(rows == grading::CourseRows::Minor ? QStringLiteral("YANDAL DERS ALMA İŞLEMLERİ-(010920101027)")
                                                          : QStringLiteral("ANADAL DERS ALMA İŞLEMLERİ"));
        m_model = new CourseListModel(this);
        // The model has to know this before rows arrive; the setting depends on the table alone
        // and is not touched again.
        m_model->setZeroSummerShown(rows == grading::CourseRows::Minor);
        auto *lay = new QVBoxLayout(this);

        auto *top = new QHBoxLayout;
        QPushButton *byCourse = engine::listButton(this, QStringLiteral("Ders Koduna Göre Arama"), QStringLiteral("DERSARA"));
        QPushButton *byNumber = engine::listButton(this, QStringLiteral("Numaraya Göre Arama"), QStringLiteral("NUMARAARA"));
        top->addWidget(byCourse);
        top->addWidget(byNumber);
        top->addStretch();
        top->addWidget(engine::countCaption(this, engine::countRows()));
        m_count = engine::countLabel(this);
        top->addWidget(m_count);
        lay->addLayout(top);

        // Sorts: student number; course, year, term; year, term, course; information
        // column; success mark; result column.
        auto *sorts = new QHBoxLayout;
        // The number is the sort key handed to sortBy, not the button's position: "Ders Kodu"
        // stands second but sorts by 3, "Aktyıl" third but sorts by 2.
        const std::tuple<const char *, const char *, int> sortButtons[] = {
            {"Öğr.No", "BOGRNUM", 1}, {"Ders Kodu", "BDERS", 3}, {"Aktyıl", "BAKTYIL", 2},
            {"Bilgi", "BBILGI", 6},   {"Baş.Notu", "BNUMBASNOT", 4}, {"Sonuç", "BSONUC", 5}};
        for (const auto &[text, name, sort] : sortButtons) {
            QPushButton *b = engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
            // A plain copy, since a structured binding cannot be captured by a lambda before
            // C++20. Captured by value, it keeps each button on its own sort key after the loop
            // has ended.
            const int s = sort;
            connect(b, &QPushButton::clicked, this, [this, s] { m_model->sortBy(s); });
            sorts->addWidget(b);
        }
        sorts->addStretch();
        lay->addLayout(sorts);

        m_list = engine::listView(this, QStringLiteral("DERSLISTE"), m_model);
        // Columns are hidden, not left out of the model, so column numbers stay the same for both
        // tables.
        for (int col = 0; col < m_model->columnCount(); ++col)
            m_list->setColumnHidden(col, !CourseListModel::twinColumn(col, rows));
        lay->addWidget(m_list, 1);
        m_bar = engine::listProgress(this, 60);
        lay->addWidget(m_bar);

        auto *buttons = new QHBoxLayout;
        QPushButton *add = engine::listButton(this, QStringLiteral("Ekle"), QStringLiteral("EKLE"));
        QPushButton *change = engine::listButton(this, QStringLiteral("Düzelt"), QStringLiteral("DUZELT"));
        QPushButton *del = engine::listButton(this, QStringLiteral("Sil"), QStringLiteral("SIL"));
        QPushButton *exit = engine::exitButton(this);
        buttons->addWidget(add);
        buttons->addWidget(change);
        buttons->addWidget(del);
        buttons->addStretch();
        buttons->addWidget(exit);
        lay->addLayout(buttons);
        engine::showCount(m_count, 0);

        // The numbers are the selection codes of ListRequest: 2 by course, 1 by student number.
        // search() also uses them to pick the window.
        connect(byCourse, &QPushButton::clicked, this, [this] { search(2); });
        connect(byNumber, &QPushButton::clicked, this, [this] { search(1); });
        connect(add, &QPushButton::clicked, this, [this] { addRow(); });
        connect(change, &QPushButton::clicked, this, [this] { openRow(engine::Mode::Change); });
        connect(del, &QPushButton::clicked, this, [this] { openRow(engine::Mode::Delete); });
        connect(exit, &QPushButton::clicked, this, [this] { reject(); });
        connect(m_list, &QTableView::doubleClicked, this, [this] { openRow(engine::Mode::Change); });
        engine::onListKeys(m_list, [this] { addRow(); }, [this] { openRow(engine::Mode::Delete); });
        engine::sizeWindow(this, 1100, 640);
    }

private:
    // Replaces the whole list with the result of a new search. The old rows are cleared only after
    // the search window has been accepted, so a cancelled search leaves the list as it was.
    void search(int selection)
    {
        const engine::SearchWindow sw = selection == 2 ? twinCourseSearch(m_rows) : twinNumberSearch(m_rows);
        engine::SearchValues v;
        if (!engine::runSearchWindow(m_c, sw, &v))
            return;
        const ListRequest req = twinRequest(m_rows, selection, v);
        m_model->clear();
        // Set between clearing and loading, so the model already knows the kind of search when the
        // new rows are handed to it.
        m_model->setSelection(selection);
        engine::Progress progress(m_bar, [this](int n) { engine::showCount(m_count, n); });
        // A whole course's lines stay in a file; the list reads the rows it shows.
        auto lines = std::make_unique<SpooledLines>();
        // Counts the lines itself and ignores the callback's argument; the same total then closes
        // the progress bar. While loading, the count label follows through the function given to
        // Progress.
        int read = 0;
        // Only lends the list to the loader. It must be filled before the next step, which moves
        // ownership to the model and leaves lines empty.
        loadCourseLines(m_c, req, lines.get(), [&](int) { progress.step(++read); });
        m_model->setSpooledLines(std::move(lines));
        progress.finish(read);
        engine::fitColumns(m_list);
        // Replaces the running count of lines read by the number of rows the model really holds.
        engine::showCount(m_count, m_model->rowCount());
        if (m_model->rowCount() > 0)
            m_list->selectRow(m_model->rowCount() - 1);
    }

    // Read at each call, so the form gets the working year and term as they stand when it opens,
    // not as they were when the window was built.
    ActivePeriod active() const { return {m_c.scr.AKTYIL, m_c.scr.DONEM}; }

    // Hands the form an empty record of the twin table. A row is appended only when the form is
    // accepted; the last row is selected either way, which after an accepted form is the new one.
    void addRow()
    {
        CourseLine line;
        if (courseRowForm(m_c, m_rows, engine::Mode::Add, db::Record(m_c.db->table(grading::tableName(m_rows))), active(), &line))
            m_model->append(line);
        if (m_model->rowCount() > 0)
            m_list->selectRow(m_model->rowCount() - 1);
        engine::showCount(m_count, m_model->rowCount());
    }

    // Opens the form on the selected row to change or delete it. The record is read again from the
    // table by its key, so the form works on the stored values and not on the line the list loaded
    // earlier.
    void openRow(engine::Mode mode)
    {
        const int pos = engine::selectedRow(m_list);
        if (pos < 0 || pos >= m_model->rowCount())
            return;
        // Taken by value before the form opens, because its columns are still needed when the
        // changed line is put back.
        const CourseLine old = m_model->line(pos);
        db::Record row(m_c.db->table(grading::tableName(m_rows)));
        // Student, year, term and course together identify the row; all four must be set before
        // get() can find it.
        grading::GradeKey{old.student(), old.AKTYIL, old.DONEM, old.course()}.setInto(row);
        if (!m_c.db->get(row).ok())
            return; // the row is gone: nothing happens
        CourseLine line;
        if (!courseRowForm(m_c, m_rows, mode, row, active(), &line))
            return;
        if (mode == engine::Mode::Delete) {
            m_model->removeAt(pos);
        } else {
            // The other tables' results stay as the list last read them.
            line.TD = old.TD;
            // The form's line replaces the old one completely, so a column that is not carried
            // over here would lose the value the list had read.
            line.YAZ1 = old.YAZ1;
            line.YAZ2 = old.YAZ2;
            line.YZBSNOT = old.YZBSNOT;
            line.BILGI = old.BILGI;
            m_model->put(pos, line);
        }
        engine::showCount(m_count, m_model->rowCount());
    }

    // Held by reference: the context must outlive the window. Both entry functions ensure this by
    // running the window modally on their own stack.
    Context &m_c;
    grading::CourseRows m_rows;
    CourseListModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace

// Returns after the modal window has closed; the window and its model are destroyed with this
// stack frame.
void anadal(Context &c)
{
    TwinListWindow w(c, grading::CourseRows::MainMajor);
    ui().runModal(&w);
}

void YANDAL(Context &c)
{
    TwinListWindow w(c, grading::CourseRows::Minor);
    ui().runModal(&w);
}

} // namespace ogris::enrolment
