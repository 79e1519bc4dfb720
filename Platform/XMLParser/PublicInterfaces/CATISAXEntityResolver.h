#ifndef CATISAXEntityResolver_h
#define CATISAXEntityResolver_h
// Resolution of external entities.
//
// The parsers of this framework never read an external entity or document type
// definition, whatever a resolver would answer: a resolver is accepted where
// the interfaces take one, and never called. CATSAXHandlerBase implements it.

#include "CATISAXInputSource.h"

extern const IID IID_CATISAXEntityResolver;

class CATISAXEntityResolver : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT ResolveEntity(const CATUnicodeString& iPublicId, const CATUnicodeString& iSystemId,
                                CATISAXInputSource_var& oInputSource) = 0;
};

CATDeclareHandler(CATISAXEntityResolver, CATBaseUnknown);

#endif
