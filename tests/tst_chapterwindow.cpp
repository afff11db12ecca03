/*
 * Checks the chapter window against its design figures and its run-time behaviour, using
 * TestEnvironment and Recorders as the action tests do. Positions and sizes are read through Twips
 * helpers and compared either with fixed design numbers or with the ChapterWindowLayout formulas
 * that the window applies on load and on activation. A Skin seam is swapped for a witness to show
 * that layout comes before skinning and skinning before the movie is set. The remaining tests
 * cover the single radio group, tab order, cursors, how ChapterIndex follows only chapter clicks,
 * and which keys in an option start the reader.
 */
#include "outside/seam.h"
#include "outside/skin.h"
#include "startup/globals.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "windows/chapterwindow.h"
#include "windows/chapterwindowlayout.h"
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

// Looks up a named child and warns with the name when it is absent. Callers still check the result
// with QVERIFY; the warning only says which name was wrong.
template <class T>
T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

// Expected captions in chapterOptions order, compared letter for letter, so any changed caption
// fails design().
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
        names << QStringLiteral("chapterOption_%1").arg(index);
    // Cover, introduction and index follow the chapters and come before the buttons. The first 16
    // names are therefore exactly the options, which keysInOptions_data relies on.
    names << QStringLiteral("coverOption") << QStringLiteral("introductionOption")
          << QStringLiteral("indexOption") << QStringLiteral("openButton")
          << QStringLiteral("printButton") << QStringLiteral("headerMovie");
    return names;
}

} // namespace

void TestChapterWindow::design()
{
    TestEnvironment env;
    Recorders recorders;
    ChapterWindow *window = ChapterWindow::showNew();

    QCOMPARE(window->objectName(), QStringLiteral("ChapterWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Lexivo"));
    // QTRY_VERIFY polls, because maximising can take effect only after the window system handles
    // the show.
    QTRY_VERIFY(window->windowState() & Qt::WindowMaximized);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Only minimise and close are offered; a maximise button must be absent.
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "the window has a maximize button");
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));

    QCOMPARE(window->chapterOptions.size(), 13);
    for (int index = 0; index < 13; ++index) {
        QRadioButton *option =
            control<QRadioButton>(window, QStringLiteral("chapterOption_%1").arg(index));
        QVERIFY(option);
        QCOMPARE(option, window->chapterOptions[index]);
        QCOMPARE(option->text(), ChapterCaptions[index]);
        // Chapter options stand 480 apart from 2400; e.g. index 12 sits at 2400 + 480 × 12 = 8160.
        // All share the same designed width and height.
        QCOMPARE(Twips::top(option), 2400.0f + 480.0f * index);
        QCOMPARE(Twips::width(option), 2655.0f);
        QCOMPARE(Twips::height(option), 495.0f);
    }
    // Designed name, caption and top of the three non-chapter options, each of which must also
    // paint a white background.
    struct Designed {
        const char *name;
        const char *caption;
        float top;
    };
    for (const Designed &designed : {Designed{"coverOption", "Cover", 4200},
                                     Designed{"introductionOption", "Introduction", 5160},
                                     Designed{"indexOption", "Index", 6120}}) {
        QRadioButton *option = control<QRadioButton>(window, QLatin1String(designed.name));
        QVERIFY(option);
        QCOMPARE(option->text(), QLatin1String(designed.caption));
        QCOMPARE(Twips::top(option), designed.top);
        QCOMPARE(option->palette().color(option->backgroundRole()), QColor(Qt::white));
    }

    QPushButton *open = control<QPushButton>(window, QStringLiteral("openButton"));
    QPushButton *print = control<QPushButton>(window, QStringLiteral("printButton"));
    QVERIFY(open && print);
    QCOMPARE(open->text(), QStringLiteral("Open"));
    QCOMPARE(print->text(), QStringLiteral("Print"));
    QCOMPARE(Twips::width(open), 2895.0f);
    QCOMPARE(Twips::height(print), 495.0f);

    MovieControl *movie = control<MovieControl>(window, QStringLiteral("headerMovie"));
    QVERIFY(movie);
    QCOMPARE(Twips::top(movie), 0.0f);
    QCOMPARE(Twips::width(movie), 11625.0f);
    QCOMPARE(Twips::height(movie), 1500.0f);
    // The movie must be set to play and to loop.
    QVERIFY(movie->play());
    QVERIFY(movie->loop());

    // A fresh window starts on index 0, the first chapter.
    QCOMPARE(window->ChapterIndex, qint16(0));
}

