/*
 * Checks where the program's folders lie inside the test sandbox and that each path ends in
 * exactly one separator.
 */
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

// Extracted frames live under the user data folder, one folder per GIF name; names that could
// climb out of the shared folder, or be it, are escaped.
TEST(Folders, GifExtractPathUsesNameWithoutLastExtension) {
    // Escaping uses %XX: each dot of a name made only of dots becomes %2E, a backslash becomes %5C
    // and a percent sign becomes %25, so escaped names stay distinct. An empty name, as from
    // ".gif", becomes "%". The last extension is dropped whatever its letters.
    const std::pair<const char*, const char*> cases[] = {
        {"/pics/cat.walk.gif", "cat.walk"},
        {"/pics/a.b.gif", "a.b"},
        {"/pics.d/noext", "noext"},
        {"dance.GIF", "dance"},
        {"/pics/...gif", "%2E%2E"},
        {"/pics/..gif", "%2E"},
        {"/pics/.gif", "%"},
        {"/pics/50%.gif", "50%25"},
        {"/pics/a\\..gif", "a%5C."},
        {"/pics/....", "%2E%2E%2E"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(gifExtractPath(QString::fromLatin1(file)),
                  userDataPath() + "gifExtract/" + QString::fromLatin1(name) + "/")
            << file;
    EXPECT_EQ(gifExtractRoot(), userDataPath() + "gifExtract/");
}

TEST(Folders, TempFolderWithTrailingSeparatorGivesOneSeparator) {
    const QByteArray saved = qgetenv("TMPDIR");
    // TMPDIR is restored before the check, so later tests see the original value even if this one
    // fails.
    qputenv("TMPDIR", (TestEnv::sandbox() + "tmp/").toLocal8Bit());
    const QString work = WorkFolder();
    qputenv("TMPDIR", saved);
    EXPECT_EQ(work, TestEnv::sandbox() + "tmp/quorl/Lumivane/");
}
