// SPDX-License-Identifier: MIT
// Finding and holding the desktop's accessibility bus.
#pragma once

#include <dbus/dbus.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace ombrex::a11y {

// The accessibility bus's address, looked for as desktop toolkits look: AT_SPI_BUS_ADDRESS, the
// X root window's AT_SPI_BUS property, then the session bus's org.a11y.Bus when someone owns it
// (never started on demand). Empty when there is none.
std::string FindBusAddress();

// A private connection whose socket a helper thread watches; when it can be read the thread
// wakes the message loop, which reads and dispatches on its own thread (Pump).
class BusConnection {
public:
    ~BusConnection();
    bool Open(const std::string& address);
    DBusConnection* Get() const { return conn_; }
    // Reads, dispatches and writes what waits; on the user-interface thread.
    void Pump();
    // Writes what was sent outside Pump; wakes the loop when that read questions meanwhile.
    void Flush();

private:
    void Watch();

    DBusConnection* conn_ = nullptr;
    int stopFd_ = -1;  // written when the connection goes: wakes the reader's poll
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool readable_ = false;
    bool stop_ = false;
};

}  // namespace ombrex::a11y
