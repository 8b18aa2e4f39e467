// The exam-result entry window: the selection fields, the student list as an editable grid
// whose one column (the chosen exam) takes a three-character entry, and Enter that saves
// the cell and moves on to the next row.

#include "grading/wsinav.h"

#include "db/text.h"
#include "engine/cellgrid.h"
#include "engine/listwidgets.h"
#include "engine/entries.h"
#include "engine/progress.h"
#include "interaction.h"
#include "lookups.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QButtonGroup>
#include <QColor>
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

namespace ogris::grading {

namespace {

// Columns of the list, left to right.
enum Col {
    // Ties the selection fields and the editable grid to ExamEntry. The search button runs
    // build(), which has ExamEntry::list() fetch the rows and hands them to SinavModel; a cell
    // edit comes back through SinavModel::setData(), which lets ExamEntry::accept() write it and
    // repaints the row. The exam kind held by the model decides, through columnOf(), which column
    // can be edited, so build() and kindChanged() set it before a cell is opened. The order of
    // these columns is also the order of the headings in headerData().
    cOgrNum, cAdSoy, cKd, cId, cSd, cVize, cFinal, cFBasNot, cBut, cBBasNot, cTek, cTBasNot, cYaz, cYBasNot, cP2, cSt, cBos, cEnd,
    // Stays last, so that its value (18) is the number of columns and the size of the heading
    // array.
    colCount
};

// Must agree with the field SinavEntry::cell() returns for the same kind. Success and Exempt share
// one column, as they share one database column.
int columnOf(ExamKind k)
{
    switch (k) {
    case ExamKind::Midterm:
        return cVize;
    case ExamKind::Final:
        return cFinal;
    case ExamKind::MakeUp:
        return cBut;
    case ExamKind::Single:
        return cTek;
    case ExamKind::Summer:
        return cYaz;
    case ExamKind::Success:
    case ExamKind::Exempt:
        return cFBasNot;
    }
    return cVize;
}

class SinavModel : public QAbstractTableModel {
public:
    SinavModel(ExamEntry &exam, QObject *parent) : QAbstractTableModel(parent), m_exam(exam) {}

    // The reset makes views drop their old indexes, so an open editor has to be closed before this
    // is called; build() does that with cancelEdit().
    void setEntries(QVector<SinavEntry> e)
    {
        beginResetModel();
        m_entries = std::move(e);
        endResetModel();
    }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Sends no signal, although the editable column changes with it. The caller closes the editor
    // before and repaints or resets after.
    void setKind(ExamKind k) { m_kind = k; }
    ExamKind kind() const { return m_kind; }
    // Asked by the grid after a commit to learn whether the mark was saved.
    CellResult::Outcome lastOutcome() const { return m_last; }

