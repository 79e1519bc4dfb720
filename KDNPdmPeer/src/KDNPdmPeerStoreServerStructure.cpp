// The store's answers to the update of sub-component relations and to the
// pre-processing of a CAD structure (see the header).

#include "KDNPdmPeerStoreServerStructure.h"

#include <set>
#include <utility>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerXml.h"

namespace {

using StructureTools = KDNPdmPeerStoreActionTools;

// How deep a payload is walked: far deeper than any request nests.
constexpr int kStructureMaxDepth = 64;

// The item's CATIA part number ("" when it has none).
std::string StructurePartNumber(const StructureTools& iTools, const std::string& iKey) {
  // An empty result never matches in the version move: the caller compares only when the request
  // names a non-empty part number.
  KDNPdmPeerSqlStatement& s = iTools.statement("SELECT value FROM kdninfo WHERE key = ? AND name = 'CatiaPartNumber'");
  s.Bind(1, iKey);
  return s.Step() ? s.Text(0) : std::string();
}

// Points the relation at another child and records the change.
void StructureMoveRelation(const StructureTools& iTools, const std::string& iRelation, const std::string& iChild) {
  // Only the right end changes. The relation keeps its key, so attributes and information stored
  // under that key stay attached to it.
  iTools.statement("UPDATE relations SET right_key = ? WHERE key = ?").Bind(1, iChild).Bind(2, iRelation).Run();
}

// Works in two passes: the first plans a move for each child and reports errors, the second
// writes. A refused request therefore leaves all relations as they were.
std::string StructureUpdateSubCmpRels(const CATIDOMElement_var& iFunctionElement, const StructureTools& iTools) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  if (objects.size() != 1) {
    iTools.message("ERROR", "The request must name one object.");
    return std::string();
  }
  const std::string key = iTools.attribute(objects[0], iTools.keyAttribute);
  std::string lockedBy;
  if (!iTools.itemExists(key, nullptr, &lockedBy)) {
    iTools.message("ERROR", "The object " + key + " does not exist.");
    return std::string();
  }
  KDNPdmPeerSqlStatement& current = iTools.statement("SELECT is_current FROM items WHERE key = ?");
  current.Bind(1, key);
  if (!current.Step() || current.Integer(0) == 0) {
    iTools.message("ERROR", "The object " + iTools.itemName(key) + " is not the current generation.");
    return std::string();
  }
  // An object nobody has checked out passes here; only another user's lock refuses the request.
  if (!lockedBy.empty() && lockedBy != iTools.user) {
    iTools.message("ERROR", "The object " + iTools.itemName(key) + " is checked out by " + lockedBy + ".");
    return std::string();
  }
  // A request without information text carries "-".
  std::string information = KDNPdmPeerAttribute(iFunctionElement, "information");
  // Cleared text leaves partNumber empty, which selects the move to the current generations below.
  if (information == "-") information.clear();
  std::string partNumber, version;
  // "P-100|3" gives part number "P-100" and version "3". Without a bar, substr takes the whole
  // text and version stays empty, which ends in the "(none given)" error if the part is found.
  const size_t bar = information.find('|');
  if (!information.empty()) {
    partNumber = information.substr(0, bar);
    if (bar != std::string::npos) version = information.substr(bar + 1);
  }

  // The relations from the object with their child and the generation the
  // child should be.
  struct Move {
    std::string relation, child, target;
  };
  std::vector<Move> moves;
  KDNPdmPeerSqlStatement& children = iTools.statement(
      "SELECT r.key, r.right_key, i.config_id FROM relations r JOIN items i ON i.key = r.right_key "
      "WHERE r.left_key = ? ORDER BY r.position, r.key");
  children.Bind(1, key);
  // The rows are copied out first, so this query has been read to its end before the loop runs its
  // lookups for each child.
  std::vector<std::vector<std::string>> found;
  while (children.Step()) found.push_back({children.Text(0), children.Text(1), children.Text(2)});
  bool partFound = false;
  for (const std::vector<std::string>& f : found) {
    std::string target;
    if (partNumber.empty()) {
      // With a child at generation 1 and generation 3 current, the target is the key of generation
      // 3. If several are marked current, the highest wins; if none is, target stays empty and the
      // relation stays put.
      KDNPdmPeerSqlStatement& newest =
          iTools.statement("SELECT key FROM items WHERE config_id = ? AND is_current = 1 ORDER BY generation DESC");
      newest.Bind(1, f[2]);
      if (newest.Step()) target = newest.Text(0);
    } else {
      // There is no break after a match, so each relation to a child with this part number is
      // moved, not just the first.
      if (StructurePartNumber(iTools, f[1]) != partNumber) continue;
      partFound = true;
      // The version is compared as text: "3" finds generation 3, "03" does not. The config_id
      // keeps the search within the child's own configuration.
      KDNPdmPeerSqlStatement& generation =
          iTools.statement("SELECT key FROM items WHERE config_id = ? AND CAST(generation AS TEXT) = ?");
      generation.Bind(1, f[2]).Bind(2, version);
      if (!generation.Step()) {
        iTools.message("ERROR", "The object " + partNumber + " has no version " +
                                    (version.empty() ? "(none given)" : version) + ".");
        // Going on instead of returning lets the other matching children be checked and reported
        // too; the hasError test after the loop stops the writing.
        continue;
      }
      target = generation.Text(0);
    }
    // A relation already at its target is left out, so repeating a request moves nothing, reports
    // 0 relations and does not touch the object.
    if (!target.empty() && target != f[1]) moves.push_back({f[0], f[1], target});
  }
  if (!partNumber.empty() && !partFound)
    iTools.message("ERROR", "The object " + iTools.itemName(key) + " has no sub-component " + partNumber + ".");
  // Last exit before the writes; a check added later must come above this line to keep the
  // all-or-nothing rule.
  if (iTools.hasError()) return std::string();
  std::string body = iTools.objectXml(key);
  for (const Move& move : moves) {
    StructureMoveRelation(iTools, move.relation, move.target);
    // Must follow the move, so that the answer shows the relation with its new child.
    body += iTools.relationXml(move.relation);
  }
  if (!moves.empty()) iTools.touch(key);
  iTools.message("INFORMATION", std::to_string(moves.size()) + (moves.size() == 1 ? " relation" : " relations") +
                                    " of " + key + " moved to another version.");
  return body + "<return>OK</return>";
}

