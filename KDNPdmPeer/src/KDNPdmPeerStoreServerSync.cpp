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
#include <string>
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
  bool multi = false;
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

// The parent's BOM line to the child part that already holds one of the
// CATIA instances named, as the sub-part synchronisation of the same update
// creates it; "" when there is none.
std::string LineHoldingInstances(KDNPdmPeerStore& ioStore, const std::string& iParent, const std::string& iClass,
                                 const std::string& iChild, const std::vector<std::string>& iNames) {
  for (const BomRelation& r : BomRelations(ioStore, iParent, iClass))
    if (r.right == iChild && HoldsAny(r, iNames)) return r.key;
  return std::string();
}

// The mapping's BOM line iLine counts every CATIA instance of the child: a
// further line of the parent to the same child part that holds some of
// those instances (the sub-part synchronisation of the same update made one
// for a new instance of a part the BOM already held) would count them twice.
// Such a line loses those instances and goes with its last one; the number
// of lines that go (or would go, when not applying).
int FoldCountedInstances(KDNPdmPeerStore& ioStore, const std::string& iParent, const std::string& iClass,
                         const std::string& iChild, const std::string& iLine, const std::vector<std::string>& iNames,
                         bool iApply) {
  int removed = 0;
  for (BomRelation& r : BomRelations(ioStore, iParent, iClass)) {
    if (r.key == iLine || r.right != iChild || !HoldsAny(r, iNames)) continue;
    size_t iLeft = r.multi ? r.names.size() : 1;
    for (const std::string& name : iNames)
      if (r.multi ? std::find(r.names.begin(), r.names.end(), name) != r.names.end() : name == r.name) iLeft--;
    if (iLeft == 0) removed++;
    if (!iApply) continue;
    if (!r.multi) {
      RemoveRelation(ioStore, r.key);
      continue;
    }
    for (const std::string& name : iNames) (void)RemoveInstance(ioStore, r, name);
  }
  return removed;
}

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
    ioAccess.message("ERROR", "The object " + parent + " is not checked out by " + ioAccess.user + ".");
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
  KDNPdmPeerStore& store = *ioAccess.store;
  const CATIDOMElement_var o = KDNPdmPeerChildren(iFunctionElement, "o")[0];
  const bool apply = KDNPdmPeerNamedValue(o, "Method") == Setting(ioAccess, "SyncToBomOnUpdateMethod", "");
  std::string out;
  auto result = [&out](const char* iKind, const std::string& iText) {
    out += std::string("<o><a name=\"Class\">") + iKind + "</a><a name=\"OBID\">" + KDNPdmPeerEscape(iText) +
           "</a></o>";
  };
  CATIDOMDocument_var document;
  std::string problem;
  if (!KDNPdmPeerParse(KDNPdmPeerNamedValue(o, "MethodItemBody"), "MethodItemBody", document, problem)) {
    result("Error", "The mapping cannot be read: " + problem);
    return out;
  }
  CATIDOMElement_var root;
  document->GetDocumentElement(root);
  const std::string bomClass = Setting(ioAccess, "BomPartStructRelType", "Part BOM");
  const std::string quantityAttr = Setting(ioAccess, "BomQuantityAttr", "Quantity");
  for (const CATIDOMElement_var& list : KDNPdmPeerChildren(root, "syncToBomList"))
    for (const CATIDOMElement_var& record : KDNPdmPeerChildren(list, "psnToBom")) {
      const std::string part = KDNPdmPeerAttribute(record, "Part");
      if (!Item(store, part).exists) {
        result("Error", "The part " + part + " does not exist.");
        continue;
      }
      int created = 0, removed = 0, updated = 0;
      for (const CATIDOMElement_var& group : KDNPdmPeerChildren(record, "bomInstancesToRemove"))
        for (const CATIDOMElement_var& r : KDNPdmPeerChildren(group, "r")) {
          const std::string key = KDNPdmPeerNamedValue(r, ioAccess.keyAttribute);
          if (RelationLeft(store, key, bomClass) != part) continue;
          if (apply) RemoveRelation(store, key);
          removed++;
        }
      for (const char* pcGroup : {"mappedBomChildren", "updateMappedBomChildren", "unmappedBomChildren"})
        for (const CATIDOMElement_var& group : KDNPdmPeerChildren(record, pcGroup))
          for (const CATIDOMElement_var& child : KDNPdmPeerChildren(group, "BomChild")) {
            if (KDNPdmPeerChildText(child, "ignore") == "1") continue;
            const std::string childPart = KDNPdmPeerAttribute(child, "Part");
            std::string relation = KDNPdmPeerAttribute(child, "PartBOM");
            const std::string quantity = KDNPdmPeerChildText(child, "catiaQuantity");
            const std::vector<std::string> names = InstanceNames(KDNPdmPeerChildText(child, "instanceNames"));
            const bool add = KDNPdmPeerChildText(child, "addPartBom") == "1" && relation.empty() &&
                             Item(store, childPart).exists;
            // A line the same update already made for these instances is the
            // line to add: its quantity follows CATIA, no second one is made.
            const std::string made = add ? LineHoldingInstances(store, part, bomClass, childPart, names) : std::string();
            if (!made.empty()) {
              relation = made;
              if (apply) SetAttr(store, relation, quantityAttr, quantity);
              updated++;
            } else if (add) {
              if (apply) {
                relation = NewRelation(ioAccess, bomClass, part, childPart);
                SetAttr(store, relation, quantityAttr, quantity);
              }
              created++;
            } else if (KDNPdmPeerChildText(child, "updateQuantity") == "1" && RelationLeft(store, relation, bomClass) == part) {
              if (apply) SetAttr(store, relation, quantityAttr, quantity);
              updated++;
            }
            // The child's one line counts all its instances, so the part's BOM
            // counts what CATIA counts.
            if (!childPart.empty() && RelationLeft(store, relation, bomClass) == part)
              removed += FoldCountedInstances(store, part, bomClass, childPart, relation, names, apply);
            if (!apply || RelationLeft(store, relation, bomClass) != part) continue;
            for (const CATIDOMElement_var& attrs : KDNPdmPeerChildren(child, "updatePartBomAttributes"))
              for (const CATIDOMElement_var& a : KDNPdmPeerChildren(attrs, "a"))
                SetAttr(store, relation, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
          }
      if (apply)
        for (const CATIDOMElement_var& attrs : KDNPdmPeerChildren(record, "updatePartAttributes"))
          for (const CATIDOMElement_var& a : KDNPdmPeerChildren(attrs, "a"))
            SetAttr(store, part, KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
      result("Information", "Part " + part + (apply ? ": " : " would get: ") + std::to_string(created) +
                                " BOM lines created, " + std::to_string(removed) + " removed, " +
                                std::to_string(updated) + " updated.");
    }
  return out;
}
