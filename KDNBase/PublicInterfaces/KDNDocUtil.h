#ifndef KDNDocUtil_h
#define KDNDocUtil_h
// Services on the session's documents.
//
// So far the name of the document that holds a feature object.

#include "IUnknown.h"

class CATISpecObject_var;
class CATUnicodeString;

class KDNDocUtil {
 public:
  // The display name of the document that holds the object. Null output:
  // assertion "pusDocumentName != NULL"; an object that is not linkable:
  // null-handle error "spILinkableObjectOnSpecObject"; no document: assertion
  // "pDocument != NULL".
  static HRESULT GetDocumentNameFromSpecObject(const CATISpecObject_var& spISpecObject,
                                               CATUnicodeString* pusDocumentName);
};

#endif
