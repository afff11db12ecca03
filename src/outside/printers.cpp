#include "outside/printers.h"

#include "outside/enginefolder.h"
#include "outside/seam.h"

#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {

// One count: the engine folder's printer count runs as a process of its own and is ended
// when the print system keeps it waiting past the deadline. Belongs to the context, so it
// ends (and ends the process) when the context goes.
class PrinterCountJob final : public QObject {
public:
    PrinterCountJob(QObject *context, std::function<void(int)> answer)
        : QObject(context), m_answer(std::move(answer))
    {
        m_deadline.setSingleShot(true);
        m_deadline.setInterval(PrinterCountDeadlineMs);
        connect(&m_deadline, &QTimer::timeout, this, [this] { finish(0); });
        connect(&m_process, &QProcess::finished, this, [this] {
            if (m_answer)
                finish(counted());
            else
                deleteLater(); // ended after the deadline
        });
        connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finish(0);
        });
        // What the print system has to say goes where the program's own messages go.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardInputFile(QProcess::nullDevice());
    }

    ~PrinterCountJob() override
    {
        // The context went during the count: the count goes with it.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }

    void start()
    {
        m_deadline.start();
        m_process.start(EngineFolder() + QStringLiteral("printercount"), {});
    }

private:
    int counted()
    {
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            return 0;
        bool ok = false;
        const int printers = m_process.readAllStandardOutput().trimmed().toInt(&ok);
        return ok && printers > 0 ? printers : 0;
    }

    void finish(int printers)
    {
        if (!m_answer)
            return; // answered already (the deadline and the process's end can both come)
        m_deadline.stop();
        // The answer comes from the event loop, never from inside the process's signals: it
        // may show a message and wait in it.
        QMetaObject::invokeMethod(
            parent(), [answer = std::move(m_answer), printers] { answer(printers); },
            Qt::QueuedConnection);
        m_answer = nullptr;
        if (m_process.state() == QProcess::NotRunning)
            deleteLater();
        else
            m_process.kill(); // the job goes when the process has ended
    }

    std::function<void(int)> m_answer;
    QProcess m_process;
    QTimer m_deadline;
};

class ProcessPrinters final : public Printers {
public:
    void count(QObject *context, std::function<void(int)> answer) override
    {
        (new PrinterCountJob(context, std::move(answer)))->start();
    }
};

} // namespace

Printers &Printers::real()
{
    static ProcessPrinters printers;
    return printers;
}

void CountPrinters(QObject *context, std::function<void(int)> answer)
{
    Seam<Printers>::get().count(context, std::move(answer));
}
