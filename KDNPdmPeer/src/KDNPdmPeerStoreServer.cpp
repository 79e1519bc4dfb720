// The server over the store: the PDM server stand-in. Every answer is made
// from the store's state inside the caller's transaction; derived KdnInfo
// (edit and check-out permissions, versions, file information) is computed
// here from the lock, generation and vault state, never stored.

#include "KDNPdmPeerStoreServerImpl.h"

namespace {

// Cuts spaces, tabs and line ends from both ends and keeps whitespace inside the text. For " N12
// \n" the first kept character is at 1 and the last at 3, so 3 - 1 + 1 = 3 characters remain:
// "N12". Query uses it on key values.
std::string StoreServerTrim(const std::string& iText) {
  const size_t begin = iText.find_first_not_of(" \t\r\n");
  // Empty or all-blank text has no character to start from. Without this return, substr would get
  // npos as its start and throw std::out_of_range.
  if (begin == std::string::npos) return std::string();
  return iText.substr(begin, iText.find_last_not_of(" \t\r\n") - begin + 1);
}

// A file's last update as the PDM server sends it ("KdnLastUpdate"): the
// UTC time "YYYY-MM-DDTHH:MM:SS.mmm", without the zone letter the store
// keeps (the connector reads 19 or 23 characters).
std::string StoreServerPdmTime(const std::string& iStored) {
  // Drops one trailing "Z" and nothing else, so a stored 24-character time leaves with 23. The
  // test for empty text comes first because back() must not be called on an empty string.
  // ObjectXml and Lock both go through here, which makes the time sent out and the time compared
  // later equal character by character.
  return !iStored.empty() && iStored.back() == 'Z' ? iStored.substr(0, iStored.size() - 1) : iStored;
}

// A query value as a GLOB pattern: the wildcard characters stand for any run
// of characters, every other character (GLOB's own "*", "?" and "[" too) for
// itself.
std::string StoreServerPattern(const std::string& iValue, const std::string& iWildcards) {
  // With "%" as the wildcard, the value "a%b*" becomes "a*b[*]": the "%" turns into GLOB's run of
  // characters, and the "*" becomes a one-character set that matches just itself. With no
  // wildcards configured, the whole value is matched literally.
  std::string pattern;
  for (char c : iValue) {
    // The wildcard test has to come before the test for GLOB's own characters. A "*" that is
    // itself configured as a wildcard would otherwise be wrapped as "[*]" and lose its meaning.
    if (!iWildcards.empty() && iWildcards.find(c) != std::string::npos)
      pattern += '*';
    else if (c == '*' || c == '?' || c == '[')
      pattern += std::string("[") + c + "]";
    else
      pattern += c;
  }
  return pattern;
}

// Stands in for the script map when a request carries no behaviour, so that Answer can hand
// KDNPdmPeerSynchronizePart a map either way. The static object lives until the program ends, so
// the returned reference stays valid.
const std::map<std::string, KDNPdmPeerSyncPartScript>& NoSyncScripts() {
  static const std::map<std::string, KDNPdmPeerSyncPartScript> none;
  return none;
}

}  // namespace

// Checks a login against the user's row. An unknown user and a disabled one both fail at the first
// step, so the caller cannot tell them apart. The store's "passwordEncryption" setting then
// selects which stored column the salted result is compared with.
bool KDNPdmPeerStoreServer::VerifyPassword(const std::string& iUser, const std::string& iPassword) {
  KDNPdmPeerSqlStatement& s = S("SELECT salt, verifier, md5_verifier FROM users WHERE name = ? AND enabled = 1");
  s.Bind(1, iUser);
  if (!s.Step()) return false;
  const std::string salt = s.Text(0), verifier = s.Text(1), md5 = s.Text(2);
  const std::string encoding = m_Store.Meta("passwordEncryption");
  // The connector writes an empty password as "<empty string>".
  const std::string password = iPassword == "<empty string>" ? std::string() : iPassword;
  if (encoding == "WinAuth") return password.empty();
  // The same salted function runs for both encodings; what differs is the stored column it is
  // compared with. Any other value of the setting falls through to the plain verifier below.
  if (encoding == "MD5") return KDNPdmPeerStore::Verifier(salt, password) == md5;
  return KDNPdmPeerStore::Verifier(salt, password) == verifier;
}

// Maps a session id to its user. An id that is unknown, logged out or expired gives an empty
// string in each case, which Answer turns into SESSION_TIMEOUT. The cast makes the expiry test a
// comparison of numbers, since strftime yields text. The test is strict: a session is already over
// in the second named by "expires".
std::string KDNPdmPeerStoreServer::SessionUser(const std::string& iSessionId) {
  if (iSessionId.empty()) return std::string();
  KDNPdmPeerSqlStatement& s =
      S("SELECT user FROM sessions WHERE id = ? AND valid = 1 AND expires > CAST(strftime('%s','now') AS INTEGER)");
  s.Bind(1, iSessionId);
  return s.Step() ? s.Text(0) : std::string();
}

std::string KDNPdmPeerStoreServer::A(const CATIDOMElement_var& iElement, const std::string& iName, bool* oFound) const {
  return KDNPdmPeerNamedValue(iElement, iName, oFound);
}

