// SQLite for the peer's store.

#include "KDNPdmPeerSql.h"

#include <sqlite3.h>

// The v2 close puts off the real closing while statements of the connection are unfinalized, so a
// statement destroyed after its database can still be finalized.
KDNPdmPeerSqlDatabase::~KDNPdmPeerSqlDatabase() {
  if (m_Handle) sqlite3_close_v2(m_Handle);
}

bool KDNPdmPeerSqlDatabase::Open(const std::string& iPath, bool iCreate, int iBusyMilliseconds,
                                 std::string& oProblem) {
  // NOMUTEX leaves out the connection's own lock: one thread at a time may use it.
  const int flags = SQLITE_OPEN_READWRITE | (iCreate ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(iPath.c_str(), &m_Handle, flags, nullptr);
  // SQLite usually gives a handle even when opening fails. It holds the message, which must be
  // read before the close, and it must be closed all the same; the null afterwards makes IsOpen
  // answer false.
  if (code != SQLITE_OK) {
    oProblem = "the store " + iPath + " cannot be opened: " +
               (m_Handle ? std::string(sqlite3_errmsg(m_Handle)) : std::string(sqlite3_errstr(code)));
    if (m_Handle) sqlite3_close_v2(m_Handle);
    m_Handle = nullptr;
    return false;
  }
  sqlite3_busy_timeout(m_Handle, iBusyMilliseconds);
  // Every request is a program of its own: closing the store must not
  // checkpoint the WAL each time (the periodic automatic checkpoint does).
  sqlite3_db_config(m_Handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(m_Handle, 1);
  return true;
}

void KDNPdmPeerSqlDatabase::Fail(const char* iWhat, int iCode) {
  KDNPdmPeerSqlError error;
  error.text = std::string(iWhat) + ": " + (m_Handle ? sqlite3_errmsg(m_Handle) : sqlite3_errstr(iCode));
  // With extended codes on, the low byte holds the primary code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF
  // is 5, SQLITE_BUSY. A plain comparison would miss it.
  error.busy = (iCode & 0xFF) == SQLITE_BUSY || (iCode & 0xFF) == SQLITE_LOCKED;
  throw error;
}

void KDNPdmPeerSqlDatabase::Execute(const char* iSql) {
  const int code = sqlite3_exec(m_Handle, iSql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail("store", code);
}

int64_t KDNPdmPeerSqlDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(m_Handle); }
int KDNPdmPeerSqlDatabase::Changes() const { return sqlite3_changes(m_Handle); }

KDNPdmPeerSqlStatement::KDNPdmPeerSqlStatement(KDNPdmPeerSqlDatabase& iDatabase, const char* iSql)
    : m_Database(iDatabase) {
  // After a failed prepare the statement is null, and a constructor that throws leaves no object
  // whose destructor would run: there is nothing to finalize.
  const int code = sqlite3_prepare_v2(iDatabase.Handle(), iSql, -1, &m_Statement, nullptr);
  if (code != SQLITE_OK) m_Database.Fail("store statement", code);
}

KDNPdmPeerSqlStatement::~KDNPdmPeerSqlStatement() { sqlite3_finalize(m_Statement); }

KDNPdmPeerSqlStatement& KDNPdmPeerSqlStatement::Bind(int iIndex, std::string_view iText) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound and go away
  // before Step.
  const int code = sqlite3_bind_text64(m_Statement, iIndex, iText.data(), iText.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code != SQLITE_OK) m_Database.Fail("store value", code);
  return *this;
}

KDNPdmPeerSqlStatement& KDNPdmPeerSqlStatement::Bind(int iIndex, int64_t iValue) {
  const int code = sqlite3_bind_int64(m_Statement, iIndex, iValue);
  if (code != SQLITE_OK) m_Database.Fail("store value", code);
  return *this;
}

KDNPdmPeerSqlStatement& KDNPdmPeerSqlStatement::BindNull(int iIndex) {
  const int code = sqlite3_bind_null(m_Statement, iIndex);
  if (code != SQLITE_OK) m_Database.Fail("store value", code);
  return *this;
}

bool KDNPdmPeerSqlStatement::Step() {
  const int code = sqlite3_step(m_Statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  m_Database.Fail("store", code);
}

void KDNPdmPeerSqlStatement::Run() {
  while (Step()) {
  }
  Reset();
}

void KDNPdmPeerSqlStatement::Reset() {
  // A reset repeats the error of the last step, which Step has already thrown, so its code is not
  // looked at. It keeps the bindings; clearing them makes a value the caller forgets NULL instead
  // of the previous row's.
  sqlite3_reset(m_Statement);
  sqlite3_clear_bindings(m_Statement);
}

std::string KDNPdmPeerSqlStatement::Text(int iColumn) const {
  // The text is asked for first, as that may convert the value; the byte count then belongs to the
  // converted text. NULL comes out as an empty string, so use IsNull where the two differ.
  const unsigned char* text = sqlite3_column_text(m_Statement, iColumn);
  const int length = sqlite3_column_bytes(m_Statement, iColumn);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)) : std::string();
}

int64_t KDNPdmPeerSqlStatement::Integer(int iColumn) const { return sqlite3_column_int64(m_Statement, iColumn); }

bool KDNPdmPeerSqlStatement::IsNull(int iColumn) const {
  return sqlite3_column_type(m_Statement, iColumn) == SQLITE_NULL;
}

KDNPdmPeerSqlTransaction::KDNPdmPeerSqlTransaction(KDNPdmPeerSqlDatabase& iDatabase) : m_Database(iDatabase) {
  m_Database.Execute("BEGIN IMMEDIATE");
  m_Open = true;
}

KDNPdmPeerSqlTransaction::~KDNPdmPeerSqlTransaction() {
  // The result is dropped: a destructor may run while an exception is under way and must not throw
  // another.
  if (m_Open) sqlite3_exec(m_Database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void KDNPdmPeerSqlTransaction::Commit() {
  // A statement left on a row (a lookup of one row) keeps its read open, and
  // the automatic checkpoint after the commit cannot run while one is: every
  // request would then add to the WAL, which every request reads whole when
  // it opens the store. What was read is in the caller's hands already.
  sqlite3* handle = m_Database.Handle();
  for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement;
       statement = sqlite3_next_stmt(handle, statement))
    if (sqlite3_stmt_busy(statement)) sqlite3_reset(statement);
  // If this throws, the transaction still counts as open and the destructor rolls it back.
  m_Database.Execute("COMMIT");
  m_Open = false;
}
