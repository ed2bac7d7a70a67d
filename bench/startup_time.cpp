// Start-up time of the real program: starts it again and again, each time as a first run with a
// fresh home folder, and measures the time until its first top-level window is mapped on the X
// display. Run it on a display of its own: xvfb-run -a ./startup_time ./lumivane [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>

#include <sys/select.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Waits until a top-level window is mapped; false when none is within timeoutMs.
bool WaitForMappedWindow(Display* display, int timeoutMs, const QElapsedTimer& clock) {
    const int connection = ConnectionNumber(display);
    while (clock.elapsed() < timeoutMs) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return true;
        }
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(connection, &ready);
        timeval wait{0, 10000};
        select(connection + 1, &ready, nullptr, nullptr, &wait);
    }
    return false;
}

// Milliseconds from starting program to its first window, or -1.
qint64 MeasureOnce(Display* display, const QString& program) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    XSync(display, True); // forget events of earlier runs
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    const bool shown = WaitForMappedWindow(display, 30000, clock);
    const qint64 elapsed = clock.elapsed();
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
    return shown ? elapsed : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> [runs]\n", argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display: run under xvfb-run -a\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::vector<qint64> times;
    for (int run = 0; run < runs; ++run) {
        const qint64 ms = MeasureOnce(display, program);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: no window within 30 s\n", run + 1);
            return 1;
        }
        std::printf("run %d: first window after %lld ms\n", run + 1, static_cast<long long>(ms));
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median %lld ms, best %lld ms\n", static_cast<long long>(times[times.size() / 2]),
                static_cast<long long>(times.front()));
    XCloseDisplay(display);
    return 0;
}
