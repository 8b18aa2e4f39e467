/*
 * Shows the rows of a table in a list window and edits one row at a time in a form, both built at
 * run time from a ListFormSpec. runList() opens the window; fill() or a search picks a query, and
 * fillQueue() loads its rows into the ListQueue the view shows. Opening a row reads it again by
 * its key and hands it to runForm(), where a FormRun makes the fields, checks them and writes the
 * row. A saved row is put back into the same queue, so the list follows without a new query. The
 * form keeps the row as it was read beside its working copy, because the write takes both.
 */
#include "listform.h"

#include "entrychecks.h"
#include "interaction.h"
#include "listwidgets.h"
#include "passwords.h"
#include "progress.h"
#include "workingvalues.h"
#include "db/values.h"
#include "procedures.h"

#include <QApplication>
#include <QCollator>
#include <QDialog>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::engine {

// Compares the status as text, so "99" matches and "099" does not. A form that declares
// readOnlyStatusesCannotSave opens with "Kayıt" disabled for these users.
bool isReadOnlyStatus(const QString &statu)
{
    static const QStringList ro = {QStringLiteral("99"), QStringLiteral("44"), QStringLiteral("45"),
                                   QStringLiteral("88"), QStringLiteral("77"), QStringLiteral("78")};
    return ro.contains(statu);
}

