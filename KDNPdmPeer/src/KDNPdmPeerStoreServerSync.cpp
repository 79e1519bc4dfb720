// The store's answers to the BOM synchronisation requests.
//
// A sub-part synchronisation can arrive twice for the same change (the
// client applies the answer after the store committed it, and sends the same
// differences again when that failed): removals come first and skip what is
// gone, and a creation whose instance name the part's BOM already holds for
// the same child reuses that relation, so a repeated request changes
// nothing.
//
// The sync-to-BOM update method comes after that synchronisation in the same
// update: its mapping names one BOM line per child with all the child's
// CATIA instances and their number, so the lines the synchronisation made
// for those instances are folded into that line.

#include "KDNPdmPeerStoreServerSync.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

const char* const kInstanceName = "CatiaInstanceName";
const char* const kOrigInstanceName = "OrigCatiaInstanceName";
const char* const kInstanceNames = "CatiaInstanceNames";
const char* const kOrigInstanceNames = "OrigCatiaInstanceNames";
const char* const kMatrixIndices = "CatiaMatrixIndices";

std::string Setting(KDNPdmPeerStoreSyncAccess& ioAccess, const char* iName, const char* iDefault) {
  const std::string value = ioAccess.sessionAttr ? ioAccess.sessionAttr(iName) : std::string();
  return value.empty() ? iDefault : value;
}

// The value of the named "a" child inside the element's "catiaProperties" child.
std::string CatiaProperty(const CATIDOMElement_var& iElement, const std::string& iName) {
  for (const CATIDOMElement_var& p : KDNPdmPeerChildren(iElement, "catiaProperties")) {
    const std::string value = KDNPdmPeerNamedValue(p, iName);
    if (!value.empty()) return value;
  }
  return std::string();
}

