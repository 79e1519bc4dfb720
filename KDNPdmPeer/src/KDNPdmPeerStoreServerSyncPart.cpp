// The store's answer to "synchronizePart".
//
// The request is read with the peer's parser (every value decoded once) and
// the answer writes every value escaped once, so part numbers, instance and
// file names with "&", "<" or "'" come back as they were sent. The names of
// the property elements and entries are read in both namings
// ("catiaProperties"/"cadProperties", "CatiaPartNumber"/"CadPartNumber",
// ...) and echoed in the naming the request used, which is the one the
// client's reader looks for.
//
// A "WORKING" or "WAITING_FOR_USER" answer changes nothing: the client sends
// the same records again, and the pass that succeeds makes the items once.

#include "KDNPdmPeerStoreServerSyncPart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

typedef std::vector<std::pair<std::string, std::string>> Entries;

const char* const kNotInPdm = "NOT_IN_PDM";
const char* const kNew = "NEW_IN_TRANSACTION";
const char* const kExisting = "EXISTING";
const char* const kToBeDeleted = "TO_BE_DELETED";
const char* const kToBeMoved = "TO_BE_MOVED";

const std::vector<std::string> kPartNumberNames = {"CatiaPartNumber", "CadPartNumber"};
const std::vector<std::string> kFileNameNames = {"CatiaFileName", "CadFileName"};
const std::vector<std::string> kInstanceNameNames = {"CatiaInstanceName", "CadInstanceName"};

CATIDOMElement_var First(const CATIDOMElement_var& iParent, const char* iTag) {
  const std::vector<CATIDOMElement_var> children = KDNPdmPeerChildren(iParent, iTag);
  return children.empty() ? CATIDOMElement_var() : children[0];
}

std::string Esc(const std::string& iText) { return KDNPdmPeerEscape(iText); }
std::string EscAttr(const std::string& iText) { return KDNPdmPeerEscape(iText, true); }
std::string Attr(const std::string& iName, const std::string& iValue) {
  return "<a name=\"" + EscAttr(iName) + "\">" + Esc(iValue) + "</a>";
}

// The "a" entries of the element's direct children of the tag.
Entries AEntries(const CATIDOMElement_var& iParent, const char* iTag) {
  Entries entries;
  for (const CATIDOMElement_var& group : KDNPdmPeerChildren(iParent, iTag))
    for (const CATIDOMElement_var& a : KDNPdmPeerChildren(group, "a")) {
      const std::string name = KDNPdmPeerAttribute(a, "name");
      if (!name.empty()) entries.emplace_back(name, KDNPdmPeerText(a));
    }
  return entries;
}

// The CATIA properties of a node element, with the tag the request named
// them by.
struct Properties {
  std::string tag;
  Entries entries;

  // The first entry of one of the names (null when none).
  const std::pair<std::string, std::string>* Find(const std::vector<std::string>& iNames) const {
    for (const auto& entry : entries)
      for (const std::string& name : iNames)
        if (entry.first == name) return &entry;
    return nullptr;
  }
  std::string Value(const std::vector<std::string>& iNames) const {
    const auto* entry = Find(iNames);
    return entry ? entry->second : std::string();
  }
  // The element with only the entry of one of the names (empty when the
  // request sent none): the key by which the client finds its node.
  std::string Echo(const char* iNode, const std::vector<std::string>& iNames) const {
    const auto* entry = Find(iNames);
    if (!entry) return std::string();
    return std::string("<") + iNode + "><" + tag + ">" + Attr(entry->first, entry->second) + "</" + tag + "></" +
           iNode + ">";
  }
};
Properties ReadProperties(const CATIDOMElement_var& iNode) {
  Properties properties;
  for (const char* tag : {"catiaProperties", "cadProperties"}) {
    if (KDNPdmPeerChildren(iNode, tag).empty()) continue;
    if (properties.tag.empty()) properties.tag = tag;
    const Entries entries = AEntries(iNode, tag);
    properties.entries.insert(properties.entries.end(), entries.begin(), entries.end());
  }
  if (properties.tag.empty()) properties.tag = "catiaProperties";
  return properties;
}

// A PDM record of the request, and what it stands for after the
// transaction.
struct Record {
  bool present = false;
  std::string status, cls, info;
  std::string key;  // of its PDM node ("" when none)
  // A relation's right end and instance name as the client knows them ("" when
  // the record does not say).
  std::string right, instance;
};
std::string Dashless(const std::string& iText) { return iText == "-" ? std::string() : iText; }

// The create-dialog answers a node element carries (`<d class="C"><a ...>`,
// one or two): those of a record's class go to the record's new item, the
// others to the new file item.
struct NodeDialogs {
  Entries part, file;
};
NodeDialogs ReadNodeDialogs(const CATIDOMElement_var& iNode, const std::string& iPartClass) {
  NodeDialogs dialogs;
  for (const CATIDOMElement_var& d : KDNPdmPeerChildren(iNode, "d")) {
    Entries& target = !iPartClass.empty() && KDNPdmPeerAttribute(d, "class") == iPartClass ? dialogs.part : dialogs.file;
    for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a")) {
      const std::string name = KDNPdmPeerAttribute(a, "name");
      if (!name.empty()) target.emplace_back(name, KDNPdmPeerText(a));
    }
  }
  return dialogs;
}
Entries Joined(Entries iFirst, const Entries& iSecond) {
  iFirst.insert(iFirst.end(), iSecond.begin(), iSecond.end());
  return iFirst;
}

class SyncPart {
 public:
  SyncPart(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunction,
           const std::map<std::string, KDNPdmPeerSyncPartScript>& iScripts)
      : m_Access(ioAccess), m_Store(*ioAccess.store), m_Function(iFunction) {
    for (const CATIDOMElement_var& e : KDNPdmPeerChildren(iFunction, "partNumber")) m_PartNumber = KDNPdmPeerText(e);
    // "Versioning|CreateParts|BOM|Reconnect"
    const std::vector<std::string> information = KDNPdmPeerSplit(KDNPdmPeerAttribute(iFunction, "information"), '|');
    m_Bom = information.size() < 3 || information[2] != "false";
    const auto it = iScripts.find(m_PartNumber);
    if (it != iScripts.end()) m_Script = it->second;
  }

