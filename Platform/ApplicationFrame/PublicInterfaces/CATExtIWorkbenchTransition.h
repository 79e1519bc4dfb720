#ifndef CATExtIWorkbenchTransition_h
#define CATExtIWorkbenchTransition_h
// The adapter of CATIWorkbenchTransition: a derived extension sets the
// document type in its constructor; the transition itself always succeeds.

#include "CATIWorkbenchTransition.h"
#include "CATMetaClass.h"

class CATExtIWorkbenchTransition : public CATIWorkbenchTransition {
  CATDeclareClass;

 public:
  CATExtIWorkbenchTransition();
  ~CATExtIWorkbenchTransition() override;

  const CATString& GetDocumentType() const override { return _documentType; }
  int DoTransition(const CATString& iFromWorkbench, const CATString& iToWorkbench,
                   const CATString& iFromDocumentType, const CATString& iToDocumentType) override;

 protected:
  void SetDocumentType(const CATString& iDocumentType) { _documentType = iDocumentType; }

 private:
  CATExtIWorkbenchTransition(const CATExtIWorkbenchTransition&) = delete;
  CATExtIWorkbenchTransition& operator=(const CATExtIWorkbenchTransition&) = delete;

  CATString _documentType;
};

#endif
