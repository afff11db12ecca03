#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fixed, empty world for one test: its own configuration folder (so the settings file
// starts missing), its own runtime folder, fresh globals (ReaderPath, BrowseTarget, the
// settings object) and an empty book folder that AppFolder() points at. On destruction it
// closes every top-level window that is left and puts AppFolder() back.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    // The book folder, ending in '/': AppFolder() during the test.
    QString book() const { return m_book; }
    // Creates a file (and its folders) below the book folder; returns its full path.
    QString addFile(const QString &relative, const QByteArray &content = "x");
    // Creates a file anywhere below the test's own temporary folder; returns its full path.
    QString scratchFile(const QString &relative, const QByteArray &content = "x");
    QString scratch() const;
    // The test's temporary folder: config/ and runtime/ (the XDG folders) live below it.
    QString root() const { return m_root.path(); }
    // The user's settings file for this test.
    QString settingsFile() const;

private:
    QTemporaryDir m_root;
    QString m_book;
};

// Writes a file, creating its folders; returns its path.
QString writeFile(const QString &path, const QByteArray &content);
// Every name in a folder, hidden ones, pipes, devices and dangling links included.
QStringList entriesOf(const QString &folder);
// A whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);
