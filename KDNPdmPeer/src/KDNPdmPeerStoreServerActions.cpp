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

// How deep a PDM tree is followed: a tree nests its levels in the request,
// so this only bounds a request made to go deeper than any schema does.
constexpr int kPeerMaxTreeDepth = 64;

void KDNPdmPeerTreeWalk::Follow(const std::string& iKey, const std::vector<CATIDOMElement_var>& iLevels,
                                const std::string& iPath) {
  FollowLevels(iKey, iLevels, iPath, 1);
}

void KDNPdmPeerTreeWalk::FollowLevels(const std::string& iKey, const std::vector<CATIDOMElement_var>& iLevels,
                                      const std::string& iPath, int iDepth) {
  if (iDepth > kPeerMaxTreeDepth) return;
  for (size_t l = 0; l < iLevels.size(); ++l) {
    const CATIDOMElement_var& level = iLevels[l];
    const std::string path = iPath + "/" + std::to_string(l);
    if (!m_Expanded.insert({iKey, path}).second) continue;
    const std::string cls = KDNPdmPeerAttribute(level, "class");
    const bool towardsLeft = KDNPdmPeerAttribute(level, "direction") == "RIGHT_TO_LEFT";
    const char* const sql =
        towardsLeft ? "SELECT r.key, r.left_key, i.class FROM relations r JOIN items i ON i.key = r.left_key "
                      "WHERE r.right_key = ? AND r.class = ? ORDER BY r.position, r.key"
                    : "SELECT r.key, r.right_key, i.class FROM relations r JOIN items i ON i.key = r.right_key "
                      "WHERE r.left_key = ? AND r.class = ? ORDER BY r.position, r.key";
    KDNPdmPeerSqlStatement& related = m_Statement(sql);
    related.Bind(1, iKey).Bind(2, cls);
    struct Found {
      std::string relation, object, cls;
    };
    // Read whole before going deeper: the levels below use the statement.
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
      if (m_SeenRelations.insert(f.relation).second) relations.push_back(f.relation);
      if (!requested.count(f.object) && m_SeenObjects.insert(f.object).second) objects.push_back(f.object);
      for (size_t o = 0; o < objectLevels.size(); ++o)
        if (KDNPdmPeerTreeLevelHasClass(KDNPdmPeerAttribute(objectLevels[o], "class"), f.cls))
          FollowLevels(f.object, KDNPdmPeerChildren(objectLevels[o], "pdmTreeRel"), path + "." + std::to_string(o),
                       iDepth + 1);
    }
  }
}

