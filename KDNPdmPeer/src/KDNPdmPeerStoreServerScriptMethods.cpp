// The store's answers to the server methods of macros (see the header).

#include "KDNPdmPeerStoreServerScriptMethods.h"

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerXml.h"

const char* const kKDNPdmPeerGetItemAttributes = "GetItemAttributes";

namespace {

using ScriptMethodTools = KDNPdmPeerStoreActionTools;

std::string ScriptMethodAttr(const std::string& iName, const std::string& iValue) {
  return "<a name=\"" + KDNPdmPeerEscape(iName, true) + "\">" + KDNPdmPeerEscape(iValue) + "</a>";
}

// "GetItemAttributes": the item the request attribute of the schema's key
// attribute names, answered as its key, its class and its stored attributes,
// one "a" each, with an INFORMATION message that counts them; an item that
// is no longer current also gets a WARNING. A request without the key and
// an unknown item are ERROR messages and answer no attribute.
std::string ScriptMethodGetItemAttributes(const CATIDOMElement_var& iFunctionElement, const ScriptMethodTools& iTools) {
  const std::string key = iTools.attribute(iFunctionElement, iTools.keyAttribute);
  if (key.empty()) {
    iTools.message("ERROR", std::string(kKDNPdmPeerGetItemAttributes) + " needs the request attribute \"" +
                                iTools.keyAttribute + "\" naming the object.");
    return std::string();
  }
  std::string itemClass;
  if (!iTools.itemExists(key, &itemClass, nullptr)) {
    iTools.message("ERROR", "The object " + key + " does not exist.");
    return std::string();
  }
  std::string body = ScriptMethodAttr(iTools.keyAttribute, key) + ScriptMethodAttr("Class", itemClass);
  KDNPdmPeerSqlStatement& attrs =
      iTools.statement("SELECT name, value FROM item_attrs WHERE key = ? ORDER BY position, name");
  attrs.Bind(1, key);
  int count = 0;
  while (attrs.Step()) {
    body += ScriptMethodAttr(attrs.Text(0), attrs.Text(1));
    ++count;
  }
  KDNPdmPeerSqlStatement& current = iTools.statement("SELECT is_current FROM items WHERE key = ?");
  current.Bind(1, key);
  if (current.Step() && current.Integer(0) == 0)
    iTools.message("WARNING", "The object " + key + " is not the current generation.");
  iTools.message("INFORMATION", std::string(kKDNPdmPeerGetItemAttributes) + " read " + std::to_string(count) +
                                    (count == 1 ? " attribute" : " attributes") + " of " + key + ".");
  return body;
}

}  // namespace

bool KDNPdmPeerStoreScriptMethod(const std::string& iFunction, const CATIDOMElement_var& iFunctionElement,
                                 const KDNPdmPeerStoreActionTools& iTools, std::string& oBody, std::string& oFault) {
  if (iFunction != "callServerMethod") return false;
  const std::string information = KDNPdmPeerAttribute(iFunctionElement, "information");
  const std::string prefix = "MethodType-SkriptApi|";
  if (information.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string method = information.substr(prefix.size());
  if (method == kKDNPdmPeerGetItemAttributes) {
    oBody = ScriptMethodGetItemAttributes(iFunctionElement, iTools);
    return true;
  }
  oFault = "The PDM server has no method \"" + method + "\" for macros.";
  return true;
}
