#pragma once
// Text files of code page 1254 for the exchange files of the program (bank files, lists
// for other offices, course-contents files): one converter with the code page's own table,
// whatever codecs the Qt build carries, and a writer of fixed-width lines.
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

#include <functional>

class QIODevice;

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

struct ReadResult {
    bool ok = false;
    QString path;         // the file read (or meant)
    QString error;        // the message of a failure
    QList<Line> lines;    // every line, the last one also without a line end; none empty at the end
};

// Reads a whole file of lines ended by CR LF or LF. An empty file gives no lines; a last
// line without its line end counts.
ReadResult readLines(const QString &path);
// The same for `name` in `folder`: a name with a folder part is refused and a missing
// folder gets missingFolderMessage(folder).
ReadResult readLines(const QString &folder, const QString &name);
// The lines of `bytes` as readLines() splits a file.
QList<Line> splitLines(const QByteArray &bytes);

} // namespace ogris::textfile
