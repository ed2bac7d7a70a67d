/*
 * Checks that project archives are written, read and imported as expected, using libzip and zlib
 * to build the input archives byte for byte where needed. WriteArchive packs listed files under
 * bare names and reports progress through a callback; ExtractArchive unpacks to a folder;
 * ImportProjectArchive stages an archive under the user's wallpaper folder and returns the project
 * file found in it. Helpers build archives with libzip, read back entry names and methods,
 * snapshot folder trees for before-and-after comparison, and forge headers or a highly
 * compressible entry. Each test's imports are removed in TearDown so no test sees another's
 * folder.
 */
#include "project/uProjectArchive.h"

#include "core/uErrors.h"
#include "core/uFolders.h"

#include "ProjectFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using TEntries = std::vector<std::pair<QString, QByteArray>>;

// Builds an archive with libzip directly, names taken as given (also unsafe ones).
void makeZip(const QString& path, const TEntries& entries) {
    // libzip's error code lands here when opening fails; the assert below catches the null
    // archive.
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer at close and frees it then.
        void* copy = std::malloc(size_t(std::max<qsizetype>(bytes.size(), 1)));
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
        // The final 1 hands ownership of copy to libzip, so it is not freed here.
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        // An ASSERT failure returns from this helper only, not from the calling test.
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Entries are read and written at close, so a failure in any buffer shows up here.
    ASSERT_EQ(zip_close(archive), 0);
}

// One archive entry as read back: its stored name and libzip compression method, such as
// ZIP_CM_STORE or ZIP_CM_DEFLATE.
struct TEntryInfo {
    QString name;
    int method;
};

// Lists the entries of the archive at path in their stored order; an archive that cannot be opened
// gives an empty list.
std::vector<TEntryInfo> entriesOf(const QString& path) {
    std::vector<TEntryInfo> result;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return result;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        result.push_back({QString::fromUtf8(stat.name), int(stat.comp_method)});
    }
    // The archive was only read, so it is closed without writing anything back.
    zip_discard(archive);
    return result;
}

// Every file below folder, relative, with its content: what a failed import must leave alone.
std::map<QString, QByteArray> treeOf(const QString& folder) {
    // A sorted map makes the comparison independent of the order the iterator visits files.
    std::map<QString, QByteArray> tree;
    // Folders and hidden entries are included, so a left-over empty or dot-named folder also
    // changes the snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return tree;
}

// Sets the declared unpacked size of every entry, in local and central headers alike.
void declareSize(QByteArray& zip, quint32 size) {
    // For each occurrence of the signature, the four bytes at offset are overwritten little-endian
    // with size.
    const auto patch = [&](const char* signature, int offset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            for (int b = 0; b < 4; ++b)
                zip[at + offset + b] = char((size >> (8 * b)) & 0xff);
    };
    // Offset 22 of a local file header holds the uncompressed size.
    patch("PK\x03\x04", 22);
    // Offset 24 of a central directory header holds the uncompressed size.
    patch("PK\x01\x02", 24);
}

