/*
 * Turns text declarations of tables, columns, keys and groups into a Schema whose tables are
 * looked up by name in any letter case. parse() reads the files block by block. A table that
 * copies another is first stored with its lines raw and filled in once every file is read; the
 * name lookups are built last. Keys and groups hold column positions, not names, so whatever moves
 * a column must renumber them and rebuild the table's index. Faults are gathered as messages while
 * reading goes on. builtin() does this once for the declarations in the program's Qt resources and
 * ends the program on a fault.
 */
#include "schema.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace ogris::db {

// The text has the form parseType() reads. DECIMAL(9) comes back as DECIMAL(9,0), and
// PDECIMAL(9,2) as DECIMAL(9,2), since both spellings are kept as one type.
QString Column::typeText() const
{
    switch (type) {
    case ColumnType::Short: return QStringLiteral("SHORT");
    case ColumnType::Long: return QStringLiteral("LONG");
    case ColumnType::Byte: return QStringLiteral("BYTE");
    case ColumnType::Real: return QStringLiteral("REAL");
    case ColumnType::String: return QStringLiteral("STRING(%1)").arg(size);
    case ColumnType::CString: return QStringLiteral("CSTRING(%1)").arg(size);
    case ColumnType::Decimal: return QStringLiteral("DECIMAL(%1,%2)").arg(precision).arg(scale);
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::Time: return QStringLiteral("TIME");
    case ColumnType::Stamp: return QStringLiteral("STAMP");
    case ColumnType::Blob: return QStringLiteral("BLOB");
    }
    return {};
}

int TableDef::columnIndex(const QString &n) const
{
    // Columns are nearly always named as declared (capitals): found without making a copy.
    if (const auto it = index.constFind(n); it != index.cend())
        return *it;
    // The index is keyed by capitals, so a name in other letters is tried once more as capitals;
    // -1 means the table has no such column.
    return index.value(n.toUpper(), -1);
}

// The pointer leads into the table's own column list, so it holds only while the table lives and
// its columns are not changed. It is null for an unknown name.
const Column *TableDef::column(const QString &n) const
{
    const int i = columnIndex(n);
    return i < 0 ? nullptr : &columns[i];
}

