#pragma once
// The check of a typed student number that certificates, lists and transcripts share.
// The rest of what documents share is in report/documents.h.

#include <QString>

namespace ogris::certificates {

// 11 digits: "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...". Blanks around
// the value are ignored; empty when the number is good.
QString studentNumberMessage(const QString &typed);

} // namespace ogris::certificates