// Collects the element's own "a" children first and then, if asked, those inside each "d". Names
// are not merged, so a name present in both places comes back twice and the caller sees both
// values in that order.
std::vector<CATIDOMElement_var> KDNPdmPeerStoreServer::Attributes(const CATIDOMElement_var& iElement,
                                                                  bool iWithDialog) const {
  std::vector<CATIDOMElement_var> all = KDNPdmPeerChildren(iElement, "a");
  if (iWithDialog)
    for (const CATIDOMElement_var& d : KDNPdmPeerChildren(iElement, "d"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a")) all.push_back(a);
  return all;
}

// Looks through the KdnInfo list the client sent and returns the first entry of that name. A
// missing entry and an empty one look the same to the caller; Lock relies on this to skip its time
// comparison when the client sends no time.
std::string KDNPdmPeerStoreServer::KdnInfoEntry(const CATIDOMElement_var& iElement, const std::string& iName) const {
  for (const CATIDOMElement_var& a : KDNPdmPeerChildren(iElement, "a"))
    if (KDNPdmPeerAttribute(a, "name") == "KdnInfo")
      for (const CATIDOMElement_var& v : KDNPdmPeerChildren(a, "v"))
        if (KDNPdmPeerAttribute(v, "name") == iName) return KDNPdmPeerText(v);
  return std::string();
}

// Gives an empty string when nothing was reported, so the answer then has no message element at
// all. The text is escaped but the type is written as given, so callers must pass a plain word
// such as "ERROR" or "WARNING".
std::string KDNPdmPeerStoreServer::Messages() const {
  if (m_Messages.empty()) return std::string();
  std::string out = "<pdmMessages>";
  for (const auto& m : m_Messages)
    out += "<pdmMessage type=\"" + m.type + "\">" + KDNPdmPeerEscape(m.text) + "</pdmMessage>";
  return out + "</pdmMessages>";
}

// Looks an item up by key and fills just the outputs the caller asked for; a null pointer means
// the value is not wanted. When the item does not exist the outputs are left untouched, so callers
// initialise them first.
bool KDNPdmPeerStoreServer::ItemExists(const std::string& iKey, std::string* oClass, std::string* oLockedBy,
                                       bool* oCurrent) {
  KDNPdmPeerSqlStatement& s = S("SELECT class, locked_by, is_current FROM items WHERE key = ?");
  s.Bind(1, iKey);
  if (!s.Step()) return false;
  if (oClass) *oClass = s.Text(0);
  if (oLockedBy) *oLockedBy = s.Text(1);
  if (oCurrent) *oCurrent = s.Integer(2) != 0;
  return true;
}

// Can also return the relation's left end. A relation has no lock of its own: UpdateItem and
// Delete decide by the lock of its left object, and they get that object's key from here.
bool KDNPdmPeerStoreServer::RelationExists(const std::string& iKey, std::string* oLeft) {
  KDNPdmPeerSqlStatement& s = S("SELECT left_key FROM relations WHERE key = ?");
  s.Bind(1, iKey);
  if (!s.Step()) return false;
  if (oLeft) *oLeft = s.Text(0);
  return true;
}

// Adds an attribute or changes its value. A new name is placed after the highest position of its
// key: with positions 0, 1 and 2 in use it gets 3, and the first one gets -1 + 1 = 0. An existing
// name keeps its position, so an update does not reorder the attributes in the answers. The key
// may be an item's or a relation's, as both share this table.
void KDNPdmPeerStoreServer::SetAttr(const std::string& iKey, const std::string& iName, const std::string& iValue) {
  S("INSERT INTO item_attrs(key, name, value, position) VALUES(?1, ?2, ?3, "
    "(SELECT COALESCE(MAX(position), -1) + 1 FROM item_attrs WHERE key = ?1)) "
    "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value")
      .Bind(1, iKey)
      .Bind(2, iName)
      .Bind(3, iValue)
      .Run();
}

void KDNPdmPeerStoreServer::SetInfo(const std::string& iKey, const std::string& iName, const std::string& iValue) {
  // Names that are computed on reading are dropped silently. If one were stored, ObjectXml would
  // write it twice, once with a value that goes stale as soon as the lock or the generation
  // changes.
  if (KDNPdmPeerIsDerivedKdnInfo(iName)) return;
  S("INSERT INTO kdninfo(key, name, value, position) VALUES(?1, ?2, ?3, "
    "(SELECT COALESCE(MAX(position), -1) + 1 FROM kdninfo WHERE key = ?1)) "
    "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value")
      .Bind(1, iKey)
      .Bind(2, iName)
      .Bind(3, iValue)
      .Run();
}

// Sets the item's modification time to the present. UpdateItem calls it after writing an object's
// attributes; the relations it updates do not touch their parent this way.
void KDNPdmPeerStoreServer::Touch(const std::string& iKey) {
  S("UPDATE items SET modified_on = ? WHERE key = ?").Bind(1, KDNPdmPeerStoreNow()).Bind(2, iKey).Run();
}

// Builds the full answer element of one item: key and class, the stored attributes in order, then
// one KdnInfo list with the stored entries, the computed ones and last iExtraInfo. An unknown key
// gives an empty string, so callers can append the result without a test. The permissions depend
// on m_User, so the same item can read differently for two users.
std::string KDNPdmPeerStoreServer::ObjectXml(const std::string& iKey,
                                             const std::vector<std::pair<std::string, std::string>>& iExtraInfo) {
  // The subquery finds the highest generation of the item's configuration, which for an older
  // generation is greater than its own. The LEFT JOIN keeps an item whose class has no row in
  // "classes"; an inner join would make such an item vanish from the answer.
  KDNPdmPeerSqlStatement& item =
      S("SELECT i.class, i.config_id, i.generation, i.is_current, i.locked_by, c.file_type, "
        "(SELECT MAX(generation) FROM items l WHERE l.config_id = i.config_id) "
        "FROM items i LEFT JOIN classes c ON c.name = i.class WHERE i.key = ?");
  item.Bind(1, iKey);
  if (!item.Step()) return std::string();
  const std::string cls = item.Text(0), config = item.Text(1), lockedBy = item.Text(4), fileType = item.Text(5);
  const long generation = static_cast<long>(item.Integer(2)), latest = static_cast<long>(item.Integer(6));
  const bool current = item.Integer(3) != 0;

  std::string out = "<o>" + Attr(m_Key, iKey) + Attr(m_Class, cls);
  KDNPdmPeerSqlStatement& attrs = S("SELECT name, value FROM item_attrs WHERE key = ? ORDER BY position, name");
  attrs.Bind(1, iKey);
  while (attrs.Step()) {
    const std::string name = attrs.Text(0);
    // Key and class were written just above and KdnInfo follows as a list of its own, so a stored
    // attribute with one of these names would appear twice.
    if (name != m_Key && name != m_Class && name != "KdnInfo") out += Attr(name, attrs.Text(1));
  }
  std::vector<std::pair<std::string, std::string>> info;
  KDNPdmPeerSqlStatement& stored = S("SELECT name, value FROM kdninfo WHERE key = ? ORDER BY position, name");
  stored.Bind(1, iKey);
  while (stored.Step()) info.emplace_back(stored.Text(0), stored.Text(1));
  const std::string version = std::to_string(generation);
  // The flags follow from lock and generation. Current and not locked: just check-out is allowed.
  // Current and locked by this user: edit and check-in are allowed. Locked by someone else: none
  // of the three. Check-in does not ask for the current generation, so a user can still give back
  // a lock held on an older one.
  info.emplace_back("KdnIsEditAllowed", !lockedBy.empty() && lockedBy == m_User && current ? "true" : "false");
  info.emplace_back("KdnIsCheckedOutBy", lockedBy);
  info.emplace_back("KdnIsCheckOutAllowed", lockedBy.empty() && current ? "true" : "false");
  info.emplace_back("KdnIsCheckInAllowed", !lockedBy.empty() && lockedBy == m_User ? "true" : "false");
  info.emplace_back("KdnVersion", version);
  info.emplace_back("KdnHasVersion", version);
  // For generation 2 of 3, the two version entries above say "2" and this one says "3". Whether
  // the item counts as the latest is taken from its is_current flag and not from comparing these
  // numbers.
  info.emplace_back("KdnHasLatestVersion", std::to_string(latest));
  info.emplace_back("KdnIsLatestVersion", current ? "true" : "false");
  // The item's configuration: one id for all its generations, another for
  // every other item.
  info.emplace_back("KdnConfigId", config);
  // The class again, as the update's process check records it per node.
  info.emplace_back("KdnClass", cls);
  KDNPdmPeerSqlStatement& file =
      S("SELECT file_key, file_name, version, checksum, last_update FROM vault WHERE item_key = ? AND is_latest = 1");
  file.Bind(1, iKey);
  const bool filed = file.Step();
  if (filed) {
    const std::string name = file.Text(1);
    // The last dot separates the extension, so "a.b.CATPart" of a class "X" gives "a.b/X" below. A
    // name without a dot is used whole.
    const size_t dot = name.rfind('.');
    info.emplace_back("CatiaFileName", name);
    info.emplace_back("KdnFileObjectId", file.Text(0));
    info.emplace_back("KdnPdmFileObjInfo", (dot == std::string::npos ? name : name.substr(0, dot)) + "/" + cls);
    info.emplace_back("KdnHasFile", "true");
    info.emplace_back("KdnHasFileVersion", std::to_string(file.Integer(2)));
    info.emplace_back("KdnFileChecksum", file.Text(3));
    // The time leaves in the same form in which Lock compares it, so a client that sends this
    // value back at check-out matches as long as the file has not changed.
    info.emplace_back("KdnLastUpdate", StoreServerPdmTime(file.Text(4)));
  } else if (!fileType.empty()) {
    // Written just for classes that have a file type. An item whose class holds no files gets no
    // KdnHasFile entry, which is different from "false".
    info.emplace_back("KdnHasFile", "false");
  }
  // The multishape files the item holds beside its own file.
  const std::string specificCadFiles = KDNPdmPeerSpecificCadFiles(m_Store, iKey);
  // Both entries are written or neither: the file infos are fetched only when the item has such
  // files.
  if (!specificCadFiles.empty()) {
    info.emplace_back("KdnSpecificCadFiles", specificCadFiles);
    info.emplace_back("KdnSpecificCadFileInfos", KDNPdmPeerSpecificCadFileInfos(m_Store, iKey));
  }
  // Must run after the stored entries are in the list, because it takes one of them out again. The
  // second argument is true when a requested name is of no use: the vault already has a file, or
  // the class does not hold any.
  RequestedFileNameInfo(cls, filed || fileType.empty(), info);
  if (!fileType.empty()) KDNPdmPeerCadTreeInfo(lockedBy, m_User, version, info);
  // The first generation has no predecessor, so the query is skipped. Otherwise the nearest lower
  // generation is taken and not simply the number minus one: if generation 2 was deleted,
  // generation 3 reports generation 1.
  if (generation > 1) {
    KDNPdmPeerSqlStatement& previous =
        S("SELECT i.generation, (SELECT value FROM kdninfo k WHERE k.key = i.key AND k.name = 'CatiaPartNumber'), "
          "(SELECT file_name FROM vault v WHERE v.item_key = i.key AND v.is_latest = 1) "
          "FROM items i WHERE i.config_id = ? AND i.generation < ? ORDER BY i.generation DESC LIMIT 1");
    previous.Bind(1, config).Bind(2, int64_t(generation));
    if (previous.Step()) {
      info.emplace_back("KdnPrevGenVersion", std::to_string(previous.Integer(0)));
      info.emplace_back("KdnPrevGenPartNumber", previous.Text(1));
      info.emplace_back("KdnPrevGenFileName", previous.Text(2));
    }
  }
  // Entries that belong to this one answer and are not stored, such as the old file name that
  // Revise reports after a rename.
  info.insert(info.end(), iExtraInfo.begin(), iExtraInfo.end());
  out += "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
  // Names stand inside a quoted attribute and values in element text, which is why just the names
  // are escaped with the extra flag.
  for (const auto& entry : info)
    out += "<v name=\"" + KDNPdmPeerEscape(entry.first, true) + "\">" + KDNPdmPeerEscape(entry.second) + "</v>";
  return out + "</a></o>";
}

// Keeps the file name a client wants for an item that has no file yet. "catiaProperties" is
// searched before "cadProperties", and the first non-empty name ends the search. It is stored
// under a name of its own so that ObjectXml can drop it again once the vault has a real file.
void KDNPdmPeerStoreServer::RecordRequestedFileName(const std::string& iKey, const CATIDOMElement_var& iObject) {
  for (const char* properties : {"catiaProperties", "cadProperties"})
    for (const CATIDOMElement_var& p : KDNPdmPeerChildren(iObject, properties))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(p, "a")) {
        const std::string name = KDNPdmPeerAttribute(a, "name");
        if ((name == "CatiaFileName" || name == "CadFileName") && !KDNPdmPeerText(a).empty()) {
          SetInfo(iKey, "KdnRequestedFileName", KDNPdmPeerText(a));
          return;
        }
      }
}

// Takes the requested file name out of the list in every case, so that this internal entry is not
// sent. It comes back as CatiaFileName only if the class holds files and the vault has none; with
// a real file, two names would compete. A request for "Bolt.CATPart" in class "X" yields the file
// object info "Bolt/X".
void KDNPdmPeerStoreServer::RequestedFileNameInfo(const std::string& iClass, bool iFiledOrNoFileClass,
                                                  std::vector<std::pair<std::string, std::string>>& ioInfo) {
  std::string name;
  for (auto it = ioInfo.begin(); it != ioInfo.end(); ++it)
    if (it->first == "KdnRequestedFileName") {
      name = it->second;
      ioInfo.erase(it);
      // The loop has to end here, because erase invalidates the iterator it runs on.
      break;
    }
  if (iFiledOrNoFileClass || name.empty()) return;
  const size_t dot = name.rfind('.');
  ioInfo.emplace_back("CatiaFileName", name);
  ioInfo.emplace_back("KdnPdmFileObjInfo", (dot == std::string::npos ? name : name.substr(0, dot)) + "/" + iClass);
}

// Builds the answer element of one relation. The classes of both ends come from subqueries and not
// from joins, so the relation is still found when an end has no item row. An unknown key gives an
// empty string.
std::string KDNPdmPeerStoreServer::RelationXml(const std::string& iKey) {
  KDNPdmPeerSqlStatement& r =
      S("SELECT r.class, r.left_key, r.right_key, "
        "(SELECT class FROM items WHERE key = r.left_key), (SELECT class FROM items WHERE key = r.right_key) "
        "FROM relations r WHERE r.key = ?");
  r.Bind(1, iKey);
  if (!r.Step()) return std::string();
  const std::string cls = r.Text(0), left = r.Text(1), right = r.Text(2), leftClass = r.Text(3),
                    rightClass = r.Text(4);
  // Both encodings of the ends: "Left"/"Right" and "Class1"/"Class2" (read by
  // the expansion) and the schema's names (read by the graph update).
  std::string out = "<r>" + Attr(m_Key, iKey) + Attr(m_Class, cls);
  // The schema's names are configurable and may equal the fixed ones, so each is written only
  // where it differs. If m_Left is "source", the left key appears as both "Left" and "source"; if
  // it is "Left", it appears once. Without these tests the element would carry the same attribute
  // name twice.
  if (m_Relation != m_Class) out += Attr(m_Relation, cls);
  out += Attr("Left", left) + Attr("Right", right) + Attr("Class1", leftClass) + Attr("Class2", rightClass);
  if (m_Left != "Left") out += Attr(m_Left, left);
  if (m_Right != "Right") out += Attr(m_Right, right);
  if (m_LeftClass != "Class1") out += Attr(m_LeftClass, leftClass);
  if (m_RightClass != "Class2") out += Attr(m_RightClass, rightClass);
  KDNPdmPeerSqlStatement& attrs = S("SELECT name, value FROM item_attrs WHERE key = ? ORDER BY position, name");
  attrs.Bind(1, iKey);
  // Names that are already written above. Stored attributes with one of them, or with one of the
  // configured names tested in the loop, are left out so that they cannot contradict the
  // relation's own columns.
  static const std::set<std::string> ends = {"Left", "Right", "Class1", "Class2", "KdnInfo"};
  while (attrs.Step()) {
    const std::string name = attrs.Text(0);
    if (!ends.count(name) && name != m_Key && name != m_Class && name != m_Relation && name != m_Left &&
        name != m_Right && name != m_LeftClass && name != m_RightClass)
      out += Attr(name, attrs.Text(1));
  }
  out += "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnRelationKey\">" + KDNPdmPeerEscape(iKey) +
         "</v>";
  // The stored entries of a relation include the placements that CreateRelation writes. They
  // follow the relation's key, which comes first in the list.
  KDNPdmPeerSqlStatement& info = S("SELECT name, value FROM kdninfo WHERE key = ? ORDER BY position, name");
  info.Bind(1, iKey);
  while (info.Step())
    out += "<v name=\"" + KDNPdmPeerEscape(info.Text(0), true) + "\">" + KDNPdmPeerEscape(info.Text(1)) + "</v>";
  out += "</a>";
  // The class it is a kind of, as the server names a relation's parent classes.
  KDNPdmPeerSqlStatement& parent = S("SELECT value FROM meta WHERE name = ?");
  // The parent is kept in "meta" under "relationParent:" plus the class name. Expand reads the
  // same rows the other way round, from a parent to its kinds.
  parent.Bind(1, "relationParent:" + cls);
  if (parent.Step())
    out += "<parentClasses><class>" + KDNPdmPeerEscape(parent.Text(0)) + "</class></parentClasses>";
  return out + "</r>";
}

// Routes one request. Login, the database list and logout are answered before any check of
// identity. Then m_User is settled from the credentials or the session, and after that the
// function name selects a handler. Names not handled directly are offered to a chain of helpers,
// then to the fallback server, and finally end as a client error. The order of the tests matters,
// because several of them look at the same function name.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Answer(const KDNPdmPeerRequest& iRequest) {
  // The server object serves many requests. Messages left from the one before would show up in
  // this answer and would also make HasError true in the handlers that stop on errors.
  m_Messages.clear();
  const std::string& function = iRequest.functionName;
  CATIDOMElement_var root, functionElement;
  iRequest.document->GetDocumentElement(root);
  const std::vector<CATIDOMElement_var> functions = KDNPdmPeerChildren(root, "function");
  if (!functions.empty()) functionElement = functions[0];

  if (function == "login") return Login(iRequest);
  if (function == "GetDatabaseFromServer") {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" +
                       KDNPdmPeerEscape(function, true) + "\"/><status success=\"true\"/>";
    KDNPdmPeerSqlStatement& s = S("SELECT name FROM databases ORDER BY position, name");
    while (s.Step()) body += "<database>" + KDNPdmPeerEscape(s.Text(0)) + "</database>";
    return Respond(body + "</response>\n");
  }
  if (function == "logout") {
    // Nobody reads the answer: the session ends, nothing is written.
    S("UPDATE sessions SET valid = 0 WHERE id = ?").Bind(1, iRequest.sessionId).Run();
    return KDNPdmPeerAnswer();
  }
  if (iRequest.sessionId.empty()) {
    // No session yet: the request of a client that holds login data but has
    // not logged in (the external API). The SOAP client carries the
    // credentials on every call; valid ones let the request run as their
    // user, outside any session.
    if (!VerifyPassword(iRequest.user, iRequest.password))
      return Fault("AUTHENTICATION_FAILED", "KDNPdmPeer: a request without a session needs valid credentials");
    if (function == "setKdnSessionConfig")
      return Fault("SESSION_TIMEOUT", "KDNPdmPeer: a session configuration is kept in a session: log in first");
    m_User = iRequest.user;
  } else {
    // m_User has to be set before any handler runs: the lock checks compare against it, ObjectXml
    // derives the permissions from it, and SyncAccess copies it.
    m_User = SessionUser(iRequest.sessionId);
    if (m_User.empty())
      return Fault("SESSION_TIMEOUT", "KDNPdmPeer: the session \"" + iRequest.sessionId + "\" is unknown or expired");
  }

  if (function == "getKdnSessionInformation")
    return Respond(Document(function, "<o>" + KDNPdmPeerSessionAttributes(m_Store, iRequest.sessionId) + "</o>"));
  if (function == "setKdnSessionConfig") {
    std::vector<std::pair<std::string, std::string>> values;
    // Settings are taken from the "a" elements directly under each "o" and from those inside its
    // "d" elements, in that order.
    for (const CATIDOMElement_var& o : KDNPdmPeerChildren(functionElement, "o"))
      for (const CATIDOMElement_var& a : Attributes(o, true))
        values.emplace_back(KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
    return Respond(Document(function, KDNPdmPeerSetSessionConfig(m_Store, iRequest.sessionId, values)));
  }
  if (function == "query") return Query(function, functionElement);
  if (function == "expand") return Expand(function, functionElement, false);
  if (function == "multiExpand") return Expand(function, functionElement, true);
  if (function == "GetPdmStructureForToCatia")
    return StructureForToCatia(function, functionElement, iRequest.sessionId);
  if (function == "checkOut") return Lock(function, functionElement, true);
  if (function == "checkIn") return Lock(function, functionElement, false);
  if (function == "createItem") return CreateItem(function, functionElement, iRequest.sessionId);
  if (function == "updateItem") return UpdateItem(function, functionElement);
  if (function == "createRelation") return CreateRelation(function, functionElement);
  if (function == "delete") return Delete(function, functionElement);
  // Both functions share one handler, which gets the function name and counts the revision on for
  // "revise" alone. The behaviour pointer may be null, hence the test before it is read.
  if (function == "revise" || function == "createNewVersion")
    return Revise(function, functionElement, SyncAccess(iRequest.sessionId).sessionAttr,
                  iRequest.behaviour && iRequest.behaviour->reviseWithoutFile);
  if (function == "updatePdmFileData") return UpdateFileData(function, functionElement);
  if (function == "ProcessMultishape" && KDNPdmPeerAttribute(functionElement, "information") == "SetMultishapeInfo")
    return SetMultishapeInfo(function, functionElement);
  if (function == "getFilteredModelsForPartSet")
    return Respond(Document(function, KDNPdmPeerFilteredModels(SyncAccess(iRequest.sessionId), functionElement)));
  if (function == "syncForBomGetCadsForPartSet") {
    KDNPdmPeerStoreSyncAccess access = SyncAccess(iRequest.sessionId);
    return Respond(Document(function, KDNPdmPeerCadsForPartSet(access, functionElement)));
  }
  if (function == "getPdmObjects") {
    KDNPdmPeerStoreSyncAccess access = SyncAccess(iRequest.sessionId);
    return Respond(Document(function, KDNPdmPeerPdmObjects(access, functionElement)));
  }
  // Several handlers share "getMethodResult" and each recognises its own methods. If this one does
  // not, the request is not refused but goes on to the tests below.
  if (function == "getMethodResult") {
    KDNPdmPeerStoreSyncAccess access = SyncAccess(iRequest.sessionId);
    if (KDNPdmPeerIsWasCadInStructureMethod(access, functionElement))
      return Respond(Document(function, KDNPdmPeerWasCadInStructure(access, functionElement)));
  }
  // The three synchronisation functions with names of their own are answered inside this block.
  // "getMethodResult" and "customExpandByCusMethod" may match none of the method tests; they then
  // leave the block and reach the helpers further down.
  if (function == "synchronizeSubParts" || function == "syncForBomGetPartsForCadSet" ||
      function == "getMethodResult" || function == "synchronizePart" || function == "customExpandByCusMethod") {
    KDNPdmPeerStoreSyncAccess access = SyncAccess(iRequest.sessionId);
    if (function == "customExpandByCusMethod" && KDNPdmPeerIsExpandPartBomMethod(access, functionElement))
      return Respond(Document(function, KDNPdmPeerExpandPartBoms(access, functionElement)));
    if (function == "synchronizePart")
      return Respond(Document(function, KDNPdmPeerSynchronizePart(access, functionElement,
                                                                  iRequest.behaviour ? iRequest.behaviour->syncParts
                                                                                     : NoSyncScripts())));
    if (function == "synchronizeSubParts")
      return Respond(Document(function, KDNPdmPeerSynchronizeSubParts(access, functionElement)));
    if (function == "syncForBomGetPartsForCadSet")
      return Respond(Document(function, KDNPdmPeerPartsForCadSet(access, functionElement)));
    if (KDNPdmPeerIsSyncToBomMethod(access, functionElement))
      return Respond(Document(function, KDNPdmPeerSyncToBom(access, functionElement)));
    if (KDNPdmPeerIsPostProcUpdateMethod(access, functionElement))
      return Respond(Document(function, KDNPdmPeerPostProcUpdate(access, functionElement)));
  }
  if (function == "fetchNomenclature")
    return Respond(Document(function, KDNPdmPeerFetchNomenclature(functionElement, ActionTools(),
                                                                  iRequest.behaviour ? iRequest.behaviour->fetchCount
                                                                                     : std::string())));
  if (function == "expandNeighborhood")
    return Respond(Document(function, KDNPdmPeerNeighborhood(functionElement, ActionTools(), m_Relation, m_Class)));
  if (function == "fetchPartnumber")
    return Respond(Document(function, KDNPdmPeerFetchPartnumber(functionElement, ActionTools(),
                                                                iRequest.behaviour ? iRequest.behaviour->fetchCount
                                                                                   : std::string())));
  std::string actionBody;
  // Each helper of this chain says whether it knows the function and, if so, fills the body. The
  // first one that does ends the chain, so a new helper placed earlier can take functions away
  // from the later ones.
  if (KDNPdmPeerStoreAction(function, functionElement, ActionTools(), actionBody))
    return Respond(Document(function, actionBody));
  if (KDNPdmPeerStoreRelationInfoAction(function, functionElement, ActionTools(),
                                        SyncAccess(iRequest.sessionId).sessionAttr, actionBody))
    return Respond(Document(function, actionBody));
  if (KDNPdmPeerStoreStructureAction(function, functionElement, ActionTools(), actionBody))
    return Respond(Document(function, actionBody));
  std::string scriptFault;
  // A script method can be recognised and still fail. A non-empty scriptFault then becomes a
  // fault, with the same text as its code, in place of a document.
  if (KDNPdmPeerStoreScriptMethod(function, functionElement, ActionTools(), actionBody, scriptFault))
    return scriptFault.empty() ? Respond(Document(function, actionBody))
                               : Fault(scriptFault, "KDNPdmPeer: " + scriptFault);
  if (function == "ProcessMultishape" &&
      KDNPdmPeerAttribute(functionElement, "information") == "GetExistingMultishapeFiles") {
    std::string body, problem;
    // A failure is reported as a message and the document is still sent with whatever the body
    // holds; it does not become a fault. The branch for new part numbers below works the same way.
    if (!KDNPdmPeerExistingMultishapeFiles(m_Store, functionElement, SyncAccess(iRequest.sessionId).sessionAttr, body,
                                           problem))
      Message("ERROR", problem);
    return Respond(Document(function, body));
  }
  if (function == "ProcessMultishape" && KDNPdmPeerAttribute(functionElement, "information") == "GetNewPartNumbers") {
    std::string body, problem;
    if (!KDNPdmPeerNewMultishapePartNumbers(m_Store, functionElement, body, problem)) Message("ERROR", problem);
    return Respond(Document(function, body));
  }
  // The fallback gets the request as it came in, but only after the identity check above has
  // passed. Without a fallback the client is told which function has no answer.
  if (m_Fallback) return m_Fallback->Answer(iRequest);
  KDNPdmPeerAnswer answer;
  answer.kind = KDNPdmPeerAnswer::ClientError;
  answer.text = "KDNPdmPeer: the store has no answer for the function \"" + function + "\"";
  return answer;
}

// Packs what the free functions outside this class need: the store, the configured names, the user
// and callbacks into this object. The callbacks hold "this", so the result must not outlive the
// server. The user is copied now, so m_User must already be set.
KDNPdmPeerStoreSyncAccess KDNPdmPeerStoreServer::SyncAccess(const std::string& iSessionId) {
  KDNPdmPeerStoreSyncAccess access;
  access.store = &m_Store;
  access.keyAttribute = m_Key;
  access.classAttribute = m_Class;
  access.user = m_User;
  // The session id is captured by value because the callback can live longer than the argument. A
  // value kept for this session wins over the one shared by all sessions; if neither exists the
  // result is empty.
  access.sessionAttr = [this, iSessionId](const std::string& iName) {
    KDNPdmPeerSqlStatement& s =
        S("SELECT COALESCE((SELECT value FROM session_attrs WHERE session = ?1 AND name = ?2), "
          "(SELECT value FROM session_attrs WHERE session = '' AND name = ?2), '')");
    s.Bind(1, iSessionId).Bind(2, iName);
    return s.Step() ? s.Text(0) : std::string();
  };
  access.objectXml = [this](const std::string& iKey) { return ObjectXml(iKey); };
  access.relationXml = [this](const std::string& iKey) { return RelationXml(iKey); };
  access.message = [this](const char* iType, const std::string& iText) { Message(iType, iText); };
  access.newRelationKey = [this] { return NewKey("R"); };
  // Goes through SetInfo and not straight to the table, so the derived names are refused for these
  // callers as well.
  access.setInfo = [this](const std::string& iKey, const std::string& iName, const std::string& iValue) {
    SetInfo(iKey, iName, iValue);
  };
  return access;
}

// Checks the password, then the database, and only then writes a session row, so a refused login
// leaves nothing behind. A refusal is a normal answer with status "false" and a message, not a
// fault as for other requests.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Login(const KDNPdmPeerRequest& iRequest) {
  if (!VerifyPassword(iRequest.user, iRequest.password)) {
    Message("ERROR", "The user name or password is wrong.");
    return Respond("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\"/>"
                   "<status success=\"false\"/>" +
                   Messages() + "</response>\n");
  }
  // The database the login XML names, when it names one the store has.
  std::string database;
  CATIDOMDocument_var login;
  std::string problem;
  // Login XML that is missing or cannot be parsed does not stop the login. The database name stays
  // empty, and the check further down is skipped.
  if (!iRequest.loginXml.empty() && KDNPdmPeerParse(iRequest.loginXml, "login XML", login, problem)) {
    CATIDOMElement_var loginRoot;
    login->GetDocumentElement(loginRoot);
    for (const CATIDOMElement_var& f : KDNPdmPeerChildren(loginRoot, "function"))
      for (const CATIDOMElement_var& o : KDNPdmPeerChildren(f, "o")) {
        // Within one "o", "LoginDatabase" takes precedence and "KdnDatabase" is read only when the
        // first is missing or empty.
        database = A(o, "LoginDatabase");
        if (database.empty()) database = A(o, "KdnDatabase");
      }
  }
  // A database the store does not have is refused, with the ones it has.
  if (!database.empty()) {
    std::string known;
    bool found = false;
    KDNPdmPeerSqlStatement& s = S("SELECT name FROM databases ORDER BY position, name");
    // The loop runs to the end even after a match, because the error text lists the names it
    // gathers, for example "A, B".
    while (s.Step()) {
      const std::string name = s.Text(0);
      if (name == database) found = true;
      known += (known.empty() ? "" : ", ") + name;
    }
    s.Reset();
    // A store that lists no databases accepts any name, since there is nothing to choose from.
    if (!found && !known.empty()) {
      Message("ERROR", "The database " + database + " does not exist on this server; choose one of: " + known + ".");
      return Respond("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\"/>"
                     "<status success=\"false\"/>" +
                     Messages() + "</response>\n");
    }
  }
  const std::string id = KDNPdmPeerRandomHex(16);
  // The lifetime is set in minutes and stored in seconds: the default of 480 gives 480 * 60 =
  // 28800, or eight hours. A setting that is not a number reads as 0, so "expires" equals the
  // present second and SessionUser rejects the session at once.
  const long minutes = std::atol(m_Store.Meta("sessionMinutes", "480").c_str());
  S("INSERT INTO sessions(id, user, database_name, created, expires, valid) VALUES(?, ?, ?, "
    "CAST(strftime('%s','now') AS INTEGER), CAST(strftime('%s','now') AS INTEGER) + ?, 1)")
      .Bind(1, id)
      .Bind(2, iRequest.user)
      .Bind(3, database)
      .Bind(4, int64_t(minutes) * 60)
      .Run();
  return Respond("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\"/>"
                 "<status success=\"true\"/><sessionId>" +
                 id + "</sessionId></response>\n");
}

