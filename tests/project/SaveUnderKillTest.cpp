// A process killed at any moment while it saves leaves the old or the new file, never a torn one:
// a child process saves two versions in turn until it is killed, again and again.

#include "project/uProjectFile.h"

#include "core/uUserConfig.h"
#include "core/uXmlHelper.h"
#include "model/uWallpaperInfo.h"
#include "support/TestEnv.h"

#include "ProjectFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const char* const kWriterVariable = "LUMIVANE_SAVE_WRITER";

// The project's two versions: one object, or many (a longer write).
std::unique_ptr<TWallpaperInfo> version(int objects) {
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground("/pictures/sky.png");
    for (int i = 0; i < objects; ++i) {
        auto object = std::make_unique<TObjectData>();
        object->basicInfo().SetImage(QString("/pictures/star%1.png").arg(i));
        object->animationEffect().setFrames({"/frames/a.png", "/frames/b.png"});
        wallpaper->addWallpaperObject(std::move(object));
    }
    return wallpaper;
}

QString configName(int round) {
    return round % 2 ? QString(20000, 'B') : QStringLiteral("A");
}

// Saves the two versions in turn until killed; says "ready" once the first save is complete.
void writeForever(const QString& kind, const QString& path) {
    TUser user(path.chopped(4)); // the configuration file is path itself
    const auto small = version(1);
    const auto large = version(400);
    for (int round = 0;; ++round) {
        if (kind == "project") {
            WriteProjectFile(path, user, {}, round % 2 ? *large : *small);
        } else {
            user.SetApplicationName(configName(round));
            ASSERT_TRUE(user.SaveConfigs());
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

// Not run by the suite: the child process the test below starts and kills.
TEST(SaveUnderKill, DISABLED_WriterLoop) {
    const QStringList job = qEnvironmentVariable(kWriterVariable).split('|');
    ASSERT_EQ(job.size(), 2);
    writeForever(job[0], job[1]);
}

void killWhileSaving(const QString& kind, const QString& path,
                     const std::function<void()>& checkFile) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kWriterVariable, kind + '|' + path);
        writer.setProcessEnvironment(environment);
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests",
                      "--gtest_filter=SaveUnderKill.DISABLED_WriterLoop"});
        ASSERT_TRUE(writer.waitForStarted());
        while (!writer.readAllStandardOutput().contains("ready"))
            ASSERT_TRUE(writer.waitForReadyRead(60000));
        QThread::usleep(QRandomGenerator::global()->bounded(1, 20000));
        writer.kill();
        writer.waitForFinished();
        checkFile();
    }
}

TEST(SaveUnderKill, ProjectFileIsOldOrNew) {
    const QString path = TestEnv::sandbox() + "kill/project.xml";
    const QString reference = TestEnv::sandbox() + "kill/reference.xml";
    TUser user(TestEnv::sandbox() + "kill/UserConfig");
    QByteArray versions[2];
    for (int i = 0; i < 2; ++i) {
        WriteProjectFile(reference, user, {}, *version(i ? 400 : 1));
        versions[i] = readFile(reference);
    }
    killWhileSaving("project", path, [&] {
        const QByteArray saved = readFile(path);
        EXPECT_TRUE(saved == versions[0] || saved == versions[1]) << saved.size() << " bytes";
    });
}

TEST(SaveUnderKill, ConfigurationIsOldOrNew) {
    const QString path = TestEnv::sandbox() + "kill/UserConfig.xml";
    killWhileSaving("config", path, [&] {
        try {
            TXmlHelper xml(path, xhm_read_file);
            const QString name = xml.getValueOfChild(xml.RootNode(), "ApplicationName");
            EXPECT_TRUE(name == configName(0) || name == configName(1)) << name.size();
        } catch (const EXmlError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    });
}

} // namespace