    // A table has no child rows, so a valid parent gives 0 here and in columnCount().
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : colCount; }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Vertical headings and the other roles go to the base class, which numbers the rows.
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, o, role);
        static const char *heads[colCount] = {"OGR-NUM", "ADI - SOYADI", "KD", "İD", "SD", "VİZE", "FİNAL", "BN", "BÜT",
                                              "", "TEK", "", "YAZ", "", "", "B", "T", ""};
        return QString::fromUtf8(heads[section]);
    }

    QVariant data(const QModelIndex &idx, int role) const override
    {
        if (!idx.isValid() || idx.row() >= m_entries.size())
            return {};
        const SinavEntry &e = m_entries[idx.row()];
        const int c = idx.column();
        if (role == Qt::BackgroundRole) {
            if (c == cFBasNot || c == cBBasNot || c == cTBasNot || c == cYBasNot)
                return QBrush(QColor(209, 209, 209));
            if (c == cP2)
                return QBrush(QColor(255, 255, 170));
            return {};
        }
        if (role == Qt::ForegroundRole && c == cP2)
            return QBrush(Qt::blue);
        // Display and edit role share the switch below, so an editor starts from the text the cell
        // shows.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        switch (c) {
        case cOgrNum:
            return e.OGRNUM;
        case cAdSoy:
            return e.ADSOY;
        case cKd:
            return e.KDUR;
        case cId:
            return e.IDUR;
        case cSd:
            return e.SDUR;
        case cVize:
            return e.VIZE;
        case cFinal:
            return e.FINAL;
        case cFBasNot:
            // Read through cell() and not from the Decimal, so that a stored 0 appears blank.
            // Success and Exempt give the same text.
            return e.cell(ExamKind::Success);
        case cBut:
            return e.BUT;
        case cTek:
            return e.TEK;
        case cYaz:
            return e.YAZ;
        // Columns without a field in SinavEntry stay blank.
        default:
            return QString();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &idx) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(idx);
        // One column at a time is editable, and none for a read-only login. This is asked afresh
        // on each call, so a changed kind takes effect without rebuilding the model.
        if (idx.isValid() && idx.column() == columnOf(m_kind) && !m_exam.readOnly())
            f |= Qt::ItemIsEditable;
        return f;
    }

    // An accepted cell: checked and written at once; the row then shows what is stored.
    bool setData(const QModelIndex &idx, const QVariant &value, int role) override
    {
        // m_busy turns away a second commit that arrives while accept() or a message below is
        // still running; without it the same cell could be written or reported twice.
        if (role != Qt::EditRole || !idx.isValid() || idx.column() != columnOf(m_kind) || m_busy)
            return false;
        m_busy = true;
        const CellResult r = m_exam.accept(m_entries[idx.row()], m_kind, value.toString());
        // Stored before the signal and the messages, so that whoever asks lastOutcome() from there
        // on gets the outcome of this cell.
        m_last = r.outcome;
        // The whole row is repainted because accept() refills the whole entry: a midterm typed as
        // D also changes the SD column, and a refused cell returns to its stored text.
        Q_EMIT dataChanged(index(idx.row(), 0), index(idx.row(), colCount - 1));
        // A failure is shown with its database status, a refusal as plain text. A refusal with an
        // empty message, as for a read-only login, shows nothing.
        if (r.outcome == CellResult::Failed)
            showFailure(r.message, r.status);
        else if (!r.message.isEmpty())
            ui().message(r.message);
        m_busy = false;
        return r.saved();
    }

private:
    // Refers to the member of SinavWindow. The model is a child of the window, and children are
    // deleted after the window's own members, so a destructor added here must not use it.
    ExamEntry &m_exam;
    QVector<SinavEntry> m_entries;
    ExamKind m_kind = ExamKind::Midterm;
    CellResult::Outcome m_last = CellResult::Refused;
    bool m_busy = false;
};

// The grid of the list: the chosen exam's column takes a three-character entry in place.
class SinavView : public engine::CellGrid {
public:
    // Both lambdas ask the model when they are called, so the grid follows a change of exam kind
    // and sees the outcome of the latest commit. Three characters are enough for 100 and for the
    // codes.
    SinavView(SinavModel *model, QWidget *parent)
        : engine::CellGrid(model, QStringLiteral("OLST"), engine::textRule(3), QStringLiteral("NOTGIR"),
                           [model] { return columnOf(model->kind()); },
                           [model] { return model->lastOutcome() == CellResult::Saved; }, parent)
    {
        // Columns that no list fills and that carry no heading are left out.
        for (int c : {cBBasNot, cTBasNot, cYBasNot, cP2, cEnd})
            setColumnHidden(c, true);
        engine::followContents(this);
    }
};

// The constructor builds the controls and reads no students; the list stays empty until the search
// button is pressed.
class SinavWindow : public QDialog {
public:
    explicit SinavWindow(Context &c) : m_c(c), m_exam(c)
    {
        setObjectName(QStringLiteral("ARAMA"));
        setWindowTitle(sinavCaption);
        auto *lay = new QVBoxLayout(this);

        auto *sel = new QGridLayout;
        lay->addLayout(sel);
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("AKTYIL"));
        m_year->setRange(1900, 2999);
        m_year->setValue(c.scr.AKTYIL > 0 ? c.scr.AKTYIL : c.clock.today().year());
        m_year->setMinimumWidth(m_year->sizeHint().width());
        auto *termBox = new QGroupBox(QStringLiteral("Aktif Yıl - Dönem ...."), this);
        termBox->setObjectName(QStringLiteral("DONEM"));
        auto *termLay = new QHBoxLayout(termBox);
        termLay->addWidget(m_year);
        m_term = new QButtonGroup(termBox);
        const char *terms[] = {" GÜZ", " BAHAR"};
        for (int i = 0; i < 2; ++i) {
            auto *r = new QRadioButton(QString::fromUtf8(terms[i]), termBox);
            r->setObjectName(QStringLiteral("DONEM:%1").arg(i + 1));
            // The button id is the DONEM value itself (1 or 2), which build() and showCourseName()
            // take from checkedId().
            m_term->addButton(r, i + 1);
            termLay->addWidget(r);
        }
        m_term->button(1)->setChecked(true);
        sel->addWidget(termBox, 0, 0, 1, 2);