// Turns the first "o" of the request into one SELECT over the current generations. The criteria
// are joined with AND, the alternatives within a criterion with OR. The answer is a count,
// NO_OBJECTS_FOUND, or the full element of each item found.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Query(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.empty()) return Respond(Document(iFunction, "<return>NO_OBJECTS_FOUND</return>"));
  const CATIDOMElement_var o = objects[0];
  const bool count = KDNPdmPeerAttribute(o, "onlyCount") == "true";
  const std::string cls = A(o, m_Class);

  // The SQL text is made of fixed fragments only; every value is bound. The
  // alternatives of a criterion go into a temporary table, one row each, so
  // that a criterion of thousands of alternatives is one condition, not an
  // expression too deep for SQLite.
  m_Store.Database().Execute(
      "CREATE TEMP TABLE IF NOT EXISTS query_patterns(criterion INTEGER NOT NULL, pattern TEXT NOT NULL)");
  // The temporary table lives as long as the database connection, so it still holds the patterns
  // of the previous query. As criteria are numbered from 1 each time, old rows would be taken for
  // alternatives of this query.
  m_Store.Database().Execute("DELETE FROM temp.query_patterns");
  // Prepared after the table is created, since SQLite resolves table names when it compiles a
  // statement.
  KDNPdmPeerSqlStatement& addPattern = S("INSERT INTO temp.query_patterns(criterion, pattern) VALUES(?, ?)");
  int64_t criterion = 0;
  std::string sql = "SELECT i.key FROM items i JOIN classes c ON c.name = i.class AND c.kind = 'object' "
                    "WHERE i.is_current = 1";
  std::vector<std::string> values;
  // The session's class of all CATIA files ("CatiaFileType", "CadFileType")
  // asks for its own objects and those of every class that holds CATIA
  // files, as the server's item type of all CAD documents does.
  KDNPdmPeerSqlStatement& fileBase = S("SELECT 1 FROM session_attrs WHERE session = '' AND name IN "
                                       "('CatiaFileType', 'CadFileType') AND value = ?");
  fileBase.Bind(1, cls);
  const bool catiaFileBase = !cls.empty() && fileBase.Step();
  fileBase.Reset();
  if (catiaFileBase) {
    // The parentheses are needed because more AND conditions are appended below; without them
    // those would bind to the second half of the OR alone.
    sql += " AND (i.class = ? OR c.file_type <> '')";
    // Each value is appended together with its "?" in the SQL text. The binding at the end goes by
    // position, so the two must stay in step.
    values.push_back(cls);
  } else if (!cls.empty() && cls != "*") {
    sql += " AND i.class = ?";
    values.push_back(cls);
  }
  // The attributes the session names as carrying the CATIA part number.
  KDNPdmPeerSqlStatement& partNumberAttrs =
      S("SELECT 1 FROM session_attrs WHERE session = '' AND name IN ('CatiaCadFilePartNumberAttr', "
        "'CatiaPartNumberAttribute') AND value = ?");
  // Called once per attribute on the same statement. Reset ends each read so that the statement
  // can take the next name, as SQLite refuses to bind a statement that is still running.
  auto partNumberAttr = [&partNumberAttrs](const std::string& iName) {
    partNumberAttrs.Bind(1, iName);
    const bool bFound = partNumberAttrs.Step();
    partNumberAttrs.Reset();
    return bFound;
  };
  for (const CATIDOMElement_var& a : Attributes(o, true)) {
    const std::string name = KDNPdmPeerAttribute(a, "name");
    // The class was handled above, and KdnInfo and NodeType are not used as search criteria.
    if (name.empty() || name == m_Class || name == "KdnInfo" || name == "NodeType") continue;
    std::vector<std::string> alternatives;
    const std::string type = KDNPdmPeerAttribute(a, "type");
    // In a list, each "v" is one alternative and is taken whole, so a comma inside it does not
    // split it.
    if (type == "GenericSimpleList") {
      for (const CATIDOMElement_var& v : KDNPdmPeerChildren(a, "v")) alternatives.push_back(KDNPdmPeerText(v));
    } else if (name == m_Key || partNumberAttr(name)) {
      // A key value, or a value of an attribute that carries the CATIA part
      // number, joined with "," names alternatives (the client asks for
      // several numbers so).
      alternatives = KDNPdmPeerSplit(KDNPdmPeerText(a), ',');
    } else {
      alternatives.push_back(KDNPdmPeerText(a));
    }
    std::vector<std::string> patterns;
    for (const std::string& alternative : alternatives) {
      // Splitting "N1, N2" leaves a blank before the second key, so keys are trimmed. Other values
      // are matched with their blanks, which may belong to them.
      const std::string value = name == m_Key ? StoreServerTrim(alternative) : alternative;
      if (!value.empty()) patterns.push_back(StoreServerPattern(value, m_Wildcards));
    }
    if (patterns.empty()) continue;  // an empty field asks for nothing
    // Counted on only for criteria that have patterns, so each number used in the SQL has rows in
    // the table. A number without rows would match no item at all.
    ++criterion;
    for (const std::string& pattern : patterns) addPattern.Bind(1, criterion).Bind(2, pattern).Run();
    const std::string number = std::to_string(criterion);  // our own counter, not a value
    if (name == m_Key) {
      // EXISTS and, below, IN ask whether some pattern matches, so an item that fits two
      // alternatives is still found once. A plain join would return it once per matching pattern.
      sql += " AND EXISTS (SELECT 1 FROM temp.query_patterns p WHERE p.criterion = " + number +
             " AND i.key GLOB p.pattern)";
    } else {
      sql += " AND i.key IN (SELECT x.key FROM item_attrs x JOIN temp.query_patterns p ON p.criterion = " + number +
             " AND x.value GLOB p.pattern WHERE x.name = ?)";
      values.push_back(name);
    }
  }
  sql += " ORDER BY i.position, i.key";
  // A local statement, because the SQL text depends on the criteria of this one request.
  // Parameters count from 1 in SQLite, hence the i + 1 in the loop below.
  KDNPdmPeerSqlStatement statement(m_Store.Database(), sql.c_str());
  for (size_t i = 0; i < values.size(); ++i) statement.Bind(static_cast<int>(i + 1), values[i]);
  std::vector<std::string> keys;
  while (statement.Step()) keys.push_back(statement.Text(0));
  // The count is tested first, so a counting query that finds nothing answers "0" and not
  // NO_OBJECTS_FOUND. No object XML is built for it.
  if (count) return Respond(Document(iFunction, "<return>" + std::to_string(keys.size()) + "</return>"));
  if (keys.empty()) return Respond(Document(iFunction, "<return>NO_OBJECTS_FOUND</return>"));
  std::string body;
  for (const std::string& key : keys) body += ObjectXml(key);
  return Respond(Document(iFunction, body));
}

