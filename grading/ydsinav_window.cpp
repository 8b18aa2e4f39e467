// The foreign-language exam windows: the selection window and, per exam kind, a list whose
// one column takes the result in place (the shared in-cell grid), Enter writing it and
// moving on to the next row, after the last row to the first.

#include "grading/ydsinav_window.h"

#include "engine/cellgrid.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "lookups.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace ogris::grading {



namespace {

// Names what a column shows, not where it stands. The position comes from the order in
// ListLayout::columns, which differs between the exam kinds.
enum Col { cNo, cAd, cSoyad, cP1, cP2, cBasnot, cSonuc, cIlk };

// What sets the four lists apart. columns and headings run in parallel, so entry n of one belongs
// to entry n of the other, and edited must be one of columns.
struct ListLayout {
    const char *window;
    const char *caption;
    const char *close;
    QList<Col> columns;
    QStringList headings;
    Col edited;
};

// Gives the layout for an exam kind. P2 is edited in the final and make-up lists, P1 in the other
// two.
ListLayout layoutOf(LanguageExam e)
{
    switch (e) {
    case LanguageExam::Midterm:
        return {"LISTEIZLE", "YABANCI DİL VİZE SONUÇLARI GİRİŞ EKRANI", "ÇIKIŞ", {cNo, cAd, cSoyad, cP1, cIlk},
                {QStringLiteral("Öğr.No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Vize"), QStringLiteral("Derse Kay.Dur.")},
                cP1};
    case LanguageExam::Final:
        return {"LISTEIZLE1", "YABANCI DİL FİNAL SONUÇLARI GİRİŞ EKRANI", "ÇIKIŞ", {cNo, cAd, cSoyad, cP1, cP2, cBasnot, cSonuc, cIlk},
                {QStringLiteral("Öğr.No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Vize"), QStringLiteral("Final"),
                 QStringLiteral("Başarı Not"), QStringLiteral("Sonuç"), QStringLiteral("Derse Kayıt")},
                cP2};
    case LanguageExam::MakeUp:
        return {"LISTEIZLE2", "YABANCI DİL BÜTÜNLEME SONUÇLARI GİRİŞ EKRANI", "ÇIKIŞ", {cNo, cAd, cSoyad, cP1, cP2, cBasnot, cSonuc, cIlk},
                {QStringLiteral("Öğr.No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Vize"), QStringLiteral("Bütünleme"),
                 QStringLiteral("Başarı Not"), QStringLiteral("Sonuç"), QStringLiteral("Derse Kayıt")},
                cP2};
    // Leaves the switch for the return below it, so the function returns a layout on every path.
    case LanguageExam::Success:
        break;
    }
    // There is no cBasnot column here, because P1 already carries the success mark in this list.
    return {"LISTEIZLE3", "YABANCI DİL BAŞARI NOTU GİRİŞ EKRANI", "ÇIKIS", {cNo, cAd, cSoyad, cP1, cSonuc, cIlk},
            {QStringLiteral("Öğr.No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Başarı Notu"), QStringLiteral("Sonuç"),
             QStringLiteral("Derse Kayıt")},
            cP1};
}

// Holds the listed lines and passes each edit straight on to enterLanguageResult, so there is no
// separate save step and no unsaved state. Row numbers are positions in m_lines, which sortBy
// reorders in place.
class LanguageModel : public QAbstractTableModel {
public:
    LanguageModel(Context &c, const grading::LanguageSelection &s, QObject *parent)
        : QAbstractTableModel(parent), m_c(c), m_s(s), m_layout(layoutOf(s.exam))
    {
    }

    void setLines(QVector<grading::LanguageLine> lines)
    {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }
    // Looks up the position of the edited column: 3 in the midterm and success lists, 4 in the
    // final and make-up lists.
    int editColumn() const { return int(m_layout.columns.indexOf(m_layout.edited)); }
    bool lastSaved() const { return m_lastSaved; }
    const ListLayout &layout() const { return m_layout; }

    // A table has no child rows, so a valid parent gives 0, as Qt's model rules ask. The same
    // holds for columnCount.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_lines.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_layout.columns.size()); }

    // The one source of a cell's text, used for display, for editing and for comparing lines in
    // sortBy.
    static QString text(const grading::LanguageLine &l, Col c)
    {
        switch (c) {
        case cNo: return l.ogr.text();
        case cAd: return l.OGRADI;
        case cSoyad: return l.OGRSOY;
        case cP1: return l.P1;
        case cP2: return l.P2;
        case cBasnot: return l.BASNOT.toString();
        case cSonuc: return l.SONUC;
        case cIlk: return l.ILKDUR;
        }
        return {};
    }

