#include "outside/registryaccess.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString Key = QStringLiteral("Software\\Dovrane\\Lexivo");
const QString KeyUpper = QStringLiteral("SOFTWARE\\Dovrane\\Lexivo");

QString read(const RegistryAccess &registry, const QString &key, const QString &name)
{
    qint32 type = RegistryAccess::StringValue;
    return registry.ReadValue(RegistryAccess::LocalMachine, key, name, type);
}

void write(RegistryAccess &registry, const QString &key, const QString &name, const QString &value)
{
    qint32 type = RegistryAccess::StringValue;
    registry.WriteValue(RegistryAccess::LocalMachine, key, name, value, type);
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void textsReadBackExactly_data();
    void textsReadBackExactly();
    void namesIgnoreLetterCase_data();
    void namesIgnoreLetterCase();
    void missingValuesReadEmpty();
    void corruptFileReadsEmptyAndIsKept_data();
    void corruptFileReadsEmptyAndIsKept();
    void unwritableFolderLeavesValueUnstored();
    void systemWideFileIsTheFallback();
    void writeIsOnDiskWhenItReturns();
};

void TestSettings::textsReadBackExactly_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("Blanks at both ends") << QStringLiteral("  /opt/my reader/acroread  ");
    QTest::newRow("Backslashes") << QStringLiteral("C:\\Program Files\\Reader\\AcroRd32.exe");
    QTest::newRow("Semicolon, equals, hash") << QStringLiteral("/opt/a;b=c#d");
    QTest::newRow("Quotes") << QStringLiteral("/opt/\"quoted\" and 'single'");
    QTest::newRow("Newlines and tab") << QStringLiteral("line one\nline two\r\n\tend");
    QTest::newRow("Non-ASCII") << QStringLiteral("/home/jürgen/Lesegerät/читалка/読む");
    QTest::newRow("Commas are no list") << QStringLiteral("/opt/a, b,c");
    QTest::newRow("Looks like a variant") << QStringLiteral("@Variant(\\0\\0\\0\\x7f)");
    QTest::newRow("Looks like a boolean") << QStringLiteral("true");
    QTest::newRow("Empty text") << QString();
    QTest::newRow("Brackets of a section") << QStringLiteral("[General]");
}

void TestSettings::textsReadBackExactly()
{
    QFETCH(QString, value);
    TestEnvironment env;
    RegistryAccess writer;
    write(writer, Key, QStringLiteral("Acrobat Reader Path"), value);
    QVERIFY(writer.lastWriteStored());

    RegistryAccess reader; // a fresh object reads what is on disk
    QCOMPARE(read(reader, Key, QStringLiteral("Acrobat Reader Path")), value);
}

void TestSettings::namesIgnoreLetterCase_data()
{
    QTest::addColumn<QString>("writeKey");
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("readName");
    QTest::newRow("Upper-case key written, mixed read") << KeyUpper << Key << QStringLiteral("Version");
    QTest::newRow("Mixed key written, upper read") << Key << KeyUpper << QStringLiteral("Version");
    QTest::newRow("Slashes and lower case") << Key << QStringLiteral("software/dovrane/lexivo")
                                            << QStringLiteral("Version");
    QTest::newRow("Value name in other case") << Key << Key << QStringLiteral("VERSION");
}

void TestSettings::namesIgnoreLetterCase()
{
    QFETCH(QString, writeKey);
    QFETCH(QString, readKey);
    QFETCH(QString, readName);
    TestEnvironment env;
    RegistryAccess registry;
    write(registry, writeKey, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    QCOMPARE(read(registry, readKey, readName), QStringLiteral("2.3.0"));

    // Writing again under the other spelling replaces the value rather than adding one.
    write(registry, readKey, readName, QStringLiteral("9.9.9"));
    QCOMPARE(read(registry, writeKey, QStringLiteral("Version")), QStringLiteral("9.9.9"));
    QFile file(env.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QCOMPARE(stored.count("9.9.9"), 1);
    QVERIFY(!stored.contains("2.3.0"));
}

void TestSettings::missingValuesReadEmpty()
{
    TestEnvironment env;
    RegistryAccess registry;
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString()); // no file
    write(registry, Key, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString()); // no value
    QCOMPARE(read(registry, QStringLiteral("Software\\Other"), QStringLiteral("Version")), QString());
}

void TestSettings::corruptFileReadsEmptyAndIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("Binary garbage") << QByteArray("\x00\xff\xfe[\x01\x02=\x00\x80\x81", 10);
    QTest::newRow("Unclosed section") << QByteArray("[Software\nAcrobat Reader Path=/x\n");
    QTest::newRow("Invalid UTF-8 everywhere") << QByteArray("\xc3\x28\xa0\xa1=\xe2\x28\xa1\n");
}

void TestSettings::corruptFileReadsEmptyAndIsKept()
{
    QFETCH(QByteArray, content);
    TestEnvironment env;
    writeFile(env.settingsFile(), content);

    RegistryAccess registry;
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString());
    write(registry, Key, QStringLiteral("Version"), QStringLiteral("2.3.0"));

    // Whatever the store made of the file, it is either left alone or holds the value.
    QFile file(env.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    if (registry.lastWriteStored())
        QCOMPARE(read(registry, Key, QStringLiteral("Version")), QStringLiteral("2.3.0"));
    else
        QCOMPARE(after, content);
}

void TestSettings::unwritableFolderLeavesValueUnstored()
{
    TestEnvironment env;
    // A plain file where the settings folder belongs: no one, root included, can write there.
    writeFile(QFileInfo(env.settingsFile()).absolutePath(), "not a folder");

    RegistryAccess registry;
    write(registry, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/bin/sh"));
    QVERIFY(!registry.lastWriteStored());
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString());
}

void TestSettings::systemWideFileIsTheFallback()
{
    TestEnvironment env;
    const QString systemFile = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")) +
                               QStringLiteral("/Dovrane/Lexivo.conf");
    {
        RegistryAccess admin(systemFile, QString());
        write(admin, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/usr/bin/preset"));
    }
    RegistryAccess registry;
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QStringLiteral("/usr/bin/preset"));
    write(registry, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/usr/bin/mine"));
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QStringLiteral("/usr/bin/mine"));
    QCOMPARE(read(RegistryAccess(systemFile, QString()), Key, QStringLiteral("Acrobat Reader Path")),
             QStringLiteral("/usr/bin/preset"));
}

void TestSettings::writeIsOnDiskWhenItReturns()
{
    TestEnvironment env;
    RegistryAccess registry;
    write(registry, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/opt/reader"));
    QFile file(env.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("/opt/reader"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(env.settingsFile()).absolutePath()).entryList(QDir::Files),
             QStringList{QStringLiteral("Lexivo.conf")});
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
