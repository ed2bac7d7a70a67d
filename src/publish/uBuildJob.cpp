/*
 * Runs one TPublish build on a worker QThread and reports back through signals on the job's own
 * thread. Start installs a progress callback, starts a worker that turns each exception into
 * Fresult, and connects the thread's end to Ended. Ended joins and drops the thread, clears the
 * callback and emits finished.
 */
#include "publish/uBuildJob.h"

TBuildJob::TBuildJob(TPublish& publisher, QObject* parent)
    : QObject(parent), Fpublisher(publisher) {
    // The types are registered so that they can travel through queued signal connections between
    // threads.
    qRegisterMetaType<TPublishStep>("TPublishStep");
    qRegisterMetaType<TBuildError>("TBuildError");
}

TBuildJob::~TBuildJob() {
    // The destructor waits for the worker before any members go away, and the callback is cleared
    // because it captures this.
    if (Fthread) {
        Fpublisher.RequestCancel();
        Fthread->wait();
        Fpublisher.SetProgress({});
    }
}

void TBuildJob::Start(const TBuildRequest& request) {
    if (Fthread)
        return;
    // Fresult is cleared so that a new run never reports an earlier run's error.
    Fresult = TBuildError();
    // Emitted on the worker; queued to the receivers on this object's thread.
    Fpublisher.SetProgress(
        [this](TPublishStep step, int done, int total) { emit progressed(step, done, total); });
    Fthread.reset(QThread::create([this, request] {
        try {
            Fpublisher.PublishApplication(request);
        } catch (const EBuildCancelled&) {
            Fresult.cancelled = true;
        } catch (const EAppError& e) {
            Fresult.message = e.message();
        } catch (const std::exception& e) {
            Fresult.message = QString::fromLocal8Bit(e.what());
        }
    }));
    // The connection is queued, so Ended runs on this object's thread rather than on the worker's.
    connect(Fthread.get(), &QThread::finished, this, &TBuildJob::Ended, Qt::QueuedConnection);
    Fthread->start();
}

void TBuildJob::Cancel() {
    if (Fthread)
        Fpublisher.RequestCancel();
}

void TBuildJob::Ended() {
    if (!Fthread)
        return;
    Fthread->wait();
    Fthread.reset();
    Fpublisher.SetProgress({});
    emit finished(Fresult);
}