// A ZIP archive holding Bomb.xml and an entry of size zero bytes, deflated, built without
// compressing them: a deflate block of zeros ended by a full flush is repeated.
QByteArray zeroBomb(quint32 size) {
    // One mebibyte of zeros is compressed once; the result is then repeated instead of compressing
    // the whole size.
    constexpr int kChunk = 1 << 20;
    const QByteArray zeros(kChunk, '\0');
    z_stream z{};
    // A window of -15 gives raw deflate with no zlib header or trailer, as ZIP entries need.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const auto run = [&](const QByteArray& in, int flush) {
        QByteArray out(kChunk, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        // The output buffer is as large as the input, far more than a block of zeros needs, so a
        // single call is enough.
        deflate(&z, flush);
        out.truncate(out.size() - qsizetype(z.avail_out));
        return out;
    };
    // A full flush ends the block on a byte boundary and resets the history, so copies of it can
    // be concatenated into one valid stream.
    const QByteArray block = run(zeros, Z_FULL_FLUSH);
    // Finishing with no input adds only the closing final block.
    const QByteArray end = run(QByteArray(), Z_FINISH);
    deflateEnd(&z);
    // The CRC of the whole entry is built by combining the chunk CRC once per chunk instead of
    // hashing all the zeros.
    const uLong chunkCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), kChunk);
    uLong crc = 0;
    QByteArray data;
    // For size 1 << 30 this runs 1024 times, giving 1 GiB of zeros on unpacking.
    for (quint32 done = 0; done < size; done += kChunk) {
        data += block;
        crc = crc32_combine(crc, chunkCrc, kChunk);
    }
    data += end;

    // Appends value low byte first; 0x04034b50 over four bytes becomes the bytes "PK\x03\x04".
    const auto le = [](QByteArray* out, quint32 value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            out->append(char((value >> (8 * b)) & 0xff));
    };
    QByteArray zip;
    QByteArray central;
    // Writes the local header into zip and the matching central header into central in one pass,
    // so the two agree field for field.
    const auto add = [&](const QByteArray& name, const QByteArray& bytes, quint32 crcValue,
                         quint32 unpacked, int method) {
        // Taken before anything is appended, so it is the position of this entry's local header
        // that the central header records.
        const auto offset = quint32(zip.size());
        for (QByteArray* header : {&zip, &central}) {
            const bool local = header == &zip;
            le(header, local ? 0x04034b50 : 0x02014b50, 4);
            if (!local)
                le(header, 20, 2); // made by
            le(header, 20, 2);     // needed
            le(header, 0, 2);      // flags
            le(header, quint32(method), 2);
            le(header, 0, 4); // time and date
            le(header, crcValue, 4);
            le(header, quint32(bytes.size()), 4);
            le(header, unpacked, 4);
            le(header, quint32(name.size()), 2);
            le(header, 0, 2); // extra
            if (!local) {
                le(header, 0, 2); // comment
                le(header, 0, 2); // disk
                le(header, 0, 2); // internal attributes
                le(header, 0, 4); // external attributes
                le(header, offset, 4);
            }
            header->append(name);
        }
        zip += bytes;
    };
    // The project entry is stored uncompressed (method 0), so its sizes are both its length, 10.
    const QByteArray project = "<project/>";
    add("Bomb.xml", project,
        quint32(
            crc32(0, reinterpret_cast<const Bytef*>(project.constData()), uInt(project.size()))),
        quint32(project.size()), 0);
    // Method 8 is deflate; the declared unpacked size is size, not the compressed length of data.
    add("zeros.png", data, quint32(crc), size, 8);
    // The central directory starts right after the last entry's data, and the end record points to
    // it.
    const auto centralStart = quint32(zip.size());
    zip += central;
    le(&zip, 0x06054b50, 4);
    // Four zero bytes cover the two two-byte disk numbers.
    le(&zip, 0, 4);
    // Two entries on this disk and two in total.
    le(&zip, 2, 2);
    le(&zip, 2, 2);
    le(&zip, quint32(central.size()), 4);
    le(&zip, centralStart, 4);
    // No archive comment.
    le(&zip, 0, 2);
    return zip;
}

class ProjectArchiveTest : public ::testing::Test {
protected:
    // Removed with all its content when the fixture is destroyed.
    QTemporaryDir work;
    QString dir() const { return work.path() + "/"; }
    // Where imports land; it is below the real user data path, so TearDown clears it after every
    // test.
    QString wallpapers() const { return userDataPath() + kImportFolder; }
    void TearDown() override { QDir(wallpapers()).removeRecursively(); }
};

