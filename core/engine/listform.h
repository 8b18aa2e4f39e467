#pragma once
// The list / form / update shape of the maintenance windows, as one engine. A module is
// a ListFormSpec: its procedures and table, its list window (ListSpec: query, columns, sort
// tabs, searches), its record form (FormSpec: fields, access rules, hooks), its update (UpdateSpec).

#include "entries.h"
#include "search.h"
#include "update.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <optional>

namespace ogris::engine {

// A column of the list: a table column shown zero-padded to `digits` (codes) or cut to
// `width` characters (texts), under its heading.
struct ListColumn {
    QString column;
    int width = 0;   // texts: characters shown (0 = all)
    int digits = 0;  // numbers: zero-padded to this many digits (0 = as is)
    QString heading; // the column's heading in the list ("Birim", "Adı")
    bool blankWhenZero = false; // a number with its column's decimals, a zero as a blank
    // A text stored exactly as this (a grade "0") is shown as a blank; empty: never.
    QString shownBlank = {};
    // A number shown with this many decimals; -1: those of its column's declared type
    // (a decimal column of the table), or as the value comes when the list's table does not
    // declare the column.
    int places = -1;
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

class FormAccess;

// An entry line of the form: a prompt and one or more entry fields (SCR:<column>).
struct FormField {
    // Entry: a line edit per column. Options: radio buttons whose texts are the stored values.
    // MultiLine: a text box. DropList: a combo box of `choices`, setting every column of the
    // field. Check: a check box storing options[0] when checked and options[1] when not.
    // Password: a masked entry that never shows the stored value and starts empty; what is
    // typed is checked by passwordRules and stored as its hash; left empty it keeps the
    // stored hash on a change and is refused (the help text) on an add.
    // Boxes: one check box per text of `options` (objectNames boxNames), together one
    // text column: each box gives its character of optionValues when ticked, "0" when not.
    enum Kind { Entry, Options, MultiLine, DropList, Check, Password, Boxes };
    QString prompt;
    QStringList columns;
    // Texts: characters that may be typed; never more than the column holds (0: what it holds).
    int width = 0;
    int digits = 0;  // numbers: shown zero-padded to this many digits
    Kind kind = Entry;
    QStringList options = {}; // Options: the radio texts, which are also the stored values
    QString page = {};        // the tab of the form's sheet it stands on (empty: above the sheet)
    QString help = {};        // help text of the field
    std::function<QList<Choice>(Context &)> choices = {}; // DropList: filled when the form opens
    // Options: the stored value of each radio when it differs from its text ("1:Var" -> 1).
    QVariantList optionValues = {};
    // An Entry on a text column with digits > 0 takes digits only and stores them
    // zero-padded to that many digits ("701" -> "0701"); an empty entry stays empty.
    // Entry of several columns: the digits of each column, in order (empty: `digits` for all).
    QList<int> columnDigits = {};
    // Shown but never typed into nor saved (the stamp of the last write). A hook may set
    // what it shows (FormAccess::setValue).
    bool readOnly = false;
    // readOnly: what it shows when the form opens, when that is not the row's own value
    // (a name looked up by a code of the row).
    std::function<QString(Context &, const db::Record &row)> display = {};
    // When set, the field can be changed only when it answers true; otherwise it is disabled.
    std::function<bool(const Context &)> enabledFor = {};
    // Entry: called when one of its entries is accepted (Enter, or the cursor leaves it
    // after a change) with the column of that entry.
    std::function<void(Context &, FormAccess &, const QString &column)> onAccepted = {};
    // Entry: "Kayıt" with one of its entries empty saves nothing, shows the field's help
    // text (or "<prompt> Boş Geçmeyiniz...") and puts the cursor into that entry. Entries
    // of the table's key columns are always required.
    bool required = false;
    // Entry, text: a name stored in capitals; what is typed becomes Turkish capitals.
    bool capitals = false;
    // Boxes: the objectNames of the boxes.
    QStringList boxNames = {};
    // Password: the rules of a typed password; a non-empty answer is shown and the form waits.
    std::function<QString(const QString &typed)> passwordRules = {};
    // When set, the field can be changed only in the modes (and for the rows) it answers true.
    std::function<bool(const Context &, Mode, const db::Record &row)> enabledIn = {};
};

// What a field's hook may do with the open form: read a field as typed so far, set an
// entry or a text box, and put the cursor into a field.
class FormAccess {
public:
    virtual ~FormAccess() = default;
    virtual QVariant value(const QString &column) const = 0;
    virtual void setValue(const QString &column, const QVariant &v) = 0;
    virtual void select(const QString &column) = 0;
};

class ListQueue;

// A further button of the list window that opens another procedure.
struct ListButton {
    QString caption;
    QString objectName;
    QString procedure;
    // When set, the button runs this instead of the procedure, with the list's queue and
    // the selected position (-1: none).
    std::function<void(Context &, const ListQueue &, int selected)> action = {};
    // The list is read again after the action.
    bool refillsList = false;
};

// The list's query and its bound values.
struct ListQuery {
    QString sql;
    QVariantList binds;
};

// A list filled by a search instead of at opening: an entry and a button above the list.
struct ListSearch {
    QString prompt;        // "İl Kodu"
    QString entryName;     // objectName of the entry: "SCR:ILKODU" (empty: the button alone)
    int width = 0;         // characters that may be typed
    QString buttonCaption; // "ARA"
    QString buttonName;    // "KABUL"
    // The query for what was typed; no value: the list is emptied and nothing is read.
    std::function<std::optional<ListQuery>(const Context &, const QString &typed)> query;
    // When set, a drop list takes the entry's place: its texts, made when the window opens,
    // and the text it starts with (*start; shown even when it is not one of the texts).
    // query() then gets the text chosen.
    std::function<QStringList(Context &, QString *start)> choices = {};
    // What the entry takes when it is not any text of `width` characters (a code of digits,
    // a name in capitals).
    std::optional<EntryRule> rule = std::nullopt;
    // With no entryName and no choices the row holds the button alone ("LİSTELE"), and
    // query() gets an empty text.

