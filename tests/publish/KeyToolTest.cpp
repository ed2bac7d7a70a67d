/*
 * Checks TKeyTool from the command line it builds through to real keystores. One test inspects
 * what CreateKeyArguments makes of the setters. The others let the tool create a keystore in the
 * sandbox and read it back through GetKeyList and the two Validate calls. The results are
 * cross-checked with the JDK keytool found on PATH, and against keys made by running KeyTool.jar
 * directly. Every tool comes from keyTool(), rooted in the sandbox's keys folder with the shared
 * tools folder.
 */
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"

#include "PublishTestSupport.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace PublishTest;

namespace {

// A space and a double quote in the password make any splitting or re-quoting of arguments show up
// as a mismatch.
const QString kPassword = QStringLiteral("se cret\"1");

TKeyTool keyTool() {
    return TKeyTool(TestEnv::sandbox() + QStringLiteral("keys/"), toolsFolder());
}

// Returns the element after option, an empty string when option is the last element, and
// "<missing>" when it is absent, so an absent option fails with a readable value.
QString argumentAfter(const QStringList& arguments, const QString& option) {
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 ? arguments.value(at + 1) : QStringLiteral("<missing>");
}

} // namespace

TEST(KeyTool, ConstructionCreatesTheKeyFolderAndDefaultsToTwentyFiveYears) {
    const QString root = TestEnv::sandbox() + QStringLiteral("made/below/keys");
    const TKeyTool tool(root, toolsFolder());
    EXPECT_TRUE(QFileInfo(root).isDir());
    // The tool keeps the root it was given and adds a trailing slash.
    EXPECT_EQ(tool.KeyRootPath(), root + QLatin1Char('/'));
    // Validity is in years; the arguments below turn it into days.
    EXPECT_EQ(tool.Validity(), 25);
}

TEST(KeyTool, CreateArgumentsFollowTheKeyProperties) {
    struct Case {
        QString keyPath;
        int validity;
        QStringList names; // CN, OU, O, L, ST, C
        QString alias;
        QString days;
        QString dname;
    };
    // Days are years times 365: 25 gives 9125 and 30 gives 10950. The alias is the key file's base
    // name, lower-cased and without its suffix. The distinguished name is each label, " = ", the
    // value and a space, with quotes passed through unescaped and empty values kept as empty
    // fields.
    const Case cases[] = {
        {QStringLiteral("/k/My Key.KEY"),
         25,
         {QStringLiteral("Ann Lee"), QStringLiteral("Art"), QStringLiteral("Quorl"),
          QStringLiteral("Say \"hi\""), QStringLiteral("Bay"), QStringLiteral("DE")},
         QStringLiteral("my key"),
         QStringLiteral("9125"),
         QStringLiteral("CN = Ann Lee OU = Art O = Quorl L = Say \"hi\" ST = Bay C = DE ")},
        {QStringLiteral("/k/default.key"),
         30,
         {"", "", "", "", "", ""},
         QStringLiteral("default"),
         QStringLiteral("10950"),
         QStringLiteral("CN =  OU =  O =  L =  ST =  C =  ")},
    };
    for (const Case& c : cases) {
        TKeyTool tool = keyTool();
        tool.SetKeyPath(c.keyPath);
        tool.SetValidity(c.validity);
        tool.SetKeyPassword(kPassword);
        tool.SetCreatorName(c.names[0]);
        tool.SetOrganizationalUnit(c.names[1]);
        tool.SetOrganizational(c.names[2]);
        tool.SetCityOrLocality(c.names[3]);
        tool.SetStateOrProvince(c.names[4]);
        tool.SetCountryCode(c.names[5]);
        const QStringList args = tool.CreateKeyArguments();
        // Only the first two arguments are fixed; every other option is found by name, so its
        // position does not matter.
        EXPECT_EQ(args.mid(0, 2), (QStringList{"-genkey", "-v"}));
        EXPECT_EQ(argumentAfter(args, "-keystore"), c.keyPath);
        EXPECT_EQ(argumentAfter(args, "-alias"), c.alias);
        EXPECT_EQ(argumentAfter(args, "-validity"), c.days);
        // Each password arrives as a single argument with its space and quote intact.
        EXPECT_EQ(argumentAfter(args, "-keypass"), kPassword);
        EXPECT_EQ(argumentAfter(args, "-storepass"), kPassword);
        EXPECT_EQ(argumentAfter(args, "-dname"), c.dname);
    }
}

