/*
 * Saves a wallpaper description as XML, loads it back, and manages the list of objects that
 * TWallpaperInfo owns. Writing emits, for each object, basic, animation, rotate, move, resize and
 * fade elements with one attribute per field. Reading runs TObjectReader per object; it relocates
 * every stored path with replaceFile and rebuilds missing GIF frames from the GIF's extraction
 * folder or a fresh extraction. Failures travel as exceptions that either drop one object, stop
 * the rest, or cancel. A TReadState and a thread-local existence cache live for one loadFromNode
 * call, so lookups and extractions are shared between objects.
 */
#include "model/uWallpaperInfo.h"

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "model/uGifFrames.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Written as True/False, the spelling that RequiredBool accepts case-insensitively when reading
// back.
QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Whole milliseconds, ties to the even neighbour, kept within the attribute's range.
qint32 RoundHalfEven(double value) {
    // std::round sends ties away from zero. For an exact .5, halving, rounding and doubling lands
    // on the even neighbour: 2.5 gives 2*round(1.25) = 2, 3.5 gives 2*round(1.75) = 4, and -2.5
    // gives -2.
    double rounded = std::round(value);
    if (std::abs(value - std::trunc(value)) == 0.5)
        rounded = 2.0 * std::round(value / 2.0);
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    // std::clamp passes a NaN through unchanged and casting it to an integer is undefined, so NaN
    // is written as 0. Infinities clamp to the qint32 ends.
    if (std::isnan(rounded))
        return 0;
    return static_cast<qint32>(std::clamp(rounded, lowest, highest));
}

// Paths may come from a machine with either separator.
qsizetype LastSeparator(const QString& path, qsizetype from = -1) {
    // Gives -1 when neither separator occurs, so LastSeparator(p) + 1 is always where the file
    // name starts. The default from of -1 searches from the end.
    return std::max(path.lastIndexOf(QLatin1Char('/'), from),
                    path.lastIndexOf(QLatin1Char('\\'), from));
}

// While a description is read, each path is looked up on disk once: designs reuse their pictures
// and frames many times over.
thread_local QHash<QString, bool>* tExistenceCache = nullptr;

class TExistenceCacheScope {
public:
    // Installs its own map as the thread's cache and restores the previous one on destruction.
    // Nested scopes on one thread therefore stack, and each reading starts with an empty cache.
    TExistenceCacheScope() : FPrevious(std::exchange(tExistenceCache, &FCache)) {}
    ~TExistenceCacheScope() { tExistenceCache = FPrevious; }

private:
    QHash<QString, bool> FCache;
    QHash<QString, bool>* FPrevious;
};

// An empty path is never a file. Outside a scope, every call asks the file system. Inside one, the
// first answer for a path, true or false, is kept until the cache is cleared.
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
    // The attributes shared by rotate, move, resize and fade. Enumerations go out as their ordinal
    // numbers.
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
    // appearTime is a double in memory but an integer attribute, and reading uses RequiredInt, so
    // only whole milliseconds survive a round trip.
    xml.AddAttribute(node, QStringLiteral("appearTime"), RoundHalfEven(basic.appearTime()));
    xml.AddAttribute(node, QStringLiteral("maintainPosition"), BoolText(basic.maintainPosition()));
    xml.AddAttribute(node, QStringLiteral("disappearAfterAllEnd"),
                     BoolText(basic.disappearOnEnd()));
}

void WriteAnimation(TXmlHelper& xml, TXmlNode objectNode, const TAnimationEffect& animation) {
    const TXmlNode node = xml.AddEmptyNode(objectNode, QStringLiteral("animation"));
    // No step attribute is written here and ReadAnimation reads none, so a loaded animation keeps
    // the TEffect default step of 1.
    xml.AddAttribute(node, QStringLiteral("activity"), BoolText(animation.activity()));
    xml.AddAttribute(node, QStringLiteral("animationType"), animation.animationType());
    xml.AddAttribute(node, QStringLiteral("afterEnd"), animation.afterEnd());
    xml.AddAttribute(node, QStringLiteral("gifFile"), animation.gifFile());
    xml.AddAttribute(node, QStringLiteral("interval"), animation.interval());
    // The frames element is written even when the list is empty, because ReadAnimation requires it
    // through Child.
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
    // Each object gets the six child elements that TObjectReader::Read requires; a missing one
    // stops the reading of the whole rest.
    const TXmlNode objectNode = xml.AddEmptyNode(objectsNode, QStringLiteral("object"));
    WriteBasic(xml, objectNode, data.basicInfo());
    WriteAnimation(xml, objectNode, data.animationEffect());
    WriteEffects(xml, objectNode, data);
}

