// Departments and equivalence departments: the list, the working copies and the update
// routines BOLUPD (department row) and esdupd (its equivalence) of the module esdbol.

#include "esdbol.h"

#include "engine/listform.h"
#include "interaction.h"
#include "lookups.h"
#include "modules.h"
#include "picklists.h"
#include "procedures.h"

#include <QCollator>
#include <QColor>

namespace ogris::reference {

namespace {

// Maintains departments and, for a department that counts as another one, a row in a second table
// naming that other. EsdbolQueue holds the listed rows as a Qt table model; Esdbol fills it by a
// search, copies a selected row into the working records scr and scr2, and writes these back
// through BOLUPD and esdupd. The rule joining the tables is that a department whose ESDBLKD equals
// its own code stands for itself and needs no equivalence row. Changes and deletions read the
// stored row again first, and after a successful write the caches and then the queue are brought
// up to date.
const QString departmentTable = QStringLiteral("ogr.BOLUM1");
const QString equivalenceTable = QStringLiteral("ogr.ESDBOL2");
const QString unitTable = QStringLiteral("ogr.FAKULTE1");

const QString BIRKOD = QStringLiteral("BIRKOD");
const QString BOLKOD = QStringLiteral("BOLKOD");
const QString BOLADI = QStringLiteral("BOLADI");
const QString ESDBLKD = QStringLiteral("ESDBLKD");
const QString EBOLAD = QStringLiteral("EBOLAD");
const QString UYGTAR = QStringLiteral("UYGTAR");
const QString LOG = QStringLiteral("LOG");
const QString ISLEM = QStringLiteral("ISLEM");

// Texts of the window and its routines.
const QString errorText = QStringLiteral("Hatalı İşlem Yaptınız !!! err:");
const QString missingEquivalenceOnList = QStringLiteral("Bölümün eşdeğer kaydı ilgili tabloda bulunmadı...(esdbol)");
const QString noEquivalenceCode = QStringLiteral("Eşdeğer Ders Kodunu Girmediniz...");
const QString unitWarning = QStringLiteral("Birim Koduna Dikkat Ediniz");

// The columns of the first tab that the user edits; the equivalence code, the placement
// scores and the audit columns are kept as stored.
const QStringList editedColumns = {
    QStringLiteral("OSYMKODU"), QStringLiteral("BOLADI"),      QStringLiteral("INGDERSAD"),  QStringLiteral("OGRDER"),
    QStringLiteral("INGOGRDER"), QStringLiteral("BOLSURE"),    QStringLiteral("INGBOLSURE"), QStringLiteral("KAYSEK"),
    QStringLiteral("INGKAYSEK"), QStringLiteral("PROGTURU"),   QStringLiteral("INGPROGTURU"), QStringLiteral("BOLAMAC"),
    QStringLiteral("INGBOLAMAC"), QStringLiteral("BOLBSK"),    QStringLiteral("OSKODU"),     QStringLiteral("PUANTUR"),
    QStringLiteral("YOSKODU")};

// A text cut to what the column holds.
QString fit(const db::Record &r, const QString &column, const QString &text)
{
    // Without a table, a known column or a positive width there is no limit to apply, and the text
    // passes uncut.
    const db::Column *col = r.table() ? r.table()->column(column) : nullptr;
    return col && col->textWidth() > 0 ? text.left(col->textWidth()) : text;
}

// The row's key in the four-digit text form that ESDBLKD is compared with.
QString ownCode(const db::Record &r) { return departmentCode(r.integer(BIRKOD), r.integer(BOLKOD)); }

// The equivalence code as stored, blanks removed.
QString storedEquivalence(const db::Record &r) { return r.text(ESDBLKD).trimmed(); }

// Reads by key into a fresh record. *out is assigned even when the read fails, so callers must
// look at the status before they use it.
db::Status readDepartment(Context &c, long long birkod, long long bolkod, db::Record *out)
{
    db::Record r(c.db->table(departmentTable));
    r.set(BIRKOD, birkod).set(BOLKOD, bolkod);
    const db::Status st = c.db->get(r);
    *out = r;
    return st;
}

// Works as readDepartment does. The key is the department's own pair; the code it counts as is an
// ordinary column, ESDBLKD.
db::Status readEquivalence(Context &c, long long birkod, long long bolkod, db::Record *out)
{
    db::Record r(c.db->table(equivalenceTable));
    r.set(BIRKOD, birkod).set(BOLKOD, bolkod);
    const db::Status st = c.db->get(r);
    *out = r;
    return st;
}

// This text only goes into failure reports; the keyed reads themselves use the record and not this
// statement.
QString keyRead(const QString &table) { return QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? AND BOLKOD = ?").arg(table); }

QString failure(const db::Status &st) { return errorText + QString::number(st.code); }

// The failure text of esdupd: the code and the driver's text.
QString esdupdFailure(const db::Status &st)
{
    return QStringLiteral("Hatalı İşlem Yaptınız !!! errorcode:") + QString::number(st.code) + QStringLiteral(" filerr:") + st.text;
}

// The code typed into a four-digit field as "BBKK" (0 for anything that is not a number).
long long typedCode(const QString &typed) { return codeNumber(typed); }

} // namespace

// Pads both parts to two digits, so 3 and 7 give "0307". Both must lie between 0 and 99: a longer
// part would lengthen the code, and splitting it by / 100 and % 100 would no longer give the same
// pair.
QString departmentCode(long long birkod, long long bolkod)
{
    return QStringLiteral("%1%2").arg(birkod, 2, 10, QLatin1Char('0')).arg(bolkod, 2, 10, QLatin1Char('0'));
}

// ------------------------------------------------------------------ EsdbolQueue

int EsdbolQueue::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
// The table is flat: a valid parent is a cell and has no children, hence 0 here as in rowCount.
int EsdbolQueue::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QColor EsdbolQueue::colour(int style)
{
    switch (style) {
    case StyleBlue: return QColor(0, 0, 255);
    case StyleGreen: return QColor(0, 128, 0);
    case StyleRed: return QColor(255, 0, 0);
    default: return QColor(0, 0, 0);
    }
}

QVariant EsdbolQueue::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const EsdbolEntry &e = m_rows[index.row()];
    if (role == Qt::DisplayRole) {
        // There is no default case; an unknown column falls out of the switch and ends at the
        // empty value below.
        switch (index.column()) {
        case Birim: return QStringLiteral("%1").arg(e.BIRKOD, 2, 10, QLatin1Char('0'));
        case Bolum: return QStringLiteral("%1").arg(e.BOLKOD, 2, 10, QLatin1Char('0'));
        case Ebkd: return e.ESDBLKD;
        case BolumAdi: return e.BOLADI;
        case EsdegerAdi: return e.EBOLAD;
        }
    }
    // The styles are set per entry by entryOf and colour just the code and the equivalent's name;
    // the other columns stay black.
    if (role == Qt::ForegroundRole) {
        if (index.column() == Ebkd)
            return colour(e.STIL1);
        if (index.column() == EsdegerAdi)
            return colour(e.STIL2);
        return colour(StyleNone);
    }
    return {};
}

QVariant EsdbolQueue::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Birim: return QStringLiteral("BİRİM");
    case Bolum: return QStringLiteral("BÖLÜM");
    case Ebkd: return QStringLiteral("EBKD");
    case BolumAdi: return QStringLiteral("BÖLÜM ADI");
    case EsdegerAdi: return QStringLiteral("EŞEDEĞER BÖLÜM ADI");
    }
    return {};
}

