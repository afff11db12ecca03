#include "outside/movieload.h"

#include "outside/ordinaryfile.h"
#include "outside/swfplayback.h"

#include <QPromise>

#include <memory>
#include <system_error>
#include <thread>

QFuture<QByteArray> LoadPlayableMovie(const QString &file, bool loop)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    // Detached, not from a thread pool: a pool waits for its threads as the program ends.
    try {
        std::thread([promise, file, loop] {
            const QByteArray bytes =
                ReadOrdinaryFile(file, MaxMovieFileBytes).value_or(QByteArray());
            promise->addResult(PlayableMovie(bytes, loop));
            promise->finish();
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: no movie, as for a file that cannot be read.
        promise->finish();
    }
    return future;
}