// ---- Reading ----------------------------------------------------------------------------------

// Ends the reading of a description: a required element or attribute is missing or not valid.
struct EStopReading {
    // A phrase that completes the report sentence, e.g. the element "move" is missing.
    QString what;
};

// The object being read is left out (one of its pictures is gone); reading goes on.
struct EDropObject {
    // Completes "left out, ..." in the object's report line.
    QString why;
};

// Reading was cancelled while a GIF was extracted.
struct ECancelled {};

// What one reading of a description shares between its objects: the GIFs extracted so far (each
// at most once) and the report.
class TReadState {
public:
    // report may be null: problems are then dropped and no progress is passed on.
    explicit TReadState(TLoadReport* report) : FReport(report) {}

    void problem(const QString& text) {
        if (FReport)
            FReport->problems.append(text);
    }
    // The object being read, counted from 1, names the problems found in it.
    void startObject(int number) { FObject = number; }
    // Produces lines such as: Object 3: left out, its picture "a.png" cannot be found.
    void objectProblem(const QString& text) {
        problem(QStringLiteral("Object %1: %2.").arg(FObject).arg(text));
    }

    // The frames of gifFile, extracted at most once per reading; raises ECancelled.
    const QStringList& extracted(const QString& gifFile) {
        // Keyed by the GIF path after replaceFile, so objects sharing a GIF share one extraction.
        // A failed or empty extraction is stored too and is not retried.
        const auto found = FExtracted.constFind(gifFile);
        if (found != FExtracted.constEnd())
            return *found;
        TFrameProgress progress;
        if (FReport && FReport->progress)
            progress = [this, gifFile](int done, int total) {
                return FReport->progress(gifFile, done, total);
            };
        const TGifExtraction extraction = ExtractGifFramesReporting(gifFile, progress);
        // Cleared rather than updated because the extraction emptied and rewrote its folder, so
        // both true and false answers from before may be stale.
        if (tExistenceCache)
            tExistenceCache->clear(); // the extraction wrote files looked up before
        // Thrown before anything is stored, so a cancelled GIF leaves no entry; loadFromNode turns
        // it into a false result.
        if (extraction.cancelled)
            throw ECancelled();
        // Reported once per GIF, since later calls return the stored frames without extracting
        // again.
        if (!extraction.error.isEmpty())
            problem(extraction.error);
        return *FExtracted.insert(gifFile, extraction.frames);
    }

private:
    TLoadReport* FReport;
    int FObject = 0;
    QHash<QString, QStringList> FExtracted;
};

// Reads one "object" element; missing elements and invalid required attributes raise
// EStopReading, a picture that cannot be found EDropObject.
class TObjectReader {
public:
    // Keeps references to xml and state, which loadFromNode keeps alive for the whole loop. The
    // const methods still change the shared state through that reference.
    TObjectReader(const TXmlHelper& xml, const QString& projectRoot, TReadState& state)
        : fXml(xml), fProjectRoot(projectRoot), fState(state) {}

    std::unique_ptr<TObjectData> Read(TXmlNode objectNode) const;

private:
    const TXmlHelper& fXml;
    QString fProjectRoot;
    TReadState& fState;

    int RequiredInt(TXmlNode node, const QString& name,
                    const QString& defaultValue = QString()) const;
    int IntOr(TXmlNode node, const QString& name, int defaultValue) const;
    bool RequiredBool(TXmlNode node, const QString& name) const;
    QString FoundPath(TXmlNode node, const QString& name, const QString& what) const;
    QString FoundPicture(TXmlNode basicNode, TXmlNode animationNode) const;

