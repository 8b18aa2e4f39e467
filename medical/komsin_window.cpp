// The result-entry windows KOMSIN and KOMDSIN: the search window ARAMA (year, phase and
// committee or course), and the entry list LISTEIZLE over the shared in-cell grid, whose
// "Notu" column takes a four-character grade; Enter saves it and moves on.

#include "medical/komsin.h"
#include "medical/medical.h"

#include "engine/cellgrid.h"
#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "engine/search.h"
#include "interaction.h"
#include "procedures.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCollator>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace ogris::medical {

namespace {

// The order has to match the headings, the tabs of the list window and the cases of text(),
// because a tab index is used directly as a column number.
enum Col { cNo, cAdi, cSoyadi, cNot, cAlfa, cSonuc, colCount };

// Table model over the loaded entries. It keeps its own copy of them for display and sorting but
// sends each edit to the ResultEntryList, which it holds by reference and which therefore has to
// outlive it.
class ResultModel : public QAbstractTableModel {
public:
    ResultModel(ResultEntryList &list, QObject *parent) : QAbstractTableModel(parent), m_list(list) {}

    void setEntries(QVector<ResultEntry> e)
    {
        beginResetModel();
        m_entries = std::move(e);
        endResetModel();
    }
    // The grid receives this through a callback. It tells whether the last edit that reached
    // accept was stored, and an edit turned away earlier in setData leaves it unchanged.
    bool lastSaved() const { return m_lastSaved; }
    // Sorts by one column, every field compared as text.
    void sortBy(int column)
    {
        Q_EMIT layoutAboutToBeChanged();
        // Text order puts "100" before "20" and "20" before "95" in the grade column, while
        // student numbers sort properly thanks to their fixed width. The stable sort keeps the
        // former order among equals, so sorting by surname after first name leaves namesakes
        // ordered by first name.
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [column](const ResultEntry &a, const ResultEntry &b) { return text(a, column) < text(b, column); });
        Q_EMIT layoutChanged();
    }

    static QString text(const ResultEntry &e, int column)
    {
        switch (column) {
        case cNo: return e.number();
        case cAdi: return e.OGRADI;
        case cSoyadi: return e.OGRSOY;
        case cNot: return e.P1;
        case cAlfa: return e.CHANOT;
        case cSonuc: return e.SONUC;
        }
        return {};
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : colCount; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, o, role);
        static const char *heads[colCount] = {"Öğr.No", "Adı", "Soyadı", "Notu", "Alfa.Notu", "Sonuç"};
        return QString::fromUtf8(heads[section]);
    }
    QVariant data(const QModelIndex &idx, int role) const override
    {
        // Display and edit roles get the same text, so an opened cell starts with the stored
        // grade.
        if (!idx.isValid() || idx.row() >= m_entries.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return text(m_entries[idx.row()], idx.column());
    }
    Qt::ItemFlags flags(const QModelIndex &idx) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(idx);
        // Only the grade column can be edited, and only by a user whose status allows entry in
        // this twin; others can open the list and read it.
        if (idx.isValid() && idx.column() == cNot && m_list.mayEnter())
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Passes the typed text to accept, which may change the entry in place, then shows what came
    // of it. Returns true only when the grade was stored.
    bool setData(const QModelIndex &idx, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !idx.isValid() || idx.column() != cNot || m_busy)
            return false;
        // Stays set until the messages have been shown, so a second edit arriving in the meantime
        // is turned away instead of starting another save.
        m_busy = true;
        const GradeResult r = m_list.accept(m_entries[idx.row()], value.toString());
        m_lastSaved = r.saved();
        // The whole row is announced because a save also changes letter and result, and a failed
        // one may have reloaded them. This comes before the messages, so the row is current while
        // they are up.
        Q_EMIT dataChanged(index(idx.row(), 0), index(idx.row(), colCount - 1));
        for (const QString &m : r.messages)
            ui().message(m);
        if (!r.saved() && r.messages.isEmpty())
            QApplication::beep();
        m_busy = false;
        return r.saved();
    }

