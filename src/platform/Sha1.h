#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace korvo {

// SHA-1 through the system's crypto library where the build has it (OpenSSL:
// about twice as fast as Qt's own on the machines we measured), else through
// Qt. One object sums one stream of bytes on one thread at a time.
class Sha1 {
public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void add(const uint8_t* data, qint64 length);
    // The hash of the bytes so far; more may be added after it. Empty if
    // the library failed.
    QByteArray result() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace korvo
