#pragma once
// What the medical maintenance declarations share: form entries, list columns and
// the year-and-phase search above a list.

#include "engine/listform.h"

namespace ogris::medical::parts {

using F = engine::FormField;
using engine::SearchAnswer;
using engine::SearchField;
using engine::SearchQuery;
using engine::SearchValues;
using engine::SearchWindow;


inline QString S(const char *t) { return QString::fromUtf8(t); }

inline F entry(const char *prompt, QStringList columns, int width, int digits, const char *help = "")
{
    F f;
    f.prompt = S(prompt);
    f.columns = std::move(columns);
    f.width = width;
    f.digits = digits;
    f.help = S(help);
    return f;
}

// The window's year and term (or phase), edited in place above the list.
inline QList<SearchField> yearAndTerm(const char *termPrompt)
{
    return {{SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
            {SearchField::Term, S(termPrompt), QStringLiteral("SCR:DONEM")}};
}

inline engine::ListColumn col(const char *column, int width, int digits, const char *heading)
{
    return {QString::fromLatin1(column), width, digits, S(heading)};
}


} // namespace ogris::medical::parts