// For each "o" this works out the starting keys, the relation classes with their directions and
// the wanted object classes, then lets ExpandLevels walk. The sets of seen keys are shared by all
// "o" elements, so an object reached from two of them is answered once.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Expand(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                               bool iMulti) {
  // Levels: "ExpandLevels=n" in the information (n < 1: all levels); else one
  // level for an expand, all levels for a multi-level expand.
  long levels = iMulti ? 0 : 1;
  const std::string information = KDNPdmPeerAttribute(iFunctionElement, "information");
  for (const std::string& entry : KDNPdmPeerSplit(information, '|')) {
    const std::string prefix = "ExpandLevels=";
    // "ExpandLevels=3" sets three levels and "ExpandLevels=0" sets all of them, for a single
    // expand too. If the entry occurs twice, the last one counts.
    if (entry.compare(0, prefix.size(), prefix) == 0) levels = std::atol(entry.c_str() + prefix.size());
  }
  std::vector<std::string> objectKeys, relationKeys;
  std::set<std::string> seenObjects, seenRelations, requested;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    // One node per "o", or one "o" whose key joins several with "|".
    std::vector<std::string> starts;
    for (const std::string& key : KDNPdmPeerSplit(A(o, m_Key), '|'))
      if (!key.empty()) starts.push_back(key);
    std::string relationClass, relationship, expected;
    const std::vector<CATIDOMElement_var> rs = KDNPdmPeerChildren(o, "r");
    if (!rs.empty()) {
      relationClass = A(rs[0], m_Relation);
      // Used when the request gives the relation's class under the general class attribute. If
      // both attributes have the same name, a second look would find nothing new.
      if (relationClass.empty() && m_Relation != m_Class) relationClass = A(rs[0], m_Class);
      relationship = A(rs[0], m_Relationship);
      expected = A(rs[0], "ExpectedObjectClass");
    }
    // The relationship names the direction: a class's right-to-left
    // relationship expands towards the left ends (where used).
    std::vector<std::pair<std::string, bool>> directions;  // class, towards the left
    KDNPdmPeerSqlStatement& classes =
        S("SELECT name, left_to_right, right_to_left FROM classes WHERE kind = 'relation' ORDER BY name");
    while (classes.Step()) {
      const std::string name = classes.Text(0), l2r = classes.Text(1), r2l = classes.Text(2);
      if (!relationClass.empty() && relationClass != name) continue;
      // No relationship means left to right. So does the class's left-to-right name, and the
      // class's own name unless that is also its right-to-left name. The right-to-left name gives
      // the other direction. If both directions have the same name, left to right wins, as it is
      // tested first.
      if (relationship.empty() || relationship == l2r || (relationship == name && relationship != r2l))
        directions.emplace_back(name, false);
      else if (relationship == r2l)
        directions.emplace_back(name, true);
    }
    // An expansion along a parent class follows its kinds in the same
    // direction.
    const std::vector<std::pair<std::string, bool>> parents = directions;
    for (const auto& parent : parents) {
      KDNPdmPeerSqlStatement& kinds =
          S("SELECT substr(name, 16) FROM meta WHERE name LIKE 'relationParent:%' AND value = ? ORDER BY name");
      kinds.Bind(1, parent.first);
      while (kinds.Step()) directions.emplace_back(kinds.Text(0), parent.second);
    }
    if (directions.empty()) {
      Message("WARNING", "No relation \"" + relationClass + "\" with the relationship \"" + relationship + "\".");
      // Only this "o" is given up; the others are still expanded.
      continue;
    }
    std::set<std::string> expectedClasses;
    for (const std::string& c : KDNPdmPeerSplit(expected, '|'))
      if (!c.empty()) expectedClasses.insert(c);
    std::vector<std::string> frontier;
    for (const std::string& key : starts) {
      // A missing start is reported and left out, while the remaining starts of the same "o" go
      // on.
      if (!ItemExists(key)) {
        Message("ERROR", "The object " + key + " does not exist.");
        continue;
      }
      // Starting objects are noted so that the walk does not return them as found objects; the
      // client already has them.
      requested.insert(key);
      frontier.push_back(key);
    }
    ExpandLevels(frontier, directions, expectedClasses, levels, requested, seenObjects, seenRelations, objectKeys,
                 relationKeys);
  }
  std::string body;
  // A rough size to save reallocations; the text may grow beyond it.
  body.reserve(objectKeys.size() * 900 + relationKeys.size() * 900);
  for (const std::string& key : objectKeys) body += ObjectXml(key);
  for (const std::string& key : relationKeys) body += RelationXml(key);
  return Respond(Document(iFunction, body));
}

