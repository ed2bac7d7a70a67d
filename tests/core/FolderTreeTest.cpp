/*
 * Builds small folder trees in a sandbox folder per test and checks how CopyFolder, DeleteFolder
 * and the Within variants treat existing files, .svn entries, links and paths that lead out of
 * their root.
 */
#include "core/AppUtils.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, so a test can name a file deep in a tree that does not exist
// yet.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing file reads as "<missing>", which no expected content equals, so such a failure
    // shows plainly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FolderTree : public ::testing::Test {
protected:
    // Each test gets its own folder, emptied first so leftovers from an earlier run cannot decide
    // a result.
    void SetUp() override {
        root = TestEnv::sandbox() + "tree-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        QDir(root).removeRecursively();
    }
    QString root;
};

} // namespace

// Existing files are overwritten, and files found only in the destination are kept at the top
// level, but a sub-folder is replaced whole, losing stale.txt. .svn is skipped both as a folder
// and as a file, while other dot files are copied.
TEST_F(FolderTree, CopySkipsSvnAndReplacesSubFolders) {
    const QString src = root + "src/";
    const QString dst = root + "dst/";
    writeFile(src + "a.txt", "new a");
    writeFile(src + ".hidden", "dot file");
    writeFile(src + ".svn/entries", "svn");
    writeFile(src + "sub/.svn", "svn file");
    writeFile(src + "sub/b.txt", "b");
    writeFile(src + "sub/deep/c.txt", "c");
    writeFile(dst + "a.txt", "old a");
    writeFile(dst + "keep.txt", "kept");
    writeFile(dst + "sub/stale.txt", "stale");

    ASSERT_TRUE(CopyFolder(ExcludeBackslash(src), ExcludeBackslash(dst)));
    EXPECT_EQ(readFile(dst + "a.txt"), "new a");
    EXPECT_EQ(readFile(dst + ".hidden"), "dot file");
    EXPECT_EQ(readFile(dst + "keep.txt"), "kept");
    EXPECT_EQ(readFile(dst + "sub/b.txt"), "b");
    EXPECT_EQ(readFile(dst + "sub/deep/c.txt"), "c");
    EXPECT_FALSE(QFileInfo::exists(dst + ".svn"));
    EXPECT_FALSE(QFileInfo::exists(dst + "sub/.svn"));
    EXPECT_FALSE(QFileInfo::exists(dst + "sub/stale.txt"));
}

TEST_F(FolderTree, CopyCreatesDestinationAndStopsAtAFailedFile) {
    writeFile(root + "src/a.txt", "a");
    EXPECT_TRUE(CopyFolder(root + "src", root + "new/deeper/dst"));
    EXPECT_EQ(readFile(root + "new/deeper/dst/a.txt"), "a");
    // A missing source copies nothing and still counts as success.
    EXPECT_TRUE(CopyFolder(root + "missing", root + "other"));

    // A folder where a file should go cannot be replaced by it.
    QDir().mkpath(root + "blocked/a.txt");
    EXPECT_FALSE(CopyFolder(root + "src", root + "blocked"));
}

TEST_F(FolderTree, DeleteRemovesTheWholeTreeButNotLinkTargets) {
    writeFile(root + "outside/precious.txt", "keep me");
    writeFile(root + "doomed/.hidden", "x");
    writeFile(root + "doomed/sub/deep/file.txt", "x");
    // The link points out of the doomed tree: deleting removes the link, never the files it leads
    // to.
    QFile::link(root + "outside", root + "doomed/sub/link");

    EXPECT_TRUE(DeleteFolder(root + "doomed"));
    EXPECT_FALSE(QFileInfo::exists(root + "doomed"));
    EXPECT_EQ(readFile(root + "outside/precious.txt"), "keep me");
    // Deleting a folder that is already gone reports failure.
    EXPECT_FALSE(DeleteFolder(root + "doomed"));
}

// Only a folder strictly inside the root is deleted; a link in its place is removed itself and
// what it points at stays.
TEST_F(FolderTree, DeleteWithinStaysInsideItsRoot) {
    const QString owned = root + "owned/";
    const QString outside = root + "outside/";
    writeFile(owned + "frames/a.png", "a");
    writeFile(outside + "keep.txt", "kept");
    ASSERT_TRUE(QFile::link(ExcludeBackslash(outside), owned + "link"));

    EXPECT_FALSE(DeleteFolderWithin(owned, owned));               // the root itself
    EXPECT_FALSE(DeleteFolderWithin(owned + "frames/..", owned)); // the root, spelt otherwise
    EXPECT_FALSE(DeleteFolderWithin(outside, owned));
    // A path through the link that ends outside the root is refused as well.
    EXPECT_FALSE(DeleteFolderWithin(owned + "link/../../outside", owned));
    EXPECT_TRUE(QFileInfo::exists(owned + "frames/a.png"));

    // A trailing separator on the link does not make the call follow it: the link itself goes and
    // keep.txt stays.
    EXPECT_TRUE(DeleteFolderWithin(owned + "link/", owned));
    EXPECT_FALSE(QFileInfo(owned + "link").isSymLink());
    EXPECT_EQ(readFile(outside + "keep.txt"), "kept");

    EXPECT_TRUE(DeleteFolderWithin(owned + "frames", owned));
    EXPECT_FALSE(QFileInfo::exists(owned + "frames"));
    EXPECT_TRUE(QFileInfo(owned).isDir());
}

// Recreating empties a folder and replaces a link with a real empty folder, leaving the link's
// target untouched; it fails where a plain file holds the name.
TEST_F(FolderTree, RecreateWithinGivesAnEmptyRealFolder) {
    const QString owned = root + "owned/";
    writeFile(owned + "walk/old.png", "old");
    writeFile(root + "outside/keep.txt", "kept");
    ASSERT_TRUE(QFile::link(ExcludeBackslash(root + "outside"), owned + "linked"));

    EXPECT_TRUE(RecreateFolderWithin(owned + "walk/", owned));
    EXPECT_TRUE(QDir(owned + "walk").isEmpty());
    EXPECT_TRUE(RecreateFolderWithin(owned + "linked/", owned));
    EXPECT_FALSE(QFileInfo(owned + "linked").isSymLink());
    EXPECT_EQ(readFile(root + "outside/keep.txt"), "kept");

    writeFile(owned + "file", "a file where the folder belongs");
    EXPECT_FALSE(RecreateFolderWithin(owned + "file/", owned));
}
