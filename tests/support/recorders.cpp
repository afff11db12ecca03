/*
 * One object, Impl, stands in for every outside service at once: it inherits each service's
 * interface and answers each call by appending a line to the Recorders log and filling the
 * matching public fields. The constructor registers it with every Seam; the destructor sets each
 * Seam back to nullptr and only then deletes it. Replies come from fields the test sets
 * beforehand: answers, readerStarts, printerCount and holdPrinterCount.
 */
#include "support/recorders.h"

#include "outside/seam.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// A null widget logs as "(none)", so log lines keep their shape.
QString nameOf(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

// The engine Impl::create hands out. It writes into the same log as the other services, so movie
// calls appear in order among them.
class RecordingMovieEngine final : public MovieEngine {
public:
    explicit RecordingMovieEngine(QStringList &log) : m_log(log) {}
    void setMovie(const QString &file) override { m_log << QStringLiteral("Movie ") + file; }
    void setLoop(bool loop) override
    {
        m_log << (loop ? QStringLiteral("Loop true") : QStringLiteral("Loop false"));
    }
    void setPlay(bool play) override
    {
        m_log << (play ? QStringLiteral("Play true") : QStringLiteral("Play false"));
    }

private:
    // A reference to the Recorders log, which must outlive the engine.
    QStringList &m_log;
};

} // namespace

struct Recorders::Impl final : MessageBoxes,
                               Shell,
                               ReaderStarter,
                               Printers,
                               ProgramEnd,
                               Skin,
                               Sound,
                               MovieEngines {
    explicit Impl(Recorders &r) : r(r) {}
    Recorders &r;

    // The style goes first and the text after, as in "MsgBox 16 ...". Queued answers are used in
    // order; once none are left, a question gets AnswerYes and any other style AnswerOk.
    int show(QWidget *, const QString &text, int style) override
    {
        r.log << QStringLiteral("MsgBox %1 %2").arg(style).arg(text);
        r.boxes.append({text, style});
        if (!r.answers.isEmpty())
            return r.answers.takeFirst();
        return style == MsgQuestion ? AnswerYes : AnswerOk;
    }
    void open(QWidget *owner, const QString &target) override
    {
        // opened and openedBy each gain one entry per call, so their indexes match.
        r.log << QStringLiteral("ShellOpen ") + target;
        r.opened << target;
        r.openedBy << nameOf(owner);
    }
    bool start(const QString &program, const QStringList &arguments) override
    {
        r.log << QStringLiteral("StartReader %1 [%2]").arg(program, arguments.join(QStringLiteral(", ")));
        r.starts.append({program, arguments});
        // The return value tells the caller whether the start worked, so a test can make the
        // reader fail to start by clearing readerStarts.
        return r.readerStarts;
    }
    void count(QObject *context, std::function<void(int)> answer) override
    {
        r.log << QStringLiteral("PrinterCount");
        // A held answer keeps its context in a QPointer, so answerPrinterCount can skip answers
        // whose object has since been destroyed.
        if (r.holdPrinterCount)
            heldCounts.append({context, std::move(answer)});
        else
            answer(r.printerCount);
    }
    void end() override
    {
        r.log << QStringLiteral("EndProgram");
        ++r.ends;
    }
    void skinWindow(QWidget *window) override { r.log << QStringLiteral("SkinWindow ") + nameOf(window); }
    void skinAsElement(QWidget *control, const QString &element) override
    {
        r.log << QStringLiteral("SkinAsElement %1 %2").arg(nameOf(control), element);
    }
    void playLoop(const QString &file) override { r.log << QStringLiteral("PlayLoop ") + file; }
    void stop() override { r.log << QStringLiteral("StopMusic"); }
    // Each engine created shares the log; the MovieControl argument is not used.
    std::unique_ptr<MovieEngine> create(MovieControl *) override
    {
        return std::make_unique<RecordingMovieEngine>(r.log);
    }

    struct HeldCount {
        QPointer<QObject> context;
        std::function<void(int)> answer;
    };
    QList<HeldCount> heldCounts;
};

void Recorders::answerPrinterCount()
{
    // As the real count: no answer for a context that has gone.
    for (const Impl::HeldCount &held : std::exchange(d->heldCounts, {})) {
        if (held.context)
            held.answer(printerCount);
    }
}

// Impl keeps a reference back to this Recorders, so its overrides write straight into log and the
// other public fields.
Recorders::Recorders() : d(new Impl(*this))
{
    Seam<MessageBoxes>::replace(d);
    Seam<Shell>::replace(d);
    Seam<ReaderStarter>::replace(d);
    Seam<Printers>::replace(d);
    Seam<ProgramEnd>::replace(d);
    Seam<Skin>::replace(d);
    Seam<Sound>::replace(d);
    Seam<MovieEngines>::replace(d);
}

Recorders::~Recorders()
{
    // Every Seam is cleared before d is deleted, so no later service call can reach a deleted
    // Impl.
    Seam<MessageBoxes>::replace(nullptr);
    Seam<Shell>::replace(nullptr);
    Seam<ReaderStarter>::replace(nullptr);
    Seam<Printers>::replace(nullptr);
    Seam<ProgramEnd>::replace(nullptr);
    Seam<Skin>::replace(nullptr);
    Seam<Sound>::replace(nullptr);
    Seam<MovieEngines>::replace(nullptr);
    delete d;
}

QStringList Recorders::entries(const QString &prefix) const
{
    // Matching lines keep their log order; an empty prefix returns the whole log.
    QStringList found;
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}