// Walks the relations level by level from the frontier, which is a copy because it is replaced
// after each level. Keys are appended to the two output lists in the order of discovery. A level
// count below 1 means no limit.
void KDNPdmPeerStoreServer::ExpandLevels(std::vector<std::string> frontier,
                                         const std::vector<std::pair<std::string, bool>>& directions,
                                         const std::set<std::string>& expectedClasses, long levels,
                                         const std::set<std::string>& requested, std::set<std::string>& seenObjects,
                                         std::set<std::string>& seenRelations, std::vector<std::string>& objectKeys,
                                         std::vector<std::string>& relationKeys) {
  // Ends cycles. With A above B and B above A, level 1 expands A, level 2 expands B, and level 3
  // meets A again, skips it and leaves the frontier empty. The set belongs to one call, so another
  // "o" with other directions can expand the same object again.
  std::set<std::string> expanded;
  for (long level = 1; !frontier.empty() && (levels < 1 || level <= levels); ++level) {
    std::vector<std::string> next;
    for (const std::string& key : frontier) {
      if (!expanded.insert(key).second) continue;
      for (const auto& direction : directions) {
        // The join needs the item at the far end, so a relation whose other end has no item row is
        // not followed or returned.
        KDNPdmPeerSqlStatement& related =
            direction.second
                ? S("SELECT r.key, r.left_key, i.class FROM relations r JOIN items i ON i.key = r.left_key "
                    "WHERE r.right_key = ? AND r.class = ? ORDER BY r.position, r.key")
                : S("SELECT r.key, r.right_key, i.class FROM relations r JOIN items i ON i.key = r.right_key "
                    "WHERE r.left_key = ? AND r.class = ? ORDER BY r.position, r.key");
        related.Bind(1, key).Bind(2, direction.first);
        std::vector<std::pair<std::string, std::string>> found;
        while (related.Step()) {
          // An object of an unwanted class is dropped together with its relation, and the walk
          // does not go on through it.
          if (!expectedClasses.empty() && !expectedClasses.count(related.Text(2))) continue;
          found.emplace_back(related.Text(0), related.Text(1));
        }
        for (const auto& f : found) {
          // Relations and objects are recorded separately. If A has the children B and C and both
          // have D, D is returned once but all four relations are, so the client can rebuild both
          // paths.
          if (seenRelations.insert(f.first).second) relationKeys.push_back(f.first);
          if (!requested.count(f.second) && seenObjects.insert(f.second).second) objectKeys.push_back(f.second);
          // Added even if the object was seen before. An earlier "o" may have returned it without
          // expanding it along these directions; repeats within this call are stopped by
          // "expanded".
          next.push_back(f.second);
        }
      }
    }
    frontier.swap(next);
  }
}

