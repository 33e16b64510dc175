#pragma once

#include <QString>

#include <optional>

// Where olva-server keeps its data, as given to --db (or OLVA_DB): a SQLite
// file, or a PostgreSQL database named by a libpq URI:
//     postgresql://USER[:PASSWORD]@HOST[:PORT]/DB
//     postgresql://USER@/DB?host=/socket/dir&port=N
struct DatabaseLocation
{
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;

    QString sqlitePath; // Sqlite only

    // Postgres only; empty or 0: libpq's default.
    QString host; // a name, an address, or a Unix socket folder ("/...")
    int port = 0;
    QString user;
    QString password;
    QString database;
    // Further libpq settings from the query, e.g. "sslmode=require",
    // separated by ';' (QPSQL's connect options).
    QString options;

    bool isPostgres() const { return kind == Kind::Postgres; }

    // A PostgreSQL URI when the text starts with "postgresql://" or
    // "postgres://", a SQLite path otherwise; nullopt and `error` (which
    // never repeats a password) for a URI that cannot be read.
    static std::optional<DatabaseLocation> parse(const QString& text, QString* error);

    // For log lines and errors: the path, or the URI without its password.
    QString displayName() const;
};
