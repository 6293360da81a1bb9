#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Bounds on what a CSV file may hold before it is refused as not a password export.
struct CsvLimits
{
    qint64 maxFileBytes = 64 << 20;
    int maxRows = 200000; // records after the header
    int maxFields = 64;   // per record
    qsizetype maxFieldBytes = 1 << 20;
};

// Reads CSV text record by record (RFC 4180): fields separated by commas, records by CR LF,
// LF or a lone CR; a field in double quotes may hold commas, line breaks and doubled quotes.
// A UTF-8 byte order mark at the start is skipped; text that is not UTF-8 is refused.
// Works on bytes held by the caller and allocates no more than the fields it returns.
class CsvReader
{
public:
    explicit CsvReader(QByteArrayView data, const CsvLimits& limits = {});

    // The next record into *fields. False at the end and on an error, which error() names
    // (with the line where it happened); after an error every call returns false.
    bool next(QStringList* fields);
    // The line (1-based) where the record last returned began.
    int recordLine() const { return m_recordLine; }
    const QString& error() const { return m_error; }
    const CsvLimits& limits() const { return m_limits; }

private:
    bool fail(const QString& what);
    bool readQuoted(QByteArray* field);
    bool appendField(QByteArrayView bytes, QStringList* fields);
    void countLineBreak();

    QByteArrayView m_data;
    CsvLimits m_limits;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_recordLine = 0;
    int m_records = 0;
    QString m_error;
};