TEST_F(ProjectArchiveTest, WritesBareNamesInOrderStoringCompressedPictures) {
    // The empty entry at the end is not written, and the test expects WriteArchive to pass over
    // it, leaving five entries.
    const QStringList files = {dir() + "proj/My project.xml",
                               dir() + "a/back.JPG",
                               dir() + "b/obj.png",
                               dir() + "c/anim.gif",
                               dir() + "c/notes.txt",
                               dir() + "b/other/obj.png",
                               QString()};
    for (const QString& f : files)
        if (!f.isEmpty())
            writeFile(f, QByteArray(4000, 'x') + f.toUtf8());
    std::vector<std::pair<qint64, qint64>> reported;
    ASSERT_TRUE(WriteArchive(dir() + "out.alp", files, [&](qint64 done, qint64 total) {
        reported.emplace_back(done, total);
        return true;
    }));
    ASSERT_GE(reported.size(), 2u);
    // Progress starts at zero and ends with done equal to total; five files of more than 4000
    // bytes put total above 20000.
    EXPECT_EQ(reported.front().first, 0);
    EXPECT_EQ(reported.back().first, reported.back().second);
    EXPECT_GT(reported.back().second, 5 * 4000);

    const std::vector<TEntryInfo> entries = entriesOf(dir() + "out.alp");
    // The kept obj.png is the one from b/, as the content check after extraction shows.
    ASSERT_EQ(entries.size(), 5u); // the second obj.png meets the first under one name
    const std::vector<std::pair<QString, int>> expected = {{"My project.xml", ZIP_CM_DEFLATE},
                                                           {"back.JPG", ZIP_CM_STORE},
                                                           {"obj.png", ZIP_CM_STORE},
                                                           {"anim.gif", ZIP_CM_STORE},
                                                           {"notes.txt", ZIP_CM_DEFLATE}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].first);
        EXPECT_EQ(entries[i].method, expected[i].second) << entries[i].name.toStdString();
    }
    ASSERT_TRUE(ExtractArchive(dir() + "out.alp", dir() + "x/"));
    EXPECT_EQ(readFile(dir() + "x/obj.png"), readFile(dir() + "b/obj.png"));
    EXPECT_EQ(readFile(dir() + "x/notes.txt"), readFile(dir() + "c/notes.txt"));
}

TEST_F(ProjectArchiveTest, FailedOrCancelledWriteKeepsTheEarlierArchive) {
    writeFile(dir() + "a.xml", "<project/>");
    writeFile(dir() + "old.alp", "earlier archive");
    // A missing listed file throws, and the archive already at the target path is left as it was.
    EXPECT_THROW(WriteArchive(dir() + "old.alp", {dir() + "a.xml", dir() + "gone.png"}), EAppError);
    EXPECT_EQ(readFile(dir() + "old.alp"), "earlier archive");

    writeFile(dir() + "big.bin", QByteArray(4 << 20, 'b'));
    int calls = 0;
    // Returns true on the first call and false on the second (++calls is 1, then 2), so the write
    // is cancelled after it has begun; the 4 MiB file gives it more than one report.
    const auto cancelLater = [&](qint64, qint64) { return ++calls < 2; };
    EXPECT_FALSE(
        WriteArchive(dir() + "old.alp", {dir() + "a.xml", dir() + "big.bin"}, cancelLater));
    EXPECT_EQ(readFile(dir() + "old.alp"), "earlier archive");
    // The three files are a.xml, old.alp and big.bin.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files).size(), 3); // no temporary file left behind
}

