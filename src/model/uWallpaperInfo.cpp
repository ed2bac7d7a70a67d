#include "model/uWallpaperInfo.h"

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "model/uGifFrames.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Ends the reading of a description: a required attribute is missing or not valid.
struct EStopReading {};

// The object being read is left out (one of its pictures is gone); reading goes on.
struct EDropObject {};

QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Whole milliseconds, ties to the even neighbour, kept within the attribute's range.
qint32 RoundHalfEven(double value) {
    double rounded = std::round(value);
    if (std::abs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0);
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    if (std::isnan(rounded))
        return 0;
    return static_cast<qint32>(std::clamp(rounded, lowest, highest));
}

// Paths may come from a machine with either separator.
qsizetype LastSeparator(const QString& path, qsizetype from = -1) {
    return std::max(path.lastIndexOf(QLatin1Char('/'), from),
                    path.lastIndexOf(QLatin1Char('\\'), from));
}

// While a description is read, each path is looked up on disk once: designs reuse their pictures
// and frames many times over.
thread_local QHash<QString, bool>* tExistenceCache = nullptr;

class TExistenceCacheScope {
public:
    TExistenceCacheScope() : FPrevious(std::exchange(tExistenceCache, &FCache)) {}
    ~TExistenceCacheScope() { tExistenceCache = FPrevious; }

private:
    QHash<QString, bool> FCache;
    QHash<QString, bool>* FPrevious;
};

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    if (!tExistenceCache)
        return QFileInfo(path).isFile();
    auto found = tExistenceCache->constFind(path);
    if (found == tExistenceCache->constEnd())
        found = tExistenceCache->insert(path, QFileInfo(path).isFile());
    return *found;
}

// ---- Writing ----------------------------------------------------------------------------------

void AddEffectAttributes(TXmlHelper& xml, TXmlNode node, const TEffect& effect) {
    xml.AddAttribute(node, QStringLiteral("activity"), BoolText(effect.activity()));
    xml.AddAttribute(node, QStringLiteral("interval"), effect.interval());
    xml.AddAttribute(node, QStringLiteral("step"), effect.step());
    xml.AddAttribute(node, QStringLiteral("afterEnd"), effect.afterEnd());
}

void WriteBasic(TXmlHelper& xml, TXmlNode objectNode, const TBasicInfo& basic) {
    const TXmlNode node = xml.AddEmptyNode(objectNode, QStringLiteral("basic"));
    xml.AddAttribute(node, QStringLiteral("left"), basic.left());
    xml.AddAttribute(node, QStringLiteral("top"), basic.top());
    xml.AddAttribute(node, QStringLiteral("width"), basic.width());
    xml.AddAttribute(node, QStringLiteral("height"), basic.height());
    xml.AddAttribute(node, QStringLiteral("basicImage"), basic.image());
    xml.AddAttribute(node, QStringLiteral("transparency"), basic.transparency());
    xml.AddAttribute(node, QStringLiteral("appearType"), basic.appearType());
    xml.AddAttribute(node, QStringLiteral("appearTime"), RoundHalfEven(basic.appearTime()));
    xml.AddAttribute(node, QStringLiteral("maintainPosition"), BoolText(basic.maintainPosition()));
    xml.AddAttribute(node, QStringLiteral("disappearAfterAllEnd"),
                     BoolText(basic.disappearOnEnd()));
}

void WriteAnimation(TXmlHelper& xml, TXmlNode objectNode, const TAnimationEffect& animation) {
    const TXmlNode node = xml.AddEmptyNode(objectNode, QStringLiteral("animation"));
    xml.AddAttribute(node, QStringLiteral("activity"), BoolText(animation.activity()));
    xml.AddAttribute(node, QStringLiteral("animationType"), animation.animationType());
    xml.AddAttribute(node, QStringLiteral("afterEnd"), animation.afterEnd());
    xml.AddAttribute(node, QStringLiteral("gifFile"), animation.gifFile());
    xml.AddAttribute(node, QStringLiteral("interval"), animation.interval());
    const TXmlNode frames = xml.AddEmptyNode(node, QStringLiteral("frames"));
    for (const QString& frame : animation.frames())
        xml.AddNodeWithValue(frames, QStringLiteral("frame"), frame);
}

