/*
 * Tests exporting a wallpaper project to a zip archive and importing it on a second machine.
 * ExportProjectFilePath picks the project file's name beside the archive. ExportProject writes
 * that file and packs it, with each picture, as flat entries. ImportProjectArchive unpacks into
 * the folder ImportFolder names, where ReadProjectFile must find every picture. entryNames reads
 * the entries back with libzip, picturesOf lists picture paths in one fixed order so two
 * wallpapers compare index by index, and TOtherHome swaps HOME for one scope so the import lands
 * in the second machine's folders.
 */
#include "project/uProjectExport.h"

#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "project/uProjectFile.h"
#include "support/TestEnv.h"

#include "ProjectFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Returns the entry names in archive order; a file libzip cannot open gives an empty list, so
// comparisons against expected names fail instead of crashing, and zip_discard closes the
// read-only archive without writing anything back.
QStringList entryNames(const QString& archivePath) {
    QStringList names;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
    zip_discard(archive);
    return names;
}

// Every picture path the wallpaper holds.
QStringList picturesOf(const TWallpaperInfo& wallpaper) {
    // The background comes first, then per object its image, its frames in order and its GIF when
    // set; both wallpapers are walked the same way, so index i names the same picture in each
    // list.
    QStringList paths{wallpaper.background()};
    for (int i = 0; i < wallpaper.objectCount(); ++i) {
        const TObjectData& object = wallpaper.wallpaperObject(i);
        paths << object.basicInfo().image() << object.animationEffect().frames();
        // An object without a GIF adds no empty path.
        if (!object.animationEffect().gifFile().isEmpty())
            paths << object.animationEffect().gifFile();
    }
    return paths;
}

// Points HOME, and so the documents and user data folders, at another folder for a while.
class TOtherHome {
public:
    // Saves the current HOME before replacing it and creates home's Documents folder first; home
    // must end in a slash, because the folder name is appended directly.
    explicit TOtherHome(const QString& home) : FOld(qgetenv("HOME")) {
        QDir().mkpath(home + "Documents");
        qputenv("HOME", home.toLocal8Bit());
    }
    ~TOtherHome() { qputenv("HOME", FOld); }

private:
    QByteArray FOld;
};

TEST(ProjectExportTest, ProjectFileBesideTheArchive) {
    struct TCase {
        const char* projectPath;
        const char* applicationName;
        const char* expected;
    };
    // A saved project path wins and keeps its base name; without one the application name becomes
    // the file name, keeping spaces and dots but dropping / : * ? " < > |, so the third case gives
    // abcd.xml. In every case the folder is the archive's.
    const TCase cases[] = {
        {"/data/saved/Garden.xml", "ignored", "/out/Garden.xml"},
        {"", "My wallpaper 1.5", "/out/My wallpaper 1.5.xml"},
        {"", "a/b:c*?\"<>|d", "/out/abcd.xml"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExportProjectFilePath("/out/x.alp", c.projectPath, c.applicationName),
                  c.expected);
}

TEST(ProjectExportTest, ImportOnAnotherMachineFindsEveryPicture) {
    QTemporaryDir machineA;
    const QString root = machineA.path() + "/";
    // The background, object pictures and frames lie in three separate folders below root.
    const auto wallpaper = makeWallpaper(root);
    TUser user(TestEnv::sandbox() + "config/UserConfig");
    TAppIdentity identity;
    identity.applicationName = "Garden";
    const QString archive = root + "out/Garden.alp";
    const QString projectFile = ExportProjectFilePath(archive, "", identity.applicationName);
    QDir().mkpath(root + "out");
    ASSERT_TRUE(ExportProject(archive, projectFile, user, identity, *wallpaper));
    EXPECT_TRUE(QFileInfo(projectFile).isFile());
    // Entries are flat, the project file plus each picture by file name alone, so the three source
    // folders collapse into one level.
    EXPECT_EQ(entryNames(archive),
              QStringList({"Garden.xml", "sky.jpg", "star.png", "walk0.png", "walk1.png",
                           "bird.png", "bird.gif", "bird0.png", "bird1.png"}));

    // The other machine has the archive only, and another user data folder.
    QTemporaryDir machineB;
    const QString copy = machineB.path() + "/Garden.alp";
    ASSERT_TRUE(QFile::copy(archive, copy));
    // Original paths are taken before machine A's folder is removed; only their file names are
    // needed afterwards.
    const QStringList originals = picturesOf(*wallpaper);
    // With the original files gone, the import can only rely on what the archive holds.
    machineA.remove();
    // From here HOME points inside machine B, so the import folder must come from that home, which
    // the assertion checks.
    TOtherHome home(machineB.path() + "/home/");
    const QString folder = ImportFolder(copy);
    ASSERT_TRUE(folder.startsWith(machineB.path())) << folder.toStdString();

    const QString project = ImportProjectArchive(copy);
    EXPECT_EQ(project, folder + "Garden.xml");
    TUser other(machineB.path() + "/config/UserConfig");
    TAppIdentity readIdentity;
    const auto read = ReadProjectFile(project, other, readIdentity);
    EXPECT_EQ(readIdentity.applicationName, "Garden");
    ASSERT_EQ(read->objectCount(), 2);
    const QStringList pictures = picturesOf(*read);
    ASSERT_EQ(pictures.size(), originals.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // Each imported path is the import folder plus the original file name, e.g.
        // root/frames/walk0.png becomes folder + walk0.png, and the file must exist there.
        EXPECT_EQ(pictures[i], folder + QFileInfo(originals[i]).fileName());
        EXPECT_TRUE(QFileInfo(pictures[i]).isFile()) << pictures[i].toStdString();
    }
}

// A missing frame must throw EAppError and leave old.alp's bytes untouched; then, with the frame
// rewritten and the GIF deleted, the export succeeds.
TEST(ProjectExportTest, MissingPictureFailsTheExportAndKeepsTheEarlierArchive) {
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const auto wallpaper = makeWallpaper(root);
    TUser user(TestEnv::sandbox() + "config/UserConfig");
    writeFile(root + "old.alp", "earlier");
    // Removes walk1.png, the second frame of the first object.
    QFile::remove(wallpaper->wallpaperObject(0).animationEffect().frames().at(1));
    EXPECT_THROW(ExportProject(root + "old.alp", root + "p.xml", user, {}, *wallpaper), EAppError);
    EXPECT_EQ(readFile(root + "old.alp"), "earlier");

    // A GIF file that is gone is left out rather than failing the export.
    writePicture(wallpaper->wallpaperObject(0).animationEffect().frames().at(1), qRgb(1, 2, 3));
    QFile::remove(wallpaper->wallpaperObject(1).animationEffect().gifFile());
    ASSERT_TRUE(ExportProject(root + "old.alp", root + "p.xml", user, {}, *wallpaper));
    EXPECT_FALSE(entryNames(root + "old.alp").contains("bird.gif"));
    // Eight entries: the nine of a full export less bird.gif.
    EXPECT_EQ(entryNames(root + "old.alp").size(), 8);
}

} // namespace
