// The store's answers to the newest-file deletion, the expansion along a
// PDM tree and the context actions (see the header).

#include "KDNPdmPeerStoreServerActions.h"

#include <set>
#include <utility>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerXml.h"

// Whether the class is one of a tree level's classes, given as the schema
// writes them into a request ("{ A B }": the names separated by blanks, so
// a name is found as a run of whole words).
bool KDNPdmPeerTreeLevelHasClass(const std::string& iClasses, const std::string& iClass) {
  std::string inner = iClasses;
  for (char& c : inner)
    if (c == '{' || c == '}') c = ' ';
  return (" " + inner + " ").find(" " + iClass + " ") != std::string::npos;
}

namespace {

using ActionsTools = KDNPdmPeerStoreActionTools;

// How deep a PDM tree is followed: a tree nests its levels in the request,
// so this only bounds a request made to go deeper than any schema does.
constexpr int kActionsMaxTreeDepth = 64;

// The keys of the request's "o" children.
std::vector<std::string> ActionsRequestObjects(const CATIDOMElement_var& iFunctionElement, const ActionsTools& iTools) {
  std::vector<std::string> keys;
  for (const CATIDOMElement_var& o : KDNPdmPeerChildren(iFunctionElement, "o"))
    keys.push_back(iTools.attribute(o, iTools.keyAttribute));
  return keys;
}

// Deletes the newest file version of each object: all or nothing. An
// unknown object, one checked out by another user and one without a
// previous file version to fall back to are errors, and nothing goes. The
// previous version becomes the latest; the answer holds the objects again.
std::string ActionsDeleteNewestFiles(const CATIDOMElement_var& iFunctionElement, const ActionsTools& iTools) {
  const std::vector<std::string> keys = ActionsRequestObjects(iFunctionElement, iTools);
  if (keys.empty()) iTools.message("ERROR", "The request names no object.");
  for (const std::string& key : keys) {
    std::string lockedBy;
    if (!iTools.itemExists(key, nullptr, &lockedBy)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    if (!lockedBy.empty() && lockedBy != iTools.user) {
      iTools.message("ERROR", "The object " + key + " is checked out by " + lockedBy + ".");
      continue;
    }
    KDNPdmPeerSqlStatement& versions = iTools.statement("SELECT COUNT(*) FROM vault WHERE item_key = ?");
    versions.Bind(1, key);
    const int64_t count = versions.Step() ? versions.Integer(0) : 0;
    if (count == 0)
      iTools.message("ERROR", "The object " + key + " has no file.");
    else if (count == 1)
      iTools.message("ERROR", "The object " + key + " has only one file version: it cannot be deleted.");
  }
  if (iTools.hasError()) return std::string();
  std::set<std::string> done;
  std::string body;
  for (const std::string& key : keys) {
    if (!done.insert(key).second) continue;
    // The newest version goes, the one before it becomes the latest. (The
    // server's statements are kept by their text's address: literals only.)
    iTools
        .statement(
            "DELETE FROM vault WHERE id = (SELECT id FROM vault WHERE item_key = ? "
            "ORDER BY version DESC, id DESC LIMIT 1)")
        .Bind(1, key)
        .Run();
    iTools.statement("UPDATE vault SET is_latest = 0 WHERE item_key = ?").Bind(1, key).Run();
    iTools
        .statement(
            "UPDATE vault SET is_latest = 1 WHERE id = (SELECT id FROM vault WHERE item_key = ? "
            "ORDER BY version DESC, id DESC LIMIT 1)")
        .Bind(1, key)
        .Run();
    iTools.touch(key);
    body += iTools.objectXml(key);
  }
  return body + "<return>OK</return>";
}

struct ActionsTreeWalk {
  explicit ActionsTreeWalk(const ActionsTools& iTools) : tools(iTools) {}
  const ActionsTools& tools;
  std::vector<std::string> objects, relations;
  std::set<std::string> seenObjects, seenRelations, requested;
  std::set<std::pair<std::string, std::string>> expanded;  // (object, level path) done

  // Follows the relation levels from the object; iPath names the levels'
  // place in the tree.
  void Follow(const std::string& iKey, const std::vector<CATIDOMElement_var>& iLevels, const std::string& iPath,
              int iDepth) {
    if (iDepth > kActionsMaxTreeDepth) return;
    for (size_t l = 0; l < iLevels.size(); ++l) {
      const CATIDOMElement_var& level = iLevels[l];
      const std::string path = iPath + "/" + std::to_string(l);
      if (!expanded.insert({iKey, path}).second) continue;
      const std::string cls = KDNPdmPeerAttribute(level, "class");
      const bool towardsLeft = KDNPdmPeerAttribute(level, "direction") == "RIGHT_TO_LEFT";
      const char* const sql =
          towardsLeft ? "SELECT r.key, r.left_key, i.class FROM relations r JOIN items i ON i.key = r.left_key "
                        "WHERE r.right_key = ? AND r.class = ? ORDER BY r.position, r.key"
                      : "SELECT r.key, r.right_key, i.class FROM relations r JOIN items i ON i.key = r.right_key "
                        "WHERE r.left_key = ? AND r.class = ? ORDER BY r.position, r.key";
      KDNPdmPeerSqlStatement& related = tools.statement(sql);
      related.Bind(1, iKey).Bind(2, cls);
      struct Found {
        std::string relation, object, cls;
      };
      std::vector<Found> found;
      while (related.Step()) found.push_back({related.Text(0), related.Text(1), related.Text(2)});
      const std::vector<CATIDOMElement_var> objectLevels = KDNPdmPeerChildren(level, "pdmTreeObj");
      for (const Found& f : found) {
        // An object level names the classes the tree goes on with; without
        // object levels the relation's ends all count and the tree ends.
        bool fits = objectLevels.empty();
        for (const CATIDOMElement_var& objectLevel : objectLevels)
          fits = fits || KDNPdmPeerTreeLevelHasClass(KDNPdmPeerAttribute(objectLevel, "class"), f.cls);
        if (!fits) continue;
        if (seenRelations.insert(f.relation).second) relations.push_back(f.relation);
        if (!requested.count(f.object) && seenObjects.insert(f.object).second) objects.push_back(f.object);
        for (size_t o = 0; o < objectLevels.size(); ++o)
          if (KDNPdmPeerTreeLevelHasClass(KDNPdmPeerAttribute(objectLevels[o], "class"), f.cls))
            Follow(f.object, KDNPdmPeerChildren(objectLevels[o], "pdmTreeRel"), path + "." + std::to_string(o),
                   iDepth + 1);
      }
    }
  }
};

// The objects and relations along the request's PDM tree from its object;
// "NO_OBJECTS_FOUND" as the return text when the tree finds none.
std::string ActionsCustomExpand(const CATIDOMElement_var& iFunctionElement, const ActionsTools& iTools) {
  const std::vector<std::string> keys = ActionsRequestObjects(iFunctionElement, iTools);
  const std::vector<CATIDOMElement_var> trees = KDNPdmPeerChildren(iFunctionElement, "pdmTree");
  if (keys.empty() || trees.empty()) {
    iTools.message("ERROR", "The request names no object or no PDM tree.");
    return std::string();
  }
  ActionsTreeWalk walk(iTools);
  for (const std::string& key : keys) {
    if (!iTools.itemExists(key, nullptr, nullptr)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    walk.requested.insert(key);
  }
  for (const std::string& key : keys)
    if (walk.requested.count(key)) walk.Follow(key, KDNPdmPeerChildren(trees[0], "pdmTreeRel"), "", 1);
  std::string body;
  for (const std::string& key : walk.objects) body += iTools.objectXml(key);
  for (const std::string& key : walk.relations) body += iTools.relationXml(key);
  if (walk.objects.empty() && !iTools.hasError()) body += "<return>NO_OBJECTS_FOUND</return>";
  return body;
}

// A context action on the request's objects and relations: each existing
// object records the action as its KdnInfo "KdnLastContextAction"; the
// answer holds the nodes again and says what ran.
std::string ActionsContextAction(const std::string& iMethod, const CATIDOMElement_var& iFunctionElement,
                                 const ActionsTools& iTools) {
  std::string body;
  int nodes = 0;
  for (const std::string& key : ActionsRequestObjects(iFunctionElement, iTools)) {
    if (!iTools.itemExists(key, nullptr, nullptr)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    iTools.setInfo(key, "KdnLastContextAction", iMethod);
    iTools.touch(key);
    body += iTools.objectXml(key);
    ++nodes;
  }
  for (const CATIDOMElement_var& r : KDNPdmPeerChildren(iFunctionElement, "r")) {
    const std::string key = iTools.attribute(r, iTools.keyAttribute);
    KDNPdmPeerSqlStatement& known = iTools.statement("SELECT 1 FROM relations WHERE key = ?");
    known.Bind(1, key);
    if (!known.Step()) {
      iTools.message("ERROR", "The relation " + key + " does not exist.");
      continue;
    }
    body += iTools.relationXml(key);
    ++nodes;
  }
  const std::string multiple = KDNPdmPeerAttribute(iFunctionElement, "ProcessMultipleNodes");
  iTools.message("INFORMATION", "The action \"" + iMethod + "\" ran on " + std::to_string(nodes) +
                                    (nodes == 1 ? " node" : " nodes") + " (ProcessMultipleNodes " +
                                    (multiple.empty() ? "not given" : multiple) + ").");
  return body;
}

}  // namespace

bool KDNPdmPeerStoreAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                           const KDNPdmPeerStoreActionTools& iTools, std::string& oBody) {
  if (iFunction == "delNewestFileOfBusObj") {
    oBody = ActionsDeleteNewestFiles(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "customExpand") {
    oBody = ActionsCustomExpand(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "callServerMethod") {
    const std::string information = KDNPdmPeerAttribute(iFunctionElement, "information");
    const std::string prefix = "MethodType-ContextAction|";
    if (information.compare(0, prefix.size(), prefix) != 0) return false;
    oBody = ActionsContextAction(information.substr(prefix.size()), iFunctionElement, iTools);
    return true;
  }
  return false;
}
