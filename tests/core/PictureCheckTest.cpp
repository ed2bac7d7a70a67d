/*
 * Checks that CheckPicture judges files by their content and not their extension, and that it
 * refuses a non-picture, an oversized picture or a missing file with a reason. The fixture files
 * are made in a sandbox folder first. Each case is then checked for both the verdict and a
 * fragment of the reason.
 */
#include "core/uPictureCheck.h"

#include "support/HugePng.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

TEST(PictureCheck, RefusesWhatCannotBeShownWithAClearReason) {
    const QString folder = TestEnv::sandbox() + QStringLiteral("check/");
    QDir().mkpath(folder);
    QImage(30, 20, QImage::Format_RGB32).save(folder + "fine.png");
    // Saved as PNG under a .gif name, so its acceptance shows the check reads content rather than
    // the extension.
    QImage(30, 20, QImage::Format_RGB32).save(folder + "named-wrong.gif", "PNG");
    QFile text(folder + "notes.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    ASSERT_TRUE(HugePng::write(folder + "huge.png", 8000, 8000));

    const struct {
        const char* name;
        bool usable;
        const char* reason;
    } cases[] = {
        {"fine.png", true, ""},
        {"named-wrong.gif", true, ""},
        {"notes.png", false, "is not a picture"},
        {"huge.png", false, "too large to load (8000 \u00d7 8000 pixels)"},
        {"missing.png", false, "does not exist"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(CheckPicture(folder + c.name, &why), c.usable) << c.name;
        // An empty fragment is contained in any string, so usable files pass this check whatever
        // text is left in why.
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << why.toStdString();
    }
    EXPECT_FALSE(CheckPicture(folder + "huge.png", nullptr));
}