    void ReadBasic(TXmlNode node, TXmlNode animationNode, TBasicInfo& basic) const;
    void ReadAnimation(TXmlNode node, TAnimationEffect& animation) const;
    void ReadFrames(TXmlNode framesNode, TAnimationEffect& animation) const;
    void ReadEffect(TXmlNode node, TEffect& effect) const;
    void ReadEffects(TXmlNode objectNode, TObjectData& data) const;
    TXmlNode Child(TXmlNode node, const QString& name) const;
};

EStopReading invalidValue(const QString& name) {
    return EStopReading{QStringLiteral("the value \"%1\" is missing or not valid").arg(name)};
}

int TObjectReader::RequiredInt(TXmlNode node, const QString& name,
                               const QString& defaultValue) const {
    // The fast path is getPlainIntAttribute. Otherwise the text from getAttribute, given
    // defaultValue, must parse as a base-10 int, or reading stops.
    if (const std::optional<int> plain = fXml.getPlainIntAttribute(node, name))
        return *plain;
    bool ok = false;
    const int value = fXml.getAttribute(node, name, defaultValue).toInt(&ok, 10);
    if (!ok)
        throw invalidValue(name);
    return value;
}

// Like RequiredInt, but text that does not parse gives defaultValue instead of stopping. Used for
// the optional attributes.
int TObjectReader::IntOr(TXmlNode node, const QString& name, int defaultValue) const {
    if (const std::optional<int> plain = fXml.getPlainIntAttribute(node, name))
        return *plain;
    bool ok = false;
    const int value = fXml.getAttribute(node, name).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TObjectReader::RequiredBool(TXmlNode node, const QString& name) const {
    // The words as written take no text conversion; other spellings and numbers go the long way.
    if (const std::optional<bool> word = fXml.getTrueFalseAttribute(node, name))
        return *word;
    // Accepts trimmed True or False in any case, or else a finite number, where 0 is false and
    // e.g. 2 or 0.5 is true. Anything else, infinities and NaN included, stops reading.
    const QString text = fXml.getAttribute(node, name).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw invalidValue(name);
    return number != 0;
}

QString TObjectReader::FoundPath(TXmlNode node, const QString& name, const QString& what) const {
    const QString stored = fXml.getAttribute(node, name);
    QString path = stored;
    // path receives the found location, while stored stays as written in the file so the message
    // names it.
    if (!TWallpaperInfo::replaceFile(path, fProjectRoot))
        throw EDropObject{QStringLiteral("its %1 \"%2\" cannot be found").arg(what, stored)};
    return path;
}

// The object's picture; when it is gone but was the i-th frame extracted from the object's GIF
// ("<name><i>.png"), that frame as found in the GIF's extraction folder or extracted again.
QString TObjectReader::FoundPicture(TXmlNode basicNode, TXmlNode animationNode) const {
    const QString stored = fXml.getAttribute(basicNode, QStringLiteral("basicImage"));
    QString path = stored;
    if (TWallpaperInfo::replaceFile(path, fProjectRoot))
        return path;
    // Built once and thrown from each of the dead ends below.
    const EDropObject gone{QStringLiteral("its picture \"%1\" cannot be found").arg(stored)};
    QString gifFile = fXml.getAttribute(animationNode, QStringLiteral("gifFile"));
    // An empty gifFile is not passed on, since replaceFile counts an empty path as found.
    if (gifFile.isEmpty() || !TWallpaperInfo::replaceFile(gifFile, fProjectRoot))
        throw gone;
    // The name must be the GIF's base name as SafeEntryName makes it, escaped to match literally,
    // then 1 to 6 digits and .png. If the safe base name is anim, a stored anim12.png matches with
    // index 12.
    const QString pattern = QRegularExpression::escape(SafeEntryName(FileNameWithoutExt(gifFile)));
    const QRegularExpression frameName(QStringLiteral("^%1(\\d{1,6})\\.png$").arg(pattern));
    // Matched against the file name only; the folder part of the stored path is ignored.
    const QRegularExpressionMatch match = frameName.match(stored.mid(LastSeparator(stored) + 1));
    if (!match.hasMatch())
        throw gone;
    path = stored;
    // First looked for by name in the existing extraction folder. Only when it is not there is the
    // GIF extracted again, at most once per reading.
    if (TWallpaperInfo::replaceFile(path, gifExtractPath(gifFile)))
        return path;
    const QStringList& frames = fState.extracted(gifFile);
    const int index = match.captured(1).toInt();
    // An index past the extracted frames drops the object, e.g. frame 12 of a GIF that gave 10
    // frames.
    if (index >= frames.size())
        throw gone;
    return frames[index];
}

TXmlNode TObjectReader::Child(TXmlNode node, const QString& name) const {
    // Only the first child with that name is used.
    const TXmlNode child = fXml.getChild(node, name, 0);
    if (!child)
        throw EStopReading{QStringLiteral("the element \"%1\" is missing").arg(name)};
    return child;
}

void TObjectReader::ReadBasic(TXmlNode node, TXmlNode animationNode, TBasicInfo& basic) const {
    basic.SetLeft(RequiredInt(node, QStringLiteral("left")));
    basic.SetTop(RequiredInt(node, QStringLiteral("top")));
    basic.SetWidth(RequiredInt(node, QStringLiteral("width")));
    basic.SetHeight(RequiredInt(node, QStringLiteral("height")));
    // Read among the required integers: a bad left stops reading before any picture lookup, while
    // a missing picture drops the object before transparency and the rest are checked.
    basic.SetImage(FoundPicture(node, animationNode));
    // A missing transparency attribute reads as 100 through the default text.
    basic.SetTransparency(RequiredInt(node, QStringLiteral("transparency"), QStringLiteral("100")));
    basic.SetAppearType(static_cast<TAppearType>(RequiredInt(node, QStringLiteral("appearType"))));
    // Read as an integer, although the field is a double.
    basic.SetAppearTime(RequiredInt(node, QStringLiteral("appearTime")));
    basic.SetMaintainPosition(RequiredBool(node, QStringLiteral("maintainPosition")));
    basic.SetDisappearOnEnd(RequiredBool(node, QStringLiteral("disappearAfterAllEnd")));
}

void TObjectReader::ReadAnimation(TXmlNode node, TAnimationEffect& animation) const {
    animation.SetActivity(RequiredBool(node, QStringLiteral("activity")));
    // Absent or non-numeric gives 0 (ee_Stop), not the ee_Cycle that a new TAnimationEffect starts
    // with.
    animation.SetAfterEnd(static_cast<TAfterEffectEnd>(IntOr(node, QStringLiteral("afterEnd"), 0)));
    animation.SetAnimationType(
        static_cast<TAnimationType>(RequiredInt(node, QStringLiteral("animationType"))));
    // An empty gifFile passes, since replaceFile accepts an empty path; a named GIF that cannot be
    // found drops the object.
    animation.SetGifFile(FoundPath(node, QStringLiteral("gifFile"), QStringLiteral("GIF file")));
    animation.SetInterval(RequiredInt(node, QStringLiteral("interval")));
    // Frames come last because ReadFrames chooses its fallbacks from the animation type and GIF
    // file set above.
    ReadFrames(Child(node, QStringLiteral("frames")), animation);
}

// The frames found again under root, in order, up to the first that cannot be found.
QStringList FoundFrames(const QStringList& stored, const QString& root) {
    QStringList found;
    found.reserve(stored.size());
    for (QString path : stored) {
        // Stopping at the first miss keeps the result a prefix of stored, so its length is the
        // index of the first missing frame.
        if (!TWallpaperInfo::replaceFile(path, root))
            break;
        found.append(path);
    }
    return found;
}

void TObjectReader::ReadFrames(TXmlNode framesNode, TAnimationEffect& animation) const {
    const QStringList stored = fXml.getValuesOfChildren(framesNode, QStringLiteral("frame"));
    const int count = int(stored.size());

    QStringList frames = FoundFrames(stored, fProjectRoot);
    // A GIF animation can rebuild its frames: first from the extraction folder, then by extracting
    // the GIF again. That result replaces the list whatever its length, with no object report. A
    // frame list has no source to rebuild from, so its shortfall is reported and the found prefix
    // kept.
    if (animation.animationType() != at_Frames && frames.size() != count) {
        const QString gifFile = animation.gifFile();
        frames = FoundFrames(stored, gifExtractPath(gifFile));
        // Without a GIF there is nothing to extract.
        if (frames.size() != count && !gifFile.isEmpty())
            frames = fState.extracted(gifFile);
    } else if (frames.size() != count) {
        // stored[frames.size()] exists because the found prefix is shorter than count here.
        fState.objectProblem(QStringLiteral("only %1 of its %2 frames were found; the frame \"%3\" "
                                            "cannot be found")
                                 .arg(frames.size())
                                 .arg(count)
                                 .arg(stored[frames.size()]));
    }
    animation.setFrames(frames);
}
void TObjectReader::ReadEffect(TXmlNode node, TEffect& effect) const {
    effect.SetActivity(RequiredBool(node, QStringLiteral("activity")));
    // Missing or non-numeric timing gives 0, not the TEffect defaults of interval 4 and step 1.
    effect.SetInterval(IntOr(node, QStringLiteral("interval"), 0));
    effect.SetStep(IntOr(node, QStringLiteral("step"), 0));
    effect.SetAfterEnd(static_cast<TAfterEffectEnd>(IntOr(node, QStringLiteral("afterEnd"), 0)));
}

void TObjectReader::ReadEffects(TXmlNode objectNode, TObjectData& data) const {
    TXmlNode node = Child(objectNode, QStringLiteral("rotate"));
    TRotateEffect& rotate = data.rotateEffect();
    ReadEffect(node, rotate);
    // A missing direction reads as 0, rd_Counterclockwise.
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
    // Missing multiples default to 1 and 1, unlike the constructor's 1 and 2.
    resize.SetResizeFrom(IntOr(node, QStringLiteral("fromMulti"), 1));
    resize.SetResizeTo(IntOr(node, QStringLiteral("toMulti"), 1));

    node = Child(objectNode, QStringLiteral("fade"));
    TFadeEffect& fade = data.fadeEffect();
    ReadEffect(node, fade);
    // Missing opacities default to 1 and 1, unlike the constructor's 0 and 100.
    fade.SetFadeFrom(IntOr(node, QStringLiteral("fromTrans"), 1));
    fade.SetFadeTo(IntOr(node, QStringLiteral("toTrans"), 1));
}

std::unique_ptr<TObjectData> TObjectReader::Read(TXmlNode objectNode) const {
    auto data = std::make_unique<TObjectData>();
    // Fetched first because ReadBasic needs its gifFile to recover a missing picture.
    const TXmlNode animationNode = Child(objectNode, QStringLiteral("animation"));
    ReadBasic(Child(objectNode, QStringLiteral("basic")), animationNode, data->basicInfo());
    ReadAnimation(animationNode, data->animationEffect());
    // This order decides which failure wins: a missing picture drops the object before a missing
    // effect element could stop the whole reading.
    ReadEffects(objectNode, *data);
    return data;
}

} // namespace