    QVariant data(const QModelIndex &i, int role) const override
    {
        // The edit role gets the same text as the display, so an editor can start from the stored
        // value.
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return text(m_lines.at(i.row()), m_layout.columns.at(i.column()));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return m_layout.headings.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        // Only the result column can be edited. setData tests the column again, since it can be
        // called without a look at the flags.
        if (i.isValid() && i.column() == editColumn())
            f |= Qt::ItemIsEditable;
        return f;
    }
    // An accepted entry: checked and written at once; the row then shows what is stored.
    bool setData(const QModelIndex &i, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !i.isValid() || i.column() != editColumn())
            return false;
        // The line is passed by reference and refreshed inside the call, on success from the
        // written row and on a failed write from the row read again.
        const grading::LanguageWrite w = grading::enterLanguageResult(m_c, m_s, m_lines[i.row()], value.toString());
        m_lastSaved = w.saved;
        // The whole row is announced, because one entry can change the mark and the result beside
        // the edited cell. This also happens after a refusal, so that the view drops the typed
        // text.
        Q_EMIT dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        if (!w.saved && !w.message.isEmpty())
            ui().message(w.message);
        return w.saved;
    }

    // Sorts ascending by a column (the number by its four parts, names in Turkish order).
    void sortBy(int column)
    {
        // value() gives the default, cNo, for a position outside the list. This matters because
        // QTabBar reports a click beside the tabs as -1.
        const Col col = m_layout.columns.value(column);
        QCollator coll(QLocale(QLocale::Turkish, QLocale::Turkey));
        beginResetModel();
        // The sort is stable, so lines that compare equal keep their earlier order: sorting by
        // name and then by surname leaves equal surnames ordered by name.
        std::stable_sort(m_lines.begin(), m_lines.end(), [&](const grading::LanguageLine &a, const grading::LanguageLine &b) {
            if (col == cNo)
                return a.ogr < b.ogr;
            // Compared as numbers, since as text "100" would come before "85".
            if (col == cBasnot)
                return a.BASNOT < b.BASNOT;
            return coll.compare(text(a, col), text(b, col)) < 0;
        });
        endResetModel();
    }

private:
    // Held by reference, so the context must outlive the model. It does, as languageList runs the
    // window modally inside the caller's call.
    Context &m_c;
    grading::LanguageSelection m_s;
    ListLayout m_layout;
    QVector<grading::LanguageLine> m_lines;
    // The outcome of the latest edit, kept because the grid asks for it through a callback.
    bool m_lastSaved = false;
};

// One list window for all four exam kinds, with the differences taken from the model's layout. The
// constructor builds the widgets and reads the rows, so the list is filled before the window is
// run.
class LanguageListWindow : public QDialog {
public:
    LanguageListWindow(Context &c, const grading::LanguageSelection &s) : m_c(c), m_s(s)
    {
        // Created first, because the title, the tabs and the close button below take their texts
        // from its layout.
        m_model = new LanguageModel(c, s, this);
        const ListLayout &lay = m_model->layout();
        setObjectName(QString::fromLatin1(lay.window));
        // The captions hold Turkish letters as UTF-8 bytes and would be garbled by fromLatin1,
        // which is enough for the plain window names.
        setWindowTitle(QString::fromUtf8(lay.caption));
        auto *v = new QVBoxLayout(this);
        auto *tabs = new QTabBar(this);
        tabs->setObjectName(QStringLiteral("SHEET"));
        // One tab per heading in column order, so the tab number received on a click is also the
        // column number for sortBy.
        for (const QString &h : lay.headings)
            tabs->addTab(h);
        v->addWidget(tabs);
        m_grid = new engine::CellGrid(m_model, QStringLiteral("LISTE"), engine::textRule(3), QStringLiteral("NOTGIR"),
                                      [this] { return m_model->editColumn(); }, [this] { return m_model->lastSaved(); }, this);
        engine::followContents(m_grid);
        v->addWidget(m_grid, 1);
        m_bar = engine::listProgress(this, 60);
        v->addWidget(m_bar);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(new QLabel(QStringLiteral("Kişi Sayısı"), this));
        m_count = engine::countLabel(this);
        bottom->addWidget(m_count);
        bottom->addStretch();
        QPushButton *close = engine::listButton(this, QString::fromUtf8(lay.close), QStringLiteral("CIKIS"));
        bottom->addWidget(close);
        v->addLayout(bottom);
        connect(close, &QPushButton::clicked, this, [this] { reject(); });
        // tabBarClicked also comes for the tab that is already current, so a second click sorts
        // again after entries have changed the values.
        connect(tabs, &QTabBar::tabBarClicked, this, [this](int t) {
            // The open editor belongs to a row that is about to move, so it is closed before the
            // sort resets the model. The first row is opened afterwards.
            m_grid->cancelEdit();
            m_model->sortBy(t);
            if (m_model->rowCount() > 0)
                m_grid->openCell(0);
        });
        engine::sizeWindow(this, 900, 620);
        // Must stay last, since it uses the grid, the bar and the count label created above.
        fill();
    }

private:
    void fill()
    {
        engine::Progress progress(m_bar, [this](int n) { engine::showCount(m_count, n); });
        int read = 0;
        // The bar value passed in starts again after 59, so it is ignored and the rows are counted
        // here for the running count.
        grading::LanguageList l = grading::listLanguageExam(m_c, m_s, [&](int) { progress.step(++read); });
        // Taken before the lines are moved into the model, because l.lines can't be relied on for
        // its size after that.
        const int n = int(l.lines.size());
        m_model->setLines(std::move(l.lines));
        progress.finish(n);
        engine::showCount(m_count, n);
        // Done after setLines, when the columns have their contents to be measured by.
        engine::fitColumns(m_grid);
        if (n > 0) {
            m_grid->setFocus();
            m_grid->openCell(0);
        }
    }