// One real keystore made by the tool and read back by the tool and by the JDK's own keytool.
// Its folder's name holds the failure marker, which the tool must not echo on success.
TEST(KeyTool, CreatedKeystoreListsOpensAndChecksItsKeyPassword) {
    const QString folder = freshFolder(QStringLiteral("Exceptional keys"));
    TKeyTool tool = keyTool();
    tool.SetKeyPath(folder + QStringLiteral("My Key.KEY"));
    tool.SetKeyPassword(kPassword);
    tool.SetCreatorName(QStringLiteral("Ann Lee"));
    tool.SetCityOrLocality(QStringLiteral("Say \"hi\""));
    tool.SetCountryCode(QStringLiteral("DE"));
    tool.CreateKey();
    // The key name follows the file name: "My Key.KEY" becomes "my key".
    EXPECT_EQ(tool.KeyName(), QStringLiteral("my key"));
    const QString store = tool.KeyPath();
    ASSERT_TRUE(QFileInfo::exists(store));

    // GetKeyList appends to what the list already holds, and a null list is accepted without
    // effect on the store.
    QStringList keys{QStringLiteral("kept")};
    tool.GetKeyList(store, kPassword, &keys);
    EXPECT_EQ(keys, (QStringList{"kept", "my key"}));
    tool.GetKeyList(store, kPassword, nullptr);

    EXPECT_TRUE(tool.ValidateStorePassword(store, kPassword));
    // A password that is only a prefix of the real one fails, and so does a keystore file that
    // does not exist.
    EXPECT_FALSE(tool.ValidateStorePassword(store, QStringLiteral("se cret")));
    EXPECT_FALSE(tool.ValidateStorePassword(folder + QStringLiteral("none.key"), kPassword));
    EXPECT_TRUE(tool.ValidateKeyPassword(store, kPassword, QStringLiteral("my key"), kPassword));
    EXPECT_FALSE(tool.ValidateKeyPassword(store, kPassword, QStringLiteral("my key"), "wrong!"));
    EXPECT_FALSE(tool.ValidateKeyPassword(store, kPassword, QStringLiteral("other"), kPassword));
    EXPECT_FALSE(tool.ValidateKeyPassword(store, "wrong!", QStringLiteral("my key"), kPassword));
    // The check left the key as it was.
    EXPECT_TRUE(tool.ValidateKeyPassword(store, kPassword, QStringLiteral("my key"), kPassword));

    const QString keytool = QStandardPaths::findExecutable(QStringLiteral("keytool"));
    ASSERT_FALSE(keytool.isEmpty());
    const QString listing =
        RunAndCapture(keytool, {"-list", "-v", "-keystore", store, "-storepass", kPassword}).output;
    // keytool prints the locality quoted with its inner quotes escaped, which shows the quote
    // reached the certificate as part of the value.
    EXPECT_TRUE(listing.contains(QStringLiteral("Owner: CN=Ann Lee, L=\"Say \\\"hi\\\"\", C=DE")))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("Alias name: my key")));

    // A second key of the same name cannot be made; the tool's whole text is the error.
    try {
        tool.CreateKey();
        ADD_FAILURE() << "creating an existing key succeeded";
    } catch (const EAppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Exception")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("my key")));
    }
}

TEST(KeyTool, ListsEveryKeyOfAKeystoreInTheToolsOrder) {
    const QString store = freshFolder(QStringLiteral("three")) + QStringLiteral("three.key");
    const QStringList aliases{QStringLiteral("zeta"), QStringLiteral("alpha"),
                              QStringLiteral("middle")};
    // The keys are made by the jar itself, in an order that is neither alphabetical nor reversed,
    // so the listing must keep the keystore's own order.
    for (const QString& alias : aliases) {
        const QString output =
            RunJavaTool(toolsFolder(), QStringLiteral("KeyTool.jar"),
                        {"-genkey", "-keystore", store, "-alias", alias, "-keysize", "1024",
                         "-validity", "10", "-keypass", kPassword, "-storepass", kPassword,
                         "-dname", "CN = x OU =  O =  L =  ST =  C =  "})
                .output;
        ASSERT_FALSE(output.contains(QStringLiteral("Exception"))) << output.toStdString();
    }
    QStringList keys;
    keyTool().GetKeyList(store, kPassword, &keys);
    EXPECT_EQ(keys, aliases);
}
