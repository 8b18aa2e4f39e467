/*
 * Passes the typed number on to the check in namespace ogris.
 */
#include "certificates/documents.h"

#include "keys/keys.h"

namespace ogris::certificates {

QString studentNumberMessage(const QString &typed) { return ogris::studentNumberMessage(typed); }

} // namespace ogris::certificates