    Context &m_c;
    grading::LanguageSelection m_s;
    LanguageModel *m_model = nullptr;
    engine::CellGrid *m_grid = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_count = nullptr;
};

// Collects the selection, has it checked and opens the list on top of itself. It stays open when
// the list closes, so another exam or course can follow without starting again.
class SelectionWindow : public QDialog {
public:
    explicit SelectionWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("ARAMA"));
        setWindowTitle(QStringLiteral("YABANCI DİL SINAV SONUÇLARI "));
        auto *v = new QVBoxLayout(this);
        auto *g = new QGridLayout;
        v->addLayout(g);
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("SCR:AKTYIL"));
        // 0 can be set here, but checkLanguageSelection treats it as a year not filled in.
        m_year->setRange(0, 9999);
        m_year->setValue(c.scr.AKTYIL);
        m_year->setMinimumWidth(m_year->sizeHint().width());
        m_term = new QComboBox(this);
        m_term->setObjectName(QStringLiteral("SCR:DONEM"));
        m_term->addItems({QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")});
        // A working term other than 2 starts on the first item. The position plus one is the term
        // number, which selection() and accept_() rely on.
        m_term->setCurrentIndex(c.scr.DONEM == 2 ? 1 : 0);
        m_unit = engine::newEntry(this, QStringLiteral("SCR:DBIRKOD"), engine::digitsRule(2));
        m_dept = engine::newEntry(this, QStringLiteral("SCR:DBOLKOD"), engine::digitsRule(2));
        m_number = engine::newEntry(this, QStringLiteral("SCR:DKOD"), engine::digitsRule(3));
        m_info = new QLabel(this);
        m_info->setObjectName(QStringLiteral("SCR:BILGI"));
        int row = 0;
        g->addWidget(new QLabel(QStringLiteral("Aktif Yıl"), this), row, 0);
        g->addWidget(m_year, row++, 1);
        g->addWidget(new QLabel(QStringLiteral("Yarıyıl"), this), row, 0);
        g->addWidget(m_term, row++, 1);
        g->addWidget(new QLabel(QStringLiteral("Ders Kodu"), this), row, 0);
        auto *code = new QHBoxLayout;
        code->addWidget(m_unit);
        code->addWidget(m_dept);
        code->addWidget(m_number);
        code->addStretch();
        g->addLayout(code, row++, 1);
        g->addWidget(m_info, row++, 1);

        auto *exam = new QGroupBox(QStringLiteral("Sınav"), this);
        exam->setObjectName(QStringLiteral("SCR:SINAV"));
        auto *el = new QVBoxLayout(exam);
        m_exam = new QButtonGroup(this);
        const char *exams[] = {"1:     ARASINAV", "2 :    YY. I.SINAV (Final)", "3:     YY.II.SINAV  (Son Sınav)", "4:     Başarı Notu"};
        for (int i = 0; i < 4; ++i) {
            auto *r = new QRadioButton(QString::fromUtf8(exams[i]), exam);
            r->setObjectName(QStringLiteral("SCR:SINAV:%1").arg(i + 1));
            // The button numbers 1 to 4 are the values of LanguageExam, and selection() casts the
            // checked one directly. A new or moved exam kind must be changed in both places.
            m_exam->addButton(r, i + 1);
            el->addWidget(r);
        }
        // With one button checked from the start, checkedId() gives an exam kind and not -1.
        m_exam->button(1)->setChecked(true);
        v->addWidget(exam);
        auto *uyg = new QGroupBox(QStringLiteral("Uygulama Başarısız Durumu"), this);
        uyg->setObjectName(QStringLiteral("SCR:UYG"));
        auto *ul = new QVBoxLayout(uyg);
        ul->addWidget(new QLabel(QStringLiteral("Uygulamada Başarısız Öğrencilerin \nListelerde Görünmesi İçin"), uyg));
        m_practical = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            auto *r = new QRadioButton(i == 0 ? QStringLiteral("1:Evet") : QStringLiteral("2:Hayır"), uyg);
            r->setObjectName(QStringLiteral("SCR:UYG:%1").arg(i + 1));
            // 1 and 2 are the values of LanguageSelection::practical. listLanguageExam keeps the U
            // students only for 1.
            m_practical->addButton(r, i + 1);
            ul->addWidget(r);
        }
        m_practical->button(2)->setChecked(true);
        v->addWidget(uyg);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        auto *ok = new QPushButton(QStringLiteral("Kabul"), this);
        ok->setObjectName(QStringLiteral("BKABUL"));
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("BIPTAL"));
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        v->addLayout(buttons);
        const QString st = c.kul.STATU;
        // For these four STATU values Kabul is disabled, so no list can be opened from here, while
        // the fields and the course name still work.
        ok->setEnabled(st != u"99" && st != u"88" && st != u"77" && st != u"78");

        // The name is looked up when the last of the three code parts is finished, because the
        // lookup needs the whole code.
        connect(m_number, &QLineEdit::editingFinished, this, [this] { showCourse(); });
        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        engine::focusFirstEntry(this);
    }