  std::string Answer();

 private:
  std::string Status(const std::string& iStatus, const std::string& iSections = std::string()) const {
    std::string out = iSections;
    if (!m_Script.fileToUpload.empty() && iStatus != "CANCELLED_BY_USER")
      out += "<catiaFileToUpload>" + Esc(m_Script.fileToUpload) + "</catiaFileToUpload>";
    return out + "<transactionStatus>" + Esc(iStatus) + "</transactionStatus>";
  }
  void Fail(const std::string& iText) {
    m_Access.message("ERROR", iText);
    m_Failed = true;
  }

  Record ReadRecord(const CATIDOMElement_var& iParent, const char* iTag) const;
  std::string RecordXml(const char* iTag, const Record& iRecord);

  // The item a record stands for after the transaction ("" when none).
  std::string Object(Record& ioRecord, const char* iWhat, const Properties& iProperties,
                     const Entries& iAttributes = Entries(), const std::string& iClass = std::string());
  // The relation a record stands for after the transaction ("" when none).
  std::string Relation(Record& ioRecord, const char* iWhat, const std::string& iLeft, const std::string& iRight,
                       const Entries& iInfo);
  // Whether an EXISTING (or already new) record's node stays; an unknown
  // node (iKnown false) fails the transaction.
  bool Kept(const Record& iRecord, bool iKnown, const char* iKind, const char* iWhat);
  std::string CreateItem(const std::string& iClass, const Properties& iProperties, const Entries& iAttributes);
  // The attribute the site keeps the CATIA part number of an item of the
  // class in, as its session names it: a part's ("catiaPartNumberAttribute")
  // or a CATIA file's ("CatiaCadFilePartNumberAttr"); the CAD names
  // ("cadPartNumberAttribute", "CadFilePartNumberAttr") for a request in the
  // CAD naming. Empty when the site names none, or for another class.
  std::string PartNumberAttribute(const std::string& iClass, bool bCadNames);
  std::string ItemClass(const std::string& iKey);
  std::string RelationClass(const std::string& iKey);
  bool RelationAllowed(const std::string& iClass, const std::string& iLeft, const std::string& iRight);
  void SetInfo(const std::string& iKey, const std::string& iName, const std::string& iValue);
  void KeepOriginalInstanceNames(const std::string& iKey);
  std::string Info(const std::string& iKey, const std::string& iName);
  void RemoveRelation(const std::string& iKey);
  // The CATIA part number and file name of a new document item made for a
  // node that sent none: the item's identifying attribute (the session's
  // "IdentifyingAttributes2D" for drawings, else "IdentifyingAttributes"; its
  // key when it has no such value), the file named after it with the
  // extension of its class's file type. Its own entries stay.
  void NameNewDocument(const std::string& iKey);
  // The part related to its new CATIA document by the session's
  // part-to-document relation, when the schema has that class.
  void RelatePartToDocument(const std::string& iPart, const std::string& iDocument);

  // Whether the node's part record stands for a part: not outside the BOM
  // (the request's information "...|BOM|..." is "false", or the node is
  // sent with "isBom" "false"), where the client sends a node's part record
  // all the same and it is answered as sent, making nothing.
  bool InBom(const CATIDOMElement_var& iNode) const {
    return m_Bom && KDNPdmPeerAttribute(iNode, "isBom") != "false";
  }
  // Notes the file item made for a main or auxiliary node's file record.
  void RememberNewFile(const Record& iFile, const Properties& iProperties) {
    const std::string partNumber = iProperties.Value(kPartNumberNames);
    if (iFile.status == kNew && !iFile.key.empty() && !partNumber.empty())
      m_NewFileByPartNumber.emplace(partNumber, iFile.key);
  }

  // The relations the request moves and deletes agree with each other and
  // with the store, checked before anything is written: a relation is moved
  // to one document only, is not both moved and deleted, keeps the class it
  // has, still leads where the client saw it lead (no other user re-pointed
  // it meanwhile), and its move makes no document hold itself, directly or
  // through the documents below it. False (each cause an ERROR message) when
  // they do not.
  bool RelationChangesAgree();
  // The relations of the main file the surplus instances of the request name.
  std::vector<std::string> SurplusRelations(const std::string& iMainFile);
  // Whether iTo is iFrom or lies below it along relations of the class,
  // those in iGone left out.
  bool Reaches(const std::string& iFrom, const std::string& iTo, const std::string& iClass,
               const std::set<std::string>& iGone);
  // "the relation KEY (instance "NAME")", the name the store holds, else the
  // record's.
  std::string RelationName(const std::string& iKey, const std::string& iInstance);

  std::string MainNode();
  std::string AuxProductNodes();
  std::string AuxDocumentNodes();
  // The first node of the auxiliary document sections (drawings, catalogs,
  // processes, in this order); null when there is none.
  CATIDOMElement_var FirstAuxDocumentNode() const {
    static const struct {
      const char *section, *node;
    } kinds[] = {{"auxDrwNodesForSync", "auxDrwNodeForSync"},
                 {"auxCatalogNodesForSync", "auxCatalogNodeForSync"},
                 {"auxCATProcessNodesForSync", "auxCATProcessNodeForSync"}};
    for (const auto& kind : kinds) {
      const std::vector<CATIDOMElement_var> nodes = KDNPdmPeerChildren(First(m_Function, kind.section), kind.node);
      if (!nodes.empty()) return nodes.front();
    }
    return CATIDOMElement_var();
  }
  std::string ReferencedFiles();

  // Each object and relation is answered once, in the order first touched.
  struct Answered {
    std::set<std::string> seen;
    std::vector<std::string> keys;
  };
  static void Touch(Answered& ioList, const std::string& iKey) {
    if (!iKey.empty() && ioList.seen.insert(iKey).second) ioList.keys.push_back(iKey);
  }

