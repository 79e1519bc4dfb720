// The store of the PDM server stand-in: tables, vault, journal, hooks and the
// admin personality.

#include "KDNPdmPeerStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <set>

#include "CATFileIO.h"
#include "CATPathUtil.h"
#include "KDNPdmPeerControl.h"
#include "KDNPdmPeerDigest.h"
#include "KDNPdmPeerFixture.h"

namespace {

// How long a request waits for the store another run holds.
constexpr int StoreBusyMilliseconds = 20000;

// IF NOT EXISTS lets the text run against a store that has its tables already; it does not add a
// new column to a table that exists. No foreign keys are declared: Check looks for dangling
// references instead. Items and relations share item_attrs and kdninfo, which know a row's owner
// by its key alone. In vault each version of a file is a row and is_latest marks the one in force;
// in hooks, call 0 stands for every call of the action.
const char* const StoreTables = R"SQL(
CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(name TEXT PRIMARY KEY, salt TEXT NOT NULL, verifier TEXT NOT NULL,
  md5_verifier TEXT NOT NULL, enabled INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, user TEXT NOT NULL, database_name TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL, expires INTEGER NOT NULL, valid INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS session_attrs(session TEXT NOT NULL DEFAULT '', name TEXT NOT NULL, value TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(session, name));
CREATE TABLE IF NOT EXISTS databases(name TEXT PRIMARY KEY, position INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS classes(name TEXT PRIMARY KEY, kind TEXT NOT NULL, file_type TEXT NOT NULL DEFAULT '',
  is_part INTEGER NOT NULL DEFAULT 0, left_classes TEXT NOT NULL DEFAULT '', right_classes TEXT NOT NULL DEFAULT '',
  left_to_right TEXT NOT NULL DEFAULT '', right_to_left TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS items(key TEXT PRIMARY KEY, class TEXT NOT NULL, config_id TEXT NOT NULL,
  generation INTEGER NOT NULL DEFAULT 1, is_current INTEGER NOT NULL DEFAULT 1, modified_on TEXT NOT NULL DEFAULT '',
  locked_by TEXT NOT NULL DEFAULT '', position INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS items_config ON items(config_id, generation);
CREATE INDEX IF NOT EXISTS items_class ON items(class, is_current);
CREATE TABLE IF NOT EXISTS item_attrs(key TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(key, name));
CREATE INDEX IF NOT EXISTS item_attrs_value ON item_attrs(name, value);
CREATE TABLE IF NOT EXISTS kdninfo(key TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(key, name));
CREATE TABLE IF NOT EXISTS relations(key TEXT PRIMARY KEY, class TEXT NOT NULL, left_key TEXT NOT NULL,
  right_key TEXT NOT NULL, position INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS relations_left ON relations(left_key);
CREATE INDEX IF NOT EXISTS relations_right ON relations(right_key);
CREATE TABLE IF NOT EXISTS vault(id INTEGER PRIMARY KEY, item_key TEXT NOT NULL, file_key TEXT NOT NULL,
  file_name TEXT NOT NULL, version INTEGER NOT NULL, checksum TEXT NOT NULL, size INTEGER NOT NULL,
  last_update TEXT NOT NULL, is_latest INTEGER NOT NULL DEFAULT 1);
CREATE INDEX IF NOT EXISTS vault_item ON vault(item_key, is_latest);
CREATE TABLE IF NOT EXISTS multishape_files(file_key TEXT PRIMARY KEY, item_key TEXT NOT NULL, file_name TEXT NOT NULL,
  part_number TEXT NOT NULL, attrs TEXT NOT NULL, checksum TEXT NOT NULL, size INTEGER NOT NULL,
  last_update TEXT NOT NULL, UNIQUE(item_key, file_name));
CREATE TABLE IF NOT EXISTS hooks(id INTEGER PRIMARY KEY, action TEXT NOT NULL, call INTEGER NOT NULL DEFAULT 0,
  setting TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS journal(id INTEGER PRIMARY KEY, time TEXT NOT NULL, personality TEXT NOT NULL,
  action TEXT NOT NULL, call INTEGER NOT NULL, arguments TEXT NOT NULL, request TEXT NOT NULL DEFAULT '',
  response TEXT NOT NULL DEFAULT '', exit_code INTEGER, state TEXT NOT NULL, note TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS journal_action ON journal(action);
)SQL";

// The separator goes before every part but the first: "a" and "b" with "|" give "a|b". No parts
// give an empty text.
std::string StoreJoin(const std::vector<std::string>& iParts, const char* iSeparator) {
  std::string out;
  for (size_t i = 0; i < iParts.size(); ++i) out += (i ? iSeparator : "") + iParts[i];
  return out;
}

// Accepts a SHA-256 in the form the vault uses for its file names: 64 digits, lower case. An
// upper-case digest is refused.
bool StoreIsHex(const std::string& iText) {
  if (iText.size() != 64) return false;
  for (char c : iText)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// "sqlite:/data/s.db" gives "/data/s.db"; the bare prefix is refused. oPath is left alone on
// false, and KDNPdmPeerAdmin relies on that to take a plain path as it stands.
bool KDNPdmPeerStore::PathOfAddress(const std::string& iAddress, std::string& oPath) {
  const std::string prefix = "sqlite:";
  if (iAddress.compare(0, prefix.size(), prefix) != 0 || iAddress.size() == prefix.size()) return false;
  oPath = iAddress.substr(prefix.size());
  return true;
}

// The exact form "salt:password" is part of the stored data: with another separator or order, the
// verifiers already in the users table would no longer match.
std::string KDNPdmPeerStore::Verifier(const std::string& iSalt, const std::string& iPassword) {
  return KDNPdmPeerSha256(iSalt + ":" + iPassword);
}

bool KDNPdmPeerStore::Open(const std::string& iPath, bool iCreate, std::string& oProblem) {
  m_Path = iPath;
  m_Vault = iPath + ".vault";
  struct stat status {};
  // A missing folder says so: the store cannot be made there either.
  const size_t iSlash = iPath.rfind('/');
  // "a/b.db" gives "a", a bare "b.db" gives ".", and "/b.db", whose slash is at 0, gives "/"
  // rather than an empty name.
  const std::string folder = iSlash == std::string::npos ? std::string(".") : iPath.substr(0, iSlash ? iSlash : 1);
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    oProblem = (iCreate ? "the store " + iPath + " cannot be made: " : "no store at " + iPath + ": ") + "the folder " +
               folder + " does not exist; make the folder first";
    return false;
  }
  // Opening without SQLITE_OPEN_CREATE would fail here too, but this message tells the user how to
  // get a store.
  if (!iCreate && ::stat(iPath.c_str(), &status) != 0) {
    oProblem = "no store at " + iPath + "; seed one first (KDNPdmPeer admin sqlite:" + iPath + " seed FIXTURE.xml)";
    return false;
  }
  if (iCreate && ::stat(iPath.c_str(), &status) != 0) {
    // A new store is readable by its owner only (its WAL and shared-memory
    // files take the same mode): it holds password verifiers and sessions.
    const int fd = ::open(iPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  if (!m_Database.Open(iPath, iCreate, StoreBusyMilliseconds, oProblem)) return false;
  try {
    // WAL mode lets readers go on while one request writes; it is recorded in the database file.
    m_Database.Execute("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL syncs at checkpoints, not at each commit: a power failure may lose the
    // last commits but does not corrupt the database.
    m_Database.Execute("PRAGMA synchronous=NORMAL");
    // Every request is a program of its own that opens the store first and
    // so reads the whole WAL: keep it short.
    m_Database.Execute("PRAGMA journal_size_limit=4194304");
    // Counted in pages: with 4096-byte pages, 256 of them are 1 MiB, after which a commit tries to
    // checkpoint. The size limit above, 4 MiB, is what a WAL file that grew larger is cut back to.
    m_Database.Execute("PRAGMA wal_autocheckpoint=256");
    m_Database.Execute("PRAGMA foreign_keys=OFF");
    if (iCreate) {
      // One transaction for the whole schema, so that a failure halfway leaves no store with half
      // its tables.
      KDNPdmPeerSqlTransaction transaction(m_Database);
      CreateTables();
      transaction.Commit();
    }
  } catch (const KDNPdmPeerSqlError& error) {
    oProblem = "the store " + iPath + ": " + error.text;
    return false;
  }
  // An existing vault is accepted, since seeding a store again comes through here. Without iCreate
  // a missing vault is not noticed until GetFile or PutFile needs it.
  if (iCreate && ::mkdir(m_Vault.c_str(), 0700) != 0 && errno != EEXIST) {
    oProblem = "the vault " + m_Vault + " cannot be made";
    return false;
  }
  return true;
}

void KDNPdmPeerStore::CreateTables() { m_Database.Execute(StoreTables); }

// The default stands for a missing row only; a value stored as an empty text comes back empty.
std::string KDNPdmPeerStore::Meta(const std::string& iName, const std::string& iDefault) {
  KDNPdmPeerSqlStatement s(m_Database, "SELECT value FROM meta WHERE name = ?");
  s.Bind(1, iName);
  return s.Step() ? s.Text(0) : iDefault;
}

void KDNPdmPeerStore::SetMeta(const std::string& iName, const std::string& iValue) {
  KDNPdmPeerSqlStatement s(m_Database, "INSERT OR REPLACE INTO meta(name, value) VALUES(?, ?)");
  s.Bind(1, iName).Bind(2, iValue).Run();
}

// Reads and writes back in two statements, so the caller must hold a write transaction, or two
// requests could draw the same number. A rollback gives the number back. A new counter starts at
// 1, and since counters live in meta, Init and Seed start them over.
long KDNPdmPeerStore::NextNumber(const std::string& iCounter) {
  const long next = std::atol(Meta(iCounter, "0").c_str()) + 1;
  SetMeta(iCounter, std::to_string(next));
  return next;
}

// The file is named by the SHA-256 of its bytes, so equal contents share one file however many
// rows refer to it. It is no part of the SQL transaction: after a rollback the file stays without
// a row. Write the file before the row that names it, so that a committed row has its bytes.
bool KDNPdmPeerStore::PutFile(const std::string& iBytes, std::string& oChecksum, std::string& oProblem) {
  oChecksum = KDNPdmPeerSha256(iBytes);
  const std::string path = m_Vault + "/" + oChecksum;
  std::string existing;
  // The bytes are compared, not just the name: a file that was damaged on disk is written anew
  // instead of being kept.
  if (CATReadRegularFile(path, existing, iBytes.size() + 1, false) == 0 && existing == iBytes) return true;
  const int code = CATReplaceFile(path, iBytes);
  if (code != 0) {
    oProblem = "the vault file cannot be written: " + CATFileErrorText(code);
    return false;
  }
  return true;
}

// Returns the bytes only when they still hash to the name they are kept under. After a mismatch
// oBytes already holds what was read, so a caller must not use it when the result is false.
bool KDNPdmPeerStore::GetFile(const std::string& iChecksum, std::string& oBytes, std::string& oProblem) {
  // The checksum comes from the store; still, it names a vault file only as
  // one path component of hexadecimal digits.
  if (!StoreIsHex(iChecksum) || !CATIsSinglePathComponent(iChecksum)) {
    oProblem = "the vault entry has no valid checksum";
    return false;
  }
  // The limit passed is 1 << 30 bytes, 1 GiB.
  const int code = CATReadRegularFile(m_Vault + "/" + iChecksum, oBytes, size_t(1) << 30, false);
  if (code != 0) {
    oProblem = "the vault file is missing: " + CATFileErrorText(code);
    return false;
  }
  if (KDNPdmPeerSha256(oBytes) != iChecksum) {
    oProblem = "the vault file does not match its checksum";
    return false;
  }
  return true;
}

// Opens a transaction of its own, so it must not be called inside another: SQLite has no nested
// BEGIN. The row is committed as "running" before the request is worked on, so a run that dies
// leaves a trace with no exit code. The arguments are stored as given; masking a password is the
// caller's duty.
long KDNPdmPeerStore::JournalBegin(const std::string& iPersonality, const std::string& iAction,
                                   const std::vector<std::string>& iMaskedArguments, long& oCall) {
  KDNPdmPeerSqlTransaction transaction(m_Database);
  KDNPdmPeerSqlStatement count(m_Database, "SELECT COUNT(*) FROM journal WHERE action = ?");
  count.Bind(1, iAction);
  count.Step();
  // With two earlier runs of the action this one is call 3. The write lock is held from the count
  // to the insert, so two runs started together get different numbers.
  oCall = static_cast<long>(count.Integer(0)) + 1;
  KDNPdmPeerSqlStatement insert(m_Database,
                                "INSERT INTO journal(time, personality, action, call, arguments, state) "
                                "VALUES(?, ?, ?, ?, ?, 'running')");
  insert.Bind(1, KDNPdmPeerStoreNow()).Bind(2, iPersonality).Bind(3, iAction).Bind(4, int64_t(oCall));
  insert.Bind(5, StoreJoin(iMaskedArguments, "\n")).Run();
  // To be read before any other insert on this connection, which would replace it; JournalEnd
  // finds the run by this id.
  const long row = static_cast<long>(m_Database.LastInsertId());
  transaction.Commit();
  return row;
}

// Completes the row JournalBegin made. An id that is not in the journal changes nothing and raises
// no error.
void KDNPdmPeerStore::JournalEnd(long iRow, const std::string& iRequests, const std::string& iResponses,
                                 int iExitCode, const std::string& iNote) {
  KDNPdmPeerSqlStatement s(m_Database,
                           "UPDATE journal SET request = ?, response = ?, exit_code = ?, state = 'ended', "
                           "note = ? WHERE id = ?");
  s.Bind(1, iRequests).Bind(2, iResponses).Bind(3, int64_t(iExitCode)).Bind(4, iNote).Bind(5, int64_t(iRow)).Run();
}

// Writes the matching hooks as control-file text. For call 2 of "expand", a hook for all calls
// comes first under "[expand]", then one for that call under "[expand#2]"; hooks of the same call
// keep the order they were injected in. iCall 0 finds just the hooks for all calls.
std::string KDNPdmPeerStore::HookText(const std::string& iAction, long iCall) {
  KDNPdmPeerSqlStatement s(m_Database,
                           "SELECT call, setting FROM hooks WHERE action = ? AND (call = 0 OR call = ?) "
                           "ORDER BY call, id");
  s.Bind(1, iAction).Bind(2, int64_t(iCall));
  std::string text;
  while (s.Step())
    text += "[" + iAction + (s.Integer(0) ? "#" + std::to_string(s.Integer(0)) : std::string()) + "]\n" +
            s.Text(1) + "\n";
  return text;
}

// Rows go, tables stay, in one transaction. The files in the vault folder are not removed. The
// journal is emptied too, so call numbers start again at 1.
void KDNPdmPeerStore::Init() {
  KDNPdmPeerSqlTransaction transaction(m_Database);
  for (const char* table : {"meta", "users", "sessions", "session_attrs", "databases", "classes", "items",
                            "item_attrs", "kdninfo", "relations", "vault", "hooks", "journal"}) {
    const std::string sql = std::string("DELETE FROM ") + table;  // fixed table names only
    m_Database.Execute(sql.c_str());
  }
  transaction.Commit();
}

// Replaces the contents of the store by the fixture's in one transaction. Each early return false
// leaves through the transaction's destructor, which rolls back, so the old rows are there again;
// vault files written until then remain on disk.
bool KDNPdmPeerStore::Seed(const KDNPdmPeerFixture& f, std::string& oProblem) {
  try {
    KDNPdmPeerSqlTransaction transaction(m_Database);
    // The journal is not in this list: the record of past runs, and with it the call numbers of
    // JournalBegin, outlives a new seed.
    for (const char* table : {"meta", "users", "sessions", "session_attrs", "databases", "classes", "items",
                              "item_attrs", "kdninfo", "relations", "vault", "hooks"}) {
      const std::string sql = std::string("DELETE FROM ") + table;
      m_Database.Execute(sql.c_str());
    }
    // The schema's names and settings are kept as text under these names, to be read back with
    // Meta; a reader must use the same spelling, since an unknown name yields its default without
    // an error.
    const std::pair<const char*, std::string> metas[] = {
        {"fixture", f.name},
        {"keyAttribute", f.keyAttribute},
        {"classAttribute", f.classAttribute},
        {"relationAttribute", f.relationAttribute},
        {"relationshipAttribute", f.relationshipAttribute},
        {"leftAttribute", f.leftAttribute},
        {"rightAttribute", f.rightAttribute},
        {"leftClassAttribute", f.leftClassAttribute},
        {"rightClassAttribute", f.rightClassAttribute},
        {"passwordEncryption", f.passwordEncryption},
        {"queryWildcard", f.queryWildcard},
        {"sessionMinutes", std::to_string(f.sessionMinutes)}};
    for (const auto& meta : metas) SetMeta(meta.first, meta.second);

    KDNPdmPeerSqlStatement user(m_Database,
                                "INSERT INTO users(name, salt, verifier, md5_verifier, enabled) VALUES(?,?,?,?,?)");
    for (const auto& u : f.users) {
      // A salt for each user, so that equal passwords do not give equal verifiers. Two verifiers
      // are kept, one of the password and one of its MD5 text, so that either form can be
      // compared; the password itself is not stored.
      const std::string salt = KDNPdmPeerRandomHex(16);
      user.Bind(1, u.name).Bind(2, salt).Bind(3, Verifier(salt, u.password));
      user.Bind(4, Verifier(salt, KDNPdmPeerMd5(u.password))).Bind(5, int64_t(u.enabled ? 1 : 0)).Run();
    }
    KDNPdmPeerSqlStatement database(m_Database, "INSERT INTO databases(name, position) VALUES(?, ?)");
    // The statement is prepared once and run for each row: Run resets it and clears its values, so
    // each turn must bind all of them again.
    for (size_t i = 0; i < f.databases.size(); ++i) database.Bind(1, f.databases[i]).Bind(2, int64_t(i)).Run();
    KDNPdmPeerSqlStatement attr(m_Database,
                                "INSERT OR REPLACE INTO session_attrs(session, name, value, position) "
                                "VALUES('', ?, ?, ?)");
    // The empty session marks values that belong to the store, not to one login; ItemName reads
    // them there. Of a name given twice the last value and position win.
    for (size_t i = 0; i < f.sessionAttributes.size(); ++i)
      attr.Bind(1, f.sessionAttributes[i].first).Bind(2, f.sessionAttributes[i].second).Bind(3, int64_t(i)).Run();

    // Collected to check the items and relations below. Both kinds share the classes table, whose
    // primary key is the name: a name used for an object class and a relation class makes the
    // insert fail and the seed with it.
    std::set<std::string> objectClasses, relationClasses;
    KDNPdmPeerSqlStatement cls(m_Database,
                               "INSERT INTO classes(name, kind, file_type, is_part, left_classes, right_classes, "
                               "left_to_right, right_to_left) VALUES(?,?,?,?,?,?,?,?)");
    for (const auto& c : f.objectClasses) {
      objectClasses.insert(c.name);
      cls.Bind(1, c.name).Bind(2, "object").Bind(3, c.fileType).Bind(4, int64_t(c.isPart ? 1 : 0));
      cls.Bind(5, "").Bind(6, "").Bind(7, "").Bind(8, "").Run();
    }
    for (const auto& c : f.relationClasses) {
      relationClasses.insert(c.name);
      std::string left, right;
      // The classes allowed at an end become one text: "Part" and "CAD" give "Part|CAD". A class
      // name must therefore not contain "|".
      for (const auto& l : c.left) left += (left.empty() ? "" : "|") + l;
      for (const auto& r : c.right) right += (right.empty() ? "" : "|") + r;
      cls.Bind(1, c.name).Bind(2, "relation").Bind(3, "").Bind(4, int64_t(0)).Bind(5, left).Bind(6, right);
      cls.Bind(7, c.leftToRight).Bind(8, c.rightToLeft).Run();
    }
    // A relation class that is a kind of another: kept beside the classes.
    for (const auto& c : f.relationClasses) {
      // In a second loop, when all relation class names are known: a class may name a parent that
      // the fixture lists after it.
      if (c.parent.empty()) continue;
      if (!relationClasses.count(c.parent) || c.parent == c.name) {
        oProblem = "relation class " + c.name + ": the parent \"" + c.parent +
                   "\" is no other relation class of the fixture";
        return false;
      }
      SetMeta("relationParent:" + c.name, c.parent);
    }

    // One set for items and relations: their attributes and KdnInfo entries lie in the same tables
    // under the bare key, so a relation with an item's key would mix its entries with the item's.
    std::set<std::string> keys;
    KDNPdmPeerSqlStatement item(m_Database,
                                "INSERT INTO items(key, class, config_id, generation, is_current, modified_on, "
                                "locked_by, position) VALUES(?,?,?,?,?,?,?,?)");
    KDNPdmPeerSqlStatement itemAttr(m_Database,
                                    "INSERT OR REPLACE INTO item_attrs(key, name, value, position) VALUES(?,?,?,?)");
    KDNPdmPeerSqlStatement info(m_Database,
                                "INSERT OR REPLACE INTO kdninfo(key, name, value, position) VALUES(?,?,?,?)");
    KDNPdmPeerSqlStatement vault(m_Database,
                                 "INSERT INTO vault(item_key, file_key, file_name, version, checksum, size, "
                                 "last_update, is_latest) VALUES(?,?,?,1,?,?,?,1)");
    const std::string now = KDNPdmPeerStoreNow();
    // One running position for items and relations: after three items, at 0 to 2, the first
    // relation is at 3. The fixture's order can so be restored with ORDER BY.
    long position = 0;
    // Used for items and relations alike. The position is the index in the list; a name that comes
    // twice keeps its last value.
    auto entries = [&](const std::string& iKey, const KDNPdmPeerFixture::Entries& iAttrs,
                       const KDNPdmPeerFixture::Entries& iInfo) {
      for (size_t i = 0; i < iAttrs.size(); ++i)
        itemAttr.Bind(1, iKey).Bind(2, iAttrs[i].first).Bind(3, iAttrs[i].second).Bind(4, int64_t(i)).Run();
      for (size_t i = 0; i < iInfo.size(); ++i)
        info.Bind(1, iKey).Bind(2, iInfo[i].first).Bind(3, iInfo[i].second).Bind(4, int64_t(i)).Run();
    };
    for (const auto& it : f.items) {
      if (it.key.empty() || !keys.insert(it.key).second) {
        oProblem = "the item key \"" + it.key + "\" is empty or used twice";
        return false;
      }
      if (!objectClasses.count(it.cls)) {
        oProblem = "item " + it.key + ": the class \"" + it.cls + "\" is no object class of the fixture";
        return false;
      }
      // An item without a configuration becomes one of its own, named by its key. Left empty, all
      // such items would count as generations of one thing, and Check would find more than one
      // current.
      item.Bind(1, it.key).Bind(2, it.cls).Bind(3, it.config.empty() ? it.key : it.config);
      item.Bind(4, int64_t(it.generation)).Bind(5, int64_t(it.current ? 1 : 0)).Bind(6, now);
      item.Bind(7, it.lockedBy).Bind(8, int64_t(position++)).Run();
      entries(it.key, it.attributes, it.kdnInfo);
      if (it.hasFile) {
        if (!CATIsSinglePathComponent(it.fileName)) {
          oProblem = "item " + it.key + ": the file name \"" + it.fileName + "\" is no single path component";
          return false;
        }
        std::string checksum;
        if (!PutFile(it.content, checksum, oProblem)) return false;
        // The file key is made from the item key, "F-P1" for the item "P1"; the version, 1, and
        // the latest flag stand in the SQL text. NewFileVersion keeps this key for later versions.
        vault.Bind(1, it.key).Bind(2, "F-" + it.key).Bind(3, it.fileName).Bind(4, checksum);
        vault.Bind(5, int64_t(it.content.size())).Bind(6, it.fileTime.empty() ? now : it.fileTime).Run();
      }
    }
    KDNPdmPeerSqlStatement relation(m_Database,
                                    "INSERT INTO relations(key, class, left_key, right_key, position) "
                                    "VALUES(?,?,?,?,?)");
    for (const auto& r : f.relations) {
      if (r.key.empty() || !keys.insert(r.key).second) {
        oProblem = "the relation key \"" + r.key + "\" is empty or used twice";
        return false;
      }
      if (!relationClasses.count(r.cls)) {
        oProblem = "relation " + r.key + ": the class \"" + r.cls + "\" is no relation class of the fixture";
        return false;
      }
      // The two ends are not looked up here; Check below finds a relation whose left or right key
      // is no item.
      relation.Bind(1, r.key).Bind(2, r.cls).Bind(3, r.left).Bind(4, r.right).Bind(5, int64_t(position++)).Run();
      entries(r.key, r.attributes, r.kdnInfo);
    }
    // Checked before it is committed: a seed that would make the store
    // inconsistent is rolled back and the store stays as it was.
    const std::vector<std::string> problems = Check();
    if (!problems.empty()) {
      oProblem = "the seeded store is inconsistent: " + problems.front();
      return false;
    }
    transaction.Commit();
  } catch (const KDNPdmPeerSqlError& error) {
    oProblem = error.text;
    return false;
  }
  try {
    // After the commit, as a checkpoint cannot run inside a transaction. It moves the seeded rows
    // into the database file and cuts the WAL to nothing, so the next program to open the store
    // has no long WAL to read.
    m_Database.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const KDNPdmPeerSqlError&) {
    // Another program reads the store: the automatic checkpoint follows.
  }
  return true;
}

// Writes the store as lines of text, each query with an ORDER BY, so that two dumps can be
// compared. Salts, verifiers and session ids are left out, so that a dump can be shown without
// them. The verdict of Check closes it.
std::string KDNPdmPeerStore::Dump() {
  std::string out = "store " + m_Path + "\n";
  {
    KDNPdmPeerSqlStatement s(m_Database, "SELECT name, value FROM meta ORDER BY name");
    while (s.Step()) out += "meta " + s.Text(0) + " = " + s.Text(1) + "\n";
  }
  {
    KDNPdmPeerSqlStatement s(m_Database, "SELECT name, enabled FROM users ORDER BY name");
    while (s.Step()) out += "user " + s.Text(0) + (s.Integer(1) ? "" : " (disabled)") + "\n";
  }
  {
    // strftime gives a text, but expires is an INTEGER column, so SQLite turns the text into a
    // number before it compares. A session counts as valid when its flag is set and its end lies
    // ahead.
    KDNPdmPeerSqlStatement s(m_Database,
                             "SELECT user, database_name, valid, expires > strftime('%s','now') FROM sessions "
                             "ORDER BY created");
    while (s.Step())
      out += "session of " + s.Text(0) + " on \"" + s.Text(1) + "\": " +
             (s.Integer(2) && s.Integer(3) ? "valid" : "ended or expired") + "\n";
  }
  {
    // The subquery counts all versions in the vault table, not just the latest: an item seeded
    // with a file shows "files 1", and "files 2" after one NewFileVersion.
    KDNPdmPeerSqlStatement s(m_Database,
                             "SELECT i.key, i.class, i.generation, i.is_current, i.locked_by, "
                             "(SELECT COUNT(*) FROM vault v WHERE v.item_key = i.key) FROM items i ORDER BY position, key");
    while (s.Step())
      out += "item " + s.Text(0) + " " + s.Text(1) + " generation " + std::to_string(s.Integer(2)) +
             (s.Integer(3) ? " current" : "") + (s.Text(4).empty() ? "" : " locked by " + s.Text(4)) +
             (s.Integer(5) ? " files " + std::to_string(s.Integer(5)) : "") + "\n";
  }
  {
    // The attributes of the items, in each item's order.
    KDNPdmPeerSqlStatement s(m_Database,
                             "SELECT a.key, a.name, a.value FROM item_attrs a JOIN items i ON i.key = a.key "
                             "ORDER BY i.position, i.key, a.position, a.name");
    while (s.Step()) out += "attr " + s.Text(0) + " " + s.Text(1) + " = " + s.Text(2) + "\n";
  }
  {
    // The KdnInfo entries the store keeps, of items and relations alike.
    KDNPdmPeerSqlStatement s(m_Database, "SELECT key, name, value FROM kdninfo ORDER BY key, name");
    while (s.Step()) out += "info " + s.Text(0) + " " + s.Text(1) + " = " + s.Text(2) + "\n";
  }
  {
    KDNPdmPeerSqlStatement s(m_Database, "SELECT key, class, left_key, right_key FROM relations ORDER BY position, key");
    while (s.Step()) out += "relation " + s.Text(0) + " " + s.Text(1) + " " + s.Text(2) + " -> " + s.Text(3) + "\n";
  }
  {
    // The attributes of the relations (a BOM line's quantity), in the
    // relations' order.
    KDNPdmPeerSqlStatement s(m_Database,
                             "SELECT a.key, a.name, a.value FROM item_attrs a JOIN relations r ON r.key = a.key "
                             "ORDER BY r.position, r.key, a.position, a.name");
    while (s.Step()) out += "attr " + s.Text(0) + " " + s.Text(1) + " = " + s.Text(2) + "\n";
  }
  {
    // The checksum printed is also the name of the file in the vault folder.
    KDNPdmPeerSqlStatement s(m_Database,
                             "SELECT item_key, file_name, version, checksum, is_latest FROM vault ORDER BY item_key, version");
    while (s.Step())
      out += "file " + s.Text(0) + " " + s.Text(1) + " version " + std::to_string(s.Integer(2)) + " sha256 " +
             s.Text(3) + (s.Integer(4) ? " latest" : "") + "\n";
  }
  {
    // These files have a table of their own and are not in the "files" count of the item lines.
    KDNPdmPeerSqlStatement s(m_Database,
                             "SELECT item_key, file_name, file_key, part_number, checksum FROM multishape_files "
                             "ORDER BY item_key, file_key");
    while (s.Step())
      out += "file " + s.Text(0) + " " + s.Text(1) + " multishape " + s.Text(2) + " of " + s.Text(3) + " sha256 " +
             s.Text(4) + "\n";
  }
  {
    KDNPdmPeerSqlStatement s(m_Database, "SELECT action, call, setting FROM hooks ORDER BY id");
    while (s.Step())
      out += "hook " + s.Text(0) + (s.Integer(1) ? "#" + std::to_string(s.Integer(1)) : "") + ": " + s.Text(2) + "\n";
  }
  const std::vector<std::string> problems = Check();
  // KDNPdmPeerAdmin searches the dump for the line "INCONSISTENT" to choose its exit code; change
  // the word in both places.
  out += problems.empty() ? "consistent\n" : "INCONSISTENT\n";
  for (const std::string& p : problems) out += "problem " + p + "\n";
  return out;
}

// Puts the end of the sessions at 0 and leaves their valid flag set, so they are expired, not
// ended. For the same reason the count includes sessions that had run out before, and a second
// call counts them again.
int KDNPdmPeerStore::ExpireSessions() {
  KDNPdmPeerSqlTransaction transaction(m_Database);
  KDNPdmPeerSqlStatement s(m_Database, "UPDATE sessions SET expires = 0 WHERE valid = 1");
  s.Run();
  // Read before another write on the connection replaces the number.
  const int count = m_Database.Changes();
  transaction.Commit();
  return count;
}

// Stores a hook that HookText later hands out as control-file text. "expand#2" is meant for call 2
// of "expand"; without "#" the call stays 0, which stands for every call.
bool KDNPdmPeerStore::Inject(const std::string& iAction, const std::string& iFault, std::string& oProblem) {
  std::string action = iAction;
  long call = 0;
  const size_t hash = iAction.find('#');
  if (hash != std::string::npos) {
    action = iAction.substr(0, hash);
    char* end = nullptr;
    call = std::strtol(iAction.c_str() + hash + 1, &end, 10);
    // *end catches text after the digits, as in "expand#2x"; call < 1 catches "expand#" and
    // "expand#0", which would otherwise turn into a hook for every call.
    if (!end || *end || call < 1) {
      oProblem = "the call number of \"" + iAction + "\" is no positive number";
      return false;
    }
  }
  // A bare text is a fault string; "key = value" settings are the control
  // file's, separated by ";".
  std::string setting;
  // "SESSION_TIMEOUT" becomes "fault = SESSION_TIMEOUT". The "=" alone decides, so a fault text
  // that contains one has to be written out as "fault = ...".
  if (iFault.find('=') == std::string::npos) {
    setting = "fault = " + iFault;
  } else {
    // "a = 1;b = 2" becomes two lines. The last piece has no ";" after it and ends at the text's
    // size; from then passes the size and the loop stops. A closing ";" adds an empty piece, whose
    // line break is taken off below.
    for (size_t from = 0; from <= iFault.size();) {
      size_t at = iFault.find(';', from);
      if (at == std::string::npos) at = iFault.size();
      setting += iFault.substr(from, at - from) + "\n";
      from = at + 1;
    }
    while (!setting.empty() && setting.back() == '\n') setting.pop_back();
  }
  // Parsed now in the section form HookText writes, so that a bad setting is refused here and not
  // met by a later request. Brackets or a line break in the action would break the section's
  // heading.
  KDNPdmPeerControl check;
  if (action.empty() || action.find_first_of("[]\n") != std::string::npos ||
      !check.Parse("[" + action + "]\n" + setting + "\n", oProblem)) {
    // The tests of the name come before Parse and set no message of their own.
    if (oProblem.empty()) oProblem = "no action named";
    return false;
  }
  KDNPdmPeerSqlTransaction transaction(m_Database);
  KDNPdmPeerSqlStatement s(m_Database, "INSERT INTO hooks(action, call, setting) VALUES(?, ?, ?)");
  s.Bind(1, action).Bind(2, int64_t(call)).Bind(3, setting).Run();
  transaction.Commit();
  return true;
}

// Writes the runs in the order they began. A run that has ended has a heading such as "== run 7
// TIME PERSONALITY expand#3 ended exit 0"; one that is still running, or died, has a null exit
// code and shows no "exit". Empty request, response and note sections are left out.
std::string KDNPdmPeerStore::JournalText() {
  std::string out;
  KDNPdmPeerSqlStatement s(m_Database,
                           "SELECT id, time, personality, action, call, arguments, request, response, exit_code, "
                           "state, note FROM journal ORDER BY id");
  while (s.Step()) {
    out += "== run " + std::to_string(s.Integer(0)) + " " + s.Text(1) + " " + s.Text(2) + " " + s.Text(3) + "#" +
           std::to_string(s.Integer(4)) + " " + s.Text(9) +
           (s.IsNull(8) ? std::string() : " exit " + std::to_string(s.Integer(8))) + "\n";
    out += "-- arguments\n" + s.Text(5) + "\n";
    if (!s.Text(6).empty()) out += "-- request\n" + s.Text(6) + "\n";
    if (!s.Text(7).empty()) out += "-- response\n" + s.Text(7) + "\n";
    if (!s.Text(10).empty()) out += "-- note\n" + s.Text(10) + "\n";
  }
  return out;
}

// The queries look for offending rows, so no rows means no problem, and all findings are gathered
// instead of stopping at the first. An SQL error ends the checks and becomes a problem itself: an
// unreadable store is not reported as consistent.
std::vector<std::string> KDNPdmPeerStore::Check() {
  std::vector<std::string> problems;
  try {
    {
      // SQLite answers with the single row "ok" or with a row for each finding.
      KDNPdmPeerSqlStatement s(m_Database, "PRAGMA integrity_check");
      while (s.Step())
        if (s.Text(0) != "ok") problems.push_back("integrity: " + s.Text(0));
    }
    {
      // Both ends must be items; a relation to another relation is reported too.
      KDNPdmPeerSqlStatement s(m_Database,
                               "SELECT r.key FROM relations r WHERE NOT EXISTS (SELECT 1 FROM items i WHERE "
                               "i.key = r.left_key) OR NOT EXISTS (SELECT 1 FROM items i WHERE i.key = r.right_key)");
      while (s.Step()) problems.push_back("relation " + s.Text(0) + " has an end that is no item");
    }
    {
      // Two current rows with one config_id are a problem; a configuration with no current
      // generation is not.
      KDNPdmPeerSqlStatement s(m_Database,
                               "SELECT config_id FROM items WHERE is_current = 1 GROUP BY config_id HAVING COUNT(*) > 1");
      while (s.Step()) problems.push_back("more than one current generation of " + s.Text(0));
    }
    {
      KDNPdmPeerSqlStatement s(m_Database,
                               "SELECT key, locked_by FROM items WHERE locked_by <> '' AND locked_by NOT IN "
                               "(SELECT name FROM users)");
      while (s.Step()) problems.push_back("item " + s.Text(0) + " is locked by the unknown user " + s.Text(1));
    }
    {
      // Versions flagged 0, 0 and 1 add up to 1, which is right; 0 means no version in force and 2
      // means two. An item without a file has no rows here, so it forms no group and is not
      // reported.
      KDNPdmPeerSqlStatement s(m_Database,
                               "SELECT item_key FROM vault GROUP BY item_key HAVING SUM(is_latest) <> 1");
      while (s.Step()) problems.push_back("item " + s.Text(0) + " has not exactly one latest file version");
    }
    {
      KDNPdmPeerSqlStatement s(m_Database,
                               "SELECT v.item_key, v.checksum, v.size FROM vault v WHERE NOT EXISTS (SELECT 1 FROM "
                               "items i WHERE i.key = v.item_key)");
      while (s.Step()) problems.push_back("vault file of the unknown item " + s.Text(0));
    }
    {
      // DISTINCT because items with equal bytes share a file, which is then read and hashed once.
      // All contents the vault table names are read whole, so the time taken grows with the vault,
      // for Seed and Dump as well.
      KDNPdmPeerSqlStatement s(m_Database, "SELECT DISTINCT checksum FROM vault");
      while (s.Step()) {
        std::string bytes, problem;
        if (!GetFile(s.Text(0), bytes, problem)) problems.push_back("vault " + s.Text(0) + ": " + problem);
      }
    }
  } catch (const KDNPdmPeerSqlError& error) {
    problems.push_back(error.text);
  }
  return problems;
}

// Makes a new version out of the latest one. It opens no transaction: the caller should hold one,
// since the item has no latest version between the update and the insert below.
bool KDNPdmPeerStore::NewFileVersion(const std::string& iKey, std::string& oProblem) {
  std::string fileKey, fileName, checksum;
  int64_t version = 0;
  {
    // The block ends the lookup before anything is written: the statement is finalized there and
    // no longer holds its read open.
    KDNPdmPeerSqlStatement latest(m_Database,
                                  "SELECT file_key, file_name, checksum, version FROM vault "
                                  "WHERE item_key = ? AND is_latest = 1");
    latest.Bind(1, iKey);
    if (!latest.Step()) {
      oProblem = "the item \"" + iKey + "\" has no file";
      return false;
    }
    fileKey = latest.Text(0);
    fileName = latest.Text(1);
    checksum = latest.Text(2);
    version = latest.Integer(3);
  }
  std::string bytes;
  if (!GetFile(checksum, bytes, oProblem)) return false;
  // The added line makes the content differ, and so its checksum and vault file; the earlier
  // version keeps its own. From version 1 of "a.CATPart" the line reads "version 2 of a.CATPart".
  bytes += "\nversion " + std::to_string(version + 1) + " of " + fileName + "\n";
  if (!PutFile(bytes, checksum, oProblem)) return false;
  const std::string now = KDNPdmPeerStoreNow();
  // This clears the flag on all versions, so it must come before the insert; the other way round
  // it would clear the new row's too.
  KDNPdmPeerSqlStatement(m_Database, "UPDATE vault SET is_latest = 0 WHERE item_key = ?").Bind(1, iKey).Run();
  KDNPdmPeerSqlStatement(m_Database,
                         "INSERT INTO vault(item_key, file_key, file_name, version, checksum, size, last_update, "
                         "is_latest) VALUES(?,?,?,?,?,?,?,1)")
      .Bind(1, iKey)
      .Bind(2, fileKey)
      .Bind(3, fileName)
      .Bind(4, version + 1)
      .Bind(5, checksum)
      .Bind(6, int64_t(bytes.size()))
      .Bind(7, now)
      .Run();
  // The item gets the same time as its new file row.
  KDNPdmPeerSqlStatement(m_Database, "UPDATE items SET modified_on = ? WHERE key = ?").Bind(1, now).Bind(2, iKey).Run();
  return true;
}

namespace {

// Whether the row the query (one bound key) asks for exists; else the
// problem "there is no WHAT "KEY"".
bool StoreHolds(KDNPdmPeerSqlDatabase& ioDatabase, const char* iSql, const std::string& iKey, const char* iWhat,
                std::string& oProblem) {
  // The query's columns do not matter, just whether there is a first row. iSql must have exactly
  // one parameter.
  KDNPdmPeerSqlStatement row(ioDatabase, iSql);
  row.Bind(1, iKey);
  if (row.Step()) return true;
  oProblem = std::string("there is no ") + iWhat + " \"" + iKey + "\"";
  return false;
}

}  // namespace

// Sets the lock whoever holds it now. The user must exist, because Check reports a lock of an
// unknown user as a problem. When both are missing, the user is the one named.
bool KDNPdmPeerStore::HandLockOver(const std::string& iKey, const std::string& iUser, std::string& oProblem) {
  if (!StoreHolds(m_Database, "SELECT 1 FROM users WHERE name = ?", iUser, "user", oProblem) ||
      !StoreHolds(m_Database, "SELECT 1 FROM items WHERE key = ?", iKey, "item", oProblem))
    return false;
  KDNPdmPeerSqlStatement(m_Database, "UPDATE items SET locked_by = ? WHERE key = ?").Bind(1, iUser).Bind(2, iKey).Run();
  return true;
}

// Finds a name to show for the item: its first identifying attribute, else the entry
// CatiaPartNumber, else CadPartNumber, else the key. An empty value counts as missing, so the
// search goes on past it.
std::string KDNPdmPeerStore::ItemName(const std::string& iKey) {
  std::string attribute;
  {
    KDNPdmPeerSqlStatement identifying(m_Database,
                                       "SELECT value FROM session_attrs WHERE session = '' AND "
                                       "name = 'IdentifyingAttributes'");
    if (identifying.Step()) attribute = identifying.Text(0);
  }
  // The setting may list several attributes: "item_number|name" gives "item_number". A single name
  // has no separator and stays whole; an empty one stays empty, and the query skips that step.
  attribute = attribute.substr(0, attribute.find_first_of("|,"));
  // The numbered parameters are used more than once but bound once. An item with none of the names
  // gives a row holding NULL, an unknown key gives no row; both end in the key itself.
  KDNPdmPeerSqlStatement name(m_Database,
                              "SELECT COALESCE("
                              "(SELECT value FROM item_attrs WHERE key = ?1 AND ?2 <> '' AND name = ?2 "
                              "AND value <> ''), "
                              "(SELECT value FROM kdninfo WHERE key = ?1 AND name = 'CatiaPartNumber' "
                              "AND value <> ''), "
                              "(SELECT value FROM kdninfo WHERE key = ?1 AND name = 'CadPartNumber' "
                              "AND value <> '')) "
                              "FROM items WHERE key = ?1");
  name.Bind(1, iKey).Bind(2, attribute);
  if (name.Step() && !name.IsNull(0)) return name.Text(0);
  return iKey;
}

// Moves the right end only. The relation keeps its key, and with it its attributes and KdnInfo
// entries. The new end must be an item, or Check would report the relation.
bool KDNPdmPeerStore::RepointRelation(const std::string& iKey, const std::string& iRight, std::string& oProblem) {
  if (!StoreHolds(m_Database, "SELECT 1 FROM relations WHERE key = ?", iKey, "relation", oProblem) ||
      !StoreHolds(m_Database, "SELECT 1 FROM items WHERE key = ?", iRight, "item", oProblem))
    return false;
  KDNPdmPeerSqlStatement(m_Database, "UPDATE relations SET right_key = ? WHERE key = ?")
      .Bind(1, iRight)
      .Bind(2, iKey)
      .Run();
  return true;
}

// Changes the name in the latest row; earlier versions keep theirs. Nothing moves in the vault,
// where files are named by checksum. A later NewFileVersion takes the new name over.
bool KDNPdmPeerStore::RenameLatestFile(const std::string& iKey, const std::string& iName, std::string& oProblem) {
  {
    KDNPdmPeerSqlStatement latest(m_Database, "SELECT 1 FROM vault WHERE item_key = ? AND is_latest = 1");
    latest.Bind(1, iKey);
    if (!latest.Step()) {
      oProblem = "the item \"" + iKey + "\" has no file";
      return false;
    }
  }
  KDNPdmPeerSqlStatement(m_Database, "UPDATE vault SET file_name = ? WHERE item_key = ? AND is_latest = 1")
      .Bind(1, iName)
      .Bind(2, iKey)
      .Run();
  return true;
}

// Runs one admin command and returns the exit code: 0 when done, 1 for a problem or wrong usage, 3
// for a dump that found the store inconsistent. oOutput receives the result or the message.
int KDNPdmPeerAdmin(const std::vector<std::string>& iArguments, std::string& oOutput) {
  // iArguments: program, "admin", store, command, arguments...
  const char* const usage =
      "usage: KDNPdmPeer admin STORE init | seed FIXTURE [SCHEMA-FILE] | dump | expire-sessions | "
      "inject ACTION[#CALL] FAULT | journal\n";
  if (iArguments.size() < 4) {
    oOutput = usage;
    return 1;
  }
  // Starts as the argument itself, so "/data/s.db" and "sqlite:/data/s.db" open the same store.
  std::string path = iArguments[2];
  KDNPdmPeerStore::PathOfAddress(iArguments[2], path);
  const std::string& command = iArguments[3];
  // Cannot wrap below zero: fewer than four arguments have returned already.
  const size_t extra = iArguments.size() - 4;
  KDNPdmPeerStore store;
  std::string problem;
  // Only these two may make a store; the others report a missing one. The store is opened before
  // the command is looked at, so an unknown command on a missing store gets that message and not
  // the usage.
  const bool creates = command == "init" || command == "seed";
  if (!store.Open(path, creates, problem)) {
    oOutput = problem + "\n";
    return 1;
  }
  try {
    if (command == "init" && extra == 0) {
      store.Init();
      oOutput = "initialised " + path + "\n";
      return 0;
    }
    if (command == "seed" && (extra == 1 || extra == 2)) {
      KDNPdmPeerFixture fixture;
      // The fixture is loaded first, so an unreadable one leaves the rows of the store untouched.
      if (!KDNPdmPeerLoadFixture(iArguments[4], fixture, problem) || !store.Seed(fixture, problem)) {
        oOutput = problem + "\n";
        return 1;
      }
      // The schema file beside the store (or where asked), its exchange
      // folder a private folder beside the store.
      const size_t slash = path.rfind('/');
      // For "/s.db" the folder is empty, and the schema path below still comes out right as
      // "/KDNSchema.xml".
      const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
      const std::string schema = extra == 2 ? iArguments[5] : folder + "/KDNSchema.xml";
      std::string storePath = path;
      if (!storePath.empty() && storePath[0] != '/') {
        // The schema names the store by its full path, so that a program started in another folder
        // finds it. realpath needs a file that exists, which Open has seen to; if it fails, the
        // path stays as given.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved) storePath = resolved;
        std::free(resolved);
      }
      const size_t storeSlash = storePath.rfind('/');
      // "/data/s.db" gives "/data/xmap".
      const std::string xmap = storePath.substr(0, storeSlash == std::string::npos ? 0 : storeSlash) + "/xmap";
      ::mkdir(xmap.c_str(), 0700);
      // Written after the seed is committed: when this fails the exit code is 1, but the store
      // holds the new contents.
      const int code = CATReplaceFile(schema, KDNPdmPeerSchemaOf(fixture, storePath, xmap));
      if (code != 0) {
        oOutput = "the schema file " + schema + " cannot be written: " + CATFileErrorText(code) + "\n";
        return 1;
      }
      oOutput = "seeded " + path + " from " + fixture.name + "; schema " + schema + "\n";
      return 0;
    }
    if (command == "dump" && extra == 0) {
      oOutput = store.Dump();
      // Searched with its line breaks, so that the word within a line does not count. The code 3
      // lets a script tell a bad store from a failed command.
      return oOutput.find("\nINCONSISTENT\n") == std::string::npos ? 0 : 3;
    }
    if (command == "expire-sessions" && extra == 0) {
      oOutput = "expired " + std::to_string(store.ExpireSessions()) + " sessions\n";
      return 0;
    }
    if (command == "inject" && extra == 2) {
      if (!store.Inject(iArguments[4], iArguments[5], problem)) {
        oOutput = problem + "\n";
        return 1;
      }
      oOutput = "injected\n";
      return 0;
    }
    if (command == "journal" && extra == 0) {
      oOutput = store.JournalText();
      return 0;
    }
  } catch (const KDNPdmPeerSqlError& error) {
    // Init, Dump, ExpireSessions, Inject and JournalText let SQL errors through to here; Seed
    // turns its own into a problem text.
    oOutput = error.text + "\n";
    return 1;
  }
  // Reached by an unknown command and by a known one with the wrong number of arguments.
  oOutput = usage;
  return 1;
}

// Gives the current time in UTC with milliseconds. For four-digit years the fields have a fixed
// width, so comparing two such texts as strings compares the times.
std::string KDNPdmPeerStoreNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  gmtime_r(&now.tv_sec, &parts);
  // Room for any value of every field, so that the text is never cut. The
  // client reads "YYYY-MM-DDTHH:MM:SS" with or without ".mmm" (UTC), no zone.
  char text[96];
  // tm counts years from 1900 and months from 0. The division cuts off: 999999999 nanoseconds give
  // 999, so the milliseconds do not round up to a fourth digit.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
  return text;
}

// Gives one part more than there are separators and keeps empty ones: "a||b" gives "a", "" and
// "b", and an empty text gives one empty part, so the result has at least one element.
std::vector<std::string> KDNPdmPeerSplit(const std::string& iText, char iSeparator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = iText.find(iSeparator, from);
    parts.push_back(iText.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}
