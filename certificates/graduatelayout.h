#pragma once
// Layout shared by the graduation certificates and the medical faculty's letter: the page's columns,
// the identity block of label : value rows and the number/date line.

#include "db/database.h"
#include "report/builder.h"
#include "report/pictures.h"

#include <QDate>
#include <QString>

namespace ogris::certificates::graduatelayout {

constexpr double bandWidth = 8115;
constexpr double labelX = 700, colonX = 2900, valueX = 3050;
inline const QString family = QStringLiteral("Times New Roman");
inline const QString sentenceStart = QStringLiteral("          Yukarıda açık kimliği yazılı ve onaylı fotoğrafı bulunan ");
inline const QString temporaryNote =
    QStringLiteral("          Bu geçici mezuniyet belgesi düzenlenecek diploma ile değiştirilmek üzere kendisine verilmiştir.");

using report::dateText;
inline QString t(const db::Record &r, const char *column) { return r.text(QString::fromLatin1(column)); }

// Rows of "label : value" from y down, one step apart; each value is a named field of the band.
class IdentityRows
{
public:
    IdentityRows(report::Band &band, double y, double valueWidth)
        : m_band(band), m_y(y), m_valueWidth(valueWidth)
    {
    }

    void row(const QString &label, const QString &field, const QString &text)
    {
        labelAndColon(label);
        m_band.text(valueX, m_y, text).font(m_value).box(m_valueWidth).name(field);
        m_y += step;
    }

    // Adı Soyadı, Baba Adı, Ana Adı.
    void names(const QString &ogradi, const QString &babaadi, const QString &anaadi)
    {
        row(QStringLiteral("Adı Soyadı"), QStringLiteral("RPT:OGRADI"), ogradi);
        row(QStringLiteral("Baba Adı"), QStringLiteral("RPT:BABAADI"), babaadi);
        row(QStringLiteral("Ana Adı"), QStringLiteral("RPT:ANAADI"), anaadi);
    }

    // Place and date of birth on one row.
    void birth(const QString &place, const QDate &date)
    {
        labelAndColon(QStringLiteral("Doğum Yeri ve Tarihi"));
        m_band.text(valueX, m_y, place).font(m_value).box(1900).name(QStringLiteral("RPT:DOGYERAD"));
        m_band.text(valueX + 2000, m_y, dateText(date)).font(m_value).name(QStringLiteral("RPT:DOGTAR"));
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
inline void numberAndDate(report::Band &b, double y, const QString &numberLabel, double numberX, double numberWidth,
                          const QString &sayi, const QDate &tarih)
{
    const report::Font label(family, 11, true);
    const report::Font value(family, 11);
    b.text(labelX, y, numberLabel).font(label);
    b.text(numberX, y, sayi).font(value).box(numberWidth).name(QStringLiteral("RPT:SAYI"));
    b.text(5500, y, QStringLiteral("Tarih : ")).font(label);
    b.text(6200, y, dateText(tarih)).font(value).name(QStringLiteral("RPT:TARIH"));
}

} // namespace ogris::certificates::graduatelayout