  KDNPdmPeerStoreSyncAccess& m_Access;
  KDNPdmPeerStore& m_Store;
  CATIDOMElement_var m_Function;
  std::string m_PartNumber;
  KDNPdmPeerSyncPartScript m_Script;
  Entries m_DialogAnswer;
  std::string m_DialogClass;
  std::string m_MainFile;  // the main node's file item, the parent of the auxiliary relations
  // The file item the main node made for its document when that document
  // is also the request's first auxiliary document ("" otherwise).
  std::string m_DocumentMainFile;
  // CATIA part number -> the file item this request made for a main or
  // auxiliary node: the client lists those files again as referenced
  // files, and one CATIA file is one file item.
  std::map<std::string, std::string> m_NewFileByPartNumber;
  bool m_Failed = false;
  bool m_Bom = true;
  Answered m_Objects, m_Relations;
  std::vector<std::string> m_Removed;
};

Record SyncPart::ReadRecord(const CATIDOMElement_var& iParent, const char* iTag) const {
  Record record;
  const CATIDOMElement_var e = First(iParent, iTag);
  if (!e) return record;
  record.present = true;
  record.status = KDNPdmPeerAttribute(e, "pdmStatus");
  record.cls = Dashless(KDNPdmPeerAttribute(e, "pdmClass"));
  record.info = Dashless(KDNPdmPeerAttribute(e, "pdmInfo"));
  for (const CATIDOMElement_var& node : KDNPdmPeerChildren(e, "pdmNode")) {
    for (const CATIDOMElement_var& a : KDNPdmPeerChildren(node, "a")) {
      const std::string name = KDNPdmPeerAttribute(a, "name");
      if (name == m_Access.keyAttribute) record.key = KDNPdmPeerText(a);
      else if (name == "Right") record.right = KDNPdmPeerText(a);
    }
    record.instance = ReadProperties(node).Value(kInstanceNameNames);
  }
  return record;
}

std::string SyncPart::RecordXml(const char* iTag, const Record& iRecord) {
  std::string out = std::string("<") + iTag + " pdmStatus=\"" + EscAttr(iRecord.status) + "\" pdmClass=\"" +
                    EscAttr(iRecord.cls.empty() ? "-" : iRecord.cls) + "\" pdmInfo=\"" +
                    EscAttr(iRecord.info.empty() ? "-" : iRecord.info) + "\">";
  if ((iRecord.status == kNew || iRecord.status == kExisting) && !iRecord.key.empty()) {
    const std::string itemClass = ItemClass(iRecord.key);
    const bool isObject = !itemClass.empty();
    out += "<pdmNode>" + Attr(m_Access.classAttribute, isObject ? itemClass : RelationClass(iRecord.key)) +
           Attr(m_Access.keyAttribute, iRecord.key);
    if (isObject) {
      std::string partNumber;
      for (const std::string& name : kPartNumberNames)
        if (partNumber.empty()) partNumber = Info(iRecord.key, name);
      if (!partNumber.empty()) out += Attr("PdmPartNumber", partNumber);
    }
    out += "</pdmNode>";
  }
  return out + "</" + iTag + ">";
}

std::string SyncPart::ItemClass(const std::string& iKey) {
  KDNPdmPeerSqlStatement s(m_Store.Database(), "SELECT class FROM items WHERE key = ?");
  s.Bind(1, iKey);
  return s.Step() ? s.Text(0) : std::string();
}

std::string SyncPart::RelationClass(const std::string& iKey) {
  KDNPdmPeerSqlStatement s(m_Store.Database(), "SELECT class FROM relations WHERE key = ?");
  s.Bind(1, iKey);
  return s.Step() ? s.Text(0) : std::string();
}

void SyncPart::SetInfo(const std::string& iKey, const std::string& iName, const std::string& iValue) {
  if (!iName.empty()) m_Access.setInfo(iKey, iName, iValue);
}

// Every relation of the answer carries the instance name(s) its instances
// had when the request was made, as the sub-part answer does: the client
// finds the CATIA instances by them and fails the answer when one is
// missing. A relation without them yet (a new one, or a seeded one with its
// name only) is given its current name(s).
void SyncPart::KeepOriginalInstanceNames(const std::string& iKey) {
  for (const char* pcName : {"CatiaInstanceName", "CadInstanceName", "CatiaInstanceNames", "CadInstanceNames"}) {
    const std::string current = Info(iKey, pcName);
    const std::string original = std::string("Orig") + pcName;
    if (!current.empty() && Info(iKey, original).empty()) SetInfo(iKey, original, current);
  }
}

std::string SyncPart::Info(const std::string& iKey, const std::string& iName) {
  KDNPdmPeerSqlStatement s(m_Store.Database(), "SELECT value FROM kdninfo WHERE key = ? AND name = ?");
  s.Bind(1, iKey).Bind(2, iName);
  return s.Step() ? s.Text(0) : std::string();
}

void SyncPart::RemoveRelation(const std::string& iKey) {
  for (const char* pcSql : {"DELETE FROM relations WHERE key = ?", "DELETE FROM item_attrs WHERE key = ?",
                            "DELETE FROM kdninfo WHERE key = ?"})
    KDNPdmPeerSqlStatement(m_Store.Database(), pcSql).Bind(1, iKey).Run();
  m_Removed.push_back(iKey);
}

