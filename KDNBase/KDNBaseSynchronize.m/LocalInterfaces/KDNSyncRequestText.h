#ifndef KDNSyncRequestText_h
#define KDNSyncRequestText_h
// Pieces of text shared by the request fragments of the synchronisation
// nodes. Every value goes through AppendEscaped exactly once, right before it
// is written.

#include "CATUnicodeString.h"
#include "IUnknown.h"

namespace KDNSyncRequestText {

// Appends the value escaped for XML: control characters removed (line feeds
// too) unless bKeepControlChars, which keeps line feeds, tabs and carriage
// returns and drops only what XML cannot carry. A failed escape fails.
HRESULT AppendEscaped(CATUnicodeString& ioXml, const CATUnicodeString& usValue, unsigned char bKeepControlChars);

// Appends <a name="usName">value</a> with the value escaped.
HRESULT AppendProperty(CATUnicodeString& ioXml, const CATUnicodeString& usName, const CATUnicodeString& usValue,
                       unsigned char bKeepControlChars = 0);

// Appends the same with a blank after "name=" (<a name= "usName">), as the
// origin and context-product properties are written.
HRESULT AppendSpacedProperty(CATUnicodeString& ioXml, const char* pcName, const CATUnicodeString& usValue);

// Appends the context product's name and id as "ContextProduct" and
// "ContextProductId" when the session names a context-product method;
// nothing otherwise.
HRESULT AppendContextProduct(CATUnicodeString& ioXml);

}  // namespace KDNSyncRequestText

#endif
