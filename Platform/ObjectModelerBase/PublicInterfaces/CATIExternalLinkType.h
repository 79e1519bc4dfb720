#ifndef CATIExternalLinkType_h
#define CATIExternalLinkType_h
// The type of an external link (CATIExternalLink): a type object that
// answers IsAKindOf with the names of its kinds ("CATLinkTypeIsComposedOf",
// "CATLinkTypeProduct", "CATLinkTypeDesign", "CATLinkTypeDesignTable",
// "CATLinkTypeRuleBase", "CATLinkTypeDownstream", "CATLinkTypeContextual",
// "CATLinkTypeResult", "CATLinkTypeReference").
//
// In the stand-in a link's kinds are the kind texts its document keeps,
// joined by "+" ("Design+DesignTable" answers both names); a link of an
// unknown kind has no type object. The identifier and the implementation
// live in the InteractiveInterfaces framework, which programs load at run
// time; the identifier is exported there under its plain name
// (IID_CATIExternalLinkType).

#include "CATMacForIUnknown.h"

extern const IID IID_CATIExternalLinkType;

class CATIExternalLinkType : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The link's type object (no reference for the caller: type objects live
  // as long as the process); null when the link has none.
  virtual CATBaseUnknown* GetLinkType() = 0;
};

CATDeclareHandler(CATIExternalLinkType, CATBaseUnknown);

#endif
