#ifndef KDNHeldDocumentFake_h
#define KDNHeldDocumentFake_h
// The document of a fake product reference: a new CATPart document of the
// session, made with the fake and removed with it while the session still
// holds it, so that the file name and type of the fake's reference can be
// read as for a product of a real document. Fakes that need one derive from
// it and implement CATILinkableObject through it:
//   class MyProduct : public KDNLinkedProductFake, public KDNHeldDocumentFake { ... };
//   CATImplementBOA(CATILinkableObject, MyProduct);

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATILinkableObject.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"

class KDNHeldDocumentFake : public CATILinkableObject {
 public:
  KDNHeldDocumentFake() {
    if (FAILED(CATDocumentServices::New("Part", m_pDocument))) m_pDocument = nullptr;
    if (m_pDocument) m_usStorageName = m_pDocument->StorageName();
  }
  ~KDNHeldDocumentFake() override {
    CATSession* pSession = ::GetPtrSession();
    if (m_pDocument && pSession && pSession->FindByStorageName(m_usStorageName) == m_pDocument)
      CATDocumentServices::Remove(*m_pDocument);
  }
  CATDocument* GetDocument() override { return m_pDocument; }

 private:
  CATDocument* m_pDocument = nullptr;
  CATUnicodeString m_usStorageName;
};

#endif
