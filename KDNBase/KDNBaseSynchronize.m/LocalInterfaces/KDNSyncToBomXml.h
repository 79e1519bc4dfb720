#ifndef KDNSyncToBomXml_h
#define KDNSyncToBomXml_h
// The pieces of the sync-to-BOM request text. Every value written into it,
// attribute values and the names of "a" elements included, is escaped exactly
// once: the markup characters become their entities and control characters,
// line feeds included, are dropped.
//
// An attribute is written as a blank, its name, " = " and the value between
// quotation marks; an "a" element as <a name = "name">value</a>.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNStringUtil.h"

class KDNSyncToBomXml {
 public:
  static CATUnicodeString Escape(const CATUnicodeString& usValue)
  {
    return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 1, 0);
  }

  static void AppendAttribute(CATUnicodeString& ioXml, const char* iName, const CATUnicodeString& usValue)
  {
    ioXml += " ";
    ioXml += iName;
    ioXml += " = \"";
    ioXml += Escape(usValue);
    ioXml += "\"";
  }

  // <name>content</name>, the content as given (already escaped where it
  // must be).
  static void AppendElement(CATUnicodeString& ioXml, const char* iName, const CATUnicodeString& usContent)
  {
    ioXml += "<";
    ioXml += iName;
    ioXml += ">";
    ioXml += usContent;
    ioXml += "</";
    ioXml += iName;
    ioXml += ">";
  }

  // One "a" element per position held by both lists.
  static void AppendAttributeElements(CATUnicodeString& ioXml, const CATListValCATUnicodeString& Names,
                                      const CATListValCATUnicodeString& Values)
  {
    for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++) {
      ioXml += "<a name = \"";
      ioXml += Escape(Names[i]);
      ioXml += "\">";
      ioXml += Escape(Values[i]);
      ioXml += "</a>";
    }
  }

 private:
  KDNSyncToBomXml() = delete;
};

#endif
