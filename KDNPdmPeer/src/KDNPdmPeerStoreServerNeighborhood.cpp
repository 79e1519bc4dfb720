// The store's answer to "expandNeighborhood".

#include "KDNPdmPeerStoreServerNeighborhood.h"

#include <map>
#include <set>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerXml.h"

namespace {

// No structure of the store is deeper; a cycle ends there too.
const int kNeighborhoodMaxDepth = 64;

// One step upwards: the relation's key and its left end. The right end is the key under which the
// link is filed.
struct NeighborhoodLink {
  std::string relation, left;
};

}  // namespace

// Walks down from the context breadth first, noting for each object the links that lead to it,
// then climbs those links from the object. As each noted link starts at an object reached from the
// context, the climb stays on paths between the two.
std::string KDNPdmPeerNeighborhood(const CATIDOMElement_var& iFunctionElement, const KDNPdmPeerStoreActionTools& iTools,
                                   const std::string& iRelationAttribute, const std::string& iClassAttribute) {
  const std::vector<CATIDOMElement_var> os = KDNPdmPeerChildren(iFunctionElement, "o");
  if (os.size() != 1) {
    iTools.message("ERROR", "The request must name one context object.");
    return std::string();
  }
  const std::string context = iTools.attribute(os[0], iTools.keyAttribute);
  std::string relationClass;
  const std::vector<CATIDOMElement_var> rs = KDNPdmPeerChildren(os[0], "r");
  if (!rs.empty()) {
    // The relation attribute wins; the class attribute is read only when it gives nothing.
    relationClass = iTools.attribute(rs[0], iRelationAttribute);
    if (relationClass.empty()) relationClass = iTools.attribute(rs[0], iClassAttribute);
  }
  const std::vector<CATIDOMElement_var> neighbours = KDNPdmPeerChildren(os[0], "neigbour");
  const std::string object = neighbours.empty() ? std::string() : iTools.attribute(neighbours[0], iTools.keyAttribute);
  if (relationClass.empty() || object.empty()) {
    iTools.message("ERROR", "The request names no relation class or no object.");
    return std::string();
  }
  // Checked before the walk, so an unknown key is an ERROR and not reported as lying outside the
  // structure.
  for (const std::string& key : {context, object})
    if (!iTools.itemExists(key, nullptr, nullptr)) {
      iTools.message("ERROR", "The object " + key + " does not exist.");
      return std::string();
    }

  // The structure below the context, each object with the relations that
  // lead to it.
  std::map<std::string, std::vector<NeighborhoodLink>> incoming;
  std::set<std::string> reached{context};
  std::vector<std::string> frontier{context};
  for (int depth = 0; !frontier.empty() && depth < kNeighborhoodMaxDepth; ++depth) {
    std::vector<std::string> next;
    for (const std::string& left : frontier) {
      KDNPdmPeerSqlStatement& children = iTools.statement(
          "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ? ORDER BY position, key");
      children.Bind(1, left).Bind(2, relationClass);
      while (children.Step()) {
        const std::string relation = children.Text(0), right = children.Text(1);
        // The link is kept even when the object was reached before, so an object with two parents
        // keeps both. Only the first arrival goes into the next level, so a cycle is not expanded
        // again.
        incoming[right].push_back({relation, left});
        if (reached.insert(right).second) next.push_back(right);
      }
    }
    frontier.swap(next);
  }
  // The context itself may have no incoming link and still belongs to its structure.
  if (object != context && !incoming.count(object)) {
    iTools.message("INFORMATION", "The object " + object + " is not in the structure of " + context + ".");
    return std::string();
  }

  // Every path from the object up to the context.
  std::vector<std::string> objects, relations;
  // The context starts as seen, so it is not listed in the answer, and the climb does not continue
  // from it unless it is the requested object.
  std::set<std::string> seenObjects{context}, seenRelations;
  std::vector<std::string> up{object};
  if (seenObjects.insert(object).second) objects.push_back(object);
  while (!up.empty()) {
    const std::string key = up.back();
    up.pop_back();
    for (const NeighborhoodLink& link : incoming[key]) {
      // Example: with A over B and C, and both over D, asking for D in A lists D, B, C and the
      // four relations, each once. A relation already seen is skipped, which also ends the climb
      // in a cycle.
      if (!seenRelations.insert(link.relation).second) continue;
      relations.push_back(link.relation);
      if (seenObjects.insert(link.left).second) {
        objects.push_back(link.left);
        up.push_back(link.left);
      }
    }
  }
  // And what lies one level below the object.
  KDNPdmPeerSqlStatement& below = iTools.statement(
      "SELECT key, right_key FROM relations WHERE left_key = ? AND class = ? ORDER BY position, key");
  below.Bind(1, object).Bind(2, relationClass);
  std::vector<std::pair<std::string, std::string>> children;
  while (below.Step()) children.emplace_back(below.Text(0), below.Text(1));
  for (const auto& child : children) {
    // Relation and child are tested separately: a child may already be listed from the climb while
    // the relation leading to it is new.
    if (seenRelations.insert(child.first).second) relations.push_back(child.first);
    if (seenObjects.insert(child.second).second) objects.push_back(child.second);
  }
  std::string body;
  for (const std::string& key : objects) body += iTools.objectXml(key);
  for (const std::string& key : relations) body += iTools.relationXml(key);
  return body;
}