std::string SyncPart::CreateItem(const std::string& iClass, const Properties& iProperties,
                                 const Entries& iAttributes) {
  KDNPdmPeerSqlStatement known(m_Store.Database(), "SELECT 1 FROM classes WHERE name = ? AND kind = 'object'");
  known.Bind(1, iClass);
  if (!known.Step()) {
    Fail("The class \"" + iClass + "\" is unknown.");
    return std::string();
  }
  char text[32];
  std::snprintf(text, sizeof text, "N-%06ld", m_Store.NextNumber("N"));
  const std::string key = text;
  KDNPdmPeerSqlStatement(m_Store.Database(),
                         "INSERT INTO items(key, class, config_id, generation, is_current, modified_on, locked_by, "
                         "position) VALUES(?1, ?2, ?1, 1, 1, ?3, ?4, (SELECT COALESCE(MAX(position), 0) + 1 FROM items))")
      .Bind(1, key)
      .Bind(2, iClass)
      .Bind(3, KDNPdmPeerStoreNow())
      .Bind(4, m_Access.user)
      .Run();
  for (const auto& a : iAttributes) {
    if (a.first == m_Access.keyAttribute || a.first == m_Access.classAttribute) continue;
    KDNPdmPeerSqlStatement(m_Store.Database(),
                           "INSERT INTO item_attrs(key, name, value, position) VALUES(?1, ?2, ?3, "
                           "(SELECT COALESCE(MAX(position), -1) + 1 FROM item_attrs WHERE key = ?1)) "
                           "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .Bind(2, a.first)
        .Bind(3, a.second)
        .Run();
  }
  // The part number auto-numbering gives, in the request's naming.
  const auto* partNumber = iProperties.Find(kPartNumberNames);
  const std::string partNumberName =
      partNumber ? partNumber->first : iProperties.tag == "cadProperties" ? "CadPartNumber" : "CatiaPartNumber";
  for (const auto& entry : iProperties.entries)
    SetInfo(key, entry.first,
            entry.first == partNumberName && !m_Script.renameTo.empty() ? m_Script.renameTo : entry.second);
  if (!partNumber && !m_Script.renameTo.empty()) SetInfo(key, partNumberName, m_Script.renameTo);
  // The item carries its part number in the attribute the site keeps it in,
  // unless the create form's answer gave that attribute.
  const std::string number = !m_Script.renameTo.empty() ? m_Script.renameTo : partNumber ? partNumber->second : "";
  const std::string numberAttribute = PartNumberAttribute(iClass, iProperties.tag == "cadProperties");
  bool answered = false;
  for (const auto& a : iAttributes) answered = answered || a.first == numberAttribute;
  if (!number.empty() && !numberAttribute.empty() && !answered && numberAttribute != m_Access.keyAttribute &&
      numberAttribute != m_Access.classAttribute)
    KDNPdmPeerSqlStatement(m_Store.Database(),
                           "INSERT INTO item_attrs(key, name, value, position) VALUES(?1, ?2, ?3, "
                           "(SELECT COALESCE(MAX(position), -1) + 1 FROM item_attrs WHERE key = ?1))")
        .Bind(1, key)
        .Bind(2, numberAttribute)
        .Bind(3, number)
        .Run();
  // A CATIA file object is answered with the file name it was made for
  // until a file is uploaded.
  const std::string fileName = iProperties.Value(kFileNameNames);
  if (!fileName.empty()) SetInfo(key, "KdnRequestedFileName", fileName);
  return key;
}

std::string SyncPart::PartNumberAttribute(const std::string& iClass, bool bCadNames) {
  KDNPdmPeerSqlStatement s(m_Store.Database(), "SELECT file_type, is_part FROM classes WHERE name = ?");
  s.Bind(1, iClass);
  if (!m_Access.sessionAttr || !s.Step()) return std::string();
  if (s.Integer(1)) return m_Access.sessionAttr(bCadNames ? "cadPartNumberAttribute" : "catiaPartNumberAttribute");
  if (!s.Text(0).empty())
    return m_Access.sessionAttr(bCadNames ? "CadFilePartNumberAttr" : "CatiaCadFilePartNumberAttr");
  return std::string();
}

std::string SyncPart::Object(Record& ioRecord, const char* iWhat, const Properties& iProperties,
                             const Entries& iAttributes, const std::string& iClass) {
  // After the first refusal nothing more is made: the answer names its cause.
  if (!ioRecord.present || m_Failed) return std::string();
  if (ioRecord.status == kNotInPdm) {
    const std::string cls = iClass.empty() ? ioRecord.cls : iClass;
    if (cls.empty()) return std::string();  // nothing to make: it stays "NOT_IN_PDM"
    const std::string key = CreateItem(cls, iProperties, iAttributes);
    if (key.empty()) return std::string();
    ioRecord.status = kNew;
    ioRecord.key = key;
  } else if (!Kept(ioRecord, !ItemClass(ioRecord.key).empty(), "object", iWhat)) {
    return std::string();
  }
  Touch(m_Objects, ioRecord.key);
  return ioRecord.key;
}

bool SyncPart::Kept(const Record& iRecord, bool iKnown, const char* iKind, const char* iWhat) {
  if (iRecord.status != kExisting && iRecord.status != kNew) return false;
  if (!iKnown) Fail(std::string("The ") + iKind + " \"" + iRecord.key + "\" of the " + iWhat + " does not exist.");
  return iKnown;
}

bool SyncPart::RelationAllowed(const std::string& iClass, const std::string& iLeft, const std::string& iRight) {
  KDNPdmPeerSqlStatement known(m_Store.Database(),
                               "SELECT left_classes, right_classes FROM classes WHERE name = ? AND kind = 'relation'");
  known.Bind(1, iClass);
  if (!known.Step()) return false;
  auto allowed = [](const std::string& iList, const std::string& iEndClass) {
    const std::vector<std::string> classes = KDNPdmPeerSplit(iList, '|');
    if (classes.size() == 1 && classes[0].empty()) return true;
    for (const std::string& c : classes)
      if (c == iEndClass) return true;
    return false;
  };
  return allowed(known.Text(0), ItemClass(iLeft)) && allowed(known.Text(1), ItemClass(iRight));
}

std::string SyncPart::Relation(Record& ioRecord, const char* iWhat, const std::string& iLeft,
                               const std::string& iRight, const Entries& iInfo) {
  if (!ioRecord.present || m_Failed) return std::string();
  if (ioRecord.status == kToBeDeleted) {
    // A relation already gone is skipped.
    if (!ioRecord.key.empty() && !RelationClass(ioRecord.key).empty()) RemoveRelation(ioRecord.key);
    return std::string();
  }
  if (ioRecord.status == kToBeMoved) {
    // The relation stays (its key, its left end, its instance entries) and
    // leads to the node's file as it is now: the instance shows another
    // document, or another version of it.
    const std::string cls = RelationClass(ioRecord.key);
    if (ioRecord.key.empty() || cls.empty()) {
      Fail("The relation \"" + ioRecord.key + "\" of the " + iWhat + " does not exist.");
      return std::string();
    }
    if (iLeft.empty() || iRight.empty()) {
      Fail(std::string("The ") + iWhat + " has no PDM object at one of its ends.");
      return std::string();
    }
    KDNPdmPeerSqlStatement left(m_Store.Database(), "SELECT left_key FROM relations WHERE key = ?");
    left.Bind(1, ioRecord.key);
    if (!left.Step() || left.Text(0) != iLeft) {
      Fail("The relation \"" + ioRecord.key + "\" of the " + iWhat + " does not start at " + iLeft + ".");
      return std::string();
    }
    if (!RelationAllowed(cls, iLeft, iRight)) {
      Fail("A \"" + cls + "\" relation cannot join " + iLeft + " and " + iRight + ".");
      return std::string();
    }
    KDNPdmPeerSqlStatement(m_Store.Database(), "UPDATE relations SET right_key = ? WHERE key = ?")
        .Bind(1, iRight)
        .Bind(2, ioRecord.key)
        .Run();
    ioRecord.status = kExisting;
    Touch(m_Relations, ioRecord.key);
    return ioRecord.key;
  }
  if (ioRecord.status == kNotInPdm) {
    if (ioRecord.cls.empty()) return std::string();
    if (iLeft.empty() || iRight.empty()) {
      Fail(std::string("The ") + iWhat + " has no PDM object at one of its ends.");
      return std::string();
    }
    if (!RelationAllowed(ioRecord.cls, iLeft, iRight)) {
      Fail("A \"" + ioRecord.cls + "\" relation cannot join " + iLeft + " and " + iRight + ".");
      return std::string();
    }
    const std::string key = m_Access.newRelationKey();
    KDNPdmPeerSqlStatement(m_Store.Database(),
                           "INSERT INTO relations(key, class, left_key, right_key, position) "
                           "VALUES(?, ?, ?, ?, (SELECT COALESCE(MAX(position), 0) + 1 FROM relations))")
        .Bind(1, key)
        .Bind(2, ioRecord.cls)
        .Bind(3, iLeft)
        .Bind(4, iRight)
        .Run();
    for (const auto& entry : iInfo) SetInfo(key, entry.first, entry.second);
    ioRecord.status = kNew;
    ioRecord.key = key;
  } else if (!Kept(ioRecord, !RelationClass(ioRecord.key).empty(), "relation", iWhat)) {
    return std::string();
  }
  Touch(m_Relations, ioRecord.key);
  return ioRecord.key;
}

void SyncPart::RelatePartToDocument(const std::string& iPart, const std::string& iDocument) {
  std::string cls = m_Access.sessionAttr ? m_Access.sessionAttr("KdnPartToCadDocRelation") : std::string();
  if (cls.empty()) cls = "Part Document";
  if (!RelationAllowed(cls, iPart, iDocument)) return;
  KDNPdmPeerSqlStatement s(m_Store.Database(),
                           "SELECT key FROM relations WHERE class = ? AND left_key = ? AND right_key = ?");
  s.Bind(1, cls).Bind(2, iPart).Bind(3, iDocument);
  if (s.Step()) {
    Touch(m_Relations, s.Text(0));
    return;
  }
  Record record;
  record.present = true;
  record.status = kNotInPdm;
  record.cls = cls;
  Relation(record, "part-to-document relation", iPart, iDocument, Entries());
}

void SyncPart::NameNewDocument(const std::string& iKey) { KDNPdmPeerNameNewCatiaFile(m_Access, iKey, true); }

std::vector<std::string> SyncPart::SurplusRelations(const std::string& iMainFile) {
  std::vector<std::string> keys;
  const CATIDOMElement_var section = First(m_Function, "auxPsnNodesForSync");
  if (!section || iMainFile.empty()) return keys;
  for (const CATIDOMElement_var& surplus : KDNPdmPeerChildren(section, "surplusAuxPsnNodeForSync"))
    for (const CATIDOMElement_var& relation : KDNPdmPeerChildren(surplus, "structRelPdmNodeForSync")) {
      if (KDNPdmPeerAttribute(relation, "pdmStatus") != kToBeDeleted) continue;
      const std::string name = ReadProperties(First(relation, "pdmNode")).Value(kInstanceNameNames);
      if (name.empty()) continue;
      KDNPdmPeerSqlStatement s(m_Store.Database(),
                               "SELECT r.key FROM relations r JOIN kdninfo k ON k.key = r.key WHERE r.left_key = ? "
                               "AND k.name IN ('CatiaInstanceName', 'CadInstanceName') AND k.value = ? "
                               "ORDER BY r.position");
      s.Bind(1, iMainFile).Bind(2, name);
      while (s.Step())
        if (std::find(keys.begin(), keys.end(), s.Text(0)) == keys.end()) keys.push_back(s.Text(0));
    }
  return keys;
}

bool SyncPart::Reaches(const std::string& iFrom, const std::string& iTo, const std::string& iClass,
                       const std::set<std::string>& iGone) {
  std::set<std::string> seen = {iFrom};
  std::vector<std::string> open = {iFrom};
  while (!open.empty()) {
    const std::string node = open.back();
    open.pop_back();
    if (node == iTo) return true;
    KDNPdmPeerSqlStatement s(m_Store.Database(), "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ?");
    s.Bind(1, node).Bind(2, iClass);
    while (s.Step())
      if (!iGone.count(s.Text(0)) && seen.insert(s.Text(1)).second) open.push_back(s.Text(1));
  }
  return false;
}

std::string SyncPart::RelationName(const std::string& iKey, const std::string& iInstance) {
  std::string instance;
  for (const std::string& name : kInstanceNameNames)
    if (instance.empty()) instance = Info(iKey, name);
  if (instance.empty()) instance = iInstance;
  return "the relation " + iKey + (instance.empty() ? std::string() : " (instance \"" + instance + "\")");
}

bool SyncPart::RelationChangesAgree() {
  const CATIDOMElement_var main = First(m_Function, "mainPsnNodeForSync");
  const Record mainFile = !main ? Record() : ReadRecord(main, "filePdmNodeForSync");
  const std::string mainKey = mainFile.status == kExisting || mainFile.status == kNew ? mainFile.key : std::string();
  const std::vector<CATIDOMElement_var> nodes =
      KDNPdmPeerChildren(First(m_Function, "auxPsnNodesForSync"), "auxPsnNodeForSync");

  // What the request deletes: the auxiliary nodes' relations, the surplus
  // instances' and the design tables'.
  std::set<std::string> gone;
  for (const CATIDOMElement_var& node : nodes) {
    const Record relation = ReadRecord(node, "structRelPdmNodeForSync");
    if (relation.status == kToBeDeleted && !relation.key.empty()) gone.insert(relation.key);
  }
  for (const std::string& key : SurplusRelations(mainKey)) gone.insert(key);
  for (const char* sectionTag : {"refCatiaFileNodesForSync", "refCadFileNodesForSync"})
    for (const CATIDOMElement_var& file : KDNPdmPeerChildren(First(m_Function, sectionTag), nullptr))
      for (const char* label : {"New", "NewlyRelated", "Deleted", "Untouched"}) {
        const std::string listTag = std::string("designTableInfosForSync_") + label;
        for (const CATIDOMElement_var& list : KDNPdmPeerChildren(First(file, "designTableMgrForSync"), listTag.c_str()))
          for (const CATIDOMElement_var& info : KDNPdmPeerChildren(list, "designTableInfoForSync")) {
            const Record relation = ReadRecord(info, "designTablePdmRel");
            if ((std::string(label) == "Deleted" || relation.status == kToBeDeleted) && !relation.key.empty())
              gone.insert(relation.key);
          }
      }

  bool agree = true;
  auto Refuse = [&](const std::string& iText) {
    Fail(iText);
    agree = false;
  };
  std::map<std::string, std::string> movedTo;  // relation key -> the document it is moved to
  for (const CATIDOMElement_var& node : nodes) {
    const Record relation = ReadRecord(node, "structRelPdmNodeForSync");
    if (relation.status != kToBeMoved || relation.key.empty()) continue;
    KDNPdmPeerSqlStatement stored(m_Store.Database(), "SELECT class, left_key, right_key FROM relations WHERE key = ?");
    stored.Bind(1, relation.key);
    if (!stored.Step()) continue;  // refused with the records below
    const std::string cls = stored.Text(0), left = stored.Text(1), right = stored.Text(2);
    // Only the main file's relations move; another is refused with the
    // records below.
    if (left != mainKey) continue;
    const std::string name = RelationName(relation.key, relation.instance);
    const Record file = ReadRecord(node, "filePdmNodeForSync");
    // A document not yet in PDM is made by this request and holds nothing.
    const std::string target = file.status == kExisting || file.status == kNew ? file.key : std::string();
    if (!relation.cls.empty() && relation.cls != cls)
      Refuse("The request moves " + name + " as a \"" + relation.cls + "\" relation, but it is a \"" + cls +
             "\" relation.");
    // (A relation that leads to the target already was moved by this request
    // before, whose answer the client did not read.)
    if (!relation.right.empty() && relation.right != right && right != target)
      Refuse("The request moves " + name + " away from " + relation.right + ", but in PDM it leads to " + right +
             " now: it was changed since it was loaded. Load the structure again, then update it.");
    if (gone.count(relation.key)) Refuse("The request both moves and deletes " + name + ".");
    const auto first = movedTo.emplace(relation.key, target);
    if (!first.second && first.first->second != target)
      Refuse("The request moves " + name + " to two documents, " +
             (first.first->second.empty() ? std::string("a new one") : first.first->second) + " and " +
             (target.empty() ? std::string("a new one") : target) + ".");
    if (target.empty()) continue;
    if (target == left)
      Refuse("The request moves " + name + " to " + target +
             ", the document it starts at: a document cannot hold itself.");
    else if (Reaches(target, left, cls, gone))
      Refuse("The request moves " + name + " to " + target + ", which holds " + left +
             " already: the structure would hold itself.");
  }
  return agree;
}

std::string SyncPart::MainNode() {
  const CATIDOMElement_var main = First(m_Function, "mainPsnNodeForSync");
  if (!main) {
    Fail("The request has no main node.");
    return std::string();
  }
  const Properties properties = ReadProperties(First(main, "psnNode"));
  Record part = ReadRecord(main, "partPdmNodeForSync"), file = ReadRecord(main, "filePdmNodeForSync");
  const bool bom = InBom(main);
  // The user's dialog answer goes to the first item made for the main node.
  const bool partIsNew = bom && part.present && part.status == kNotInPdm;
  const NodeDialogs dialogs = ReadNodeDialogs(main, bom ? part.cls : std::string());
  // A main node without a product (a drawing, catalog or process) of a BOM
  // request comes again as the request's first auxiliary document: both
  // stand for the one CATIA document, which is one file item, made with the
  // answers of both.
  const CATIDOMElement_var document = bom && !First(main, "psnNode") ? FirstAuxDocumentNode() : CATIDOMElement_var();
  const Entries fileDialog =
      !document ? dialogs.file : Joined(dialogs.file, ReadNodeDialogs(document, bom ? part.cls : std::string()).file);
  const std::string partKey =
      !bom ? std::string()
           : Object(part, "main part record", properties,
                    Joined(partIsNew ? m_DialogAnswer : Entries(), dialogs.part),
                    partIsNew ? m_DialogClass : std::string());
  const bool fileIsNew = file.present && file.status == kNotInPdm;
  const std::string fileKey =
      Object(file, "main file record", properties, Joined(partIsNew ? Entries() : m_DialogAnswer, fileDialog),
             partIsNew ? std::string() : m_DialogClass);
  if (!!document && fileIsNew) m_DocumentMainFile = fileKey;
  // A main node without a product (a drawing) sends no CATIA properties: its
  // new file item is named by the store.
  if (fileIsNew && file.status == kNew && !First(main, "psnNode")) NameNewDocument(fileKey);
  // A file already in PDM that the client reports as not related to the
  // part (a document related to an existing part) is related now.
  if (!partKey.empty() && !fileKey.empty() &&
      (part.status == kNew || file.status == kNew || file.info == "NOT_RELATED_TO_PART"))
    RelatePartToDocument(partKey, fileKey);
  m_MainFile = fileKey;
  RememberNewFile(file, properties);
  std::string out = "<mainPsnNodeForSync>";
  if (part.present) out += RecordXml("partPdmNodeForSync", part);
  if (file.present) out += RecordXml("mainFilePdmNodeForSync", file);
  return out + "</mainPsnNodeForSync>";
}

std::string SyncPart::AuxProductNodes() {
  const CATIDOMElement_var section = First(m_Function, "auxPsnNodesForSync");
  if (!section) return std::string();
  std::string out = "<auxPsnNodesForSync>";
  for (const CATIDOMElement_var& node : KDNPdmPeerChildren(section, "auxPsnNodeForSync")) {
    const Properties properties = ReadProperties(First(node, "psnNode"));
    const CATIDOMElement_var instanceElement = First(node, "psnInstanceInformation");
    const Properties instance = ReadProperties(instanceElement);
    Entries info = instance.entries;
    for (const char* matrix : {"catiaMatrix", "cadMatrix"}) {
      const Entries entries = AEntries(instanceElement, matrix);
      info.insert(info.end(), entries.begin(), entries.end());
    }
    Record file = ReadRecord(node, "filePdmNodeForSync"), part = ReadRecord(node, "partPdmNodeForSync"),
           relation = ReadRecord(node, "structRelPdmNodeForSync");
    const bool bom = InBom(node);
    const NodeDialogs dialogs = ReadNodeDialogs(node, bom ? part.cls : std::string());
    const std::string fileKey = Object(file, "auxiliary file record", properties, dialogs.file);
    RememberNewFile(file, properties);
    const std::string partKey = bom ? Object(part, "auxiliary part record", properties, dialogs.part) : std::string();
    if (!partKey.empty() && !fileKey.empty() && (part.status == kNew || file.status == kNew))
      RelatePartToDocument(partKey, fileKey);
    Relation(relation, "auxiliary structure relation", m_MainFile, fileKey, info);
    out += "<auxPsnNodeForSync>" + properties.Echo("psnNode", kPartNumberNames) +
           instance.Echo("psnInstanceInformation", kInstanceNameNames);
    if (file.present) out += RecordXml("auxFilePdmNodeForSync", file);
    if (part.present) out += RecordXml("partPdmNodeForSync", part);
    if (relation.present) out += RecordXml("structRelPdmNodeForSync", relation);
    out += "</auxPsnNodeForSync>";
  }
  // Deleted surplus instances: the main file's relations of that instance
  // name go.
  if (!m_Failed)
    for (const std::string& key : SurplusRelations(m_MainFile)) RemoveRelation(key);
  return out + "</auxPsnNodesForSync>";
}

std::string SyncPart::AuxDocumentNodes() {
  static const struct {
    const char *section, *node, *inner;
  } kinds[] = {{"auxDrwNodesForSync", "auxDrwNodeForSync", "drwNode"},
               {"auxCatalogNodesForSync", "auxCatalogNodeForSync", "catalogNode"},
               {"auxCATProcessNodesForSync", "auxCATProcessNodeForSync", "CATProcessNode"}};
  std::string out;
  bool first = true;
  for (const auto& kind : kinds) {
    const CATIDOMElement_var section = First(m_Function, kind.section);
    if (!section) continue;
    out += std::string("<") + kind.section + ">";
    for (const CATIDOMElement_var& node : KDNPdmPeerChildren(section, kind.node)) {
      const Properties properties = ReadProperties(First(node, kind.inner));
      Record file = ReadRecord(node, "filePdmNodeForSync");
      // The main node's document: its file item is the one the main node
      // made.
      if (first && !m_DocumentMainFile.empty() && file.present && file.status == kNotInPdm && !m_Failed) {
        file.status = kNew;
        file.key = m_DocumentMainFile;
      }
      first = false;
      Object(file, "document's file record", properties, ReadNodeDialogs(node, std::string()).file);
      out += std::string("<") + kind.node + ">" + properties.Echo(kind.inner, kFileNameNames);
      if (file.present) out += RecordXml("auxFilePdmNodeForSync", file);
      out += std::string("</") + kind.node + ">";
    }
    out += std::string("</") + kind.section + ">";
  }
  return out;
}

std::string SyncPart::ReferencedFiles() {
  std::string out;
  for (const char* sectionTag : {"refCatiaFileNodesForSync", "refCadFileNodesForSync"}) {
    const CATIDOMElement_var section = First(m_Function, sectionTag);
    if (!section) continue;
    const std::string nodeTag =
        std::string(sectionTag).substr(0, std::string(sectionTag).size() - 8) + "ForSync";  // "...NodeForSync"
    out += std::string("<") + sectionTag + ">";
    for (const CATIDOMElement_var& node : KDNPdmPeerChildren(section, nodeTag.c_str())) {
      Record file = ReadRecord(node, "filePdmObj");
      const Properties properties = ReadProperties(First(node, "psnNode"));
      // The file of a node this request made its item for is that item.
      const auto made = file.present && file.status == kNotInPdm && !m_Failed
                            ? m_NewFileByPartNumber.find(properties.Value(kPartNumberNames))
                            : m_NewFileByPartNumber.end();
      if (made != m_NewFileByPartNumber.end()) {
        file.status = kNew;
        file.key = made->second;
      }
      const std::string fileKey = Object(file, "referenced file record", properties);
      std::string all;
      const CATIDOMElement_var manager = First(node, "designTableMgrForSync");
      for (const char* label : {"New", "NewlyRelated", "Deleted", "Untouched"}) {
        const std::string listTag = std::string("designTableInfosForSync_") + label;
        for (const CATIDOMElement_var& list : KDNPdmPeerChildren(manager, listTag.c_str()))
          for (const CATIDOMElement_var& info : KDNPdmPeerChildren(list, "designTableInfoForSync")) {
            CATIDOMElement_var table = First(info, "catiaDesignTable");
            if (!table) table = First(info, "cadDesignTable");
            const std::string fileName = Dashless(KDNPdmPeerAttribute(table, "fileName"));
            Record object = ReadRecord(info, "designTablePdmObj"), relation = ReadRecord(info, "designTablePdmRel");
            if (std::string(label) == "Deleted") {
              // A design table no longer in the file: its relation goes.
              relation.status = kToBeDeleted;
              Relation(relation, "design-table relation", fileKey, std::string(), Entries());
              continue;
            }
            Properties properties;
            if (!fileName.empty()) properties.entries.emplace_back("CatiaFileName", fileName);
            const std::string objectKey = Object(object, "design-table record", properties);
            Relation(relation, "design-table relation", fileKey, objectKey, Entries());
            all += "<designTableInfoForSync>" + RecordXml("designTablePdmRel", relation) +
                   RecordXml("designTablePdmObj", object) + "<cadDesignTable fileName=\"" + EscAttr(fileName) +
                   "\"/></designTableInfoForSync>";
          }
      }
      out += "<" + nodeTag + ">" + RecordXml("filePdmObj", file) +
             "<designTableMgrForSync><designTableInfosForSync_All>" + all +
             "</designTableInfosForSync_All></designTableMgrForSync></" + nodeTag + ">";
    }
    out += std::string("</") + sectionTag + ">";
  }
  return out;
}

std::string SyncPart::Answer() {
  const CATIDOMElement_var dialog = First(m_Function, "dialogFromUser");
  if (!!dialog && KDNPdmPeerAttribute(dialog, "pdmInfo") == "TRANSACTION_CANCELLED") return Status("CANCELLED_BY_USER");
  if (!!dialog) m_DialogAnswer = AEntries(dialog, "d");

  if (!m_Script.status.empty()) {
    if (!m_Script.statusMessage.empty()) m_Access.message("ERROR", m_Script.statusMessage);
    return Status(m_Script.status);
  }
  if (m_Script.working > 0) {
    const std::string counter = "syncWorking:" + m_PartNumber;
    const long answered = std::atol(m_Store.Meta(counter, "0").c_str());
    if (answered < m_Script.working) {
      m_Store.SetMeta(counter, std::to_string(answered + 1));
      return Status("WORKING");
    }
  }
  if (!m_Script.uploadDialogClass.empty()) {
    const std::string counter = "syncUploadDialog:" + m_PartNumber;
    if (m_Store.Meta(counter, "0") == "0") {
      m_Store.SetMeta(counter, "1");
      return Status("WORKING", "<dialogToUser pdmClass=\"" + EscAttr(m_Script.uploadDialogClass) +
                                   "\"><d></d></dialogToUser><catiaFileToUpload>" +
                                   Esc(m_Script.uploadDialogFile) + "</catiaFileToUpload>");
    }
  }
  if (m_Script.dialog) {
    // Answered: in "dialogFromUser", or pre-filled in the main node's element.
    const NodeDialogs prefilled = ReadNodeDialogs(First(m_Function, "mainPsnNodeForSync"), std::string());
    if (m_DialogAnswer.empty() && prefilled.file.empty()) {
      std::string out = "<dialogToUser pdmClass=\"" + EscAttr(m_Script.dialogClass) + "\"><d>";
      for (const auto& entry : m_Script.dialogDefaults) out += Attr(entry.first, entry.second);
      return Status("WAITING_FOR_USER", out + "</d></dialogToUser>");
    }
    m_DialogClass = m_Script.dialogClass;
  }
  // The answer may name the class of the new item itself.
  for (const auto& entry : m_DialogAnswer)
    if (entry.first == m_Access.classAttribute && !entry.second.empty()) m_DialogClass = entry.second;

  // The moves and deletions are checked before anything is written.
  if (!RelationChangesAgree()) return Status("FAILED");
  // All or nothing: a refused record takes back what the others made.
  m_Store.Database().Execute("SAVEPOINT synchronize_part");
  // In this order: the auxiliary relations hang below the main node's file.
  std::string sections = MainNode();
  sections += AuxProductNodes();
  sections += AuxDocumentNodes();
  sections += ReferencedFiles();
  if (m_Failed) {
    m_Store.Database().Execute("ROLLBACK TO synchronize_part");
    m_Store.Database().Execute("RELEASE synchronize_part");
    return Status("FAILED");
  }
  m_Store.Database().Execute("RELEASE synchronize_part");
  for (const std::string& key : m_Relations.keys) KeepOriginalInstanceNames(key);
  std::string out;
  for (const std::string& key : m_Objects.keys) out += m_Access.objectXml(key);
  for (const std::string& key : m_Relations.keys) out += m_Access.relationXml(key);
  for (const std::string& key : m_Removed) out += "<relationToDelete>" + Esc(key) + "</relationToDelete>";
  return out + Status("SUCCEEDED", sections);
}

}  // namespace

