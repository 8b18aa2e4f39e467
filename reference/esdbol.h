#pragma once
// Departments and their equivalence departments (ogr.BOLUM1, ogr.ESDBOL2): the module
// esdbol. One window ESDDERSIZLE holds a search area, the list and two tabs: the first
// edits the department row (BOLUPD), the second its equivalence (esdupd). The list, the
// two working copies and the routines live in Esdbol, without widgets; the window only
// shows them and passes what was typed.
//
// Every write runs in one transaction: a department with its equivalence row, or a
// deleted department with its dependants (the departments that count as it), its
// deletion-log row and the equivalence rows of the dependants.

#include "context.h"
#include "db/record.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace ogris::reference {

// "BBKK": unit and department, two digits each.
QString departmentCode(long long birkod, long long bolkod);

// Display styles of the list cells, as text colours.
enum EsdbolStyle { StyleNone = 0, StyleBlue = 1, StyleGreen = 2, StyleBlack = 3, StyleRed = 4 };

// One line of the list: the department, its equivalence code and the equivalent
// department's name; STIL1 colours the code, STIL2 the equivalent name.
struct EsdbolEntry {
    int BIRKOD = 0;
    int BOLKOD = 0;
    QString ESDBLKD;
    int STIL1 = StyleNone;
    QString BOLADI; // at most 40 characters
    QString EBOLAD; // at most 40 characters
    int STIL2 = StyleNone;

    QString code() const { return departmentCode(BIRKOD, BOLKOD); }
};

// The list queue of the window, with headings, colours and sorting by heading.
class EsdbolQueue : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Birim, Bolum, Ebkd, BolumAdi, EsdegerAdi, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<EsdbolEntry> &entries() const { return m_rows; }
    const EsdbolEntry &at(int position) const { return m_rows.at(position); }
    // Position of the department's entry, -1 when it is not listed.
    int find(int birkod, int bolkod) const;
    void clear();
    void append(const EsdbolEntry &e);
    void put(int position, const EsdbolEntry &e);
    void removeAt(int position);
    // Sorts by a heading: unit and department, the code, or a name (Turkish order).
    void sortByColumn(int column);

    // Text colour of a style.
    static QColor colour(int style);

private:
    QList<EsdbolEntry> m_rows;
};

class Esdbol {
public:
    // Rows so far and the position of the progress bar (back to 0 at 70).
    using Progress = std::function<void(int count, int bar)>;
    static constexpr int progressCycle = 70;

    // What the window does after a routine: stay as it is, return the cursor to the
    // equivalence-code field, or close.
    enum class After { Stay, FocusEquivalence, Close };

    explicit Esdbol(Context &c);

    // The unit drop list: the unit code (two digits), a blank and the name (40).
    QStringList unitChoices();

    // Search by unit (the first two characters of a unit choice) or by department code
    // ("BBKK"); both empty the list and the working copies first.
    db::Status searchByUnit(const QString &unitChoice, const Progress &progress = {});
    db::Status searchByCode(const QString &blkd, const Progress &progress = {});

    EsdbolQueue &queue() { return m_queue; }
    // The working copies behind the two tabs: ogr.BOLUM1 (SCR) and ogr.ESDBOL2 (SCR2).
    db::Record scr;
    db::Record scr2;

    // Whether the user may write at all (the read-only statuses may only look).
    bool maySave() const;

    // "Ekle": clears both working copies.
    void ekle();
    // "Düzelt": fills both tabs from the department of the entry; false when it is gone.
    bool duzelt(int position);
    // "Sil": deletes the department of the entry.
    After sil(int position);
    // "Kaydet" of the first tab: adds the department, or changes it when its key exists.
    After kaydetBolum();
    // The equivalence code typed on the second tab (a number) was accepted.
    After equivalenceEntered(const QString &typed);
    // "Kaydet" of the second tab.
    After kaydetEsdeger();

    // The update routines themselves (the buttons make the checks before): BOLUPD writes
    // the department of the first tab (mode 1 add, 2 change, 3 delete), esdupd the
    // equivalence of the second tab.
    After BOLUPD(int mode);
    After esdupd();

private:
    EsdbolEntry entryOf(const db::Record &department, bool reportMissing);
    void refreshEntry(int birkod, int bolkod, bool appendWhenMissing);
    bool unitAllows(long long rowUnit);
    After deleteDepartment(const db::Record &selected);
    void afterWrite();

    Context &m_c;
    EsdbolQueue m_queue;
};

// The window procedure ESDBOL.
void ESDBOL(Context &c);

} // namespace ogris::reference
