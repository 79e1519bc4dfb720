#ifndef KDNPdmPeerSql_h
#define KDNPdmPeerSql_h
// A thin layer over SQLite for the peer's store: one connection, prepared
// statements whose values are always bound (never spliced into the SQL text),
// and transactions that roll back unless committed.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class KDNPdmPeerSqlDatabase;

class KDNPdmPeerSqlStatement {
 public:
  KDNPdmPeerSqlStatement(KDNPdmPeerSqlDatabase& iDatabase, const char* iSql);
  ~KDNPdmPeerSqlStatement();
  KDNPdmPeerSqlStatement(const KDNPdmPeerSqlStatement&) = delete;
  KDNPdmPeerSqlStatement& operator=(const KDNPdmPeerSqlStatement&) = delete;

  // Parameters are numbered from 1; each returns the statement for chaining.
  KDNPdmPeerSqlStatement& Bind(int iIndex, std::string_view iText);
  KDNPdmPeerSqlStatement& Bind(int iIndex, int64_t iValue);
  KDNPdmPeerSqlStatement& BindNull(int iIndex);
  // True while a row is there; false at the end. An error throws
  // KDNPdmPeerSqlError.
  bool Step();
  // Runs a statement that returns no row.
  void Run();
  // Makes the statement ready to run again with new values.
  void Reset();

  std::string Text(int iColumn) const;
  int64_t Integer(int iColumn) const;
  bool IsNull(int iColumn) const;

 private:
  KDNPdmPeerSqlDatabase& m_Database;
  sqlite3_stmt* m_Statement = nullptr;
};

struct KDNPdmPeerSqlError {
  std::string text;
  bool busy = false;  // the store stayed locked by another request too long
};

class KDNPdmPeerSqlDatabase {
 public:
  KDNPdmPeerSqlDatabase() = default;
  ~KDNPdmPeerSqlDatabase();
  KDNPdmPeerSqlDatabase(const KDNPdmPeerSqlDatabase&) = delete;
  KDNPdmPeerSqlDatabase& operator=(const KDNPdmPeerSqlDatabase&) = delete;

  // Opens (iCreate: creates when missing) the database file; false with the
  // reason otherwise. The connection waits up to iBusyMilliseconds for a lock
  // another process holds.
  bool Open(const std::string& iPath, bool iCreate, int iBusyMilliseconds, std::string& oProblem);
  bool IsOpen() const { return m_Handle != nullptr; }
  // Runs SQL text without values (schema and pragmas only).
  void Execute(const char* iSql);
  int64_t LastInsertId() const;
  int Changes() const;

  sqlite3* Handle() { return m_Handle; }
  [[noreturn]] void Fail(const char* iWhat, int iCode);

 private:
  sqlite3* m_Handle = nullptr;
};

// BEGIN IMMEDIATE on construction (the write lock is taken at once, so two
// requests never interleave their reads and writes); ROLLBACK on destruction
// unless Commit was called. Commit resets every statement of the connection
// still on a row first: none may be read after the commit.
class KDNPdmPeerSqlTransaction {
 public:
  explicit KDNPdmPeerSqlTransaction(KDNPdmPeerSqlDatabase& iDatabase);
  ~KDNPdmPeerSqlTransaction();
  KDNPdmPeerSqlTransaction(const KDNPdmPeerSqlTransaction&) = delete;
  KDNPdmPeerSqlTransaction& operator=(const KDNPdmPeerSqlTransaction&) = delete;
  void Commit();

 private:
  KDNPdmPeerSqlDatabase& m_Database;
  bool m_Open = false;
};

#endif