std::string KDNPdmPeerSynchronizePart(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement,
                                      const std::map<std::string, KDNPdmPeerSyncPartScript>& iScripts) {
  SyncPart transaction(ioAccess, iFunctionElement, iScripts);
  return transaction.Answer();
}

void KDNPdmPeerNameNewCatiaFile(const KDNPdmPeerStoreSyncAccess& iAccess, const std::string& iKey,
                                bool bWithFileName) {
  KDNPdmPeerSqlStatement type(iAccess.store->Database(),
                              "SELECT c.file_type FROM items i JOIN classes c ON c.name = i.class WHERE i.key = ?");
  type.Bind(1, iKey);
  const std::string fileType = type.Step() ? type.Text(0) : std::string();
  if (fileType.empty()) return;
  auto info = [&](const char* iName) {
    KDNPdmPeerSqlStatement s(iAccess.store->Database(), "SELECT value FROM kdninfo WHERE key = ? AND name = ?");
    s.Bind(1, iKey).Bind(2, iName);
    return s.Step() ? s.Text(0) : std::string();
  };
  std::string attribute = fileType == "CATDrawing" ? iAccess.sessionAttr("IdentifyingAttributes2D") : std::string();
  if (attribute.empty()) attribute = iAccess.sessionAttr("IdentifyingAttributes");
  attribute = attribute.substr(0, attribute.find_first_of("|,"));
  std::string name;
  if (!attribute.empty()) {
    KDNPdmPeerSqlStatement value(iAccess.store->Database(), "SELECT value FROM item_attrs WHERE key = ? AND name = ?");
    value.Bind(1, iKey).Bind(2, attribute);
    if (value.Step()) name = value.Text(0);
  }
  if (name.empty()) name = iKey;
  if (info("CatiaPartNumber").empty() && info("CadPartNumber").empty())
    iAccess.setInfo(iKey, "CatiaPartNumber", name);
  if (bWithFileName && info("KdnRequestedFileName").empty()) iAccess.setInfo(iKey, "KdnRequestedFileName", name + "." + fileType);
}