private:
    ResultEntryList &m_list;
    QVector<ResultEntry> m_entries;
    bool m_lastSaved = false;
    bool m_busy = false;
};

QString captionOf(Twin twin)
{
    return twin == Twin::Committee ? QStringLiteral("KOMİTE SINAV SONUÇLARI GİRİŞ EKRANI")
                                   : QStringLiteral("KOMİTE DIŞI SINAV SONUÇLARI GİRİŞ EKRANI");
}

} // namespace

// The entry list of one selection; runs until "ÇIKIŞ".
void runResultList(Context &c, const ResultSelection &s)
{
    // Declared before the dialog and so destroyed after it, which keeps the model's reference
    // valid for the dialog's whole life.
    ResultEntryList list(c, s);
    QDialog w;
    w.setObjectName(QStringLiteral("LISTEIZLE"));
    w.setWindowTitle(captionOf(s.twin));
    auto *model = new ResultModel(list, &w);
    auto *tabs = new QTabBar(&w);
    tabs->setObjectName(QStringLiteral("SHEET"));
    for (const char *t : {"Öğr.No", "Adı", "Soyadı", "Notu", "Alfa.Notu", "Sonuç"})
        tabs->addTab(QString::fromUtf8(t));
    // Four characters are enough for the longest valid grade, "1000". The two callbacks give the
    // grid the column to edit and the outcome of the last save.
    auto *grid = new engine::CellGrid(model, QStringLiteral("OGRLISTE"), engine::textRule(4), QStringLiteral("PNQUE:P1"),
                                      [] { return int(cNot); }, [model] { return model->lastSaved(); }, &w);
    engine::followContents(grid);
    auto *bar = engine::listProgress(&w, 60);
    auto *count = engine::countLabel(&w);
    auto *exit = new QPushButton(QStringLiteral("ÇIKIŞ"), &w);
    exit->setObjectName(QStringLiteral("CIKIS"));
    exit->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(bar, 1);
    bottom->addWidget(engine::countCaption(&w, engine::countPeople()));
    bottom->addWidget(count);
    bottom->addWidget(exit);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(tabs);
    lay->addWidget(grid, 1);
    lay->addLayout(bottom);
    engine::sizeWindow(&w, 640, 600);
    QObject::connect(exit, &QPushButton::clicked, &w, &QDialog::accept);
    // Connected after the tabs are added, so filling the tab bar does not sort. The list therefore
    // opens in the order of load, by unit and department first, and takes the order of a tab only
    // once the user changes tabs.
    QObject::connect(tabs, &QTabBar::currentChanged, &w, [grid, model](int i) {
        // An open edit belongs to a row position, so it is dropped before sorting puts another
        // student there.
        grid->cancelEdit();
        model->sortBy(i);
        grid->viewport()->update();
    });

    ResultList l = list.open();
    if (!l.message.isEmpty())
        ui().message(l.message);
    // The count is taken before the entries are moved into the model, since the moved-from vector
    // can no longer be relied on for it.
    const int n = int(l.entries.size());
    model->setEntries(std::move(l.entries));
    engine::fitColumns(grid);
    engine::showCount(count, n);
    engine::Progress(bar).finish(n);
    w.show();
    // The first row is selected at once; a list without rows opens no entry.
    if (n > 0) {
        grid->setFocus();
        grid->openCell(0);
    }
    // Blocks until the dialog closes; the list, the model and the widgets live on this call's
    // stack or under its dialog.
    ui().runModal(&w);
}

