// Helpers shared by the schema's element classes.

#include "KDNSchemaElementUtil.h"

#include "KDNStringUtil.h"

namespace KDNSchemaElementUtil {

CATUnicodeString XmlAttribute(const char* iName, const CATUnicodeString& iValue) {
  return CATUnicodeString(" ") + iName + "=\"" + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iValue, 0, 0) +
         "\"";
}

CATUnicodeString BraceForm(const CATListValCATUnicodeString& iNames) {
  CATUnicodeString usText("{ ");
  for (int i = 1; i <= iNames.Size(); ++i) usText += iNames[i] + " ";
  return usText + "}";
}

}  // namespace KDNSchemaElementUtil