        // Limits the length but not the kind of character; a code that is not 7 digits is refused
        // with a message by ExamEntry::list().
        m_code = engine::newEntry(this, QStringLiteral("DERSKOD"), engine::textRule(7));
        m_name = engine::newEntry(this, QStringLiteral("DERSAD"), engine::textRule(30));
        m_name->setReadOnly(true);
        sel->addWidget(new QLabel(QStringLiteral("Ders Kodu ........."), this), 1, 0);
        auto *codeRow = new QHBoxLayout;
        codeRow->addWidget(m_code);
        codeRow->addWidget(m_name, 1);
        sel->addLayout(codeRow, 1, 1);
        m_unit = engine::newEntry(this, QStringLiteral("BIRKOD"), engine::digitsRule(2));
        sel->addWidget(new QLabel(QStringLiteral("Birim Kodu ............"), this), 2, 0);
        sel->addWidget(m_unit, 2, 1, Qt::AlignLeft);

        auto *snvBox = new QGroupBox(this);
        snvBox->setObjectName(QStringLiteral("SNV"));
        auto *snvLay = new QHBoxLayout(snvBox);
        m_kind = new QButtonGroup(snvBox);
        // On the window in the order 1, 2, 3, 6, 7, 4, 5.
        const struct {
            int value;
            const char *text;
        } kinds[] = {{1, " ARASINAV"},   {2, " YY. I.SINAV (Final)"}, {3, " YY.II.SINAV  (Bütünleme)"}, {6, " Başarı Notu"},
                     {7, " Muaf Notu"}, {4, " Tekders Notu"},          {5, " Yaz Okulu"}};
        for (const auto &k : kinds) {
            auto *r = new QRadioButton(QString::fromUtf8(k.text), snvBox);
            r->setObjectName(QStringLiteral("SNV:%1").arg(k.value));
            m_kind->addButton(r, k.value);
            snvLay->addWidget(r);
        }
        // Checking a button from code does not emit idClicked, so kindChanged() does not run here;
        // the model starts on Midterm by itself.
        m_kind->button(1)->setChecked(true);
        lay->addWidget(snvBox);

        auto *uygBox = new QGroupBox(QStringLiteral("Uygulama Başarısız Durumu"), this);
        uygBox->setObjectName(QStringLiteral("SCR:UYG"));
        auto *uygLay = new QHBoxLayout(uygBox);
        auto *uyg = new QButtonGroup(uygBox);
        const char *uygTexts[] = {"1:Evet", "2:Hayır"};
        for (int i = 0; i < 2; ++i) {
            auto *r = new QRadioButton(QString::fromUtf8(uygTexts[i]), uygBox);
            r->setObjectName(QStringLiteral("SCR:UYG:%1").arg(i + 1));
            uyg->addButton(r, i + 1);
            uygLay->addWidget(r);
        }
        uyg->button(2)->setChecked(true);
        uygLay->addWidget(new QLabel(QStringLiteral("Uygulamada Başarısız Öğrencilerin \nListelerde Görünmesi İçin"), uygBox));
        lay->addWidget(uygBox);

        m_sqp = new QPlainTextEdit(this);
        m_sqp->setObjectName(QStringLiteral("SQP"));
        m_sqp->setReadOnly(true);
        m_sqp->setMaximumHeight(60);
        lay->addWidget(m_sqp);