// The search window of a twin: opens the entry list on "Kabul" and is shown again after it.
void runResultSearch(Context &c, Twin twin)
{
    QDialog d;
    d.setObjectName(QStringLiteral("ARAMA"));
    d.setWindowTitle(captionOf(twin));
    auto *form = new QFormLayout;
    QList<engine::SearchField> fields = {{engine::SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                                         {engine::SearchField::Term, QStringLiteral("Dönem"), QStringLiteral("SCR:DONEM")}};
    if (twin == Twin::Committee)
        fields.append({engine::SearchField::Number, QStringLiteral("Komite Numarası"), QStringLiteral("SCR:KOMNO"), 2, 1});
    engine::SearchFields search(c, fields, &d, form);
    // These stay null for the committee twin, so code that uses them has to run for a course only.
    QLineEdit *unit = nullptr, *dept = nullptr, *number = nullptr, *info = nullptr;
    if (twin == Twin::Course) {
        auto *code = new QHBoxLayout;
        unit = engine::newEntry(&d, QStringLiteral("SCR:DBIRKOD"), engine::digitsRule(2));
        dept = engine::newEntry(&d, QStringLiteral("SCR:DBOLKOD"), engine::digitsRule(2));
        number = engine::newEntry(&d, QStringLiteral("SCR:DKOD"), engine::digitsRule(3));
        for (QLineEdit *e : {unit, dept, number})
            code->addWidget(e);
        code->addStretch();
        form->addRow(QStringLiteral("Ders Kodu"), code);
        info = engine::newEntry(&d, QStringLiteral("SCR:BILGI"), engine::textRule(40));
        // The field only shows the course name: it cannot be typed in, and tabbing from the code
        // goes past it.
        info->setReadOnly(true);
        info->setFocusPolicy(Qt::NoFocus);
        form->addRow(QString(), info);
    }
    auto *ok = new QPushButton(QStringLiteral("Kabul"), &d);
    ok->setObjectName(QStringLiteral("BKABUL"));
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &d);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    // Keeps Enter from triggering "İptal", since push buttons in a dialog are auto-default unless
    // told otherwise.
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&d);
    lay->addLayout(form);
    lay->addLayout(buttons);

    // The course check: its name in the information field; a committee course or a course
    // that is not a medical course of the year and phase is refused.
    const auto checkCourse = [&]() -> bool {
        const engine::SearchValues v = search.values();
        const CourseCheck k = checkResultCourse(c, v.AKTYIL, v.DONEM, unit->text().toInt(), dept->text().toInt(), number->text().toInt());
        // The name is set before the refusal is handled: a committee course shows its name along
        // with the message, and an unknown course clears the name of the one before.
        info->setText(k.name.left(40));
        if (!k.refusal.isEmpty()) {
            ui().message(k.refusal);
            unit->setFocus(Qt::OtherFocusReason);
            return false;
        }
        return true;
    };
    // Checks as soon as the last part of the code is finished, so the name appears before "Kabul"
    // is pressed.
    if (number)
        QObject::connect(number, &QLineEdit::editingFinished, &d, [&] { checkCourse(); });
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        // The check is repeated here because unit, department, year or phase may have changed
        // since the number was left. A refusal keeps the search window open and writes nothing
        // back.
        if (twin == Twin::Course && !checkCourse())
            return;
        search.writeBack();
        const engine::SearchValues v = search.values();
        ResultSelection s;
        s.twin = twin;
        s.AKTYIL = v.AKTYIL;
        s.DONEM = v.DONEM;
        // Course lists do not use this value: their key consists of year, phase and the three
        // course codes.
        s.KOMNO = v.number(QStringLiteral("SCR:KOMNO"));
        if (twin == Twin::Course) {
            s.DBIRKOD = unit->text().toInt();
            s.DBOLKOD = dept->text().toInt();
            s.DKOD = number->text().toInt();
        }
        // Runs on top of the search dialog, which is not closed, so its fields are still filled
        // for the next search when the list ends.
        runResultList(c, s);
    });
    engine::focusFirstEntry(&d);
    ui().runModal(&d);
}

// Makes both entry procedures available by name; they share one search window and differ only in
// the twin passed on. Arguments given to them are ignored, as the selection comes from the window.
void registerResultEntry()
{
    procedures().add(QStringLiteral("KOMSIN"), QStringLiteral("Komite Sınav Sonuçları Girişi"),
                     [](Context &c, const QVariantList &) { runResultSearch(c, Twin::Committee); });
    procedures().add(QStringLiteral("KOMDSIN"), QStringLiteral("Komite Dışı Sınav Sonuçları Girişi"),
                     [](Context &c, const QVariantList &) { runResultSearch(c, Twin::Course); });
}

} // namespace ogris::medical
