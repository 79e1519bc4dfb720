#ifndef CATIParmPublisher_h
#define CATIParmPublisher_h
// An object that publishes knowledge objects: parameters, relation sets,
// design tables.
//
// Stand-in rules for GetAllChildren by interface name:
// - "CATICkeParm": the parameters appended to this publisher, in order;
// - "CATICkeRelationSet": the publisher's relation set (none until a design
//   table was put into it);
// - "CATIDesignTable": every design table of the publisher, those directly
//   under it and those of its relation set, in the order they were added;
// - any other name: the children that offer that interface.
// Products ("ASMPRODUCT"), drawings and root containers of drawings are
// publishers.

#include "CATListValCATISpecObject_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIParmPublisher;

class CATIParmPublisher : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Replaces the list's content.
  virtual void GetAllChildren(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren) = 0;
  // Publishes one more object (a null handle is ignored).
  virtual void Append(const CATISpecObject_var& iChild) = 0;
};

CATDeclareHandler(CATIParmPublisher, CATBaseUnknown);

#endif
