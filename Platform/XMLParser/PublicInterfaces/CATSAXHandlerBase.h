#ifndef CATSAXHandlerBase_h
#define CATSAXHandlerBase_h
// A base for SAX handlers: a component that implements the document handler,
// the error handler and the entity resolver with operations that do nothing
// and succeed (ResolveEntity answers a null input source). A handler derives
// from it, overrides what it needs, and registers itself as an implementation
// with CATSAXHandlerBase as its base class:
//
//   class MyHandler : public CATSAXHandlerBase {
//     CATDeclareClass;
//    public:
//     HRESULT StartElement(const CATUnicodeString&, const CATISAXAttributeList_var&) override;
//   };
//   CATImplementClass(MyHandler, Implementation, CATSAXHandlerBase, CATNull);
//
// Every handler interface is then answered through CATSAXHandlerBase's
// registration. CATSAXHandlerBase already is each handler interface (as a
// virtual base): a handler declares no interface base of its own, and a
// CATImplementBOA or CATImplementTIE of its own for one of them is allowed but
// not needed.

#include "CATISAXDocumentHandler.h"
#include "CATISAXEntityResolver.h"
#include "CATISAXErrorHandler.h"
#include "CATMetaClass.h"

class CATSAXHandlerBase : public virtual CATISAXDocumentHandler,
                          public virtual CATISAXErrorHandler,
                          public virtual CATISAXEntityResolver {
  CATDeclareClass;

 public:
  CATSAXHandlerBase();
  ~CATSAXHandlerBase() override;

  HRESULT StartDocument() override;
  HRESULT EndDocument() override;
  HRESULT StartElement(const CATUnicodeString& iName, const CATISAXAttributeList_var& iAttributes) override;
  HRESULT EndElement(const CATUnicodeString& iName) override;
  HRESULT Characters(const CATUnicodeString& iChars) override;
  HRESULT IgnorableWhitespace(const CATUnicodeString& iChars) override;
  HRESULT ProcessingInstruction(const CATUnicodeString& iTarget, const CATUnicodeString& iData) override;

  HRESULT Warning(CATSAXParseException* iException) override;
  HRESULT Error(CATSAXParseException* iException) override;
  HRESULT FatalError(CATSAXParseException* iException) override;

  HRESULT ResolveEntity(const CATUnicodeString& iPublicId, const CATUnicodeString& iSystemId,
                        CATISAXInputSource_var& oInputSource) override;
};

#endif