        auto *barRow = new QHBoxLayout;
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("PB"));
        m_bar->setRange(0, 60);
        m_bar->setValue(0);
        m_bar->setTextVisible(false);
        m_count = new QLabel(QStringLiteral("0"), this);
        m_count->setObjectName(QStringLiteral("KISI"));
        barRow->addWidget(m_bar, 1);
        barRow->addWidget(engine::countCaption(this, engine::countPeople()));
        barRow->addWidget(m_count);
        lay->addLayout(barRow);

        m_model = new SinavModel(m_exam, this);
        m_view = new SinavView(m_model, this);
        // A read-only login is stopped at three places: no edit trigger here, no editable flag in
        // the model, and a refusal in accept().
        if (m_exam.readOnly())
            m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        else
            m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        lay->addWidget(m_view, 1);
        lay->addWidget(new QLabel(QStringLiteral("KD : Kayıt Durumu,     ID : İlk Durum,     SD : Son durum"), this));

        auto *buttons = new QHBoxLayout;
        auto *find = new QPushButton(QStringLiteral("BUL"), this);
        find->setObjectName(QStringLiteral("BBUL"));
        auto *ok = new QPushButton(QStringLiteral("Kabul"), this);
        ok->setObjectName(QStringLiteral("BKABUL"));
        ok->setEnabled(!m_exam.readOnly()); // every accepted cell is saved at once: no action of its own
        auto *exit = new QPushButton(QStringLiteral("Çıkış"), this);
        exit->setObjectName(QStringLiteral("CIKIS"));
        for (QPushButton *b : {find, ok, exit}) {
            // In a QDialog a push button is auto-default, and Enter could press it. Here Enter
            // belongs to the cell being edited.
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        buttons->addStretch();
        lay->addLayout(buttons);

        // Fires on Enter and when the field loses focus, so the course name appears before a
        // search.
        connect(m_code, &QLineEdit::editingFinished, this, [this] { showCourseName(); });
        connect(find, &QPushButton::clicked, this, [this] { build(); });
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_kind, &QButtonGroup::idClicked, this, [this](int id) { kindChanged(ExamKind(id)); });
        engine::sizeWindow(this, 1000, 640);
    }

private:
    void showCourseName()
    {
        m_name->setText(rtrim(DONDERSAD(m_c, m_code->text().trimmed(), m_year->value(), m_term->checkedId())).left(30));
    }

    // Empties the grid and the counter before asking for the new list, so a refused search leaves
    // an empty list and not the students of the previous course.
    void build()
    {
        // Looked up again because the name also depends on year and term, and changing those does
        // not call it.
        showCourseName();
        m_view->cancelEdit();
        m_bar->setValue(0);
        m_count->setText(QStringLiteral("0"));
        m_model->setEntries({});
        SinavQuery q;
        q.AKTYIL = m_year->value();
        q.DONEM = m_term->checkedId();
        q.DERSKOD = m_code->text();
        q.BIRKOD = m_unit->text();
        SinavList l = m_exam.list(q);
        if (!l.message.isEmpty()) {
            ui().message(l.message);
            return;
        }
        m_sqp->setPlainText(sqlWithValues(l.sql, l.binds));
        // A read that broke off is reported, yet the rows read up to then are still listed.
        if (!l.status.ok())
            showFailure(QStringLiteral("DnotFILE...") + QString::number(l.status.code), l.status);
        // Counted before the entries are moved into the model, because the list may be empty after
        // the move.
        const int n = int(l.entries.size());
        // Set before the entries, so that the reset already finds the right column editable.
        m_model->setKind(ExamKind(m_kind->checkedId()));
        m_model->setEntries(std::move(l.entries));
        engine::fitColumns(m_view);
        m_count->setText(QString::number(n));
        engine::Progress(m_bar).finish(n);
        if (n > 0) {
            m_view->setFocus();
            m_view->openCell(0);
        }
    }

    void kindChanged(ExamKind k)
    {
        // Comes first, while the model still has the old kind: the open editor belongs to the old
        // column, and its unsaved text is dropped.
        m_view->cancelEdit();
        m_model->setKind(k);
        // The new kind has been kept by now, so choosing the exam before searching works; only the
        // opening of a cell is given up.
        if (m_model->isEmpty()) {
            ui().message(listEmptyText);
            return;
        }
        // Stays on the student in hand when the exam changes, or takes the first row when no cell
        // is current.
        const int row = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : 0;
        m_view->viewport()->update();
        m_view->openCell(row);
    }

    Context &m_c;
    // Declared after m_c and built in the initializer list, so it exists before the constructor
    // body passes it to the model.
    ExamEntry m_exam;
    QSpinBox *m_year = nullptr;
    QButtonGroup *m_term = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_unit = nullptr;
    QButtonGroup *m_kind = nullptr;
    QPlainTextEdit *m_sqp = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_count = nullptr;
    SinavModel *m_model = nullptr;
    SinavView *m_view = nullptr;
};

} // namespace

// The window lives on the stack for one modal run and keeps a reference to c, which has to outlive
// it.
void WSINAV(Context &c)
{
    SinavWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::grading
