/*
 * Reads a binary file of course assignment errors and prints the records that concern the user's
 * departments. readCourseErrors fetches the bytes and parseCourseErrors checks and splits them, so
 * the parsing can be used without a file; courseErrorRecord writes a record in the same layout.
 * The file counts as a whole: one bad record empties the list, and the build then shows the
 * message in place of the lines. Filtering by department comes afterwards, while printing.
 */
#include "listings/hatalst.h"

#include "keys/unitwall.h"
#include "db/text.h"
#include "intake.h"
#include "report/listcommon.h"
#include "report/pictures.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace ogris::listings {

using report::pageFoot, report::pageTop, report::setListMargins;

// Joins the parts at fixed widths of 4, 2, 2 and 3 digits: 2003, 1, 5 and 42 give "20030105042".
QString CourseError::OGRNO() const
{
    return report::zeroPadded(KAYYIL, 4) + report::zeroPadded(BIRKOD, 2) + report::zeroPadded(BOLKOD, 2) + report::zeroPadded(SIRNUM, 3);
}

// Widths of 2, 2 and 3 digits: 3, 5 and 101 give "0305101".
QString CourseError::DERSKOD() const
{
    return report::zeroPadded(DBIRKOD, 2) + report::zeroPadded(DBOLKOD, 2) + report::zeroPadded(DKOD, 3);
}

namespace {

// A record is seven 16-bit numbers, bytes 0 to 13, followed by the explanation in bytes 14 to 63.
constexpr int textBytes = 50;
constexpr int numbers = 7;

} // namespace

bool parseCourseErrors(const QByteArray &bytes, std::vector<CourseError> *out, QString *message, const QString &path)
{
    out->clear();
    // A size that is no multiple means a cut or foreign file, in which later records could not be
    // located. An empty file passes and gives an empty list with true.
    if (bytes.size() % courseErrorRecordSize != 0) {
        *message = QStringLiteral("Dersalma hata dosyası bozuk: %1\nBoyutu (%2 bayt) %3 baytlık kayıtların katı değil.")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(bytes.size())
                       .arg(courseErrorRecordSize);
        return false;
    }
    // Each number must be printable in its own digits and the explanation hold no control
    // character: a record that does not fit is named, and the file is refused whole.
    static const char *names[numbers] = {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM", "DBIRKOD", "DBOLKOD", "DKOD"};
    // The highest value that fits the digits OGRNO() and DERSKOD() print. This table and the names
    // run in the order of the record's numbers, so the three must change together.
    static const int most[numbers] = {9999, 99, 99, 999, 99, 99, 999};
    QStringList faults;
    int faulty = 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size(); at += courseErrorRecordSize) {
        // The low byte comes first on whatever machine this runs: D3 07 reads as 2003. The numbers
        // are signed, so FF FF reads as -1 and falls below the lower limit of 0.
        int v[numbers];
        for (int i = 0; i < numbers; ++i)
            v[i] = qFromLittleEndian<qint16>(p + at + 2 * i);
        CourseError e{v[0], v[1], v[2], v[3], v[4], v[5], v[6], {}};
        // The padding stays in ACIKLAMA; it is trimmed just for the message below.
        e.ACIKLAMA = textfile::decodeCp1254(bytes.mid(at + 2 * numbers, textBytes));
        const QString where = QStringLiteral("%1. kayıt").arg(at / courseErrorRecordSize + 1);
        QString fault;
        // The search stops at the first fault, so a record adds at most one line to the message;
        // the text's fault is used when the numbers have none.
        for (int i = 0; i < numbers && fault.isEmpty(); ++i)
            if (const QString why = intake::wholeFault(v[i], 0, most[i]); !why.isEmpty())
                fault = intake::refusal(where, QString::fromLatin1(names[i]), v[i], why);
        if (const QString why = intake::textFault(e.ACIKLAMA); fault.isEmpty() && !why.isEmpty())
            fault = intake::refusal(where, QStringLiteral("ACIKLAMA"), rtrim(e.ACIKLAMA), why);
        if (!fault.isEmpty()) {
            // Counting goes on past 50 while the texts stop there: 60 faulty records give 50 lines
            // and a closing "10 more".
            if (++faulty <= 50)
                faults << fault;
            continue;
        }
        out->push_back(e);
    }
    if (faulty > 0) {
        // Drops the sound records collected before and after the faulty ones, so a caller cannot
        // print part of a damaged file.
        out->clear();
        *message = QStringLiteral("Dersalma hata dosyası bozuk: %1\n%2 kayıt okundu, %3 kayıt hatalı.\n\n%4")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(bytes.size() / courseErrorRecordSize)
                       .arg(faulty)
                       .arg(faults.join(QLatin1Char('\n')));
        if (faulty > faults.size())
            *message += QStringLiteral("\n… ve %1 kayıt daha.").arg(faulty - faults.size());
        return false;
    }
    return true;
}

