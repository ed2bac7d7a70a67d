#include "project/uProjectFile.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uUserConfig.h"
#include "model/uWallpaperInfo.h"
#include "model/uXmlHelper.h"

#include <QFileInfo>

#include <variant>

namespace {

struct TTextSetting {
    QString (TUser::*get)() const;
    void (TUser::*set)(const QString&);
};

struct TNumberSetting {
    qint32 (TUser::*get)() const;
    void (TUser::*set)(const qint32&);
    qint32 fallback; // read back when the element is missing, empty or not a number
};

struct TProjectSetting {
    const char* element;
    std::variant<TTextSetting, TNumberSetting> access;
};

// In the order of the file's elements.
const TProjectSetting kSettings[] = {
    {"ApplicationName", TTextSetting{&TUser::ApplicationName, &TUser::SetApplicationName}},
    {"VersionCode", TNumberSetting{&TUser::VersionCode, &TUser::SetVersionCode, 1}},
    {"VersionName", TTextSetting{&TUser::VersionName, &TUser::SetVersionName}},
    {"packageName", TTextSetting{&TUser::packageName, &TUser::SetpackageName}},
    {"PackagePrefix", TTextSetting{&TUser::PackagePrefix, &TUser::SetPackagePrefix}},
    {"ApplicationIcon", TTextSetting{&TUser::applicationIcon, &TUser::SetapplicationIcon}},
    {"applicationType", TNumberSetting{&TUser::applicationType, &TUser::SetapplicationType, 0}},
    {"keyStorePath", TTextSetting{&TUser::keyStorePath, &TUser::SetkeyStorePath}},
    {"newKeyStorePath", TTextSetting{&TUser::newKeyStorePath, &TUser::SetnewKeyStorePath}},
    {"apkPath", TTextSetting{&TUser::apkPath, &TUser::SetapkPath}},
    {"admobPublishId", TTextSetting{&TUser::admobPublishId, &TUser::SetadmobPublishId}},
};

QString settingText(const TUser& user, const TProjectSetting& setting) {
    if (const auto* text = std::get_if<TTextSetting>(&setting.access))
        return (user.*text->get)();
    return QString::number((user.*std::get<TNumberSetting>(setting.access).get)());
}

void applySetting(TUser& user, const TProjectSetting& setting, const QString& value) {
    if (const auto* text = std::get_if<TTextSetting>(&setting.access)) {
        (user.*text->set)(value);
        return;
    }
    const auto& number = std::get<TNumberSetting>(setting.access);
    bool ok = false;
    const qint32 parsed = value.toInt(&ok, 10);
    (user.*number.set)(ok ? parsed : number.fallback);
}

EAppError notAProject(const QString& path, const QString& why) {
    return EAppError(QStringLiteral("\"%1\" is not a valid project file: %2").arg(path, why));
}

} // namespace

void WriteProjectFile(const QString& path, const TUser& user, const TWallpaperInfo& wallpaper) {
    // Without a path of its own the helper never writes by itself: an unfinished document is
    // never written, and the finished one only once, by SaveToFile.
    TXmlHelper xml(QString(), xhm_write_file);
    try {
        xml.CreateRoot(QStringLiteral("project"));
        const TXmlNode config = xml.AddEmptyNodeToRoot(QStringLiteral("config"));
        for (const TProjectSetting& setting : kSettings)
            xml.AddNodeWithValue(config, QLatin1String(setting.element),
                                 settingText(user, setting));
        const TXmlNode wallpapers = xml.AddEmptyNodeToRoot(QStringLiteral("wallpapers"));
        if (!wallpaper.saveToNode(&xml, wallpapers))
            throw EAppError(QStringLiteral("the wallpaper could not be described."));
        xml.SaveToFile(path);
    } catch (const EAppError& e) {
        throw EAppError(QStringLiteral("The project file \"%1\" could not be written: %2")
                            .arg(path, e.message()));
    }
}

std::unique_ptr<TWallpaperInfo> ReadProjectFile(const QString& path, TUser& user,
                                                TLoadReport* report) {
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
    if (!wallpaper->loadFromNode(xml.get(), wallpapers, IncludeBackslash(QFileInfo(path).path()),
                                 report))
        return nullptr;
    for (const TProjectSetting& setting : kSettings)
        applySetting(user, setting, xml->getValueOfChild(config, QLatin1String(setting.element)));
    return wallpaper;
}
