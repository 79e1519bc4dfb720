// The store's answer for the PDM objects of a class by key.

#include "KDNPdmPeerStoreServerPdmObjects.h"

#include <set>
#include <string>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

std::string KDNPdmPeerPdmObjects(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *ioAccess.store;
  std::string body;
  std::vector<std::string> notFound;
  KDNPdmPeerSqlStatement s(store.Database(), "SELECT 1 FROM items WHERE key = ? AND class = ?");
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o")) {
    const std::string itemClass = KDNPdmPeerNamedValue(o, "Class");
    std::set<std::string> answered;
    for (const std::string& key : KDNPdmPeerSplit(KDNPdmPeerNamedValue(o, "PdmKeys"), '|')) {
      if (key.empty() || !answered.insert(key).second) continue;
      s.Reset();
      s.Bind(1, key).Bind(2, itemClass);
      if (s.Step())
        body += ioAccess.objectXml(key);
      else
        notFound.push_back(key);
    }
  }
  if (notFound.empty()) return body;
  std::string joined;
  for (const std::string& key : notFound) joined += (joined.empty() ? "" : "|") + key;
  return body + "<objectsNotFound>" + KDNPdmPeerEscape(joined) + "</objectsNotFound>";
}
