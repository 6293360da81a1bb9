#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class QIODevice;

// SHA-256 for the identity of vault files. The crypto library's digest uses the processor's
// SHA instructions where there are any, some six times as fast as QCryptographicHash: at
// 100,000 entries that is the difference between a digest one hardly notices and one that
// costs more than the open itself.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void addData(QByteArrayView bytes);
    // Everything the device has left, read in pieces; false on a read error.
    bool addData(QIODevice& device);
    // The digest of everything added so far (adding may go on).
    QByteArray result() const;

    static QByteArray hash(QByteArrayView bytes);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
