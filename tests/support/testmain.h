#pragma once

#include "support/xdisplay.h"

#include <QApplication>
#include <QTest>

// What a test program runs on: the platform its environment names (offscreen under ctest),
// or, when asked, a PrivateDisplay that this object starts and points Qt at (xcb) before the
// program makes its QApplication.
class TestDisplay {
public:
    enum When {
        WhenAsked, // LEXIVO_TEST_DISPLAY=openbox in the environment
        Always,
    };
    explicit TestDisplay(When when);

    // False when a private display was wanted and could not be started (told on stderr).
    bool isReady() const { return m_ready; }

private:
    PrivateDisplay m_display;
    bool m_ready = true;
};

// The main() of a window test program, as QTEST_MAIN writes it, with a display chosen first:
// `when` is a TestDisplay::When.
#define LEXIVO_TEST_MAIN_ON(TestObject, when)                                                      \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestDisplay display(when);                                                                 \
        if (!display.isReady())                                                                    \
            return 1;                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// Runs offscreen as ctest sets it up, or on a private X display with a window manager when
// LEXIVO_TEST_DISPLAY=openbox (the "_openbox" runs of the window tests).
#define LEXIVO_TEST_MAIN(TestObject) LEXIVO_TEST_MAIN_ON(TestObject, TestDisplay::WhenAsked)

// Always on a private X display with a window manager: for what only a window manager shows.
#define LEXIVO_WINDOW_MANAGER_TEST_MAIN(TestObject) LEXIVO_TEST_MAIN_ON(TestObject, TestDisplay::Always)
