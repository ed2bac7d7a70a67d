/*
 * Exercises RunAndCapture, which runs a program and returns its stdout and stderr merged into
 * decoded text along with the exit code. Most cases go through runShell, which hands a script to
 * /bin/sh -c so that one binary can produce any output bytes and exit status. Other tests cover
 * quoting of arguments and command lines, the working folder, errors for missing programs, event
 * processing and thread use. The last two tests cover the Java launch prefix and StartProcess.
 */
#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// Arguments after the script become $0, $1 and so on for the shell, which is why
// ArgumentsArriveIntact passes "sh" first.
TRunResult runShell(const QString& script, const QStringList& extra = {},
                    const QString& folder = QString()) {
    return RunAndCapture(kShell, QStringList{QStringLiteral("-c"), script} + extra, folder);
}

} // namespace

TEST(RunAndCapture, CapturesMergedDecodedOutputAndExitCode) {
    struct Case {
        const char* script;
        QString output;
        quint32 exitCode;
    };
    // Each script emits raw bytes through printf octal escapes. The expected string is the text
    // RunAndCapture must make of them, so any change in its decoding shows up here.
    const Case cases[] = {
        {"exit 3", QString(), 3},
        {"printf out; printf err >&2; printf more", QStringLiteral("outerrmore"), 0},
        {"printf '\\377\\376h\\000\\351\\000'", QStringLiteral("h\u00e9"), 0},
        {"printf '\\376\\377\\000h\\000i'", QStringLiteral("hi"), 0},
        {"printf '\\357\\273\\277caf\\303\\251'; exit 1", QStringLiteral("caf\u00e9"), 1},
        {"printf 'line\\r\\n'", QStringLiteral("line\r\n"), 0},
        {"printf '\\357\\273\\277bad \\377'", QStringLiteral("bad \ufffd"), 0},
        {"printf 'Exception: caf\\351'", QStringLiteral("Exception: caf\u00e9"), 0},
    };
    for (const Case& c : cases) {
        const TRunResult result = runShell(QString::fromUtf8(c.script));
        EXPECT_EQ(result.output, c.output) << c.script;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.script;
    }
}

TEST(RunAndCapture, ArgumentsArriveIntact) {
    const QString value = QStringLiteral("C:/my folder/\"quoted\" name's");
    // The empty last argument must arrive as its own argument: printf '%s|' prints "value|" and
    // then "|", giving the trailing "||".
    const TRunResult result = runShell(QStringLiteral("printf '%s|' \"$@\""), {"sh", value, ""});
    EXPECT_EQ(result.output, value + "||");
}

TEST(RunAndCapture, CommandLineIsSplitWithQuotes) {
    const TRunResult result =
        RunAndCapture(QStringLiteral("/usr/bin/printf \"%s|\" \"a b\"  c \"\" pre\"mid dle\"post"));
    EXPECT_EQ(result.output, QStringLiteral("a b|c||premid dlepost|"));
}

TEST(RunAndCapture, ToolReadingInputEndsAtOnce) {
    // cat reads until its input ends, so returning with empty output shows the child's input ends
    // at once.
    EXPECT_EQ(RunAndCapture(QStringLiteral("/bin/cat"), QStringList()).output, QString());
}

TEST(RunAndCapture, RunsInWorkingFolderOrProgramFolder) {
    const QString sandbox = QDir(TestEnv::sandbox()).canonicalPath();
    // -P resolves symbolic links, so both sides are compared as canonical paths.
    EXPECT_EQ(runShell("pwd -P", {}, TestEnv::sandbox()).output, sandbox + "\n");
    // Without a folder, the child runs in ProgramFolder.
    EXPECT_EQ(runShell("pwd -P").output, QDir(ProgramFolder()).canonicalPath() + "\n");
}

TEST(RunAndCapture, MissingProgramRaisesSystemText) {
    // Both an absolute path that is missing and a name not found on the search path must raise
    // EAppError with the system's error text.
    for (const QString& program :
         {TestEnv::sandbox() + "no-such-tool", QStringLiteral("no-such-tool-on-path")}) {
        try {
            RunAndCapture(program, {QStringLiteral("arg")});
            ADD_FAILURE() << "no error for " << program.toStdString();
        } catch (const EAppError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("No such file or directory"));
        }
    }
    // The quoted name containing spaces is taken as one program, which is not found.
    EXPECT_THROW(RunAndCapture(QStringLiteral("\"no such tool\" x")), EAppError);
}

TEST(RunAndCapture, KeepsEventsFlowingWhileWaiting) {
    bool timerFired = false;
    // A zero-delay timer runs only when events are processed, so timerFired proves the wait does
    // not block the event loop.
    QTimer::singleShot(0, [&] { timerFired = true; });
    runShell(QStringLiteral("sleep 0.3"));
    EXPECT_TRUE(timerFired);
}

TEST(RunAndCapture, WorksOnWorkerThread) {
    // std::async with launch::async runs the call on another thread.
    auto future = std::async(std::launch::async, [] { return runShell("printf worker; exit 7"); });
    const TRunResult result = future.get();
    EXPECT_EQ(result.output, QStringLiteral("worker"));
    EXPECT_EQ(result.exitCode, 7u);
}

TEST(JavaLaunchPrefix, StartsAsJavaJarAndCanBeReplaced) {
    EXPECT_EQ(JavaLaunchPrefix(), QStringList({"java", "-jar"}));
    const QStringList replaced{"/opt/jre/bin/java", "-jar"};
    SetJavaLaunchPrefix(replaced);
    EXPECT_EQ(JavaLaunchPrefix(), replaced);
    // Restores the default, since the replaced prefix stays in effect for later calls.
    SetJavaLaunchPrefix({"java", "-jar"});
}

TEST(StartProcess, ReportsRunningOrFailure) {
    // STILL_ACTIVE means the process has started; -1 means it could not be started.
    EXPECT_EQ(StartProcess(kShell, {"-c", "exit 0"}), STILL_ACTIVE);
    EXPECT_EQ(StartProcess(TestEnv::sandbox() + "no-such-tool"), -1);
}