TEST_F(ProjectArchiveTest, ImportReplacesAnEarlierImportOnlyWhenComplete) {
    makeZip(dir() + "Scene.alp", {{"Scene.xml", "<project/>"}, {"p.png", "png"}});
    writeFile(wallpapers() + "Scene/stale.png", "from an earlier import");
    std::vector<qint64> reported;
    const QString project = ImportProjectArchive(dir() + "Scene.alp", [&](qint64 done, qint64) {
        reported.push_back(done);
        return true;
    });
    EXPECT_EQ(project, wallpapers() + "Scene/Scene.xml");
    EXPECT_EQ(ImportFolder(dir() + "Scene.alp"), wallpapers() + "Scene/");
    EXPECT_EQ(readFile(wallpapers() + "Scene/p.png"), "png");
    EXPECT_FALSE(QFileInfo::exists(wallpapers() + "Scene/stale.png"));
    // The last progress report is the unpacked total: 10 bytes of "<project/>" plus 3 of "png".
    EXPECT_EQ(reported.back(), 13);
    // Only the final folder is left, with no staging or earlier copy beside it.
    EXPECT_EQ(QDir(wallpapers()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Scene"});

    // A failure or a cancel afterwards leaves that folder exactly as it is.
    const auto before = treeOf(wallpapers());
    makeZip(dir() + "Scene.alp", {{"only.png", "png"}});
    // An archive with no XML file throws.
    EXPECT_THROW(ImportProjectArchive(dir() + "Scene.alp"), EAppError);
    EXPECT_EQ(treeOf(wallpapers()), before);
    makeZip(dir() + "Scene.alp", {{"Scene.xml", "<project/>"}});
    // A cancel returns an empty path instead of throwing.
    EXPECT_EQ(ImportProjectArchive(dir() + "Scene.alp", [](qint64, qint64) { return false; }), "");
    EXPECT_EQ(treeOf(wallpapers()), before);
}

// Entries that are odd but stay inside the folder are imported as what they are: links as plain
// files holding their target, the last of duplicate names, names made of dots.
TEST_F(ProjectArchiveTest, OddButSafeEntriesStayInsideTheFolder) {
    writeFile(dir() + "outside/keep.txt", "outside");
    const auto outsideBefore = treeOf(dir() + "outside");
    const QString archive = dir() + "Odd.alp";
    {
        int code = 0;
        zip_t* zip =
            zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(zip, nullptr);
        const auto add = [&](const char* name, const char* text) {
            // The last argument 0 tells libzip not to free the text, which here is a string
            // literal.
            zip_source_t* source = zip_source_buffer(zip, text, strlen(text), 0);
            const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8);
            return index;
        };
        add("Odd.xml", "<project/>");
        // A link pointing out (Unix mode in the external attributes), and a file below it.
        const zip_int64_t link = add("up", "../../outside");
        // The Unix mode sits in the upper 16 bits; 0120000 is the symbolic link file type and 0777
        // its permissions.
        zip_file_set_external_attributes(zip, zip_uint64_t(link), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(0120777) << 16);
        add("up2/keep.txt", "inside");
        add("...", "dots");
        add("..a", "dot dot a");
        add("./b.png", "b");
        ASSERT_EQ(zip_close(zip), 0);
    }
    const QString project = ImportProjectArchive(archive);
    const QString folder = ImportFolder(archive);
    EXPECT_EQ(project, folder + "Odd.xml");
    EXPECT_FALSE(QFileInfo(folder + "up").isSymLink());
    EXPECT_EQ(readFile(folder + "up"), "../../outside");
    EXPECT_EQ(readFile(folder + "up2/keep.txt"), "inside");
    EXPECT_EQ(readFile(folder + "..."), "dots");
    EXPECT_EQ(readFile(folder + "..a"), "dot dot a");
    EXPECT_EQ(readFile(folder + "b.png"), "b");
    EXPECT_EQ(treeOf(dir() + "outside"), outsideBefore);
    EXPECT_EQ(QDir(wallpapers()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Odd"});

    // Two entries of one name (libzip writes none: the second name is patched in): refused, or
    // imported with one of the two, and nothing else changes.
    makeZip(dir() + "Twice.alp", {{"Twice.xml", "<project/>"}, {"a.png", "one"}, {"b.png", "two"}});
    // Both names have five bytes, so the raw replace renames b.png in the local and central
    // headers alike without moving any offset.
    writeFile(dir() + "Twice.alp", readFile(dir() + "Twice.alp").replace("b.png", "a.png"));
    try {
        ImportProjectArchive(dir() + "Twice.alp");
        const QByteArray kept = readFile(ImportFolder(dir() + "Twice.alp") + "a.png");
        EXPECT_TRUE(kept == "one" || kept == "two") << kept.toStdString();
    } catch (const EAppError&) {
        EXPECT_FALSE(QFileInfo::exists(ImportFolder(dir() + "Twice.alp")));
    }
    EXPECT_EQ(treeOf(dir() + "outside"), outsideBefore);
}

// Archive names become folder names that cannot climb, and staging left by an interrupted
// import is removed when the next one starts.
TEST_F(ProjectArchiveTest, ImportFolderNamesAndStaleStaging) {
    // The base name ".." of "...alp" has each dot encoded; "..alp" gives "." and so "%2E".
    EXPECT_EQ(ImportFolder(dir() + "...alp"), wallpapers() + "%2E%2E/");
    EXPECT_EQ(ImportFolder(dir() + "..alp"), wallpapers() + "%2E/");
    // The dot is encoded too, so this name cannot look like a staging folder.
    EXPECT_EQ(ImportFolder(dir() + "x.import-abc123.alp"), wallpapers() + "x%2Eimport-abc123/");

    // Folders named like an interrupted import's staging, and its ".previous" copy, are expected
    // to be removed by the next import while Kept stays.
    writeFile(wallpapers() + "Scene.import-Ab12Cd/big.png", "left by a kill");
    writeFile(wallpapers() + "Other.import-Xy34Zw.previous/old.png", "left by a kill");
    writeFile(wallpapers() + "Kept/Kept.xml", "<project/>");
    makeZip(dir() + "...alp", {{"Dots.xml", "<project/>"}});
    EXPECT_EQ(ImportProjectArchive(dir() + "...alp"), wallpapers() + "%2E%2E/Dots.xml");
    EXPECT_EQ(QDir(wallpapers())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              QStringList({"%2E%2E", "Kept"}));
    EXPECT_EQ(readFile(wallpapers() + "Kept/Kept.xml"), "<project/>");
}

TEST_F(ProjectArchiveTest, ProjectFileIsTheLastXmlByName) {
    writeFile(dir() + "f/b.xml", "");
    writeFile(dir() + "f/A.xml", "");
    writeFile(dir() + "f/c.png", "");
    // A folder with an .xml name is not a candidate; A.xml sorts before b.xml whether case counts
    // or not, so b.xml is last.
    writeFile(dir() + "f/z.xml/inner.xml", ""); // a folder, not a file
    EXPECT_EQ(FindProjectFile(dir() + "f/"), dir() + "f/b.xml");
    // A folder that does not exist gives an empty path.
    EXPECT_EQ(FindProjectFile(dir() + "empty/"), "");
}

TEST_F(ProjectArchiveTest, RefusesUnsafeArchivesBeforeWritingAnything) {
    writeFile(wallpapers() + "Bad/keep.png", "earlier import");
    writeFile(dir() + "outside/keep.txt", "outside");
    const auto before = treeOf(wallpapers());
    const auto outsideBefore = treeOf(dir() + "outside");

    QByteArray valid;
    {
        makeZip(dir() + "v.alp", {{"Bad.xml", QByteArray(3000, 'p')}, {"a.png", "png"}});
        valid = readFile(dir() + "v.alp");
    }
    QByteArray huge = valid;
    // 0x50000000 bytes is 1.25 GiB, so the two entries declare 2.5 GiB in all, above the 2 GiB the
    // message names.
    declareSize(huge, 0x50000000u); // two entries of 1.25 GiB each
    QByteArray damaged = valid;
    // The local header is 30 bytes plus the 7 of "Bad.xml", so data starts at byte 37 and byte 40
    // lies inside it.
    damaged[40] = char(damaged[40] ^ 0x5a); // inside the first entry's data
    struct TCase {
        const char* what;
        TEntries entries;
        QByteArray bytes; // used instead of entries when set
        const char* reason;
    };
    const std::vector<TCase> cases = {
        {"absolute path", {{"Bad.xml", "x"}, {"/tmp/evil.png", "x"}}, {}, "outside"},
        {"parent folder", {{"Bad.xml", "x"}, {"../../outside/keep.txt", "x"}}, {}, "outside"},
        {"parent inside", {{"Bad.xml", "x"}, {"a/../../evil.png", "x"}}, {}, "outside"},
        {"backslash parent", {{"Bad.xml", "x"}, {"..\\evil.png", "x"}}, {}, "outside"},
        {"drive letter", {{"Bad.xml", "x"}, {"C:/evil.png", "x"}}, {}, "outside"},
        {"truncated", {}, valid.left(valid.size() / 2), "cannot be read"},
        {"not a zip", {}, QByteArray(500, 'z'), "cannot be read"},
        {"damaged data", {}, damaged, "could not be extracted"},
        {"huge declared size", {}, huge, "2 GiB"},
        {"1 GB of zeros", {}, zeroBomb(1u << 30), "times its size"},
    };
    // Each case is rewritten to the same Bad.alp, whose import folder Bad/ already holds an
    // earlier import that must survive.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = dir() + "Bad.alp";
        // Cases without raw bytes are built with libzip from their entries.
        if (c.bytes.isEmpty())
            makeZip(archive, c.entries);
        else
            writeFile(archive, c.bytes);
        try {
            ImportProjectArchive(archive);
            ADD_FAILURE() << "imported";
        } catch (const EAppError& e) {
            // Each refusal is recognised by a phrase in its message.
            EXPECT_TRUE(e.message().contains(c.reason)) << e.what();
        }
        // After every case neither the import folder tree nor the folder outside it has changed.
        EXPECT_EQ(treeOf(wallpapers()), before);
        EXPECT_EQ(treeOf(dir() + "outside"), outsideBefore);
    }
}

} // namespace
