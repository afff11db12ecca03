/*
 * Exercises RegistryAccess, which keeps registry-style keys and string values under the
 * LocalMachine root in a settings file on disk. Each test builds a TestEnvironment, writes and
 * reads through RegistryAccess objects, and checks the returned text, lastWriteStored() and the
 * raw bytes or file-system entry at env.settingsFile(). The cases cover round trips of awkward
 * text, files written earlier through QSettings or by hand, byte-exact preservation of untouched
 * lines, names that ignore letter case, corrupt or non-ordinary files that are never replaced,
 * links, and fallback to a system-wide file. Checks often use a second, fresh RegistryAccess, so
 * they see the file and not what the writing object holds.
 */
#include "outside/registryaccess.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

#include <atomic>
#include <optional>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {
// The two keys differ only in the letter case of their first part. Tests write with one spelling
// and read with the other to show that both name the same entry.
const QString Key = QStringLiteral("Software\\Dovrane\\Lexivo");
const QString KeyUpper = QStringLiteral("SOFTWARE\\Dovrane\\Lexivo");

// Both helpers fix the root to LocalMachine and the type to StringValue, passing the type through
// a local variable.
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

const QString ReaderPath = QStringLiteral("Acrobat Reader Path");

// A file that cannot be read yields the marker text, not an empty array, so it never compares
// equal to expected content that happens to be empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The system-wide file of the test's environment (XDG_CONFIG_DIRS).
QString systemSettingsFile()
{
    // The variable is taken as a single folder, as the test environment sets it, and the
    // system-wide file sits below it.
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")) + QStringLiteral("/Dovrane/Lexivo.conf");
}

// What stands at a path: its kind, its device number (for device nodes), its file and the
// target of a link, so a test can tell that nothing there was replaced.
struct Entry {
    // kind keeps only the S_IFMT bits, so a change of permissions does not count as a different
    // entry. device is st_rdev, which is meaningful only for device nodes. file is the inode
    // number, so a file replaced by a rename shows a new value.
    mode_t kind = 0;
    dev_t device = 0;
    ino_t file = 0;
    QString linkTarget;
    // The defaulted == compares all four fields.
    bool operator==(const Entry &) const = default;
};

Entry entryAt(const QString &path)
{
    struct stat info {};
    // lstat does not follow links, so a link is described as the link itself, with its target. A
    // failed lstat gives an all-zero Entry, so two missing paths compare equal.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_mode & S_IFMT, info.st_rdev, info.st_ino, QFileInfo(path).symLinkTarget()};
}

// A hand-written file of the kind an administrator presets: a comment, the key written
// with backslashes as one section, and the reader path as `value` is written.
QByteArray handWrittenFile(const QByteArray &value)
{
    // The literals join at compile time, and the value is appended to them unchanged.
    return "; Reader for every user of this machine\n"
           "[Software\\Dovrane\\Lexivo]\n"
           "Acrobat Reader Path=" + value + "\n";
}

