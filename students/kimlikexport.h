#pragma once
// Files of the identity table for other offices, and students taken in from a workbook:
// - the identity exports of KIMLST1: "kimlik.DBF" (current students, ogr.KIMLIK1) or
//   "Mkimlik.DBF" (graduates and leavers, ogr.MEZUNKIM1), every row in 110 fields;
// - the loan-institution file of KREDIYAZ, "BELORANKREDI.DBF": the registered and frozen
//   students who are not foreign, with unit, programme, class, extra time and score;
// - EXCELAKTAR: new identity rows from the first worksheet of a chosen .xlsx workbook.
// Every file goes whole into the export folder of the settings (a failure keeps the old
// one); the windows only show what these answer.

#include "dbf.h"
#include "students/kimlik.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ogris::students {

// ---------------------------------------------------------------- identity exports

// The fields of an identity export, in order (892 bytes of data).
const QList<dbf::Field> &identityExportFields();
// "kimlik.DBF" or "Mkimlik.DBF".
QString identityExportFileName(IdentityBook book);

struct IdentityExportResult {
    bool ok = false;
    QString path;
    QString error;          // why no file was written (the old one is kept)
    int records = 0;
    // Numbers too wide for their field, written as asterisks: "YARIYIL: 2 kayıt (ilki
    // 20100401001)", one text per field.
    QStringList overflows;
    QStringList notes;      // characters the code page lacks, written "?"
};

// Writes the export of a book. `shown` is told each record as it is added (count, number,
// first name, surname) for the window's displays.
IdentityExportResult writeIdentityExport(Context &c, IdentityBook book,
                                         const std::function<void(int, const QString &, const QString &, const QString &)> &shown = {});
// What the window says at the end: "BİTTİ" (with the values written as asterisks under
// it), or the reason of a failure.
QString identityExportMessage(const IdentityExportResult &r);

// The export window EKRAN.
void KIMLST1(Context &c);

// ---------------------------------------------------------------- loan-institution file

inline const QString loanFileName = QStringLiteral("BELORANKREDI.DBF");
// The fields of the loan file, in order (214 bytes of data).
const QList<dbf::Field> &loanFileFields();
// The file's path in the export folder as the messages name it.
QString loanFilePath(const Context &c);
// "Lütfen '<path>' Dosyası yaratılırken bekleyiniz... "
QString loanFileWaitText(const Context &c);

// Writes the loan file; the students' frozen terms are counted in one grouped read.
dbf::WriteResult writeLoanFile(Context &c);
// Writes the file and shows the closing message or the reason of a failure.
void KREDIYAZ(Context &c);

// ---------------------------------------------------------------- workbook import

struct WorkbookImportResult {
    bool ok = false;      // false: nothing was added
    int added = 0;
    int existing = 0;     // rows whose number already had an identity row (skipped)
    QString message;      // what the window shows
};

// Takes the rows from row 2 on of the workbook's first worksheet (empty rows skipped)
// into ogr.KIMLIK1 in one transaction. Every row is checked first: a fault refuses the
// whole file, naming its row and column.
WorkbookImportResult importIdentityWorkbook(Context &c, const QString &path);
// Asks for the workbook and imports it.
void EXCELAKTAR(Context &c);

// Registers KIMLST1, KREDIYAZ and EXCELAKTAR.
void registerIdentityExports();

} // namespace ogris::students
