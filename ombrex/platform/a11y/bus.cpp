// SPDX-License-Identifier: MIT
#include <ombrex/platform/a11y/internal/bus.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>

#include <ombrex/platform/window/accessible.h>

#ifndef OMBREX_NO_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace ombrex::a11y {

namespace {

std::string FromXRoot() {
#ifndef OMBREX_NO_X11
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return {};
    Display* dpy = XOpenDisplay(display);
    if (!dpy) return {};
    std::string out;
    const Atom prop = XInternAtom(dpy, "AT_SPI_BUS", True);
    if (prop != None) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), prop, 0, 1024, False, XA_STRING, &type,
                               &format, &n, &after, &data) == Success &&
            data && format == 8)
            out.assign(reinterpret_cast<char*>(data), n);
        if (data) XFree(data);
    }
    XCloseDisplay(dpy);
    return out;
#else
    return {};
#endif
}

std::string FromSessionBus() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return {};
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    if (!session) {
        dbus_error_free(&err);
        return {};
    }
    dbus_connection_set_exit_on_disconnect(session, FALSE);
    std::string out;
    if (dbus_bus_name_has_owner(session, "org.a11y.Bus", nullptr)) {
        DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                         "org.a11y.Bus", "GetAddress");
        DBusMessage* reply =
            call ? dbus_connection_send_with_reply_and_block(session, call, 1000, &err) : nullptr;
        const char* address = nullptr;
        if (reply &&
            dbus_message_get_args(reply, &err, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID))
            out = address;
        if (reply) dbus_message_unref(reply);
        if (call) dbus_message_unref(call);
    }
    dbus_error_free(&err);
    dbus_connection_close(session);
    dbus_connection_unref(session);
    return out;
}

}  // namespace

std::string FindBusAddress() {
    if (const char* a = std::getenv("AT_SPI_BUS_ADDRESS"); a && *a) return a;
    if (std::string a = FromXRoot(); !a.empty()) return a;
    return FromSessionBus();
}

BusConnection::~BusConnection() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        readable_ = false;
    }
    cv_.notify_all();
    if (stopFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(stopFd_, &one, sizeof one);  // ends the poll
    }
    if (reader_.joinable()) reader_.join();
    if (stopFd_ >= 0) close(stopFd_);
    if (conn_) {
        dbus_connection_close(conn_);
        dbus_connection_unref(conn_);
    }
}

bool BusConnection::Open(const std::string& address) {
    DBusError err;
    dbus_error_init(&err);
    conn_ = dbus_connection_open_private(address.c_str(), &err);
    if (conn_ && !dbus_bus_register(conn_, &err)) {
        dbus_connection_close(conn_);
        dbus_connection_unref(conn_);
        conn_ = nullptr;
    }
    dbus_error_free(&err);
    if (!conn_) return false;
    dbus_connection_set_exit_on_disconnect(conn_, FALSE);
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0) return false;
    reader_ = std::thread([this] { Watch(); });
    return true;
}

void BusConnection::Watch() {
    int fd = -1;
    if (!dbus_connection_get_unix_fd(conn_, &fd)) return;
    for (;;) {
        pollfd p[2] = {{fd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(p, 2, -1) < 0) continue;
        std::unique_lock lock(mutex_);
        if (stop_ || p[1].revents || (p[0].revents & (POLLHUP | POLLERR | POLLNVAL))) return;
        readable_ = true;
        win32::WakeAccessible();
        cv_.wait(lock, [this] { return !readable_ || stop_; });
        if (stop_) return;
    }
}

void BusConnection::Pump() {
    if (!conn_) return;
    bool wasReadable = false;
    {
        std::lock_guard lock(mutex_);
        wasReadable = readable_;
    }
    if (wasReadable) dbus_connection_read_write(conn_, 0);
    // Writing the answers may read more questions into the queue: answer them too.
    do {
        while (dbus_connection_dispatch(conn_) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        dbus_connection_flush(conn_);
    } while (dbus_connection_get_dispatch_status(conn_) == DBUS_DISPATCH_DATA_REMAINS);
    if (wasReadable) {
        std::lock_guard lock(mutex_);
        readable_ = false;
    }
    cv_.notify_all();
}

void BusConnection::Flush() {
    if (!conn_) return;
    dbus_connection_flush(conn_);
    // What the write read stays in the queue, where the socket's watcher cannot see it.
    if (dbus_connection_get_dispatch_status(conn_) == DBUS_DISPATCH_DATA_REMAINS)
        win32::WakeAccessible();
}

}  // namespace ombrex::a11y
