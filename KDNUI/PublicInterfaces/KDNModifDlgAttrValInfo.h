#ifndef KDNModifDlgAttrValInfo_h
#define KDNModifDlgAttrValInfo_h
// What the modified and focus-lost callbacks of one form field are given: the
// form container that holds the field, the field, and the internal (PDM)
// class names of the dialog. A plain record; it owns none of the objects it
// points to, its owner (the dialog that set the callbacks) deletes it after
// the callbacks are gone.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNDialogElementContainer;
class KDNFormAttrListCont;

class KDNModifDlgAttrValInfo {
 public:
  KDNModifDlgAttrValInfo(KDNFormAttrListCont* pFormAttrListCont, KDNDialogElementContainer* pDialogElementContainer,
                         const CATUnicodeString& usPrimaryInternalClassName,
                         const CATUnicodeString& usSecondaryInternalClassName);

  // The container, the field and the primary class name; the secondary one
  // too when pusSecondaryInternalClassName is given. Fails (assertion) on a
  // null out pointer and when the record has no container or no field.
  HRESULT GetPtrs(KDNFormAttrListCont** ppFormAttrListCont, KDNDialogElementContainer** ppDialogElementContainer,
                  CATUnicodeString* pusPrimaryInternalClassName,
                  CATUnicodeString* pusSecondaryInternalClassName = nullptr) const;

 private:
  KDNFormAttrListCont* m_pFormAttrListCont;
  KDNDialogElementContainer* m_pDialogElementContainer;
  CATUnicodeString m_usPrimaryInternalClassName;
  CATUnicodeString m_usSecondaryInternalClassName;
};

#endif
