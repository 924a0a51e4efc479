#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace sk {

// Listens for the lines of other programs of this user on this computer until it is destroyed,
// which also drops the connections still open.
class LocalLineListener {
public:
    virtual ~LocalLineListener() = default;
};

// Single lines between the programs of this user on this computer, over a named local socket (on
// Linux, a socket file in the temporary folder). Made by the connections module
// (connections_module.h), entry "sk_local_lines". Main thread only.
class LocalLines {
public:
    using LineHandler = std::function<void(const QByteArray& line)>;

    virtual ~LocalLines() = default;

    // Connects to the program listening under the name, writes the line and a line end and
    // disconnects, each step waiting at most `waitMs`; false when none answers or the line is not
    // written in time. Blocks.
    virtual bool send(const QString& serverName, const QByteArray& line, int waitMs) const = 0;

    // Listens under the name, where only this user may connect, replacing a socket file that a
    // listener which crashed left behind; null when it cannot. The first line of each connection
    // (at most `maxLine` bytes, its line end included) reaches `onLine` once that connection has
    // been told to close; a connection that sends more than `maxLine` bytes without a line end is
    // cut.
    virtual std::unique_ptr<LocalLineListener> listen(const QString& serverName, qsizetype maxLine,
                                                      LineHandler onLine) const = 0;
};

}  // namespace sk
