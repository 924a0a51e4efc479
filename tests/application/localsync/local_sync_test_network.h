#pragma once

#include "application/localsync/local_sync_lan_addresses.h"
#include "application/localsync/local_sync_network_seams.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace sk::test {

// Loopback stands in for the network: 127.0.0.1 counts as a routable LAN address.
class LoopbackLanHostPolicy final : public LanHostPolicy {
public:
    bool isRoutable(const QString& ipv4) const override {
        return ipv4 == QStringLiteral("127.0.0.1") || LanHostPolicy::isRoutable(ipv4);
    }
};

class ListedLanInterfaces final : public LanInterfaceSource {
public:
    explicit ListedLanInterfaces(QList<LanInterface> listed = {{"lo-test", 1, {"127.0.0.1"}}}) : listed_(std::move(listed)) {}
    QList<LanInterface> interfaces() const override { return listed_; }
    QList<LanInterface> listed_;
};

class SeededSecureRandom final : public SecureRandom {
public:
    // A fixed seed makes the sequence repeat from run to run, so values derived from it stay the
    // same.
    explicit SeededSecureRandom(quint32 seed = 7) : generator_(seed) {}
    std::uint32_t next32() override { return generator_.generate(); }

private:
    QRandomGenerator generator_;
};

// Discovery support that counts its calls and can be told to refuse acquiring.
class CountingDiscoverySupport final : public LocalSyncDiscoverySupport {
public:
    QCoro::Task<Result<Unit, QString>> acquire() override {
        // Counted before the refusal check, so a refused attempt also raises the count.
        ++acquires;
        if (refuseAcquire) co_return Failure(QStringLiteral("Multicast is not available."));
        co_return Success(Unit{});
    }
    QCoro::Task<Result<Unit, QString>> release() override {
        ++releases;
        co_return Success(Unit{});
    }
    int acquires = 0;
    int releases = 0;
    bool refuseAcquire = false;
};

// An in-process datagram network: what a sender sends reaches every open listener of the port at
// once, from the sender's bound address. Nothing leaves the process.
class DatagramBus final : public DatagramTransport {
public:
    struct Sent {
        QByteArray datagram;
        NetworkAddress from;
        NetworkAddress to;
        std::uint16_t port = 0;
    };

    std::unique_ptr<DatagramSender> openSender(const NetworkAddress& local) override {
        // Refusal shows as a null sender, and the address has to match the listed text exactly.
        if (refusedSenderAddresses.contains(local.text) || refuseEverySender) return nullptr;
        return std::make_unique<Sender>(*this, local);
    }

    Result<std::unique_ptr<DatagramListener>, QString> openListener(std::uint16_t port, const NetworkAddress& group,
                                                                    const QList<LanInterface>& interfaces,
                                                                    DatagramHandler onDatagram) override {
        if (refuseListener) return Failure(QStringLiteral("Address in use"));
        // Set only after the refusal check and overwritten by each later open, so these hold the
        // values of the last listener that opened.
        joined = interfaces;
        joinedGroup = group;
        return Success(std::unique_ptr<DatagramListener>(std::make_unique<Listener>(*this, port, std::move(onDatagram))));
    }

    // A datagram from `from` to every listener of the port, as if it came over the network.
    void deliver(const QByteArray& datagram, const QString& from, std::uint16_t port = 45878) {
        // Iterating over a copy keeps the loop valid when a handler opens another listener, which
        // grows the original vector. The new listener first hears the next datagram.
        const auto listeners = listeners_;
        for (Listener* listener : listeners) {
            // Only the port selects receivers; the joined group and the destination address play
            // no part.
            if (listener->port == port) listener->onDatagram(datagram, NetworkAddress{from});
        }
    }

    // Falls back to 0 once all senders and listeners are destroyed, which lets a test check for
    // leftovers.
    int openSockets() const { return openSenders_ + static_cast<int>(listeners_.size()); }

    std::vector<Sent> sent;
    QStringList refusedSenderAddresses;
    bool refuseEverySender = false;
    bool refuseListener = false;
    QList<LanInterface> joined;
    NetworkAddress joinedGroup;

private:
    struct Sender final : DatagramSender {
        Sender(DatagramBus& bus, NetworkAddress local) : bus(bus), local(std::move(local)) { ++bus.openSenders_; }
        ~Sender() override { --bus.openSenders_; }
        bool send(const QByteArray& datagram, const NetworkAddress& to, std::uint16_t port) override {
            // Recorded before delivery, so if a handler answers with a send of its own, the answer
            // stands after this datagram in the list.
            bus.sent.push_back({datagram, local, to, port});
            bus.deliver(datagram, local.text, port);
            // Succeeds even when no listener has the port, as sending a datagram does not confirm
            // receipt.
            return true;
        }
        DatagramBus& bus;
        NetworkAddress local;
    };
    struct Listener final : DatagramListener {
        Listener(DatagramBus& bus, std::uint16_t port, DatagramHandler onDatagram)
            : bus(bus), port(port), onDatagram(std::move(onDatagram)) {
            bus.listeners_.push_back(this);
        }
        ~Listener() override { std::erase(bus.listeners_, this); }
        DatagramBus& bus;
        std::uint16_t port;
        DatagramHandler onDatagram;
    };

    int openSenders_ = 0;
    // Not owning: each listener adds itself on construction and erases itself on destruction.
    std::vector<Listener*> listeners_;
};

}  // namespace sk::test
