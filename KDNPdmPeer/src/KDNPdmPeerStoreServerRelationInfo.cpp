// The store's answers to the structure-file synchronisation and to the
// configuration information on relations (see the header).

#include "KDNPdmPeerStoreServerRelationInfo.h"

#include <set>
#include <utility>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerXml.h"

namespace {

using RelationInfoTools = KDNPdmPeerStoreActionTools;

// The keys of the function element's children of that name ("o", "r").
std::vector<std::string> RelationInfoKeys(const CATIDOMElement_var& iFunctionElement, const char* pcName,
                                          const RelationInfoTools& iTools) {
  std::vector<std::string> keys;
  for (const CATIDOMElement_var& e : KDNPdmPeerChildren(iFunctionElement, pcName))
    keys.push_back(iTools.attribute(e, iTools.keyAttribute));
  return keys;
}

std::string RelationInfoJoin(const std::vector<std::string>& iKeys) {
  std::string text;
  for (const std::string& key : iKeys) text += (text.empty() ? "" : " ") + key;
  return text;
}

std::string RelationInfoSyncStrucFiles(const CATIDOMElement_var& iFunctionElement, const RelationInfoTools& iTools,
                                       const std::function<std::string(const std::string&)>& iSessionAttr) {
  const std::vector<std::string> keys = RelationInfoKeys(iFunctionElement, "o", iTools);
  if (keys.empty()) iTools.message("ERROR", "The request names no structure file.");
  const std::string partToDocument = iSessionAttr("KdnPartToCadDocRelation");
  struct FileParts {
    std::string file;
    std::vector<std::pair<std::string, std::string>> parts;  // relation, part
  };
  std::vector<FileParts> files;
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    if (!KDNPdmPeerStoreActionObjectUsable(iTools, key)) continue;
    if (!seen.insert(key).second) continue;
    FileParts found{key, {}};
    KDNPdmPeerSqlStatement& parts = iTools.statement(
        "SELECT key, left_key FROM relations WHERE right_key = ? AND class = ? ORDER BY position, key");
    parts.Bind(1, key).Bind(2, partToDocument);
    while (parts.Step()) found.parts.emplace_back(parts.Text(0), parts.Text(1));
    if (found.parts.empty()) {
      iTools.message("ERROR", "The structure file " + iTools.itemName(key) + " belongs to no part.");
      continue;
    }
    files.push_back(found);
  }
  if (iTools.hasError()) return std::string();
  std::string body;
  for (const FileParts& f : files) {
    std::vector<std::string> partKeys;
    for (const auto& part : f.parts) partKeys.push_back(part.second);
    iTools.setInfo(f.file, "KdnSyncedToParts", RelationInfoJoin(partKeys));
    iTools.touch(f.file);
    body += iTools.objectXml(f.file);
    for (const auto& part : f.parts) {
      iTools.setInfo(part.second, "KdnSyncedStructureFile", f.file);
      iTools.touch(part.second);
      body += iTools.objectXml(part.second) + iTools.relationXml(part.first);
    }
  }
  return body + "<return>OK</return>";
}

std::string RelationInfoSetConfig(const CATIDOMElement_var& iFunctionElement, const RelationInfoTools& iTools,
                                  const std::function<std::string(const std::string&)>& iSessionAttr) {
  const std::string action = KDNPdmPeerAttribute(iFunctionElement, "information");
  struct Use {
    const char* session;
    bool set;
    const char* info;
  };
  static const Use uses[] = {{"SetConfigAtInstanceRelation", true, "KdnInstanceConfiguration"},
                             {"SetConfigAtReferenceRelation", true, "KdnReferenceConfiguration"},
                             {"RemoveConfigAtInstanceRelation", false, "KdnInstanceConfiguration"},
                             {"RemoveConfigAtReferenceRelation", false, "KdnReferenceConfiguration"}};
  const Use* use = nullptr;
  for (const Use& u : uses) {
    const std::string name = iSessionAttr(u.session);
    if (!action.empty() && name == action) {
      use = &u;
      break;
    }
  }
  if (!use) {
    iTools.message("ERROR", "\"" + action + "\" is no configuration action of this session.");
    return std::string();
  }
  std::string configuration;
  const std::vector<std::string> objects = RelationInfoKeys(iFunctionElement, "o", iTools);
  if (use->set) {
    if (objects.size() != 1)
      iTools.message("ERROR", "The request must name one configuration object.");
    else if (!iTools.itemExists(objects[0], nullptr, nullptr))
      iTools.message("ERROR", "The object " + objects[0] + " does not exist.");
    else
      configuration = objects[0];
  } else if (!objects.empty()) {
    iTools.message("ERROR", "A removal names no configuration object.");
  }
  const std::vector<std::string> keys = RelationInfoKeys(iFunctionElement, "r", iTools);
  if (keys.empty()) iTools.message("ERROR", "The request names no relation.");
  std::vector<std::string> relations;
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    KDNPdmPeerSqlStatement& known = iTools.statement("SELECT 1 FROM relations WHERE key = ?");
    known.Bind(1, key);
    if (!known.Step()) {
      iTools.message("ERROR", "The relation " + key + " does not exist.");
      continue;
    }
    KDNPdmPeerSqlStatement& edit =
        iTools.statement("SELECT value FROM kdninfo WHERE key = ? AND name = 'KdnIsEditAllowed'");
    edit.Bind(1, key);
    if (!edit.Step() || edit.Text(0) != "true") {
      iTools.message("ERROR", "The relation " + key + " may not be changed.");
      continue;
    }
    if (seen.insert(key).second) relations.push_back(key);
  }
  if (iTools.hasError()) return std::string();
  std::string body;
  for (const std::string& key : relations) {
    if (use->set)
      iTools.setInfo(key, use->info, configuration);
    else
      iTools.statement("DELETE FROM kdninfo WHERE key = ? AND name = ?").Bind(1, key).Bind(2, use->info).Run();
    body += iTools.relationXml(key);
  }
  iTools.message("INFORMATION", std::string(use->set ? "The configuration " + configuration + " was set on "
                                                     : "The configuration was removed from ") +
                                    std::to_string(relations.size()) +
                                    (relations.size() == 1 ? " relation." : " relations."));
  return body + "<return>OK</return>";
}

}  // namespace

bool KDNPdmPeerStoreRelationInfoAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                       const KDNPdmPeerStoreActionTools& iTools,
                                       const std::function<std::string(const std::string&)>& iSessionAttr,
                                       std::string& oBody) {
  if (iFunction == "syncStrucFileToPart") {
    oBody = RelationInfoSyncStrucFiles(iFunctionElement, iTools, iSessionAttr);
    return true;
  }
  if (iFunction == "setConfigInfoToRelations") {
    oBody = RelationInfoSetConfig(iFunctionElement, iTools, iSessionAttr);
    return true;
  }
  return false;
}