// Watches a named pipe from another thread: when anyone opens it to read, it is noticed,
// and the waiting open is freed, so a test fails instead of hanging.
class PipeWatch {
public:
    // The thread starts polling as soon as the object is built. It captures `this`, so the object
    // must stay where it was constructed.
    explicit PipeWatch(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                // On a FIFO, a non-blocking open for writing fails while nobody has the read end
                // open and succeeds once someone does. Success therefore records the read open,
                // and it also frees that reader's blocked open. Closing at once gives the reader
                // end-of-file instead of a hang.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                // The watch polls every 10 ms until the destructor sets m_stop.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // The destructor stops the loop and joins the thread before the members it reads are
    // destroyed.
    ~PipeWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool openedForReading() const { return m_opened; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void textsReadBackExactly_data();
    void textsReadBackExactly();
    void filesOfEarlierVersionsReadBack_data();
    void filesOfEarlierVersionsReadBack();
    void handWrittenValuesReadAsWritten_data();
    void handWrittenValuesReadAsWritten();
    void writeKeepsEveryOtherLine();
    void namesIgnoreLetterCase_data();
    void namesIgnoreLetterCase();
    void missingValuesReadEmpty();
    void corruptFileReadsEmptyAndIsKept_data();
    void corruptFileReadsEmptyAndIsKept();
    void onlyOrdinaryFilesAreUsed_data();
    void onlyOrdinaryFilesAreUsed();
    void linkToOrdinaryFileIsWrittenThrough();
    void unwritableFolderLeavesValueUnstored();
    void systemWideFileIsTheFallback();
    void writeIsOnDiskWhenItReturns();
};

// Each row is text that an INI-style file could alter on its way to disk and back: edge blanks,
// separators, comment signs, quotes, line breaks, escapes, and strings that look like QSettings
// typed values.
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
    QTest::newRow("Starts with @") << QStringLiteral("@@two @ signs");
    QTest::newRow("Looks like a byte array") << QStringLiteral("@ByteArray(/opt/reader)");
    // The NUL is followed by the digit 7, so an escape written for the NUL must not absorb that
    // digit when read back.
    QTest::newRow("NUL and a digit after it") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("7z");
    // This row applies the same check to a control character followed by the hex letters F and a.
    QTest::newRow("Control character and hex digit after it") << QStringLiteral("\x01" "Fa\x7f");
    QTest::newRow("Outside the basic plane") << QStringLiteral("/opt/\U0001F600/reader");
    QTest::newRow("Comment signs at the start") << QStringLiteral("; # not a comment");
}

// The write must report being stored before a second object reads the value back.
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

void TestSettings::filesOfEarlierVersionsReadBack_data()
{
    // The same text rows are reused, written this time by QSettings instead of by RegistryAccess.
    textsReadBackExactly_data();
}

// Earlier versions stored their settings through QSettings; those files read back exactly,
// and what is stored now reads back exactly through QSettings as well.
void TestSettings::filesOfEarlierVersionsReadBack()
{
    QFETCH(QString, value);
    TestEnvironment env;
    {
        // The QSettings object is scoped so that its destructor writes the file before
        // RegistryAccess reads it. Its slash-separated keys nest as groups.
        QSettings earlier(env.settingsFile(), QSettings::IniFormat);
        earlier.setValue(QStringLiteral("Software/Dovrane/Lexivo/Acrobat Reader Path"), value);
        earlier.setValue(QStringLiteral("Software/Dovrane/Lexivo/Version"), QStringLiteral("2.2.0"));
    }
    RegistryAccess registry;
    QCOMPARE(read(registry, Key, ReaderPath), value);

    // The write uses the upper-case key into a file QSettings wrote in mixed case, and the read
    // uses the mixed-case key, so both must reach the same entry.
    write(registry, KeyUpper, QStringLiteral("Version"), value);
    QVERIFY(registry.lastWriteStored());
    QCOMPARE(read(registry, Key, QStringLiteral("Version")), value);
    const QString written = QDir(env.root()).filePath(QStringLiteral("written.conf"));
    QVERIFY(QFile::copy(env.settingsFile(), written)); // a name QSettings has not read yet
    QSettings later(written, QSettings::IniFormat);
    // NoError means QSettings parsed the whole file that RegistryAccess produced.
    QCOMPARE(later.status(), QSettings::NoError);
    QCOMPARE(later.value(QStringLiteral("Software/Dovrane/Lexivo/Version")).toString(), value);
    QCOMPARE(later.value(QStringLiteral("Software/Dovrane/Lexivo/Acrobat Reader Path")).toString(), value);
}

void TestSettings::handWrittenValuesReadAsWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("systemWide");