    // The working value shared by every window that the search control shows and keeps
    // (SCR:BOLUM, SCR:OGRNO): it starts on it and the value follows what is chosen.
    std::function<QString *(Context &)> shared = {};
    // When set, the text the entry holds when the window opens (the working year).
    std::function<QString(const Context &)> initial = {};

    // Radio buttons before the entry ("Arama Şekli"), named <modeName>:1, :2, ...; the
    // first is chosen when the window opens. With `answer` set, the search asks it instead
    // of query() with the mode chosen (1-based) and the text typed: a message is shown and
    // the list stays as it is, as it does with a focus alone (the cursor goes back into the
    // entry); no query empties the list.
    QString modePrompt = {};
    QString modeName = {};
    QStringList modes = {};
    std::function<SearchAnswer(const Context &, int mode, const QString &typed)> answer = {};
};

// The list window of a module.
struct ListSpec {
    QString window;         // "ABDIZLE"
    QString caption;        // "ANABİLİM DALI İŞLEMLERİ"
    QString control;        // "ABDLISTE"
    QList<ListColumn> columns;
    QString orderBy;        // "BIRKOD,BOLKOD,ABDKOD"
    QString unitFilterColumn; // list only the user's unit when KUL:BIRKODU > 0 (empty: never)
    QList<SortTab> tabs;
    int progressCycle = 60;
    // What the row counter counts ("Kayıt :", "Kişi :" for lists of people).
    QString counterText = QStringLiteral("Kayıt");
    // Who may use "Sil" (default: everyone).
    std::function<bool(const Context &)> mayDelete;
    // False: the list has no "Sil" button and the Delete key does nothing.
    bool offersDeletion = true;
    // False: the list has no "Ekle" button and the Insert key does nothing.
    bool offersAdd = true;
    // objectNames of the "Ekle", "Düzelt", "Sil" and exit buttons when not EKLE, DUZELT, SIL, CIKIS.
    QStringList buttonNames;
    // When set, the list's query instead of the table, unit filter and order above.
    std::function<ListQuery(const Context &)> query;
    QList<ListButton> buttons;
    // With search.query set, the list is empty at opening and each search fills it.
    ListSearch search;
    // Search windows (search.h): with any, the list is empty at opening and each accepted
    // search fills it. One without a window stands in a row above the list.
    QList<SearchWindow> searches;
};

// "Birim Koduna Dikkat Ediniz" when the row's unit is not the user's.
struct UnitCheck {
    QString column;         // the row's column that holds its unit (empty: no check)
    // After that message the form stays open with what was typed (else it closes unsaved).
    bool keepsFormOpen = false;
    // The unit of the row for that check when it is not a column of the row (the unit of a
    // course's department); when set, the check applies even without `column`.
    std::function<long long(Context &, const db::Record &)> unitOf;
};

// The module's own code that the record form runs.
struct FormHooks {
    // When set and true for the row, the form only shows it: every field and "Kayıt" disabled.
    std::function<bool(const Context &, Mode, const db::Record &row)> viewOnly;
    // When set and false, "Kayıt" is disabled (statuses beyond the read-only ones).
    std::function<bool(const Context &)> maySave;
    // When the form opens, with the row it shows (a mark of the open form set afresh).
    std::function<void(Context &, Mode, const db::Record &row)> onOpen;
    // When set and false, "Kayıt" does nothing at all: no message, the form stays open
    // (asked before the unit check).
    std::function<bool(Context &, const db::Record &row, Mode)> saves;
    // Checks of "Kayıt" after the unit check: a non-empty answer is shown and the form
    // stays open with the user's input.
    std::function<QString(Context &, const db::Record &row, Mode)> validate;
    // The same after `validate`, with the open form: the hook may show a message of its own
    // and let the save go on, or put the cursor into a field with a refusal it answers.
    std::function<QString(Context &, const db::Record &row, Mode, FormAccess &form)> validateInForm;
    // Columns the row takes from elsewhere when "Kayıt" is pressed, before the checks and
    // the write (names copied from the identity row of the number typed).
    std::function<void(Context &, db::Record &row)> complete;
    // When set, "Ekle" and "Düzelt" open this window instead of the form declared with these
    // hooks (the row as runForm gets it); it keeps `queue` in step and answers whether it wrote.
    std::function<bool(Context &, Mode, const db::Record &row, ListQueue *queue, int position)> openForm;
};

// The record form of a module.
struct FormSpec {
    QString window;         // "ABDEKRAN"
    QString caption;        // "ANABİLİM DALI KODLARI"
    QList<FormField> fields;
    bool readOnlyStatusesCannotSave = true;
    // A refused write shows its message and closes the form (else the form stays open).
    bool closeOnFailedWrite = false;
    UnitCheck unitCheck;
    // Presets of a new row (mode 1) before the form shows it.
    std::function<void(const Context &, db::Record &)> prepareNew;
    // "Ekle" starts from the last row the list read (by its query or by key) or its form
    // wrote, instead of a cleared row.
    bool addStartsFromLastRow = false;
    // A form closed without a write (cancelled, refused) leaves nothing for "Ekle" to start
    // from: the next "Ekle" opens a cleared row.
    bool unsavedFormClearsLastRow = false;
    FormHooks hooks;
};

struct ListFormSpec {
    QString procedure;      // list procedure: "ABD"
    QString formProcedure;  // form procedure: "ABDISLEM"
    QString table;          // "ogr.ABD1"
    ListSpec list;
    FormSpec form;
    UpdateSpec update;
};

// The statuses whose forms cannot save.
bool isReadOnlyStatus(const QString &statu);

// The list's query and its bound values for the logged-in user.
ListQuery listQuery(const Context &c, const ListFormSpec &decl);

// The queue behind a list window: one entry per listed row, the list's columns only.
class ListQueue : public QAbstractTableModel {
    Q_OBJECT
public:
    ListQueue(const db::TableDef *table, const QList<ListColumn> &columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void clear();
    // Every entry at once, in one reset of the list (entries as entryOf makes them).
    void setEntries(QVector<QVector<QVariant>> entries);
    QVector<QVariant> entryOf(const db::Record &row) const;
    // A list column that is no column of the table (a name joined by the list's query) is
    // read from the query's column of that name; a write through the form keeps it.
    QVector<QVariant> entryOf(const db::Record &row, const db::Cursor &cursor) const;
    // The entry of the cursor's current row read straight from the answer, as entryOf makes
    // it from the row read into a record of the list's table: `positions` holds where each
    // stored column is in the answer (positionsIn), found once for the statement.
    QVector<int> positionsIn(const db::Cursor &cursor) const;
    QVector<QVariant> entryAt(const db::Cursor &cursor, const QVector<int> &positions, const db::Dialect &d) const;
    const db::TableDef *table() const { return m_table; }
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
    const db::TableDef *m_table;
    QList<ListColumn> m_columns;
    QStringList m_keyColumns;   // columns of the primary key, stored with each entry
    QStringList m_stored;       // list columns followed by key columns not shown
    QList<int> m_joined;        // positions of stored columns that the table does not have
    QList<int> m_index;         // the table's column of each stored column (-1: read by name)
    QList<int> m_places;        // decimals of each list column's declared type (-1: no decimal column)
    QVector<QVector<QVariant>> m_rows;
};

// Fills the queue from the list query; `progress` gets (rows so far, bar value).
db::Status fillQueue(Context &c, const ListFormSpec &decl, ListQueue &queue,
                     const std::function<void(int count, int bar)> &progress = {});
// Fills the queue from the given query; *lastRow (when given) gets the last row read.
db::Status fillQueue(Context &c, const ListFormSpec &decl, ListQueue &queue, const ListQuery &query,
                     const std::function<void(int count, int bar)> &progress, db::Record *lastRow = nullptr);

// Opens the list window of a module and runs it until it closes.
void runList(Context &c, const ListFormSpec &decl);
// Opens the form of a module on `row` (cleared for an add, read by key otherwise).
// Keeps `queue` in step after a successful write (position: the entry shown, -1 for an add).
// *written (when given) gets the row as written after a successful write.
bool runForm(Context &c, const ListFormSpec &decl, Mode mode, const db::Record &row,
             ListQueue *queue = nullptr, int position = -1, db::Record *written = nullptr);

} // namespace ogris::engine
