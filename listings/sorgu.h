#pragma once
// Student queries SORGU: the students of the identity table matching one criterion picked
// from a fixed list of twelve (names, nationality, places of birth, registry and military
// office by province or district, home province, birth year, department equivalence
// code), optionally of one entry year, in one of five row layouts on the continuous form.
//
// Every criterion is described once in a table: the column it compares, the kind of
// value it takes, a fixed extra condition, its orders and its layout. A query is put
// together only from these pieces and `?` marks; what was typed or picked is checked and
// converted by its kind and reaches the database only as a bound value.

#include "report/reportwindow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace ogris::listings {

enum class QueryValue { NamePrefix, Nationality, Province, District, BirthYear, Equivalence };
enum class QueryLayout { General, Birth, Registry, Military, Department };

struct QueryCriterion {
    QString text;        // "ADI", as the criteria list shows it
    QString column;      // the compared expression on ogr.KIMLIK1 k (empty: the department's code)
    QueryValue kind;
    QString fixed;       // a fixed extra condition with one `?` ...
    QString fixedValue;  // ... bound to this value
    QString orderAll;    // order for a user of unit 0
    QString orderUnit;   // order within each department for a user of a unit
    QueryLayout layout;
    bool headsPerBlock;  // column heads only before a block of rows (none without rows)
};

// The twelve criteria in list order.
const QList<QueryCriterion> &queryCriteria();
const QueryCriterion *findCriterion(const QString &text);

// What a run selects: the SQL text and its bound values, or the message of a refused
// value and the field it names.
struct StudentQuery {
    QString sql;
    QVariantList binds;
    QString message;
    QString focus;
    QString heading; // RPT:BILGI of the page heading
};

// Rows of one block between two column heads.
inline constexpr int QueryBlockRows = 41;

// The query of a criterion for the user of the context. `value` is what was typed,
// `province` and `district` the entries picked in the two lists, `year` the entry year
// (0 every year).
StudentQuery studentQuery(Context &c, const QString &criterion, const QString &value, int year, const QString &province,
                          const QString &district);

// One row of a query's list: the student number, names cut to their columns, the
// department's name, and for the place layouts the father's name, the place and the birth date.
struct QueryRow {
    QString OGRNO, AD, SOYAD, BOLADI, BABAADI, YER;
    QDate DOGTAR;
};
// Reads the rows of a query in its order, in one pass.
db::Status readQueryRows(Context &c, const StudentQuery &q, QueryLayout layout, std::vector<QueryRow> *out);
// The same rows handed over one by one as they are read; `take` answers false to stop. The
// rows stream in, so `take` sends nothing on the connection.
db::Status readQueryRows(Context &c, const StudentQuery &q, QueryLayout layout, const std::function<bool(QueryRow &&)> &take);

// Entries of the province list ("06 ANKARA ...") and of the district list of a province.
report::Choices provinceChoices(Context &c);
report::Choices districtChoices(Context &c, const QString &provinceEntry);

// The nationality legend shown before a nationality query runs.
QString nationalityLegend();

report::ReportDef sorguDef();
void SORGU(Context &c);

} // namespace ogris::listings
