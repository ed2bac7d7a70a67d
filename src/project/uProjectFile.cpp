/*
 * Writes and reads the project XML file. The kSettings table maps each element name to either a
 * TUser getter and setter pair or a TAppIdentity field, held in a variant. settingText and
 * applySetting visit that variant to turn a setting into text or to store text back into it.
 * Writing emits every setting under "config", then the wallpaper under "wallpapers", and saves
 * once. Reading parses the file, loads the wallpaper and only then applies the settings.
 */
#include "project/uProjectFile.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "model/uXmlHelper.h"

#include <QFileInfo>

#include <variant>

namespace {

// Where a project's settings live while the program runs: the application's identity belongs to
// the project, the rest to the user configuration.
struct TProjectValues {
    TUser& user;
    TAppIdentity& identity;
};

// Member-function pointers into TUser, so one table entry can both read and write the setting.
struct TTextSetting {
    QString (TUser::*get)() const;
    void (TUser::*set)(const QString&);
};

struct TNumberSetting {
    qint32 (TUser::*get)() const;
    void (TUser::*set)(const qint32&);
    qint32 fallback; // read back when the element is missing, empty or not a number
};

struct TIdentityText {
    QString TAppIdentity::*field;
};

struct TIdentityNumber {
    qint32 TAppIdentity::*field;
    qint32 fallback;
};

// element is the XML element name under "config"; access says where the value lives and whether it
// is text or a number.
struct TProjectSetting {
    const char* element;
    std::variant<TTextSetting, TNumberSetting, TIdentityText, TIdentityNumber> access;
};

// In the order of the file's elements.
const TProjectSetting kSettings[] = {
    {"ApplicationName", TIdentityText{&TAppIdentity::applicationName}},
    {"VersionCode", TIdentityNumber{&TAppIdentity::versionCode, 1}},
    {"VersionName", TIdentityText{&TAppIdentity::versionName}},
    {"packageName", TIdentityText{&TAppIdentity::packageName}},
    {"PackagePrefix", TTextSetting{&TUser::PackagePrefix, &TUser::SetPackagePrefix}},
    {"ApplicationIcon", TTextSetting{&TUser::applicationIcon, &TUser::SetapplicationIcon}},
    {"applicationType", TNumberSetting{&TUser::applicationType, &TUser::SetapplicationType, 0}},
    {"keyStorePath", TTextSetting{&TUser::keyStorePath, &TUser::SetkeyStorePath}},
    {"newKeyStorePath", TTextSetting{&TUser::newKeyStorePath, &TUser::SetnewKeyStorePath}},
    {"apkPath", TTextSetting{&TUser::apkPath, &TUser::SetapkPath}},
    {"admobPublishId", TTextSetting{&TUser::admobPublishId, &TUser::SetadmobPublishId}},
};

// Parses base 10: "12" gives 12, while "", "12a" or a value beyond the qint32 range give the
// fallback.
qint32 numberOr(const QString& value, qint32 fallback) {
    bool ok = false;
    const qint32 parsed = value.toInt(&ok, 10);
    return ok ? parsed : fallback;
}

// Number settings are written as decimal text, which is the form numberOr reads back.
QString settingText(const TUser& user, const TAppIdentity& identity,
                    const TProjectSetting& setting) {
    struct {
        const TUser& user;
        const TAppIdentity& identity;
        QString operator()(const TTextSetting& s) const { return (user.*s.get)(); }
        QString operator()(const TNumberSetting& s) const {
            return QString::number((user.*s.get)());
        }
        QString operator()(const TIdentityText& s) const { return identity.*s.field; }
        QString operator()(const TIdentityNumber& s) const {
            return QString::number(identity.*s.field);
        }
    } text{user, identity};
    return std::visit(text, setting.access);
}

// values is taken by value but holds references, so the setting still lands in the caller's user
// and identity.
void applySetting(TProjectValues values, const TProjectSetting& setting, const QString& value) {
    struct {
        TProjectValues values;
        const QString& value;
        void operator()(const TTextSetting& s) const { (values.user.*s.set)(value); }
        void operator()(const TNumberSetting& s) const {
            (values.user.*s.set)(numberOr(value, s.fallback));
        }
        void operator()(const TIdentityText& s) const { values.identity.*s.field = value; }
        void operator()(const TIdentityNumber& s) const {
            values.identity.*s.field = numberOr(value, s.fallback);
        }
    } apply{values, value};
    std::visit(apply, setting.access);
}

// Builds the error that names the file as not a valid project; the callers throw it.
EAppError notAProject(const QString& path, const QString& why) {
    return EAppError(QStringLiteral("\"%1\" is not a valid project file: %2").arg(path, why));
}

} // namespace

void WriteProjectFile(const QString& path, const TUser& user, const TAppIdentity& identity,
                      const TWallpaperInfo& wallpaper) {
    // Without a path of its own the helper never writes by itself: an unfinished document is
    // never written, and the finished one only once, by SaveToFile.
    TXmlHelper xml(QString(), xhm_write_file);
    // Any EAppError raised inside is rethrown with the file path in front; other exceptions pass
    // through unchanged.
    try {
        xml.CreateRoot(QStringLiteral("project"));
        const TXmlNode config = xml.AddEmptyNodeToRoot(QStringLiteral("config"));
        for (const TProjectSetting& setting : kSettings)
            xml.AddNodeWithValue(config, QLatin1String(setting.element),
                                 settingText(user, identity, setting));
        const TXmlNode wallpapers = xml.AddEmptyNodeToRoot(QStringLiteral("wallpapers"));
        // A wallpaper that cannot be saved to the node stops the write before SaveToFile, so no
        // file is written.
        if (!wallpaper.saveToNode(&xml, wallpapers))
            throw EAppError(QStringLiteral("the wallpaper could not be described."));
        xml.SaveToFile(path);
    } catch (const EAppError& e) {
        throw EAppError(QStringLiteral("The project file \"%1\" could not be written: %2")
                            .arg(path, e.message()));
    }
}

// Throws when the file cannot be parsed or lacks "config" or "wallpapers". Returns nullptr when
// the wallpaper fails to load, and in both cases user and identity are unchanged.
std::unique_ptr<TWallpaperInfo> ReadProjectFile(const QString& path, TUser& user,
                                                TAppIdentity& identity, TLoadReport* report) {
    std::unique_ptr<TXmlHelper> xml;
    try {
        xml = std::make_unique<TXmlHelper>(path, xhm_read_file);
    } catch (const EAppError& e) {
        throw notAProject(path, e.message());
    }
    const TXmlNode config = xml->getChildOfRoot(QStringLiteral("config"), 0);
    const TXmlNode wallpapers = xml->getChildOfRoot(QStringLiteral("wallpapers"), 0);
    if (!config || !wallpapers)
        throw notAProject(path, QStringLiteral("it holds no \"config\" or no \"wallpapers\"."));

    // The wallpaper is read first, so that a failure there leaves the settings untouched.
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    // The project file's folder, with a trailing separator, is passed along with report to the
    // wallpaper loader.
    if (!wallpaper->loadFromNode(xml.get(), wallpapers, IncludeBackslash(QFileInfo(path).path()),
                                 report))
        return nullptr;
    for (const TProjectSetting& setting : kSettings)
        applySetting({user, identity}, setting,
                     xml->getValueOfChild(config, QLatin1String(setting.element)));
    return wallpaper;
}