private:
    grading::LanguageSelection selection() const
    {
        grading::LanguageSelection s;
        s.AKTYIL = m_year->value();
        s.DONEM = m_term->currentIndex() + 1;
        s.DBIRKOD = m_unit->text();
        s.DBOLKOD = m_dept->text();
        s.DKOD = m_number->text();
        s.exam = LanguageExam(m_exam->checkedId());
        s.practical = m_practical->checkedId();
        return s;
    }

    // The term course's name; none: the name cleared and the cursor back to the unit.
    void showCourse()
    {
        const grading::LanguageSelection s = selection();
        // A "?" from the lookup stands for no such course in the chosen year and term.
        const QString name = rtrim(DONDERSAD(m_c, s.course().text(), s.AKTYIL, s.DONEM));
        if (name == u"?") {
            // Cleared so that the name of the course looked up before does not stay beside a code
            // it does not belong to.
            m_info->clear();
            m_unit->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_info->setText(name.left(40));
    }

    // The underscore keeps the name apart from QDialog::accept, which would close the window.
    void accept_()
    {
        // The year and term chosen here stay the working period of the later windows.
        m_c.scr.AKTYIL = m_year->value();
        // Stored before the check, so the chosen period stays in c.scr even when the selection is
        // refused.
        m_c.scr.DONEM = m_term->currentIndex() + 1;
        const grading::LanguageSelection s = selection();
        const grading::LanguageCheck chk = grading::checkLanguageSelection(m_c, s);
        // The message is given first and the window closed after it. The return keeps the list
        // from opening.
        if (chk.outcome == grading::LanguageCheck::Closes) {
            ui().message(chk.message);
            reject();
            return;
        }
        // The selection can be corrected here, so the cursor goes back to the first part of the
        // course code.
        if (chk.outcome == grading::LanguageCheck::Stays) {
            ui().message(chk.message);
            m_unit->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Returns when the list window is closed, and the selection is then ready for the next
        // choice.
        languageList(m_c, s);
    }

    Context &m_c;
    QSpinBox *m_year = nullptr;
    QComboBox *m_term = nullptr;
    QLineEdit *m_unit = nullptr;
    QLineEdit *m_dept = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_info = nullptr;
    QButtonGroup *m_exam = nullptr;
    QButtonGroup *m_practical = nullptr;
};

} // namespace

// The window lives on the stack, and runModal holds this call until it closes, so the references
// it keeps stay valid.
void languageList(Context &c, const grading::LanguageSelection &s)
{
    LanguageListWindow w(c, s);
    ui().runModal(&w);
}

void YDSINAVGIR(Context &c)
{
    SelectionWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::grading
