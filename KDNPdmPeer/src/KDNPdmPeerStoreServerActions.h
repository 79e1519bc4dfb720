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
#include <string>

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

#endif
