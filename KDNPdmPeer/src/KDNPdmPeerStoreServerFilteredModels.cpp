// The store's answer to the CAD models of a set of parts.
//
// Representation types are not kept by the store: "ignoreRepType" and a
// "FilterNonBomRepTypes" list change nothing, every model the tree reaches is
// answered. A part the store does not hold has no models; a request without
// parts (an empty parallel part) is answered without objects.

#include "KDNPdmPeerStoreServerFilteredModels.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerStoreServerActions.h"
#include "KDNPdmPeerXml.h"

std::string KDNPdmPeerFilteredModels(const KDNPdmPeerStoreSyncAccess& iAccess,
                                     const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *iAccess.store;
  // One prepared statement per text, reset before each use.
  std::map<const char*, std::unique_ptr<KDNPdmPeerSqlStatement>> statements;
  KDNPdmPeerTreeWalk walk([&](const char* iSql) -> KDNPdmPeerSqlStatement& {
    std::unique_ptr<KDNPdmPeerSqlStatement>& statement = statements[iSql];
    if (!statement)
      statement = std::make_unique<KDNPdmPeerSqlStatement>(store.Database(), iSql);
    else
      statement->Reset();
    return *statement;
  });
  // Each group's tree is a tree of its own in the walk.
  int group = 0;
  for (const CATIDOMElement_var& info : KDNPdmPeerChildren(iFunctionElement, "partToFileInfo"))
    for (const CATIDOMElement_var& treeInfo : KDNPdmPeerChildren(info, "partToFilePdmTreeInfo")) {
      const std::vector<CATIDOMElement_var> trees = KDNPdmPeerChildren(treeInfo, "pdmTree");
      const std::string tree = "tree" + std::to_string(group++);
      if (trees.empty()) continue;
      const std::vector<CATIDOMElement_var> levels = KDNPdmPeerChildren(trees[0], "pdmTreeRel");
      for (const CATIDOMElement_var& part : KDNPdmPeerChildren(treeInfo, "o"))
        walk.Follow(KDNPdmPeerNamedValue(part, iAccess.keyAttribute), levels, tree);
    }
  std::string body;
  for (const std::string& key : walk.objects) body += iAccess.objectXml(key);
  for (const std::string& key : walk.relations) body += iAccess.relationXml(key);
  return body;
}
