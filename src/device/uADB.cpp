#include "device/uADB.h"

#include "core/AppUtils.h"
#include "core/uAppGlobals.h"
#include "core/uErrors.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "device/uSdkTools.h"

#include <QTimer>

#include <exception>

namespace {

const QString kDevicesCommand = QStringLiteral("devices");

TAdbTool* adbTool = nullptr;

} // namespace

// ---- TInstallThread ---------------------------------------------------------------------------

TInstallThread::TInstallThread(const QString& sdk, const QString& deviceName,
                               const QString& apkFile)
    : FdeviceName(deviceName), FapkFile(apkFile), Fsdk(sdk) {}

void TInstallThread::run() {
    // An install that cannot start ends like any other, with the error as its output.
    try {
        Fmessages = RunAndCapture(AdbProgram(Fsdk),
                                  {QStringLiteral("-s"), FdeviceName, QStringLiteral("install"),
                                   QStringLiteral("-r"), FapkFile},
                                  PlatformToolsFolder(Fsdk))
                        .output;
    } catch (const EAppError& error) {
        Fmessages = error.message();
    } catch (const std::exception& error) {
        Fmessages = QString::fromLocal8Bit(error.what());
    }
    Ffinished.store(true, std::memory_order_release);
}

// ---- TAdbTool ---------------------------------------------------------------------------------

TAdbTool::TAdbTool(QObject* parent) : QObject(parent) {
    initADB();
}

TAdbTool::~TAdbTool() {
    if (Fthread)
        Fthread->wait();
}

void TAdbTool::initADB() {
    if (FinitFlag)
        return;
    const QString sdk = User().androidSdk();
    if (sdk.isEmpty())
        return;
    // Only starts the server, so that the first device list comes quickly; the result is unused.
    StartProcess(AdbProgram(sdk), {kDevicesCommand});
    FinitFlag = true;
}

QStringList TAdbTool::listVirtualDevices() const {
    const QString sdk = User().androidSdk();
    if (sdk.isEmpty())
        return {};
    const TRunResult result =
        RunAndCapture(AdbProgram(sdk), {kDevicesCommand}, PlatformToolsFolder(sdk));
    QStringList devices = ParseDeviceList(result.output);
    if (devices.isEmpty())
        devices.append(Msg(109));
    return devices;
}

void TAdbTool::installToDevices(const QString& deviceName, const QString& apkFile,
                                TInstallFinished onFinished, QObject* owner) {
    const QString sdk = User().androidSdk();
    if (sdk.isEmpty() || isBusy())
        return;
    FOnInstallFinished = std::move(onFinished);
    FOnInstallFinishedOwner = owner;
    FhasOwner = owner != nullptr;
    Fthread = std::make_unique<TInstallThread>(sdk, deviceName, apkFile);
    Fthread->start();
    Ftimer = std::make_unique<QTimer>();
    Ftimer->setInterval(kPollInterval);
    connect(Ftimer.get(), &QTimer::timeout, this, &TAdbTool::pollInstall);
    Ftimer->start();
}

bool TAdbTool::isBusy() const {
    // Busy until the poll has handed the output over: an install started before then would be
    // refused, its line left in the panel without an answer.
    return Fthread != nullptr;
}

void TAdbTool::pollInstall() {
    if (!Fthread || !Fthread->finished())
        return;
    Ftimer->stop();
    Fthread->wait();
    const QString messages = Fthread->messages();
    Fthread.reset();
    // This runs inside the timer's own signal: let the event loop delete it.
    Ftimer.release()->deleteLater();
    const TInstallFinished callback = std::exchange(FOnInstallFinished, nullptr);
    if (callback && (!FhasOwner || FOnInstallFinishedOwner))
        callback(messages);
}

// ---- process-wide instance and output reading -------------------------------------------------

TAdbTool& AdbTool() {
    Q_ASSERT(adbTool);
    return *adbTool;
}

bool HasAdbTool() {
    return adbTool != nullptr;
}

void SetAdbTool(TAdbTool* tool) {
    adbTool = tool;
}

QStringList ParseDeviceList(const QString& output) {
    QStringList lines;
    SplitText(output, QStringLiteral("\n"), &lines);
    QStringList devices;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype tab = lines[i].indexOf(QLatin1Char('\t'));
        if (tab > 0)
            devices.append(lines[i].left(tab));
    }
    return devices;
}
