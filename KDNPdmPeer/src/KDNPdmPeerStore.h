#ifndef KDNPdmPeerStore_h
#define KDNPdmPeerStore_h
// The store of the PDM server stand-in: one SQLite file (WAL journal, a busy
// time-out so concurrent programs take turns, one BEGIN IMMEDIATE transaction
// per request) and a vault folder beside it ("<store>.vault") whose files are
// named by the SHA-256 of their content.
//
// Tables: meta (the schema names and settings of the fixture, counters),
// users (salted SHA-256 verifiers of the password and of its MD5 form, never
// the password), sessions and session_attrs (the defaults under session ""),
// databases, classes (object and relation classes with their relationship
// names), items (class, generation, current flag, lock), item_attrs, kdninfo
// (entries a fixture or a request set; derived entries are computed when
// answering), relations (class and ends; their attributes and KdnInfo in the
// same two tables), vault (file versions of items with checksum and last
// update), hooks (faults per action and call number, in the control file's
// key = value form) and journal (one row per program run: masked argument
// vector, request and response texts, exit code).
//
// The SOAP target address "sqlite:PATH" names the store.

#include <string>
#include <vector>

#include "KDNPdmPeerSql.h"

struct KDNPdmPeerFixture;

class KDNPdmPeerStore {
 public:
  // "sqlite:PATH" addresses name a store; false for any other address.
  static bool PathOfAddress(const std::string& iAddress, std::string& oPath);

  // Opens the store (iCreate: makes the file, the vault and the tables when
  // missing); false with the reason.
  bool Open(const std::string& iPath, bool iCreate, std::string& oProblem);
  KDNPdmPeerSqlDatabase& Database() { return m_Database; }
  const std::string& Path() const { return m_Path; }
  const std::string& VaultFolder() const { return m_Vault; }

  // A setting of the meta table (iDefault when missing).
  std::string Meta(const std::string& iName, const std::string& iDefault = std::string());
  void SetMeta(const std::string& iName, const std::string& iValue);
  // The next number of a counter of the meta table (1 first).
  long NextNumber(const std::string& iCounter);

  // The vault: keeps iBytes under their checksum (oChecksum); reads the bytes
  // of a checksum back, checking them. False with the reason.
  bool PutFile(const std::string& iBytes, std::string& oChecksum, std::string& oProblem);
  bool GetFile(const std::string& iChecksum, std::string& oBytes, std::string& oProblem);

  // Journal rows. Begin records a run as "running" in a transaction of its
  // own and gives the run's number among the runs of its action (oCall);
  // End completes it (in the caller's transaction when one is open).
  long JournalBegin(const std::string& iPersonality, const std::string& iAction,
                    const std::vector<std::string>& iMaskedArguments, long& oCall);
  void JournalEnd(long iRow, const std::string& iRequests, const std::string& iResponses, int iExitCode,
                  const std::string& iNote);
  // The hooks that apply to the iCall-th run of the action as control-file
  // sections ("[Action]" or "[Action#N]" and their settings; empty when none).
  std::string HookText(const std::string& iAction, long iCall);

  // Admin operations.
  void Init();  // empties every table and the vault's references
  bool Seed(const KDNPdmPeerFixture& iFixture, std::string& oProblem);
  std::string Dump();
  int ExpireSessions();
  // iAction may carry "#N" (only the N-th call); iFault is a fault string or
  // "key = value" settings separated by ";".
  bool Inject(const std::string& iAction, const std::string& iFault, std::string& oProblem);
  std::string JournalText();
  // Another user's check-in of the item's file: a new latest file version
  // (the latest bytes with a line appended, a new checksum and last update)
  // and the item's modification time. False with the reason when the item
  // has no file. The caller holds the transaction.
  bool NewFileVersion(const std::string& iKey, std::string& oProblem);
  // The item checked out by the user, whoever held it: an administrator's
  // hand-over of the lock. False with the reason when the item or the user
  // does not exist. The caller holds the transaction.
  bool HandLockOver(const std::string& iKey, const std::string& iUser, std::string& oProblem);
  // The relation leads to the item iRight (its left end and everything else
  // kept); false with the reason when either is unknown.
  bool RepointRelation(const std::string& iKey, const std::string& iRight, std::string& oProblem);
  // The item's latest file version named as given, whatever the name holds
  // (the bytes and the checksum stay). False with the reason when the item
  // has no file. The caller holds the transaction.
  bool RenameLatestFile(const std::string& iKey, const std::string& iName, std::string& oProblem);
  // The number a user knows the item by, as a server's messages name it:
  // its value of the first attribute the store's "IdentifyingAttributes"
  // names (the item number), else its CATIA part number ("CatiaPartNumber",
  // "CadPartNumber"), else its key (an item without number, or one the store
  // does not hold).
  std::string ItemName(const std::string& iKey);
  // The consistency problems of the store (empty when consistent): SQLite's
  // integrity check, relation ends, vault rows whose file is missing or
  // altered, locks of unknown users, more than one current generation.
  std::vector<std::string> Check();

  // The salted verifier of a password as the users table keeps it.
  static std::string Verifier(const std::string& iSalt, const std::string& iPassword);

 private:
  void CreateTables();
  KDNPdmPeerSqlDatabase m_Database;
  std::string m_Path, m_Vault;
};

// The admin personality: "admin STORE COMMAND ARGS..." (STORE a path or a
// "sqlite:" address); writes its output to oOutput and returns the exit code.
int KDNPdmPeerAdmin(const std::vector<std::string>& iArguments, std::string& oOutput);

// The current time in UTC as the store records it ("2026-12-17T21:30:00.123Z").
std::string KDNPdmPeerStoreNow();

// The parts of iText between the separators (an empty text is one empty part).
std::vector<std::string> KDNPdmPeerSplit(const std::string& iText, char iSeparator);

#endif
