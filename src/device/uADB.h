#pragma once

// The device installer: lists the devices and emulators that adb reports and installs an APK on
// one of them on a worker thread, polled by a GUI timer. One instance lives for the whole run.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;

// Runs one "adb install" and keeps its output. Its finished flag is the only state that the GUI
// thread reads while the worker runs.
class TInstallThread : public QThread {
public:
    TInstallThread(const QString& sdk, const QString& deviceName, const QString& apkFile);
    bool finished() const { return Ffinished.load(std::memory_order_acquire); }
    // Valid once finished() is true.
    const QString& messages() const { return Fmessages; }

protected:
    void run() override;

private:
    std::atomic<bool> Ffinished{false};
    QString FdeviceName;
    QString FapkFile;
    QString Fsdk;
    QString Fmessages;
};

class TAdbTool : public QObject {
    Q_OBJECT

public:
    using TInstallFinished = std::function<void(const QString& messages)>;

    // Starts the adb server when the SDK path is set.
    explicit TAdbTool(QObject* parent = nullptr);
    ~TAdbTool() override;

    // Starts the adb server unless that was requested already in this run.
    void initADB();
    bool initFlag() const { return FinitFlag; }

    // The serials of the attached devices in adb's order, or the single entry Msg(109) when there
    // are none; empty when the SDK path is not set. Raises EAppError when adb cannot be started.
    QStringList listVirtualDevices() const;

    // Installs apkFile on the device; onFinished gets adb's output on the GUI thread, unless
    // owner has been destroyed by then. Does nothing when the SDK path is empty or while busy.
    void installToDevices(const QString& deviceName, const QString& apkFile,
                          TInstallFinished onFinished, QObject* owner);
    // From the start of an install until its output has been handed over.
    bool isBusy() const;

    static constexpr int kPollInterval = 1000; // ms

private:
    void pollInstall();

    TInstallFinished FOnInstallFinished;
    QPointer<QObject> FOnInstallFinishedOwner;
    bool FhasOwner = false;
    std::unique_ptr<QTimer> Ftimer;
    std::unique_ptr<TInstallThread> Fthread;
    bool FinitFlag = false;
};

// The process-wide installer. Only valid between SetAdbTool(instance) and SetAdbTool(nullptr).
TAdbTool& AdbTool();
bool HasAdbTool();
void SetAdbTool(TAdbTool* tool);

// The device serials in the output of "adb devices": after the header line, the text before the
// first tab of each line; lines without a tab give nothing.
QStringList ParseDeviceList(const QString& output);
