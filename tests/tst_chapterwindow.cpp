#include "outside/seam.h"
#include "outside/skin.h"
#include "startup/globals.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "windows/form2.h"
#include "windows/form2layout.h"
#include "windows/twips.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

// The chapter window as designed, its load, its layout at run time, the chapter index
// and the Enter key in its options.
class TestChapterWindow : public QObject {
    Q_OBJECT
private slots:
    void design();
    void optionsFormOneGroup();
    void tabOrderAndHandCursor();
    void loadLaysOutThenSkinsThenStartsTheMovie();
    void skinnedCaptionsShowWhole();
    void layoutFigures_data();
    void layoutFigures();
    void layoutOnTheWindow();
    void chapterIndexFollowsChapterClicksOnly();
    void keysInOptions_data();
    void keysInOptions();
};

namespace {

template <class T>
T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

const QStringList ChapterCaptions = {
    QStringLiteral("Chapter1: Basics of English"),    QStringLiteral("Chapter2: English Pronouns"),
    QStringLiteral("Chapter3: Auxilialry Verbs"),     QStringLiteral("Chapter4: English Verbs"),
    QStringLiteral("Chapter5: English Nouns"),        QStringLiteral("Chapter6: English Adjectives"),
    QStringLiteral("Chapter7: English Conjunctions"), QStringLiteral("Chapter8: English Prepositions"),
    QStringLiteral("Chapter9: Passive"),              QStringLiteral("Chapter10: Negative"),
    QStringLiteral("Chapter11: English Questions"),   QStringLiteral("Chapter12: Additional Grammar"),
    QStringLiteral("Chapter13: Irregular Verbs"),
};

// The sixteen options and the two buttons in their tab order, then the movie.
QStringList tabOrderNames()
{
    QStringList names;
    for (int index = 0; index < 13; ++index)
        names << QStringLiteral("Option1_%1").arg(index);
    names << QStringLiteral("Option4") << QStringLiteral("Option2") << QStringLiteral("Option3")
          << QStringLiteral("Command1") << QStringLiteral("Command2")
          << QStringLiteral("ShockwaveFlash1");
    return names;
}

} // namespace

void TestChapterWindow::design()
{
    TestEnvironment env;
    Recorders recorders;
    Form2 *window = Form2::showNew();

    QCOMPARE(window->objectName(), QStringLiteral("Form2"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Lexivo"));
    QTRY_VERIFY(window->windowState() & Qt::WindowMaximized);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "the window has a maximize button");
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));

    QCOMPARE(window->Option1.size(), 13);
    for (int index = 0; index < 13; ++index) {
        QRadioButton *option = control<QRadioButton>(window, QStringLiteral("Option1_%1").arg(index));
        QVERIFY(option);
        QCOMPARE(option, window->Option1[index]);
        QCOMPARE(option->text(), ChapterCaptions[index]);
        QCOMPARE(Twips::top(option), 2400.0f + 480.0f * index);
        QCOMPARE(Twips::width(option), 2655.0f);
        QCOMPARE(Twips::height(option), 495.0f);
    }
    struct Designed {
        const char *name;
        const char *caption;
        float top;
    };
    for (const Designed &designed : {Designed{"Option4", "Cover", 4200}, Designed{"Option2", "Introduction", 5160},
                                     Designed{"Option3", "Index", 6120}}) {
        QRadioButton *option = control<QRadioButton>(window, QLatin1String(designed.name));
        QVERIFY(option);
        QCOMPARE(option->text(), QLatin1String(designed.caption));
        QCOMPARE(Twips::top(option), designed.top);
        QCOMPARE(option->palette().color(option->backgroundRole()), QColor(Qt::white));
    }

    QPushButton *open = control<QPushButton>(window, QStringLiteral("Command1"));
    QPushButton *print = control<QPushButton>(window, QStringLiteral("Command2"));
    QVERIFY(open && print);
    QCOMPARE(open->text(), QStringLiteral("Open"));
    QCOMPARE(print->text(), QStringLiteral("Print"));
    QCOMPARE(Twips::width(open), 2895.0f);
    QCOMPARE(Twips::height(print), 495.0f);

    ShockwaveFlash *movie = control<ShockwaveFlash>(window, QStringLiteral("ShockwaveFlash1"));
    QVERIFY(movie);
    QCOMPARE(Twips::top(movie), 0.0f);
    QCOMPARE(Twips::width(movie), 11625.0f);
    QCOMPARE(Twips::height(movie), 1500.0f);
    QVERIFY(movie->play());
    QVERIFY(movie->loop());

    QCOMPARE(window->ChapterIndex, qint16(0));
}

void TestChapterWindow::optionsFormOneGroup()
{
    TestEnvironment env;
    Recorders recorders;
    Form2 *window = Form2::showNew();
    QList<QRadioButton *> all = window->Option1;
    all << window->Option2 << window->Option3 << window->Option4;

    auto checked = [&] {
        QStringList names;
        for (QRadioButton *option : all) {
            if (option->isChecked())
                names << option->objectName();
        }
        return names;
    };
    QCOMPARE(checked(), QStringList{QStringLiteral("Option1_0")});
    for (QRadioButton *option : all) {
        QCOMPARE(option->parentWidget(), window);
        option->click();
        QCOMPARE(checked(), QStringList{option->objectName()});
    }
}

