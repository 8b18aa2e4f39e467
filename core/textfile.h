#pragma once
// Text files of code page 1254 for the exchange files of the program (bank files, lists
// for other offices, course-contents files): one converter with the code page's own table,
// whatever codecs the Qt build carries, a writer of fixed-width lines, and the one reader
// of the fixed-width files other offices send (readLines with a Layout and a LineAccount).
//
//     textfile::FixedWidthWriter out(c.settings.exportFolder, QStringLiteral("0502.TXT"));
//     for (each student) {
//         out.field(number, 11).field(name, 30).field(QString::number(year), 4, textfile::Align::Right);
//         out.endLine();                                  // CR LF
//     }
//     const textfile::WriteResult r = out.write();        // whole, or the old file stays
//     textfile::report(r);                                // the failure or the "?" note

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

namespace ogris::textfile {

// The character of byte `b` in code page 1254. The bytes the code page leaves unassigned
// (0x81, 0x8D-0x90, 0x9D, 0x9E) give the control character of the same number, so every
// byte reads and writes back unchanged.
QChar fromCp1254(unsigned char b);
QString decodeCp1254(const QByteArray &bytes);
// The byte of `c` in code page 1254; false when the code page lacks the character.
bool toCp1254(char32_t c, unsigned char *byte);
// `text` in code page 1254, one byte per character; a character the code page lacks is
// written "?" and, the first time, kept in `*lacking`.
QByteArray encodeCp1254(const QString &text, QString *lacking = nullptr);
// The same written into `to`, at most `room` bytes (the text beyond them is still looked
// at for `*lacking`); answers the bytes written.
qsizetype encodeCp1254Into(QStringView text, char *to, qsizetype room, QString *lacking = nullptr);
// `text` padded with blanks or cut to `width` characters (= bytes in code page 1254).
enum class Align { Left, Right };
QString fitted(const QString &text, int width, Align align = Align::Left);

// A file name without any folder part: not empty, no '/' or '\\', not "." or "..".
bool isPlainFileName(const QString &name);
// "\"<folder>\" KLASÖRÜ BULUNAMADI. LÜTFEN OLUŞTURUNUZ"
QString missingFolderMessage(const QString &folder);

struct WriteResult {
    bool ok = false;
    QString path;     // the file written (or meant)
    QString error;    // the message of a failure
    QString note;     // set once when characters the code page lacks were written "?"
    int records = 0;  // the records written (a file's header line not counted)
};

// "<path> dosyasına N kayıt yazıldı.": what every run that writes a file says of it.
QString writtenMessage(const QString &path, int records);

// Writes `bytes` whole into `folder`/`name` through a save file: on any failure the old
// file stays as it was and no part of the new one is left. The folder is never created;
// the file gets the permissions the user's own files get (an existing file keeps its own).
WriteResult writeWhole(const QString &folder, const QString &name, const QByteArray &bytes);
// The same for a file made of parts written one after the other (a header and a large
// body need not be joined in memory first).
WriteResult writeWhole(const QString &folder, const QString &name, const QList<QByteArray> &parts);
// The same for a file whose bytes `write` writes into the open file (a long body read back
// from where it was kept); it answers false with the reason when it fails.
WriteResult writeWhole(const QString &folder, const QString &name, const std::function<bool(QIODevice &, QString *)> &write);

// Fixed-width lines in code page 1254, kept in memory until write().
class FixedWidthWriter {
public:
    FixedWidthWriter(QString folder, QString name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

    // One field: padded with blanks or cut to `width` characters.
    FixedWidthWriter &field(const QString &text, int width, Align align = Align::Left);
    // Text as it is, unpadded.
    FixedWidthWriter &raw(const QString &text);
    // Ends the line with CR LF.
    FixedWidthWriter &endLine();

    const QByteArray &bytes() const { return m_bytes; }
    int lines() const { return m_lines; }
    // Writes the file whole; its records are its lines, less `headerLines`.
    WriteResult write(int headerLines = 0) const;

private:
    void append(const QString &text);

    QString m_folder, m_name;
    QByteArray m_bytes;
    QString m_lacking;
    int m_lines = 0;
};

// Shows a result through ui(): the failure, or where the file was written and how many
// records it holds (writtenMessage) with the note about characters written "?".
void report(const WriteResult &r);

// Why a file could not be opened, read or written, in the program's words and naming the
// file: not found, a folder, no permission, a read or write error, the disk full. The
// system's own text (`detail`, e.g. QFile::errorString()) follows after an empty line.
// `what` names the file in the text ("Dersalma hata dosyası"); "Dosya" when empty.
//     "Dosya bulunamadı: /banka/tahsilat.txt\n\nNo such file or directory"
enum class FileAccess { Read, Write };
QString fileErrorText(const QString &path, FileAccess access, const QString &detail, const QString &what = {});

// One line of a fixed-width file read in code page 1254 (one character per byte), without
// its line end. `number` counts from 1, so every fault can name the line.
struct Line {
    int number = 0;
    QString text;

