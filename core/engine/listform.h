#pragma once
// The list / form / update shape of the maintenance windows, as one engine. A module is
// a ListFormSpec: which table, the list's query, columns and sort tabs, the form's fields,
// the access rules and the update routine's differences (UpdateSpec).

#include "update.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace ogris::engine {

// A column of the list: a table column shown zero-padded to `digits` (codes) or cut to
// `width` characters (texts).
struct ListColumn {
    QString column;
    int width = 0;   // texts: characters shown (0 = all)
    int digits = 0;  // numbers: zero-padded to this many digits (0 = as is)
};

// A sort tab of the list: its caption and the queue columns it sorts by.
struct SortTab {
    QString caption;
    QStringList columns;
};

// One choice of a drop list: the text shown and the values it puts into the field's columns.
struct Choice {
    QString text;
    QVariantList values;
};

// An entry line of the form: a prompt and one or more entry fields (SCR:<column>).
struct FormField {
    // Entry: a line edit per column. Options: radio buttons whose texts are the stored values.
    // MultiLine: a text box. DropList: a combo box of `choices`, setting every column of the
    // field. Check: a check box storing options[0] when checked and options[1] when not.
    enum Kind { Entry, Options, MultiLine, DropList, Check };
    QString prompt;
    QStringList columns;
    int width = 0;   // texts: characters that may be typed (0 = the column's width)
    int digits = 0;  // numbers: shown zero-padded to this many digits
    Kind kind = Entry;
    QStringList options; // Options: the radio texts, which are also the stored values
    QString page;        // the tab of the form's sheet it stands on (empty: above the sheet)
    QString help;        // help text of the field
    std::function<QList<Choice>(Context &)> choices; // DropList: filled when the form opens
};

// A further button of the list window that opens another procedure.
struct ListButton {
    QString caption;
    QString objectName;
    QString procedure;
};

struct ListFormSpec {
    QString procedure;      // list procedure: "ABD"
    QString formProcedure;  // form procedure: "ABDISLEM"
    QString table;          // "ogr.ABD1"

    // List window
    QString listWindow;     // "ABDIZLE"
    QString listCaption;    // "ANABİLİM DALI İŞLEMLERİ"
    QString listControl;    // "ABDLISTE"
    QList<ListColumn> columns;
    QString orderBy;        // "BIRKOD,BOLKOD,ABDKOD"
    QString unitFilterColumn; // list only the user's unit when KUL:BIRKODU > 0 (empty: never)
    QList<SortTab> tabs;
    int progressCycle = 60;
    // Who may use "Sil" (default: everyone).
    std::function<bool(const Context &)> mayDelete;
    QList<ListButton> buttons;

    // Record form
    QString formWindow;     // "ABDEKRAN"
    QString formCaption;    // "ANABİLİM DALI KODLARI"
    QList<FormField> fields;
    bool readOnlyStatusesCannotSave = true;
    QString unitCheckColumn; // "Birim Koduna Dikkat Ediniz" when the row's unit is not the user's
    // Presets of a new row (mode 1) before the form shows it.
    std::function<void(const Context &, db::Record &)> prepareNew;
    // Checks of "Kayıt" after the unit check: a non-empty answer is shown and the form
    // stays open with the user's input.
    std::function<QString(Context &, const db::Record &row, Mode)> validate;

    UpdateSpec update;
};

// The statuses whose forms cannot save.
bool isReadOnlyStatus(const QString &statu);

// The list's query and its bound values for the logged-in user.
struct ListQuery {
    QString sql;
    QVariantList binds;
};
ListQuery listQuery(const Context &c, const ListFormSpec &spec);

// The queue behind a list window: one entry per listed row, the list's columns only.
class ListQueue : public QAbstractTableModel {
    Q_OBJECT
public:
    ListQueue(const db::TableDef *table, const QList<ListColumn> &columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void clear();
    void append(const db::Record &row);          // add at the end
    void put(int position, const db::Record &row); // replace in place
    void removeAt(int position);
    // Sorts by the given columns (texts in Turkish order, numbers by value), stable.
    void sortBy(const QStringList &columns);
    // Puts the key of the entry into a record of the table.
    void keyInto(int position, db::Record &row) const;
    QVariant value(int position, const QString &column) const;
    QString text(int position, int column) const;

private:
    QVector<QVariant> entryOf(const db::Record &row) const;
    const db::TableDef *m_table;
    QList<ListColumn> m_columns;
    QStringList m_keyColumns;   // columns of the primary key, stored with each entry
    QStringList m_stored;       // list columns followed by key columns not shown
    QVector<QVector<QVariant>> m_rows;
};

// Fills the queue from the list query; `progress` gets (rows so far, bar value).
db::Status fillQueue(Context &c, const ListFormSpec &spec, ListQueue &queue,
                     const std::function<void(int count, int bar)> &progress = {});

// Opens the list window of a module and runs it until it closes.
void runList(Context &c, const ListFormSpec &spec);
// Opens the form of a module on `row` (cleared for an add, read by key otherwise).
// Keeps `queue` in step after a successful write (position: the entry shown, -1 for an add).
bool runForm(Context &c, const ListFormSpec &spec, Mode mode, const db::Record &row,
             ListQueue *queue = nullptr, int position = -1);

} // namespace ogris::engine
