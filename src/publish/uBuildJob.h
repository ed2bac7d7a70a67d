#pragma once

// A build run as a job on a worker thread: a request goes in; progress and, at the end, either
// success or one error come out as signals on the thread that started it.

#include "publish/uPublish.h"

#include <QObject>
#include <QThread>

#include <memory>

// Why a build ended without a package.
struct TBuildError {
    QString message;        // the failure's finished text; empty for a cancel
    bool cancelled = false; // the user cancelled; the staging folder has been removed
};

class TBuildJob : public QObject {
    Q_OBJECT

public:
    // publisher is not owned; it must outlive the job and stay untouched while the job runs.
    explicit TBuildJob(TPublish& publisher, QObject* parent = nullptr);
    // Cancels a running build and waits for it to end.
    ~TBuildJob() override;

    // Starts the build unless one is running.
    void Start(const TBuildRequest& request);
    // Asks the running build to stop at its next step; finished follows with cancelled set.
    void Cancel();
    // From Start until finished has been emitted.
    bool running() const { return Fthread != nullptr; }

signals:
    void progressed(TPublishStep step, int done, int total);
    // error.message is empty and cancelled false when the package was built.
    void finished(const TBuildError& error);

private:
    void Ended();

    TPublish& Fpublisher;
    std::unique_ptr<QThread> Fthread;
    TBuildError Fresult; // written by the worker, read after it has ended
};