void WriteEffects(TXmlHelper& xml, TXmlNode objectNode, const TObjectData& data) {
    const TRotateEffect& rotate = data.rotateEffect();
    TXmlNode node = xml.AddEmptyNode(objectNode, QStringLiteral("rotate"));
    AddEffectAttributes(xml, node, rotate);
    xml.AddAttribute(node, QStringLiteral("direction"), rotate.direction());

    const TMoveEffect& move = data.moveEffect();
    node = xml.AddEmptyNode(objectNode, QStringLiteral("move"));
    AddEffectAttributes(xml, node, move);
    xml.AddAttribute(node, QStringLiteral("fromX"), move.moveFromX());
    xml.AddAttribute(node, QStringLiteral("fromY"), move.moveFromY());
    xml.AddAttribute(node, QStringLiteral("toX"), move.moveToX());
    xml.AddAttribute(node, QStringLiteral("toY"), move.moveToY());

    const TResizeEffect& resize = data.resizeEffect();
    node = xml.AddEmptyNode(objectNode, QStringLiteral("resize"));
    AddEffectAttributes(xml, node, resize);
    xml.AddAttribute(node, QStringLiteral("fromMulti"), resize.resizeFrom());
    xml.AddAttribute(node, QStringLiteral("toMulti"), resize.resizeTo());

    const TFadeEffect& fade = data.fadeEffect();
    node = xml.AddEmptyNode(objectNode, QStringLiteral("fade"));
    AddEffectAttributes(xml, node, fade);
    xml.AddAttribute(node, QStringLiteral("fromTrans"), fade.fadeFrom());
    xml.AddAttribute(node, QStringLiteral("toTrans"), fade.fadeTo());
}

void WriteObject(TXmlHelper& xml, TXmlNode objectsNode, const TObjectData& data) {
    const TXmlNode objectNode = xml.AddEmptyNode(objectsNode, QStringLiteral("object"));
    WriteBasic(xml, objectNode, data.basicInfo());
    WriteAnimation(xml, objectNode, data.animationEffect());
    WriteEffects(xml, objectNode, data);
}

// ---- Reading ----------------------------------------------------------------------------------

// Reads one "object" element; missing elements and invalid required attributes raise (the
// helper raises EXmlError for a missing element, this reader EStopReading for attributes).
class TObjectReader {
public:
    TObjectReader(const TXmlHelper& xml, const QString& projectRoot)
        : fXml(xml), fProjectRoot(projectRoot) {}

    std::unique_ptr<TObjectData> Read(TXmlNode objectNode) const;

private:
    const TXmlHelper& fXml;
    QString fProjectRoot;

    int RequiredInt(TXmlNode node, const QString& name,
                    const QString& defaultValue = QString()) const;
    int IntOr(TXmlNode node, const QString& name, int defaultValue) const;
    bool RequiredBool(TXmlNode node, const QString& name) const;
    QString FoundPath(TXmlNode node, const QString& name) const;

    void ReadBasic(TXmlNode node, TBasicInfo& basic) const;
    void ReadAnimation(TXmlNode node, TAnimationEffect& animation) const;
    void ReadFrames(TXmlNode framesNode, TAnimationEffect& animation) const;
    void ReadEffect(TXmlNode node, TEffect& effect) const;
    void ReadEffects(TXmlNode objectNode, TObjectData& data) const;
    TXmlNode Child(TXmlNode node, const QString& name) const;
};

int TObjectReader::RequiredInt(TXmlNode node, const QString& name,
                               const QString& defaultValue) const {
    bool ok = false;
    const int value = fXml.getAttribute(node, name, defaultValue).toInt(&ok, 10);
    if (!ok)
        throw EStopReading();
    return value;
}

