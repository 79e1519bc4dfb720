#ifndef KDNResponseXmlTestSupport_h
#define KDNResponseXmlTestSupport_h
// The elements of a PDM server response as the tests and benchmarks write
// them, without GoogleTest (header only): KdnInfo lists, attributes, objects
// and relations of a schema whose key attribute is "id", whose class
// attribute is "itemtype" and whose relation attribute is "reltype". Values
// are escaped once, by the system's own escaping.

#include <string>
#include <utility>
#include <vector>

#include "KDNStringUtil.h"

namespace kdn_response_xml {

typedef std::vector<std::pair<std::string, std::string>> Entries;

inline std::string Escaped(const std::string& iText) {
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iText.c_str(), 0, 0).ConvertToStdString();
}

// <a name="KdnInfo" type="GenericNameValueList"> with one <v> per entry.
inline std::string KdnInfoXml(const Entries& iEntries) {
  std::string Xml = "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
  for (const auto& Entry : iEntries) Xml += "<v name=\"" + Escaped(Entry.first) + "\">" + Escaped(Entry.second) + "</v>";
  return Xml + "</a>";
}

// <a name="name">value</a>.
inline std::string AttrXml(const std::string& iName, const std::string& iValue) {
  return "<a name=\"" + Escaped(iName) + "\">" + Escaped(iValue) + "</a>";
}

// <o> with "id" and "itemtype" (when not empty), then iExtra.
inline std::string ObjectXml(const std::string& iKey, const std::string& iClass, const std::string& iExtra = "") {
  return "<o>" + AttrXml("id", iKey) + (iClass.empty() ? "" : AttrXml("itemtype", iClass)) + iExtra + "</o>";
}

// <r> with "id" and "reltype" (when not empty), then iExtra.
inline std::string RelationXml(const std::string& iKey, const std::string& iRelationClass,
                               const std::string& iExtra = "") {
  return "<r>" + AttrXml("id", iKey) + (iRelationClass.empty() ? "" : AttrXml("reltype", iRelationClass)) + iExtra +
         "</r>";
}

}  // namespace kdn_response_xml

#endif
