#include "platform/Prompter.h"

#include <QDebug>

namespace {

class LoggingPrompter : public Prompter {
public:
    int alert(const QString& title, const QString& message, const QStringList& buttons) override
    {
        qInfo().noquote() << "Alert:" << title << "-" << message;
        return buttons.isEmpty() ? -1 : 0;
    }
    QString savePath(const QString& title, const QString&, const QString&) override
    {
        qInfo().noquote() << "Save panel:" << title;
        return {};
    }
    QStringList openPaths(const QString& title, const QString&) override
    {
        qInfo().noquote() << "Open panel:" << title;
        return {};
    }
};

Prompter*& installed()
{
    static Prompter* prompter = nullptr;
    return prompter;
}

} // namespace

Prompter::~Prompter() = default;

Prompter& Prompter::shared()
{
    static LoggingPrompter fallback;
    return installed() ? *installed() : fallback;
}

void Prompter::setShared(Prompter* prompter)
{
    installed() = prompter;
}
