/*
 * Builds the program's fixed folder and file paths by plain concatenation from three roots: the
 * executable's folder, the documents folder and the temporary folder. The documents and temporary
 * roots each have the same company subfolder appended.
 */
#include "core/uFolders.h"

#include "core/AppUtils.h"

#include <QCoreApplication>

namespace {

const QString kCompanyFolder = QStringLiteral("quorl/Lumivane/");

} // namespace

QString ProgramFolder() {
    return IncludeBackslash(QCoreApplication::applicationDirPath());
}

QString userDataPath() {
    return MyDocumentsPath() + kCompanyFolder;
}

QString WorkFolder() {
    return TempFolderPath() + kCompanyFolder;
}

QString defaultObjectImage() {
    return ProgramFolder() + QStringLiteral("default_object.png");
}

QString demoProjectPath() {
    return ProgramFolder() + QStringLiteral("demo/demo.xml");
}

QString gifExtractRoot() {
    return userDataPath() + QStringLiteral("gifExtract/");
}

QString gifExtractPath(const QString& gifFile) {
    // The frames folder is named after the GIF file's name without extension, passed through
    // SafeEntryName, and ends with "/" like every other folder path here.
    return gifExtractRoot() + SafeEntryName(FileNameWithoutExt(gifFile)) + QLatin1Char('/');
}