// The structure document names the root object by the attribute "key" of
// its one element (the element's name is free), the expand mode to answer
// by "mode" and the relation classes to follow by "relation" ("|"-joined);
// without "relation" the session's structure classes are followed: the BOM
// relation and the part-to-document relation in a BOM session, else the CAD
// document structure relation. All levels, left to right.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::StructureForToCatia(const std::string& iFunction,
                                                            const CATIDOMElement_var& iFunctionElement,
                                                            const std::string& iSessionId) {
  std::vector<CATIDOMElement_var> documents;
  if (!!iFunctionElement)
    for (const CATIDOMElement_var& structure : KDNPdmPeerChildren(iFunctionElement, "pdmStructure"))
      for (const CATIDOMElement_var& element : KDNPdmPeerChildren(structure)) documents.push_back(element);
  if (documents.size() != 1) {
    Message("ERROR", "The structure document must consist of one element; it has " +
                         std::to_string(documents.size()) + ".");
    return Respond(Document(iFunction, ""));
  }
  const CATIDOMElement_var& document = documents[0];
  const std::string root = KDNPdmPeerAttribute(document, "key");
  if (root.empty() || !ItemExists(root)) {
    Message("ERROR", root.empty() ? std::string("The structure document names no root object.")
                                  : "The object " + root + " does not exist.");
    return Respond(Document(iFunction, ""));
  }
  const KDNPdmPeerStoreSyncAccess access = SyncAccess(iSessionId);
  std::vector<std::string> classes = KDNPdmPeerSplit(KDNPdmPeerAttribute(document, "relation"), '|');
  // Removes blank names, so "A||B" leaves A and B, and a missing or blank attribute leaves an
  // empty list, which selects the session's classes below.
  classes.erase(std::remove(classes.begin(), classes.end(), std::string()), classes.end());
  if (classes.empty()) {
    if (access.sessionAttr("UseBomPartStructure") == "true") {
      classes.push_back(access.sessionAttr("BomPartStructRelType"));
      classes.push_back(access.sessionAttr("KdnPartToCadDocRelation"));
    } else {
      classes.push_back(access.sessionAttr("CatiaDocStructRelType"));
    }
  }
  std::vector<std::pair<std::string, bool>> directions;
  for (const std::string& name : classes) {
    KDNPdmPeerSqlStatement& known = S("SELECT 1 FROM classes WHERE kind = 'relation' AND name = ?");
    known.Bind(1, name);
    // Names that are not relation classes, including an empty one from a session setting that is
    // not made, are left out without a message. If none remains, the walk finds nothing and the
    // answer holds the root alone.
    if (known.Step()) directions.emplace_back(name, false);
  }
  std::vector<std::string> objectKeys, relationKeys;
  std::set<std::string> seenObjects, seenRelations;
  // The root is written on its own before the found objects. Listing it as requested keeps it from
  // being returned again when a relation leads back to it.
  const std::set<std::string> requested = {root};
  ExpandLevels({root}, directions, std::set<std::string>(), 0, requested, seenObjects, seenRelations, objectKeys,
               relationKeys);
  std::string body = "<rootNode key=\"" + KDNPdmPeerEscape(root, true) + "\"/>";
  const std::string mode = KDNPdmPeerAttribute(document, "mode");
  if (!mode.empty()) body += "<expandInfo mode=\"" + KDNPdmPeerEscape(mode, true) + "\"/>";
  body += ObjectXml(root);
  for (const std::string& key : objectKeys) body += ObjectXml(key);
  for (const std::string& key : relationKeys) body += RelationXml(key);
  return Respond(Document(iFunction, body));
}

// Checks objects out or in, each on its own: a refused object does not stop the others. A refused
// object is still answered with its present state, so the client learns who really holds it.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Lock(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                             bool iCheckOut) {
  std::string body;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string key = A(o, m_Key);
    std::string cls, lockedBy;
    bool current = false;
    if (!ItemExists(key, &cls, &lockedBy, &current)) {
      Message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    if (iCheckOut) {
      // The time of the file the client has loaded. It is compared with the vault's latest file to
      // refuse a check-out based on an outdated copy. If either side has no time, the comparison
      // is skipped.
      const std::string lastUpdate = KdnInfoEntry(o, "KdnLastUpdate");
      std::string serverUpdate;
      KDNPdmPeerSqlStatement& file = S("SELECT last_update FROM vault WHERE item_key = ? AND is_latest = 1");
      file.Bind(1, key);
      if (file.Step()) serverUpdate = StoreServerPdmTime(file.Text(0));
      // The first reason that applies is the one reported: not current, then locked by someone
      // else, then changed since it was loaded.
      if (!current)
        Message("ERROR", "The object " + m_Store.ItemName(key) + " is not the current generation and cannot be checked out.");
      else if (!lockedBy.empty() && lockedBy != m_User)
        Message("ERROR", "The object " + m_Store.ItemName(key) + " is checked out by " + lockedBy + ".");
      else if (!lastUpdate.empty() && !serverUpdate.empty() && lastUpdate != serverUpdate)
        Message("ERROR", "The object " + m_Store.ItemName(key) + " was changed on the server since it was loaded.");
      else if (lockedBy.empty()) {
        // Reached only when nobody holds the lock. If this user already does, the chain ends
        // without a write or a message, so repeating a check-out changes nothing.
        S("UPDATE items SET locked_by = ? WHERE key = ?").Bind(1, m_User).Bind(2, key).Run();
      }
    } else {
      // Checking in an object that is not locked is only a warning, as the wanted state is already
      // there. A lock of another user is an error and stays in place.
      if (lockedBy.empty())
        Message("WARNING", "The object " + m_Store.ItemName(key) + " was not checked out.");
      else if (lockedBy != m_User)
        Message("ERROR", "The object " + m_Store.ItemName(key) + " is checked out by " + lockedBy + ".");
      else
        S("UPDATE items SET locked_by = '' WHERE key = ?").Bind(1, key).Run();
    }
    // Built after the update, so the permissions in the answer reflect the new lock.
    body += ObjectXml(key);
  }
  // Relations are not locked themselves. Known ones are sent back as they are, and unknown ones
  // are left out without a message.
  for (const CATIDOMElement_var& r : KDNPdmPeerChildren(iFunctionElement, "r")) {
    const std::string key = A(r, m_Key);
    if (RelationExists(key)) body += RelationXml(key);
  }
  return Respond(Document(iFunction, body));
}