    // The cases show the reading rules. Quotes around the whole value are removed, while a single
    // quote, single quotes and inner quotes stay. Text shaped like @Variant, @ByteArray or a comma
    // list reads as plain text. Only doubled backslashes and a doubled @, the form the program
    // itself stores, are unescaped.
    const struct {
        const char *name;
        QByteArray file;
        QString expected;
    } cases[] = {
        {"Comma", handWrittenFile("/opt/a,b/reader"), "/opt/a,b/reader"},
        {"Comma and blank", handWrittenFile("/opt/a, b/reader"), "/opt/a, b/reader"},
        {"Several commas", handWrittenFile("/opt/x,,y,/reader,"), "/opt/x,,y,/reader,"},
        {"Semicolon and hash", handWrittenFile("/opt/a;b#c/reader"), "/opt/a;b#c/reader"},
        {"Equals sign", handWrittenFile("/opt/a=b/reader"), "/opt/a=b/reader"},
        {"Backslashes", handWrittenFile("C:\\Program Files\\Reader\\AcroRd32.exe"),
         "C:\\Program Files\\Reader\\AcroRd32.exe"},
        {"Trailing backslash", handWrittenFile("/opt/reader\\"), "/opt/reader\\"},
        {"Quotes around the whole value", handWrittenFile("\"/opt/my reader/bin\""), "/opt/my reader/bin"},
        {"Quotes around a value with a comma", handWrittenFile("\"/opt/a,b\""), "/opt/a,b"},
        {"Empty quotes", handWrittenFile("\"\""), ""},
        {"Quotes inside", handWrittenFile("/opt/\"odd\" dir/reader"), "/opt/\"odd\" dir/reader"},
        {"One quote", handWrittenFile("\"/opt/reader"), "\"/opt/reader"},
        {"Single quotes", handWrittenFile("'/opt/reader'"), "'/opt/reader'"},
        {"Variant", handWrittenFile("@Variant(\\0\\0\\0\\x7f)"), "@Variant(\\0\\0\\0\\x7f)"},
        {"Byte array", handWrittenFile("@ByteArray(/opt/reader)"), "@ByteArray(/opt/reader)"},
        {"Invalid", handWrittenFile("@Invalid()"), "@Invalid()"},
        {"List of QSettings", handWrittenFile("@Invalid(), x"), "@Invalid(), x"},
        {"Non-ASCII", handWrittenFile("/opt/Lesegerät/читалка"), QStringLiteral("/opt/Lesegerät/читалка")},
        {"Empty", handWrittenFile(""), ""},
        {"Blanks around the equals sign",
         "[Software\\Dovrane\\Lexivo]\nAcrobat Reader Path =  \t/opt/reader \n", "/opt/reader"},
        {"Windows line endings", "[Software\\Dovrane\\Lexivo]\r\nAcrobat Reader Path=/opt/a,b\r\n", "/opt/a,b"},
        {"Byte order mark and # comments",
         "\xef\xbb\xbf# preset\n[Software\\Dovrane\\Lexivo]\n  # the reader\nAcrobat Reader Path=/opt/reader\n",
         "/opt/reader"},
        {"Groups in the section name with slashes",
         "[software/dovrane/lexivo]\nacrobat reader path=/opt/reader\n", "/opt/reader"},
        {"Groups in the name, escapes in the name",
         "[SOFTWARE]\nDovrane\\Lexivo\\Acrobat%20Reader%20Path=/opt/reader\n", "/opt/reader"},
        {"Without a section", "Software\\Dovrane\\Lexivo\\Acrobat Reader Path=/opt/reader\n", "/opt/reader"},
        {"Last of two lines", handWrittenFile("/opt/first") + "acrobat reader path=/opt/second\n", "/opt/second"},
        // The form the program stores text in reads as stored text, as the program wrote it.
        {"Doubled backslashes", handWrittenFile("C:\\\\Reader\\\\x.exe"), "C:\\Reader\\x.exe"},
        {"Doubled @", handWrittenFile("@@reader"), "@reader"},
    };
    // Each case runs twice, once as the user's own file and once as the system-wide file.
    for (const auto &c : cases) {
        QTest::addRow("%s, own file", c.name) << c.file << c.expected << false;
        QTest::addRow("%s, system-wide file", c.name) << c.file << c.expected << true;
    }
}

// A value written into the settings file by hand, by the user or by an administrator in the
// system-wide file, reads back as the text written there.
void TestSettings::handWrittenValuesReadAsWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, systemWide);
    TestEnvironment env;
    // In the system-wide rows no own file exists, so the value must come from the fallback file.
    writeFile(systemWide ? systemSettingsFile() : env.settingsFile(), file);

    RegistryAccess registry;
    QCOMPARE(read(registry, KeyUpper, ReaderPath), expected);
    // Storing another value keeps it as it was.
    write(registry, KeyUpper, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    // The write is made with the upper-case key. The check afterwards uses the mixed-case key and
    // a fresh object, and the hand-written value must read exactly as before.
    QVERIFY(registry.lastWriteStored());
    QCOMPARE(read(RegistryAccess(), Key, ReaderPath), expected);
}

