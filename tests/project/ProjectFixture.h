#pragma once

// Shared by the project tests: files on disk and a small wallpaper whose pictures lie in three
// folders.

#include "model/uWallpaperInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real picture in the format its suffix names.
inline void writePicture(const QString& path, QRgb colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// A 1 x 1 GIF; its content only matters to code that decodes it.
inline void writeGif(const QString& path) {
    writeFile(path, QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c"
                                        "00000000010001000002024401003b"));
}

// Background in root/backgrounds/, object pictures in root/objects/, frames and the GIF in
// root/frames/: a frame animation and a GIF animation, with every effect set.
inline std::unique_ptr<TWallpaperInfo> makeWallpaper(const QString& root) {
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(root + "backgrounds/sky.jpg");
    writePicture(wallpaper->background(), qRgb(20, 40, 200));

    auto star = std::make_unique<TObjectData>();
    star->basicInfo().SetImage(root + "objects/star.png");
    star->basicInfo().SetLeft(12);
    star->basicInfo().SetTop(-5);
    star->basicInfo().SetWidth(64);
    star->basicInfo().SetHeight(48);
    star->basicInfo().SetAppearType(pt_AfterStart);
    star->basicInfo().SetAppearTime(2501.5);
    star->basicInfo().SetTransparency(70);
    star->animationEffect().SetActivity(true);
    star->animationEffect().SetAnimationType(at_Frames);
    star->animationEffect().setFrames({root + "frames/walk0.png", root + "frames/walk1.png"});
    star->rotateEffect().SetActivity(true);
    star->rotateEffect().SetDirection(rd_Clockwise);
    star->moveEffect().SetActivity(true);
    star->moveEffect().SetMoveToX(300);
    star->moveEffect().SetMoveToY(-40);
    star->fadeEffect().SetActivity(true);
    star->fadeEffect().SetFadeFrom(20);
    star->resizeEffect().SetResizeTo(3);
    star->resizeEffect().SetAfterEnd(ee_BackAndForth);

    auto bird = std::make_unique<TObjectData>();
    bird->basicInfo().SetImage(root + "objects/bird.png");
    bird->basicInfo().SetMaintainPosition(true);
    bird->animationEffect().SetActivity(true);
    bird->animationEffect().SetAnimationType(at_Gif);
    bird->animationEffect().SetGifFile(root + "frames/bird.gif");
    bird->animationEffect().setFrames({root + "frames/bird0.png", root + "frames/bird1.png"});
    writeGif(bird->animationEffect().gifFile());

    int shade = 0;
    for (const TObjectData* object : {star.get(), bird.get()}) {
        writePicture(object->basicInfo().image(), qRgb(200, shade += 30, 0));
        for (const QString& frame : object->animationEffect().frames())
            writePicture(frame, qRgb(0, shade += 30, 100));
    }
    wallpaper->addWallpaperObject(std::move(star));
    wallpaper->addWallpaperObject(std::move(bird));
    return wallpaper;
}
