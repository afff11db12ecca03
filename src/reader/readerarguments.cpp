#include "reader/readerarguments.h"

namespace {

bool isSwitch(const QString &argument, QLatin1StringView name)
{
    return argument.compare(name, Qt::CaseInsensitive) == 0;
}

// A document is named by a path. A switch or an option (say --help) standing where the
// document belongs is a mistake on the command line, not a file to look for; the book
// always passes full paths, which never start with a dash.
bool namesDocument(const QString &argument)
{
    return !argument.isEmpty() && !argument.startsWith(u'-') &&
           !isSwitch(argument, QLatin1StringView("/p")) &&
           !isSwitch(argument, QLatin1StringView("/h"));
}

} // namespace

ReaderRequest ParseReaderArguments(const QStringList &arguments)
{
    using Action = ReaderRequest::Action;
    if (arguments.size() == 1 && namesDocument(arguments[0]))
        return {Action::Open, arguments[0]};
    if (arguments.size() == 3 && isSwitch(arguments[0], QLatin1StringView("/p")) &&
        isSwitch(arguments[1], QLatin1StringView("/h")) && namesDocument(arguments[2]))
        return {Action::Print, arguments[2]};
    return {};
}

QString ReaderUsage()
{
    return QStringLiteral("usage: lexivo-reader DOCUMENT (opens it) | lexivo-reader /p /h DOCUMENT "
                          "(prints it on the default printer)");
}