// Linear search by key. The -1 for an unlisted department may be passed on to put or removeAt,
// which ignore it.
int EsdbolQueue::find(int birkod, int bolkod) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].BIRKOD == birkod && m_rows[i].BOLKOD == bolkod)
            return i;
    return -1;
}

void EsdbolQueue::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void EsdbolQueue::append(const EsdbolEntry &e)
{
    const int n = int(m_rows.size());
    // Qt wants the new range announced before the list changes. First and last are both n because
    // one row is added: with three rows listed, the new one is row 3.
    beginInsertRows({}, n, n);
    m_rows << e;
    endInsertRows();
}

void EsdbolQueue::put(int position, const EsdbolEntry &e)
{
    if (position < 0 || position >= m_rows.size())
        return;
    m_rows[position] = e;
    // Reports the whole row as changed, since a new entry can alter the colours as well as the
    // texts.
    Q_EMIT dataChanged(index(position, 0), index(position, ColumnCount - 1));
}

// Positions out of range are ignored, so callers can hand over the result of find without testing
// it.
void EsdbolQueue::removeAt(int position)
{
    if (position < 0 || position >= m_rows.size())
        return;
    beginRemoveRows({}, position, position);
    m_rows.removeAt(position);
    endRemoveRows();
}

// Sorts the entries in place, so a position taken before the call may mean another entry after it.
// The sorts are stable: entries with equal keys keep their earlier order, so sorting by unit and
// then by name leaves equal names in code order.
void EsdbolQueue::sortByColumn(int column)
{
    // Names are compared by Turkish rules, which put Ç directly after C; a plain comparison of
    // code points would put it after Z.
    QCollator coll(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto byKey = [](const EsdbolEntry &a, const EsdbolEntry &b) {
        return a.BIRKOD != b.BIRKOD ? a.BIRKOD < b.BIRKOD : a.BOLKOD < b.BOLKOD;
    };
    Q_EMIT layoutAboutToBeChanged();
    switch (column) {
    case Ebkd:
        // Compared as text, which is also numeric order for codes padded to four digits: "0307"
        // comes before "1201".
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const EsdbolEntry &a, const EsdbolEntry &b) { return a.ESDBLKD < b.ESDBLKD; });
        break;
    case BolumAdi:
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const EsdbolEntry &a, const EsdbolEntry &b) { return coll.compare(a.BOLADI, b.BOLADI) < 0; });
        break;
    case EsdegerAdi:
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const EsdbolEntry &a, const EsdbolEntry &b) { return coll.compare(a.EBOLAD, b.EBOLAD) < 0; });
        break;
    // The unit and department columns both sort by the full key, unit first.
    default:
        std::stable_sort(m_rows.begin(), m_rows.end(), byKey);
        break;
    }
    Q_EMIT layoutChanged();
}