// Creates one item from the first "o" of the request. The class is checked before anything is
// written, so a refused request changes nothing. The new item is checked out by the user who
// created it.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::CreateItem(const std::string& iFunction,
                                                   const CATIDOMElement_var& iFunctionElement,
                                                   const std::string& iSessionId) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.empty()) {
    Message("ERROR", "The request names no object to create.");
    return Respond(Document(iFunction, ""));
  }
  const CATIDOMElement_var o = objects[0];
  const std::string cls = A(o, m_Class);
  KDNPdmPeerSqlStatement& known = S("SELECT 1 FROM classes WHERE name = ? AND kind = 'object'");
  known.Bind(1, cls);
  if (!known.Step()) {
    Message("ERROR", "The class \"" + cls + "\" is unknown.");
    return Respond(Document(iFunction, ""));
  }
  const std::string key = NewKey("N");
  // The key serves as the configuration id too (?1 is used twice), so the item starts a
  // configuration of its own as generation 1. Its position is one above the highest, which puts it
  // last in query results.
  S("INSERT INTO items(key, class, config_id, generation, is_current, modified_on, locked_by, position) "
    "VALUES(?1, ?2, ?1, 1, 1, ?3, ?4, (SELECT COALESCE(MAX(position), 0) + 1 FROM items))")
      .Bind(1, key)
      .Bind(2, cls)
      .Bind(3, KDNPdmPeerStoreNow())
      .Bind(4, m_User)
      .Run();
  for (const CATIDOMElement_var& d : KDNPdmPeerChildren(o, "d"))
    for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a")) {
      const std::string name = KDNPdmPeerAttribute(a, "name");
      // Key and class are columns of the item and not attributes. The client cannot overrule the
      // new key by sending one here.
      if (!name.empty() && name != m_Key && name != m_Class) SetAttr(key, name, KDNPdmPeerText(a));
    }
  for (const char* properties : {"catiaProperties", "cadProperties"})
    for (const CATIDOMElement_var& p : KDNPdmPeerChildren(o, properties))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(p, "a")) {
        const std::string name = KDNPdmPeerAttribute(a, "name");
        // These properties go to the KdnInfo store and not to the attributes; SetInfo drops the
        // ones that are computed on reading.
        if (!name.empty()) SetInfo(key, name, KDNPdmPeerText(a));
      }
  RecordRequestedFileName(key, o);
  KDNPdmPeerNameNewCatiaFile(SyncAccess(iSessionId), key, false);
  return Respond(Document(iFunction, ObjectXml(key)));
}

// Writes attributes of objects and relations, each checked on its own. The object, or a relation's
// left object, must be checked out by this user; one that nobody has checked out is refused as
// well.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::UpdateItem(const std::string& iFunction,
                                                   const CATIDOMElement_var& iFunctionElement) {
  std::string body;
  // Shared by objects and relations, since their attributes lie in one table under their own keys.
  // Key and class are passed over, so a request cannot change them.
  auto update = [this](const CATIDOMElement_var& iNode, const std::string& iKey) {
    for (const CATIDOMElement_var& d : KDNPdmPeerChildren(iNode, "d"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a")) {
        const std::string name = KDNPdmPeerAttribute(a, "name");
        if (!name.empty() && name != m_Key && name != m_Class) SetAttr(iKey, name, KDNPdmPeerText(a));
      }
  };
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string key = A(o, m_Key);
    std::string lockedBy;
    if (!ItemExists(key, nullptr, &lockedBy)) {
      Message("ERROR", "The object " + key + " does not exist.");
    } else if (lockedBy != m_User) {
      Message("ERROR", "The object " + m_Store.ItemName(key) + " is not checked out by " + m_User + ".");
      // A refused object comes back unchanged, which lets the client put its own copy right.
      body += ObjectXml(key);
    } else {
      update(o, key);
      Touch(key);
      body += ObjectXml(key);
    }
  }
  for (const CATIDOMElement_var& r : KDNPdmPeerChildren(iFunctionElement, "r")) {
    const std::string key = A(r, m_Key);
    std::string left, lockedBy;
    if (!RelationExists(key, &left)) {
      Message("ERROR", "The relation " + key + " does not exist.");
    } else if (!ItemExists(left, nullptr, &lockedBy) || lockedBy != m_User) {
      Message("ERROR", "The parent " + m_Store.ItemName(left) + " of the relation " + key + " is not checked out by " + m_User + ".");
      body += RelationXml(key);
    } else {
      update(r, key);
      body += RelationXml(key);
    }
  }
  return Respond(Document(iFunction, body));
}

// Deletes the named relations and objects, an object with every relation
// that ends at it; all or nothing. An object checked out by someone else,
// and a relation whose left object is, cannot be deleted. The answer names
// what went, for the client's graph.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Delete(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement) {
  // Works in two passes: the first tests every key and reports every obstacle, the second deletes.
  // A single error in the first pass leaves the store as it was.
  std::vector<std::string> relations, objects;
  for (const CATIDOMElement_var& r : KDNPdmPeerChildren(iFunctionElement, "r")) relations.push_back(A(r, m_Key));
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) objects.push_back(A(o, m_Key));
  if (relations.empty() && objects.empty()) Message("ERROR", "The request names nothing to delete.");
  // Unlike UpdateItem, an object that nobody has checked out may be deleted; just another user's
  // lock prevents it.
  auto lockedByOther = [&](const std::string& iLockedBy) { return !iLockedBy.empty() && iLockedBy != m_User; };
  for (const std::string& key : relations) {
    std::string left, lockedBy;
    if (!RelationExists(key, &left))
      Message("ERROR", "The relation " + key + " does not exist.");
    else if (ItemExists(left, nullptr, &lockedBy) && lockedByOther(lockedBy))
      Message("ERROR", "The object " + m_Store.ItemName(left) + " is checked out by " + lockedBy + ".");
  }
  for (const std::string& key : objects) {
    std::string lockedBy;
    if (!ItemExists(key, nullptr, &lockedBy))
      Message("ERROR", "The object " + key + " does not exist.");
    else if (lockedByOther(lockedBy))
      Message("ERROR", "The object " + m_Store.ItemName(key) + " is checked out by " + lockedBy + ".");
  }
  if (HasError()) return Respond(Document(iFunction, ""));
  // Keys already deleted. A relation named in the request may also end at a deleted object, or
  // join two of them; it is then deleted and reported once.
  std::set<std::string> gone;
  std::string body;
  auto dropRelation = [&](const std::string& iKey) {
    if (!gone.insert(iKey).second) return;
    S("DELETE FROM relations WHERE key = ?").Bind(1, iKey).Run();
    S("DELETE FROM item_attrs WHERE key = ?").Bind(1, iKey).Run();
    S("DELETE FROM kdninfo WHERE key = ?").Bind(1, iKey).Run();
    body += "<relationToDelete>" + KDNPdmPeerEscape(iKey) + "</relationToDelete>";
  };
  for (const std::string& key : relations) dropRelation(key);
  for (const std::string& key : objects) {
    if (!gone.insert(key).second) continue;
    // The keys are gathered first, so that no row of the table is deleted while the SELECT still
    // steps through it.
    std::vector<std::string> ends;
    KDNPdmPeerSqlStatement& attached = S("SELECT key FROM relations WHERE left_key = ?1 OR right_key = ?1 ORDER BY position");
    attached.Bind(1, key);
    while (attached.Step()) ends.push_back(attached.Text(0));
    for (const std::string& r : ends) dropRelation(r);
    // All vault rows of the item go, older file versions included.
    for (const char* pcSql : {"DELETE FROM items WHERE key = ?", "DELETE FROM item_attrs WHERE key = ?",
                              "DELETE FROM kdninfo WHERE key = ?", "DELETE FROM vault WHERE item_key = ?"})
      S(pcSql).Bind(1, key).Run();
    body += "<objectToDelete>" + KDNPdmPeerEscape(key) + "</objectToDelete>";
  }
  return Respond(Document(iFunction, body + "<return>OK</return>"));
}

