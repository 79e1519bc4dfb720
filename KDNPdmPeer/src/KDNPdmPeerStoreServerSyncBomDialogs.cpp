// The store's answers for the dialogs of the interactive sync to the BOM.

#include "KDNPdmPeerStoreServerSyncBomDialogs.h"

#include <set>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

// A missing sessionAttr callback and an empty session value both give iDefault, so a site cannot
// switch a setting off by setting it to "".
std::string SyncBomDialogSetting(KDNPdmPeerStoreSyncAccess& ioAccess, const char* iName, const char* iDefault) {
  const std::string value = ioAccess.sessionAttr ? ioAccess.sessionAttr(iName) : std::string();
  return value.empty() ? iDefault : value;
}

}  // namespace

std::string KDNPdmPeerCadsForPartSet(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *ioAccess.store;
  const std::string relationClass = SyncBomDialogSetting(ioAccess, "KdnPartToCadDocRelation", "Part Document");
  std::string body;
  // One statement serves every part of the request; it has to be reset before the next part's key
  // and class are bound.
  KDNPdmPeerSqlStatement s(store.Database(),
                           "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ? ORDER BY position");
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string part = KDNPdmPeerNamedValue(o, ioAccess.keyAttribute);
    // The rows are read to the end before the answer's elements are built from them. Nothing is
    // deduplicated here: a document related to two requested parts is answered twice, each time
    // followed by its own relation.
    std::vector<std::pair<std::string, std::string>> documents;
    s.Reset();
    s.Bind(1, part).Bind(2, relationClass);
    while (s.Step()) documents.emplace_back(s.Text(0), s.Text(1));
    for (const auto& document : documents)
      body += ioAccess.objectXml(document.second) + ioAccess.relationXml(document.first);
  }
  return body;
}

bool KDNPdmPeerIsWasCadInStructureMethod(KDNPdmPeerStoreSyncAccess& ioAccess,
                                         const CATIDOMElement_var& iFunctionElement) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.empty()) return false;
  const std::string method = KDNPdmPeerNamedValue(objects[0], "Method");
  // The setting defaults to "", so the test for an empty name keeps a request without a "Method"
  // from matching a session that names no such method.
  return !method.empty() && method == SyncBomDialogSetting(ioAccess, "SyncToBomWasCadInStructureMethod", "");
}

// Expects at least one "o" in the request, since the first is taken unchecked;
// KDNPdmPeerIsWasCadInStructureMethod returns true only when there is one.
std::string KDNPdmPeerWasCadInStructure(KDNPdmPeerStoreSyncAccess& ioAccess,
                                        const CATIDOMElement_var& iFunctionElement) {
  const CATIDOMElement_var o = KDNPdmPeerChildren(iFunctionElement, "o")[0];
  CATIDOMDocument_var document;
  std::string problem, parent, child;
  if (KDNPdmPeerParse(KDNPdmPeerNamedValue(o, "MethodItemBody"), "MethodItemBody", document, problem)) {
    CATIDOMElement_var root;
    document->GetDocumentElement(root);
    // With several "parent" or "child" elements the last one counts, even when its "CAD" is empty.
    for (const CATIDOMElement_var& p : KDNPdmPeerChildren(root, "parent")) parent = KDNPdmPeerAttribute(p, "CAD");
    for (const CATIDOMElement_var& c : KDNPdmPeerChildren(root, "child")) child = KDNPdmPeerAttribute(c, "CAD");
  }
  // Stays false when the body cannot be parsed or either key is empty, so those cases are answered
  // like a pair without a relation.
  bool wasInStructure = false;
  if (!parent.empty() && !child.empty()) {
    KDNPdmPeerSqlStatement s(ioAccess.store->Database(),
                             "SELECT 1 FROM relations WHERE left_key = ? AND right_key = ? AND class = ?");
    // Only a direct relation counts: with A holding B and B holding C, parent A and child C give
    // "false".
    s.Bind(1, parent).Bind(2, child).Bind(3, SyncBomDialogSetting(ioAccess, "CatiaDocStructRelType", "CAD Structure"));
    wasInStructure = s.Step();
  }
  return std::string("<o><a name=\"Class\">") + (wasInStructure ? "true" : "false") + "</a></o>";
}

// Here the method name comes from the function element's "information" attribute, not from an "o"
// entry.
bool KDNPdmPeerIsExpandPartBomMethod(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  const std::string method = KDNPdmPeerAttribute(iFunctionElement, "information");
  return !method.empty() && method == SyncBomDialogSetting(ioAccess, "SyncToBomExpandPartBomMethod", "");
}

std::string KDNPdmPeerExpandPartBoms(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  const std::string relationClass = SyncBomDialogSetting(ioAccess, "BomPartStructRelType", "Part BOM");
  KDNPdmPeerSqlStatement s(ioAccess.store->Database(),
                           "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ? "
                           "ORDER BY position, key");
  std::vector<std::string> parts, relations;
  // Keeps a shared child from being answered twice: if P1 holds P3 by R1 and P2 holds P3 by R2,
  // the answer is P3, R1, R2. Relations have no such check, so a part requested twice repeats its
  // relations.
  std::set<std::string> seenParts;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    s.Reset();
    s.Bind(1, KDNPdmPeerNamedValue(o, ioAccess.keyAttribute)).Bind(2, relationClass);
    while (s.Step()) {
      relations.push_back(s.Text(0));
      if (seenParts.insert(s.Text(1)).second) parts.push_back(s.Text(1));
    }
  }
  std::string body;
  for (const std::string& part : parts) body += ioAccess.objectXml(part);
  for (const std::string& relation : relations) body += ioAccess.relationXml(relation);
  return body;
}
