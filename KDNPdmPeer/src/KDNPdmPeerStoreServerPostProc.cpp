// The store's answer to the post-processing method of an update.

#include "KDNPdmPeerStoreServerPostProc.h"

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

// The non-empty entries of a "|"-joined list.
std::vector<std::string> PostProcEntries(const std::string& iText) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start <= iText.size()) {
    const size_t end = iText.find('|', start);
    const std::string entry = iText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!entry.empty()) entries.push_back(entry);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return entries;
}

bool PostProcItemExists(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  KDNPdmPeerSqlStatement s(ioStore.Database(), "SELECT 1 FROM items WHERE key = ?");
  s.Bind(1, iKey);
  return s.Step();
}

bool PostProcHasFile(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  KDNPdmPeerSqlStatement s(ioStore.Database(), "SELECT 1 FROM vault WHERE item_key = ? AND is_latest = 1");
  s.Bind(1, iKey);
  return s.Step();
}

}  // namespace

bool KDNPdmPeerIsPostProcUpdateMethod(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.empty() || !ioAccess.sessionAttr) return false;
  const std::string method = KDNPdmPeerNamedValue(objects[0], "Method");
  return !method.empty() && method == ioAccess.sessionAttr("CustomMethod_PostProcUpdate");
}

std::string KDNPdmPeerPostProcUpdate(KDNPdmPeerStoreSyncAccess& ioAccess, const CATIDOMElement_var& iFunctionElement) {
  KDNPdmPeerStore& store = *ioAccess.store;
  const CATIDOMElement_var o = KDNPdmPeerChildren(iFunctionElement, "o")[0];
  // The body is a sequence of elements without a root of its own.
  CATIDOMDocument_var body, structure;
  std::string problem;
  if (!KDNPdmPeerParse("<PostProcUpdate>" + KDNPdmPeerNamedValue(o, "MethodItemBody") + "</PostProcUpdate>", "MethodItemBody",
                       body, problem)) {
    ioAccess.message("ERROR", "The post-processing information cannot be read: " + problem);
    return std::string();
  }
  const std::string structureText = KDNPdmPeerNamedValue(o, "AdditionalInformation");
  int structureNodes = 0;
  if (!structureText.empty()) {
    if (!KDNPdmPeerParse(structureText, "AdditionalInformation", structure, problem)) {
      ioAccess.message("ERROR", "The structure information cannot be read: " + problem);
      return std::string();
    }
    CATIDOMElement_var structureRoot;
    structure->GetDocumentElement(structureRoot);
    structureNodes = static_cast<int>(KDNPdmPeerChildren(structureRoot).size());
  }
  CATIDOMElement_var root;
  body->GetDocumentElement(root);

  bool known = true;
  const std::string rootId = KDNPdmPeerChildText(root, "RootNodeId");
  if (!rootId.empty() && !PostProcItemExists(store, rootId)) {
    ioAccess.message("ERROR", "The root " + rootId + " of the update does not exist.");
    known = false;
  }
  int files = 0, parts = 0;
  for (const std::string& file : PostProcEntries(KDNPdmPeerChildText(root, "UpdatedFileIds"))) {
    if (!PostProcItemExists(store, file) || !PostProcHasFile(store, file)) {
      ioAccess.message("ERROR", "The updated file " + file + " does not exist.");
      known = false;
      continue;
    }
    files++;
  }
  for (const std::string& part : PostProcEntries(KDNPdmPeerChildText(root, "UpdatedPartIds"))) {
    if (!PostProcItemExists(store, part)) {
      ioAccess.message("ERROR", "The updated part " + part + " does not exist.");
      known = false;
      continue;
    }
    parts++;
  }
  if (!known) return std::string();
  const std::string dictionary = "PostProcRootNodeId=" + rootId + "|PostProcUpdatedFiles=" + std::to_string(files) +
                                 "|PostProcUpdatedParts=" + std::to_string(parts) +
                                 "|PostProcStructureNodes=" + std::to_string(structureNodes);
  return "<InternalInfoDict>" + KDNPdmPeerEscape(dictionary) + "</InternalInfoDict>";
}
