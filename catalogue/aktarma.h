#pragma once
// The term copy of the term-offer list ("Aktarma Yap"): a department's courses of one
// year and term copied into a new year and term (window EKRAN, routine DONDERSAKTAR).
//
// The copy is one transaction: every course of the source term is added with the new
// year and term, its class statistics cleared and its audit columns stamped for the user
// who copies; when one add fails (above all a course the new term already has) nothing
// is copied.

#include "context.h"

#include <functional>

namespace ogris::catalogue {

struct TermCopy {
    QString BOLUM;    // drop-list text: unit (1-2) and department (3-4) of the courses
    int AKTYIL = 0;   // source year and term
    int DONEM = 0;
    int AKTYIL1 = 0;  // new year and term
    int DONEM1 = 0;
};

struct TermCopyResult {
    int copied = 0;      // rows added (0 after a failure)
    db::Status status;   // the failing operation's status
    bool ok() const { return status.ok(); }
};

// Copies the courses; `shown` gets each source row before it is added.
TermCopyResult DONDERSAKTAR(Context &c, const TermCopy &copy,
                            const std::function<void(const db::Record &)> &shown = {});

// The copy window EKRAN.
void aktarma(Context &c);

} // namespace ogris::catalogue