int TObjectReader::IntOr(TXmlNode node, const QString& name, int defaultValue) const {
    bool ok = false;
    const int value = fXml.getAttribute(node, name).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TObjectReader::RequiredBool(TXmlNode node, const QString& name) const {
    const QString text = fXml.getAttribute(node, name).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw EStopReading();
    return number != 0;
}

QString TObjectReader::FoundPath(TXmlNode node, const QString& name) const {
    QString path = fXml.getAttribute(node, name);
    if (!TWallpaperInfo::replaceFile(path, fProjectRoot))
        throw EDropObject();
    return path;
}

TXmlNode TObjectReader::Child(TXmlNode node, const QString& name) const {
    const TXmlNode child = fXml.getChild(node, name, 0);
    if (!child)
        throw EStopReading();
    return child;
}

void TObjectReader::ReadBasic(TXmlNode node, TBasicInfo& basic) const {
    basic.SetLeft(RequiredInt(node, QStringLiteral("left")));
    basic.SetTop(RequiredInt(node, QStringLiteral("top")));
    basic.SetWidth(RequiredInt(node, QStringLiteral("width")));
    basic.SetHeight(RequiredInt(node, QStringLiteral("height")));
    basic.SetImage(FoundPath(node, QStringLiteral("basicImage")));
    basic.SetTransparency(RequiredInt(node, QStringLiteral("transparency"), QStringLiteral("100")));
    basic.SetAppearType(static_cast<TAppearType>(RequiredInt(node, QStringLiteral("appearType"))));
    basic.SetAppearTime(RequiredInt(node, QStringLiteral("appearTime")));
    basic.SetMaintainPosition(RequiredBool(node, QStringLiteral("maintainPosition")));
    basic.SetDisappearOnEnd(RequiredBool(node, QStringLiteral("disappearAfterAllEnd")));
}

void TObjectReader::ReadAnimation(TXmlNode node, TAnimationEffect& animation) const {
    animation.SetActivity(RequiredBool(node, QStringLiteral("activity")));
    animation.SetAfterEnd(static_cast<TAfterEffectEnd>(IntOr(node, QStringLiteral("afterEnd"), 0)));
    animation.SetAnimationType(
        static_cast<TAnimationType>(RequiredInt(node, QStringLiteral("animationType"))));
    animation.SetGifFile(FoundPath(node, QStringLiteral("gifFile")));
    animation.SetInterval(RequiredInt(node, QStringLiteral("interval")));
    ReadFrames(Child(node, QStringLiteral("frames")), animation);
}

// The frames found again under root, in order, up to the first that cannot be found.
QStringList FoundFrames(const QStringList& stored, const QString& root) {
    QStringList found;
    for (QString path : stored) {
        if (!TWallpaperInfo::replaceFile(path, root))
            break;
        found.append(path);
    }
    return found;
}

void TObjectReader::ReadFrames(TXmlNode framesNode, TAnimationEffect& animation) const {
    const QString frameName = QStringLiteral("frame");
    const int count = fXml.ChildCount(framesNode, frameName);
    QStringList stored;
    for (int i = 0; i < count; ++i)
        stored.append(fXml.getValueOfChild(framesNode, frameName, i));

    QStringList frames = FoundFrames(stored, fProjectRoot);
    if (animation.animationType() != at_Frames && frames.size() != count) {
        const QString gifFile = animation.gifFile();
        frames = FoundFrames(stored, gifExtractPath(gifFile));
        // Without a GIF there is nothing to extract, and extracting "no file" would empty the
        // folder that every GIF's frames share.
        if (frames.size() != count && !gifFile.isEmpty()) {
            frames = extractGifFrames(gifFile);
            if (tExistenceCache)
                tExistenceCache->clear(); // the extraction wrote files looked up before
        }
    }
    animation.setFrames(frames);
}

void TObjectReader::ReadEffect(TXmlNode node, TEffect& effect) const {
    effect.SetActivity(RequiredBool(node, QStringLiteral("activity")));
    effect.SetInterval(IntOr(node, QStringLiteral("interval"), 0));
    effect.SetStep(IntOr(node, QStringLiteral("step"), 0));
    effect.SetAfterEnd(static_cast<TAfterEffectEnd>(IntOr(node, QStringLiteral("afterEnd"), 0)));
}

void TObjectReader::ReadEffects(TXmlNode objectNode, TObjectData& data) const {
    TXmlNode node = Child(objectNode, QStringLiteral("rotate"));
    TRotateEffect& rotate = data.rotateEffect();
    ReadEffect(node, rotate);
    rotate.SetDirection(static_cast<TRotateDirection>(IntOr(node, QStringLiteral("direction"), 0)));

    node = Child(objectNode, QStringLiteral("move"));
    TMoveEffect& move = data.moveEffect();
    ReadEffect(node, move);
    move.SetMoveFromX(IntOr(node, QStringLiteral("fromX"), 0));
    move.SetMoveFromY(IntOr(node, QStringLiteral("fromY"), 0));
    move.SetMoveToX(IntOr(node, QStringLiteral("toX"), 0));
    move.SetMoveToY(IntOr(node, QStringLiteral("toY"), 0));

    node = Child(objectNode, QStringLiteral("resize"));
    TResizeEffect& resize = data.resizeEffect();
    ReadEffect(node, resize);
    resize.SetResizeFrom(IntOr(node, QStringLiteral("fromMulti"), 1));
    resize.SetResizeTo(IntOr(node, QStringLiteral("toMulti"), 1));

    node = Child(objectNode, QStringLiteral("fade"));
    TFadeEffect& fade = data.fadeEffect();
    ReadEffect(node, fade);
    fade.SetFadeFrom(IntOr(node, QStringLiteral("fromTrans"), 1));
    fade.SetFadeTo(IntOr(node, QStringLiteral("toTrans"), 1));
}

std::unique_ptr<TObjectData> TObjectReader::Read(TXmlNode objectNode) const {
    auto data = std::make_unique<TObjectData>();
    ReadBasic(Child(objectNode, QStringLiteral("basic")), data->basicInfo());
    ReadAnimation(Child(objectNode, QStringLiteral("animation")), data->animationEffect());
    ReadEffects(objectNode, *data);
    return data;
}

} // namespace

