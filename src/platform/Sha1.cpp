#include "platform/Sha1.h"

#include <QCryptographicHash>

#ifdef KORVO_SHA1_OPENSSL
#include <openssl/evp.h>
#endif

namespace korvo {

struct Sha1::State {
#ifdef KORVO_SHA1_OPENSSL
    ~State() { EVP_MD_CTX_free(ctx); }

    // OpenSSL starts (reading its configuration) at the first use, so the
    // cost falls on the summing thread rather than on the run's start.
    // False when it cannot: Qt's hash is used from then on.
    bool start()
    {
        if (!started) {
            started = true;
            ctx = EVP_MD_CTX_new();
            if (ctx && EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr) != 1) {
                EVP_MD_CTX_free(ctx);
                ctx = nullptr;
            }
        }
        return ctx != nullptr;
    }

    EVP_MD_CTX* ctx = nullptr;
    bool started = false;
    bool failed = false;
#endif
    QCryptographicHash qt{QCryptographicHash::Sha1};
};

Sha1::Sha1() : m_state(std::make_unique<State>()) {}

Sha1::~Sha1() = default;

void Sha1::add(const uint8_t* data, qint64 length)
{
#ifdef KORVO_SHA1_OPENSSL
    if (m_state->start()) {
        if (EVP_DigestUpdate(m_state->ctx, data, size_t(length)) != 1)
            m_state->failed = true;
        return;
    }
#endif
    m_state->qt.addData(QByteArrayView(reinterpret_cast<const char*>(data), length));
}

QByteArray Sha1::result() const
{
#ifdef KORVO_SHA1_OPENSSL
    if (m_state->start()) {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_MD_CTX* copy = EVP_MD_CTX_new();
        const bool ok = !m_state->failed && copy && EVP_MD_CTX_copy_ex(copy, m_state->ctx) == 1
                        && EVP_DigestFinal_ex(copy, md, &n) == 1;
        EVP_MD_CTX_free(copy);
        return ok ? QByteArray(reinterpret_cast<const char*>(md), int(n)) : QByteArray();
    }
#endif
    return m_state->qt.result();
}

} // namespace korvo
