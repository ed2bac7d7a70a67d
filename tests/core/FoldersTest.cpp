#include "core/uFolders.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

TEST(Folders, RootsEndWithOneSeparator) {
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(userDataPath(), TestEnv::sandbox() + "home/Documents/quorl/Lumivane/");
    EXPECT_EQ(WorkFolder(), TestEnv::sandbox() + "tmp/quorl/Lumivane/");
    EXPECT_EQ(defaultObjectImage(), ProgramFolder() + "default_object.png");
    EXPECT_EQ(demoProjectPath(), ProgramFolder() + "demo/demo.xml");
}

TEST(Folders, GifExtractPathUsesNameWithoutLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/pics/cat.walk.gif", "cat.walk"},
        {"/pics/a.b.gif", "a.b"},
        {"/pics.d/noext", "noext"},
        {"dance.GIF", "dance"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(gifExtractPath(QString::fromLatin1(file)),
                  WorkFolder() + "gifExtract/" + QString::fromLatin1(name) + "/")
            << file;
}

TEST(Folders, TempFolderWithTrailingSeparatorGivesOneSeparator) {
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", (TestEnv::sandbox() + "tmp/").toLocal8Bit());
    const QString work = WorkFolder();
    const QString gif = gifExtractPath(QStringLiteral("x.gif"));
    qputenv("TMPDIR", saved);
    EXPECT_EQ(work, TestEnv::sandbox() + "tmp/quorl/Lumivane/");
    EXPECT_FALSE(gif.mid(1).contains(QStringLiteral("//"))) << gif.toStdString();
}
