#ifndef KDNPdmPeerStoreServerActions_h
#define KDNPdmPeerStoreServerActions_h
// Answers of the store's server to the commands on PDM objects of the PDM
// window: deleting the newest file of objects ("delNewestFileOfBusObj"),
// promoting objects along the store's lifecycle ("promote"),
// the expansion along a PDM tree of the schema ("customExpand") and the
// context actions of the schema's types ("callServerMethod" of the kind
// "MethodType-ContextAction", or "MethodType-NodelistInfo" when the objects
// come with the values of their dialogs). The store's server (KDNPdmPeerStoreServer.cpp)
// lends them its statements, its object and relation texts and its
// messages; they run in its transaction.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CATIDOMElement.h"

class KDNPdmPeerSqlStatement;

struct KDNPdmPeerStoreActionTools {
  // A statement prepared once per run, reset before each use; kept by the
  // address of its text, which must be a string literal.
  std::function<KDNPdmPeerSqlStatement&(const char*)> statement;
  // The value of the element's "a" child of that name ("" when absent).
  std::function<std::string(const CATIDOMElement_var&, const std::string&)> attribute;
  // Whether the item exists; its class and who holds its lock.
  std::function<bool(const std::string&, std::string*, std::string*)> itemExists;
  // The answer texts of an object and of a relation.
  std::function<std::string(const std::string&)> objectXml, relationXml;
  // A message of the answer ("ERROR", "WARNING", "INFORMATION").
  std::function<void(const char*, const std::string&)> message;
  std::function<bool()> hasError;
  // A stored KdnInfo entry of an item; the item's modification time.
  std::function<void(const std::string&, const std::string&, const std::string&)> setInfo;
  std::function<void(const std::string&)> touch;
  // The item as a message names it: the number its user knows it by (its
  // key when it has none).
  std::function<std::string(const std::string&)> itemName;
  std::string user;          // the session's user
  std::string keyAttribute;  // the schema's key attribute
};

// Whether the object exists and is not held by another user's lock; else
// the answer gets the refusal as an error message.
bool KDNPdmPeerStoreActionObjectUsable(const KDNPdmPeerStoreActionTools& iTools, const std::string& iKey);

// Whether the request is one of these (a context action only for that
// kind of server method); then oBody is the content of the answer's
// "function" element. Refusals are messages of the answer.
bool KDNPdmPeerStoreAction(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                           const KDNPdmPeerStoreActionTools& iTools, std::string& oBody);

// The answer to "fetchNomenclature": one proposal per current item whose
// KdnInfo "CatiaPartNumber" is the part number of the request's first "o"
// (the "a" of that name in its "catiaProperties"): its "name" as the nomenclature, its "description"
// (else empty) as the description, its key as the information, and "true"
// to rename the instances. iClaimedCount (not empty) is the "Count" written
// in place of the number of proposals.
std::string KDNPdmPeerFetchNomenclature(const CATIDOMElement_var& iFunctionElement,
                                        const KDNPdmPeerStoreActionTools& iTools, const std::string& iClaimedCount);

// Whether the class is one of a PDM tree level's classes as a request writes
// them ("{ A B }").
bool KDNPdmPeerTreeLevelHasClass(const std::string& iClasses, const std::string& iClass);

// The walk of objects along a PDM tree of a request, as a PDM server follows
// it: from an object, each "pdmTreeRel" level's relations (its "direction"
// "RIGHT_TO_LEFT" towards their left ends, else to their right ends), the
// ends that fit one of the level's "pdmTreeObj" classes (any end without
// object levels), and from each such end the levels that object level holds
// below it, at any depth. The objects reached (each once, the requested ones
// left out) and the relations followed (each once) are kept in the order
// found, depth first; an object is followed along one place of the tree
// once. Works with the caller's statements, in its transaction.
class KDNPdmPeerTreeWalk {
 public:
  explicit KDNPdmPeerTreeWalk(std::function<KDNPdmPeerSqlStatement&(const char*)> iStatement)
      : m_Statement(std::move(iStatement)) {}
  // iPath names the tree the levels belong to, so that one walk can follow
  // several trees.
  void Follow(const std::string& iKey, const std::vector<CATIDOMElement_var>& iLevels, const std::string& iPath);

  std::vector<std::string> objects, relations;
  std::set<std::string> requested;

 private:
  void FollowLevels(const std::string& iKey, const std::vector<CATIDOMElement_var>& iLevels, const std::string& iPath,
                    int iDepth);
  std::function<KDNPdmPeerSqlStatement&(const char*)> m_Statement;
  std::set<std::string> m_SeenObjects, m_SeenRelations;
  std::set<std::pair<std::string, std::string>> m_Expanded;  // (object, place in the tree) followed
};

#endif