// Storing a value changes its own line or adds one; comments, odd spellings and values
// written by hand stay byte for byte.
void TestSettings::writeKeepsEveryOtherLine()
{
    TestEnvironment env;
    // The starting file mixes comments, a [General] section, blank lines, grouped keys with %20
    // escapes and blanks around '=', and a typed value in another section. Each step below changes
    // `expected` by one replacement and compares the whole file.
    const QByteArray before = "; kept by hand\n"
                              "[General]\n"
                              "Other=a, b\n"
                              "\n"
                              "# the launcher\n"
                              "[SOFTWARE]\n"
                              "Dovrane\\Lexivo\\Acrobat%20Reader%20Path = /opt/a,b/reader\n"
                              "Dovrane\\Lexivo\\Version=2.2.0\n"
                              "\n"
                              "[Other%20Program]\n"
                              "Key=@Variant(\\0\\0\\0\\x7f)\n";
    writeFile(env.settingsFile(), before);

    RegistryAccess registry;
    // Only the text after the existing Version entry changes, in place.
    write(registry, Key, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    QByteArray expected = before;
    expected.replace("Version=2.2.0", "Version=2.3.0");
    QCOMPARE(contentOf(env.settingsFile()), expected);

    // A new name goes directly after the last entry of the same key within its section, and its
    // value is stored in quotes.
    write(registry, KeyUpper, QStringLiteral("Licence"), QStringLiteral("a;b"));
    expected.replace("Version=2.3.0\n", "Version=2.3.0\nDovrane\\Lexivo\\Licence=\"a;b\"\n");
    QCOMPARE(contentOf(env.settingsFile()), expected);

    // The existing "Path = " spelling with its blanks is kept, and only the value text after it is
    // replaced.
    write(registry, KeyUpper, ReaderPath, QStringLiteral("/opt/new reader"));
    expected.replace("Path = /opt/a,b/reader", "Path = /opt/new reader");
    QCOMPARE(contentOf(env.settingsFile()), expected);

    // The key matches the [SOFTWARE] section regardless of case. The new entry is placed at the
    // end of that section, before the blank line that separates it from the next one.
    write(registry, QStringLiteral("Software\\Elsewhere"), QStringLiteral("Name"), QStringLiteral("x"));
    expected.replace("\n[Other%20Program]", "Elsewhere\\Name=x\n\n[Other%20Program]");
    QCOMPARE(contentOf(env.settingsFile()), expected);

    // No section matches "New", so a new section is appended at the end of the file after a blank
    // line.
    write(registry, QStringLiteral("New\\Key"), QStringLiteral("Name"), QStringLiteral("y"));
    expected += "\n[New]\nKey\\Name=y\n";
    QCOMPARE(contentOf(env.settingsFile()), expected);
    QCOMPARE(read(registry, Key, ReaderPath), QStringLiteral("/opt/new reader"));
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
    // A single copy of the new value and no trace of the old one show that the entry was replaced,
    // not added a second time under the other spelling.
    QCOMPARE(stored.count("9.9.9"), 1);
    QVERIFY(!stored.contains("2.3.0"));
}

void TestSettings::missingValuesReadEmpty()
{
    TestEnvironment env;
    RegistryAccess registry;
    // These three reads cover three separate cases: no file at all, a file without that name, and
    // a key that has no entries.
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString()); // no file
    write(registry, Key, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString()); // no value
    QCOMPARE(read(registry, QStringLiteral("Software\\Other"), QStringLiteral("Version")), QString());
}

void TestSettings::corruptFileReadsEmptyAndIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length is given explicitly because the bytes contain NULs, which would otherwise end the
    // literal early.
    QTest::newRow("Binary garbage") << QByteArray("\x00\xff\xfe[\x01\x02=\x00\x80\x81", 10);
    QByteArray random(4096, Qt::Uninitialized);
    // The fixed seed makes the random bytes the same on every run, so a failure can be reproduced.
    QRandomGenerator generator(4096);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("4 KB of random bytes") << random;
    QTest::newRow("Unclosed section") << QByteArray("[Software\nAcrobat Reader Path=/x\n");
    // Valid entries come before the flaw. A reader that stopped at the first error would still
    // return them, but the whole file must read as empty.
    QTest::newRow("Unclosed section after valid entries")
        << QByteArray("[Software]\n"
                      "Dovrane\\Lexivo\\Acrobat%20Reader%20Path=/opt/reader\n"
                      "Dovrane\\Lexivo\\Version=2.2.0\n"
                      "[Software\n"
                      "Dovrane\\Lexivo\\Other=1\n");
    QTest::newRow("Line that is no setting") << QByteArray("[Software]\nDovrane\\Lexivo\\Version=2.2.0\njust words\n");
    QTest::newRow("Text after a section") << QByteArray("[Software] extra\nDovrane\\Lexivo\\Version=2.2.0\n");
    QTest::newRow("Invalid UTF-8 everywhere") << QByteArray("\xc3\x28\xa0\xa1=\xe2\x28\xa1\n");
    QTest::newRow("Latin-1 in a value") << QByteArray("[Software]\nDovrane\\Lexivo\\Version=L\xe4sen\n");
}

