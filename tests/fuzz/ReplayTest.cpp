// Every seed and every kept regression input of the fuzzing programs, replayed through the same
// entry points: each checks its own rules and aborts when one breaks.

#include "FuzzBodies.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using TBody = int (*)(const uint8_t*, size_t);

QStringList inputsOf(const QString& kind) {
    QStringList files;
    for (const char* set : {"corpus/", "regressions/"}) {
        const QString folder = QStringLiteral(LUMIVANE_FUZZ_DATA) + QLatin1String(set) + kind;
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
            files << folder + QLatin1Char('/') + name;
    }
    return files;
}

void replay(const QString& kind, TBody body) {
    const QStringList files = inputsOf(kind);
    ASSERT_FALSE(files.isEmpty()) << kind.toStdString();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(body(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                  0);
    }
}

TEST(FuzzInputs, ReplayThroughTheirReaders) {
    const std::pair<const char*, TBody> kinds[] = {
        {"gif", FuzzGifInput},       {"project", FuzzProjectInput}, {"language", FuzzLanguageInput},
        {"config", FuzzConfigInput}, {"import", FuzzImportInput},
    };
    for (const auto& [kind, body] : kinds)
        replay(QString::fromLatin1(kind), body);
}

} // namespace