void TestChapterWindow::tabOrderAndHandCursor()
{
    TestEnvironment env;
    Recorders recorders;
    Form2 *window = Form2::showNew();
    const QStringList expected = tabOrderNames();

    QStringList order;
    QWidget *widget = window->Option1[0];
    do {
        if (expected.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window->Option1[0]);
    QCOMPARE(order, expected);
    QTRY_COMPARE(QApplication::focusWidget(), window->Option1[0]);

    for (const QString &name : expected) {
        if (name == QStringLiteral("ShockwaveFlash1"))
            continue;
        QWidget *pointed = control<QWidget>(window, name);
        QVERIFY(pointed);
        QVERIFY2(pointed->cursor().shape() == Qt::BitmapCursor, qPrintable(name + " has no hand"));
        QCOMPARE(pointed->cursor().hotSpot(), QPoint(5, 0));
    }
}

namespace {

// Notes where the layout had put the controls when the window was handed to the skin, and
// which movie was set by then.
class SkinWitness final : public Skin {
public:
    float chapterLeft = 0;
    float openLeft = 0;
    QString movieThen = QStringLiteral("(not skinned)");
    int windows = 0;
    void skinWindow(QWidget *window) override
    {
        auto *form = qobject_cast<Form2 *>(window);
        ++windows;
        if (!form)
            return;
        chapterLeft = Twips::left(form->Option1[12]);
        openLeft = Twips::left(form->Command1);
        movieThen = form->ShockwaveFlash1->movie();
    }
    void skinAsElement(QWidget *, const QString &) override {}
};

} // namespace

void TestChapterWindow::loadLaysOutThenSkinsThenStartsTheMovie()
{
    TestEnvironment env;
    Recorders recorders;
    SkinWitness skin;
    ScopedSeam<Skin> witness(&skin);

    auto *window = new Form2;
    window->load();

    QCOMPARE(skin.windows, 1);
    QCOMPARE(skin.chapterLeft, Form2Layout::ChapterOptionsLeft);
    QCOMPARE(skin.openLeft, Form2Layout::buttonLeft(Twips::windowWidth(window), 2895));
    QCOMPARE(skin.movieThen, QString());
    QCOMPARE(recorders.log, QStringList({QStringLiteral("Movie ") + env.book() + QStringLiteral("Tov2.swf"),
                                         QStringLiteral("Loop true")}));
    QCOMPARE(window->ShockwaveFlash1->movie(), env.book() + QStringLiteral("Tov2.swf"));
    delete window;

    // The real program's road: the window goes to the skin under its own name.
    Recorders shown;
    Form2::showNew();
    QCOMPARE(shown.log.first(), QStringLiteral("SkinWindow Form2"));
}

// With the stored skin, as the program shows it, no caption is cut off at its option's
// designed width.
void TestChapterWindow::skinnedCaptionsShowWhole()
{
    TestEnvironment env;
    Recorders recorders;
    ScopedSeam<Skin> realSkin(&Skin::real());
    Form2 *window = Form2::showNew();

    QVERIFY2(!window->styleSheet().isEmpty(), "the window skin is missing from the program");
    QList<QRadioButton *> options = window->Option1;
    options << window->Option2 << window->Option3 << window->Option4;
    for (QRadioButton *option : options) {
        const QString cut = QStringLiteral("%1 is cut off: it needs %2 pixels of %3")
                                .arg(option->text())
                                .arg(option->sizeHint().width())
                                .arg(option->width());
        QVERIFY2(option->sizeHint().width() <= option->width(), qPrintable(cut));
    }
}

void TestChapterWindow::layoutFigures_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<float>("size");
    QTest::addColumn<float>("controlSize");
    QTest::addColumn<float>("expected");

    QTest::newRow("Movie centred keeps the half twip") << "movieLeft" << 15360.f << 11625.f << 1867.5f;
    QTest::newRow("Movie wider than the client area is cut on both sides")
        << "movieLeft" << 11400.f << 11625.f << -112.5f;
    QTest::newRow("Buttons at four fifths of the free width (times 4 before dividing)")
        << "buttonLeft" << 15360.f << 2895.f << 9972.f;
    QTest::newRow("Open 300 above the middle keeps the half twip") << "openTop" << 11520.f << 495.f << 5212.5f;
    QTest::newRow("Print 300 below the middle keeps the half twip") << "printTop" << 11520.f << 495.f << 5812.5f;
    QTest::newRow("Odd free width keeps its fifths") << "buttonLeft" << 2896.f << 2895.f << 0.8f;
}

void TestChapterWindow::layoutFigures()
{
    QFETCH(QString, formula);
    QFETCH(float, size);
    QFETCH(float, controlSize);
    QFETCH(float, expected);

    const QMap<QString, std::function<float(float, float)>> formulas = {
        {QStringLiteral("movieLeft"), Form2Layout::movieLeft},
        {QStringLiteral("buttonLeft"), Form2Layout::buttonLeft},
        {QStringLiteral("openTop"), Form2Layout::openTop},
        {QStringLiteral("printTop"), Form2Layout::printTop},
    };
    QVERIFY(formulas.contains(formula));
    QCOMPARE(formulas[formula](size, controlSize), expected);
}

