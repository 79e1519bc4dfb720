#ifndef CATICkeRelationSet_h
#define CATICkeRelationSet_h
// The set of relations of a document (the "Relations" node): a feature
// (CATISpecObject) whose descendants (CATIDescendants) are its relations.

#include "CATMacForIUnknown.h"

extern const IID IID_CATICkeRelationSet;

class CATICkeRelationSet : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual int GetRelationCount() = 0;
};

CATDeclareHandler(CATICkeRelationSet, CATBaseUnknown);

#endif
