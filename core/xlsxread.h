#pragma once
// Reading spreadsheets (.xlsx): the cells of the first worksheet of a workbook, with their
// row and column, texts resolved from the shared strings, numbers as numbers and cells
// formatted as dates as dates. Used by imports of workbooks that other offices fill and by
// the tests of written workbooks.
//
//     xlsx::ReadSheet s;
//     QString error;
//     if (!xlsx::readFirstSheet(path, &s, &error)) ...
//     for (const xlsx::ReadCell &c : s.cells) ... c.row, c.col, c.value
//     const QString no = s.text(2, 1);
//
// Formulas answer their last computed value; rows and columns are 1-based.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace ogris::xlsx {

struct ReadCell {
    int row = 0;
    int col = 0;
    QVariant value; // QString, double or QDate (a date format over a number)
};

struct ReadSheet {
    QString name;               // the worksheet's tab name
    QList<ReadCell> cells;      // in the order of the file: row by row, left to right
    QStringList merges;         // "C1:M1", as the file lists them
    QList<int> rowBreaks;       // rows that start a new printed page
    QString title;              // the workbook's title property

    const ReadCell *find(int row, int col) const;
    QVariant value(int row, int col) const;  // invalid when the cell is empty
    // A text cell as it is, a number without trailing zeros and with a point ("3.5"),
    // a date as dd/MM/yyyy; empty when the cell is empty.
    QString text(int row, int col) const;
    int lastRow() const;
};

// The most a part of a workbook (its sheet, its shared strings) may unpack to unless the
// caller allows more: a small file may unpack to gigabytes.
inline constexpr qint64 DefaultUnpackLimit = 50LL << 20;

// Reads the first worksheet of the workbook at `path`. False with *error when the file is
// missing or no workbook, or when a part of it unpacks to more than `unpackLimit` bytes
// (refused before its contents are read). The sheet is read from the zip as a stream.
bool readFirstSheet(const QString &path, ReadSheet *out, QString *error = nullptr, qint64 unpackLimit = DefaultUnpackLimit);

} // namespace ogris::xlsx
