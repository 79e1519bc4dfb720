#ifndef KDNContainerXml_h
#define KDNContainerXml_h
// Pieces of request XML shared by the records of this module. Every value
// that goes into the XML, as element text or as attribute value, is escaped
// here exactly once; characters outside ASCII are kept as they are.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNContainerXml {
 public:
  // Appends iValue escaped as element text (control characters removed, line
  // feeds too). Fails when the escaping fails; nothing is appended then.
  static HRESULT AppendText(const CATUnicodeString& iValue, CATUnicodeString* pusXml);
  // Appends " <name>=\"<value escaped>\"". Same failures.
  static HRESULT AppendAttribute(const char* iName, const CATUnicodeString& iValue, CATUnicodeString* pusXml);
  // The value without blanks at either end; when that changes it, the trace
  // line "KDNXmlUtil::AddDialogAttributesToXml -> stripped attribute
  // \"<name>\": [<old>] -> [<new>]" is written (trace gate).
  static CATUnicodeString StripDialogValue(const CATUnicodeString& iName, const CATUnicodeString& iValue);
};

#endif
