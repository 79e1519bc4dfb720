#ifndef CATIWorkbenchTransition_h
#define CATIWorkbenchTransition_h
// The transition into a workshop: the late type "<workshop>_trans" of an
// extension implementing this interface ties the workshop to the document
// type it names. A program derives its transition from
// CATExtIWorkbenchTransition.

#include "CATMacForIUnknown.h"
#include "CATString.h"

extern const IID IID_CATIWorkbenchTransition;

class CATIWorkbenchTransition : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The document type whose windows enter the workshop.
  virtual const CATString& GetDocumentType() const = 0;
  // Moves from one workbench and document type to another; 0 when it is done.
  virtual int DoTransition(const CATString& iFromWorkbench, const CATString& iToWorkbench,
                           const CATString& iFromDocumentType, const CATString& iToDocumentType) = 0;
};

CATDeclareHandler(CATIWorkbenchTransition, CATBaseUnknown);

#endif
