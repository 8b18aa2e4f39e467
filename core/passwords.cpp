#include "passwords.h"

#include "context.h"

#include <QByteArray>
#include <QStringList>
#include <sodium.h>

namespace ogris {

namespace {

const QString &letters()
{
    static const QString l = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    return l;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

HashCost cost = HashCost::Interactive;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

int sifreuzunluk(const QString &text)
{
    const qsizetype n = rtrim(text).size();
    return (n >= 8 && n <= 10) ? 1 : 0;
}

int sifrekarakter(const QString &text)
{
    for (QChar c : rtrim(text))
        if (!isDigit(c) && !letters().contains(c))
            return 0;
    return 1;
}

int sifreharfrakam(const QString &text)
{
    bool letter = false, digit = false;
    for (QChar c : text) {
        if (isDigit(c))
            digit = true;
        else if (letters().contains(c))
            letter = true;
    }
    return (letter && digit) ? 1 : 0;
}

void setHashCost(HashCost c) { cost = c; }

QString hashPassword(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray pw = rtrim(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool min = cost == HashCost::Minimal;
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          min ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          min ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &storedHash, const QString &password)
{
    if (!sodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = rtrim(password).toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

QStringList generatePasswords(int count)
{
    QStringList out;
    if (count <= 0 || !sodiumReady())
        return out;
    // Digits and the plain capitals only, so the password can be typed on any keyboard;
    // one of each kind is forced so that the mix rule always holds.
    static const QString plain = QStringLiteral("ABCDEFGHJKLMNPRSTUVYZ23456789");
    static const QString plainLetters = QStringLiteral("ABCDEFGHJKLMNPRSTUVYZ");
    static const QString plainDigits = QStringLiteral("23456789");
    // The random bytes of the whole batch are drawn at once: one system call per batch
    // instead of one per character. A value is taken by rejection, so every choice stays
    // uniform.
    QByteArray pool;
    qsizetype at = 0;
    const auto uniform = [&](int n) {
        const int limit = 256 - 256 % n;
        for (;;) {
            if (at >= pool.size()) {
                sodium_memzero(pool.data(), size_t(pool.size()));
                pool.resize(qMax<qsizetype>(256, qsizetype(count) * 16));
                randombytes_buf(pool.data(), size_t(pool.size()));
                at = 0;
            }
            const int b = static_cast<unsigned char>(pool.at(at++));
            if (b < limit)
                return b % n;
        }
    };
    out.reserve(count);
    for (int k = 0; k < count; ++k) {
        QString pw(10, Qt::Uninitialized);
        for (int i = 0; i < 10; ++i)
            pw[i] = plain.at(uniform(int(plain.size())));
        pw[uniform(5)] = plainLetters.at(uniform(int(plainLetters.size())));
        pw[5 + uniform(5)] = plainDigits.at(uniform(int(plainDigits.size())));
        out << pw;
    }
    sodium_memzero(pool.data(), size_t(pool.size()));
    return out;
}

QString generatePassword() { return generatePasswords(1).value(0); }

} // namespace ogris
