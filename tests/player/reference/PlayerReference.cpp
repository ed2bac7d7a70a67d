// What the desktop preview shows of a project, for the player's host tests to compare with:
// packages the project's wallpaper as a build does (assets/ with wallpaper.xml), plays it in the
// real preview engine and view on a stepped clock, and writes the layers shown after each event
// (layers.txt, pictures under their packaged names) and, on request, the rendered picture.
//
// Usage: player_reference <project.xml> <output folder> <event>...
//   t:<ms>          a tick at <ms> after the start
//   png:<ms>        a tick at <ms>, then the view rendered to frame<ms>.png
//   tap:<x>,<y>     a tap at picture coordinates x, y
// or:    player_reference --gif <GIF file> <output folder>
//   the frames the desktop extracts from the GIF, as <output folder>/<k>.png

#include "core/uErrors.h"
#include "core/uUserConfig.h"
#include "model/uGifFrames.h"
#include "model/uWallpaperInfo.h"
#include "preview/gui/uPreviewView.h"
#include "preview/uPreviewTick.h"
#include "preview/uWallpaperPreview.h"
#include "project/uProjectFile.h"
#include "publish/uWallpaperPublish.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QXmlStreamReader>

#include <iostream>
#include <map>

namespace {

class TStepClock : public TPreviewClock {
public:
    qint64 now = 0;
    qint64 NowMs() const override { return now; }
};

// Runs the packaging step of a build on its own.
class TPackager : public TWallpaperPublish {
public:
    using TWallpaperPublish::TWallpaperPublish;
    void Package(const QString& staging) {
        QDir().mkpath(staging + "res/drawable/");
        QDir().mkpath(staging + "res/drawable-xhdpi/");
        copyResources(staging, QString());
    }
};

// The packaged view of one object: its picture, frames and GIF names in wallpaper.xml.
struct TPackagedObject {
    QString image;
    QString gifFile;
    bool gifAnimation = false;
    QStringList frames;
};

QList<TPackagedObject> ReadPackaged(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QList<TPackagedObject> objects;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        if (name == QLatin1String("object"))
            objects.append(TPackagedObject());
        if (objects.isEmpty())
            continue;
        if (name == QLatin1String("basic")) {
            objects.last().image = attributes.value("basicImage").toString();
        } else if (name == QLatin1String("animation")) {
            objects.last().gifFile = attributes.value("gifFile").toString();
            objects.last().gifAnimation = attributes.value("activity") == QLatin1String("True") &&
                                          attributes.value("animationType") == QLatin1String("0");
        } else if (name == QLatin1String("frame")) {
            objects.last().frames.append(xml.readElementText());
        }
    }
    return objects;
}

// Source path -> packaged name, as the player names what it draws ("gif1.gif#3" for frame 3 of
// a GIF it decodes itself).
QHash<QString, QString> PackagedNames(const TWallpaperInfo& wallpaper,
                                      const QList<TPackagedObject>& packaged) {
    QHash<QString, QString> names;
    for (int i = 0; i < wallpaper.objectCount() && i < packaged.size(); ++i) {
        const TObjectData& object = wallpaper.wallpaperObject(i);
        const TPackagedObject& package = packaged.at(i);
        names.insert(object.basicInfo().image(), package.image);
        const QStringList& frames = object.animationEffect().frames();
        for (int k = 0; k < frames.size(); ++k) {
            if (package.gifAnimation && package.frames.isEmpty())
                names.insert(frames.at(k), package.gifFile + "#" + QString::number(k));
            else if (k < package.frames.size())
                names.insert(frames.at(k), package.frames.at(k));
        }
    }
    return names;
}

// The view of the preview page, recording what each layer shows.
class TRecordingView : public TPreviewView {
public:
    struct TShown {
        bool visible = false;
        TLayerState state;
    };
    std::map<int, TShown> layers;

    void RemoveObjectLayers() override {
        TPreviewView::RemoveObjectLayers();
        layers.clear();
    }
    void ShowLayer(int layer, const QImage& picture, const TLayerState& state) override {
        TPreviewView::ShowLayer(layer, picture, state);
        layers[layer] = {true, state};
    }
    void HideLayer(int layer) override {
        TPreviewView::HideLayer(layer);
        layers[layer].visible = false;
    }
};