// "{a}{b}" as its entries.
std::vector<std::string> Braced(const std::string& iText) {
  std::vector<std::string> entries;
  size_t at = 0;
  while ((at = iText.find('{', at)) != std::string::npos) {
    const size_t end = iText.find('}', at);
    if (end == std::string::npos) break;
    entries.push_back(iText.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return entries;
}
std::string Brace(const std::vector<std::string>& iEntries) {
  std::string text;
  for (const std::string& e : iEntries) text += "{" + e + "}";
  return text;
}

std::string Info(KDNPdmPeerStore& ioStore, const std::string& iKey, const std::string& iName) {
  KDNPdmPeerSqlStatement s(ioStore.Database(), "SELECT value FROM kdninfo WHERE key = ? AND name = ?");
  s.Bind(1, iKey).Bind(2, iName);
  return s.Step() ? s.Text(0) : std::string();
}
void SetInfo(KDNPdmPeerStore& ioStore, const std::string& iKey, const std::string& iName, const std::string& iValue) {
  KDNPdmPeerSqlStatement(ioStore.Database(),
                         "INSERT INTO kdninfo(key, name, value, position) VALUES(?1, ?2, ?3, "
                         "(SELECT COALESCE(MAX(position), -1) + 1 FROM kdninfo WHERE key = ?1)) "
                         "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value")
      .Bind(1, iKey)
      .Bind(2, iName)
      .Bind(3, iValue)
      .Run();
}
void SetAttr(KDNPdmPeerStore& ioStore, const std::string& iKey, const std::string& iName, const std::string& iValue) {
  KDNPdmPeerSqlStatement(ioStore.Database(),
                         "INSERT INTO item_attrs(key, name, value, position) VALUES(?1, ?2, ?3, "
                         "(SELECT COALESCE(MAX(position), -1) + 1 FROM item_attrs WHERE key = ?1)) "
                         "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value")
      .Bind(1, iKey)
      .Bind(2, iName)
      .Bind(3, iValue)
      .Run();
}

struct StoredItem {
  bool exists = false, current = false;
  std::string lockedBy;
};
StoredItem Item(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  StoredItem item;
  KDNPdmPeerSqlStatement s(ioStore.Database(), "SELECT is_current, COALESCE(locked_by, '') FROM items WHERE key = ?");
  s.Bind(1, iKey);
  if (!s.Step()) return item;
  item.exists = true;
  item.current = s.Integer(0) != 0;
  item.lockedBy = s.Text(1);
  return item;
}

// The left end of a relation of that class ("" when there is none).
std::string RelationLeft(KDNPdmPeerStore& ioStore, const std::string& iKey, const std::string& iClass) {
  KDNPdmPeerSqlStatement s(ioStore.Database(), "SELECT left_key FROM relations WHERE key = ? AND class = ?");
  s.Bind(1, iKey).Bind(2, iClass);
  return s.Step() ? s.Text(0) : std::string();
}
void RemoveRelation(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  for (const char* pcSql : {"DELETE FROM relations WHERE key = ?", "DELETE FROM item_attrs WHERE key = ?",
                            "DELETE FROM kdninfo WHERE key = ?"})
    KDNPdmPeerSqlStatement(ioStore.Database(), pcSql).Bind(1, iKey).Run();
}
std::string NewRelation(KDNPdmPeerStoreSyncAccess& ioAccess, const std::string& iClass, const std::string& iLeft,
                        const std::string& iRight) {
  const std::string key = ioAccess.newRelationKey();
  KDNPdmPeerSqlStatement(ioAccess.store->Database(),
                         "INSERT INTO relations(key, class, left_key, right_key, position) "
                         "VALUES(?, ?, ?, ?, (SELECT COALESCE(MAX(position), 0) + 1 FROM relations))")
      .Bind(1, key)
      .Bind(2, iClass)
      .Bind(3, iLeft)
      .Bind(4, iRight)
      .Run();
  return key;
}

// A BOM relation of the parent with its child and instance names.
struct BomRelation {
  std::string key, right;
  bool multi = false, gone = false;
  std::vector<std::string> names, origNames, indices;
  std::string name;
};
std::vector<BomRelation> BomRelations(KDNPdmPeerStore& ioStore, const std::string& iParent, const std::string& iClass) {
  std::vector<BomRelation> relations;
  KDNPdmPeerSqlStatement s(ioStore.Database(),
                           "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ? ORDER BY position");
  s.Bind(1, iParent).Bind(2, iClass);
  while (s.Step()) {
    BomRelation r;
    r.key = s.Text(0);
    r.right = s.Text(1);
    relations.push_back(r);
  }
  for (BomRelation& r : relations) {
    const std::string names = Info(ioStore, r.key, kInstanceNames);
    r.multi = !names.empty();
    r.names = Braced(names);
    r.origNames = Braced(Info(ioStore, r.key, kOrigInstanceNames));
    r.indices = Braced(Info(ioStore, r.key, kMatrixIndices));
    r.name = Info(ioStore, r.key, kInstanceName);
  }
  return relations;
}
void StoreNames(KDNPdmPeerStore& ioStore, const BomRelation& iRelation) {
  SetInfo(ioStore, iRelation.key, kInstanceNames, Brace(iRelation.names));
  SetInfo(ioStore, iRelation.key, kOrigInstanceNames, Brace(iRelation.origNames));
  SetInfo(ioStore, iRelation.key, kMatrixIndices, Brace(iRelation.indices));
}
// Takes one instance out of a multi-quantity relation (the relation goes
// with its last one); false when it does not hold the name.
bool RemoveInstance(KDNPdmPeerStore& ioStore, BomRelation& ioRelation, const std::string& iName) {
  for (size_t i = 0; i < ioRelation.names.size(); i++) {
    if (ioRelation.names[i] != iName) continue;
    ioRelation.names.erase(ioRelation.names.begin() + static_cast<long>(i));
    if (i < ioRelation.origNames.size()) ioRelation.origNames.erase(ioRelation.origNames.begin() + static_cast<long>(i));
    if (i < ioRelation.indices.size()) ioRelation.indices.erase(ioRelation.indices.begin() + static_cast<long>(i));
    if (ioRelation.names.empty())
      RemoveRelation(ioStore, ioRelation.key);
    else
      StoreNames(ioStore, ioRelation);
    return true;
  }
  return false;
}
// Removes the parent's instance of that name, single or one of several.
void RemoveNamedInstance(KDNPdmPeerStore& ioStore, const std::string& iParent, const std::string& iClass,
                         const std::string& iName) {
  for (BomRelation& r : BomRelations(ioStore, iParent, iClass)) {
    if (r.multi ? RemoveInstance(ioStore, r, iName) : r.name == iName) {
      if (!r.multi) RemoveRelation(ioStore, r.key);
      return;
    }
  }
}

// The CATIA instance names of a mapped child, joined with ":".
std::vector<std::string> InstanceNames(const std::string& iJoinedNames) {
  std::vector<std::string> names;
  for (size_t iFrom = 0; iFrom <= iJoinedNames.size();) {
    const size_t iTo = std::min(iJoinedNames.find(':', iFrom), iJoinedNames.size());
    if (iTo > iFrom) names.push_back(iJoinedNames.substr(iFrom, iTo - iFrom));
    iFrom = iTo + 1;
  }
  return names;
}
bool HoldsAny(const BomRelation& iRelation, const std::vector<std::string>& iNames) {
  for (const std::string& name : iNames)
    if (name == iRelation.name ||
        std::find(iRelation.names.begin(), iRelation.names.end(), name) != iRelation.names.end())
      return true;
  return false;
}

// One record of a sync-to-BOM answer ("Information" or "Error").
std::string SyncToBomResult(const char* iKind, const std::string& iText) {
  return std::string("<o><a name=\"Class\">") + iKind + "</a><a name=\"OBID\">" + KDNPdmPeerEscape(iText) +
         "</a></o>";
}

// A BOM quantity as the mapping gives it: the number of the child's CATIA
// instances, written in decimal.
bool IsInstanceCount(const std::string& iQuantity) {
  return !iQuantity.empty() &&
         std::all_of(iQuantity.begin(), iQuantity.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One call of a sync-to-BOM method. Every record of the mapping is checked
// as a server checks it and, for the update method, applied, all in one
// transaction of the store (a savepoint inside the request's own): one
// refused record takes back what the others changed, and the answer then
// holds one "Error" per cause, naming the item. Each part's BOM lines are
// read once and kept in memory in step with what the call changes, so that
// a child costs what its own lines cost, not what the part's BOM holds.
class SyncToBomCall {
 public:
  SyncToBomCall(KDNPdmPeerStoreSyncAccess& ioAccess, bool iApply)
      : m_Access(ioAccess),
        m_Store(*ioAccess.store),
        m_Apply(iApply),
        m_BomClass(Setting(ioAccess, "BomPartStructRelType", "Part BOM")),
        m_QuantityAttr(Setting(ioAccess, "BomQuantityAttr", "Quantity")),
        m_Item(m_Store.Database(), "SELECT is_current, COALESCE(locked_by, '') FROM items WHERE key = ?"),
        m_Relation(m_Store.Database(), "SELECT left_key, right_key FROM relations WHERE key = ? AND class = ?"),
        m_SetAttr(m_Store.Database(),
                  "INSERT INTO item_attrs(key, name, value, position) VALUES(?1, ?2, ?3, "
                  "(SELECT COALESCE(MAX(position), -1) + 1 FROM item_attrs WHERE key = ?1)) "
                  "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value"),
        m_SetInfo(m_Store.Database(),
                  "INSERT INTO kdninfo(key, name, value, position) VALUES(?1, ?2, ?3, "
                  "(SELECT COALESCE(MAX(position), -1) + 1 FROM kdninfo WHERE key = ?1)) "
                  "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value") {}

  std::string Answer(const CATIDOMElement_var& iRoot) {
    if (m_Apply) m_Store.Database().Execute("SAVEPOINT sync_to_bom");
    try {
      for (const CATIDOMElement_var& list : KDNPdmPeerChildren(iRoot, "syncToBomList"))
        for (const CATIDOMElement_var& record : KDNPdmPeerChildren(list, "psnToBom")) Record(record);
    } catch (...) {
      if (m_Apply) m_Store.Database().Execute("ROLLBACK TO sync_to_bom; RELEASE sync_to_bom");
      throw;
    }
    if (m_Apply)
      m_Store.Database().Execute(m_Errors.empty() ? "RELEASE sync_to_bom"
                                                  : "ROLLBACK TO sync_to_bom; RELEASE sync_to_bom");
    std::string out;
    for (const std::string& error : m_Errors) out += SyncToBomResult("Error", error);
    if (m_Errors.empty())
      for (const std::string& information : m_Informations) out += SyncToBomResult("Information", information);
    return out;
  }

 private:
  // The BOM lines of a part in BOM order; a line taken out stays, marked.
  struct Lines {
    std::string part;
    std::vector<BomRelation> all;
    std::unordered_map<std::string, std::vector<size_t>> byChild;
  };
  struct Where {
    Lines* lines = nullptr;
    size_t index = 0;
  };

  void Error(const std::string& iText) { m_Errors.push_back(iText); }
  std::string Name(const std::string& iKey) { return m_Store.ItemName(iKey); }

  StoredItem Item(const std::string& iKey) {
    StoredItem item;
    m_Item.Bind(1, iKey);
    if (m_Item.Step()) {
      item.exists = true;
      item.current = m_Item.Integer(0) != 0;
      item.lockedBy = m_Item.Text(1);
    }
    m_Item.Reset();
    return item;
  }

  Lines& LinesOf(const std::string& iPart) {
    auto found = m_Lines.find(iPart);
    if (found != m_Lines.end()) return found->second;
    Lines& lines = m_Lines[iPart];
    lines.part = iPart;
    KDNPdmPeerSqlStatement s(m_Store.Database(),
                             "SELECT r.key, r.right_key, k.name, k.value FROM relations r "
                             "LEFT JOIN kdninfo k ON k.key = r.key AND k.name IN ('CatiaInstanceName', "
                             "'CatiaInstanceNames', 'OrigCatiaInstanceNames', 'CatiaMatrixIndices') "
                             "WHERE r.left_key = ? AND r.class = ? ORDER BY r.position, r.key");
    s.Bind(1, iPart).Bind(2, m_BomClass);
    while (s.Step()) {
      const std::string key = s.Text(0);
      if (lines.all.empty() || lines.all.back().key != key) {
        BomRelation r;
        r.key = key;
        r.right = s.Text(1);
        Add(lines, r);
      }
      BomRelation& r = lines.all.back();
      const std::string name = s.Text(2), value = s.Text(3);
      if (name == kInstanceNames) {
        r.multi = !value.empty();
        r.names = Braced(value);
      } else if (name == kOrigInstanceNames) {
        r.origNames = Braced(value);
      } else if (name == kMatrixIndices) {
        r.indices = Braced(value);
      } else if (name == kInstanceName) {
        r.name = value;
      }
    }
    return lines;
  }
  void Add(Lines& ioLines, const BomRelation& iRelation) {
    m_Where[iRelation.key] = Where{&ioLines, ioLines.all.size()};
    ioLines.byChild[iRelation.right].push_back(ioLines.all.size());
    ioLines.all.push_back(iRelation);
  }

  // A BOM line as this call sees it: null when there is none (or no more).
  // Its left end in oLeft.
  BomRelation* Line(const std::string& iKey, std::string& oLeft) {
    auto where = m_Where.find(iKey);
    if (where == m_Where.end()) {
      m_Relation.Bind(1, iKey).Bind(2, m_BomClass);
      const bool known = m_Relation.Step();
      const std::string left = known ? m_Relation.Text(0) : std::string();
      m_Relation.Reset();
      if (!known) return nullptr;
      (void)LinesOf(left);
      where = m_Where.find(iKey);
      if (where == m_Where.end()) return nullptr;
    }
    BomRelation& r = where->second.lines->all[where->second.index];
    if (r.gone) return nullptr;
    oLeft = where->second.lines->part;
    return &r;
  }

  // The store's writes, made by the update method only.
  void SetAttr(const std::string& iKey, const std::string& iName, const std::string& iValue) {
    if (m_Apply) m_SetAttr.Bind(1, iKey).Bind(2, iName).Bind(3, iValue).Run();
  }
  void SetInfo(const std::string& iKey, const std::string& iName, const std::string& iValue) {
    if (m_Apply) m_SetInfo.Bind(1, iKey).Bind(2, iName).Bind(3, iValue).Run();
  }
  void Remove(BomRelation& ioRelation) {
    ioRelation.gone = true;
    if (m_Apply) RemoveRelation(m_Store, ioRelation.key);
  }
  // Takes the instance out of a multi-quantity line, the line with its last.
  void RemoveInstance(BomRelation& ioRelation, const std::string& iName) {
    const auto at = std::find(ioRelation.names.begin(), ioRelation.names.end(), iName);
    if (at == ioRelation.names.end()) return;
    const size_t i = static_cast<size_t>(at - ioRelation.names.begin());
    ioRelation.names.erase(at);
    if (i < ioRelation.origNames.size())
      ioRelation.origNames.erase(ioRelation.origNames.begin() + static_cast<long>(i));
    if (i < ioRelation.indices.size()) ioRelation.indices.erase(ioRelation.indices.begin() + static_cast<long>(i));
    if (ioRelation.names.empty()) {
      Remove(ioRelation);
      return;
    }
    SetInfo(ioRelation.key, kInstanceNames, Brace(ioRelation.names));
    SetInfo(ioRelation.key, kOrigInstanceNames, Brace(ioRelation.origNames));
    SetInfo(ioRelation.key, kMatrixIndices, Brace(ioRelation.indices));
  }
  std::string NewLine(Lines& ioLines, const std::string& iPart, const std::string& iChild) {
    BomRelation r;
    r.right = iChild;
    if (m_Apply) {
      if (m_Position < 0) {
        KDNPdmPeerSqlStatement last(m_Store.Database(), "SELECT COALESCE(MAX(position), 0) FROM relations");
        m_Position = last.Step() ? last.Integer(0) : 0;
      }
      r.key = m_Access.newRelationKey();
      KDNPdmPeerSqlStatement(m_Store.Database(),
                             "INSERT INTO relations(key, class, left_key, right_key, position) VALUES(?, ?, ?, ?, ?)")
          .Bind(1, r.key)
          .Bind(2, m_BomClass)
          .Bind(3, iPart)
          .Bind(4, iChild)
          .Bind(5, ++m_Position)
          .Run();
    } else {
      // A line the validation only counts: a key no request can name.
      r.key = std::string("\n", 1) + std::to_string(++m_Counted);
    }
    Add(ioLines, r);
    return r.key;
  }

  // The first line of the part to the child that holds one of the CATIA
  // instances named, as the sub-part synchronisation of the same update
  // made it; null when there is none.
  BomRelation* LineHolding(Lines& ioLines, const std::string& iChild, const std::vector<std::string>& iNames) {
    for (size_t index : ioLines.byChild[iChild]) {
      BomRelation& r = ioLines.all[index];
      if (!r.gone && HoldsAny(r, iNames)) return &r;
    }
    return nullptr;
  }
  // The child's line iLine counts every CATIA instance of the child: a
  // further line of the part to the same child that holds some of those
  // instances (the sub-part synchronisation of the same update made one for
  // a new instance of a part the BOM already held) would count them twice.
  // Such a line loses those instances and goes with its last one; the
  // number of lines that go.
  int Fold(Lines& ioLines, const std::string& iChild, const std::string& iLine,
           const std::vector<std::string>& iNames) {
    int removed = 0;
    for (size_t index : ioLines.byChild[iChild]) {
      BomRelation& r = ioLines.all[index];
      if (r.gone || r.key == iLine || !HoldsAny(r, iNames)) continue;
      size_t held = 0;
      for (const std::string& name : iNames)
        if (r.multi ? std::find(r.names.begin(), r.names.end(), name) != r.names.end() : name == r.name) held++;
      if (held >= (r.multi ? r.names.size() : 1)) removed++;
      if (!r.multi) {
        Remove(r);
        continue;
      }
      for (const std::string& name : iNames) RemoveInstance(r, name);
    }
    return removed;
  }

  // The attributes of an "a" list a server lets the mapping write: named,
  // and neither the key, the class nor the KdnInfo list.
  bool WritableAttributes(const std::vector<CATIDOMElement_var>& iAttributes, const std::string& iOf) {
    bool writable = true;
    for (const CATIDOMElement_var& a : iAttributes) {
      const std::string name = KDNPdmPeerAttribute(a, "name");
      if (name.empty()) {
        Error("An attribute without a name cannot be set on " + iOf + ".");
        writable = false;
      } else if (name == m_Access.keyAttribute || name == m_Access.classAttribute || name == "KdnInfo") {
        Error("The attribute \"" + name + "\" of " + iOf + " cannot be changed.");
        writable = false;
      }
    }
    return writable;
  }
  static std::vector<CATIDOMElement_var> AttributeList(const CATIDOMElement_var& iElement, const char* iTag) {
    std::vector<CATIDOMElement_var> attributes;
    for (const CATIDOMElement_var& list : KDNPdmPeerChildren(iElement, iTag))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(list, "a")) attributes.push_back(a);
    return attributes;
  }

  void Record(const CATIDOMElement_var& iRecord) {
    const std::string part = KDNPdmPeerAttribute(iRecord, "Part");
    const StoredItem item = Item(part);
    if (!item.exists) {
      Error("The part " + part + " does not exist.");
      return;
    }
    const std::string partName = Name(part);
    Lines& lines = LinesOf(part);
    int created = 0, removed = 0, updated = 0, written = 0;
    for (const CATIDOMElement_var& group : KDNPdmPeerChildren(iRecord, "bomInstancesToRemove"))
      for (const CATIDOMElement_var& r : KDNPdmPeerChildren(group, "r")) {
        std::string left;
        BomRelation* pLine = Line(KDNPdmPeerNamedValue(r, m_Access.keyAttribute), left);
        // A line already gone stays gone; another part's is not this one's.
        if (!pLine || left != part) continue;
        Remove(*pLine);
        removed++;
      }
    for (const char* pcGroup : {"mappedBomChildren", "updateMappedBomChildren", "unmappedBomChildren"})
      for (const CATIDOMElement_var& group : KDNPdmPeerChildren(iRecord, pcGroup))
        for (const CATIDOMElement_var& child : KDNPdmPeerChildren(group, "BomChild"))
          Child(child, part, partName, lines, created, removed, updated, written);
    const std::vector<CATIDOMElement_var> partAttributes = AttributeList(iRecord, "updatePartAttributes");
    if (WritableAttributes(partAttributes, "the part " + partName))
      for (const CATIDOMElement_var& a : partAttributes) {
        SetAttr(part, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
        written++;
      }
    // The update changes the BOM of a part the user has checked out, the
    // validation refuses a change another user's lock forbids; a record that
    // changes nothing (the client sends one for every part of the tree)
    // needs no lock.
    if (created + removed + updated + written > 0) {
      if (!item.current)
        Error("The part " + partName + " is not the current generation.");
      else if (!item.lockedBy.empty() && item.lockedBy != m_Access.user)
        Error("The part " + partName + " is checked out by " + item.lockedBy + ".");
      else if (m_Apply && item.lockedBy != m_Access.user)
        Error("The part " + partName + " is not checked out by " + m_Access.user + ".");
    }
    m_Informations.push_back("Part " + part + (m_Apply ? ": " : " would get: ") + std::to_string(created) +
                             " BOM lines created, " + std::to_string(removed) + " removed, " +
                             std::to_string(updated) + " updated.");
  }

  void Child(const CATIDOMElement_var& iChild, const std::string& iPart, const std::string& iPartName, Lines& ioLines,
             int& ioCreated, int& ioRemoved, int& ioUpdated, int& ioWritten) {
    if (KDNPdmPeerChildText(iChild, "ignore") == "1") return;
    const std::string childPart = KDNPdmPeerAttribute(iChild, "Part");
    const std::string relation = KDNPdmPeerAttribute(iChild, "PartBOM");
    const std::string quantity = KDNPdmPeerChildText(iChild, "catiaQuantity");
    const std::vector<std::string> names = InstanceNames(KDNPdmPeerChildText(iChild, "instanceNames"));
    const bool add = KDNPdmPeerChildText(iChild, "addPartBom") == "1" && relation.empty();
    const bool update = KDNPdmPeerChildText(iChild, "updateQuantity") == "1";
    const std::vector<CATIDOMElement_var> attributes = AttributeList(iChild, "updatePartBomAttributes");

    if (childPart.empty() && add) {
      Error("The BOM child " + KDNPdmPeerChildText(iChild, "fileName") + " of " + iPartName + " names no part.");
      return;
    }
    if (!childPart.empty() && !Item(childPart).exists) {
      Error("The part " + childPart + " does not exist.");
      return;
    }
    const std::string childName = childPart.empty() ? KDNPdmPeerChildText(iChild, "fileName") : Name(childPart);
    const std::string of = "the BOM line of " + childName + " in " + iPartName;
    if (!WritableAttributes(attributes, of)) return;
    // The line the mapping names for the child must still be the part's
    // line to that child: another user may have removed it, or re-pointed
    // it to another part, since the client read it.
    BomRelation* pLine = nullptr;
    if (!add && !relation.empty()) {
      const bool uses = update || !attributes.empty();
      std::string left;
      pLine = Line(relation, left);
      if (!pLine) {
        if (uses) Error("The BOM line " + relation + " of " + childName + " in " + iPartName + " does not exist.");
        return;
      }
      if (left != iPart) {
        if (uses) Error("The BOM line " + relation + " of " + childName + " is not in the BOM of " + iPartName + ".");
        return;
      }
      if (pLine->right != childPart) {
        if (uses || !childPart.empty())
          Error("The BOM line " + relation + " of " + iPartName + " leads to " + Name(pLine->right) + ", not to " +
                childName + ".");
        return;
      }
    }
    if ((add || (pLine && update)) && !IsInstanceCount(quantity)) {
      Error("The quantity \"" + quantity + "\" of " + of + " is no number of instances.");
      return;
    }

    std::string line;
    if (add) {
      // A line the same update already made for these instances is the line
      // to add: its quantity follows CATIA, no second one is made.
      if (BomRelation* pMade = LineHolding(ioLines, childPart, names)) {
        line = pMade->key;
        ioUpdated++;
      } else {
        line = NewLine(ioLines, iPart, childPart);
        ioCreated++;
      }
      SetAttr(line, m_QuantityAttr, quantity);
    } else if (pLine) {
      line = pLine->key;
      if (update) {
        SetAttr(line, m_QuantityAttr, quantity);
        ioUpdated++;
      }
    }
    if (line.empty()) return;
    // The child's one line counts all its instances, so the part's BOM
    // counts what CATIA counts.
    if (!childPart.empty()) ioRemoved += Fold(ioLines, childPart, line, names);
    for (const CATIDOMElement_var& a : attributes) {
      SetAttr(line, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
      ioWritten++;
    }
  }

  KDNPdmPeerStoreSyncAccess& m_Access;
  KDNPdmPeerStore& m_Store;
  const bool m_Apply;
  const std::string m_BomClass, m_QuantityAttr;
  KDNPdmPeerSqlStatement m_Item, m_Relation, m_SetAttr, m_SetInfo;
  std::map<std::string, Lines> m_Lines;  // by part; a node's address stays
  std::unordered_map<std::string, Where> m_Where;  // every line read or made, by key
  int64_t m_Position = -1, m_Counted = 0;
  std::vector<std::string> m_Errors, m_Informations;
};

}  // namespace

std::string KDNPdmPeerSynchronizeSubParts(KDNPdmPeerStoreSyncAccess& ioAccess,
                                          const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *ioAccess.store;
  const std::vector<CATIDOMElement_var> roots = KDNPdmPeerChildren(iFunctionElement, "o");
  const std::string parent = roots.empty() ? std::string() : KDNPdmPeerNamedValue(roots[0], ioAccess.keyAttribute);
  const StoredItem item = Item(store, parent);
  if (!item.exists) {
    ioAccess.message("ERROR", "The object " + parent + " does not exist.");
    return std::string();
  }
  if (!item.current || item.lockedBy != ioAccess.user) {
    ioAccess.message("ERROR", "The object " + store.ItemName(parent) + " is not checked out by " + ioAccess.user + ".");
    return ioAccess.objectXml(parent);
  }
  const std::string bomClass = Setting(ioAccess, "BomPartStructRelType", "Part BOM");
  std::vector<CATIDOMElement_var> removals, creations;
  for (const CATIDOMElement_var& children : KDNPdmPeerChildren(iFunctionElement, "children")) {
    for (const CATIDOMElement_var& r : KDNPdmPeerChildren(children, "r")) removals.push_back(r);
    for (const CATIDOMElement_var& o : KDNPdmPeerChildren(children, "o")) creations.push_back(o);
  }

  // Removals and renames first: what is gone stays gone.
  for (const CATIDOMElement_var& r : removals) {
    const std::string action = KDNPdmPeerAttribute(r, "action"), key = KDNPdmPeerNamedValue(r, ioAccess.keyAttribute);
    if (action == "delete") {
      if (RelationLeft(store, key, bomClass) != parent) continue;
      if (KDNPdmPeerAttribute(r, "relationType") != "multi") {
        RemoveRelation(store, key);
        continue;
      }
      const std::vector<std::string> names = Braced(CatiaProperty(r, kInstanceNames));
      for (BomRelation& relation : BomRelations(store, parent, bomClass))
        if (relation.key == key)
          for (const std::string& name : names) (void)RemoveInstance(store, relation, name);
    } else if (action == "deleteSurplus") {
      for (const std::string& name : Braced(CatiaProperty(r, kInstanceNames)))
        RemoveNamedInstance(store, parent, bomClass, name);
    } else if (action == "writeInstanceName") {
      const std::string name = CatiaProperty(r, kInstanceName);
      if (RelationLeft(store, key, bomClass) != parent || name.empty()) continue;
      SetInfo(store, key, kInstanceName, name);
      SetInfo(store, key, kOrigInstanceName, name);
    }
  }

  for (const CATIDOMElement_var& o : creations) {
    if (KDNPdmPeerAttribute(o, "action") != "create") continue;
    const std::string child = KDNPdmPeerNamedValue(o, ioAccess.keyAttribute);
    // A single instance comes by its name; one of a multi-quantity relation
    // as the one entry of the list of names.
    std::string name = CatiaProperty(o, kInstanceName);
    if (name.empty()) {
      const std::vector<std::string> names = Braced(CatiaProperty(o, kInstanceNames));
      if (!names.empty()) name = names.front();
    }
    if (!Item(store, child).exists) {
      ioAccess.message("ERROR", "The object " + child + " does not exist.");
      continue;
    }
    if (name.empty()) {
      ioAccess.message("ERROR", "The new instance of " + child + " has no name.");
      continue;
    }
    std::string relationType = "single";
    for (const CATIDOMElement_var& r : KDNPdmPeerChildren(o, "r"))
      if (KDNPdmPeerAttribute(r, "relationType") == "multi") relationType = "multi";
    std::vector<BomRelation> relations = BomRelations(store, parent, bomClass);
    bool known = false;
    BomRelation* pMulti = nullptr;
    for (BomRelation& r : relations) {
      if (r.right != child) continue;
      for (const std::string& n : r.names) known = known || n == name;
      known = known || r.name == name;
      if (r.multi && !pMulti) pMulti = &r;
    }
    if (known) continue;
    std::string key;
    if (relationType == "multi" && pMulti) {
      int next = 0;
      for (const std::string& index : pMulti->indices) next = std::max(next, std::atoi(index.c_str()));
      pMulti->names.push_back(name);
      pMulti->origNames.push_back(name);
      pMulti->indices.push_back(std::to_string(next + 1));
      StoreNames(store, *pMulti);
      key = pMulti->key;
      // Its position joins the relation's list, one entry per instance.
      for (const CATIDOMElement_var& m : KDNPdmPeerChildren(o, "catiaMatrix"))
        for (const CATIDOMElement_var& a : KDNPdmPeerChildren(m, "a")) {
          const std::string coefficient = KDNPdmPeerAttribute(a, "name");
          SetInfo(store, key, coefficient, Info(store, key, coefficient) + KDNPdmPeerText(a));
        }
    } else {
      key = NewRelation(ioAccess, bomClass, parent, child);
      if (relationType == "multi") {
        BomRelation created;
        created.key = key;
        created.names = created.origNames = {name};
        created.indices = {"1"};
        StoreNames(store, created);
      } else {
        SetInfo(store, key, kInstanceName, name);
        SetInfo(store, key, kOrigInstanceName, name);
      }
      for (const CATIDOMElement_var& m : KDNPdmPeerChildren(o, "catiaMatrix"))
        for (const CATIDOMElement_var& a : KDNPdmPeerChildren(m, "a"))
          SetInfo(store, key, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
    }
    for (const CATIDOMElement_var& d : KDNPdmPeerChildren(o, "d"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(d, "a"))
        if (!KDNPdmPeerAttribute(a, "name").empty()) SetAttr(store, key, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
  }
  KDNPdmPeerSqlStatement(store.Database(), "UPDATE items SET modified_on = ? WHERE key = ?")
      .Bind(1, KDNPdmPeerStoreNow())
      .Bind(2, parent)
      .Run();

  // Every BOM relation of the answer carries the names its instances had
  // when the request was made (the client finds the instances by them); a
  // relation the store has not answered for yet has kept its names.
  std::string body = ioAccess.objectXml(parent);
  for (BomRelation& r : BomRelations(store, parent, bomClass)) {
    if (r.multi && r.origNames.empty()) {
      r.origNames = r.names;
      StoreNames(store, r);
    } else if (!r.multi && !r.name.empty() && Info(store, r.key, kOrigInstanceName).empty()) {
      SetInfo(store, r.key, kOrigInstanceName, r.name);
    }
    body += ioAccess.objectXml(r.right) + ioAccess.relationXml(r.key);
  }
  return body;
}

std::string KDNPdmPeerPartsForCadSet(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *ioAccess.store;
  const std::string relationClass = Setting(ioAccess, "KdnPartToCadDocRelation", "Part Document");
  std::string objects, entries;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string cad = KDNPdmPeerNamedValue(o, ioAccess.keyAttribute);
    std::vector<std::string> parts;
    KDNPdmPeerSqlStatement s(store.Database(),
                             "SELECT left_key FROM relations WHERE right_key = ? AND class = ? ORDER BY position");
    s.Bind(1, cad).Bind(2, relationClass);
    while (s.Step()) parts.push_back(s.Text(0));
    std::string entry = "<t cadid=\"" + KDNPdmPeerEscape(cad, true) + "\" usePart=\"" + (parts.empty() ? "0" : "1") +
                        "\">";
    for (const std::string& part : parts) {
      objects += ioAccess.objectXml(part);
      entry += "<p partId=\"" + KDNPdmPeerEscape(part, true) + "\"/>";
    }
    entries += entry + "</t>";
  }
  return objects + entries;
}

bool KDNPdmPeerIsSyncToBomMethod(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.empty()) return false;
  const std::string method = KDNPdmPeerNamedValue(objects[0], "Method");
  return !method.empty() &&
         (method == Setting(ioAccess, "SyncToBomOnUpdateMethod", "") ||
          method == Setting(ioAccess, "SyncToBomOnValidateMethod", ""));
}

std::string KDNPdmPeerSyncToBom(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  const CATIDOMElement_var o = KDNPdmPeerChildren(iFunctionElement, "o")[0];
  const bool apply = KDNPdmPeerNamedValue(o, "Method") == Setting(ioAccess, "SyncToBomOnUpdateMethod", "");
  CATIDOMDocument_var document;
  std::string problem;
  if (!KDNPdmPeerParse(KDNPdmPeerNamedValue(o, "MethodItemBody"), "MethodItemBody", document, problem))
    return SyncToBomResult("Error", "The mapping cannot be read: " + problem);
  CATIDOMElement_var root;
  document->GetDocumentElement(root);
  SyncToBomCall call(ioAccess, apply);
  return call.Answer(root);
}