const Key *TableDef::key(const QString &n) const
{
    for (const Key &k : keys)
        if (k.name.compare(n, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// The order of the key lines matters: the first unique key is the primary one, and without a
// unique key the first key of any kind stands in. The result is null only for a table with no
// keys.
const Key *TableDef::primaryKey() const
{
    for (const Key &k : keys)
        if (k.unique)
            return &k;
    return keys.isEmpty() ? nullptr : &keys.first();
}

const Group *TableDef::group(const QString &n) const
{
    for (const Group &g : groups)
        if (g.name.compare(n, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

namespace {

// Must run after columns are removed or replaced, since the stored positions would otherwise name
// the wrong columns. If two columns share a name, the later one is found.
void reindex(TableDef &t)
{
    t.index.clear();
    for (int i = 0; i < t.columns.size(); ++i)
        t.index.insert(t.columns[i].name.toUpper(), i);
}

// Fills in the type and sizes of `c`, or returns false for a text it does not know. The text must
// be in capitals and without blanks, as the caller has already split the line at blanks.
bool parseType(const QString &text, Column &c)
{
    static const QRegularExpression re(QStringLiteral("^([A-Z]+)(?:\\((\\d+)(?:,(\\d+))?\\))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QString t = m.captured(1);
    // A missing number converts to 0, so DECIMAL(9) gets scale 0. hasA tells a size left out from
    // one that was written, and the tests below refuse a length of 0 and a scale above the
    // precision: DECIMAL(5,7) fails.
    const int a = m.captured(2).toInt();
    const bool hasA = !m.captured(2).isEmpty();
    const int b = m.captured(3).toInt();
    if (t == u"SHORT") c.type = ColumnType::Short;
    else if (t == u"LONG") c.type = ColumnType::Long;
    else if (t == u"BYTE") c.type = ColumnType::Byte;
    else if (t == u"REAL") c.type = ColumnType::Real;
    else if (t == u"DATE") c.type = ColumnType::Date;
    else if (t == u"TIME") c.type = ColumnType::Time;
    else if (t == u"STAMP") c.type = ColumnType::Stamp;
    else if (t == u"BLOB") c.type = ColumnType::Blob;
    else if (t == u"STRING" && hasA && a > 0) { c.type = ColumnType::String; c.size = a; }
    else if (t == u"CSTRING" && hasA && a > 1) { c.type = ColumnType::CString; c.size = a; }
    else if ((t == u"PDECIMAL" || t == u"DECIMAL") && hasA && a > 0 && b <= a) {
        c.type = ColumnType::Decimal; c.precision = a; c.scale = b;
    } else
        return false;
    return true;
}

} // namespace

// Reads `files` as pairs of file name and text. A faulty line is reported and mostly skipped, so
// one call can report many faults. A schema is returned even when there are some, so the caller
// must look at `errors` before relying on it.
std::shared_ptr<const Schema> Schema::parse(const QList<QPair<QString, QString>> &files, QStringList *errors)
{
    auto schema = std::make_shared<Schema>();
    auto fail = [&](const QString &file, int line, const QString &what) {
        if (errors)
            errors->append(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what));
    };
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    // The columns after `include` on a key line.
    auto includedColumns = [&](const TableDef &t, const QString &list, const QString &file, int line) {
        QList<int> out;
        for (const QString &c : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int i = t.columnIndex(c);
            if (i < 0)
                fail(file, line, QStringLiteral("key include: no column %1").arg(c));
            else
                out << i;
        }
        return out;
    };

    for (const auto &[file, text] : files) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        std::shared_ptr<TableDef> cur;
        bool isLike = false;
        for (int ln = 0; ln < lines.size(); ++ln) {
            QString line = lines[ln];
            const int hash = line.indexOf(QLatin1Char('#'));
            if (hash >= 0)
                line.truncate(hash);
            // Trimming also takes off the carriage return that lines ending in CR LF keep after
            // the split at the line feed.
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            const QStringList w = line.split(ws, Qt::SkipEmptyParts);
            const int lineNo = ln + 1;
            if (w[0] == u"table") {
                // A table still open here is dropped, not stored: only its own `end` line puts it
                // into the schema.
                if (cur) {
                    fail(file, lineNo, QStringLiteral("table without end before it"));
                    cur.reset();
                }
                if (w.size() < 2 || !w[1].contains(QLatin1Char('.'))) {
                    fail(file, lineNo, QStringLiteral("table needs schema.name"));
                    continue;
                }
                cur = std::make_shared<TableDef>();
                isLike = false;
                // Only the first dot divides the name: `a.b.c` gives schema `a` and name `b.c`.
                cur->schema = w[1].section(QLatin1Char('.'), 0, 0);
                cur->name = w[1].section(QLatin1Char('.'), 1);
                cur->sourceFile = file;
                for (int i = 2; i < w.size(); ++i) {
                    const QString a = w[i];
                    if (a == u"view") cur->view = true;
                    else if (a.startsWith(u"prefix=")) cur->prefix = a.mid(7);
                    else if (a.startsWith(u"label=")) cur->label = a.mid(6);
                    else if (a.startsWith(u"like=")) {
                        // Filled in once every file is read: order of files must not matter.
                        cur->label += QString(); // keep label as given
                        isLike = true;
                        // Until it is resolved, the table carries its base's name in a marker
                        // group, told from declared groups by the leading \x01 character.
                        // pendingBase() looks for this marker.
                        cur->groups.append(Group{QStringLiteral("\x01like:") + a.mid(5), {}});
                    } else
                        fail(file, lineNo, QStringLiteral("unknown table attribute %1").arg(a));
                }
                if (cur->prefix.isEmpty())
                    fail(file, lineNo, QStringLiteral("table %1 has no prefix").arg(w[1]));
                // Lines of a like= block are kept raw and applied after all files are read.
                if (isLike) {
                    QStringList raw;
                    int j = ln + 1;
                    for (; j < lines.size(); ++j) {
                        QString l = lines[j];
                        const int h = l.indexOf(QLatin1Char('#'));
                        if (h >= 0)
                            l.truncate(h);
                        l = l.trimmed();
                        if (l == u"end")
                            break;
                        // Each kept line is its line number, a tab and the text, so that a fault
                        // found when the line is applied later can still name the place it came
                        // from.
                        if (!l.isEmpty())
                            raw << QString::number(j + 1) + QLatin1Char('\t') + l;
                    }
                    if (j >= lines.size())
                        fail(file, lineNo, QStringLiteral("table %1 has no end").arg(w[1]));
                    cur->groups.append(Group{QStringLiteral("\x01raw:") + raw.join(QLatin1Char('\n')), {}});
                    schema->m_tables.append(cur);
                    cur.reset();
                    // The outer loop's own step then moves past the `end` line, so the kept lines
                    // are not read a second time as part of a plain block.
                    ln = j;
                }
                continue;
            }
            if (!cur) {
                fail(file, lineNo, QStringLiteral("line outside a table block"));
                continue;
            }
            if (w[0] == u"end") {
                reindex(*cur);
                schema->m_tables.append(cur);
                cur.reset();
                continue;
            }
            if (w[0] == u"group" || w[0] == u"key") {
                // handled below, after the columns of the block are known
            }
            if (w[0] == u"group") {
                if (w.size() != 3) {
                    fail(file, lineNo, QStringLiteral("group NAME COL,COL"));
                    continue;
                }
                // A group or key line can name only the columns declared above it in the block.
                reindex(*cur);
                Group g{w[1], {}};
                for (const QString &c : w[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    const int i = cur->columnIndex(c);
                    if (i < 0)
                        fail(file, lineNo, QStringLiteral("group %1: no column %2").arg(w[1], c));
                    else
                        g.columns << i;
                }
                cur->groups << g;
                continue;
            }
            if (w[0] == u"key") {
                reindex(*cur);
                const bool uniq = w.size() > 2 && w[2] == u"unique";
                // The place of the column list depends on the word `unique`. `key K unique A,-B
                // include C` has 6 words: the list is at 3, `include` at 4 and the included
                // columns at 5, so colsAt + 3 = 6 fits.
                const int colsAt = uniq ? 3 : 2;
                if (w.size() != colsAt + 1 && !(w.size() == colsAt + 3 && w[colsAt + 1] == u"include")) {
                    fail(file, lineNo, QStringLiteral("key NAME [unique] COL,COL [include COL,COL]"));
                    continue;
                }
                Key k{w[1], uniq, {}, {}};
                if (w.size() == colsAt + 3)
                    k.included = includedColumns(*cur, w[colsAt + 2], file, lineNo);
                for (QString c : w[colsAt].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    KeyPart p;
                    // A leading minus asks for descending order and must come off before the name
                    // is looked up.
                    if (c.startsWith(QLatin1Char('-'))) {
                        p.descending = true;
                        c = c.mid(1);
                    }
                    p.column = cur->columnIndex(c);
                    if (p.column < 0)
                        fail(file, lineNo, QStringLiteral("key %1: no column %2").arg(w[1], c));
                    else
                        k.parts << p;
                }
                cur->keys << k;
                continue;
            }
            Column c;
            c.name = w[0];
            // A column called USERNAME gets another name in the database unless a `db=` attribute
            // on the line says otherwise; that is why this is set before the attributes are read.
            c.dbName = c.name.compare(u"USERNAME", Qt::CaseInsensitive) == 0 ? QStringLiteral("USRNAME") : c.name;
            if (w.size() < 2 || !parseType(w[1], c)) {
                fail(file, lineNo, QStringLiteral("column %1: bad or missing type").arg(w[0]));
                continue;
            }
            for (int i = 2; i < w.size(); ++i) {
                if (w[i].startsWith(u"db="))
                    c.dbName = w[i].mid(3);
                else
                    fail(file, lineNo, QStringLiteral("column %1: unknown attribute %2").arg(c.name, w[i]));
            }
            // The lookup ignores case, so `Abc` and `ABC` count as one name.
            if (cur->columnIndex(c.name) >= 0 || cur->index.contains(c.name.toUpper()))
                fail(file, lineNo, QStringLiteral("column %1 declared twice").arg(c.name));
            cur->columns << c;
            // The index grows with each column, so the check for a double declaration sees the
            // columns already read.
            cur->index.insert(c.name.toUpper(), cur->columns.size() - 1);
        }
        if (cur)
            fail(file, lines.size(), QStringLiteral("table %1 has no end").arg(cur->qualifiedName()));
    }

    // Resolve like= blocks (a base may itself be a like= table declared anywhere).
    auto byName = [&](const QString &q) -> std::shared_ptr<TableDef> {
        for (const auto &t : schema->m_tables)
            if (t->qualifiedName().compare(q, Qt::CaseInsensitive) == 0)
                return t;
        return nullptr;
    };
    // An empty answer means the table is complete: it copies nothing, or its copying is done.
    auto pendingBase = [](const TableDef &t) -> QString {
        for (const Group &g : t.groups)
            if (g.name.startsWith(QStringLiteral("\x01like:")))
                return g.name.mid(6);
        return {};
    };
    // Each round fills in the tables whose base is complete. If C copies B, B copies A, and they
    // are declared in the order C, B, A, round one fills B and round two fills C. Tables that copy
    // each other in a circle make no progress, which ends the loop.
    for (int round = 0; round < 8; ++round) {
        bool progress = false, pending = false;
        for (const auto &t : schema->m_tables) {
            const QString base = pendingBase(*t);
            if (base.isEmpty())
                continue;
            pending = true;
            auto b = byName(base);
            if (!b) {
                fail(t->sourceFile, 0, QStringLiteral("%1: like= names unknown table %2").arg(t->qualifiedName(), base));
                // Clearing the groups removes the markers, so the table no longer counts as
                // waiting and the fault is reported once.
                t->groups.clear();
                continue;
            }
            if (!pendingBase(*b).isEmpty())
                continue; // its base first
            // The raw lines must be taken out before the base's groups are copied over, because
            // that copy replaces the groups they are stored in.
            QString raw;
            for (const Group &g : t->groups)
                if (g.name.startsWith(QStringLiteral("\x01raw:")))
                    raw = g.name.mid(5);
            // Columns, keys and groups are copied together, so the positions in the keys and
            // groups fit the copied columns. The prefix, label and view mark stay the table's own.
            t->columns = b->columns;
            t->keys = b->keys;
            t->groups = b->groups;
            reindex(*t);
            // The lines are applied in the order written, so a key may name a column added above
            // it but not one dropped above it.
            for (const QString &entry : raw.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const int lineNo = entry.section(QLatin1Char('\t'), 0, 0).toInt();
                const QStringList w = entry.section(QLatin1Char('\t'), 1).split(ws, Qt::SkipEmptyParts);
                if (w[0] == u"drop" && w.size() == 2) {
                    const int i = t->columnIndex(w[1]);
                    if (i < 0) {
                        fail(t->sourceFile, lineNo, QStringLiteral("drop: no column %1").arg(w[1]));
                        continue;
                    }
                    // Remove the column and renumber keys and groups.
                    t->columns.removeAt(i);
                    // Returns whether a position survives, and moves it down when it lies behind
                    // the dropped column. When column 2 is dropped, 1 stays 1, 2 goes, and 3
                    // becomes 2.
                    auto fix = [i](int &c) { return c == i ? false : (c > i ? (--c, true) : true); };
                    for (Key &k : t->keys) {
                        k.parts.erase(std::remove_if(k.parts.begin(), k.parts.end(), [&](KeyPart &p) { return !fix(p.column); }), k.parts.end());
                        k.included.erase(std::remove_if(k.included.begin(), k.included.end(), [&](int &c) { return !fix(c); }), k.included.end());
                    }
                    for (Group &g : t->groups)
                        g.columns.erase(std::remove_if(g.columns.begin(), g.columns.end(), [&](int &c) { return !fix(c); }), g.columns.end());
                    reindex(*t);
                } else if (w[0] == u"dropkey" && w.size() == 2) {
                    // The key goes whole, whatever columns it has; a name that matches no key
                    // changes nothing.
                    t->keys.erase(std::remove_if(t->keys.begin(), t->keys.end(), [&](const Key &k) { return k.name.compare(w[1], Qt::CaseInsensitive) == 0; }), t->keys.end());
                } else if (w[0] == u"key" || w[0] == u"group") {
                    const bool isKey = w[0] == u"key";
                    const bool uniq = isKey && w.size() > 2 && w[2] == u"unique";
                    const int colsAt = uniq ? 3 : 2;
                    const bool includes = isKey && w.size() == colsAt + 3 && w[colsAt + 1] == u"include";
                    if (w.size() != colsAt + 1 && !includes) {
                        fail(t->sourceFile, lineNo, QStringLiteral("bad %1 line").arg(w[0]));
                        continue;
                    }
                    QList<KeyPart> parts;
                    for (QString c : w[colsAt].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                        KeyPart p;
                        if (c.startsWith(QLatin1Char('-'))) { p.descending = true; c = c.mid(1); }
                        p.column = t->columnIndex(c);
                        if (p.column < 0)
                            fail(t->sourceFile, lineNo, QStringLiteral("%1 %2: no column %3").arg(w[0], w[1], c));
                        else
                            parts << p;
                    }
                    if (isKey) {
                        Key k{w[1], uniq, parts, includes ? includedColumns(*t, w[colsAt + 2], t->sourceFile, lineNo) : QList<int>()};
                        auto it = std::find_if(t->keys.begin(), t->keys.end(), [&](const Key &x) { return x.name.compare(k.name, Qt::CaseInsensitive) == 0; });
                        // A key with a name the base already uses takes that key's place in the
                        // list, so the order primaryKey() goes by is kept. A new key goes to the
                        // end.
                        if (it != t->keys.end()) *it = k; else t->keys << k;
                    } else {
                        Group g{w[1], {}};
                        for (const KeyPart &p : parts) g.columns << p.column;
                        t->groups << g;
                    }
                } else {
                    Column c;
                    c.name = w[0];
                    c.dbName = c.name.compare(u"USERNAME", Qt::CaseInsensitive) == 0 ? QStringLiteral("USRNAME") : c.name;
                    if (w.size() < 2 || !parseType(w[1], c)) {
                        fail(t->sourceFile, lineNo, QStringLiteral("column %1: bad or missing type").arg(w[0]));
                        continue;
                    }
                    for (int i = 2; i < w.size(); ++i)
                        if (w[i].startsWith(u"db=")) c.dbName = w[i].mid(3);
                    const int i = t->columnIndex(c.name);
                    // A column declared again replaces the base's at the same position, so keys
                    // and groups that point to it stay right. A new column goes to the end and
                    // moves no other.
                    if (i >= 0) t->columns[i] = c; else t->columns << c;
                    reindex(*t);
                }
            }
            progress = true;
        }
        if (!pending || !progress)
            break;
    }
    // What still waits here is a circle of copies or a chain the rounds did not finish. Its
    // markers are removed so that they do not remain as groups.
    for (const auto &t : schema->m_tables)
        if (!pendingBase(*t).isEmpty()) {
            fail(t->sourceFile, 0, QStringLiteral("%1: like= chain cannot be resolved").arg(t->qualifiedName()));
            t->groups.clear();
        }

    for (const auto &t : schema->m_tables) {
        const QString q = t->qualifiedName().toUpper();
        if (schema->m_byName.contains(q)) {
            fail(t->sourceFile, 0, QStringLiteral("table %1 declared twice").arg(t->qualifiedName()));
            continue;
        }
        // The lookup holds plain pointers to tables that m_tables owns, so they are good only as
        // long as the schema lives.
        schema->m_byName.insert(q, t.get());
        // The bare name goes to the first table that bears it. With `a.T` declared before `b.T`,
        // `T` finds `a.T`, and `b.T` must be asked for in full.
        if (!schema->m_byName.contains(t->name.toUpper()))
            schema->m_byName.insert(t->name.toUpper(), t.get());
        schema->m_ordered << t.get();
    }
    return schema;
}

// Takes the full name or the bare one, in any case and with blanks around it; the result is null
// for an unknown table.
const TableDef *Schema::table(const QString &name) const
{
    return m_byName.value(name.trimmed().toUpper(), nullptr);
}

std::shared_ptr<const Schema> Schema::builtin()
{
    // The static is set up on the first call, and the language makes other threads wait for it, so
    // the files are parsed once and all callers share one schema.
    static std::shared_ptr<const Schema> s = [] {
        QList<QPair<QString, QString>> files;
        QDirIterator it(QStringLiteral(":/schema"), {QStringLiteral("*.tables")}, QDir::Files);
        QStringList paths;
        while (it.hasNext())
            paths << it.next();
        // The order of the files also decides which table gets a bare name that two schemas share.
        paths.sort(); // a stable order: core first by name is not required, like= resolves across files
        for (const QString &p : paths) {
            QFile f(p);
            if (f.open(QIODevice::ReadOnly))
                files.append({QFileInfo(p).fileName(), QString::fromUtf8(f.readAll())});
        }
        QStringList errors;
        auto parsed = Schema::parse(files, &errors);
        // qFatal() does not return, so no caller gets a schema from declarations with a reported
        // fault.
        if (!errors.isEmpty())
            qFatal("table declarations: %s", qPrintable(errors.join(QLatin1Char('\n'))));
        return parsed;
    }();
    return s;
}

} // namespace ogris::db
