/*
 * TestDisplay starts a private 1280x1024 X display, either always or only when LEXIVO_TEST_DISPLAY
 * asks for it, then points Qt at that display through xcb.
 */
#include "support/testmain.h"

#include <cstdio>

TestDisplay::TestDisplay(When when)
{
    if (when == WhenAsked && qEnvironmentVariable("LEXIVO_TEST_DISPLAY") != QLatin1String("openbox"))
        return;
    QString error;
    m_ready = m_display.start(QSize(1280, 1024), &error);
    if (!m_ready) {
        std::fprintf(stderr, "No private display: %s\n", qPrintable(error));
        return;
    }
    qputenv("DISPLAY", m_display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // WAYLAND_DISPLAY is unset so Qt cannot reach a Wayland session instead of the private
    // display.
    qunsetenv("WAYLAND_DISPLAY");
}
