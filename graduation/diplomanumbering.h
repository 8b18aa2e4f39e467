#pragma once
// Numbering and marking of the diplomas of a department (SIRANOVER, ISARETKOY), from the
// diploma printing window.
//
// Numbering gives every graduate of the selection (status 'M'; with a year, a month narrows
// it) who has no diploma record yet a record with the next serial number, in the print
// run's order. It runs in one transaction that takes the table's write lock first, so two
// workstations never give one serial twice; a serial is counted up only after its record
// was added; a failed add writes nothing at all. It refuses, writing nothing, a serial that
// is not all digits and a run that would give a serial another record already holds.
//
// Marking marks as printed exactly the diplomas of the preview on show, or, without one,
// the unprinted records of the print selection (number, or department with year and month;
// status 'M'), after a question naming their count; in one transaction.

#include "context.h"
#include "graduation/dipdok.h"

#include <QStringList>

namespace ogris::graduation {

struct NumberingResult {
    bool ran = false;       // the question of the run was not refused and nothing failed
    int added = 0;
    QString nextSerial;     // the serial for the next run
    QStringList numbered;   // the numbers given a record, in order
    db::Status status;
};
NumberingResult SIRANOVER(Context &c, const DiplomaSelection &s, const QString &serial);

struct MarkingResult {
    bool ran = false;
    QStringList marked;
    db::Status status;
};
// `preview`: the preview on show (nullptr without one).
MarkingResult ISARETKOY(Context &c, const DiplomaSelection &s, const report::Document *preview);

// The serial after `serial` (digits only): the number plus one, without leading zeros.
QString nextSerialOf(const QString &serial);

inline const QString numberedText = QStringLiteral("DİPLOMA DÖKÜMÜ İÇİN ÖĞRENCİLERE SIRA NUMARASI VERİLDİ.");
inline const QString markedText = QStringLiteral("DİPLOMA DÖKÜMÜ YAPILAN ÖĞRENCİLER İŞARETLENDİ. ");
inline const QString serialDigitsText = QStringLiteral("SIRA NUMARASI YALNIZ RAKAMLARDAN OLUŞMALIDIR. HİÇBİR NUMARA VERİLMEDİ.");
QString serialHeldText(const QString &serial);
QString markQuestion(int count);
inline const QString nothingToMarkText = QStringLiteral("İŞARETLENECEK DİPLOMA KAYDI YOK.");

} // namespace ogris::graduation