// Creates one relation from the first "o" and stores its placements from the "children" element.
// The ends, the class rules and the lock of the left object are all checked before the first row
// is written. The right object needs no check-out.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::CreateRelation(const std::string& iFunction,
                                                       const CATIDOMElement_var& iFunctionElement) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.empty()) {
    Message("ERROR", "The request names no relation to create.");
    return Respond(Document(iFunction, ""));
  }
  const CATIDOMElement_var o = objects[0];
  const std::string cls = A(o, "Class"), left = A(o, "Left"), right = A(o, "Right");
  std::string leftClass, rightClass, lockedBy;
  KDNPdmPeerSqlStatement& known = S("SELECT left_classes, right_classes FROM classes WHERE name = ? AND kind = 'relation'");
  known.Bind(1, cls);
  if (!known.Step()) {
    Message("ERROR", "The relation class \"" + cls + "\" is unknown.");
    return Respond(Document(iFunction, ""));
  }
  const std::vector<std::string> allowedLeft = KDNPdmPeerSplit(known.Text(0), '|'),
                                 allowedRight = KDNPdmPeerSplit(known.Text(1), '|');
  auto allowed = [](const std::vector<std::string>& iList, const std::string& iClass) {
    // A single blank entry means that the relation class sets no limit for this end.
    if (iList.size() == 1 && iList[0].empty()) return true;
    for (const std::string& c : iList)
      if (c == iClass) return true;
    return false;
  };
  if (!ItemExists(left, &leftClass, &lockedBy) || !ItemExists(right, &rightClass)) {
    Message("ERROR", "An end of the relation does not exist: " + left + ", " + right + ".");
  } else if (!allowed(allowedLeft, leftClass) || !allowed(allowedRight, rightClass)) {
    Message("ERROR", "A " + cls + " relation cannot join " + leftClass + " and " + rightClass + ".");
  } else if (lockedBy != m_User) {
    Message("ERROR", "The object " + m_Store.ItemName(left) + " is not checked out by " + m_User + ".");
  }
  if (HasError()) return Respond(Document(iFunction, ""));
  const std::string key = NewKey("R");
  // The position is one above the highest of all relations, so the new child comes last under its
  // parent.
  S("INSERT INTO relations(key, class, left_key, right_key, position) "
    "VALUES(?, ?, ?, ?, (SELECT COALESCE(MAX(position), 0) + 1 FROM relations))")
      .Bind(1, key)
      .Bind(2, cls)
      .Bind(3, left)
      .Bind(4, right)
      .Run();
  for (const CATIDOMElement_var& d : KDNPdmPeerChildren(o, "d"))
    for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a")) {
      const std::string name = KDNPdmPeerAttribute(a, "name");
      if (!name.empty()) SetAttr(key, name, KDNPdmPeerText(a));
    }
  // The instances: one placement each; several make "{...}{...}" lists.
  std::map<std::string, std::vector<std::string>> lists;
  // Remembers the order in which names first appear. The map sorts them by name, and going through
  // it directly would lose the client's order.
  std::vector<std::string> order;
  size_t instances = 0;
  for (const CATIDOMElement_var& children : KDNPdmPeerChildren(iFunctionElement, "children"))
    for (const CATIDOMElement_var& instance : KDNPdmPeerChildren(children, "instance")) {
      ++instances;
      for (const CATIDOMElement_var& group : KDNPdmPeerChildren(instance))
        for (const CATIDOMElement_var& a : KDNPdmPeerChildren(group, "a")) {
          const std::string name = KDNPdmPeerAttribute(a, "name");
          if (name.empty()) continue;
          if (!lists.count(name)) order.push_back(name);
          lists[name].push_back(KDNPdmPeerText(a));
        }
    }
  for (const std::string& name : order) {
    const std::vector<std::string>& values = lists[name];
    std::string value;
    // One instance with one value "p" stores "p" as it is. Two instances with "p" and "q" store
    // "{p}{q}". If just one of two instances has the name, the result is "{p}", still a list,
    // because the number of instances counts as well.
    if (instances == 1 && values.size() == 1) {
      value = values[0];
    } else {
      for (const std::string& v : values) value += "{" + v + "}";
    }
    SetInfo(key, name, value);
  }
  return Respond(Document(iFunction, ObjectXml(left) + ObjectXml(right) + RelationXml(key)));
}

// Makes a new generation of each object by copying its row, attributes, info, latest file and
// child relations under new keys. Objects are handled one by one, and a refused one is skipped
// with a message. The old generation keeps its own data.
KDNPdmPeerAnswer KDNPdmPeerStoreServer::Revise(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                               const std::function<std::string(const std::string&)>& iSessionAttr,
                                               bool bWithoutFile) {
  const std::string revisionAttribute = iSessionAttr("RevisionAttribute");
  const bool identifying = KDNPdmPeerRevisionIdentifies(iSessionAttr("IdentifyingAttributes"), revisionAttribute);
  std::string body;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string key = A(o, m_Key);
    std::string lockedBy;
    bool current = false;
    if (!ItemExists(key, nullptr, &lockedBy, &current)) {
      Message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    if (!current) {
      Message("ERROR", "The object " + m_Store.ItemName(key) + " is not the current generation.");
      continue;
    }
    // An object that nobody holds can be revised without a check-out; the new generation is then
    // locked by this user all the same.
    if (!lockedBy.empty() && lockedBy != m_User) {
      Message("ERROR", "The object " + m_Store.ItemName(key) + " is checked out by " + lockedBy + ".");
      continue;
    }
    const std::string next = NewKey("N");
    const std::string now = KDNPdmPeerStoreNow();
    // The new row stays in the same configuration with the generation counted on by one. It keeps
    // the position, so it takes the old one's place in query results.
    S("INSERT INTO items(key, class, config_id, generation, is_current, modified_on, locked_by, position) "
      "SELECT ?1, class, config_id, generation + 1, 1, ?2, ?3, position FROM items WHERE key = ?4")
        .Bind(1, next)
        .Bind(2, now)
        .Bind(3, m_User)
        .Bind(4, key)
        .Run();
    // Leaves one of the two generations current. The old one gives up its lock too, as work goes
    // on in the new one.
    S("UPDATE items SET is_current = 0, locked_by = '' WHERE key = ?").Bind(1, key).Run();
    S("INSERT INTO item_attrs(key, name, value, position) SELECT ?, name, value, position FROM item_attrs WHERE key = ?")
        .Bind(1, next)
        .Bind(2, key)
        .Run();
    // A revise counts the revision on; a new version keeps it.
    std::string oldRevision, newRevision;
    // Both revisions are kept for the file name below. They stay empty for a new version or when
    // the object has no such attribute, and then no rename takes place.
    if (iFunction == "revise" && !revisionAttribute.empty()) {
      KDNPdmPeerSqlStatement& revision = S("SELECT value FROM item_attrs WHERE key = ? AND name = ?");
      revision.Bind(1, next).Bind(2, revisionAttribute);
      if (revision.Step()) {
        oldRevision = revision.Text(0);
        newRevision = KDNPdmPeerNextRevision(oldRevision);
        S("UPDATE item_attrs SET value = ? WHERE key = ? AND name = ?")
            .Bind(1, newRevision)
            .Bind(2, next)
            .Bind(3, revisionAttribute)
            .Run();
      }
    }
    S("INSERT INTO kdninfo(key, name, value, position) SELECT ?, name, value, position FROM kdninfo WHERE key = ?")
        .Bind(1, next)
        .Bind(2, key)
        .Run();
    if (!bWithoutFile) {
      // The new file gets a key made from the item's, such as "F-N12" for "N12", and starts again
      // at version 1. Checksum and size are copied because the content is the same. If the old
      // generation has no file, the SELECT yields no row and nothing is inserted.
      S("INSERT INTO vault(item_key, file_key, file_name, version, checksum, size, last_update, is_latest) "
        "SELECT ?1, 'F-' || ?1, file_name, 1, checksum, size, ?2, 1 FROM vault WHERE item_key = ?3 AND is_latest = 1")
          .Bind(1, next)
          .Bind(2, now)
          .Bind(3, key)
          .Run();
    } else {
      // No file: the new generation names the file it is to have.
      KDNPdmPeerSqlStatement& file = S("SELECT file_name FROM vault WHERE item_key = ? AND is_latest = 1");
      // Asks for the old generation's file, since the new one has no vault row in this branch.
      // ObjectXml later shows the stored name as the file name of an item without a file.
      file.Bind(1, key);
      const std::string name = file.Step() ? file.Text(0) : std::string();
      if (!name.empty()) SetInfo(next, "KdnRequestedFileName", name);
    }
    // A revision that identifies the object names its file; the answer
    // names the file's previous name.
    std::vector<std::pair<std::string, std::string>> renamed;
    if (identifying && !newRevision.empty()) {
      KDNPdmPeerSqlStatement& file = S("SELECT file_name FROM vault WHERE item_key = ? AND is_latest = 1");
      file.Bind(1, next);
      const std::string oldName = file.Step() ? file.Text(0) : std::string();
      const std::string newName =
          oldName.empty() ? std::string() : KDNPdmPeerRevisedFileName(oldName, oldRevision, newRevision);
      // Nothing is renamed when there is no file or the revision does not change the name.
      // Otherwise the old name is reported in this answer alone and is not stored.
      if (!newName.empty() && newName != oldName) {
        S("UPDATE vault SET file_name = ? WHERE item_key = ? AND is_latest = 1").Bind(1, newName).Bind(2, next).Run();
        renamed.emplace_back(KDNPdmPeerOldFileNameEntry(iSessionAttr("UseCatiaSpecificAttributes")), oldName);
      }
    }
    // The new generation takes over the children of the old one.
    std::vector<std::pair<std::string, std::string>> children;  // old relation, new relation
    // Only relations with the object on the left are copied. Parents that use the old generation
    // keep pointing at it.
    KDNPdmPeerSqlStatement& rel = S("SELECT key FROM relations WHERE left_key = ? ORDER BY position, key");
    rel.Bind(1, key);
    while (rel.Step()) children.emplace_back(rel.Text(0), std::string());
    // The list of children is complete before this loop adds rows to the same table. Each copy
    // gets its own key and still points at the same right object, and its attributes and
    // placements are copied with it.
    for (auto& child : children) {
      child.second = NewKey("R");
      S("INSERT INTO relations(key, class, left_key, right_key, position) "
        "SELECT ?, class, ?, right_key, position FROM relations WHERE key = ?")
          .Bind(1, child.second)
          .Bind(2, next)
          .Bind(3, child.first)
          .Run();
      S("INSERT INTO item_attrs(key, name, value, position) SELECT ?, name, value, position FROM item_attrs "
        "WHERE key = ?")
          .Bind(1, child.second)
          .Bind(2, child.first)
          .Run();
      S("INSERT INTO kdninfo(key, name, value, position) SELECT ?, name, value, position FROM kdninfo WHERE key = ?")
          .Bind(1, child.second)
          .Bind(2, child.first)
          .Run();
    }
    // Built last, when attributes, file and lock of the new generation have their final values.
    body += ObjectXml(next, renamed);
    for (const auto& child : children) body += RelationXml(child.second);
  }
  // "OK" is added only when no object was refused. The generations made for the other objects are
  // in the answer either way.
  return Respond(Document(iFunction, body + (HasError() ? "" : "<return>OK</return>")));
}

// The fallback is moved into the server, which then owns it. It may be null: Answer tests for that
// and reports an unknown function itself.
std::unique_ptr<KDNPdmPeerServer> KDNPdmPeerMakeStoreServer(KDNPdmPeerStore& iStore,
                                                            std::unique_ptr<KDNPdmPeerServer> iFallback) {
  return std::make_unique<KDNPdmPeerStoreServer>(iStore, std::move(iFallback));
}