// A file that does not read whole as settings is never rewritten: also not after another
// object of the same process has read it, and not by a second write.
void TestSettings::corruptFileReadsEmptyAndIsKept()
{
    QFETCH(QByteArray, content);
    TestEnvironment env;
    writeFile(env.settingsFile(), content);
    const Entry before = entryAt(env.settingsFile());

    // first reads the file before writing, while second writes without reading first. In every
    // order, no write may store anything.
    RegistryAccess first;
    QCOMPARE(read(first, Key, ReaderPath), QString());
    QCOMPARE(read(first, KeyUpper, QStringLiteral("Version")), QString());
    RegistryAccess second;
    write(second, KeyUpper, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    QVERIFY(!second.lastWriteStored());
    write(second, Key, ReaderPath, QStringLiteral("/opt/reader"));
    QVERIFY(!second.lastWriteStored());
    write(first, Key, ReaderPath, QStringLiteral("/opt/reader"));
    QVERIFY(!first.lastWriteStored());

    // The same bytes and the same kind and inode show that the file was neither rewritten nor
    // replaced by a rename.
    QCOMPARE(contentOf(env.settingsFile()), content);
    QVERIFY(entryAt(env.settingsFile()) == before);
    QCOMPARE(read(RegistryAccess(), Key, QStringLiteral("Version")), QString());
    // Only the settings file may remain in the folder: no temporary or backup file is left behind.
    QCOMPARE(entriesOf(QFileInfo(env.settingsFile()).absolutePath()),
             QStringList{QStringLiteral("Lexivo.conf")});
}

void TestSettings::onlyOrdinaryFilesAreUsed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("behindLink");
    // The loop makes three kinds of entry, each placed directly or behind a link, and a dangling
    // link is added last, for seven rows.
    for (const char *kind : {"device node", "named pipe", "folder"}) {
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("link to a %s", kind) << QString::fromLatin1(kind) << true;
    }
    QTest::newRow("link to nothing") << "nothing" << true;
}

