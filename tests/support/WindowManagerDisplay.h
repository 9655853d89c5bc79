#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace qm::test {

// An X display of its own with openbox managing it, for the window tests whose faults only a
// window manager shows (title-bar buttons, other programs' windows). Xvfb picks a free display
// number itself, so that tests run side by side, and other displays on the machine, never meet.
// Made before the QApplication: it points DISPLAY and the Qt platform at the new display.
// A missing Xvfb or openbox, or one that ends or does not answer in time, ends the test program
// with a message saying so.
class WindowManagerDisplay {
public:
    // On a loaded machine Xvfb and openbox may take some seconds to start; one that has not answered
    // within the patience given never will.
    explicit WindowManagerDisplay(std::chrono::milliseconds patience = std::chrono::seconds(60)) : patience_(patience) {
        int numberPipe[2];
        if (pipe(numberPipe) != 0) Fail("no pipe for Xvfb's display number");
        const std::string fd = std::to_string(numberPipe[1]);
        server_ = Spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        close(numberPipe[1]);
        std::string number;
        pollfd readable{numberPipe[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + patience_;
        char c = 0;
        ssize_t got = -1;
        while (poll(&readable, 1, MillisecondsLeft(deadline)) > 0 && (got = read(numberPipe[0], &c, 1)) == 1 && c != '\n')
            number += c;
        close(numberPipe[0]);
        // The pipe closes unwritten as Xvfb ends.
        if (number.empty()) NotStarted("Xvfb", "xvfb", "give its display number", server_, got == 0);
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        manager_ = Spawn({"openbox", "--sm-disable"});
        WaitForManager();
    }
    ~WindowManagerDisplay() {
        Stop(manager_);
        Stop(server_);
    }
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    const std::string& Display() const { return display_; }

    // The window manager ends: killed (SIGKILL), as on a crash, it leaves its word on the root
    // window; asked (SIGTERM), it ends as it should.
    void StopManager(int signal) {
        Stop(manager_, signal);
        manager_ = 0;
    }

    // The window manager stops answering a while, as a busy one does, and then goes on.
    void PauseManager() {
        if (manager_ > 0) kill(manager_, SIGSTOP);
    }
    void ResumeManager() {
        if (manager_ > 0) kill(manager_, SIGCONT);
    }

    // The window manager starts again and takes in the windows on the display.
    void StartManager() {
        if (manager_ > 0) return;
        manager_ = Spawn({"openbox", "--sm-disable"});
        WaitForManager();
    }

private:
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "No display with a window manager: %s\n", why.c_str());
        std::exit(1);
    }

    // Started with its output dropped; the pipes the caller opened stay open in it. It ends
    // with the test program, even one that crashed.
    static pid_t Spawn(const std::vector<std::string>& command) {
        const pid_t child = fork();
        if (child != 0) return child;
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }

    // A process that has not ended a while after the signal is killed: the test program ends
    // rather than wait for it for good.
    static void Stop(pid_t process, int signal = SIGTERM) {
        if (process <= 0) return;
        kill(process, signal);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(process, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(process, SIGKILL);
                waitpid(process, nullptr, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Until openbox runs its event loop. It names its check window on the root window early in
    // its start (one killed before leaves its gone window named there), and what reaches it
    // while it starts stays unread until a later event wakes it: a window mapped meanwhile stays
    // unshown, and a program whose start waits for its first window to paint waits with it. So
    // the display asks it for a window's frame extents until it answers, which it does only from
    // its event loop, once it has handled everything that came before; a question that comes
    // while it starts waits like the rest, and the next one wakes it.
    void WaitForManager() {
        xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) Fail("cannot connect to Xvfb");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
        const xcb_atom_t askExtents = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
        const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
        // Never shown: the window manager only reads it to answer.
        const xcb_window_t asking = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, asking, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + patience_;
        bool running = false;
        while (!running && std::chrono::steady_clock::now() < deadline) {
            if (Ended(manager_)) break;
            const xcb_window_t checkWindow = WindowIn(connection, root, check);
            if (checkWindow != XCB_WINDOW_NONE && WindowIn(connection, checkWindow, check) == checkWindow) {
                running = HasProperty(connection, asking, extents);
                if (!running) Ask(connection, root, asking, askExtents);
            }
            if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        xcb_destroy_window(connection, asking);
        xcb_disconnect(connection);
        if (!running) NotStarted("openbox", "openbox", "answer", manager_, Ended(manager_));
    }

    // Whether the process has ended, without taking its status.
    static bool Ended(pid_t process) {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == process;
    }

    static int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    // Ends the test program saying why a program it started has not come up: it is missing, it
    // ended, or it is still starting after all the patience given.
    [[noreturn]] void NotStarted(const std::string& program, const std::string& package, const std::string& awaited,
                                 pid_t process, bool ended) const {
        int status = 0;
        if (!ended || waitpid(process, &status, 0) != process)
            Fail(program + " did not " + awaited + " within " + std::to_string(patience_.count()) +
                 " ms (the machine may be too busy)");
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            Fail(program + " is missing (the package " + package + " installs it)");
        Fail(program + " ended as it started (" +
             (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                : "signal " + std::to_string(WTERMSIG(status))) +
             ")");
    }

    static xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(atom);
        return value;
    }

    // Sends the window manager a request about the window, as a client does.
    static void Ask(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = request;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

    static bool HasProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
        const bool has = reply && reply->type != XCB_ATOM_NONE;
        std::free(reply);
        return has;
    }

    static xcb_window_t WindowIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), &error);
        xcb_window_t value = XCB_WINDOW_NONE;
        if (reply && xcb_get_property_value_length(reply) == sizeof value)
            std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
        std::free(reply);
        std::free(error);
        return value;
    }

    std::chrono::milliseconds patience_;
    std::string display_;
    pid_t server_ = 0;
    pid_t manager_ = 0;
};

}  // namespace qm::test