class TReference {
public:
    TReference(std::unique_ptr<TWallpaperInfo> wallpaper, QHash<QString, QString> names)
        : Fnames(std::move(names)), Fpreview(std::move(wallpaper), Fview, Fclock) {}

    void Start() { Fpreview.Start(); }

    // A tick at ms; the frame file of each object comes from evaluating it with the stopped
    // effects from before the tick, which the tick itself does not keep.
    QString Tick(int ms) {
        std::vector<TEffectStops> before;
        for (int i = 0; i < Fpreview.objectCount(); ++i)
            before.push_back(Fpreview.object(i).stops);
        Fclock.now = ms;
        Fpreview.Tick();
        return Describe(before, ms);
    }

    void Tap(int x, int y) { Fpreview.Click(x, y); }
    QImage Render() { return Fview.RenderPicture(); }

private:
    QString Describe(std::vector<TEffectStops>& before, int ms) {
        QStringList shown;
        for (const auto& [layer, state] : Fview.layers) {
            if (!state.visible)
                continue;
            for (int i = 0; i < Fpreview.objectCount(); ++i) {
                if (Fpreview.object(i).layer != layer)
                    continue;
                const TObjectFrame frame =
                    EvaluateObject(*Fpreview.object(i).object, before.at(i), ms);
                const QRect& r = state.state.rect;
                shown << QString("%1 %2,%3 %4x%5 @%6 a%7")
                             .arg(Fnames.value(frame.frameFile, frame.frameFile))
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(state.state.angle)
                             .arg(std::clamp(state.state.opacity, 0, 255));
            }
        }
        return shown.join(" | ");
    }

    QHash<QString, QString> Fnames;
    TStepClock Fclock;
    TRecordingView Fview;
    TWallpaperPreview Fpreview;
};

// Copies the desktop's extracted frames of gif to output as 0.png, 1.png, ...
int ExtractReferenceFrames(const QString& gif, const QString& output) {
    QDir(output).removeRecursively();
    QDir().mkpath(output);
    const QStringList frames = extractGifFrames(gif);
    for (int k = 0; k < frames.size(); ++k)
        if (!QFile::copy(frames.at(k), output + "/" + QString::number(k) + ".png"))
            return 1;
    return frames.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Each run works in the folders its caller gives it (GIF frames go to the temporary folder,
    // which Qt only takes from TMPDIR when it exists).
    if (const QString temporary = qEnvironmentVariable("TMPDIR"); !temporary.isEmpty())
        QDir().mkpath(temporary);
    QDir().mkpath(QDir::homePath());
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::cerr << "usage: player_reference <project.xml> <output folder> <event>...\n";
        return 2;
    }
    if (args.at(1) == "--gif" && args.size() == 4)
        return ExtractReferenceFrames(args.at(2), args.at(3));
    try {
        const QString output = QDir(args.at(2)).absolutePath() + "/";
        QDir(output).removeRecursively();
        QDir().mkpath(output);
        TUser user(output + "user.xml");
        TAppIdentity identity;
        std::unique_ptr<TWallpaperInfo> wallpaper = ReadProjectFile(args.at(1), user, identity);
        wallpaper->SetThumbnail(wallpaper->background());
        wallpaper->SetIcon(wallpaper->background());
        TPublishFolders folders;
        folders.workFolder = output;
        TPackager(wallpaper.get(), folders).Package(output);
        const auto names = PackagedNames(*wallpaper, ReadPackaged(output + "assets/wallpaper.xml"));

        TReference reference(std::move(wallpaper), names);
        reference.Start();
        QFile file(output + "layers.txt");
        file.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream layers(&file);
        for (const QString& event : args.mid(3)) {
            const QString value = event.section(':', 1);
            if (event.startsWith("tap:")) {
                reference.Tap(value.section(',', 0, 0).toInt(), value.section(',', 1).toInt());
                layers << event << "\n";
                continue;
            }
            layers << event << " " << reference.Tick(value.toInt()) << "\n";
            if (event.startsWith("png:"))
                reference.Render().save(output + "frame" + value + ".png");
        }
    } catch (const EAppError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
