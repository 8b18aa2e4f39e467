#pragma once
// Layout shared by the graduation certificates and the medical faculty's letter: the page's columns,
// the identity block of label : value rows and the number/date line.

#include "db/database.h"
#include "report/audit.h"
#include "report/builder.h"
#include "report/pictures.h"

#include <QDate>
#include <QString>

namespace ogris::certificates::graduatelayout {

constexpr double bandWidth = 8115;
// The value column leaves room for a name of 50 characters at 11 pt across the band.
constexpr double labelX = 700, colonX = 2500, valueX = 2650;
inline const QString family = QStringLiteral("Times New Roman");
inline const QString sentenceStart = QStringLiteral("          Yukarıda açık kimliği yazılı ve onaylı fotoğrafı bulunan ");
inline const QString temporaryNote =
    QStringLiteral("          Bu geçici mezuniyet belgesi düzenlenecek diploma ile değiştirilmek üzere kendisine verilmiştir.");

using report::dateText;
inline QString t(const db::Record &r, const char *column) { return r.text(QString::fromLatin1(column)); }

constexpr double numberWidth = 4200;

// Rows of "label : value" from y down, one step apart; each value is a named field of the band.
class IdentityRows
{
public:
    IdentityRows(report::Band &band, double y, double valueWidth)
        : m_band(band), m_y(y), m_valueWidth(valueWidth)
    {
    }

    // `chars`: the characters the field holds; 0 for a date or a number.
    void row(const QString &label, const QString &field, const QString &text, int chars = 0)
    {
        labelAndColon(label);
        // A value its box does not hold at the font prints smaller, down to the size at which
        // the box holds its characters in the widest capitals.
        report::TextSpec &t = m_band.text(valueX, m_y, text).font(m_value).box(m_valueWidth).shrinkTo(8.5).name(field);
        if (chars > 0)
            t.chars(chars);
        m_y += step;
    }

    // Adı Soyadı (the name and surname joined, `nameChars` characters), Baba Adı, Ana Adı (30 each).
    void names(const QString &ogradi, const QString &babaadi, const QString &anaadi, int nameChars)
    {
        row(QStringLiteral("Adı Soyadı"), QStringLiteral("RPT:OGRADI"), ogradi, nameChars);
        row(QStringLiteral("Baba Adı"), QStringLiteral("RPT:BABAADI"), babaadi, 30);
        row(QStringLiteral("Ana Adı"), QStringLiteral("RPT:ANAADI"), anaadi, 30);
    }

    // The place of birth (`placeChars` characters, its box as wide as they need) and the date
    // after it; a date that would pass the value column goes on the line below the place.
    void birth(const QString &place, const QDate &date, int placeChars)
    {
        labelAndColon(QStringLiteral("Doğum Yeri ve Tarihi"));
        const double placeWidth = report::Builder::textWidth(m_value, report::auditCapitals(m_value, placeChars)) + 30;
        const QString day = dateText(date);
        const double dateWidth = report::Builder::textWidth(m_value, QStringLiteral("00/00/0000")) + 30;
        m_band.text(valueX, m_y, place).font(m_value).box(placeWidth).chars(placeChars).name(QStringLiteral("RPT:DOGYERAD"));
        if (placeWidth + 100 + dateWidth <= m_valueWidth) {
            m_band.text(valueX + placeWidth + 100, m_y, day).font(m_value).box(dateWidth).name(QStringLiteral("RPT:DOGTAR"));
        } else {
            m_y += step;
            m_band.text(valueX, m_y, day).font(m_value).box(dateWidth).name(QStringLiteral("RPT:DOGTAR"));
        }
        m_y += step;
    }

    double y() const { return m_y; }

private:
    void labelAndColon(const QString &label)
    {
        m_band.text(labelX, m_y, label).font(m_label);
        m_band.text(colonX, m_y, QStringLiteral(":")).font(m_label);
    }

    static constexpr double step = 260;
    report::Band &m_band;
    double m_y;
    double m_valueWidth;
    const report::Font m_label{family, 11, true};
    const report::Font m_value{family, 11};
};

// "Sayı ... Tarih : ..." on one line; the number's label and column differ between documents.
// The number holds 40 characters: its box is at least numberWidth.
inline void numberAndDate(report::Band &b, double y, const QString &numberLabel, double numberX, double numberWidth,
                          const QString &sayi, const QDate &tarih)
{
    const report::Font label(family, 11, true);
    const report::Font value(family, 11);
    b.text(labelX, y, numberLabel).font(label);
    b.text(numberX, y, sayi).font(value).box(numberWidth).chars(40).shrinkTo(8).name(QStringLiteral("RPT:SAYI"));
    b.text(5750, y, QStringLiteral("Tarih : ")).font(label);
    b.text(6450, y, dateText(tarih)).font(value).name(QStringLiteral("RPT:TARIH"));
}

} // namespace ogris::certificates::graduatelayout