void TWallpaperInfo::addWallpaperObject(std::unique_ptr<TObjectData> wpObject) {
    FwallpaperObjects.push_back(std::move(wpObject));
}

void TWallpaperInfo::insertWallpaperObject(int index, std::unique_ptr<TObjectData> wpObject) {
    // index must lie from 0 to the number of objects inclusive.
    FwallpaperObjects.insert(FwallpaperObjects.begin() + index, std::move(wpObject));
}

std::unique_ptr<TObjectData> TWallpaperInfo::takeWallpaperObject(int index) {
    // at() throws std::out_of_range for a bad index before anything is moved. The emptied slot is
    // then erased, so no null entry is left behind.
    std::unique_ptr<TObjectData> taken = std::move(FwallpaperObjects.at(index));
    FwallpaperObjects.erase(FwallpaperObjects.begin() + index);
    return taken;
}

// Compares addresses, not values, so an equal copy is not found; returns -1 when absent.
int TWallpaperInfo::indexOf(const TObjectData* wpObject) const {
    for (size_t i = 0; i < FwallpaperObjects.size(); ++i)
        if (FwallpaperObjects[i].get() == wpObject)
            return static_cast<int>(i);
    return -1;
}

// Each object is copied through the explicit TObjectData copy constructor, so the clone owns
// separate objects with equal values.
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
    // Hands ownership of all objects to the caller and leaves this description with none.
    return std::exchange(FwallpaperObjects, {});
}