void TestChapterWindow::optionsFormOneGroup()
{
    TestEnvironment env;
    Recorders recorders;
    ChapterWindow *window = ChapterWindow::showNew();
    // The 13 chapter options plus the three others. Because all share the window as their parent,
    // Qt's auto-exclusive radio buttons make them a single group.
    QList<QRadioButton *> all = window->chapterOptions;
    all << window->introductionOption << window->indexOption << window->coverOption;

    auto checked = [&] {
        QStringList names;
        for (QRadioButton *option : all) {
            if (option->isChecked())
                names << option->objectName();
        }
        return names;
    };
    QCOMPARE(checked(), QStringList{QStringLiteral("chapterOption_0")});
    // Clicking each in turn must leave exactly that one checked. This would fail if any option sat
    // in a separate container, and so in a separate group.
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
    ChapterWindow *window = ChapterWindow::showNew();
    const QStringList expected = tabOrderNames();

    QStringList order;
    // Walks the focus chain once around from the first chapter option, keeping only the expected
    // names, so other widgets in the chain do not disturb the order.
    QWidget *widget = window->chapterOptions[0];
    do {
        if (expected.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window->chapterOptions[0]);
    QCOMPARE(order, expected);
    // The first chapter option must hold focus once the window is up.
    QTRY_COMPARE(QApplication::focusWidget(), window->chapterOptions[0]);
    // The movie is a stop of its own, after "Print".
    window->printButton->setFocus();
    QTest::keyClick(window->printButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->headerMovie);
    QTest::keyClick(window->headerMovie, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window->printButton);

    // Every option and both buttons carry a bitmap cursor with its hot spot at (5, 0); the movie
    // is skipped.
    for (const QString &name : expected) {
        if (name == QStringLiteral("headerMovie"))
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
    // Left edges of the last chapter option and of Open, read in twips at the moment of skinning.
    float chapterLeft = 0;
    float openLeft = 0;
    // Starts with a marker that is not empty, so a window that was never skinned cannot pass the
    // empty-movie check.
    QString movieThen = QStringLiteral("(not skinned)");
    // Counts every skinWindow call, including calls for other window types.
    int windows = 0;
    void skinWindow(QWidget *window) override
    {
        auto *form = qobject_cast<ChapterWindow *>(window);
        ++windows;
        // Windows of other types are counted but their figures are not read.
        if (!form)
            return;
        chapterLeft = Twips::left(form->chapterOptions[12]);
        openLeft = Twips::left(form->openButton);
        movieThen = form->headerMovie->movie();
    }
    // Element skinning is not observed here.
    void skinAsElement(QWidget *, const QString &) override {}
};

} // namespace

void TestChapterWindow::loadLaysOutThenSkinsThenStartsTheMovie()
{
    TestEnvironment env;
    Recorders recorders;
    SkinWitness skin;
    // While witness exists, the window's skinning reaches the SkinWitness above.
    ScopedSeam<Skin> witness(&skin);

    // Built with new and loaded directly rather than through showNew, so only load() is exercised.
    auto *window = new ChapterWindow;
    window->load();

    // A single skin call that already sees the run-time option left and the layout's button left
    // proves the layout ran first. The empty movie then proves the movie was set only after
    // skinning.
    QCOMPARE(skin.windows, 1);
    QCOMPARE(skin.chapterLeft, ChapterWindowLayout::ChapterOptionsLeft);
    QCOMPARE(skin.openLeft, ChapterWindowLayout::buttonLeft(Twips::windowWidth(window), 2895));
    QCOMPARE(skin.movieThen, QString());
    // After skinning, the log shows the movie file from the book folder being set and then looping
    // turned on, in that order.
    QCOMPARE(recorders.log, QStringList({QStringLiteral("Movie ") + env.book() + QStringLiteral("Tov2.swf"),
                                         QStringLiteral("Loop true")}));
    QCOMPARE(window->headerMovie->movie(), env.book() + QStringLiteral("Tov2.swf"));
    delete window;

    // The real program's road: the window goes to the skin under its own name.
    Recorders shown;
    // showNew is recorded by the fresh Recorders; its first logged call must be the skin request
    // under the window's object name.
    ChapterWindow::showNew();
    QCOMPARE(shown.log.first(), QStringLiteral("SkinWindow ChapterWindow"));
}

// With the stored skin, as the program shows it, no caption is cut off at its option's
// designed width.
void TestChapterWindow::skinnedCaptionsShowWhole()
{
    TestEnvironment env;
    Recorders recorders;
    // Installs Skin::real() so the stored style sheet is applied, as the program shows it.
    ScopedSeam<Skin> realSkin(&Skin::real());
    ChapterWindow *window = ChapterWindow::showNew();

    QVERIFY2(!window->styleSheet().isEmpty(), "the window skin is missing from the program");
    QList<QRadioButton *> options = window->chapterOptions;
    options << window->introductionOption << window->indexOption << window->coverOption;
    // Each option's preferred width under that style must fit its actual width; the failure
    // message gives both numbers.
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

    // Each row applies one formula to (size, control size). Centring gives (15360 − 11625) / 2 =
    // 1867.5; a control wider than the area gives (11400 − 11625) / 2 = −112.5.
    QTest::newRow("Movie centred keeps the half twip") << "movieLeft" << 15360.f << 11625.f << 1867.5f;
    QTest::newRow("Movie wider than the client area is cut on both sides")
        << "movieLeft" << 11400.f << 11625.f << -112.5f;
    // Four fifths of the free width, multiplying first: (15360 − 2895) × 4 / 5 = 49860 / 5 = 9972.
    // A free width of 1 gives 0.8, so the fraction is kept.
    QTest::newRow("Buttons at four fifths of the free width (times 4 before dividing)")
        << "buttonLeft" << 15360.f << 2895.f << 9972.f;
    // The middle is (11520 − 495) / 2 = 5512.5. Open sits 300 above it, at 5212.5, and Print 300
    // below, at 5812.5.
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

    // Maps row names to the layout functions so the table can pick a formula by name.
    const QMap<QString, std::function<float(float, float)>> formulas = {
        {QStringLiteral("movieLeft"), ChapterWindowLayout::movieLeft},
        {QStringLiteral("buttonLeft"), ChapterWindowLayout::buttonLeft},
        {QStringLiteral("openTop"), ChapterWindowLayout::openTop},
        {QStringLiteral("printTop"), ChapterWindowLayout::printTop},
    };
    // Guards the lookup: indexing a const QMap with an unknown name yields an empty std::function,
    // and calling that throws.
    QVERIFY(formulas.contains(formula));
    QCOMPARE(formulas[formula](size, controlSize), expected);
}

// The window applies the formulas: the movie from the client width, the buttons from the
// outer size, both option columns at their run-time places; again on every activation.
void TestChapterWindow::layoutOnTheWindow()
{
    TestEnvironment env;
    Recorders recorders;

    // A window that is never shown, activated by hand, has a client width of 11400. That puts the
    // 11625-wide movie at −112.5, matching the clipped row of layoutFigures.
    auto *designed = new ChapterWindow;
    designed->activate();
    QCOMPARE(Twips::scaleWidth(designed), 11400.0f);
    QCOMPARE(Twips::left(designed->headerMovie), -112.5f);
    delete designed;

    ChapterWindow *window = ChapterWindow::showNew();
    // Waits for the maximised, active state so the sizes read below are the final ones.
    QTRY_VERIFY(window->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(window->isActiveWindow());
    // Put a control astray; the next activation must bring everything back.
    Twips::setLeft(window->openButton, 0);
    Twips::setLeft(window->chapterOptions[3], 3720);
    // A WindowActivate event sent straight to the window must rerun the layout and undo both
    // moves.
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activation);

    // The movie is placed from the client scale width, while the buttons are placed from the outer
    // window size.
    QCOMPARE(Twips::left(window->headerMovie),
             ChapterWindowLayout::movieLeft(Twips::scaleWidth(window), 11625));
    QCOMPARE(Twips::top(window->headerMovie), 0.0f);
    for (QPushButton *button : {window->openButton, window->printButton})
        QCOMPARE(Twips::left(button),
                 ChapterWindowLayout::buttonLeft(Twips::windowWidth(window), 2895));
    QCOMPARE(Twips::top(window->openButton),
             ChapterWindowLayout::openTop(Twips::windowHeight(window), 495));
    QCOMPARE(Twips::top(window->printButton),
             ChapterWindowLayout::printTop(Twips::windowHeight(window), 495));
    // Cover, introduction and index end up at 600 and the chapter column at 4000, whatever they
    // had been moved to.
    for (QRadioButton *option :
         {window->introductionOption, window->indexOption, window->coverOption})
        QCOMPARE(Twips::left(option), 600.0f);
    for (QRadioButton *option : window->chapterOptions)
        QCOMPARE(Twips::left(option), 4000.0f);
}

void TestChapterWindow::chapterIndexFollowsChapterClicksOnly()
{
    TestEnvironment env;
    Recorders recorders;
    ChapterWindow *window = ChapterWindow::showNew();
    QTRY_VERIFY(window->isActiveWindow());
    // A real click on the option's circle.
    auto click = [](QRadioButton *option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    };

    click(window->chapterOptions[4]);
    QVERIFY(window->chapterOptions[4]->isChecked());
    QCOMPARE(window->ChapterIndex, qint16(4));
    // Cover, introduction and index become checked but leave ChapterIndex at 4.
    for (QRadioButton *other :
         {window->coverOption, window->introductionOption, window->indexOption}) {
        click(other);
        QVERIFY(other->isChecked());
        QCOMPARE(window->ChapterIndex, qint16(4));
    }
    click(window->chapterOptions[12]);
    QCOMPARE(window->ChapterIndex, qint16(12));
    // The arrow keys move the selection through the chapters as clicks do.
    QTest::keyClick(window->chapterOptions[12], Qt::Key_Up);
    QVERIFY(window->chapterOptions[11]->isChecked());
    QCOMPARE(window->ChapterIndex, qint16(11));
}

void TestChapterWindow::keysInOptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opens"); // how many times the open action ran

    // Return in any of the 16 options opens once.
    for (const QString &name : tabOrderNames().mid(0, 16))
        QTest::newRow(qPrintable(QStringLiteral("Return in %1 opens once").arg(name)))
            << name << int(Qt::Key_Return) << 1;
    QTest::newRow("Keypad Enter in a chapter opens once")
        << "chapterOption_7" << int(Qt::Key_Enter) << 1;
    QTest::newRow("Keypad Enter in Index opens once") << "indexOption" << int(Qt::Key_Enter) << 1;
    // Space only checks the focused option; a letter and Escape do nothing.
    QTest::newRow("Space in a chapter only selects")
        << "chapterOption_7" << int(Qt::Key_Space) << 0;
    QTest::newRow("Space in Cover only selects") << "coverOption" << int(Qt::Key_Space) << 0;
    QTest::newRow("A letter does nothing") << "introductionOption" << int(Qt::Key_O) << 0;
    QTest::newRow("Escape does nothing") << "chapterOption_0" << int(Qt::Key_Escape) << 0;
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
    // The reader and chapter 1 are present, so an open can start the reader without any message.
    ReaderPath = env.scratchFile(QStringLiteral("reader/acroread"));
    const QString chapter1 = env.addFile(QStringLiteral("Chapters/C1.pdf"));
    ChapterWindow *window = ChapterWindow::showNew();
    QRadioButton *target = control<QRadioButton>(window, option);
    QVERIFY(target);

    // One key press on the named option, which need not be the checked one.
    QTest::keyClick(target, Qt::Key(key));

    // Each open is expected to start the reader on chapter 1, since Enter acts on the current
    // selection and nothing else was chosen.
    QStringList expected;
    for (int i = 0; i < opens; ++i)
        expected << QStringLiteral("StartReader %1 [%2]").arg(ReaderPath, chapter1);
    // Only StartReader entries are compared. No message box may appear, so Enter neither reports a
    // missing file nor asks anything.
    QCOMPARE(recorders.entries(QStringLiteral("StartReader")), expected);
    QVERIFY(recorders.boxes.isEmpty());
    // Space must also check the option it was pressed on.
    if (key == Qt::Key_Space)
        QVERIFY(target->isChecked());
}

LEXIVO_TEST_MAIN(TestChapterWindow)
#include "tst_chapterwindow.moc"