// The declaration's own query wins. Otherwise a statement is put together from the declared names,
// as in "SELECT * FROM T WHERE U = ? ORDER BY X", and the user's unit travels as a bound value,
// not as part of the text.
ListQuery listQuery(const Context &c, const ListFormSpec &decl)
{
    if (decl.list.query)
        return decl.list.query(c);
    ListQuery q;
    q.sql = QStringLiteral("SELECT * FROM ") + decl.table;
    // A unit code of 0 or less adds no condition, so such a user gets the rows of all units.
    if (!decl.list.unitFilterColumn.isEmpty() && c.kul.BIRKODU > 0) {
        q.sql += QStringLiteral(" WHERE ") + decl.list.unitFilterColumn + QStringLiteral(" = ?");
        q.binds << c.kul.BIRKODU;
    }
    if (!decl.list.orderBy.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + decl.list.orderBy;
    return q;
}

// ------------------------------------------------------------------ ListQueue

ListQueue::ListQueue(const db::TableDef *table, const QList<ListColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(columns)
{
    // m_stored lays out an entry: the list's columns first, in their order, then key columns the
    // list does not show. Column i of the view is therefore value i of an entry, which text()
    // relies on. With columns A, B and key A, C an entry holds A, B, C and the view shows two
    // columns.
    for (const ListColumn &c : columns) {
        const db::Column *col = table ? table->column(c.column) : nullptr;
        // A name the table does not have is a joined column. Its place is noted before the name is
        // appended, while the size of m_stored is still the place it will get.
        if (table && !col)
            m_joined << int(m_stored.size());
        // -1 stands for a column without a fixed number of places; text() then falls back to the
        // value's own form.
        m_places << (col && col->type == db::ColumnType::Decimal ? col->scale : -1);
        m_stored << c.column;
    }
    // Key columns are stored even when they are not shown, because keyInto() needs them to find
    // the row in the database again.
    if (const db::Key *k = table ? table->primaryKey() : nullptr)
        for (const db::KeyPart &p : k->parts) {
            const QString name = table->columns[p.column].name;
            m_keyColumns << name;
            if (!m_stored.contains(name, Qt::CaseInsensitive))
                m_stored << name;
        }
    // Columns of the table are taken from a row by position: a lookup by name per row and
    // column costs more than the rest of making the entry.
    for (const QString &name : std::as_const(m_stored))
        m_index << (table ? table->columnIndex(name) : -1);
}

int ListQueue::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int ListQueue::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

// The order of the tests decides what is shown: blank for zero, then leading zeros, then dates,
// then the declared blank text, then decimal places. The cut to a width reaches only what passed
// all of them.
QString ListQueue::text(int position, int column) const
{
    const ListColumn &lc = m_columns[column];
    const QVariant v = m_rows[position][column];
    const bool decimal = v.metaType() == QMetaType::fromType<Decimal>();
    // Tested before the leading zeros, since a zero in a four-digit column would otherwise show as
    // "0000". A text that is no number counts as zero here too.
    if (lc.blankWhenZero && (v.isNull() || (decimal ? v.value<Decimal>().isZero() : v.toDouble() == 0)))
        return QString();
    // Fills up with zeros and does not cut: with 4 digits, 7 shows as "0007" and 12345 stays
    // "12345". A null that is not blanked by blankWhenZero reads as 0 and shows as zeros.
    if (lc.digits > 0) {
        const long long n = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong()
                            : v.metaType().id() == QMetaType::QString   ? v.toString().trimmed().toLongLong()
                                                                        : v.toLongLong();
        return QStringLiteral("%1").arg(n, lc.digits, 10, QLatin1Char('0'));
    }
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); // blank for a null date
    if (!lc.shownBlank.isEmpty() && v.toString() == lc.shownBlank)
        return QString();
    // A decimal shows its places: those the list column declares, else those of its
    // column's type (350.50, never 350.5). A joined number that declares places is read
    // as the engine hands it (a floating number on SQLite, a text on PostgreSQL).
    if (decimal || (lc.places >= 0 && !v.isNull())) {
        // The list column's places go before those of the table column: a value of 350.5 with
        // scale 2 shows "350.50", and "351" or the like only when the list declares 0 places. A
        // decimal without either falls through to its own text.
        const int places = lc.places >= 0 ? lc.places : m_places[column];
        if (places >= 0)
            return db::decimalOf(v, places).toString(places);
    }
    QString s = decimal ? v.value<Decimal>().toString() : v.toString();
    return lc.width > 0 ? s.left(lc.width) : s;
}

// Columns shown with leading zeros are aligned right; the others return nothing for the alignment
// and keep the view's default.
QVariant ListQueue::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && m_columns[index.column()].digits > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ListQueue::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and sections out of range are left to Qt, which numbers the rows.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].heading;
    if (role == Qt::TextAlignmentRole)
        return int((m_columns[section].digits > 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

// Builds an entry from a record alone. Joined places stay null, because a record of the table has
// no such column; the overload with a cursor fills them. Position lookup is used only when the
// record belongs to the queue's own table, since the positions mean nothing in another one.
QVector<QVariant> ListQueue::entryOf(const db::Record &row) const
{
    QVector<QVariant> e;
    e.reserve(m_stored.size());
    const bool ownTable = row.table() == m_table;
    for (int i = 0; i < m_stored.size(); ++i)
        e << (m_joined.contains(i) ? QVariant() : ownTable && m_index[i] >= 0 ? row.value(m_index[i]) : row.value(m_stored[i]));
    return e;
}

// The cursor must still stand on the row the record was read from, as the joined values are taken
// from its current row.
QVector<QVariant> ListQueue::entryOf(const db::Record &row, const db::Cursor &cursor) const
{
    QVector<QVariant> e = entryOf(row);
    for (int i : m_joined)
        e[i] = cursor.value(m_stored[i]);
    return e;
}

// Finds each stored column once in the answer, in the order of m_stored, so that entryAt() can go
// by number for every row. Table columns are looked up by their database name, joined ones by the
// name the list declares.
QVector<int> ListQueue::positionsIn(const db::Cursor &cursor) const
{
    QStringList names;
    for (int i = 0; i < m_stored.size(); ++i)
        names << (m_index[i] >= 0 ? m_table->columns[m_index[i]].dbName : m_stored[i]);
    return cursor.positionsOf(names);
}

// Makes an entry straight from the cursor's current row without building a record. The positions
// must come from positionsIn() on the same cursor.
QVector<QVariant> ListQueue::entryAt(const db::Cursor &cursor, const QVector<int> &positions, const db::Dialect &d) const
{
    QVector<QVariant> e(m_stored.size());
    for (int i = 0; i < m_stored.size(); ++i) {
        const int p = positions[i];
        if (p < 0)
            continue; // a column the statement does not read holds no value
        // Table columns are converted by the dialect to their declared type; a joined column has
        // no declaration, so its value stays as the cursor gives it.
        if (m_index[i] >= 0)
            e[i] = d.fromDb(m_table->columns[m_index[i]], cursor.value(p));
        else if (m_joined.contains(i))
            e[i] = cursor.value(p);
    }
    return e;
}

void ListQueue::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// Each entry must be laid out like m_stored, as entryOf() and entryAt() make it. The reset drops
// the view's selection, which is why fillFrom() selects a row afterwards.
void ListQueue::setEntries(QVector<QVector<QVariant>> entries)
{
    beginResetModel();
    m_rows = std::move(entries);
    endResetModel();
}

// The new row goes to the end whatever order the list has, and its joined columns stay blank,
// because a written record does not carry them.
void ListQueue::append(const db::Record &row)
{
    const int n = int(m_rows.size());
    beginInsertRows({}, n, n);
    m_rows << entryOf(row);
    endInsertRows();
}

void ListQueue::put(int position, const db::Record &row)
{
    if (position < 0 || position >= m_rows.size())
        return;
    // The written record has no joined values, so those of the old entry are carried over; without
    // this they would go blank after each change. They show what the last fill read.
    QVector<QVariant> e = entryOf(row);
    for (int i : m_joined)
        e[i] = m_rows[position][i];
    m_rows[position] = e;
    Q_EMIT dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void ListQueue::removeAt(int position)
{
    if (position < 0 || position >= m_rows.size())
        return;
    beginRemoveRows({}, position, position);
    m_rows.removeAt(position);
    endRemoveRows();
}

// Reorders the entries in memory, without a new query. Columns the entries do not store are
// skipped, and with none left the order stays as it is. The sort is stable, so rows equal in all
// the columns keep their earlier order.
void ListQueue::sortBy(const QStringList &columns)
{
    QVector<int> idx;
    for (const QString &c : columns) {
        const int i = int(m_stored.indexOf(c));
        if (i >= 0)
            idx << i;
    }
    QCollator coll(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Digits inside texts compare as characters, so "10" comes before "9"; codes sort as intended
    // only when they are filled up to one length.
    coll.setNumericMode(false);
    Q_EMIT layoutAboutToBeChanged();
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVector<QVariant> &a, const QVector<QVariant> &b) {
        for (int i : idx) {
            const QVariant &x = a[i], &y = b[i];
            int cmp;
            // The comparison is picked by the type of the values: one text in the pair makes it a
            // text comparison in Turkish order, so a null beside a text counts as an empty text. A
            // null date comes first because its Julian day is the smallest 64-bit number.
            if (x.metaType().id() == QMetaType::QString || y.metaType().id() == QMetaType::QString)
                cmp = coll.compare(x.toString(), y.toString());
            else if (x.metaType().id() == QMetaType::QDate || y.metaType().id() == QMetaType::QDate)
                // Dates by day; a null date comes first.
                cmp = (x.toDate().toJulianDay() < y.toDate().toJulianDay()) ? -1 : (x.toDate().toJulianDay() > y.toDate().toJulianDay() ? 1 : 0);
            else if (x.metaType() == QMetaType::fromType<Decimal>())
                cmp = (x.value<Decimal>() < y.value<Decimal>()) ? -1 : (y.value<Decimal>() < x.value<Decimal>() ? 1 : 0);
            else
                cmp = (x.toLongLong() < y.toLongLong()) ? -1 : (x.toLongLong() > y.toLongLong() ? 1 : 0);
            // The first column that differs decides; later ones break ties. Sorted by two columns,
            // (1, b), (2, a), (1, a) becomes (1, a), (1, b), (2, a).
            if (cmp != 0)
                return cmp < 0;
        }
        // Equal entries must answer false both ways, as std::stable_sort requires a strict order.
        return false;
    });
    Q_EMIT layoutChanged();
}

// Copies the stored key values into a record, which is all that is needed to read the full row.
// The position is not tested here, so the caller passes one that exists.
void ListQueue::keyInto(int position, db::Record &row) const
{
    for (const QString &k : m_keyColumns)
        row.set(k, m_rows[position][m_stored.indexOf(k)]);
}

// A column the entries do not store, or a position outside the list, answers an invalid QVariant,
// which the caller cannot tell from a null by itself.
QVariant ListQueue::value(int position, const QString &column) const
{
    const int i = int(m_stored.indexOf(column));
    return (i < 0 || position < 0 || position >= m_rows.size()) ? QVariant() : m_rows[position][i];
}

// Fills the list with the declaration's own query, without a search.
db::Status fillQueue(Context &c, const ListFormSpec &decl, ListQueue &queue, const std::function<void(int, int)> &progress)
{
    return fillQueue(c, decl, queue, listQuery(c, decl), progress);
}

// Runs the query and replaces the whole content of the queue. With `lastRow` each row is read as a
// full record and the last one is left there; an answer without rows leaves `lastRow` untouched.
db::Status fillQueue(Context &c, const ListFormSpec &decl, ListQueue &queue, const ListQuery &q,
                     const std::function<void(int, int)> &progress, db::Record *lastRow)
{
    // The rows are gathered first and handed to the list in one reset: a list told of
    // every row on its own does work per row that none of its views needs.
    queue.clear();
    db::Cursor cur = c.db->query(q.sql, q.binds);
    const db::TableDef *table = c.db->table(decl.table);
    db::Record row(table);
    // Unless the last row is wanted whole, the entries are read straight from the answer:
    // only the list's columns are converted, each found in the answer once.
    const bool direct = !lastRow && table && queue.table() == table;
    QVector<int> positions;
    QVector<QVector<QVariant>> entries;
    // The size only saves reallocations. When the cursor does not give a positive one, the loop
    // still reads to the end.
    if (const int size = cur.size(); size > 0)
        entries.reserve(size);
    int count = 0, bar = 0;
    db::Status st;
    for (;;) {
        // The direct way only moves the cursor; the other also converts the whole row into `row`,
        // which entryOf() and `lastRow` need.
        st = direct ? cur.next() : cur.next(row);
        if (!st.ok())
            break;
        if (lastRow)
            *lastRow = row;
        ++count;
        // Counts the progress bar round its cycle: with progressCycle 3 the rows 1, 2, 3, 4 give
        // 1, 2, 0, 1.
        if (++bar == decl.list.progressCycle)
            bar = 0;
        if (direct) {
            // The places in the answer are the same for all its rows, so they are looked up at the
            // first row and kept.
            if (count == 1)
                positions = queue.positionsIn(cur);
            entries.append(queue.entryAt(cur, positions, c.db->dialect()));
        } else {
            entries.append(queue.entryOf(row, cur));
        }
        if (progress)
            progress(count, bar);
    }
    // Runs after a failed read too, so the rows read before the failure are shown while the caller
    // gets the error.
    queue.setEntries(std::move(entries));
    // Running out of rows is the normal end of the loop and is turned into success; other codes go
    // back as they are.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// ------------------------------------------------------------------ form

namespace {

// Makes an editable entry whose limits come from the column and are narrowed by the field's digits
// and width. The object is named "SCR:" and the column.
QLineEdit *fieldEntry(QWidget *parent, const db::Column &col, const FormField &f)
{
    EntryRule rule = ruleFor(col, f.digits, f.width);
    // Capitals apply to text entries only; the flag has no effect on a digits, number or date
    // entry.
    rule.capitals = f.capitals && rule.kind == EntryRule::Text;
    QLineEdit *e = newEntry(parent, QStringLiteral("SCR:") + col.name, rule);
    keepExtraKey(e); // the save's check refuses it (entriesValid)
    return e;
}

// The text an entry starts with for a value. An integer with 4 digits shows 7 as "0007" and a null
// as blank; a decimal shows the places of its column, so 350.5 with scale 2 becomes "350.50".
QString shown(const db::Column &col, const FormField &f, const QVariant &v)
{
    if (col.isInteger() && f.digits > 0)
        return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toLongLong(), f.digits, 10, QLatin1Char('0'));
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString(col.scale);
    if (v.metaType().id() == QMetaType::QDate)
        return dateText(v.toDate());
    return v.toString();
}

// Drops the verdict of readTyped(), so it is used for option texts that come from the declaration.
// What a user types is read through EntryCheck::read, which keeps the verdict.
QVariant typed(const db::Column &col, const QString &text) { return readTyped(col, text).value; }

// An entry of the form as "Kayıt" checks it: what it holds must be a value of its column,
// and a key or required entry must not be empty.
struct EntryCheck {
    QString column;
    QString prompt;
    QString help;
    // Set when the form is built, from the field, the key and the mode, and not worked out again
    // at "Kayıt".
    bool required = false;
    QLineEdit *entry = nullptr;
    // Reads the entry's text at the moment of the call, filled with zeros where the column is a
    // digits code, so the check and the saved value come from the same reading.
    std::function<Typed()> read;
};

// The open form as its fields' hooks see it.
class FieldAccess : public FormAccess {
public:
    // The three maps are filled by the add methods as far as a kind of field supports them. Plain
    // entries and text boxes can be set and focused, a drop list and a password only focused, and
    // read-only entries only set. Radio buttons, check boxes and box rows can only be read.
    QHash<QString, std::function<QVariant()>> get;
    QHash<QString, std::function<void(const QVariant &)>> put;
    QHash<QString, QWidget *> widgets;

    // A column without a reader, such as a password or a read-only entry, answers an invalid
    // value.
    QVariant value(const QString &column) const override
    {
        const auto g = get.value(column);
        return g ? g() : QVariant();
    }
    // A column that cannot be set is passed over without a word, so a hook must not count on the
    // value having arrived.
    void setValue(const QString &column, const QVariant &v) override
    {
        if (const auto p = put.value(column))
            p(v);
    }
    void select(const QString &column) override
    {
        if (QWidget *w = widgets.value(column))
            w->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace

namespace {

// Typed passwords: the entry, its field and its column, checked and hashed at "Kayıt".
struct PasswordEntry {
    // Only enabled password entries get here, so a disabled one is neither checked nor hashed.
    QLineEdit *entry;
    FormField field;
    QString column;
};

// One opening of a record form: the window with its fields, and the steps of "Kayıt".
class FormRun {
public:
    // Prepares the row before any field exists: the copy first, then the new-row defaults, then
    // the opening hook. The fields made by build() read their first values from `working`, so
    // changes made later would not show in them.
    FormRun(Context &c, const ListFormSpec &decl, Mode mode, const db::Record &row)
        : c(c), decl(decl), mode(mode), row(row), t(c.db->table(decl.table)), working(t)
    {
        // `working` takes the edits while `row` stays as it was read; save() gives both to
        // write(). `row` is held by reference and must outlive the form.
        working.assignFrom(row);
        if (mode == Mode::Add && decl.form.prepareNew)
            decl.form.prepareNew(c, working);
        w.setObjectName(decl.form.window);
        w.setWindowTitle(decl.form.caption);
        form = new QFormLayout;
        // Entries on these columns are required even when their field does not say so.
        if (const db::Key *k = t->primaryKey())
            for (const db::KeyPart &p : k->parts)
                keyColumns << t->columns[p.column].name;
        if (decl.form.hooks.onOpen)
            decl.form.hooks.onOpen(c, mode, working);
        // Asked once, after the opening hook. It disables the fields as well as "Kayıt".
        viewOnly = decl.form.hooks.viewOnly && decl.form.hooks.viewOnly(c, mode, working);
    }

    // The fields, the buttons and what "Kayıt" and "İptal" do.
    void build(ListQueue *queue, int position, db::Record *written);

    Context &c;
    const ListFormSpec &decl;
    const Mode mode;
    const db::Record &row;
    const db::TableDef *t;
    db::Record working;
    QDialog w;
    // Set only after a successful write; "İptal" and closing the window leave it false.
    bool saved = false;
    // Tells runForm() that the form closed because the row had changed in the database, so it
    // reads the row again and opens a new form.
    bool rowChanged = false;

private:
    QFormLayout *layoutOf(const FormField &f);
    void addField(const FormField &f);
    void addOptions(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    void addDropList(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    void addCheck(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    void addBoxes(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    void addPassword(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    void addMultiLine(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    void addEntries(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled);
    QPushButton *addButtons();
    // The steps of "Kayıt": each false when it told the user why the row is not written.
    bool passwordsHashed(QHash<QString, QString> *hashes);
    bool entriesValid();
    bool rulesMet();
    void save(QPushButton *button, ListQueue *queue, int position, db::Record *written);

    QFormLayout *form = nullptr;
    // Made when the first field with a page comes up; it stays null for a form without pages.
    QTabWidget *sheet = nullptr;
    QHash<QString, QFormLayout *> pages;
    // Reads the value a field holds, by column.
    QList<QPair<QString, std::function<QVariant()>>> getters;
    QList<EntryCheck> checks;
    QStringList keyColumns;
    FieldAccess access;
    bool viewOnly = false;
    QList<PasswordEntry> passwords;
};

// Called once, after the constructor and before the window is shown. The buttons come after the
// fields, because addButtons() lays out what the fields have put into the form and its tabs.
void FormRun::build(ListQueue *queue, int position, db::Record *written)
{
    for (const FormField &f : decl.form.fields)
        addField(f);
    // The readers are copied for the hooks once all fields exist. When two fields edit one column,
    // the later reader replaces the earlier, just as its value does in save().
    for (const auto &[name, get] : getters)
        access.get.insert(name, get);
    QPushButton *save = addButtons();
    // Three things disable "Kayıt": a read-only status where the form heeds it, a form opened for
    // viewing, and the maySave hook answering no. The window still opens, so the row can be looked
    // at.
    if ((decl.form.readOnlyStatusesCannotSave && isReadOnlyStatus(c.kul.STATU)) || viewOnly || (decl.form.hooks.maySave && !decl.form.hooks.maySave(c)))
        save->setEnabled(false);
    QObject::connect(save, &QPushButton::clicked, &w, [this, save, queue, position, written] { this->save(save, queue, position, written); });
}

// The layout a field goes into: the form's own, or its page's on the form's tabs.
QFormLayout *FormRun::layoutOf(const FormField &f)
{
    if (f.page.isEmpty())
        return form;
    if (!sheet) {
        sheet = new QTabWidget(&w);
        sheet->setObjectName(QStringLiteral("SHEET"));
    }
    // Tabs stand in the order in which their pages first appear among the fields; a later field of
    // the same page joins the existing tab.
    if (!pages.contains(f.page)) {
        auto *pageWidget = new QWidget(sheet);
        pages.insert(f.page, new QFormLayout(pageWidget));
        sheet->addTab(pageWidget, f.page);
    }
    return pages.value(f.page);
}

void FormRun::addField(const FormField &f)
{
    // A field is enabled only when the form is not for viewing and both of its conditions, where
    // given, agree. It is decided once, so a value typed later does not enable or disable another
    // field.
    const bool enabled = !viewOnly && (!f.enabledFor || f.enabledFor(c)) && (!f.enabledIn || f.enabledIn(c, mode, working));
    QFormLayout *target = layoutOf(f);
    // The form's own layout is not in a window until addButtons(), so it has no parent widget yet
    // and the dialog itself is taken. A page's layout already has its page.
    QWidget *parent = target->parentWidget() ? target->parentWidget() : &w;
    const bool named = !f.columns.isEmpty();
    if (f.kind == FormField::Options && named)
        addOptions(f, target, parent, enabled);
    else if (f.kind == FormField::DropList && named)
        addDropList(f, target, parent, enabled);
    else if (f.kind == FormField::Check && named && f.options.size() == 2)
        addCheck(f, target, parent, enabled);
    else if (f.kind == FormField::Boxes && named)
        addBoxes(f, target, parent, enabled);
    else if (f.kind == FormField::Password && named)
        addPassword(f, target, parent, enabled);
    else if (f.kind == FormField::MultiLine && named)
        addMultiLine(f, target, parent, enabled);
    else
        addEntries(f, target, parent, enabled);
}

// Radio buttons in a titled box for one column. What a button stores may differ from what it
// shows.
void FormRun::addOptions(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    const QString name = f.columns.first();
    auto *box = new QGroupBox(f.prompt, parent);
    box->setObjectName(QStringLiteral("SCR:") + name);
    auto *boxLay = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    const QString current = working.text(name);
    // The value each radio stores: its own text unless optionValues says otherwise.
    QStringList stored = f.options;
    // With options "Var", "Yok" and optionValues 1, 0 the stored texts are "1" and "0". Options
    // beyond the end of optionValues store their own text.
    for (int i = 0; i < f.optionValues.size() && i < stored.size(); ++i)
        stored[i] = f.optionValues[i].toString();
    for (int i = 0; i < f.options.size(); ++i) {
        auto *radio = new QRadioButton(f.options[i], box);
        radio->setChecked(stored[i] == current);
        group->addButton(radio, i);
        boxLay->addWidget(radio);
    }
    target->addRow(box);
    if (!enabled)
        box->setEnabled(false);
    const db::Column *optCol = t->column(name);
    const db::Column optColumn = optCol ? *optCol : db::Column{};
    const QVariant currentValue = working.value(name);
    const bool typedValues = !f.optionValues.isEmpty();
    getters << qMakePair(name, std::function<QVariant()>([group, stored, currentValue, optColumn, typedValues] {
        const int id = group->checkedId();
        // A row whose value matches no option opens with no button checked; its value is then kept
        // as it was instead of being overwritten.
        if (id < 0)
            return currentValue;
        // A text from optionValues is read as a value of the column, so "1" becomes a number in an
        // integer column; without optionValues the option's text is stored as it is.
        return typedValues ? typed(optColumn, stored[id]) : QVariant(stored[id]);
    }));
}

// One choice can fill several columns at once, such as a code and its part. The choices are asked
// for when the form is built and stay the same while it is open.
void FormRun::addDropList(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("SCR:") + f.columns.first());
    combo->setToolTip(f.help);
    const QList<Choice> choices = f.choices ? f.choices(c) : QList<Choice>{};
    QVariantList current;
    for (const QString &col : f.columns)
        current << working.value(col);
    int at = -1;
    for (int i = 0; i < choices.size(); ++i) {
        combo->addItem(choices[i].text);
        // A choice matches when it has a value for each column and all agree as text, so the
        // number 5 equals "5". The first match is selected.
        bool same = choices[i].values.size() == current.size();
        for (int k = 0; same && k < current.size(); ++k)
            same = choices[i].values[k].toString() == current[k].toString();
        if (same && at < 0)
            at = i;
    }
    // Stays at -1 when no choice fits the row, which leaves the list without a selection.
    combo->setCurrentIndex(at);
    target->addRow(f.prompt, combo);
    if (!enabled)
        combo->setEnabled(false);
    access.widgets.insert(f.columns.first(), combo);
    for (int k = 0; k < f.columns.size(); ++k)
        getters << qMakePair(f.columns[k], std::function<QVariant()>([combo, choices, k, current] {
            const int i = combo->currentIndex();
            // With nothing selected, or a choice that gives no value for this column, the row
            // keeps what it had; saving another field does not blank it.
            return i >= 0 && k < choices[i].values.size() ? choices[i].values[k] : current.value(k);
        }));
}

void FormRun::addCheck(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    const QString name = f.columns.first();
    auto *box = new QCheckBox(f.prompt, parent);
    box->setObjectName(QStringLiteral("SCR:") + name);
    box->setToolTip(f.help);
    // The box is checked only for the first option. A row holding anything else shows it unchecked
    // and takes the second option when saved.
    box->setChecked(working.text(name) == f.options[0]);
    target->addRow(box);
    if (!enabled)
        box->setEnabled(false);
    const QStringList values = f.options;
    const db::Column *col = t->column(name);
    const db::Column column = col ? *col : db::Column{};
    getters << qMakePair(name, std::function<QVariant()>([box, values, column] {
        return typed(column, box->isChecked() ? values[0] : values[1]);
    }));
}

// Several check boxes share one text column, one character each: box i stands for character i.
// With marks A, B, C the text "A0C" checks the first and third box, and unchecking the first gives
// "00C". Each mark must be one character, or the later ones move out of place.
void FormRun::addBoxes(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    const QString name = f.columns.first();
    const QString current = working.text(name);
    auto *line = new QHBoxLayout;
    QList<QCheckBox *> boxes;
    QStringList marks;
    for (int i = 0; i < f.options.size(); ++i) {
        auto *box = new QCheckBox(f.options[i], parent);
        box->setObjectName(f.boxNames.value(i));
        box->setToolTip(f.help);
        // A box without a mark in optionValues gets an empty one and is not shown as checked,
        // whatever the column holds.
        const QString mark = f.optionValues.value(i).toString();
        box->setChecked(!mark.isEmpty() && current.mid(i, 1) == mark);
        if (!enabled)
            box->setEnabled(false);
        line->addWidget(box);
        boxes << box;
        marks << mark;
    }
    line->addStretch();
    target->addRow(f.prompt, line);
    getters << qMakePair(name, std::function<QVariant()>([boxes, marks] {
        QString v;
        // The text is built new from all boxes, with "0" for an unchecked one, so a character of
        // the old value that belongs to no box is not kept.
        for (int i = 0; i < boxes.size(); ++i)
            v += boxes[i]->isChecked() ? marks[i] : QStringLiteral("0");
        return QVariant(v);
    }));
}

void FormRun::addPassword(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    // Never filled from the row: the stored value is a hash and is never shown.
    const QString name = f.columns.first();
    // The entry takes 10 characters unless the field gives a width.
    auto *e = newEntry(parent, QStringLiteral("SCR:") + name, textRule(f.width > 0 ? f.width : 10));
    e->setEchoMode(QLineEdit::Password);
    e->setToolTip(f.help);
    target->addRow(f.prompt, e);
    if (!enabled)
        e->setEnabled(false);
    access.widgets.insert(name, e);
    // There is no reader for this column among the getters, so the plain text does not reach the
    // row; save() sets the hash instead.
    if (enabled)
        passwords << PasswordEntry{e, f, name};
}

void FormRun::addMultiLine(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    const QString name = f.columns.first();
    const db::Column *col = t->column(name);
    auto *edit = new QPlainTextEdit(working.text(name), parent);
    edit->setObjectName(QStringLiteral("SCR:") + name);
    edit->setToolTip(f.help);
    const int held = col ? col->textWidth() : 0;
    // The smaller of the field's width and the column's: 200 and 500 give 200, 600 and 500 give
    // 500. A width of 0 leaves the column's limit, and a column without one leaves the field's.
    const int limit = f.width > 0 && (held <= 0 || f.width < held) ? f.width : held;
    // The box stops at what the column holds and shows what is left.
    target->addRow(f.prompt, limitedTextBox(edit, limit));
    if (!enabled)
        edit->setEnabled(false);
    access.put.insert(name, [edit](const QVariant &v) { edit->setPlainText(v.toString()); });
    access.widgets.insert(name, edit);
    getters << qMakePair(name, std::function<QVariant()>([edit, limit] {
        const QString text = edit->toPlainText();
        // Cut once more when read, so the stored value keeps to the limit whatever the box holds;
        // a limit of 0 means no cut.
        return QVariant(limit > 0 ? text.left(limit) : text);
    }));
}

// A field of entries, one per column, on one line.
void FormRun::addEntries(const FormField &f, QFormLayout *target, QWidget *parent, bool enabled)
{
    auto *line = new QHBoxLayout;
    for (qsizetype ci = 0; ci < f.columns.size(); ++ci) {
        const QString &name = f.columns[ci];
        FormField fc = f; // the field as this one entry sees it (its own digits)
        // A column without its own entry in columnDigits uses the digits of the whole field.
        if (ci < f.columnDigits.size())
            fc.digits = f.columnDigits[ci];
        const db::Column *col = t->column(name);
        // A read-only entry gets neither a reader nor a check, so saving does not take its text
        // back into the row. Hooks can still change what it shows through setValue().
        if (f.readOnly) {
            // A column or a half of the stamp (TARIH, SAAT): shown only.
            auto *e = new QLineEdit(parent);
            e->setObjectName(QStringLiteral("SCR:") + name);
            if (col)
                setUpEntry(e, ruleFor(*col, fc.digits, fc.width));
            else if (name == u"TARIH")
                setUpEntry(e, dateRule());
            else
                setUpEntry(e, textRule(fc.width > 0 ? fc.width : 8)); // the time of the stamp, or a looked-up name
            // The display hook replaces the value of the column as the first text; a later
            // setValue() formats what it is given by the column instead.
            e->setText(f.display ? f.display(c, working) : shown(col ? *col : db::Column{}, fc, working.value(name)));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            const db::Column shownColumn = col ? *col : db::Column{};
            access.put.insert(name, [e, shownColumn, fc](const QVariant &v) { e->setText(shown(shownColumn, fc, v)); });
            line->addWidget(e);
            if (col) {
                const db::Column column = *col;
                access.put.insert(name, [e, column, fc](const QVariant &v) { e->setText(shown(column, fc, v)); });
            }
            continue;
        }
        // An editable entry needs a column to take its limits and type from, so a name the table
        // does not have is left out of the line.
        if (!col)
            continue;
        QLineEdit *e = fieldEntry(parent, *col, fc);
        setEntryPrompt(e, f.prompt);
        e->setText(shown(*col, fc, working.value(name)));
        e->setToolTip(f.help);
        line->addWidget(e);
        if (!enabled)
            e->setEnabled(false);
        const db::Column column = *col;
        access.put.insert(name, [e, column, fc](const QVariant &v) { e->setText(shown(column, fc, v)); });
        access.widgets.insert(name, e);
        // Runs when Enter is pressed in the entry or the focus leaves it. The hook works on the
        // other fields through `access`, which is a member of this form, so the form must stay
        // where it is while the window is open.
        if (f.onAccepted) {
            const auto hook = f.onAccepted;
            Context &ctx = c;
            FieldAccess &fields = access;
            QObject::connect(e, &QLineEdit::editingFinished, &w, [&ctx, &fields, hook, name] { hook(ctx, fields, name); });
        }
        // Only digit codes in text columns are filled with zeros: "12" in a 4-digit code is saved
        // as "0012". Numbers need no filling, as their value is the same.
        const int padTo = col->isInteger() || col->type == db::ColumnType::Decimal ? 0 : fc.digits;
        const auto read = [e, column, padTo] {
            const QString text = e->text().trimmed();
            // An empty entry is not filled, or it would become "0000" and pass the check for a
            // required entry.
            if (padTo > 0 && !text.isEmpty())
                return readTyped(column, text.rightJustified(padTo, QLatin1Char('0')));
            return readTyped(column, e->text());
        };
        getters << qMakePair(name, std::function<QVariant()>([read] { return read().value; }));
        // A row read without a value there (written before the check) can still be changed.
        const bool required = (f.required || keyColumns.contains(name, Qt::CaseInsensitive))
                              && (mode == Mode::Add || !e->text().trimmed().isEmpty());
        // A disabled entry is not checked, as the user could not correct it, but its reader stays,
        // so its value still goes into the row.
        if (enabled)
            checks << EntryCheck{name, f.prompt, f.help, required, e, read};
    }
    line->addStretch();
    target->addRow(f.prompt, line);
}

// "Kayıt" and "İptal" below the fields, which scroll when the form is taller than the
// screen; answers "Kayıt".
QPushButton *FormRun::addButtons()
{
    // The default button, so Enter in an entry saves the form.
    auto *save = new QPushButton(QStringLiteral("Kayıt"), &w);
    save->setObjectName(QStringLiteral("BKABUL"));
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &w);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    // The form's layout gets its place in the window only here, after all fields are in it.
    fields->addLayout(form);
    if (sheet)
        fields->addWidget(sheet);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(scrolledFields(&w, fields), 1);
    lay->addLayout(buttons);
    // Both calls go through the widgets already in the window, so they come after the layout is
    // complete. In delete mode "Kayıt" stays usable, as it carries out the deletion.
    if (mode == Mode::Delete)
        showForDeletion(&w);
    else
        focusFirstEntry(&w);
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    return save;
}

// A typed password meets its rules first; it is kept only as its hash.
bool FormRun::passwordsHashed(QHash<QString, QString> *hashes)
{
    for (const PasswordEntry &p : std::as_const(passwords)) {
        const QString typedText = p.entry->text();
        QString problem;
        if (rtrim(typedText).isEmpty()) {
            // An empty password is a problem only in a new row. In an existing one it means no
            // change: no hash is added and the stored one stays. Trailing blanks alone count as
            // empty.
            if (mode == Mode::Add)
                problem = emptyMessage(p.field.prompt, p.field.help);
        } else if (p.field.passwordRules) {
            problem = p.field.passwordRules(typedText);
        }
        if (!problem.isEmpty()) {
            ui().message(problem);
            p.entry->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The rules and the hash both get the text as typed, with its trailing blanks; only the
        // test for empty ignores them.
        if (!rtrim(typedText).isEmpty())
            hashes->insert(p.column, hashPassword(typedText));
    }
    return true;
}

// What was typed must be a value of its column, and no key may be left empty.
bool FormRun::entriesValid()
{
    // Goes through the entries in the order they were added and stops at the first problem, so the
    // user gets one message and the cursor in the entry it is about.
    for (const EntryCheck &ch : std::as_const(checks)) {
        const Typed v = ch.read();
        QString problem;
        const EntryRule rule = ch.entry ? entryRule(ch.entry) : EntryRule();
        // Digit and number entries keep one key too many on purpose. "20111" in a 4-digit entry
        // has 5 characters and is refused here, before its value is judged, since 20111 may well
        // be a valid number for the column.
        if (ch.entry && rule.kind != EntryRule::Text && rule.kind != EntryRule::Date && rule.length > 0
            && ch.entry->text().trimmed().size() > rule.length) {
            problem = refusalMessage(ch.entry); // a key typed beyond the entry's length
        } else if (!v.ok) {
            // The message follows the column's type: an impossible date, a text longer than the
            // column, or else what is not a number.
            const db::Column *col = t->column(ch.column);
            problem = !col || col->type == db::ColumnType::Date ? dateMessage(ch.prompt, ch.entry ? ch.entry->text() : QString())
                      : col->isText() ? textMessage(ch.prompt, col->textWidth())
                                      : numberMessage(ch.prompt);
        } else if (v.empty && ch.required) {
            problem = emptyMessage(ch.prompt, ch.help);
        }
        if (!problem.isEmpty()) {
            ui().message(problem);
            ch.entry->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// The form's own rules on the completed row: the module's, the user's unit, the checks.
bool FormRun::rulesMet()
{
    // The hook's refusal ends the save without a message from here.
    if (decl.form.hooks.saves && !decl.form.hooks.saves(c, working, mode))
        return false;
    // A user of unit 0 passes for any row. Otherwise the unit of the row, from unitOf when given
    // and else from the column, must equal the user's: unit 3 cannot save a row of unit 5.
    if ((!decl.form.unitCheck.column.isEmpty() || decl.form.unitCheck.unitOf) && c.kul.BIRKODU != 0
        && (decl.form.unitCheck.unitOf ? decl.form.unitCheck.unitOf(c, working) : working.integer(decl.form.unitCheck.column)) != c.kul.BIRKODU) {
        ui().message(QStringLiteral("Birim Koduna Dikkat Ediniz"));
        // Closing here throws away what was typed, unless the declaration keeps the form open for
        // a correction.
        if (!decl.form.unitCheck.keepsFormOpen)
            w.reject();
        return false;
    }
    if (decl.form.hooks.validate) {
        const QString problem = decl.form.hooks.validate(c, working, mode);
        if (!problem.isEmpty()) {
            ui().message(problem);
            return false;
        }
    }
    // Gets the open form as well, so it can move the cursor or set entries before its message is
    // shown.
    if (decl.form.hooks.validateInForm) {
        const QString problem = decl.form.hooks.validateInForm(c, working, mode, access);
        if (!problem.isEmpty()) {
            ui().message(problem);
            return false;
        }
    }
    return true;
}

// The order matters: checks on the entries, values into the row, hashes, the completing hook, the
// rules on the finished row, then the write. Each refusal returns with the form as it stands,
// except the unit check, which may close it.
void FormRun::save(QPushButton *button, ListQueue *queue, int position, db::Record *written)
{
    if (!button->isEnabled())
        return;
    QHash<QString, QString> hashes;
    // A deletion skips the checks, so a row with values that would be refused today can still be
    // deleted.
    if (mode != Mode::Delete && (!passwordsHashed(&hashes) || !entriesValid()))
        return;
    // Done only after the checks have passed, as a reader gives back a value without saying
    // whether the text was right.
    for (const auto &[name, get] : getters)
        working.set(name, get());
    for (auto it = hashes.cbegin(); it != hashes.cend(); ++it)
        working.set(it.key(), it.value());
    // Runs before the rules, which therefore see the values it has filled in.
    if (decl.form.hooks.complete)
        decl.form.hooks.complete(c, working);
    if (!rulesMet())
        return;
    const WriteResult r = write(c, decl.update, mode, working, row);
    switch (r.outcome) {
    case WriteResult::Saved:
        // The list is kept in step without a new query: a new row goes to its end, a changed one
        // is replaced, a deleted one is taken out.
        if (queue) {
            if (mode == Mode::Add)
                queue->append(working);
            else if (mode == Mode::Change)
                queue->put(position, working);
            else
                queue->removeAt(position);
        }
        saved = true;
        // The caller gets the row as it was written, completed values included, and after a
        // deletion the row that was deleted.
        if (written)
            *written = working;
        w.accept();
        break;
    case WriteResult::Abandoned:
        w.reject();
        break;
    case WriteResult::Failed:
        if (!r.message.isEmpty())
            ui().message(r.message);
        // The form closes because its values rest on an outdated row; runForm() then opens a new
        // one. On another failure it stays open with what was typed, so the user can try again,
        // unless the declaration closes it.
        if (r.rowChanged()) {
            rowChanged = true;
            w.reject();
        } else if (decl.form.closeOnFailedWrite) {
            w.reject();
        }
        break;
    }
}

} // namespace

// Opens the form and returns when it is closed, true when the row was written or deleted.
// `position` is the row's place in `queue`, or -1 for a new row.
bool runForm(Context &c, const ListFormSpec &decl, Mode mode, const db::Record &row, ListQueue *queue, int position,
             db::Record *written)
{
    FormRun run(c, decl, mode, row);
    run.build(queue, position, written);
    ui().runModal(&run.w);
    if (run.rowChanged) {
        // Another workstation changed or deleted the row: the list and a new form show it
        // as it is now; a row that is gone leaves the list.
        db::Record now(run.t);
        // Copies the old row to have its key; get() then reads the current values over it.
        now.assignFrom(row);
        const bool found = c.db->get(now).ok();
        if (queue && position >= 0 && position < queue->rowCount()) {
            if (found)
                queue->put(position, now);
            else
                queue->removeAt(position);
        }
        // Opens the form again on the fresh row, without what was typed before, and repeats this
        // as long as the row keeps changing. The result is that of the last form, or false when
        // the row is gone.
        return found && runForm(c, decl, mode, now, queue, position, written);
    }
    return run.saved;
}

// ------------------------------------------------------------------ list

namespace {

// The window of a list: buttons, optional searches, sort tabs, the view and a counter. Rows come
// in through fillFrom(), and forms opened from here change the queue directly.
class ListWindow : public QDialog {
public:
    ListWindow(Context &c, const ListFormSpec &decl) : m_c(c), m_spec(decl)
    {
        setObjectName(decl.list.window);
        setWindowTitle(decl.list.caption);
        m_queue = new ListQueue(c.db->table(decl.table), decl.list.columns, this);

        auto *add = button("Ekle", "EKLE");
        auto *change = button("Düzelt", "DUZELT");
        auto *del = button("Sil", "SIL");
        auto *exit = exitButton(this);
        const QList<QPushButton *> named = {add, change, del, exit};
        // The names go by position: "Ekle", "Düzelt", "Sil", then the exit button. A shorter list
        // leaves the rest with their default names.
        for (int i = 0; i < decl.list.buttonNames.size() && i < named.size(); ++i)
            named[i]->setObjectName(decl.list.buttonNames[i]);
        // Deletion the user may not do is disabled; deletion or adding the list does not offer is
        // hidden.
        if (decl.list.mayDelete && !decl.list.mayDelete(c))
            del->setEnabled(false);
        if (!decl.list.offersDeletion)
            del->hide();
        if (!decl.list.offersAdd)
            add->hide();

        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("SHEET"));
        for (int i = 0; i < decl.list.tabs.size(); ++i)
            m_tabs->addTab(decl.list.tabs[i].caption);

        m_view = listView(this, decl.list.control, m_queue);
        // The keys do not pass through the buttons, so the conditions that hide or disable those
        // are tested again here.
        onListKeys(m_view, [this] {
            if (m_spec.list.offersAdd)
                onAdd();
        }, [this] {
            if (m_spec.list.offersDeletion && (!m_spec.list.mayDelete || m_spec.list.mayDelete(m_c)))
                openSelected(Mode::Delete);
        });

        m_bar = listProgress(this, decl.list.progressCycle);
        m_count = countLabel(this);

        auto *top = new QHBoxLayout;
        top->addWidget(add);
        top->addWidget(change);
        top->addWidget(del);
        for (const ListButton &lb : decl.list.buttons) {
            auto *b = new QPushButton(lb.caption, this);
            b->setObjectName(lb.objectName);
            b->setAutoDefault(false);
            const QString proc = lb.procedure;
            const auto action = lb.action;
            const bool refill = lb.refillsList;
            // An action gets the queue and the selected position, which is negative when no row is
            // selected; without an action the named procedure is called.
            connect(b, &QPushButton::clicked, this, [this, proc, action, refill] {
                if (action)
                    action(m_c, *m_queue, selected());
                else
                    procedures().call(m_c, proc);
                if (refill)
                    fill();
            });
            top->addWidget(b);
        }
        top->addStretch();
        top->addWidget(exit);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(countCaption(this, decl.list.counterText));
        bottom->addWidget(m_count);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(top);
        if (decl.list.search.query || decl.list.search.answer) {
            if (!decl.list.search.modes.isEmpty()) {
                auto *box = new QGroupBox(decl.list.search.modePrompt, this);
                box->setObjectName(decl.list.search.modeName);
                auto *modeRow = new QHBoxLayout(box);
                m_modes = new QButtonGroup(this);
                for (int i = 0; i < decl.list.search.modes.size(); ++i) {
                    auto *r = new QRadioButton(decl.list.search.modes[i], box);
                    r->setObjectName(decl.list.search.modeName + QLatin1Char(':') + QString::number(i + 1));
                    r->setChecked(i == 0);
                    // Ids start at 1 and reach the answer hook as the search mode; a search
                    // without radio buttons passes 1.
                    m_modes->addButton(r, i + 1);
                    modeRow->addWidget(r);
                }
                modeRow->addStretch();
                lay->addWidget(box);
            }
            auto *searchRow = new QHBoxLayout;
            QWidget *searchControl = nullptr;
            if (decl.list.search.choices) {
                // A drop list: it shows the start text until a text is chosen.
                m_searchChoice = new QComboBox(this);
                m_searchChoice->setObjectName(decl.list.search.entryName);
                // The call also sets m_searchStart, so it must come before the two lines that use
                // it.
                m_searchChoice->addItems(decl.list.search.choices(c, &m_searchStart));
                m_searchChoice->setPlaceholderText(m_searchStart);
                // When the start text is not among the choices the index is -1, and the
                // placeholder shows the text instead.
                m_searchChoice->setCurrentIndex(int(m_searchChoice->findText(m_searchStart)));
                searchControl = m_searchChoice;
            } else if (!decl.list.search.entryName.isEmpty()) {
                m_searchEntry = new QLineEdit(this);
                m_searchEntry->setObjectName(decl.list.search.entryName);
                searchControl = m_searchEntry;
            }
            // A full rule goes before a plain width; with neither the entry keeps Qt's defaults.
            if (m_searchEntry && (decl.list.search.rule || decl.list.search.width > 0))
                setUpEntry(m_searchEntry, decl.list.search.rule ? *decl.list.search.rule : textRule(decl.list.search.width));
            if (decl.list.search.shared) {
                if (m_searchChoice)
                    sharesWorkingValue(m_searchChoice, decl.list.search.shared(c));
                else
                    sharesWorkingValue(m_searchEntry, decl.list.search.shared(c));
            }
            if (m_searchEntry && decl.list.search.initial)
                m_searchEntry->setText(decl.list.search.initial(c));
            auto *searchButton = new QPushButton(decl.list.search.buttonCaption, this);
            searchButton->setObjectName(decl.list.search.buttonName);
            // Without this, Enter in the entry could press a button of the dialog besides running
            // the search through returnPressed.
            searchButton->setAutoDefault(false);
            connect(searchButton, &QPushButton::clicked, this, &ListWindow::search);
            if (m_searchEntry)
                connect(m_searchEntry, &QLineEdit::returnPressed, this, &ListWindow::search);
            if (searchControl) {
                searchRow->addWidget(new QLabel(decl.list.search.prompt, this));
                searchRow->addWidget(searchControl);
            }
            searchRow->addWidget(searchButton);
            searchRow->addStretch();
            lay->addLayout(searchRow);
        }
        for (int i = 0; i < decl.list.searches.size(); ++i) {
            const SearchWindow &sw = decl.list.searches[i];
            auto *b = new QPushButton(sw.buttonCaption, this);
            b->setObjectName(sw.buttonName);
            b->setAutoDefault(false);
            if (sw.window.isEmpty()) {
                // The fields stand above the list, edited in place.
                auto *row = new QHBoxLayout;
                // The window holds one set of such fields, so a list has room for one search
                // without a window of its own.
                m_inline = std::make_unique<SearchFields>(c, sw.fields, this, row);
                row->addWidget(b);
                row->addStretch();
                lay->addLayout(row);
            } else {
                // The row ends with the stretch and the exit button, so two from the end is just
                // before them: with three buttons the count is 5 and the new one goes to place 3.
                top->insertWidget(top->count() - 2, b);
            }
            connect(b, &QPushButton::clicked, this, [this, i] { runSearch(i); });
        }
        lay->addWidget(m_tabs);
        lay->addWidget(m_view, 1);
        lay->addLayout(bottom);
        sizeWindow(this, 720, 520);
        focusFirstEntry(this);

        connect(add, &QPushButton::clicked, this, &ListWindow::onAdd);
        connect(change, &QPushButton::clicked, this, [this] { openSelected(Mode::Change); });
        connect(del, &QPushButton::clicked, this, [this] {
            // Asked again at the click, since the answer of the hook may have changed since the
            // window was built.
            if (!m_spec.list.offersDeletion || (m_spec.list.mayDelete && !m_spec.list.mayDelete(m_c)))
                return;
            openSelected(Mode::Delete);
        });
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_view, &QTableView::doubleClicked, this, [this] {
            if (selected() >= 0)
                openSelected(Mode::Change);
        });
        // Connected after the tabs were added, because the first added tab already emits this
        // signal. The list thus opens in the order of its query and is sorted when the user
        // changes the tab.
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
            if (i >= 0 && i < m_spec.list.tabs.size())
                m_queue->sortBy(m_spec.list.tabs[i].columns);
        });
    }

    void fill()
    {
        if (m_spec.list.search.query || m_spec.list.search.answer || !m_spec.list.searches.isEmpty()) {
            // A list filled by a search is empty until the first search.
            setCounter(0);
            m_bar->setValue(0);
            return;
        }
        fillFrom(listQuery(m_c, m_spec));
    }

    // Runs the search row. A message or a focus in the answer leaves the list as it is, an answer
    // without a query empties it, and a query fills it.
    void search()
    {
        // A drop list with nothing selected searches for its start text, which is also what it
        // shows then.
        const QString typed = m_searchChoice ? (m_searchChoice->currentIndex() >= 0 ? m_searchChoice->currentText() : m_searchStart)
                              : m_searchEntry ? m_searchEntry->text()
                                              : QString();
        // The answer hook goes before the plain query when both are declared.
        if (m_spec.list.search.answer) {
            const SearchAnswer a = m_spec.list.search.answer(m_c, m_modes ? m_modes->checkedId() : 1, typed);
            if (!a.message.isEmpty())
                ui().message(a.message);
            if (!a.message.isEmpty() || !a.focus.isEmpty()) {
                if (m_searchEntry)
                    m_searchEntry->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (!a.query) {
                m_queue->clear();
                setCounter(0);
                m_bar->setValue(0);
                return;
            }
            fillFrom(ListQuery{a.query->sql, a.query->binds});
            return;
        }
        const std::optional<ListQuery> q = m_spec.list.search.query(m_c, typed);
        if (!q && m_searchChoice)
            m_searchChoice->setFocus(Qt::OtherFocusReason);
        if (!q) {
            m_queue->clear();
            setCounter(0);
            m_bar->setValue(0);
            return;
        }
        fillFrom(*q);
    }

    void runSearch(int i)
    {
        const SearchWindow &sw = m_spec.list.searches[i];
        SearchValues v;
        // Fields above the list are checked first and written back only when nothing was refused;
        // their values are taken after that. A refusal may come without a message, so both signs
        // are tested.
        if (sw.window.isEmpty()) {
            QString focus;
            bool refused = false;
            QString problem = m_inline->check(&focus, &refused);
            if (problem.isEmpty() && !refused) {
                m_inline->writeBack();
                v = m_inline->values();
            } else {
                if (!problem.isEmpty())
                    ui().message(problem);
                if (QWidget *w = m_inline->control(focus))
                    w->setFocus(Qt::OtherFocusReason);
                return;
            }
        } else if (!runSearchWindow(m_c, sw, &v, &m_numbers)) {
            return;
        }
        const SearchAnswer a = sw.query(m_c, v);
        if (!a.message.isEmpty()) {
            ui().message(a.message);
            // Only fields above the list can take the cursor; a search window is already closed by
            // now.
            if (QWidget *w = m_inline ? m_inline->control(a.focus) : nullptr)
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!a.query) {
            m_queue->clear();
            setCounter(0);
            m_bar->setValue(0);
            return;
        }
        fillFrom(ListQuery{a.query->sql, a.query->binds});
    }

    // The one way rows get into the list. Asking for the last row makes fillQueue() read whole
    // records, which lets "Ekle" start from a full row and not only from the columns shown.
    void fillFrom(const ListQuery &q)
    {
        Progress progress(m_bar, [this](int n) { setCounter(n); });
        db::Record last(m_c.db->table(m_spec.table));
        const db::Status st = fillQueue(m_c, m_spec, *m_queue, q, [&](int count, int) { progress.step(count); }, &last);
        progress.finish(m_queue->rowCount());
        // An empty answer keeps the earlier m_lastRow; otherwise the last row read is remembered
        // and selected.
        if (m_queue->rowCount() > 0) {
            m_lastRow = last;
            m_view->selectRow(m_queue->rowCount() - 1);
        }
        fitColumns(m_view);
        // Shown after the list is filled, so the rows read before the failure are already on the
        // screen.
        if (!st.ok())
            showFailure({}, st);
    }


private:
    QPushButton *button(const char *text, const char *name)
    {
        return listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
    }
    int selected() const { return selectedRow(m_view); }
    void setCounter(int n) { showCount(m_count, n); }

    void onAdd()
    {
        // A copy, not m_lastRow itself: runForm() compares against this row while it writes the
        // saved one into m_lastRow.
        db::Record start(m_c.db->table(m_spec.table));
        if (m_spec.form.addStartsFromLastRow && m_lastRow.isValid())
            start = m_lastRow;
        // A form of the module's own replaces runForm(). It gets the queue to update itself, and
        // m_lastRow is not renewed from it.
        if (m_spec.form.hooks.openForm)
            m_spec.form.hooks.openForm(m_c, Mode::Add, start, m_queue, -1);
        else if (!runForm(m_c, m_spec, Mode::Add, start, m_queue, -1, &m_lastRow) && m_spec.form.unsavedFormClearsLastRow)
            m_lastRow = db::Record();
        if (m_queue->rowCount() > 0)
            m_view->selectRow(m_queue->rowCount() - 1);
        setCounter(m_queue->rowCount());
    }
    void openSelected(Mode mode)
    {
        const int pos = selected();
        if (pos < 0)
            return;
        // The list holds only some columns, and they may be old, so the whole row is read by its
        // key before the form opens.
        db::Record row(m_c.db->table(m_spec.table));
        m_queue->keyInto(pos, row);
        if (!m_c.db->get(row).ok())
            return; // the row is gone: nothing happens
        // Remembered before the form opens, so "Ekle" may start from a row that was only looked
        // at.
        m_lastRow = row;
        if (m_spec.form.hooks.openForm)
            m_spec.form.hooks.openForm(m_c, mode, row, m_queue, pos);
        else if (!runForm(m_c, m_spec, mode, row, m_queue, pos, &m_lastRow) && m_spec.form.unsavedFormClearsLastRow)
            m_lastRow = db::Record();
        else if (mode == Mode::Delete && m_spec.form.unsavedFormClearsLastRow)
            m_lastRow = db::Record(); // the row is gone
        setCounter(m_queue->rowCount());
    }

    Context &m_c;
    // Held by reference like the context, so the declaration must live as long as the window.
    const ListFormSpec &m_spec;
    ListQueue *m_queue;
    QTabBar *m_tabs;
    QTableView *m_view;
    QProgressBar *m_bar;
    QLabel *m_count;
    QLineEdit *m_searchEntry = nullptr;
    QComboBox *m_searchChoice = nullptr; // the search's drop list, instead of the entry
    QButtonGroup *m_modes = nullptr;     // the search's radio buttons, when it has any
    QString m_searchStart;               // the text the drop list starts with
    // Invalid until a row has been read, and again after it is cleared; onAdd() tests this before
    // it starts from it.
    db::Record m_lastRow; // the last row read or written (where "Ekle" may start from)
    std::unique_ptr<SearchFields> m_inline; // the fields of a search above the list
    QHash<QString, int> m_numbers;          // the search windows' own numbers while the list is open
};

} // namespace

void runList(Context &c, const ListFormSpec &decl)
{
    ListWindow w(c, decl);
    // Shown before it is filled, so the progress bar and the counter can be seen while the rows
    // are read. runModal() then keeps the window, which lives on the stack, until it is closed.
    w.show();
    w.fill();
    ui().runModal(&w);
}

} // namespace ogris::engine
