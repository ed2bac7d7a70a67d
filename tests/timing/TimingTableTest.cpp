// Plays every case of the shared timing table (see README.md beside this file) through the
// preview engine with a stepped clock, and compares the layers it shows after each tick with the
// table. The phone-side player's host tests read the same files.

#include "preview/PreviewFixture.h"

#include "model/uGifFrames.h"
#include "model/uWallpaperInfo.h"
#include "preview/uPictureCache.h"
#include "preview/uWallpaperPreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kTableFolder = QStringLiteral(LUMIVANE_TIMING_TABLE);

// One line of a timeline: the start, a tick at a clock reading, or a tap; ticks and the start
// carry the layers expected afterwards, bottom to top, in the table's text form.
struct TTimingEvent {
    enum { Start, Tick, Tap } kind = Start;
    int ms = 0;
    int x = 0;
    int y = 0;
    int line = 0;
    QStringList expected;
    bool noLayers = false; // "none" was given
};

struct TTimingCase {
    QString name;
    std::map<QString, QString> assets; // packaged name -> fixture in pictures/
    std::vector<TTimingEvent> events;
};

// Reads cases/<name>/case.txt; a malformed line fails the test that reads it.
TTimingCase ReadCase(const QString& name) {
    TTimingCase result{name, {}, {}};
    QFile file(kTableFolder + "cases/" + name + "/case.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const QString& word = words.first();
        const bool hasEvent = !result.events.empty();
        if (word == "asset" && words.size() == 3) {
            result.assets[words[1]] = words[2];
        } else if (word == "start" && words.size() == 1 && !hasEvent) {
            result.events.push_back({TTimingEvent::Start, 0, 0, 0, lineNo, {}, false});
        } else if (word == "tick" && words.size() == 2 && hasEvent) {
            result.events.push_back(
                {TTimingEvent::Tick, words[1].toInt(), 0, 0, lineNo, {}, false});
        } else if (word == "tap" && words.size() == 3 && hasEvent) {
            result.events.push_back(
                {TTimingEvent::Tap, 0, words[1].toInt(), words[2].toInt(), lineNo, {}, false});
        } else if (word == "layer" && words.size() == 8 && hasEvent &&
                   result.events.back().kind != TTimingEvent::Tap) {
            result.events.back().expected.append(words.mid(1).join(' '));
        } else if (word == "none" && words.size() == 1 && hasEvent) {
            result.events.back().noLayers = true;
        } else {
            ADD_FAILURE() << name.toStdString() << " line " << lineNo << ": cannot read \""
                          << line.toStdString() << "\"";
        }
    }
    return result;
}

// Plain strings, so that test listings print the case's name.
std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(kTableFolder + "cases").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

QImage Comparable(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// The case's assets laid out as the player finds them, with every picture the engine may show
// named as the table names it: packaged pictures by file name, GIF frames as "gifN.gif#i".
class TCaseFolder {
public:
    explicit TCaseFolder(const TTimingCase& timingCase)
        : Ffolder(TestEnv::sandbox() + "timing/" + timingCase.name + "/") {
        QDir().mkpath(Ffolder);
        QFile::copy(kTableFolder + "cases/" + timingCase.name + "/wallpaper.xml",
                    Ffolder + "wallpaper.xml");
        for (const auto& [packaged, fixture] : timingCase.assets) {
            EXPECT_TRUE(QFile::copy(kTableFolder + "pictures/" + fixture, Ffolder + packaged))
                << fixture.toStdString();
            if (packaged.endsWith(".gif"))
                AddGifFrames(packaged);
            else
                AddPicture(packaged, TPictureCache::Decode(Ffolder + packaged));
        }
    }

    // Reads the packaged description as the desktop does; GIF animations get the frames the
    // desktop extracts from their GIF, which the packaged form leaves out.
    std::unique_ptr<TWallpaperInfo> Load() const {
        auto wallpaper = std::make_unique<TWallpaperInfo>();
        TXmlHelper xml(Ffolder + "wallpaper.xml", xhm_read_file);
        wallpaper->loadFromNode(&xml, xml.RootNode(), Ffolder);
        for (int i = 0; i < wallpaper->objectCount(); ++i) {
            TAnimationEffect& animation = wallpaper->wallpaperObject(i).animationEffect();
            const auto frames = FgifFrames.find(QFileInfo(animation.gifFile()).fileName());
            if (animation.animationType() == at_Gif && frames != FgifFrames.end())
                animation.setFrames(frames.value());
        }
        return wallpaper;
    }

    QString NameOf(const QImage& shown) const {
        const QImage picture = Comparable(shown);
        QStringList names;
        for (const auto& [name, candidate] : Fpictures)
            if (candidate == picture)
                names.append(name);
        return names.size() == 1 ? names.first() : "(" + names.join('|') + ")";
    }

private:
    void AddPicture(const QString& name, const QImage& picture) {
        if (!picture.isNull())
            Fpictures.emplace_back(name, Comparable(picture));
    }
    void AddGifFrames(const QString& gif) {
        const QStringList frames = extractGifFrames(Ffolder + gif);
        FgifFrames.insert(gif, frames);
        for (int i = 0; i < frames.size(); ++i)
            AddPicture(gif + "#" + QString::number(i), TPictureCache::Decode(frames[i]));
    }

    QString Ffolder;
    std::vector<std::pair<QString, QImage>> Fpictures;
    QHash<QString, QStringList> FgifFrames;
};

QStringList ShownLayers(const TRecordingView& view, const TCaseFolder& folder) {
    QStringList shown;
    for (size_t i = 1; i < view.layers.size(); ++i) { // after the background
        const TRecordingView::TLayer& layer = view.layers[i];
        if (!layer.visible)
            continue;
        const QRect& rect = layer.state.rect;
        shown.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(folder.NameOf(layer.picture))
                         .arg(rect.left())
                         .arg(rect.top())
                         .arg(rect.width())
                         .arg(rect.height())
                         .arg(layer.state.angle)
                         .arg(layer.state.opacity));
    }
    return shown;
}

class TimingTable : public testing::TestWithParam<std::string> {};

TEST_P(TimingTable, PreviewPlaysTheCase) {
    const TTimingCase timingCase = ReadCase(QString::fromStdString(GetParam()));
    ASSERT_FALSE(timingCase.events.empty()) << "a case starts with \"start\"";
    const TCaseFolder folder(timingCase);
    TRecordingView view;
    TTestClock clock;
    const qint64 startMs = clock.now;
    TWallpaperPreview preview(folder.Load(), view, clock);
    for (const TTimingEvent& event : timingCase.events) {
        switch (event.kind) {
        case TTimingEvent::Start:
            preview.Start();
            preview.Stop(); // the test steps the ticks itself
            break;
        case TTimingEvent::Tick:
            clock.now = startMs + event.ms;
            preview.Tick();
            break;
        case TTimingEvent::Tap:
            preview.Click(event.x, event.y);
            continue;
        }
        EXPECT_TRUE(event.noLayers != !event.expected.isEmpty())
            << "line " << event.line << ": give the layers or \"none\"";
        EXPECT_EQ(ShownLayers(view, folder).join('\n').toStdString(),
                  event.expected.join('\n').toStdString())
            << "after line " << event.line << " (" << event.ms << " ms)";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimingTable, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
