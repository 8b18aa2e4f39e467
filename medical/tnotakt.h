#pragma once
// The committee result file (TNOTAKT): the results of one committee exam, produced outside
// the program, one record per student, written into the committee grades ogr.KOMNOT1 of a
// year, phase and committee (docs/committee-result-file.md describes the file).
//
// The whole file is checked before anything is written, and read again to be written, so
// that no record of it is kept: a line that is not a record of the
// file (66 characters, an 11-digit number, no control character) refuses the file; the
// message counts the lines at fault and names the first of them, a list beside the file
// names them all. A
// good file is written in one transaction: a student without a row of the committee gets a
// new one ('E'), one with a row gets grade, letter and result replaced ('D'); the letter is
// the file's, the result the result rule's. Students of another unit (for a user bound to
// a unit) and numbers without an identity row are skipped and counted. Any failed write
// rolls the whole file back.

#include "context.h"
#include "textfile.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace ogris::medical::tnotakt {

// The fields of a record: position (1-based) and width.
struct RecordField {
    const char *name;
    int position;
    int width;
};
constexpr int recordWidth = 66;
extern const QList<RecordField> recordFields; // SINKOD, OGRNO, NOT1-NOT9, NOTT, NOTU, NOTC

struct Record {
    int line = 0;
    QString OGRNO, NOTU, NOTC; // as the file gives them (the grade and the letter trimmed)
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
};

// Every record is exactly recordWidth characters before its line end.
inline constexpr textfile::Layout layout{recordWidth, recordWidth, false};
// The record of one line of the layout's length: false with the fault of its number.
bool parse(const textfile::Line &line, Record *out, QString *fault);

// The phase (character 6) and committee (character 8, and 9 when it is a digit too) a
// file's name presets; 0 where the name has no digit.
struct NamePreset {
    int phase = 0;
    int committee = 0;
};
NamePreset presetOf(const QString &fileName);

// The record being written, for the window's counter and number.
struct Progress {
    int counter = 0; // records read so far, skipped ones too
    const Record *record = nullptr;
};
// "First Last" of a record's student, cut to 30 characters: the name the window shows
// beside the record being written (read by key when it is shown).
QString studentName(Context &c, const Record &r);

struct Result {
    QString refusal;        // the file or the selection was refused: why (nothing written)
    db::Status status;      // a failed read or write (nothing written)
    QString failedRecord;   // the record a failed write was for: "<line>. satır, <number>"
    int records = 0;        // every record of the file
    int added = 0, replaced = 0;
    int otherUnit = 0;      // skipped: a student of another unit
    int unknown = 0;        // skipped: no identity row
    QStringList messages;   // the result rule's messages (once each)
    int lines = 0;          // every line of the file
    QString skippedText;    // the first skipped records by line, for the message
    QString listNote;       // where the whole list of skipped or refused lines was saved
    bool ok() const { return refusal.isEmpty() && status.ok(); }
};

// Imports the file at `path` into the committee `committee` of phase `phase` of `year`.
Result import(Context &c, const QString &path, int year, int phase, int committee,
              const std::function<void(const Progress &)> &progress = {});

// "Aktarma Bitti" and the counts.
QString summary(const Result &r);
// The first skipped records by line and where the whole list was saved; empty when no
// record was skipped.
QString skippedLines(const Result &r);
inline const QString insertDisketteText = QStringLiteral("LÜTFEN DİSKETİ TAKINIZ...");
inline const QString selectionText = QStringLiteral("Aktif Yılı, Dönemi ve Komite Numarasını Boş Geçmeyiniz...");

// The window BILGIAKTARSCR.
void TNOTAKT(Context &c);
void registerImport();

} // namespace ogris::medical::tnotakt