bool TWallpaperInfo::saveToNode(TXmlHelper* xmlTool, TXmlNode wallpaperRoot) const {
    // A null helper does nothing, and the function returns true on every path.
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
    // Builds the whole tree under a new wallpaper root, then saves it once.
    TXmlHelper xml(filePath, xhm_write_file);
    saveToNode(&xml, xml.CreateRoot(QStringLiteral("wallpaper")));
    xml.SaveToFile();
}

bool TWallpaperInfo::loadFromNode(const TXmlHelper* xmlTool, TXmlNode wallpaperRoot,
                                  const QString& projectRoot, TLoadReport* report) {
    // No helper or no root counts as an empty but successful read.
    if (xmlTool == nullptr || !wallpaperRoot)
        return true;
    const TXmlHelper& xml = *xmlTool;
    // Lives until this call returns, so every object read below shares one existence cache.
    const TExistenceCacheScope existenceCache;
    TReadState state(report);
    // The background is resolved like any picture. When it cannot be found, no objects are read
    // and the call still returns true.
    Fbackground = xml.getValueOfChild(wallpaperRoot, QStringLiteral("background"));
    if (!replaceFile(Fbackground, projectRoot)) {
        state.problem(QStringLiteral("The background picture \"%1\" cannot be found, so no "
                                     "object was read.")
                          .arg(xml.getValueOfChild(wallpaperRoot, QStringLiteral("background"))));
        return true;
    }

    const TObjectReader reader(xml, projectRoot, state);
    // An absent objects element means a description with only a background.
    const TXmlNode objectsNode = xml.getChild(wallpaperRoot, QStringLiteral("objects"), 0);
    if (!objectsNode)
        return true;
    // The count is taken once; objects are then fetched by index.
    const int count = xml.ChildCount(objectsNode, QStringLiteral("object"));
    for (int index = 0; index < count; ++index) {
        state.startObject(index + 1);
        try {
            // Objects are appended as they are read, so those read before a stop stay loaded. A
            // dropped object is missing from the list but keeps its number in the report.
            addWallpaperObject(
                reader.Read(xml.getChild(objectsNode, QStringLiteral("object"), index)));
        } catch (const EDropObject& drop) {
            state.objectProblem(QStringLiteral("left out, %1").arg(drop.why));
        } catch (const EStopReading& stop) {
            state.objectProblem(
                QStringLiteral("reading stopped here, %1; this object and the %2 after it were "
                               "not read")
                    .arg(stop.what)
                    .arg(count - index - 1));
            // A stop at index 2 of 5 reports this object and the 2 after it (5 - 2 - 1).
            break;
        } catch (const EXmlError& error) {
            state.objectProblem(QStringLiteral("reading stopped here: %1").arg(error.message()));
            break;
        } catch (const ECancelled&) {
            if (report)
                report->cancelled = true;
            // Returns false on cancel, while the objects already read stay added.
            return false;
        }
    }
    return true;
}