void TWallpaperInfo::addWallpaperObject(std::unique_ptr<TObjectData> wpObject) {
    FwallpaperObjects.push_back(std::move(wpObject));
}

void TWallpaperInfo::insertWallpaperObject(int index, std::unique_ptr<TObjectData> wpObject) {
    FwallpaperObjects.insert(FwallpaperObjects.begin() + index, std::move(wpObject));
}

std::unique_ptr<TObjectData> TWallpaperInfo::takeWallpaperObject(int index) {
    std::unique_ptr<TObjectData> taken = std::move(FwallpaperObjects.at(index));
    FwallpaperObjects.erase(FwallpaperObjects.begin() + index);
    return taken;
}

int TWallpaperInfo::indexOf(const TObjectData* wpObject) const {
    for (size_t i = 0; i < FwallpaperObjects.size(); ++i)
        if (FwallpaperObjects[i].get() == wpObject)
            return static_cast<int>(i);
    return -1;
}

std::unique_ptr<TWallpaperInfo> TWallpaperInfo::clone() const {
    auto copy = std::make_unique<TWallpaperInfo>();
    copy->Fbackground = Fbackground;
    copy->Fthumbnail = Fthumbnail;
    copy->Ficon = Ficon;
    for (const auto& wpObject : FwallpaperObjects)
        copy->addWallpaperObject(std::make_unique<TObjectData>(*wpObject));
    return copy;
}

std::vector<std::unique_ptr<TObjectData>> TWallpaperInfo::takeWallpaperObjects() {
    return std::exchange(FwallpaperObjects, {});
}

bool TWallpaperInfo::saveToNode(TXmlHelper* xmlTool, TXmlNode wallpaperRoot) const {
    if (xmlTool == nullptr)
        return true;
    try {
        const TXmlNode backgroundNode =
            xmlTool->AddEmptyNode(wallpaperRoot, QStringLiteral("background"));
        xmlTool->AddValue(backgroundNode, Fbackground);
        const TXmlNode objectsNode =
            xmlTool->AddEmptyNode(wallpaperRoot, QStringLiteral("objects"));
        for (const auto& wpObject : FwallpaperObjects)
            WriteObject(*xmlTool, objectsNode, *wpObject);
    } catch (const EXmlError&) {
        // Only a null node can fail here; what was built so far stays in the tree.
    }
    return true;
}

void TWallpaperInfo::saveToFile(const QString& filePath) const {
    TXmlHelper xml(filePath, xhm_write_file);
    saveToNode(&xml, xml.CreateRoot(QStringLiteral("wallpaper")));
    xml.SaveToFile();
}

bool TWallpaperInfo::loadFromNode(const TXmlHelper* xmlTool, TXmlNode wallpaperRoot,
                                  const QString& projectRoot) {
    if (xmlTool == nullptr || !wallpaperRoot)
        return true;
    const TXmlHelper& xml = *xmlTool;
    const TExistenceCacheScope existenceCache;
    Fbackground = xml.getValueOfChild(wallpaperRoot, QStringLiteral("background"));
    if (!replaceFile(Fbackground, projectRoot))
        return true;

    const TObjectReader reader(xml, projectRoot);
    const TXmlNode objectsNode = xml.getChild(wallpaperRoot, QStringLiteral("objects"), 0);
    if (!objectsNode)
        return true;
    const int count = xml.ChildCount(objectsNode, QStringLiteral("object"));
    for (int index = 0; index < count; ++index) {
        try {
            addWallpaperObject(
                reader.Read(xml.getChild(objectsNode, QStringLiteral("object"), index)));
        } catch (const EDropObject&) {
            continue;
        } catch (const EStopReading&) {
            break;
        } catch (const EXmlError&) {
            break;
        }
    }
    return true;
}

bool TWallpaperInfo::replaceFile(QString& origFile, const QString& projectRoot) {
    if (origFile.isEmpty() || FileExists(origFile))
        return true;
    if (projectRoot.isEmpty())
        return false; // nothing to look in; a relative candidate would depend on the working folder
    const QString root = IncludeBackslash(projectRoot);
    const QString oldPath = origFile;
    const qsizetype nameStart = LastSeparator(oldPath) + 1;
    const QString fileName = oldPath.mid(nameStart);

    origFile = root + fileName;
    if (FileExists(origFile))
        return true;

    const qsizetype folderEnd = nameStart - 1;
    if (folderEnd > 0) {
        const qsizetype folderStart = LastSeparator(oldPath, folderEnd - 1) + 1;
        const QString folderName = oldPath.mid(folderStart, folderEnd - folderStart);
        if (!folderName.isEmpty())
            origFile = root + folderName + QLatin1Char('/') + fileName;
    }
    return FileExists(origFile);
}