// The window applies the formulas: the movie from the client width, the buttons from the
// outer size, both option columns at their run-time places; again on every activation.
void TestChapterWindow::layoutOnTheWindow()
{
    TestEnvironment env;
    Recorders recorders;

    auto *designed = new Form2;
    designed->activate();
    QCOMPARE(Twips::scaleWidth(designed), 11400.0f);
    QCOMPARE(Twips::left(designed->ShockwaveFlash1), -112.5f);
    delete designed;

    Form2 *window = Form2::showNew();
    QTRY_VERIFY(window->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(window->isActiveWindow());
    // Put a control astray; the next activation must bring everything back.
    Twips::setLeft(window->Command1, 0);
    Twips::setLeft(window->Option1[3], 3720);
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activation);

    QCOMPARE(Twips::left(window->ShockwaveFlash1),
             Form2Layout::movieLeft(Twips::scaleWidth(window), 11625));
    QCOMPARE(Twips::top(window->ShockwaveFlash1), 0.0f);
    for (QPushButton *button : {window->Command1, window->Command2})
        QCOMPARE(Twips::left(button), Form2Layout::buttonLeft(Twips::windowWidth(window), 2895));
    QCOMPARE(Twips::top(window->Command1), Form2Layout::openTop(Twips::windowHeight(window), 495));
    QCOMPARE(Twips::top(window->Command2), Form2Layout::printTop(Twips::windowHeight(window), 495));
    for (QRadioButton *option : {window->Option2, window->Option3, window->Option4})
        QCOMPARE(Twips::left(option), 600.0f);
    for (QRadioButton *option : window->Option1)
        QCOMPARE(Twips::left(option), 4000.0f);
}

void TestChapterWindow::chapterIndexFollowsChapterClicksOnly()
{
    TestEnvironment env;
    Recorders recorders;
    Form2 *window = Form2::showNew();
    QTRY_VERIFY(window->isActiveWindow());
    // A real click on the option's circle.
    auto click = [](QRadioButton *option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    };

    click(window->Option1[4]);
    QVERIFY(window->Option1[4]->isChecked());
    QCOMPARE(window->ChapterIndex, qint16(4));
    for (QRadioButton *other : {window->Option4, window->Option2, window->Option3}) {
        click(other);
        QVERIFY(other->isChecked());
        QCOMPARE(window->ChapterIndex, qint16(4));
    }
    click(window->Option1[12]);
    QCOMPARE(window->ChapterIndex, qint16(12));
    // The arrow keys move the selection through the chapters as clicks do.
    QTest::keyClick(window->Option1[12], Qt::Key_Up);
    QVERIFY(window->Option1[11]->isChecked());
    QCOMPARE(window->ChapterIndex, qint16(11));
}

void TestChapterWindow::keysInOptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opens"); // how many times the open action ran

    for (const QString &name : tabOrderNames().mid(0, 16))
        QTest::newRow(qPrintable(QStringLiteral("Return in %1 opens once").arg(name)))
            << name << int(Qt::Key_Return) << 1;
    QTest::newRow("Keypad Enter in a chapter opens once") << "Option1_7" << int(Qt::Key_Enter) << 1;
    QTest::newRow("Keypad Enter in Index opens once") << "Option3" << int(Qt::Key_Enter) << 1;
    QTest::newRow("Space in a chapter only selects") << "Option1_7" << int(Qt::Key_Space) << 0;
    QTest::newRow("Space in Cover only selects") << "Option4" << int(Qt::Key_Space) << 0;
    QTest::newRow("A letter does nothing") << "Option2" << int(Qt::Key_O) << 0;
    QTest::newRow("Escape does nothing") << "Option1_0" << int(Qt::Key_Escape) << 0;
}

// Enter acts on the selection as it stands (chapter 1 in a fresh window), not on the
// option that has the focus.
void TestChapterWindow::keysInOptions()
{
    QFETCH(QString, option);
    QFETCH(int, key);
    QFETCH(int, opens);

    TestEnvironment env;
    Recorders recorders;
    ReaderPath = env.scratchFile(QStringLiteral("reader/acroread"));
    const QString chapter1 = env.addFile(QStringLiteral("Chapters/C1.pdf"));
    Form2 *window = Form2::showNew();
    QRadioButton *target = control<QRadioButton>(window, option);
    QVERIFY(target);

    QTest::keyClick(target, Qt::Key(key));

    QStringList expected;
    for (int i = 0; i < opens; ++i)
        expected << QStringLiteral("StartReader %1 [%2]").arg(ReaderPath, chapter1);
    QCOMPARE(recorders.entries(QStringLiteral("StartReader")), expected);
    QVERIFY(recorders.boxes.isEmpty());
    if (key == Qt::Key_Space)
        QVERIFY(target->isChecked());
}

QTEST_MAIN(TestChapterWindow)
#include "tst_chapterwindow.moc"
