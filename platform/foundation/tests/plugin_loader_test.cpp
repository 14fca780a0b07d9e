/*
 * Loads the GreeterPlugin library by bare name through wb::PluginLoader, then checks which folder
 * it came from and how refused loads are reported. A failed load gives nullptr and a text in
 * *error, and the tests match only a telling fragment of that text. The plug-in folder setting
 * outlives a test, so the one test that redirects it to a temporary folder holds a guard that
 * restores the default.
 */
#include "wb/plugin_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "plugin/greeter.h"
#include "wb/install_paths.h"

namespace {

// GreeterPlugin doesn't list this interface in Q_INTERFACES, so asking for it makes the typed load
// fail although the library itself is good.
class TestOther {
public:
    virtual ~TestOther() = default;
};

}  // namespace

// The unnamed namespace is closed around this macro because it specializes Qt's global
// qobject_interface_iid template, which can't be done from inside another namespace.
Q_DECLARE_INTERFACE(TestOther, "org.workbench.test.Other/1.0")

namespace {

// Restores the default plug-in folder after a test that changes it.
struct PluginFolderGuard {
    ~PluginFolderGuard() { wb::setPluginFolderForTesting({}); }
};

}  // namespace

TEST(PluginLoader, FolderIsBesideTheExecutable) {
    // Tests run from build/tests: the plug-ins are in build/lib/workbench/plugins.
    EXPECT_EQ(wb::pluginFolder(),
              QDir::cleanPath(wb::executableFolder() + "/../lib/workbench/plugins"));
    EXPECT_EQ(wb::dataFolder(), QDir::cleanPath(wb::executableFolder() + "/../share/workbench"));
    EXPECT_TRUE(wb::executableFolder().endsWith("/tests"));
}

TEST(PluginLoader, LoadsByNameFromThePluginFolder) {
    QString error;
    TestGreeter* greeter = wb::PluginLoader::load<TestGreeter>("FoundationTestPlugin", &error);
    ASSERT_NE(greeter, nullptr) << error.toStdString();
    EXPECT_EQ(greeter->greet("Fendrel"), QStringLiteral("こんにちは、Fendrel"));
    // Loaded once.
    EXPECT_EQ(wb::PluginLoader::load("FoundationTestPlugin"), dynamic_cast<QObject*>(greeter));
}

TEST(PluginLoader, WrongInterfaceIsAnError) {
    QString error;
    EXPECT_EQ(wb::PluginLoader::load<TestOther>("FoundationTestPlugin", &error), nullptr);
    EXPECT_TRUE(error.contains("does not implement org.workbench.test.Other/1.0"))
        << error.toStdString();
}

TEST(PluginLoader, NamesCannotLeaveTheFolder) {
    for (const char* name :
         {"", "../FoundationTestPlugin", "/tmp/x", "a/b", ".hidden", "x..y", "a b"}) {
        QString error;
        EXPECT_EQ(wb::PluginLoader::load(name, &error), nullptr) << name;
        EXPECT_TRUE(error.contains("not a plug-in name")) << name << ": " << error.toStdString();
    }
}

TEST(PluginLoader, MissingAndBrokenPluginsAreErrors) {
    // Declared first so that an ASSERT returning early still resets the folder.
    PluginFolderGuard guard;
    QTemporaryDir dir;
    wb::setPluginFolderForTesting(dir.path());
    QString error;
    EXPECT_EQ(wb::PluginLoader::load("Fendrel", &error), nullptr);
    EXPECT_TRUE(error.contains(dir.path() + "/Fendrel.so")) << error.toStdString();

    QFile junk(dir.filePath("Junk.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The literal is in two pieces because E is a hex digit: written as one, the escape would
    // swallow it.
    junk.write(
        "\x7f"
        "ELF but not really");
    junk.close();
    EXPECT_EQ(wb::PluginLoader::load("Junk", &error), nullptr);
    EXPECT_TRUE(error.contains("cannot load")) << error.toStdString();

    // A real shared library that is not a Qt plug-in.
    const QString notPlugin = dir.filePath("NotAPlugin.so");
    // The second copy runs only if the first fails, so either library location will do.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libplist-2.0.so.3"), notPlugin) ||
        QFile::copy(QStringLiteral("/usr/lib/x86_64-linux-gnu/libplist-2.0.so.3"), notPlugin));
    EXPECT_EQ(wb::PluginLoader::load("NotAPlugin", &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}
