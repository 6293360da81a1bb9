#include "CliIo.h"

void CliMessageSink::showMessage(const QString& text)
{
    printError(m_err, m_subject.isEmpty() ? text : m_subject + QStringLiteral(": ") + text);
}

void printError(QTextStream& err, const QString& text)
{
    err << "trovix-cli: " << text << Qt::endl;
}