namespace {

using ActionsTools = KDNPdmPeerStoreActionTools;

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
    if (!KDNPdmPeerStoreActionObjectUsable(iTools, key)) continue;
    KDNPdmPeerSqlStatement& versions = iTools.statement("SELECT COUNT(*) FROM vault WHERE item_key = ?");
    versions.Bind(1, key);
    const int64_t count = versions.Step() ? versions.Integer(0) : 0;
    if (count == 0)
      iTools.message("ERROR", "The object " + iTools.itemName(key) + " has no file.");
    else if (count == 1)
      iTools.message("ERROR",
                     "The object " + iTools.itemName(key) + " has only one file version: it cannot be deleted.");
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

// The lifecycle the store promotes along, by the attribute "state": each
// promote moves an object one state on; the last state is final.
const char* const kActionsLifecycle[] = {"Preliminary", "In Review", "Released"};
constexpr size_t kActionsLifecycleStates = sizeof(kActionsLifecycle) / sizeof(kActionsLifecycle[0]);

// The place of the state in the lifecycle; the number of states when it is
// none of them.
size_t ActionsLifecycleIndex(const std::string& iState) {
  for (size_t i = 0; i < kActionsLifecycleStates; ++i)
    if (iState == kActionsLifecycle[i]) return i;
  return kActionsLifecycleStates;
}

// Promotes each object to the next state of the lifecycle: all or nothing.
// An unknown object, one that is not the current generation, one checked out
// (by anyone: a promoted object is no longer edited) and one in the final or
// an unknown state are errors, and nothing moves. The promoted objects'
// "KdnIsPromoteAllowed" says whether a further promote is possible; the
// answer holds them again.
std::string ActionsPromote(const CATIDOMElement_var& iFunctionElement, const ActionsTools& iTools) {
  const std::vector<std::string> keys = ActionsRequestObjects(iFunctionElement, iTools);
  if (keys.empty()) iTools.message("ERROR", "The request names no object.");
  std::vector<std::pair<std::string, size_t>> moves;  // object, its state's place
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    std::string lockedBy;
    if (!iTools.itemExists(key, nullptr, &lockedBy)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    KDNPdmPeerSqlStatement& current = iTools.statement("SELECT is_current FROM items WHERE key = ?");
    current.Bind(1, key);
    if (!current.Step() || current.Integer(0) == 0) {
      iTools.message("ERROR", "The object " + iTools.itemName(key) + " is not the current generation.");
      continue;
    }
    if (!lockedBy.empty()) {
      iTools.message("ERROR", "The object " + iTools.itemName(key) + " is checked out by " + lockedBy +
                                  ": it cannot be promoted.");
      continue;
    }
    KDNPdmPeerSqlStatement& state = iTools.statement("SELECT value FROM item_attrs WHERE key = ? AND name = 'state'");
    state.Bind(1, key);
    const std::string value = state.Step() ? state.Text(0) : std::string();
    const size_t index = ActionsLifecycleIndex(value);
    if (index + 1 >= kActionsLifecycleStates) {
      iTools.message("ERROR", "The object " + iTools.itemName(key) + " is " + (value.empty() ? "in no state" : value) +
                                  ": it cannot be promoted.");
      continue;
    }
    if (seen.insert(key).second) moves.emplace_back(key, index);
  }
  if (iTools.hasError()) return std::string();
  std::string body;
  for (const auto& move : moves) {
    const size_t next = move.second + 1;
    iTools.statement("UPDATE item_attrs SET value = ? WHERE key = ? AND name = 'state'")
        .Bind(1, kActionsLifecycle[next])
        .Bind(2, move.first)
        .Run();
    iTools.setInfo(move.first, "KdnIsPromoteAllowed", next + 1 < kActionsLifecycleStates ? "true" : "false");
    iTools.touch(move.first);
    body += iTools.objectXml(move.first);
  }
  return body + "<return>OK</return>";
}

// The objects and relations along the request's PDM tree from its object;
// "NO_OBJECTS_FOUND" as the return text when the tree finds none.
std::string ActionsCustomExpand(const CATIDOMElement_var& iFunctionElement, const ActionsTools& iTools) {
  const std::vector<std::string> keys = ActionsRequestObjects(iFunctionElement, iTools);
  const std::vector<CATIDOMElement_var> trees = KDNPdmPeerChildren(iFunctionElement, "pdmTree");
  if (keys.empty() || trees.empty()) {
    iTools.message("ERROR", "The request names no object or no PDM tree.");
    return std::string();
  }
  KDNPdmPeerTreeWalk walk(iTools.statement);
  for (const std::string& key : keys) {
    if (!iTools.itemExists(key, nullptr, nullptr)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    walk.requested.insert(key);
  }
  for (const std::string& key : keys)
    if (walk.requested.count(key)) walk.Follow(key, KDNPdmPeerChildren(trees[0], "pdmTreeRel"), "");
  std::string body;
  for (const std::string& key : walk.objects) body += iTools.objectXml(key);
  for (const std::string& key : walk.relations) body += iTools.relationXml(key);
  if (walk.objects.empty() && !iTools.hasError()) body += "<return>NO_OBJECTS_FOUND</return>";
  return body;
}

// The control values an item gives a node-list call: its stored KdnInfo
// entries "KdnCtrlValue.NAME", answered as one "dialog" whose text is the
// "ctrlValues" object (its "OBID" the item's key, then each NAME with its
// value); empty for an item without such entries.
std::string ActionsNodeListControlValues(const std::string& iKey, const ActionsTools& iTools) {
  KDNPdmPeerSqlStatement& values = iTools.statement(
      "SELECT substr(name, 14), value FROM kdninfo WHERE key = ? AND substr(name, 1, 13) = 'KdnCtrlValue.' "
      "ORDER BY position, name");
  values.Bind(1, iKey);
  std::string inner;
  while (values.Step())
    inner += "<a name=\"" + KDNPdmPeerEscape(values.Text(0), true) + "\">" + KDNPdmPeerEscape(values.Text(1)) + "</a>";
  if (inner.empty()) return std::string();
  inner = "<ctrlValues><o><a name=\"OBID\">" + KDNPdmPeerEscape(iKey) + "</a>" + inner + "</o></ctrlValues>";
  return "<dialog key=\"" + KDNPdmPeerEscape(iKey, true) + "\">" + KDNPdmPeerEscape(inner) + "</dialog>";
}

// A context action on the request's objects and relations: each existing
// object records the action as its KdnInfo "KdnLastContextAction"; the
// answer holds the nodes again and says what ran.
// A node-list call's answer also gives the control values of its objects.
std::string ActionsContextAction(const std::string& iMethod, const CATIDOMElement_var& iFunctionElement,
                                 const ActionsTools& iTools, bool iNodeList) {
  std::string body, dialogs;
  int nodes = 0;
  for (const std::string& key : ActionsRequestObjects(iFunctionElement, iTools)) {
    if (!iTools.itemExists(key, nullptr, nullptr)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      continue;
    }
    iTools.setInfo(key, "KdnLastContextAction", iMethod);
    iTools.touch(key);
    body += iTools.objectXml(key);
    if (iNodeList) dialogs += ActionsNodeListControlValues(key, iTools);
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
  if (!dialogs.empty()) body += "<dialogs>" + dialogs + "</dialogs>";
  const std::string multiple = KDNPdmPeerAttribute(iFunctionElement, "ProcessMultipleNodes");
  iTools.message("INFORMATION", "The action \"" + iMethod + "\" ran on " + std::to_string(nodes) +
                                    (nodes == 1 ? " node" : " nodes") + " (ProcessMultipleNodes " +
                                    (multiple.empty() ? "not given" : multiple) + ").");
  return body;
}

// The server function "Execute" on the request's object: the object records
// it as its KdnInfo "KdnLastExecuted"; the answer lists the objects its
// relations lead to (one level, in the store's order) and says how many.
std::string ActionsExecute(const CATIDOMElement_var& iFunctionElement, const ActionsTools& iTools) {
  const std::vector<std::string> keys = ActionsRequestObjects(iFunctionElement, iTools);
  if (keys.size() != 1) {
    iTools.message("ERROR", "The request must name one object.");
    return std::string();
  }
  if (!iTools.itemExists(keys[0], nullptr, nullptr)) {
    iTools.message("ERROR", "The object " + keys[0] + " does not exist.");
    return std::string();
  }
  iTools.setInfo(keys[0], "KdnLastExecuted", "Execute");
  iTools.touch(keys[0]);
  KDNPdmPeerSqlStatement& used =
      iTools.statement("SELECT DISTINCT r.right_key FROM relations r WHERE r.left_key = ? ORDER BY r.right_key");
  used.Bind(1, keys[0]);
  std::vector<std::string> results;
  while (used.Step()) results.push_back(used.Text(0));
  std::string body;
  for (const std::string& key : results) body += iTools.objectXml(key);
  iTools.message("INFORMATION", "Execute ran on " + keys[0] + ": " + std::to_string(results.size()) +
                                    (results.size() == 1 ? " object" : " objects") + " found.");
  return body;
}

}  // namespace

bool KDNPdmPeerStoreAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                           const KDNPdmPeerStoreActionTools& iTools, std::string& oBody) {
  if (iFunction == "delNewestFileOfBusObj") {
    oBody = ActionsDeleteNewestFiles(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "promote") {
    oBody = ActionsPromote(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "execute") {
    oBody = ActionsExecute(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "customExpand") {
    oBody = ActionsCustomExpand(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "callServerMethod") {
    // A custom action runs as a context action, or as a node-list call when
    // its objects come with the values of their dialogs.
    const std::string information = KDNPdmPeerAttribute(iFunctionElement, "information");
    for (const std::string prefix : {"MethodType-ContextAction|", "MethodType-NodelistInfo|"}) {
      if (information.compare(0, prefix.size(), prefix) != 0) continue;
      oBody = ActionsContextAction(information.substr(prefix.size()), iFunctionElement, iTools,
                                   prefix == std::string("MethodType-NodelistInfo|"));
      return true;
    }
    return false;
  }
  return false;
}

std::string KDNPdmPeerFetchNomenclature(const CATIDOMElement_var& iFunctionElement,
                                        const KDNPdmPeerStoreActionTools& iTools, const std::string& iClaimedCount) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  // The product's CATIA properties stand in its "catiaProperties".
  std::string partNumber;
  if (!objects.empty()) {
    const std::vector<CATIDOMElement_var> properties = KDNPdmPeerChildren(objects[0], "catiaProperties");
    partNumber = iTools.attribute(properties.empty() ? objects[0] : properties[0], "CatiaPartNumber");
  }
  KDNPdmPeerSqlStatement& items = iTools.statement(
      "SELECT i.key FROM items i JOIN kdninfo k ON k.key = i.key WHERE k.name = 'CatiaPartNumber' AND k.value = ? "
      "AND i.is_current = 1 ORDER BY i.position, i.key");
  items.Bind(1, partNumber);
  std::vector<std::string> keys;
  while (items.Step()) keys.push_back(items.Text(0));
  std::string body;
  for (size_t i = 0; i < keys.size(); ++i) {
    auto Attribute = [&](const std::string& iName) {
      KDNPdmPeerSqlStatement& value = iTools.statement("SELECT value FROM item_attrs WHERE key = ? AND name = ?");
      value.Bind(1, keys[i]).Bind(2, iName);
      return value.Step() ? value.Text(0) : std::string();
    };
    const std::string n = std::to_string(i);
    body += "<Description_" + n + ">" + KDNPdmPeerEscape(Attribute("description")) + "</Description_" + n + ">";
    body += "<Nomenclature_" + n + ">" + KDNPdmPeerEscape(Attribute("name")) + "</Nomenclature_" + n + ">";
    body += "<Info_" + n + ">" + KDNPdmPeerEscape(keys[i]) + "</Info_" + n + ">";
    body += "<UseNomenclatureForInstanceName_" + n + ">true</UseNomenclatureForInstanceName_" + n + ">";
  }
  return "<Count>" + (iClaimedCount.empty() ? std::to_string(keys.size()) : iClaimedCount) + "</Count>" + body;
}

bool KDNPdmPeerStoreActionObjectUsable(const KDNPdmPeerStoreActionTools& iTools, const std::string& iKey) {
  std::string lockedBy;
  if (!iTools.itemExists(iKey, nullptr, &lockedBy)) {
    iTools.message("ERROR", "The object " + iKey + " does not exist.");
    return false;
  }
  if (!lockedBy.empty() && lockedBy != iTools.user) {
    iTools.message("ERROR", "The object " + iTools.itemName(iKey) + " is checked out by " + lockedBy + ".");
    return false;
  }
  return true;
}