// ------------------------------------------------------------------ what BOLUPD does differently

namespace {

// The fixed rules shared by adding, changing and deleting a department. deleteDepartment takes a
// copy to attach its own callback, so nothing belonging to a single call may be stored here.
const engine::UpdateSpec &bolupdSpec()
{
    static const engine::UpdateSpec decl = [] {
        engine::UpdateSpec s;
        s.table = departmentTable;
        s.auditPath = QStringLiteral("ESDBOL(BOLUPD)");
        s.separator = QStringLiteral("&*");
        s.deletionLabel = QStringLiteral("BLMFILE");
        s.deletionText = [](const db::Record &r) { return ownCode(r) + QLatin1Char('-') + r.text(BOLADI); };
        s.errorText = errorText;
        // A deletion whose stamping put fails ends without a message.
        s.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

} // namespace

// ------------------------------------------------------------------ Esdbol

Esdbol::Esdbol(Context &c) : scr(c.db->table(departmentTable)), scr2(c.db->table(equivalenceTable)), m_c(c) {}

// Looks at the user's status alone. The unit is a separate test, unitAllows, and the save and
// delete actions require both.
bool Esdbol::maySave() const { return !engine::isReadOnlyStatus(m_c.kul.STATU); }

// A user of unit 0 may write for every unit, others only for their own: a user of unit 3 is
// refused a row of unit 5. The warning is shown here, so callers just return.
bool Esdbol::unitAllows(long long rowUnit)
{
    if (m_c.kul.BIRKODU != 0 && rowUnit != m_c.kul.BIRKODU) {
        ui().message(unitWarning);
        return false;
    }
    return true;
}

// Each choice is the two-digit unit code, a blank and the name. searchByUnit takes the code back
// from the first two characters, so the layout must not change without it.
QStringList Esdbol::unitChoices()
{
    QStringList out;
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY BIRKODU").arg(unitTable);
    db::Cursor cur = m_c.db->query(sql);
    db::Record r(m_c.db->table(unitTable));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out << QStringLiteral("%1").arg(r.integer(QStringLiteral("BIRKODU")), 2, 10, QLatin1Char('0')) + QLatin1Char(' ')
                   + r.text(QStringLiteral("BIRADI")).left(40);
    // NoMoreRows is the normal end of the loop. After any other status the failure is reported and
    // the choices read so far are still returned.
    if (st.code != db::NoMoreRows)
        reportReadFailure(m_c, unitTable, sql, st);
    return out;
}

// Builds a list row from a department row and reads the equivalence table only when the stored
// code differs from the department's own. The searches pass reportMissing as true and show a
// message for each missing equivalence row; the refresh after a write passes false and leaves the
// name empty without a word.
EsdbolEntry Esdbol::entryOf(const db::Record &department, bool reportMissing)
{
    EsdbolEntry e;
    e.BIRKOD = int(department.integer(BIRKOD));
    e.BOLKOD = int(department.integer(BOLKOD));
    e.ESDBLKD = storedEquivalence(department);
    e.BOLADI = department.text(BOLADI).left(40);
    if (e.ESDBLKD == e.code()) {
        e.EBOLAD = e.BOLADI;
        return e;
    }
    // The department counts as another one: the code in red, the other's name in green.
    e.STIL1 = StyleRed;
    e.STIL2 = StyleGreen;
    db::Record eq;
    const db::Status st = readEquivalence(m_c, e.BIRKOD, e.BOLKOD, &eq);
    if (st.ok())
        e.EBOLAD = eq.text(EBOLAD).left(40);
    else if (st.code == db::RecordNotFound) {
        if (reportMissing)
            ui().message(missingEquivalenceOnList);
    } else {
        reportReadFailure(m_c, equivalenceTable, keyRead(equivalenceTable), st);
    }
    return e;
}

// Brings one list row in line with the table after a write. A department that is gone leaves the
// list, while any other read failure keeps the old row. appendWhenMissing decides about a
// department not listed at the moment: esdupd adds it, a change or a deletion does not.
void Esdbol::refreshEntry(int birkod, int bolkod, bool appendWhenMissing)
{
    const int pos = m_queue.find(birkod, bolkod);
    db::Record row;
    const db::Status st = readDepartment(m_c, birkod, bolkod, &row);
    if (st.code == db::RecordNotFound) {
        m_queue.removeAt(pos);
        return;
    }
    if (!st.ok())
        return;
    const EsdbolEntry e = entryOf(row, false);
    if (pos >= 0)
        m_queue.put(pos, e);
    else if (appendWhenMissing)
        m_queue.append(e);
}

// Lists the departments of one unit. The working records and the list are emptied first, so an
// empty choice clears the window and counts as success.
db::Status Esdbol::searchByUnit(const QString &unitChoice, const Progress &progress)
{
    ekle();
    m_queue.clear();
    // A choice that begins with "03 " gives "03", which is then bound to the query as the number
    // 3.
    const QString unit = unitChoice.left(2).trimmed();
    if (unit.isEmpty())
        return {};
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? ORDER BY BIRKOD,BOLKOD").arg(departmentTable);
    db::Cursor cur = m_c.db->query(sql, {codeNumber(unit)});
    db::Record row(m_c.db->table(departmentTable));
    // The rows are collected before the first entry is built, so a read that fails halfway returns
    // with an empty list and not with half of the unit.
    QList<db::Record> rows;
    db::Status st;
    while ((st = cur.next(row)).ok())
        rows << row;
    if (st.code != db::NoMoreRows)
        return st;
    int count = 0, bar = 0;
    for (const db::Record &r : std::as_const(rows)) {
        m_queue.append(entryOf(r, true));
        ++count;
        // The bar starts again at 0 when it reaches progressCycle, while count goes on rising.
        // With a cycle of 100, the hundredth row would report a count of 100 and a bar of 0.
        if (++bar == progressCycle)
            bar = 0;
        if (progress)
            progress(count, bar);
    }
    m_queue.sortByColumn(EsdbolQueue::Birim);
    return {};
}

// Lists the department with a typed four-digit code. Unlike searchByUnit it appends while reading,
// so rows listed before a failure stay in the list.
db::Status Esdbol::searchByCode(const QString &blkd, const Progress &progress)
{
    ekle();
    m_queue.clear();
    const long long code = typedCode(blkd);
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE BIRKOD = ? AND BOLKOD = ?").arg(departmentTable);
    // "1203" is split into unit 12 and department 3. Text that is not a number has become 0 and
    // looks for unit 0, department 0.
    db::Cursor cur = m_c.db->query(sql, {code / 100, code % 100});
    db::Record row(m_c.db->table(departmentTable));
    int count = 0, bar = 0;
    db::Status st;
    while ((st = cur.next(row)).ok()) {
        m_queue.append(entryOf(row, true));
        ++count;
        if (++bar == progressCycle)
            bar = 0;
        if (progress)
            progress(count, bar);
    }
    // Running out of rows is the normal end, also when nothing matched, and is handed back as a
    // plain status; only real failures reach the caller.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// Empties both working copies. The searches and duzelt call it so that values of the previous
// department cannot be saved with the next one.
void Esdbol::ekle()
{
    scr.clear();
    scr2.clear();
}

// Loads a listed department into the working records, reading it afresh because the list may be
// older than the table. The result tells whether there is a department to edit: it is true even if
// the equivalence row is missing or unreadable, in which case scr2 stays empty.
bool Esdbol::duzelt(int position)
{
    if (position < 0 || position >= m_queue.rowCount())
        return false;
    const EsdbolEntry entry = m_queue.at(position);
    db::Record row;
    db::Status st = readDepartment(m_c, entry.BIRKOD, entry.BOLKOD, &row);
    if (st.code == db::RecordNotFound) {
        ui().message(entry.code() + QStringLiteral(" kodlu bölümün kaydına ulaşılamadı..."));
        m_queue.removeAt(position); // gone from the table: not listed any more
        return false;
    }
    if (!st.ok()) {
        reportReadFailure(m_c, departmentTable, keyRead(departmentTable), st);
        return false;
    }
    // Cleared only now that the department has been read, so a failed selection leaves the earlier
    // working copies as they were.
    ekle();
    scr.assignFrom(row);
    if (storedEquivalence(row) == ownCode(row)) {
        // The department stands for itself: the second tab shows it as its own equivalent.
        scr2.set(BIRKOD, row.integer(BIRKOD)).set(BOLKOD, row.integer(BOLKOD)).set(ESDBLKD, storedEquivalence(row));
        // Both name columns take the department's own name, each cut to its own width in the
        // equivalence table.
        scr2.set(BOLADI, fit(scr2, BOLADI, row.text(BOLADI))).set(EBOLAD, fit(scr2, EBOLAD, row.text(BOLADI)));
        return true;
    }
    db::Record eq;
    st = readEquivalence(m_c, entry.BIRKOD, entry.BOLKOD, &eq);
    if (st.ok())
        scr2 = eq;
    else if (st.code == db::RecordNotFound)
        ui().message(entry.code() + QStringLiteral(" kodlu bölümün eşdeğer kaydı ilgili tabloda bulunmadı..."));
    else
        reportReadFailure(m_c, equivalenceTable, keyRead(equivalenceTable), st);
    return true;
}

// Deletes the department at a list position, whatever the working copy holds. The unit tested is
// that of the freshly read row.
Esdbol::After Esdbol::sil(int position)
{
    if (position < 0 || position >= m_queue.rowCount())
        return After::Stay;
    const EsdbolEntry entry = m_queue.at(position);
    db::Record row;
    const db::Status st = readDepartment(m_c, entry.BIRKOD, entry.BOLKOD, &row);
    if (st.code == db::RecordNotFound) {
        ui().message(entry.code() + QStringLiteral(" kodlu bölümün kaydına ulaşılamadı..."));
        m_queue.removeAt(position);
        return After::Stay;
    }
    if (!st.ok()) {
        reportReadFailure(m_c, departmentTable, keyRead(departmentTable), st);
        return After::Stay;
    }
    // The status is tested first, so a user who may not save gets no warning about the unit.
    if (!maySave() || !unitAllows(row.integer(BIRKOD)))
        return After::Stay;
    return deleteDepartment(row);
}

// Saves the first tab. The user does not choose between adding and changing: a code already in the
// table leads to a change, an unknown one to an addition, and a failed read to neither.
Esdbol::After Esdbol::kaydetBolum()
{
    if (!maySave())
        return After::Stay;
    // The hints of the code and name entries: neither may be left empty.
    if (scr.value(BIRKOD).isNull() || scr.value(BOLKOD).isNull()) {
        ui().message(QStringLiteral("Bölüm Kodunu Boş Geçmeyiniz..."));
        return After::Stay;
    }
    if (scr.text(BOLADI).trimmed().isEmpty()) {
        ui().message(QStringLiteral("Bölüm Adını Boş Geçmeyiniz..."));
        return After::Stay;
    }
    if (!unitAllows(scr.integer(BIRKOD)))
        return After::Stay;
    db::Record stored;
    const db::Status st = readDepartment(m_c, scr.integer(BIRKOD), scr.integer(BOLKOD), &stored);
    if (st.ok())
        return BOLUPD(int(engine::Mode::Change));
    if (st.code == db::RecordNotFound)
        return BOLUPD(int(engine::Mode::Add));
    ui().message(failure(st));
    return After::Stay;
}

// Expects the rights and the required fields to have been checked already, as kaydetBolum does. A
// deletion reads the row by the key in scr and goes on to deleteDepartment, which may answer
// Close; the other modes return Stay.
Esdbol::After Esdbol::BOLUPD(int mode)
{
    if (mode == int(engine::Mode::Delete)) {
        db::Record row;
        const db::Status st = readDepartment(m_c, scr.integer(BIRKOD), scr.integer(BOLKOD), &row);
        if (!st.ok()) {
            ui().message(failure(st));
            return After::Stay;
        }
        return deleteDepartment(row);
    }
    const bool add = mode == int(engine::Mode::Add);
    db::Record stored;
    db::Record row(m_c.db->table(departmentTable));
    if (!add) {
        const db::Status st = readDepartment(m_c, scr.integer(BIRKOD), scr.integer(BOLKOD), &stored);
        if (!st.ok()) {
            ui().message(failure(st));
            return After::Stay;
        }
        // A change starts from the stored row, so the columns that the tab does not edit keep
        // their values when the edited ones are laid over them.
        row = stored;
    }
    row.set(BIRKOD, scr.integer(BIRKOD)).set(BOLKOD, scr.integer(BOLKOD));
    // An empty field is written as null and not as an empty text; the others are cut to the width
    // of their column.
    for (const QString &col : editedColumns)
        row.set(col, scr.value(col).isNull() ? QVariant() : QVariant(fit(row, col, scr.text(col))));
    // A new department stands for itself.
    if (add)
        row.set(ESDBLKD, ownCode(row));
    // The last argument is the row before the write. An addition has none, so the new row stands
    // in both places.
    const engine::WriteResult r = engine::write(m_c, bolupdSpec(), add ? engine::Mode::Add : engine::Mode::Change, row, add ? row : stored);
    if (!r.saved()) {
        ui().message(failure(r.status));
        return After::Stay;
    }
    afterWrite();
    // Takes back what was built for the table, so the form shows the texts as cut and, for a new
    // department, its own code as equivalence code.
    scr.assignFrom(row);
    if (add)
        m_queue.append(entryOf(row, false));
    else
        refreshEntry(int(row.integer(BIRKOD)), int(row.integer(BOLKOD)), false);
    return After::Stay;
}

// Looks for dependants and asks about them, then deletes the department and releases the
// dependants in one transaction, then updates the list. Close is returned only if the question was
// asked and afterwards the row could not be read again or the write was abandoned; every other
// path returns Stay.
Esdbol::After Esdbol::deleteDepartment(const db::Record &selected)
{
    db::Database &db = *m_c.db;
    const QString code = ownCode(selected);
    const long long birkod = selected.integer(BIRKOD), bolkod = selected.integer(BOLKOD);

    // The dependants: the other departments that count as this one.
    struct Dependant {
        long long birkod;
        long long bolkod;
    };
    QList<Dependant> dependants;
    QString listed;
    {
        // A department that stands for itself carries its own code too, so it is excluded by
        // number: 307 for unit 3, department 7.
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE TRIM(ESDBLKD) = ? AND BIRKOD * 100 + BOLKOD <> ? ORDER BY BIRKOD,BOLKOD")
                                .arg(departmentTable);
        db::Cursor cur = db.query(sql, {code, birkod * 100 + bolkod});
        db::Record r(db.table(departmentTable));
        db::Status st;
        while ((st = cur.next(r)).ok()) {
            dependants.append({r.integer(BIRKOD), r.integer(BOLKOD)});
            // Departments 0304 and 0312 appear in the question as "-0304--0312-".
            listed += QLatin1Char('-') + ownCode(r) + QLatin1Char('-');
        }
        if (st.code != db::NoMoreRows) {
            ui().message(failure(st));
            return After::Stay;
        }
    }
    const bool asked = !dependants.isEmpty();
    // The question comes before the transaction, so that no lock waits for the answer.
    if (asked
        && !ui().questionNoDefault(code + QStringLiteral(" kodlu bölüm ") + listed
                                       + QStringLiteral(" kodlu bölümlerin eşdeğeridir. Silmek istiyor musunuz? "),
                                   QStringLiteral("Bölümler")))
        return After::Stay;

    db::Transaction tx(db);
    db::Status st = tx.begin();
    if (!st.ok()) {
        ui().message(failure(st));
        return After::Stay;
    }
    // The row as it stands now: it is stamped with the deleting user before it goes.
    db::Record row;
    st = readDepartment(m_c, birkod, bolkod, &row);
    if (!st.ok()) {
        tx.rollback();
        return asked ? After::Close : After::Stay;
    }

    // Filled by the callback when a dependant fails, so that the message can name it; if it stays
    // empty, the general failure text is used.
    QString failedDependant;
    // A copy, because the callback added to it refers to local variables of this call and must not
    // remain in the shared constant.
    engine::UpdateSpec decl = bolupdSpec();
    // Releases the dependants within the open transaction. When 0307 is deleted and 0304 counted
    // as it, 0304 gets its own code back and its equivalence row naming 0307 is removed. An error
    // is returned to engine::write and ends in the rollback below.
    decl.alsoWrite = [&](Context &c, engine::Mode, const db::Record &, const db::Record &) -> db::Status {
        for (const Dependant &d : std::as_const(dependants)) {
            const QString depCode = departmentCode(d.birkod, d.bolkod);
            db::Record dep;
            db::Status s = readDepartment(c, d.birkod, d.bolkod, &dep);
            // The dependants were read before the question was put, so one of them may be gone by
            // now; that is no error.
            if (s.code == db::RecordNotFound)
                continue;
            // Tested again for the same reason: a department that has been given another
            // equivalent in the meantime keeps it.
            if (s.ok() && storedEquivalence(dep) == code) {
                // It stands for itself again.
                dep.set(ESDBLKD, depCode);
                s = c.db->update(dep);
            }
            if (!s.ok()) {
                failedDependant = depCode;
                return s;
            }
            db::Record eq;
            s = readEquivalence(c, d.birkod, d.bolkod, &eq);
            if (s.code == db::RecordNotFound)
                continue;
            // The equivalence row goes only if it names the deleted department; a row with another
            // code is left alone.
            if (s.ok() && eq.text(ESDBLKD).trimmed() == code)
                s = c.db->remove(eq);
            if (!s.ok()) {
                failedDependant = depCode;
                return s;
            }
        }
        return {};
    };
    const engine::WriteResult r = engine::write(m_c, decl, engine::Mode::Delete, row, row);
    // An abandoned write is undone without a message here. If the user had confirmed the question,
    // the window closes.
    if (r.outcome == engine::WriteResult::Abandoned) {
        tx.rollback();
        return asked ? After::Close : After::Stay;
    }
    // A failed commit takes the same way out as a failed write: rollback, then the message.
    if (r.saved())
        st = tx.commit();
    else
        st = r.status;
    if (!st.ok()) {
        tx.rollback();
        ui().message(failedDependant.isEmpty() ? failure(st)
                                               : failedDependant + QStringLiteral(" kodlu bölümde bir hata oldu... err:")
                                                     + QString::number(st.code));
        return After::Stay;
    }
    afterWrite();
    // The department need not be listed; find then gives -1 and nothing is removed.
    m_queue.removeAt(m_queue.find(int(birkod), int(bolkod)));
    // The released dependants now stand for themselves, so their listed rows lose the red and
    // green. Those not listed are not added.
    for (const Dependant &d : std::as_const(dependants))
        refreshEntry(int(d.birkod), int(d.bolkod), false);
    return After::Stay;
}

// Reacts to a typed equivalence code by completing scr2; nothing is written to the tables until
// kaydetEsdeger. An unknown or unreadable department sends the focus back to the entry.
Esdbol::After Esdbol::equivalenceEntered(const QString &typed)
{
    const long long value = typedCode(typed);
    if (value <= 0) {
        ui().message(noEquivalenceCode);
        return After::Stay;
    }
    // "307" becomes "0307", and the target is then read as unit 3, department 7.
    const QString code = QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
    // Stored before the target has been looked up, so an unknown code stays in the working copy
    // while the user corrects it.
    scr2.set(ESDBLKD, code);
    // A department that stands for itself has no start date.
    if (ownCode(scr2) == code)
        scr2.set(UYGTAR, QVariant());
    db::Record target;
    const db::Status st = readDepartment(m_c, value / 100, value % 100, &target);
    if (st.code == db::RecordNotFound) {
        ui().message(code + QStringLiteral("kodlu bölüm tabloda bulunamamıştır..."));
        return After::FocusEquivalence;
    }
    if (!st.ok()) {
        reportReadFailure(m_c, departmentTable, keyRead(departmentTable), st);
        return After::FocusEquivalence;
    }
    scr2.set(EBOLAD, fit(scr2, EBOLAD, target.text(BOLADI)));
    // The key and the name come from the first tab, which ties the equivalence row to the
    // department being edited there.
    scr2.set(BIRKOD, scr.integer(BIRKOD)).set(BOLKOD, scr.integer(BOLKOD)).set(BOLADI, fit(scr2, BOLADI, scr.text(BOLADI)));
    return After::Stay;
}

// The unit tested is that of the department being given an equivalent; the equivalent itself may
// belong to another unit.
Esdbol::After Esdbol::kaydetEsdeger()
{
    if (typedCode(scr2.text(ESDBLKD)) <= 0) {
        ui().message(noEquivalenceCode);
        return After::Stay;
    }
    if (!maySave() || !unitAllows(scr2.integer(BIRKOD)))
        return After::Stay;
    return esdupd();
}

// Writes the equivalence row and the department's ESDBLKD in one transaction, so the two tables
// cannot come to disagree through a failure in between. If 0307 is entered for 0304, the row of
// 0304 is inserted or updated and its ESDBLKD becomes 0307; if 0304 is entered, the row is removed
// and the code set back to 0304.
Esdbol::After Esdbol::esdupd()
{
    db::Database &db = *m_c.db;
    const long long birkod = scr2.integer(BIRKOD), bolkod = scr2.integer(BOLKOD);
    const QString own = departmentCode(birkod, bolkod);
    const long long value = typedCode(scr2.text(ESDBLKD));
    // Brought to four digits before it is compared with the own code, since "304" and "0304" mean
    // the same department.
    const QString entered = QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));

    db::Transaction tx(db);
    db::Status st = tx.begin();
    // Rolls back before the message is shown, so no lock waits for the user to answer it.
    auto fail = [&](const QString &text) {
        tx.rollback();
        ui().message(text);
        return After::Stay;
    };
    if (!st.ok())
        return fail(esdupdFailure(st));

    db::Record department;
    st = readDepartment(m_c, birkod, bolkod, &department);
    if (st.code == db::RecordNotFound) {
        tx.rollback();
        ui().message(own + QStringLiteral(" Kodlu Bölüm Tabloda Bulunamamıştır"));
        return After::FocusEquivalence;
    }
    if (!st.ok())
        return fail(esdupdFailure(st));
    // A change of the department row.
    department.set(ISLEM, QStringLiteral("D"));

    const QString log = engine::auditText(m_c, QStringLiteral("esdbol(esdupd)"));
    db::Record eq;
    bool announce = false;
    if (entered != own) {
        // The department counts as another one, which must exist.
        db::Record target;
        st = readDepartment(m_c, value / 100, value % 100, &target);
        if (st.code == db::RecordNotFound) {
            tx.rollback();
            ui().message(entered + QStringLiteral("kodlu bölüm tabloda bulunamamıştır..."));
            return After::FocusEquivalence;
        }
        if (!st.ok())
            return fail(esdupdFailure(st));
        // Kept apart from st because a missing row is an expected result here: it selects an
        // insert in place of an update.
        const db::Status found = readEquivalence(m_c, birkod, bolkod, &eq);
        const bool adding = !found.ok();
        if (adding && found.code != db::RecordNotFound)
            st = found;
        else {
            // The key and the code are set for a new and an existing row alike; an existing one
            // keeps its columns that are not named here.
            eq.set(BIRKOD, birkod).set(BOLKOD, bolkod).set(ESDBLKD, entered);
            eq.set(BOLADI, fit(eq, BOLADI, scr2.text(BOLADI))).set(EBOLAD, fit(eq, EBOLAD, scr2.text(EBOLAD)));
            eq.set(UYGTAR, scr2.value(UYGTAR)).set(LOG, log);
            st = adding ? db.insert(eq) : db.update(eq);
        }
        if (!st.ok())
            return fail((adding ? QStringLiteral("Eşedeğer bölüm tablosuna kayıt eklerken ")
                                : QStringLiteral("-Eşedeğer bölüm tablosunda kayıt güncellerken "))
                        + QString::number(st.code) + QStringLiteral(" hatası oluştu..."));
        department.set(ESDBLKD, entered);
        announce = true;
    } else {
        // The department stands for itself again: its equivalence row goes, with the
        // deleting user recorded on it first.
        const db::Status found = readEquivalence(m_c, birkod, bolkod, &eq);
        // A department that already stood for itself may have no equivalence row; there is then
        // nothing to remove and only the department row is written.
        if (found.ok()) {
            eq.set(LOG, log);
            st = db.update(eq);
            if (!st.ok())
                return fail(esdupdFailure(st));
            st = db.remove(eq);
            if (!st.ok())
                return fail(QStringLiteral("2-Eşedeğer bölüm tablosunda kayıt silerken ") + QString::number(st.code)
                            + QStringLiteral(" hatası oluştu..."));
        } else if (found.code != db::RecordNotFound) {
            return fail(esdupdFailure(found));
        }
        department.set(ESDBLKD, own);
    }
    // Both branches meet here: the department is written last, and the commit follows only if that
    // succeeded.
    st = db.update(department);
    if (st.ok())
        st = tx.commit();
    if (!st.ok())
        return fail(esdupdFailure(st));

    afterWrite();
    if (announce)
        ui().message(entered + QStringLiteral(" kodlu ders eşdeğer bölümler tablosuna başarı ile kaydedildi..."));
    // The first tab shows the stored code when it holds the same department.
    if (scr.integer(BIRKOD) == birkod && scr.integer(BOLKOD) == bolkod)
        scr.set(ESDBLKD, department.text(ESDBLKD));
    refreshEntry(int(birkod), int(bolkod), true);
    return After::Stay;
}

// Run after a successful write and before the list is refreshed. Both tables' caches are dropped
// on each call, since deleting a department can change the two together, and this happens before
// the pick lists are filled again.
void Esdbol::afterWrite()
{
    invalidateLookupCaches(m_c, departmentTable);
    invalidateLookupCaches(m_c, equivalenceTable);
    // The department pick lists of the login follow the change.
    kulbolumqdoldur(m_c, 0);
    birimagac(m_c);
}

// Makes the module callable by its procedure name; the argument list is ignored.
void registerEsdbol()
{
    procedures().add(QStringLiteral("ESDBOL"), QStringLiteral("Bölümler"), [](Context &c, const QVariantList &) { ESDBOL(c); });
}

} // namespace ogris::reference