    int length() const { return int(text.size()); }
    // The field at 1-based `position`, `width` characters, as it stands in the line (not
    // trimmed); the part beyond the end of a short line is missing, not padded.
    QString field(int position, int width) const;
    // True when the line reaches the field's last character.
    bool holds(int position, int width) const { return position - 1 + width <= length(); }
    // "<line number>. satır, <what>: <problem>", the form of every fault of a read file.
    QString fault(const QString &what, const QString &problem) const;
};

// The record layout a file is read by.
struct Layout {
    int shortest = 0;        // the fewest characters of a record before its line end (0: any)
    int longest = 0;         // the most (0: any); a line outside is refused with its length
    bool skipEmpty = false;  // an empty line is counted and passed over, not refused
};

// What became of the lines of one imported file: how many were read, left unmatched,
// refused and passed over empty (the import counts what it wrote); the first `shown`
// unmatched and refused lines by number for the message, and every one of them in a side
// file beside the imported file ("<name>.satirlar.txt", code page 1254), written as the
// lines come. Memory stays bounded whatever the file's size.
class LineAccount {
public:
    static constexpr int shown = 50;
    // `importPath`: the file read; empty keeps no side file.
    explicit LineAccount(QString importPath = {});
    ~LineAccount();
    LineAccount(const LineAccount &) = delete;
    LineAccount &operator=(const LineAccount &) = delete;

    // `text` names the line ("<n>. satır, ...", Line::fault()).
    void refuse(const QString &text);
    void unmatched(const QString &text);
    // A line that carries nothing (blanks only), passed over like an empty one.
    void passOver() { ++m_empty; }

    int read() const { return m_read; }
    int refusedCount() const { return m_refusedCount; }
    int unmatchedCount() const { return m_unmatchedCount; }
    int empty() const { return m_empty; }
    const QStringList &refused() const { return m_refused; }        // the first `shown`
    const QStringList &unmatchedLines() const { return m_unmatched; } // the first `shown`

    // The refused lines under `heading` with their count, the first `shown` of them and
    // how many more the side file holds; empty when none was refused. The same for the
    // unmatched ones.
    QString refusedText(const QString &heading) const;
    QString unmatchedText(const QString &heading) const;
    // The message of a file refused for its faulty lines: "Dosya aktarılmadı, <nothingDone>:
    // <file>", the counts, the first faulty lines and where all of them were saved. Closes
    // the side file (finish()).
    QString refusal(const QString &nothingDone);
    // Closes the side file and answers where the whole list was saved (or why it was not);
    // empty when no line was listed. Call once, when the run is over.
    QString finish();
    // The file was refused whole (another encoding): no side file is kept.
    void discard();
    QString sidePath() const { return m_sidePath; }

private:
    friend class LineReader;
    void list(const char *kind, const QString &text);
    static QString listed(const QString &heading, const QStringList &first, int count);

    QString m_importPath, m_sidePath, m_sideError;
    std::unique_ptr<QSaveFile> m_side;
    QStringList m_refused, m_unmatched;
    int m_read = 0, m_refusedCount = 0, m_unmatchedCount = 0, m_empty = 0;
};

struct ReadResult {
    bool ok = false;
    QString path;         // the file read (or meant)
    QString error;        // why the file was not read, or refused whole (in another encoding)
    QList<Line> lines;    // readLines(path) and splitLines() only: every sound line
};

// Why a read file is refused: the reader's answer when it could not read it or refused it
// whole (no side file is kept then), else `account.refusal(nothingDone)` when a line was
// refused; empty when neither.
QString refusalOf(const ReadResult &read, LineAccount &account, const QString &nothingDone);

// Reads a file of code page 1254 line by line, streamed, and hands every sound line to
// `take`. Lines end with CR LF, LF or a lone CR; an empty file gives no lines and a last
// line without its line end counts. A line whose length is outside `layout`, or that holds
// a control character (NUL included) or a byte the code page leaves unassigned, is refused
// in `account` by its number, never handed on. A file that starts with a UTF-8 or UTF-16
// byte-order mark, is UTF-16 text, or has a line that is UTF-8 text is refused whole:
// answers !ok with the reason naming the file (nothing was handed on that should be kept).
// A file that cannot be opened or read gives fileErrorText().
ReadResult readLines(const QString &path, const Layout &layout, LineAccount &account, const std::function<void(const Line &)> &take);
// The same for `name` in `folder`: a name with a folder part is refused and a missing
// folder gets missingFolderMessage(folder).
ReadResult readLines(const QString &folder, const QString &name, const Layout &layout, LineAccount &account,
                     const std::function<void(const Line &)> &take);
// The same over bytes already in memory; `path` only names them in messages.
ReadResult readBytes(const QByteArray &bytes, const QString &path, const Layout &layout, LineAccount &account,
                     const std::function<void(const Line &)> &take);
// Every sound line of a whole file in `lines` (small files: tests, benchmarks); a refused
// line makes it !ok with the faults in `error`.
ReadResult readLines(const QString &path);
// The lines of `bytes` as readLines() splits a file, refused lines left out.
QList<Line> splitLines(const QByteArray &bytes);

} // namespace ogris::textfile
