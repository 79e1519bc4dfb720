// The store's answer to the new part numbers of a multishape.

#include <cstdio>
#include <vector>

#include "KDNPdmPeerMultishape.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

bool MultishapeItemExists(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  if (iKey.empty()) return false;
  KDNPdmPeerSqlStatement Statement(ioStore.Database(), "SELECT 1 FROM items WHERE key = ?");
  Statement.Bind(1, iKey);
  return Statement.Step();
}

// The element names an existing part item and CAD item.
bool MultishapeElementKnown(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iElement, std::string& oProblem) {
  for (const char* pcAttribute : {"partItemId", "cadItemId"}) {
    const std::string Key = KDNPdmPeerAttribute(iElement, pcAttribute);
    if (!MultishapeItemExists(ioStore, Key)) {
      oProblem = "The object " + Key + " (" + pcAttribute + " of " + KDNPdmPeerAttribute(iElement, "partNumber") +
                 ") does not exist.";
      return false;
    }
  }
  return true;
}

}  // namespace

bool KDNPdmPeerNewMultishapePartNumbers(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iFunctionElement,
                                        std::string& oBody, std::string& oProblem) {
  const std::vector<CATIDOMElement_var> Roots = KDNPdmPeerChildren(iFunctionElement, "rootNode");
  const std::vector<CATIDOMElement_var> Paths = KDNPdmPeerChildren(iFunctionElement, "pathToOccurrence");
  if (Roots.size() != 1 || Paths.size() != 1) {
    oProblem = "GetNewPartNumbers needs one rootNode and one pathToOccurrence.";
    return false;
  }
  if (!MultishapeElementKnown(ioStore, Roots[0], oProblem)) return false;
  const std::vector<CATIDOMElement_var> Nodes = KDNPdmPeerChildren(Paths[0], "node");
  for (const CATIDOMElement_var& Node : Nodes)
    if (!MultishapeElementKnown(ioStore, Node, oProblem)) return false;
  std::string Numbers;
  for (const CATIDOMElement_var& Node : Nodes) {
    char Suffix[32];
    std::snprintf(Suffix, sizeof Suffix, "-MS%06ld", ioStore.NextNumber("MS"));
    if (!Numbers.empty()) Numbers += "|";
    Numbers += KDNPdmPeerAttribute(Node, "partNumber") + Suffix;
  }
  oBody = "<childNodePartNumbers>" + KDNPdmPeerEscape(Numbers) + "</childNodePartNumbers><return>OK</return>";
  return true;
}
