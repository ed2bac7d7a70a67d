#pragma once

// Helpers shared by the tests of the signing and Java tool code.

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "support/GifWriter.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zip.h>

namespace PublishTest {

inline QString toolsFolder() {
    return ProgramFolder() + kToolsFolder;
}

inline QString dataFolder() {
    return QStringLiteral(LUMIVANE_PUBLISH_TEST_DATA);
}

// A fresh, empty folder below the sandbox, with a trailing "/".
inline QString freshFolder(const QString& name) {
    const QString folder = TestEnv::sandbox() + name + QLatin1Char('/');
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// Writes a ZIP archive of the given entries (name, content); returns false on any failure.
inline bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.constData(),
                                                 static_cast<zip_uint64_t>(content.size()), 0);
        ok = ok && source != nullptr &&
             zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0;
    }
    return zip_close(archive) == 0 && ok;
}

// Reads one entry of a ZIP archive; empty when it is missing.
inline QByteArray readZipEntry(const QString& path, const QString& name) {
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (archive == nullptr) {
        return QByteArray();
    }
    QByteArray content;
    zip_stat_t stat;
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0)) {
            content.resize(static_cast<qsizetype>(stat.size));
            zip_fread(file, content.data(), stat.size);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return content;
}

// A two-frame 2 x 2 GIF animation.
inline QByteArray gifBytes() {
    GifWriter::TFrame frame;
    frame.rect = QRect(0, 0, 2, 2);
    frame.indices = {0, 1, 1, 0};
    return GifWriter::encode(2, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, {frame, frame});
}

} // namespace PublishTest