bool readCourseErrors(const QString &path, std::vector<CourseError> *out, QString *message)
{
    out->clear();
    const QString what = QStringLiteral("Dersalma hata dosyası");
    QFile f(path);
    // The tests run left to right, so an empty path or a folder is refused without an attempt to
    // open it.
    if (path.isEmpty() || QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
        *message = textfile::fileErrorText(path, textfile::FileAccess::Read, path.isEmpty() ? QString() : f.errorString(), what);
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll reports no failure by itself and returns what it got. Without this test a read cut
    // off at a record boundary would pass as a shorter, valid file.
    if (f.error() != QFileDevice::NoError) {
        *message = textfile::fileErrorText(path, textfile::FileAccess::Read, f.errorString(), what);
        return false;
    }
    return parseCourseErrors(bytes, out, message, path);
}

// The counterpart of parseCourseErrors for one record. The numbers are narrowed to 16 bits without
// a test, which holds for the ranges the parser accepts, 9999 at most.
QByteArray courseErrorRecord(const CourseError &e)
{
    QByteArray b(courseErrorRecordSize, ' ');
    auto *p = reinterpret_cast<uchar *>(b.data());
    const int v[numbers] = {e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM, e.DBIRKOD, e.DBOLKOD, e.DKOD};
    for (int i = 0; i < numbers; ++i)
        qToLittleEndian<qint16>(qint16(v[i]), p + 2 * i);
    const QByteArray text = textfile::encodeCp1254(textfile::fitted(e.ACIKLAMA, textBytes));
    // replace() would change the record's length if the text were not exactly 50 bytes; code page
    // 1254 uses one byte per character, so fitting the characters fits the bytes.
    b.replace(2 * numbers, textBytes, text);
    return b;
}

namespace {

using report::Band;
using report::Font;

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    std::vector<CourseError> list;
    QString message;
    // A missing or damaged file: its message and an empty list.
    if (!readCourseErrors(c.settings.documents.courseErrorFile, &list, &message)) {
        // The message goes to the user through the refusal, and the status stays success because
        // no database read has failed.
        run.refuse(message);
        return db::Status::success();
    }
    const double width = out.printArea().width();
    const Settings settings = c.settings;
    const QDate today = c.clock.today();
    // Being constexpr, these can be used inside the page head without being captured.
    constexpr double xSn = 0, xNo = 500, xKod = 1700, xAck = 2600, xEnd = 7300;
    out.setPageHeader([settings, width](int) {
        Band b = pageTop(settings, QStringLiteral("Hata Listesi"), width, 1150);
        const Font label = Font::arial(9, true);
        b.hline(0, 800, xEnd, 10);
        b.text(xSn, 850, QStringLiteral("S.N")).font(label);
        b.text(xNo, 850, QStringLiteral("Öğrenci No")).font(label);
        b.text(xKod, 850, QStringLiteral("Dersin Kodu")).font(label);
        b.text(xAck, 850, QStringLiteral("Açıklamalar")).font(label);
        b.hline(0, 1080, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    // Sent before the loop, so a list with no line for this user still prints a band.
    out.print(Band(1));
    const Font value = Font::arial(8);
    for (const CourseError &e : list) {
        // A user of a unit sees only his unit's students.
        if (!reachesDepartment(c, e.BIRKOD, e.BOLKOD))
            continue;
        // Counted after the department test, so records hidden from the user do not enter the
        // count.
        run.step();
        run.countPerson();
        Band line(200);
        line.text(xSn, 20, report::picture(run.line(), u"n3")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 20, e.OGRNO()).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xKod, 20, e.DERSKOD()).font(value).name(QStringLiteral("RPT:DERSKOD"));
        line.text(xAck, 20, e.ACIKLAMA).font(value).box(xEnd - xAck).chars(textBytes).name(QStringLiteral("RPT:ACIKLAMA"));
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

report::ReportDef hatalstDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("HATALST");
    def.title = QStringLiteral("Hata Listesi");
    def.paper.main = report::Paper::continuousForm();
    // There are no fields and no check: the input is the file named in the settings, read anew at
    // each build.
    def.hooks.build = build;
    return def;
}

void HATALST(Context &c) { report::runReportWindow(c, hatalstDef()); }

} // namespace ogris::listings