bool TWallpaperInfo::replaceFile(QString& origFile, const QString& projectRoot) {
    // An empty path and a path that exists as given are both accepted unchanged.
    if (origFile.isEmpty() || FileExists(origFile))
        return true;
    if (projectRoot.isEmpty())
        return false; // nothing to look in; a relative candidate would depend on the working folder
    const QString root = IncludeBackslash(projectRoot);
    const QString oldPath = origFile;
    // The file name after the last separator of either kind, e.g. x.png from C:\a\pics\x.png, is
    // tried first directly under root.
    const qsizetype nameStart = LastSeparator(oldPath) + 1;
    const QString fileName = oldPath.mid(nameStart);

    origFile = root + fileName;
    if (FileExists(origFile))
        return true;

    // Then the file's own folder is tried under root. For C:\a\pics\x.png, folderEnd is 9, the
    // previous separator is at 4, and the folder is pics, so root + pics/x.png is tried.
    const qsizetype folderEnd = nameStart - 1;
    if (folderEnd > 0) {
        const qsizetype folderStart = LastSeparator(oldPath, folderEnd - 1) + 1;
        const QString folderName = oldPath.mid(folderStart, folderEnd - folderStart);
        // A path like /x.png, or one with a doubled separator, yields no folder name, so the root
        // candidate is checked again. origFile keeps the last candidate even when it is not found.
        if (!folderName.isEmpty())
            origFile = root + folderName + QLatin1Char('/') + fileName;
    }
    return FileExists(origFile);
}