// The part numbers a pre-processing payload names, in the order met.
void StructureCollectPartNumbers(const CATIDOMElement_var& iElement, int iDepth, std::vector<std::string>& ioNumbers,
                                 std::set<std::string>& ioSeen) {
  // The caller starts at depth 1; whatever lies below the limit is skipped without a message.
  if (iDepth > kStructureMaxDepth) return;
  // The match is case-sensitive and the spellings differ ("Partnumber", "PartNumber"), so they
  // must stay exactly as they are.
  static const std::set<std::string> names = {"CadPartNumber", "ParentPartnumber", "ChildPartnumber",
                                              "CatiaPartNumber"};
  for (const CATIDOMElement_var& child : KDNPdmPeerChildren(iElement)) {
    std::string number;
    CATUnicodeString usTag;
    child->GetTagName(usTag);
    const std::string tag = KDNPdmPeerNarrow(usTag);
    if (tag == "a" && names.count(KDNPdmPeerAttribute(child, "name"))) number = KDNPdmPeerText(child);
    if (tag == "partNumber") number = KDNPdmPeerText(child);
    // The set, shared through the recursion, drops repeats while the vector keeps the order: A, B,
    // A gives A, B.
    if (!number.empty() && ioSeen.insert(number).second) ioNumbers.push_back(number);
    if (tag != "a") StructureCollectPartNumbers(child, iDepth + 1, ioNumbers, ioSeen);
  }
}

// Only reads the store; the verdict and the messages are its whole effect.
std::string StructurePreProcess(const CATIDOMElement_var& iFunctionElement, const StructureTools& iTools) {
  std::vector<std::string> numbers;
  std::set<std::string> seen;
  StructureCollectPartNumbers(iFunctionElement, 1, numbers, seen);
  std::string partNumberInfo, fileNameInfo;
  bool valid = true;
  for (const std::string& number : numbers) {
    KDNPdmPeerSqlStatement& items = iTools.statement(
        "SELECT i.key, i.locked_by FROM items i JOIN kdninfo k ON k.key = i.key "
        "WHERE k.name = 'CatiaPartNumber' AND k.value = ? AND i.is_current = 1 ORDER BY i.position, i.key");
    items.Bind(1, number);
    std::vector<std::pair<std::string, std::string>> found;
    while (items.Step()) found.emplace_back(items.Text(0), items.Text(1));
    // A number without a current item gives an empty list: it adds no entry and does not make the
    // structure invalid.
    for (const auto& item : found) {
      // Four bars part the entries, three end the part number: two items of P1 give
      // "P1|||Key|K1||||P1|||Key|K2".
      partNumberInfo += (partNumberInfo.empty() ? "" : "||||") + number + "|||Key|" + item.first;
      if (!item.second.empty() && item.second != iTools.user) {
        valid = false;
        fileNameInfo += (fileNameInfo.empty() ? "" : "||||") + number + "|||LockedBy|" + item.second;
        iTools.message(
            "ERROR", "The part " + number + " is checked out by " + item.second + ": the structure cannot be updated.");
      }
    }
  }
  // The count covers the distinct numbers named in the payload, including those no item was found
  // for.
  if (valid)
    iTools.message("INFORMATION", "The structure was checked: " + std::to_string(numbers.size()) +
                                      (numbers.size() == 1 ? " part" : " parts") + ", no conflict.");
  std::string body = "<resultSuccess>" + std::string(valid ? "true" : "false") + "</resultSuccess>";
  if (!partNumberInfo.empty()) body += "<partNumberInfo>" + KDNPdmPeerEscape(partNumberInfo) + "</partNumberInfo>";
  if (!fileNameInfo.empty()) body += "<fileNameInfo>" + KDNPdmPeerEscape(fileNameInfo) + "</fileNameInfo>";
  return body;
}

}  // namespace

// The result tells whether the function was recognised, not whether it succeeded: a refused
// request still returns true. For other functions oBody is left untouched.
bool KDNPdmPeerStoreStructureAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                    const KDNPdmPeerStoreActionTools& iTools, std::string& oBody) {
  if (iFunction == "updateSubCmpRels") {
    oBody = StructureUpdateSubCmpRels(iFunctionElement, iTools);
    return true;
  }
  if (iFunction == "PreProcessCadStructure") {
    oBody = StructurePreProcess(iFunctionElement, iTools);
    return true;
  }
  return false;
}