// Only an ordinary file is read or written as the settings file. Anything else in its place
// reads as empty values (the system-wide file answers), is never opened to be read, and is
// not replaced by a file: a device node stays that device, even for root.
void TestSettings::onlyOrdinaryFilesAreUsed()
{
    QFETCH(QString, kind);
    QFETCH(bool, behindLink);
    TestEnvironment env;
    {
        // The object is scoped, so the preset is written to the system-wide file before the user's
        // RegistryAccess is built.
        RegistryAccess admin(systemSettingsFile(), QString());
        write(admin, Key, ReaderPath, QStringLiteral("/usr/bin/preset"));
    }
    // Made in the test's own folder; a device node is a private one, never one under /dev.
    const QString thing = env.scratch() + QStringLiteral("thing");
    QVERIFY(QDir().mkpath(env.scratch()));
    QVERIFY(QDir().mkpath(QFileInfo(env.settingsFile()).absolutePath()));
    // Behind a link, the odd entry is made at `thing` and the settings path becomes a link to it.
    // Otherwise it is made at the settings path itself. For "nothing", no branch creates anything,
    // so the link dangles.
    const QString made = behindLink ? thing : env.settingsFile();
    const QByteArray madeName = QFile::encodeName(made);
    if (kind == QLatin1String("device node")) {
        // The "zero" device: endless data for any program that reads it.
        if (::mknod(madeName.constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
            QSKIP("this machine does not let the test make a device node (mknod needs root or CAP_MKNOD)");
    } else if (kind == QLatin1String("named pipe")) {
        QCOMPARE(::mkfifo(madeName.constData(), 0666), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(made));
    }
    if (behindLink)
        QVERIFY(QFile::link(thing, env.settingsFile()));
    const Entry settingsBefore = entryAt(env.settingsFile());
    const Entry thingBefore = entryAt(thing);
    // PipeWatch can be neither copied nor moved, so std::optional builds it in place with emplace,
    // and only when the entry is a pipe.
    std::optional<PipeWatch> watch;
    if (kind == QLatin1String("named pipe"))
        watch.emplace(made);

    RegistryAccess registry;
    // The unusable own file makes reads fall back to the preset. The read after the failed write
    // still returns the preset, so the rejected value was not kept anywhere.
    QCOMPARE(read(registry, Key, ReaderPath), QStringLiteral("/usr/bin/preset"));
    write(registry, Key, ReaderPath, QStringLiteral("/opt/mine"));
    QVERIFY(!registry.lastWriteStored());
    QCOMPARE(read(registry, Key, ReaderPath), QStringLiteral("/usr/bin/preset"));

    if (watch)
        QVERIFY2(!watch->openedForReading(), "the pipe was opened to be read");
    // The settings path must still be the same entry, a link where one was made, and the thing it
    // named must be unchanged.
    QVERIFY(entryAt(env.settingsFile()) == settingsBefore);
    QVERIFY(entryAt(thing) == thingBefore);
    QCOMPARE(entriesOf(QFileInfo(env.settingsFile()).absolutePath()),
             QStringList{QStringLiteral("Lexivo.conf")});
}

// Settings kept elsewhere (dotfiles in a repository, say) and linked to: the file linked to
// is written, atomically and with its permissions; the link stays.
void TestSettings::linkToOrdinaryFileIsWrittenThrough()
{
    TestEnvironment env;
    const QString dotfiles = env.scratch() + QStringLiteral("dotfiles/");
    const QString kept = writeFile(dotfiles + QStringLiteral("Lexivo.conf"),
                                   "[Software]\nDovrane\\Lexivo\\Version=2.2.0\n");
    // The mode is set to 0600 before the write and compared after it, so a write that goes through
    // a new file must carry the permissions over.
    QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0600), 0);
    QVERIFY(QDir().mkpath(QFileInfo(env.settingsFile()).absolutePath()));
    // The link target is relative, so it must be resolved against the link's own folder and not
    // the working directory.
    QVERIFY(QFile::link(QStringLiteral("../../scratch/dotfiles/Lexivo.conf"), env.settingsFile()));
    const Entry link = entryAt(env.settingsFile());

    RegistryAccess registry;
    QCOMPARE(read(registry, Key, QStringLiteral("Version")), QStringLiteral("2.2.0"));
    write(registry, KeyUpper, QStringLiteral("Version"), QStringLiteral("2.3.0"));
    QVERIFY(registry.lastWriteStored());

    // An unchanged link shows that the write went to its target instead of replacing the link with
    // an ordinary file.
    QVERIFY(entryAt(env.settingsFile()) == link);
    QCOMPARE(contentOf(kept), QByteArray("[Software]\nDovrane\\Lexivo\\Version=2.3.0\n"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(kept).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    // No temporary file may be left in the folder of the target.
    QCOMPARE(entriesOf(dotfiles),
             QStringList{QStringLiteral("Lexivo.conf")});
    QCOMPARE(read(RegistryAccess(), Key, QStringLiteral("Version")), QStringLiteral("2.3.0"));
}

void TestSettings::unwritableFolderLeavesValueUnstored()
{
    TestEnvironment env;
    // A plain file where the settings folder belongs: no one, root included, can write there.
    writeFile(QFileInfo(env.settingsFile()).absolutePath(), "not a folder");

    RegistryAccess registry;
    // This value is not stored, because writing into the path fails.
    write(registry, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/bin/sh"));
    QVERIFY(!registry.lastWriteStored());
    // Reading empty right after the failed write shows that an unstored value is not served from
    // memory either.
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QString());
}

void TestSettings::systemWideFileIsTheFallback()
{
    TestEnvironment env;
    const QString systemFile = systemSettingsFile();
    {
        RegistryAccess admin(systemFile, QString());
        write(admin, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/usr/bin/preset"));
    }
    RegistryAccess registry;
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QStringLiteral("/usr/bin/preset"));
    // Once written, the user's own value takes precedence over the system-wide preset.
    write(registry, Key, QStringLiteral("Acrobat Reader Path"), QStringLiteral("/usr/bin/mine"));
    QCOMPARE(read(registry, Key, QStringLiteral("Acrobat Reader Path")), QStringLiteral("/usr/bin/mine"));
    // Reading the system-wide file alone shows that it keeps the preset, so the user's write went
    // only to the user's file.
    QCOMPARE(read(RegistryAccess(systemFile, QString()), Key, QStringLiteral("Acrobat Reader Path")),
             QStringLiteral("/usr/bin/preset"));
}

void TestSettings::writeIsOnDiskWhenItReturns()
{
    TestEnvironment env;
    RegistryAccess registry;
    // Nothing flushes or waits between the write and the read below, so the value must already be
    // in the file when the write returns.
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
