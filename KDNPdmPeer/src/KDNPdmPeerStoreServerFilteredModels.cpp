// The store's answer to the CAD models of a set of parts.
//
// Representation types are not kept by the store: "ignoreRepType" and a
// "FilterNonBomRepTypes" list change nothing, every model the tree reaches is
// answered. A part the store does not hold has no models; a request without
// parts (an empty parallel part) is answered without objects.

#include "KDNPdmPeerStoreServerFilteredModels.h"

#include <set>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerStoreServerActions.h"
#include "KDNPdmPeerXml.h"

namespace {

std::string FilteredModelsKey(const CATIDOMElement_var& iObject, const std::string& iKeyAttribute) {
  return KDNPdmPeerNamedValue(iObject, iKeyAttribute);
}

}  // namespace

std::string KDNPdmPeerFilteredModels(const KDNPdmPeerStoreSyncAccess& iAccess,
                                     const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *iAccess.store;
  std::vector<std::string> objects, relations;
  std::set<std::string> seenObjects, seenRelations;
  KDNPdmPeerSqlStatement towardsLeft(store.Database(),
                                     "SELECT r.key, r.left_key, i.class FROM relations r JOIN items i ON i.key = "
                                     "r.left_key WHERE r.right_key = ? AND r.class = ? ORDER BY r.position, r.key");
  KDNPdmPeerSqlStatement towardsRight(store.Database(),
                                      "SELECT r.key, r.right_key, i.class FROM relations r JOIN items i ON i.key = "
                                      "r.right_key WHERE r.left_key = ? AND r.class = ? ORDER BY r.position, r.key");
  for (const CATIDOMElement_var& info : KDNPdmPeerChildren(iFunctionElement, "partToFileInfo"))
    for (const CATIDOMElement_var& group : KDNPdmPeerChildren(info, "partToFilePdmTreeInfo")) {
      const std::vector<CATIDOMElement_var> trees = KDNPdmPeerChildren(group, "pdmTree");
      if (trees.empty()) continue;
      const std::vector<CATIDOMElement_var> levels = KDNPdmPeerChildren(trees[0], "pdmTreeRel");
      for (const CATIDOMElement_var& part : KDNPdmPeerChildren(group, "o")) {
        const std::string key = FilteredModelsKey(part, iAccess.keyAttribute);
        for (const CATIDOMElement_var& level : levels) {
          KDNPdmPeerSqlStatement& related =
              KDNPdmPeerAttribute(level, "direction") == "RIGHT_TO_LEFT" ? towardsLeft : towardsRight;
          related.Reset();
          related.Bind(1, key).Bind(2, KDNPdmPeerAttribute(level, "class"));
          const std::vector<CATIDOMElement_var> objectLevels = KDNPdmPeerChildren(level, "pdmTreeObj");
          while (related.Step()) {
            // An object level names the classes of the models; without one
            // every end of the relation is a model.
            bool fits = objectLevels.empty();
            for (const CATIDOMElement_var& objectLevel : objectLevels)
              fits = fits || KDNPdmPeerTreeLevelHasClass(KDNPdmPeerAttribute(objectLevel, "class"), related.Text(2));
            if (!fits) continue;
            if (seenObjects.insert(related.Text(1)).second) objects.push_back(related.Text(1));
            if (seenRelations.insert(related.Text(0)).second) relations.push_back(related.Text(0));
          }
        }
      }
    }
  std::string body;
  for (const std::string& key : objects) body += iAccess.objectXml(key);
  for (const std::string& key : relations) body += iAccess.relationXml(key);
  return body;
}
