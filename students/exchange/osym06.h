#pragma once
// The placement centre's file of newly placed students: one fixed-width line of 871
// characters per student, 45 fields, code page 1254. Fields up to position 869 are read;
// the two characters after them end the record and are not read, so a line of 869, 870
// or 871 characters before its line end is whole.
//
// The scores carry three decimals. Files have been seen both with the point written
// ("456.789") and with the decimals implied by the last three digits ("0456789"): both
// are read, and a blank score is 0.

#include "db/decimal.h"
#include "textfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

namespace ogris::students::osym06 {

enum class Kind {
    Text,   // taken as it stands, trailing blanks removed
    Score,  // a number with three decimals (point written or implied), blank = 0
    Whole,  // a whole number, blank = 0
    Filler  // not read
};

struct Field {
    const char *name;
    int position; // 1-based
    int width;
    Kind kind;
};

// The 45 fields in the order of the line.
const QList<Field> &fields();
// Position of a field in fields(), -1 for an unknown name.
int indexOf(const QString &name);

inline constexpr int ReadLength = 869;   // the last position that is read
inline constexpr int RecordLength = 871; // with the two characters that end the record

// One student of the file: the line as read, its fields cut out when asked for, and the
// values of its number fields, read once when the file is checked.
struct Entry {
    int line = 0;        // line number in the file, from 1
    QString record;      // the line without its line end

    // A field by its position in fields(), trailing blanks removed (number fields trimmed).
    QString text(int field) const;
    QString text(const QString &name) const { return text(indexOf(name)); }
    // The value of a Score or Whole field (0 for any other).
    Decimal number(int field) const;
    Decimal number(const QString &name) const { return number(indexOf(name)); }

    static constexpr int NumberFields = 8;
    Decimal numbers[NumberFields];
};

// A score field (three decimals) read as a number; false with the problem when it is
// none or the column PDECIMAL(7,3) cannot hold it.
bool readScore(const QString &field, Decimal *value, QString *problem);
// A whole-number field read for a PDECIMAL(7,0) column.
bool readWhole(const QString &field, Decimal *value, QString *problem);

// A line of ReadLength to RecordLength characters is a record; any other length, a control
// character or a file in another encoding is refused (textfile::readLines).
inline constexpr textfile::Layout layout{ReadLength, RecordLength, false};

// The entry of one line of the layout's length: false with the fault of its first number
// field that is none.
bool parse(const textfile::Line &line, Entry *out, QString *fault);

struct Parsed {
    bool ok = false;
    QString error;          // why the file was refused: its name, the counts and the first lines at fault
    QList<Entry> entries;   // parse() only: every line, in the file's order (empty when !ok)
    int lines = 0;          // lines read
};

// Checks every line of `name` in `folder`, streamed: its length and every number field (a
// name with a folder part is refused, a missing folder named). Each sound entry is handed
// to `take` while no line has been refused; the caller keeps what it needs of them and
// keeps nothing when the answer is !ok. The lines at fault are listed, the first ones in
// `error` and all of them beside the file.
Parsed read(const QString &folder, const QString &name, const std::function<void(Entry &&)> &take);
// The same over a file's bytes already in memory, every entry kept (no list is written
// beside anything).
Parsed parse(const QByteArray &bytes);

// One record as the centre writes it (871 characters, line end not included), from field
// values by name; missing fields are blank, every value is padded or cut to its width
// (numbers right-aligned). For demo files and tests.
QString record(const QHash<QString, QString> &values);

} // namespace ogris::students::osym06
